// Text-file decoding and encoding, and the text rules, on arbitrary bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/Files.h"
#include "platform/Text.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    // Decoding always gives well-formed UTF-8 that survives encoding.
    const std::string text = DecodeText(bytes);
    const std::vector<char32_t> cps = Utf8Decode(text);
    check(Utf8Encode(std::u32string(cps.begin(), cps.end())) == text);
    const std::string encoded = EncodeText(text);
    check(DecodeText(encoded) == text);

    // The text rules on raw, possibly malformed bytes.
    check(CharCount(bytes) == Utf8Decode(bytes).size());
    const std::string upper = Upper(bytes);
    check(Upper(upper) == upper);
    check(EqualsNoCase(bytes, upper));
    check(EqualsNoCase(Lower(bytes), upper));
    const std::string trimmed = Trim(bytes);
    check(Trim(trimmed) == trimmed);
    const std::size_t n = CharCount(bytes);
    check(Mid(bytes, 0, static_cast<long>(n / 2)) + Mid(bytes, n / 2) == bytes);
    (void)TextToInt(bytes);
    (void)FloatToInt(TextToFloat(bytes));
    (void)Split(bytes, ",");
    (void)Replace(bytes, "#", "##");
    return 0;
}
