/*
 * Checks that TCfgWriter produces text that TCfgFile reads back. openGroup and closeGroup must
 * pair up so that depth() returns to 0, and entries are indented one tab per open group. Floats
 * are written to nine significant digits, text pieces go in quotes and list pieces are joined by
 * ", ". cleanText replaces the characters that would break the format, and the round trip loads
 * the written text and compares every value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "TestUtil.h"
#include "datafiles/CfgFile.h"
#include "datafiles/CfgWriter.h"

namespace {

TEST(CfgWriter, OptionsFileLayout) {
    TCfgWriter w;
    // The second argument is written after the opening brace. closeGroup(" ", true) puts the
    // closing brace at the entries' tab with the same trailing blank, as the expected "\t} "
    // shows. 0.9f is written as 0.899999976 yet reads back as 0.9f.
    w.openGroup("opcje", " ");
    w.entry("sound", 0.5f);
    w.entry("music", 0.9f);
    w.entry("mode", 1);
    w.closeGroup(" ", true);
    w.rawLine(" ");
    EXPECT_EQ(w.str(), "opcje { \n\tsound = 0.500000000\n\tmusic = 0.899999976\n\tmode = 1\n\t} \n \n");

    TCfgFile file;
    file.LoadFromText(w.str(), "opcje.dat");
    EXPECT_EQ(file.getFloat("opcje::sound"), 0.5f);
    EXPECT_EQ(file.getFloat("opcje::music"), 0.9f);
    EXPECT_EQ(file.getFloat("opcje::mode"), 1.0f);
}

TEST(CfgWriter, GroupsEntriesAndLists) {
    TCfgWriter w;
    w.openGroup("save");
    w.entry("kasa", 150);
    w.entry("imie", "Reks");
    // A vector becomes one entry with several pieces; each string is quoted on its own, so the
    // comma in "a, b" stays inside its quotes.
    w.entry("pos", std::vector<float>{1.5f, -3.0f});
    w.entry("dni", std::vector<int>{1, 0, -2});
    w.entry("nazwy", std::vector<std::string>{"a, b", "c"});
    w.openGroup("dog");
    w.entry("wiek", 3LL);
    w.closeGroup();
    w.closeGroup();
    EXPECT_EQ(w.depth(), 0);
    EXPECT_EQ(w.str(),
              "save {\n"
              "\tkasa = 150\n"
              "\timie = \"Reks\"\n"
              "\tpos = 1.50000000, -3.00000000\n"
              "\tdni = 1, 0, -2\n"
              "\tnazwy = \"a, b\", \"c\"\n"
              "\tdog {\n"
              "\t\twiek = 3\n"
              "\t}\n"
              "}\n");
}

TEST(CfgWriter, TextsThatWouldBreakTheFormatAreCleaned) {
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"Reks \"Burek\"", "Reks 'Burek'"},
        {"a{b}c", "a(b)c"},
        {"x=y", "x-y"},
        {"dwie\nlinie\r\n", "dwie linie"},
        {"  \t spacje \t ", "spacje"},
        {"Łatka, żółta", "Łatka, żółta"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TCfgWriter::cleanText(c.in), c.out) << c.in;

        TCfgWriter w;
        // Group and key names go through the writer too, so they are looked up by their cleaned
        // forms, and loading must log nothing.
        w.openGroup("g{" + c.in);
        w.entry("t" + c.in, c.in);
        w.entry("lista", std::vector<std::string>{c.in, c.in});
        w.closeGroup();
        TCfgFile file;
        const auto lines = logLines([&] { file.LoadFromText(w.str(), "x.dat"); });
        EXPECT_TRUE(lines.empty()) << w.str();
        const std::string group = TCfgWriter::cleanText("g{" + c.in);
        EXPECT_EQ(file.getString(group + "::" + TCfgWriter::cleanText("t" + c.in)), c.out) << w.str();
        EXPECT_EQ(file.getString(group + "::lista", 1), c.out) << w.str();
    }
}

TEST(CfgWriter, RoundTripThroughTheReader) {
    // -0.0f compares equal to 0.0f, so the sign of zero is not what this checks.
    const float floats[] = {0.0f, 0.1f, 0.9f, -3.0f, 1e10f, 123.456f, 1e-7f, -0.0f};
    const int ints[] = {0, 1, -1, 2147483647, -2147483647 - 1};

    TCfgWriter w;
    w.entry("top", 7);
    w.openGroup("save");
    for (int i = 0; i < 8; ++i)
        w.entry("f" + IntToText(i), floats[i]);
    for (int i = 0; i < 5; ++i)
        w.entry("i" + IntToText(i), ints[i]);
    w.entry("pusty", "");
    w.entry("imie", "Łatka");
    w.entry("nan", std::numeric_limits<float>::quiet_NaN());
    w.openGroup("stuff");
    w.entry("i", 2);
    w.openGroup("item1");
    w.entry("id", "KOSC");
    w.closeGroup();
    w.openGroup("item2");
    w.entry("id", "PILKA");
    w.closeGroup();
    w.closeGroup();
    w.closeGroup();

    TCfgFile file;
    file.LoadFromText(w.str(), "save.dat");
    ASSERT_TRUE(file.loaded());
    EXPECT_EQ(file.getFloat("top"), 7.0f);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(file.getFloat("save::f" + IntToText(i)), floats[i]) << floats[i];
    // Integers come back through a float, as every caller reads them.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(FloatToInt(file.getFloat("save::i" + IntToText(i))),
                  FloatToInt(static_cast<float>(ints[i])));
    EXPECT_EQ(TextToInt(file.getString("save::i3")), 2147483647);
    EXPECT_EQ(file.getString("save::pusty"), "");
    EXPECT_EQ(file.getString("save::imie"), "Łatka");
    // A NaN entry reads back as 0.
    EXPECT_EQ(file.getFloat("save::nan"), 0.0f);
    const int n = FloatToInt(file.getFloat("save::stuff::i"));
    ASSERT_EQ(n, 2);
    EXPECT_EQ(file.getString("save::stuff::item1::id"), "KOSC");
    EXPECT_EQ(file.getString("save::stuff::item2::id"), "PILKA");
}

}  // namespace
