/*
 * Drives the text helpers from platform/Text.h through tables of inputs and expected outputs, one
 * helper or one small group per test. The areas covered are letter case over UTF-8, trimming,
 * number parsing and printing that ignore the locale, UTF-8 decoding and encoding with replacement
 * characters, substrings counted in code points, and plain replace, split and prefix checks. Each
 * failure message names the input that failed. The locale test switches the whole process to a
 * generated decimal-comma locale and sets LOCPATH. When that works, it puts back the "C" locale
 * and unsets LOCPATH before its last check, so later tests run under the default locale again.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "platform/Text.h"

namespace {

// One row of a string-to-string table, shared by the letter-case and trim tests.
struct TextCase {
    std::string in;
    std::string out;
};

TEST(TextLetterCase, UpperMapsLatinAndPolishLetters) {
    const TextCase cases[] = {
        {"abc xyz", "ABC XYZ"},
        {"zażółć gęślą jaźń", "ZAŻÓŁĆ GĘŚLĄ JAŹŃ"},
        {"ąćęłńóśźż", "ĄĆĘŁŃÓŚŹŻ"},
        {"éüöàç", "ÉÜÖÀÇ"},
        {"ß", "ß"},      // has no single capital
        {"ÿ", "Ÿ"},      // Latin-1 lower, Latin Extended-A capital
        {"÷×µ", "÷×µ"},  // signs and micro are not letters with a case
        {"12 _-#", "12 _-#"},
        {"a\xFF"
         "b\xC3",
         "A\xFF"
         "B\xC3"},  // malformed bytes are copied as they are
        {"", ""},
    };
    // Streaming the input after the expectation puts the failing row's text into the failure
    // message.
    for (const auto& c : cases)
        EXPECT_EQ(Upper(c.in), c.out) << c.in;
}

TEST(TextLetterCase, LowerMapsCapitalsBack) {
    const TextCase cases[] = {
        {"ZAŻÓŁĆ GĘŚLĄ JAŹŃ", "zażółć gęślą jaźń"},
        {"ĄĆĘŁŃÓŚŹŻ", "ąćęłńóśźż"},
        {"ÉÜÖŸ", "éüöÿ"},
        {"ß", "ß"},
        {"İ", "İ"},  // dotted capital I has no single lower-case letter
    };
    for (const auto& c : cases)
        EXPECT_EQ(Lower(c.in), c.out) << c.in;
}

// Pairs match when their upper-cased forms match, so Polish capitals and small letters compare
// equal. A byte that is not valid UTF-8 matches only the same byte, after its neighbours are
// upper-cased.
TEST(TextLetterCase, EqualsNoCaseComparesUpperCasedText) {
    EXPECT_TRUE(EqualsNoCase("save::Kalendarz::i", "SAVE::KALENDARZ::I"));
    EXPECT_TRUE(EqualsNoCase("Łódź", "łÓDŹ"));
    EXPECT_TRUE(EqualsNoCase("", ""));
    EXPECT_FALSE(EqualsNoCase("abc", "abcd"));
    EXPECT_FALSE(EqualsNoCase("ą", "a"));
    EXPECT_TRUE(EqualsNoCase("a\xFF", "A\xFF"));
    EXPECT_FALSE(EqualsNoCase("a\xFF", "a\xFE"));
    // A malformed byte stays a raw byte rather than becoming a replacement character, so it never
    // equals an encoded replacement character.
    EXPECT_FALSE(EqualsNoCase("\xEF\xBF\xBD", "\xFF"));  // U+FFFD itself is not a malformed byte
}

// Only bytes with codes up to 32 are removed, and only at the ends. A two-byte no-break space and
// punctuation survive, inner blanks stay, and an all-blank string becomes empty.
TEST(TextTrim, RemovesCharactersBelow33AtBothEnds) {
    const TextCase cases[] = {
        {"  abc  ", "abc"}, {"\t\r\n\x01key\r", "key"},
        {" a b ", "a b"},   {"   ", ""},
        {"", ""},           {"\xC2\xA0x\xC2\xA0", "\xC2\xA0x\xC2\xA0"},  // no-break space is above 32
        {"!x!", "!x!"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Trim(c.in), c.out) << c.in;
}

// TextToInt skips leading blanks and control characters and takes at most one sign directly before
// the number. "%" selects binary and "$" hexadecimal, and reading stops at the first character
// that is not a digit of that base. No digits gives 0. Values wrap in 32 bits: "$FFFFFFFF" is
// 0xFFFFFFFF, which reads back as -1, and 4294967297 = 2^32 + 1 wraps to 1. "0x1F" gives 0 because
// the x ends the decimal number right after the 0.
TEST(TextNumbers, TextToInt) {
    struct Case {
        std::string in;
        int out;
    };
    const Case cases[] = {
        {"42", 42},
        {"  -17", -17},
        {"+8", 8},
        {"\t\r\n 7", 7},
        {"%101", 5},
        {"-%11", -3},
        {"%102", 2},  // stops at the first digit that is not binary
        {"$ff", 255},
        {"$1A", 26},
        {"-$10", -16},
        {"$FFFFFFFF", -1},
        {"12abc", 12},
        {"3.9", 3},
        {"0x1F", 0},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"$", 0},
        {"--5", 0},  // only one sign
        {"- 5", 0},  // no blanks after the sign
        {"2147483647", 2147483647},
        {"2147483648", std::numeric_limits<int>::min()},  // wraps as 32-bit arithmetic
        {"4294967297", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextToInt(c.in), c.out) << c.in;
    // A very long number just wraps (and must not be undefined behaviour).
    std::uint32_t expected = 0;
    // The reference value is built in unsigned 32-bit arithmetic, whose overflow is defined modulo
    // 2^32, matching the wrapping the table above expects.
    for (char ch : std::string("99999999999999999999"))
        expected = expected * 10 + (ch - '0');
    EXPECT_EQ(TextToInt("99999999999999999999"), static_cast<int>(expected));
}

// TextToFloat reads the longest leading decimal number, with an optional exponent, and ignores the
// rest. "1,5" reads as 1 because the comma ends the number; text with no number gives 0.
TEST(TextNumbers, TextToFloat) {
    struct Case {
        std::string in;
        float out;
    };
    const Case cases[] = {
        {"1.5", 1.5f}, {"  -3", -3.0f}, {" 0.1", 0.1f}, {".5", 0.5f}, {"1e3", 1000.0f}, {"2.5xyz", 2.5f},
        {"7", 7.0f},   {"abc", 0.0f},   {"", 0.0f},     {"-", 0.0f},  {"1,5", 1.0f},  // the decimal point is
                                                                                      // always "."
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextToFloat(c.in), c.out) << c.in;
}

// The expected strings are what printf's "%#.9g" prints: nine significant digits, with trailing
// zeros kept. So 0.9f shows its stored value 0.899999976, and 1e10 switches to exponent form.
TEST(TextNumbers, FloatToText) {
    struct Case {
        float in;
        std::string out;
    };
    const Case cases[] = {
        {0.5f, "0.500000000"},  {0.9f, "0.899999976"},     {1.5f, "1.50000000"},  {0.0f, "0.00000000"},
        {-3.0f, "-3.00000000"}, {1e10f, "1.00000000e+10"}, {0.1f, "0.100000001"}, {100.0f, "100.000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToText(c.in), c.out) << c.in;
}

// Generates a locale whose decimal separator is a comma into the scratch folder;
// false when the system cannot build one.
bool useCommaLocale() {
    const std::string dir = std::string(MERROW_TEST_TMP) + "/locales";
    const std::string name = "pl_PL.UTF-8";
    // mkdir and localedef run in one shell command, and output is discarded. "test -d" skips
    // localedef once the locale folder already exists. Any failure makes std::system return
    // nonzero, and the caller then skips the test.
    const std::string command = "mkdir -p '" + dir + "' && (test -d '" + dir + "/" + name +
                                "' || localedef -i pl_PL -f UTF-8 '" + dir + "/" + name +
                                "') >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return false;
    // The third argument 1 overwrites any LOCPATH already set, so setlocale looks for pl_PL.UTF-8
    // in the generated folder.
    setenv("LOCPATH", dir.c_str(), 1);
    return std::setlocale(LC_ALL, name.c_str()) != nullptr;
}

TEST(TextNumbers, ConversionsIgnoreTheProcessLocale) {
    if (!useCommaLocale()) GTEST_SKIP() << "no locale with a decimal comma could be made";
    // The decimal point is read before the locale is put back, because localeconv reports the
    // current locale.
    const std::string point = std::localeconv()->decimal_point;
    EXPECT_EQ(FloatToText(1.5f), "1.50000000");
    EXPECT_EQ(TextToFloat("0.25"), 0.25f);
    // Back to the "C" locale without LOCPATH, so later tests format and parse in the default
    // locale.
    std::setlocale(LC_ALL, "C");
    unsetenv("LOCPATH");
    EXPECT_EQ(point, ",");  // the test really ran under a decimal comma
}

// FloatToInt truncates toward zero and saturates. NaN gives 0, values beyond the int range and the
// infinities clamp to INT_MAX or INT_MIN, and -2147483648.0f is exactly INT_MIN.
TEST(TextNumbers, IntToTextAndFloatToInt) {
    EXPECT_EQ(IntToText(-42), "-42");
    EXPECT_EQ(IntToText(0), "0");
    EXPECT_EQ(IntToText(9223372036854775807LL), "9223372036854775807");

    struct Case {
        float in;
        int out;
    };
    const Case cases[] = {
        {2.9f, 2},
        {-2.9f, -2},
        {7.0f, 7},
        {0.99f, 0},
        {std::nanf(""), 0},
        {1e20f, std::numeric_limits<int>::max()},
        {-1e20f, std::numeric_limits<int>::min()},
        {std::numeric_limits<float>::infinity(), std::numeric_limits<int>::max()},
        {-2147483648.0f, std::numeric_limits<int>::min()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToInt(c.in), c.out) << c.in;
}

// Every byte of an invalid sequence becomes its own U+FFFD, never one replacement per sequence: a
// truncated, overlong or surrogate sequence, a value above U+10FFFF, or a stray continuation byte.
// A valid byte that follows, such as "(", decodes normally. CharCount must equal the decoded
// length, so each malformed byte counts as one character.
TEST(TextUtf8, DecodeTurnsEachMalformedByteIntoReplacement) {
    struct Case {
        std::string in;
        std::u32string out;
    };
    const Case cases[] = {
        {"aé", U"aé"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"\xFF", U"\uFFFD"},
        {"a\xC3", U"a\uFFFD"},                              // truncated at the end
        {"\xC3(", U"\uFFFD("},                              // continuation missing
        {"\x80\x80", U"\uFFFD\uFFFD"},                      // stray continuations
        {"\xC0\xAF", U"\uFFFD\uFFFD"},                      // overlong
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},            // encoded surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
        {"", U""},
    };
    for (const auto& c : cases) {
        const auto cps = Utf8Decode(c.in);
        // The decoder's result is copied into a u32string so it compares directly with the
        // expected literal.
        EXPECT_EQ(std::u32string(cps.begin(), cps.end()), c.out) << c.in;
        EXPECT_EQ(CharCount(c.in), c.out.size()) << c.in;
    }
}

// Encoding and then decoding must give back the same code points. A lone surrogate and a value
// past U+10FFFF are each encoded as the three-byte replacement character.
TEST(TextUtf8, EncodeRoundTripsAndReplacesImpossibleCodePoints) {
    const std::u32string text = U"zażółć \U0001F600 \u00E9";
    const auto cps = Utf8Decode(Utf8Encode(text));
    EXPECT_EQ(std::u32string(cps.begin(), cps.end()), text);
    EXPECT_EQ(Utf8Encode(char32_t(0xD800)), "\xEF\xBF\xBD");
    EXPECT_EQ(Utf8Encode(char32_t(0x110000)), "\xEF\xBF\xBD");
}

// Mid takes a 0-based start and an optional length, both in code points. A length running past the
// end stops at the end, and a start past the end gives an empty string. Example: "zażółć" from 2
// for 3 gives "żół".
TEST(TextUtf8, MidCountsCodePoints) {
    EXPECT_EQ(Mid("zażółć", 2, 3), "żół");
    EXPECT_EQ(Mid("zażółć", 4), "łć");
    EXPECT_EQ(Mid("abc", 0, 0), "");
    EXPECT_EQ(Mid("abc", 1, 99), "bc");
    EXPECT_EQ(Mid("abc", 5), "");
    EXPECT_EQ(Mid("a\xFF"
                  "b",
                  1, 1),
              "\xFF");  // a malformed byte is one character
}

// Replace is case-sensitive and does not rescan its own output, so "aaa" with "aa" replaced by "b"
// gives "ba". An empty pattern leaves the text as it is. Split keeps empty fields and returns the
// whole text as one field for an empty separator; empty input gives one empty field.
TEST(TextSearch, ReplaceSplitStartsEnds) {
    EXPECT_EQ(Replace("#K# i #K#", "#K#", "agility"), "agility i agility");
    EXPECT_EQ(Replace("aaa", "aa", "b"), "ba");
    EXPECT_EQ(Replace("abc", "", "x"), "abc");
    EXPECT_EQ(Replace("#k#", "#K#", "x"), "#k#");  // case-sensitive

    using V = std::vector<std::string>;
    EXPECT_EQ(Split("a::b::::c", "::"), (V{"a", "b", "", "c"}));
    EXPECT_EQ(Split("", ","), (V{""}));
    EXPECT_EQ(Split(",", ","), (V{"", ""}));
    EXPECT_EQ(Split("abc", ""), (V{"abc"}));

    EXPECT_TRUE(StartsWith("dotMusic3", "dotMusic"));
    EXPECT_FALSE(StartsWith("dot", "dotMusic"));
    EXPECT_TRUE(EndsWith("file.dat", ".dat"));
    EXPECT_FALSE(EndsWith("at", ".dat"));
}

}  // namespace
