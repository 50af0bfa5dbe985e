#pragma once
#include <string>

namespace game {

// The turn preference of one heading: first try, second try, otherwise reverse.
class TileCheckInfo {
public:
    TileCheckInfo(int directionX1, int directionY1, std::string directionName1, int directionX2, int directionY2,
                  std::string directionName2, std::string reverseDirectionName);

    std::string reverseDirectionName;
    std::string directionName2;
    int directionY2;
    int directionX2;
    std::string directionName1;
    int directionY1;
    int directionX1;
};

}  // namespace game
