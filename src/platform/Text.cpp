/*
 * Implements the shared text rules over UTF-8 strings. A private decoder turns bytes into code
 * points one at a time, treating each malformed byte as a single U+FFFD, and an encoder writes
 * code points back. Case mapping, case-insensitive comparison, CharCount and Mid all step through
 * text with that decoder, so they agree on character boundaries. Number conversions parse and
 * format in the "C" locale.
 */
#include "platform/Text.h"

#include <locale.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes the character starting at s[i] and moves i past it. A byte that does
// not start a well-formed sequence is consumed alone and gives U+FFFD; `valid`
// tells the caller which case it was.
char32_t decodeAt(const std::string& s, std::size_t& i, bool& valid) {
    // Each byte is read as unsigned, so comparisons with 0x80 and above hold whatever the
    // signedness of char.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    valid = true;
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int extra;
    char32_t cp;
    char32_t minimum;
    // Lead bytes 0xC0 and 0xC1 fall to the invalid branch because they could only start overlong
    // forms; 0xF4 is the highest lead that can stay within U+10FFFF.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        extra = 1, cp = b0 & 0x1F, minimum = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        extra = 2, cp = b0 & 0x0F, minimum = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        extra = 3, cp = b0 & 0x07, minimum = 0x10000;
    } else {
        valid = false;
        ++i;
        return kReplacement;
    }
    // The whole sequence must fit: "\xE2\x82" at the end of a string has i + 2 equal to its size
    // and is rejected.
    if (i + extra >= s.size()) {
        valid = false;
        ++i;
        return kReplacement;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) {
            valid = false;
            // Only the lead byte is consumed on failure, so the next byte is decoded afresh on the
            // following call.
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // minimum rejects overlong forms: E0 80 80 decodes to 0, below 0x800.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        valid = false;
        ++i;
        return kReplacement;
    }
    i += extra + 1;
    return cp;
}

void appendUtf8(std::string& out, char32_t cp) {
    // Invalid code points are replaced before encoding, so the output is always well-formed.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Re-encodes s character by character through map; malformed bytes are copied.
template <typename Map>
std::string mapChars(const std::string& s, Map map) {
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const std::size_t start = i;
        bool valid;
        const char32_t cp = decodeAt(s, i, valid);
        if (!valid) {
            out += s[start];
            continue;
        }
        const char32_t mapped = map(cp);
        // Characters the map leaves alone are copied as their original bytes; only changed
        // characters are re-encoded.
        if (mapped == cp)
            out.append(s, start, i - start);
        else
            appendUtf8(out, mapped);
    }
    return out;
}

// The "C" locale, created once, so number conversions ignore the process locale.
locale_t cLocale() {
    // newlocale runs once, on the first call; the static keeps the handle for the rest of the run.
    static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return loc;
}

}  // namespace

char32_t UpperChar(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    // Latin-1 small letters 0xE0 to 0xFE sit 32 above their capitals, except 0xF7; the capital of
    // 0xFF is 0x178.
    if (c < 0xE0) return c;
    if (c <= 0xFE) return c == 0xF7 ? c : c - 32;
    if (c == 0xFF) return 0x178;
    // In these Latin Extended-A pairs capitals are even and one below their small letter, 0x130
    // and 0x131 excepted, so 0x105 maps to 0x104.
    if (c >= 0x100 && c <= 0x137) return (c == 0x130 || c == 0x131 || c % 2 == 0) ? c : c - 1;
    // These pairs start on an odd code point, so the odd one is the capital.
    if (c >= 0x139 && c <= 0x148) return c % 2 == 1 ? c : c - 1;
    if (c >= 0x14A && c <= 0x177) return c % 2 == 0 ? c : c - 1;
    if (c >= 0x179 && c <= 0x17E) return c % 2 == 1 ? c : c - 1;
    return c;
}

char32_t LowerChar(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c < 0xC0) return c;
    if (c <= 0xDE) return c == 0xD7 ? c : c + 32;
    if (c >= 0x100 && c <= 0x137) return (c == 0x130 || c == 0x131 || c % 2 == 1) ? c : c + 1;
    if (c >= 0x139 && c <= 0x148) return c % 2 == 0 ? c : c + 1;
    if (c >= 0x14A && c <= 0x177) return c % 2 == 1 ? c : c + 1;
    if (c == 0x178) return 0xFF;
    if (c >= 0x179 && c <= 0x17E) return c % 2 == 0 ? c : c + 1;
    return c;
}

std::string Upper(const std::string& s) {
    return mapChars(s, UpperChar);
}

std::string Lower(const std::string& s) {
    return mapChars(s, LowerChar);
}

bool EqualsNoCase(const std::string& a, const std::string& b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const unsigned char ba = a[i], bb = b[j];
        // Two ASCII bytes are compared without decoding.
        if (ba < 0x80 && bb < 0x80) {
            if (ba != bb && UpperChar(ba) != UpperChar(bb)) return false;
            ++i, ++j;
            continue;
        }
        const std::size_t si = i, sj = j;
        bool va, vb;
        const char32_t ca = decodeAt(a, i, va);
        const char32_t cb = decodeAt(b, j, vb);
        if (!va || !vb) {
            // Malformed bytes match only themselves.
            if (va != vb || a[si] != b[sj]) return false;
            continue;
        }
        if (ca != cb && UpperChar(ca) != UpperChar(cb)) return false;
    }
    // Both strings must be used up, so "ab" never equals "abc".
    return i == a.size() && j == b.size();
}

std::string Trim(const std::string& s) {
    std::size_t begin = 0, end = s.size();
    // Bytes above 0x7F are never below 33, so non-ASCII characters are never trimmed.
    while (begin < end && static_cast<unsigned char>(s[begin]) < 33)
        ++begin;
    while (end > begin && static_cast<unsigned char>(s[end - 1]) < 33)
        --end;
    return s.substr(begin, end - begin);
}

int TextToInt(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size() && static_cast<unsigned char>(s[i]) < 33)
        ++i;
    bool negative = false;
    // One sign comes before the base prefix, so "-$10" gives -16.
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    unsigned base = 10;
    if (i < s.size() && s[i] == '%') {
        base = 2;
        ++i;
    } else if (i < s.size() && s[i] == '$') {
        base = 16;
        ++i;
    }
    std::uint32_t value = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        unsigned digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            break;
        // A digit beyond the base ends the number: "12abc" gives 12 and "%102" gives 2.
        if (digit >= base) break;
        value = value * base + digit;
    }
    // value is unsigned 32-bit, so both the digit loop's overflow and this negation wrap with
    // defined results.
    if (negative) value = 0u - value;
    return static_cast<int>(value);
}

float TextToFloat(const std::string& s) {
    // strtod stops at an embedded NUL, which is what the rule wants anyway.
    const double d = strtod_l(s.c_str(), nullptr, cLocale());
    return static_cast<float>(d);
}

std::string FloatToText(float f) {
    char buffer[64];
    // uselocale changes only the calling thread's locale, and the previous one is restored right
    // after formatting.
    const locale_t previous = uselocale(cLocale());
    // '#' keeps the decimal point and trailing zeros, and nine significant digits are enough to
    // tell any two floats apart.
    std::snprintf(buffer, sizeof buffer, "%#.9g", static_cast<double>(f));
    uselocale(previous);
    return buffer;
}

std::string IntToText(long long i) {
    return std::to_string(i);
}

int FloatToInt(float f) {
    if (std::isnan(f)) return 0;
    // 2147483648.0f is exactly 2^31, and the int maximum rounds up to it as a float, so values at
    // or above it are clamped and every smaller float converts without overflow.
    if (f >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (f <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(f);
}

std::vector<char32_t> Utf8Decode(const std::string& s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    std::size_t i = 0;
    bool valid;
    while (i < s.size())
        out.push_back(decodeAt(s, i, valid));
    return out;
}

std::string Utf8Encode(const std::u32string& cps) {
    std::string out;
    out.reserve(cps.size());
    for (char32_t cp : cps)
        appendUtf8(out, cp);
    return out;
}

std::string Utf8Encode(char32_t cp) {
    std::string out;
    appendUtf8(out, cp);
    return out;
}

std::size_t CharCount(const std::string& s) {
    std::size_t count = 0, i = 0;
    bool valid;
    while (i < s.size()) {
        decodeAt(s, i, valid);
        ++count;
    }
    return count;
}

std::string Mid(const std::string& s, std::size_t start, long count) {
    std::size_t i = 0, index = 0;
    bool valid;
    // A start past the end stops the walk at the end of s and yields an empty string.
    while (i < s.size() && index < start) {
        decodeAt(s, i, valid);
        ++index;
    }
    const std::size_t begin = i;
    if (count < 0) return s.substr(begin);
    // Mid("aąb", 1, 1) skips one byte for 'a', then takes the two bytes of 'ą'.
    for (long n = 0; n < count && i < s.size(); ++n)
        decodeAt(s, i, valid);
    return s.substr(begin, i - begin);
}

std::string Replace(const std::string& s, const std::string& from, const std::string& to) {
    // An empty pattern would match at every position without advancing, so the text comes back
    // unchanged.
    if (from.empty()) return s;
    std::string out;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t hit = s.find(from, pos);
        if (hit == std::string::npos) break;
        out.append(s, pos, hit - pos);
        out += to;
        // The search resumes after the match, so matches never overlap and inserted text is never
        // searched again.
        pos = hit + from.size();
    }
    out.append(s, pos, std::string::npos);
    return out;
}

std::vector<std::string> Split(const std::string& s, const std::string& sep) {
    std::vector<std::string> parts;
    if (sep.empty()) {
        parts.push_back(s);
        return parts;
    }
    std::size_t pos = 0;
    for (;;) {
        const std::size_t hit = s.find(sep, pos);
        if (hit == std::string::npos) break;
        parts.push_back(s.substr(pos, hit - pos));
        pos = hit + sep.size();
    }
    // The last piece is always added: "a,,b" split at "," gives "a", "", "b", and an empty string
    // gives one empty piece.
    parts.push_back(s.substr(pos));
    return parts;
}

bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.size() >= prefix.size() && s.compare(0, prefix.size(), prefix) == 0;
}

bool EndsWith(const std::string& s, const std::string& suffix) {
    // The size check comes first, so the subtraction never wraps below zero.
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}
