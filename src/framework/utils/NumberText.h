#pragma once
// Numbers as text in saved and shipped files. Both directions ignore the process locale,
// so a save written under one locale reads the same under any other.
#include <optional>
#include <string>
#include <string_view>

namespace qw {

class NumberText {
public:
    // "%.15g" in the "C" locale: 7 -> "7", 12.75 -> "12.75".
    static std::string format(double value);

    // The integer of the leading digits: optional white space and sign, then decimal digits up
    // to the first other character ("12.75" -> 12); "0x"/"0X" introduces hexadecimal.
    // No leading digits, or a value out of range, gives no number.
    static std::optional<long long> readInt(std::string_view text);

    // A floating-point number from the start of the text (white space, sign, digits, fraction,
    // exponent); no number when none begins there.
    static std::optional<double> readFloat(std::string_view text);
};

}  // namespace qw
