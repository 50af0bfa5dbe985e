#pragma once
// Writing small levels in tests: each row is a string of tile letters, a letter may be
// followed by one digit as its variant (otherwise the variant is "0"): "BT2EB".
#include <string>
#include <vector>

namespace game_test {

// The level text (field 0 to 5) of a grid.
std::string levelText(const std::vector<std::string>& rows, int startX, int startY, const std::string& direction);

// A <level> element holding that text.
std::string levelElement(const std::vector<std::string>& rows, int startX, int startY, const std::string& direction,
                         int targetMoves = 10, int targetTime = 30);

}  // namespace game_test
