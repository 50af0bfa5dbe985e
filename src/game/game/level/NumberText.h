#pragma once
#include <optional>
#include <string_view>

namespace game {

// Number reading shared by the level file and the saved results: locale independent.
class NumberText {
public:
    // The integer at the start of the text: leading blanks and a sign may come first,
    // "0x" reads hexadecimal, reading stops at the first character that is not a digit.
    // No integer (empty, or no digit at the start) gives nothing.
    static std::optional<long long> parseInt(std::string_view text);

    // The number at the start of the text; not-a-number when there is none.
    static double parseFloat(std::string_view text);
};

}  // namespace game
