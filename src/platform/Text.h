#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Text and number rules shared by every subsystem. Text is held as UTF-8; the
// rules that speak of characters count Unicode code points.

// Upper-cases a-z and accented Latin letters (Polish included).
// Bytes that are not well-formed UTF-8 are copied unchanged.
std::string Upper(const std::string& s);
std::string Lower(const std::string& s);
char32_t UpperChar(char32_t c);
char32_t LowerChar(char32_t c);
// Equal after upper-casing both (no allocation; used for identifiers and paths).
bool EqualsNoCase(const std::string& a, const std::string& b);
// Removes every character below 33 at both ends.
std::string Trim(const std::string& s);

// Leading whitespace and one sign skipped, then decimal digits ("%" binary,
// "$" hexadecimal); stops at the first other character; no digits give 0.
// Too many digits wrap around as 32-bit arithmetic does.
int TextToInt(const std::string& s);
// The C library rule (strtod in the "C" locale whatever the process locale),
// 0 when nothing converts.
float TextToFloat(const std::string& s);
// "%#.9g" of a 32-bit float: 1.5 -> "1.50000000"; always with a "." decimal point.
std::string FloatToText(float f);
std::string IntToText(long long i);
// Truncates toward zero; NaN gives 0, values beyond the int range are clamped.
int FloatToInt(float f);

// Code point helpers. Decoding never fails: every byte that does not start a
// well-formed UTF-8 sequence (stray continuation bytes, truncated or overlong
// sequences, encoded surrogates, values above U+10FFFF) counts as one character
// U+FFFD. CharCount, Mid and the case-insensitive comparison count the same way.
std::vector<char32_t> Utf8Decode(const std::string& s);
// Surrogates and values above U+10FFFF are written as U+FFFD.
std::string Utf8Encode(const std::u32string& cps);
std::string Utf8Encode(char32_t cp);
std::size_t CharCount(const std::string& s);
// Characters [start, start + count) counted in code points; count < 0 means to the end.
std::string Mid(const std::string& s, std::size_t start, long count = -1);

// Plain text replacement of every occurrence (case-sensitive).
std::string Replace(const std::string& s, const std::string& from, const std::string& to);
// Splits at every occurrence of sep (no quote handling); keeps empty pieces.
std::vector<std::string> Split(const std::string& s, const std::string& sep);
bool StartsWith(const std::string& s, const std::string& prefix);
bool EndsWith(const std::string& s, const std::string& suffix);
