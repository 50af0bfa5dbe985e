/*
 * Reads a number from the front of a text with std::from_chars and ignores what follows it. Blanks
 * and signs are handled here first, because from_chars skips no blanks and rejects a plus sign.
 */
#include "game/game/level/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace game {

namespace {

std::string_view skipBlanks(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
    return text.substr(i);
}

}  // namespace

std::optional<long long> NumberText::parseInt(std::string_view text) {
    text = skipBlanks(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    // More than two characters are required, so a bare "0x" stays decimal and reads as 0, while
    // "0x1F" reads as 31.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (end == text.data()) return std::nullopt;
    // On overflow from_chars leaves value untouched, so it is set to the largest long long; with a
    // minus sign the result is the negated maximum.
    if (ec == std::errc::result_out_of_range) value = std::numeric_limits<long long>::max();
    return negative ? -value : value;
}

double NumberText::parseFloat(std::string_view text) {
    text = skipBlanks(text);
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (end == text.data() || ec == std::errc::invalid_argument) return std::numeric_limits<double>::quiet_NaN();
    return value;
}

}  // namespace game
