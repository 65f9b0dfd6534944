// Every text table has an English twin, line for line: the same number of
// lines, the same placeholders on each line, empty where the Polish is empty,
// the same spaces at the ends (texts are joined to numbers and other texts),
// and no Polish letter left.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "datafiles/TxtFile.h"

namespace fs = std::filesystem;

namespace {
// Polish tables sit in this folder and their English twins in its "en" subfolder. The folder is
// found from the source tree that MERROW_SOURCE_DIR names at build time.
const fs::path kTables = fs::path(MERROW_SOURCE_DIR) / "content" / "txt";

// Only regular files ending in ".txt" count, taken by file name alone, so the "en" folder itself
// is left out. The sorted set lets the Polish and English names compare regardless of directory
// order.
std::set<std::string> tableNames(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".txt")
            names.insert(entry.path().filename().string());
    return names;
}

// A multiset, so a placeholder used twice on a Polish line must also appear twice on its twin.
// Tokens are upper-case letters and underscores between hashes, e.g. "#DOG_NAME#".
std::multiset<std::string> placeholders(const std::string& line) {
    static const std::regex token("#[A-Z_]+#");
    std::multiset<std::string> found;
    for (auto it = std::sregex_iterator(line.begin(), line.end(), token); it != std::sregex_iterator(); ++it)
        found.insert(it->str());
    return found;
}

// Keeps the leading spaces, a bar and the trailing spaces, so "  ab c " becomes "  | ". A line
// that is empty or all spaces is returned whole, so its twin must match it exactly. Only the space
// character is trimmed; tabs count as text.
std::string ends(const std::string& line) {
    const auto first = line.find_first_not_of(' ');
    if (first == std::string::npos) return line;
    return line.substr(0, first) + "|" + line.substr(line.find_last_not_of(' ') + 1);
}

// Looks for each Polish letter, in lower and upper case, as a substring of the loaded UTF-8 line.
bool hasPolishLetter(const std::string& line) {
    for (const char* letter :
         {"ą", "ć", "ę", "ł", "ń", "ó", "ś", "ź", "ż", "Ą", "Ć", "Ę", "Ł", "Ń", "Ó", "Ś", "Ź", "Ż"})
        if (line.find(letter) != std::string::npos) return true;
    return false;
}
}  // namespace

TEST(TextTableTwins, EveryTableHasAnEnglishTwinAndNothingElse) {
    const auto polish = tableNames(kTables);
    // This guard stops an empty or wrong folder from passing by comparing two empty sets.
    ASSERT_FALSE(polish.empty());
    // The sets must be equal, so no Polish table lacks a twin and no extra English table exists.
    EXPECT_EQ(tableNames(kTables / "en"), polish);
}

TEST(TextTableTwins, TwinsMatchLineForLine) {
    for (const std::string& name : tableNames(kTables)) {
        SCOPED_TRACE(name);
        const auto pl = loadTxtFile((kTables / name).string());
        const auto en = loadTxtFile((kTables / "en" / name).string());
        // A failed ASSERT returns from the whole test body, so the tables after it are not
        // checked.
        ASSERT_TRUE(en->loaded);
        // The counts must match before both txt vectors are indexed with the same n.
        ASSERT_EQ(en->lines(), pl->lines());
        // n counts from 1 so that failure messages give the line numbers as they are in the files.
        for (int n = 1; n <= pl->lines(); ++n) {
            const std::string& p = pl->txt[static_cast<std::size_t>(n - 1)];
            const std::string& e = en->txt[static_cast<std::size_t>(n - 1)];
            EXPECT_EQ(placeholders(e), placeholders(p)) << "line " << n << ": " << e;
            EXPECT_EQ(e.empty(), p.empty()) << "line " << n;
            EXPECT_EQ(ends(e), ends(p)) << "line " << n << ": spaces at the ends differ: \"" << e << "\"";
            EXPECT_FALSE(hasPolishLetter(e)) << "line " << n << ": " << e;
        }
    }
}
