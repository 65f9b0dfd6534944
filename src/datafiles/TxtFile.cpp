/*
 * Turns text files into line tables and fetches lines by number from 1, answering out-of-range
 * requests with a fixed marker text.
 */
#include "datafiles/TxtFile.h"

#include "platform/ContentLanguage.h"
#include "platform/Files.h"

std::vector<std::string> splitTxtLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t lf = text.find('\n', start);
        if (lf == std::string::npos) break;
        lines.push_back(text.substr(start, lf - start));
        start = lf + 1;
    }
    // The tail after the last line feed counts only if not empty: "a\nb" gives [a, b], "a\n" gives
    // [a], "a\n\n" gives [a, ""].
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

std::shared_ptr<TTxtFile> loadTxtFile(const std::string& path, bool localized) {
    auto file = std::make_shared<TTxtFile>();
    bool ok = false;
    const std::string read = localized ? LocalizedPath(path) : path;
    // Only when FileType reports 1 is the file read; otherwise ok stays false and the table has no
    // lines.
    const std::string text = FileType(read) == 1 ? LoadText(read, &ok) : std::string();
    file->loaded = ok;
    if (ok) file->txt = splitTxtLines(text);
    return file;
}

std::string txtLine(const std::shared_ptr<TTxtFile>& file, int n) {
    if (!file || n < 1 || n > file->lines()) return "(BEYOND TEXT ARRAY LENGTH!)";
    return file->txt[static_cast<std::size_t>(n - 1)];
}
