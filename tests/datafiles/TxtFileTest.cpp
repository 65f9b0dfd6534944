/*
 * Checks the text-table loader. It covers how file bytes become lines, which encodings are turned
 * into UTF-8 text, and how txtLine looks up a line by its 1-based number. Each case writes a file
 * into a fresh scratch folder and loads it back.
 */
#include <gtest/gtest.h>

#include "TestUtil.h"
#include "datafiles/TxtFile.h"
#include "platform/Files.h"

namespace {

// txtLine returns this text for any number outside 1..lines(), for a null file, and for a file
// that failed to load.
const std::string kBeyond = "(BEYOND TEXT ARRAY LENGTH!)";

TEST(TxtFile, LinesSplitAtLineFeeds) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> lines;
    };
    // Only "\n" splits lines, and a final line feed adds no empty line, yet "a\n\n" gives "a" then
    // "". Carriage returns stay at the line ends. UTF-16 with a byte-order mark and Latin-1 bytes
    // both come back as UTF-8 text.
    const Case cases[] = {
        {"final line feed", "a\nb\nc\n", {"a", "b", "c"}},
        {"no final line feed", "a\nb\nc", {"a", "b", "c"}},
        {"empty line counts", "a\n\nb\n", {"a", "", "b"}},
        {"carriage returns stay", "a\r\nb\r\n", {"a\r", "b\r"}},
        {"lone line feed", "\n", {""}},
        {"two final line feeds", "a\n\n", {"a", ""}},
        {"empty file", "", {}},
        {"UTF-16 with a mark", EncodeText("zażółć\ngęślą\n"), {"zażółć", "gęślą"}},
        {"Latin-1", "caf\xE9\n", {"café"}},
    };
    const std::string dir = scratchDir();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(dir + "/t.txt", c.bytes);
        const auto file = loadTxtFile(dir + "/t.txt");
        EXPECT_TRUE(file->loaded);
        EXPECT_EQ(file->txt, c.lines);
        EXPECT_EQ(file->lines(), static_cast<int>(c.lines.size()));
    }
}

TEST(TxtFile, TxtLineCountsFromOne) {
    const std::string dir = scratchDir();
    writeFile(dir + "/t.txt", "jeden\n\ntrzy\n");
    const auto file = loadTxtFile(dir + "/t.txt");
    struct Case {
        int n;
        std::string text;
    };
    const Case cases[] = {{1, "jeden"}, {2, ""}, {3, "trzy"}, {0, kBeyond}, {4, kBeyond}, {-1, kBeyond}};
    for (const auto& c : cases)
        EXPECT_EQ(txtLine(file, c.n), c.text) << c.n;
    EXPECT_EQ(txtLine(nullptr, 1), kBeyond);
}

TEST(TxtFile, MissingFileIsReported) {
    const std::string dir = scratchDir();
    // A missing file and a folder path both give a file object with loaded false and zero lines
    // rather than null, so lines() and txtLine can still be called on it.
    for (const std::string& path : {dir + "/brak.txt", dir}) {
        const auto file = loadTxtFile(path);
        EXPECT_FALSE(file->loaded) << path;
        EXPECT_EQ(file->lines(), 0);
        EXPECT_EQ(txtLine(file, 1), kBeyond);
    }
}

}  // namespace
