// Definition-file reader on arbitrary text, and the writer's promise that any
// text it is given reads back as its cleaned form.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "datafiles/CfgFile.h"
#include "datafiles/CfgWriter.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace {

// Aborts the process when a condition fails, so the fuzzer reports it as a crash; unlike assert,
// it also runs in builds with NDEBUG.
void check(bool ok) {
    if (!ok) std::abort();
}

// Queries every path at indexes 0, 1, 7 and -1, so that empty paths, bare or dangling "::"
// separators and out-of-range or negative indexes all reach getString and getFloat; the results
// are thrown away and only crashes count.
void lookups(TCfgFile& file) {
    static const char* const paths[] = {"a", "g::a", "G::H::K", "opcje::sound", "save::dog::standard::rasa",
                                        "",  "::",   "a::",     "::a"};
    for (const char* p : paths) {
        for (int index : {0, 1, 7, -1}) {
            const std::string s = file.getString(p, index);
            const float f = file.getFloat(p, index);
            (void)s;
            (void)f;
        }
    }
}

void writerRoundTrip(const std::string& data) {
    // The input is cut at NUL bytes: the first piece names the group, the second the key and the
    // third the value; with fewer pieces the key falls back to "k" and the value to the whole
    // input.
    const std::vector<std::string> parts = Split(data, std::string(1, '\0'));
    const std::string name = parts.size() > 0 ? parts[0] : "";
    const std::string key = parts.size() > 1 ? parts[1] : "k";
    const std::string text = parts.size() > 2 ? parts[2] : data;
    const std::string cleanName = TCfgWriter::cleanText(name);
    const std::string cleanKey = TCfgWriter::cleanText(key);
    // A cleaned name or key holding "::" would split the joined lookup path into other levels, so
    // such inputs are skipped.
    if (cleanName.find("::") != std::string::npos || cleanKey.find("::") != std::string::npos) return;
    // A name ending in ":" or a key starting with ":" would form "::" once joined, and a key equal
    // to "lista" would clash with the list entry written below.
    if (EndsWith(cleanName, ":") || StartsWith(cleanKey, ":") || EqualsNoCase(cleanKey, "lista")) return;

    TCfgWriter w;
    w.openGroup(name);
    w.entry(key, text);
    w.entry("lista", std::vector<std::string>{text, text});
    w.closeGroup();
    TCfgFile file;
    // The raw name and key go to the writer, but the lookups below use their cleaned forms, so the
    // checks hold only if the reader sees what cleanText gives.
    file.LoadFromText(w.str(), "fuzz.dat");
    check(file.loaded());
    const std::string expected = TCfgWriter::cleanText(text);
    check(file.getString(cleanName + "::" + cleanKey, 0) == expected);
    check(file.getString(cleanName + "::lista", 1) == expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    TCfgFile raw;
    raw.LoadFromText(bytes, "fuzz.dat");
    lookups(raw);
    // printAll runs only for inputs under 4096 bytes.
    if (size < 4096) raw.printAll();

    TCfgFile decoded;
    decoded.LoadFromText(DecodeText(bytes), "fuzz.dat");
    lookups(decoded);

    (void)raw.readEntry(bytes);
    writerRoundTrip(bytes);
    return 0;
}
