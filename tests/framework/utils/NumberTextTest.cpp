/*
 * Runs one table of number formatting and parsing checks twice, first under the locale in force
 * and then under one whose decimal mark is a comma. The expected texts and values are the same
 * both times, so the locale must not leak into either direction.
 */
#include "framework/utils/NumberText.h"

#include <clocale>
#include <cstdio>
#include <optional>
#include <string>

#include <gtest/gtest.h>

using qw::NumberText;

namespace {
void checkRoundTrips() {
    struct Case {
        double value;
        const char* text;
    };
    // Fifteen significant digits are kept, which is why the last value comes back rounded.
    for (const Case& c : {Case{7, "7"}, Case{12.75, "12.75"}, Case{0.1, "0.1"}, Case{-3.5, "-3.5"},
                          Case{99999, "99999"}, Case{1e20, "1e+20"},
                          Case{123456789012345678.0, "1.23456789012346e+17"}})
        EXPECT_EQ(NumberText::format(c.value), c.text) << c.value;

    struct IntCase {
        const char* text;
        std::optional<long long> value;
    };
    // Reading stops at the first character that does not fit: "12.75" gives 12, and "0x" gives 0
    // from its leading zero. No leading digits, or a value too big for long long, gives nullopt.
    for (const IntCase& c : {IntCase{"12.75", 12}, IntCase{"99999", 99999}, IntCase{"  -3x", -3}, IntCase{"+4", 4},
                             IntCase{"0x10", 16}, IntCase{"0X1f", 31}, IntCase{"0x", 0}, IntCase{"abc", std::nullopt},
                             IntCase{"", std::nullopt}, IntCase{"-", std::nullopt}, IntCase{" .5", std::nullopt},
                             IntCase{"99999999999999999999", std::nullopt}})
        EXPECT_EQ(NumberText::readInt(c.text), c.value) << '"' << c.text << '"';

    EXPECT_EQ(NumberText::readFloat("1.5"), 1.5);
    EXPECT_EQ(NumberText::readFloat(" 0.8em"), 0.8);
    EXPECT_EQ(NumberText::readFloat("+2e1x"), 20.0);
    EXPECT_EQ(NumberText::readFloat("abc"), std::nullopt);
}

// Restores the numeric locale however the test leaves.
struct NumericLocale {
    // A null argument only queries; the name is copied because a later setlocale call may
    // overwrite the returned buffer.
    std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    ~NumericLocale() { std::setlocale(LC_NUMERIC, previous.c_str()); }
};
}  // namespace

TEST(NumberText, WritesAndReadsTheFileForms) { checkRoundTrips(); }

TEST(NumberText, IgnoresACommaDecimalLocale) {
    NumericLocale restore;
    bool switched = false;
    for (const char* name : {"es_ES.UTF-8", "es_ES.utf8", "de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "es_ES", "de_DE"})
        if (std::setlocale(LC_NUMERIC, name) != nullptr) {
            switched = true;
            break;
        }
    if (!switched) GTEST_SKIP() << "no comma-decimal locale installed";
    char printed[32];
    std::snprintf(printed, sizeof printed, "%.2f", 12.75);
    ASSERT_STREQ(printed, "12,75") << "the locale in force does not use a decimal comma";
    checkRoundTrips();
}
