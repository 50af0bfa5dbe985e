/*
 * Converts numbers to and from text with the charconv functions, adding what those do not accept:
 * leading white space, a plus sign and a hexadecimal prefix. The readers take a number from the
 * start of the text, ignore whatever follows it and return an empty optional when there is none.
 */
#include "framework/utils/NumberText.h"

#include <charconv>
#include <cmath>

namespace qw {
namespace {
std::string_view skipSpace(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r' ||
                               text[i] == '\f' || text[i] == '\v'))
        ++i;
    return text.substr(i);
}
}  // namespace

std::string NumberText::format(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char buffer[64];
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 is written as "0.3". The longest
    // results have some two dozen characters, so the buffer cannot run out and the error code
    // needs no check.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return std::string(buffer, result.ptr);
}

std::optional<long long> NumberText::readInt(std::string_view text) {
    text = skipSpace(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    unsigned long long magnitude = 0;
    // "0x1F" reads as 31. A bare "0x" is too short for this test and goes the decimal way, where
    // parsing stops at the x and gives 0.
    bool hexadecimal = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    auto [end, ec] = hexadecimal ? std::from_chars(text.data() + 2, text.data() + text.size(), magnitude, 16)
                                 : std::from_chars(text.data(), text.data() + text.size(), magnitude, 10);
    // "0x" followed by no hex digit is just the leading 0.
    if (hexadecimal && end == text.data() + 2 && ec == std::errc::invalid_argument) return 0;
    if (ec != std::errc() || end == text.data()) return std::nullopt;
    constexpr unsigned long long limit = 9223372036854775807ULL;
    // The sign was taken off before parsing, so the range is checked by hand; the negative side
    // reaches one further, and 9223372036854775808 is accepted only after a minus.
    if (magnitude > limit + (negative ? 1 : 0)) return std::nullopt;
    // The lowest value has no positive counterpart, so negating it as a signed number would
    // overflow; the unsigned arithmetic wraps to the right bits instead.
    if (negative) return magnitude == limit + 1 ? static_cast<long long>(-limit - 1) : -static_cast<long long>(magnitude);
    return static_cast<long long>(magnitude);
}

std::optional<double> NumberText::readFloat(std::string_view text) {
    text = skipSpace(text);
    // from_chars takes no leading '+'.
    if (!text.empty() && text[0] == '+') {
        text.remove_prefix(1);
        // from_chars does accept a minus, so without this test "+-5" would read as -5.
        if (!text.empty() && text[0] == '-') return std::nullopt;
    }
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (ec != std::errc() || end == text.data()) return std::nullopt;
    return value;
}

}  // namespace qw
