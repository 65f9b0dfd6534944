/*
 * Checks how TCfgFile turns text into a tree of named groups that hold entries, each entry a list
 * of comma-separated values typed as number (1) or text (0). Lookups take a "::" path, matched
 * without regard to letter case, plus a value index. When nothing is found, getString and getFloat
 * return "" or 0 and write one "Napotkano problem : " log line. Loading from disk picks the text
 * encoding from the file's leading bytes. Unbalanced or overly deep braces leave no tree, and a
 * file at data/charakters.dat is also dumped to the log.
 */
#include <gtest/gtest.h>

#include "TestUtil.h"
#include "datafiles/CfgFile.h"
#include "platform/Files.h"

namespace {

// The path is passed through because loading a file at data/charakters.dat also dumps its tree to
// the log.
std::shared_ptr<TCfgFile> parse(const std::string& text, const std::string& path = "test.dat") {
    auto file = std::make_shared<TCfgFile>();
    file->LoadFromText(text, path);
    return file;
}

// One lookup in one file text.
struct Lookup {
    const char* what;
    std::string text;
    std::string path;
    // The position among the entry's comma-separated pieces; a position past the last piece or a
    // negative one makes the lookup fail.
    int index;
    std::string value;  // getString
    float number;       // getFloat
    int type;           // of the entry found; -1 when the lookup must find nothing
};

// Read off the table: a number piece keeps the blank after '=' (" 5"). A text piece keeps what
// lies between its first two code points and its last one, so ' "x"' gives x, '"xyz"' gives yz and
// ' .75' gives 7. A value that is not a plain number, such as +5 or .75, makes the whole entry
// text.
const Lookup kLookups[] = {
    {"number at the top", "a = 5\n", "a", 0, " 5", 5.0f, 1},
    {"negative number", "a = -2\n", "a", 0, " -2", -2.0f, 1},
    {"quoted number is text", "a = \"-2\"\n", "a", 0, "-2", -2.0f, 0},
    {"comma inside quotes", "a = \"x, y\"\n", "a", 0, "x, y", 0.0f, 0},
    {"two quoted values 0", "a = \"x\", \"y\"\n", "a", 0, "x", 0.0f, 0},
    {"two quoted values 1", "a = \"x\", \"y\"\n", "a", 1, "y", 0.0f, 0},
    {"three numbers", "n = 1.5,0,-3\n", "n", 2, "-3", -3.0f, 1},
    {"number list with blanks", "n = 1, 2.5, 3\n", "n", 1, " 2.5", 2.5f, 1},
    {"empty piece kept", "n = 1,,3\n", "n", 1, "", 0.0f, 1},
    {"piece after empty piece", "n = 1,,3\n", "n", 2, "3", 3.0f, 1},
    {"empty final piece dropped", "n = 1, 2,\n", "n", 2, "", 0.0f, -1},
    {"empty text", "t = \"\"\n", "t", 0, "", 0.0f, 0},
    {"text with Polish letters", "t = \"Łatka żółta\"\n", "t", 0, "Łatka żółta", 0.0f, 0},
    {"text without the blank loses a character", "t =\"xyz\"\n", "t", 0, "yz", 0.0f, 0},
    {"plus sign makes text", "t = +5\n", "t", 0, "", 0.0f, 0},
    {"point makes text", "t = .75\n", "t", 0, "7", 7.0f, 0},
    {"second = ends the value", "t = \"a=b\"\n", "t", 0, "", 0.0f, 0},
    {"group name on the line before the brace", "dog\n{\n\tname = \"Reks\"\n}\n", "dog::name", 0, "Reks",
     0.0f, 0},
    {"group name trimmed", "\t dog \t{\nname = \"Reks\"\n}\n", "dog::name", 0, "Reks", 0.0f, 0},
    {"letter case ignored at every level",
     "save {\n\tdog {\n\t\tstandard {\n\t\t\tname = \"Reks\"\n\t\t}\n\t}\n}\n", "SAVE::DOG::STANDARD::NAME",
     0, "Reks", 0.0f, 0},
    {"Polish key, other case", "ŁAPA = 1\n", "łapa", 0, " 1", 1.0f, 1},
    {"file ending in a brace", "g {\n\ta = 1\n}", "g::a", 0, " 1", 1.0f, 1},
    {"CRLF line ends", "g {\r\n\ta = \"x\"\r\n\tb = 7\r\n}\r\n", "g::a", 0, "x", 0.0f, 0},
    {"CRLF number", "g {\r\n\ta = \"x\"\r\n\tb = 7\r\n}\r\n", "g::b", 0, " 7", 7.0f, 1},
    {"whitespace-only lines", "\n\n   \n\t\n a = 1\n", "a", 0, " 1", 1.0f, 1},
    {"line without = is glued to the next key", "uwaga\na = 1\n", "uwagaa", 0, " 1", 1.0f, 1},
    {"glued line hides the key", "uwaga\na = 1\n", "a", 0, "", 0.0f, -1},
    {"entry before } on its line is lost", "g {\n\ta = 1\n\tb = 2}\n", "g::b", 0, "", 0.0f, -1},
    {"entry before it survives", "g {\n\ta = 1\n\tb = 2}\n", "g::a", 0, " 1", 1.0f, 1},
    {"last line without line break is lost", "a = 1\nb = 2", "b", 0, "", 0.0f, -1},
    {"duplicates: first wins", "a = 1\na = 2\n", "a", 0, " 1", 1.0f, 1},
    {"duplicate groups: first wins", "g {\nx = 1\n}\ng {\nx = 2\n}\n", "g::x", 0, " 1", 1.0f, 1},
    {"entry after a nested group", "g {\n\th {\n\t}\n\tx = 4\n}\n", "g::x", 0, " 4", 4.0f, 1},
    {"one part names the root only", "g {\n\tx = 1\n}\n", "x", 0, "", 0.0f, -1},
    {"missing group", "g {\n\tx = 1\n}\n", "h::x", 0, "", 0.0f, -1},
    {"index beyond the values", "a = 1, 2\n", "a", 2, "", 0.0f, -1},
    {"negative index", "a = 1, 2\n", "a", -1, "", 0.0f, -1},
    {"quoted brace is not counted but still opens a group", "a = \"{\"\nb = 1\n", "b", 0, "", 0.0f, -1},
};

TEST(CfgFile, LookupsInFileTexts) {
    for (const auto& c : kLookups) {
        SCOPED_TRACE(c.what);
        const auto file = parse(c.text);
        ASSERT_TRUE(file->loaded());
        std::string value;
        // Starts at 1 so that a lookup finding nothing has to return 0 itself.
        float number = 1.0f;
        const auto lines = logLines([&] {
            value = file->getString(c.path, c.index);
            number = file->getFloat(c.path, c.index);
        });
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(number, c.number);
        if (c.type < 0) {
            // Each failed lookup is one log line naming the path.
            ASSERT_EQ(lines.size(), 2u);
            EXPECT_TRUE(StartsWith(lines[0], "Napotkano problem : ")) << lines[0];
            EXPECT_NE(lines[0].find(c.path), std::string::npos) << lines[0];
        } else {
            EXPECT_TRUE(lines.empty());
            // For a value that was found, the tree is walked directly: the group comes from the
            // split path and the entry from the path's last part, so the entry's type can be
            // compared.
            const auto parts = Split(c.path, "::");
            const auto group = file->getGroup(parts);
            ASSERT_TRUE(group);
            const auto entry = group->getEntry(parts.back());
            ASSERT_TRUE(entry);
            EXPECT_EQ(entry->_type, c.type);
        }
    }
}

TEST(CfgFile, TreeShape) {
    // The text mixes root entries with a group between them, an empty group h and a group i nested
    // inside g.
    const auto file = parse("a = 1\ng {\n\tb = \"x\"\n\th {\n\t}\n\ti {\n\t\tc = 2\n\t}\n}\nk = 3\n");
    ASSERT_TRUE(file->loaded());
    const auto& root = *file->_grupa;
    EXPECT_EQ(root._id, "MAINGROUP");
    // Entries a and k both stay at the root in file order even though group g sits between them,
    // and the empty group h is still kept as a child.
    ASSERT_EQ(root._listaWpisow.size(), 2u);
    EXPECT_EQ(root._listaWpisow[0]->_id, "a");
    EXPECT_EQ(root._listaWpisow[1]->_id, "k");
    ASSERT_EQ(root._listaGrup.size(), 1u);
    const auto& g = *root._listaGrup[0];
    EXPECT_EQ(g._id, "g");
    ASSERT_EQ(g._listaGrup.size(), 2u);
    EXPECT_EQ(g._listaGrup[0]->_id, "h");
    EXPECT_EQ(g._listaGrup[1]->_id, "i");
    EXPECT_EQ(file->getString("g::i::c"), " 2");
}

TEST(CfgFile, FinalBraceGetsALineBreak) {
    const auto a = parse("g {\n\tx = 1\n}");
    const auto b = parse("g {\n\tx = 1\n}\n");
    // A text ending in a bare } gets a line break added, so both stored texts match and the last
    // entry reads the same either way.
    EXPECT_EQ(a->_txt, b->_txt);
    EXPECT_EQ(a->getString("g::x"), b->getString("g::x"));
}

TEST(CfgFile, UnbalancedBracesGiveNoTreeAndOneLogLine) {
    struct Case {
        std::string text;
        std::string message;
    };
    // The message counts the { and } found outside quotes. The file then stays unloaded, and each
    // later lookup logs one line and returns "" or 0.
    const Case cases[] = {
        {"g {\n\ta = 1\n", "Blad nawiasow klamrowych! \"{\" - 1 \"}\" - 0"},
        {"g {\n\ta = 1\n}\n}\n", "Blad nawiasow klamrowych! \"{\" - 1 \"}\" - 2"},
        // Braces inside quotes are not counted: one unbalanced brace outside.
        {"g {\n\ta = \"}\"\n", "Blad nawiasow klamrowych! \"{\" - 1 \"}\" - 0"},
    };
    for (const auto& c : cases) {
        std::shared_ptr<TCfgFile> file;
        const auto lines = logLines([&] { file = parse(c.text); });
        ASSERT_EQ(lines.size(), 1u) << c.text;
        EXPECT_EQ(lines[0], "Napotkano problem : " + c.message);
        EXPECT_FALSE(file->loaded());
        EXPECT_EQ(logLines([&] { EXPECT_EQ(file->getString("g::a"), ""); }).size(), 1u);
        EXPECT_EQ(logLines([&] { EXPECT_EQ(file->getFloat("g::a"), 0.0f); }).size(), 1u);
    }
}

TEST(CfgFile, NestingIsBounded) {
    const auto nested = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i)
            text += "g {\n";
        text += "x = 7\n";
        for (int i = 0; i < depth; ++i)
            text += "}\n";
        return text;
    };
    // At exactly kMaxDepth levels the text still loads, and the value at the bottom is reached
    // through kMaxDepth "g::" parts.
    const auto ok = parse(nested(TCfgFile::kMaxDepth));
    ASSERT_TRUE(ok->loaded());
    std::string path;
    for (int i = 0; i < TCfgFile::kMaxDepth; ++i)
        path += "g::";
    EXPECT_EQ(ok->getFloat(path + "x"), 7.0f);

    std::shared_ptr<TCfgFile> deep;
    // At 100000 levels the text is turned away with a single problem line and no tree.
    const auto lines = logLines([&] { deep = parse(nested(100000)); });
    EXPECT_FALSE(deep->loaded());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(StartsWith(lines[0], "Napotkano problem : ")) << lines[0];
}

TEST(CfgFile, LoadReadsFilesInEveryEncoding) {
    const std::string dir = scratchDir();
    struct Case {
        std::string bytes;
        std::string name;
    };
    // The cases are plain bytes, then bytes led by the UTF-8 mark EF BB BF, then EncodeText's
    // output with CRLF line ends, and last a lone high byte that comes out as its Latin-1
    // character.
    const Case cases[] = {
        // Without a mark each byte is one character, so UTF-8 bytes read as Latin-1 letters.
        {"g {\n\tname = \"Łatka\"\n}\n", "\u00C5\u0081atka"},
        {"\xEF\xBB\xBFg {\n\tname = \"Łatka\"\n}\n", "Łatka"},
        {EncodeText("g {\r\n\tname = \"Łatka\"\r\n}\r\n"), "Łatka"},
        {"g {\n\tname = \"Gra\xBF\"\n}\n", "Gra¿"},
    };
    for (const auto& c : cases) {
        writeFile(dir + "/f.dat", c.bytes);
        const auto file = loadCfgFile(dir + "/f.dat");
        ASSERT_TRUE(file->loaded());
        EXPECT_EQ(file->getString("g::name"), c.name);
        // _path keeps the path exactly as it was passed to loadCfgFile.
        EXPECT_EQ(file->_path, dir + "/f.dat");
    }
}

TEST(CfgFile, MissingFileIsLoggedAndLeavesNoTree) {
    const std::string path = scratchDir() + "/brak.dat";
    std::shared_ptr<TCfgFile> file;
    // A path that does not exist gives one problem line naming it and no tree; later lookups log
    // the key they failed on.
    auto lines = logLines([&] { file = loadCfgFile(path); });
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Napotkano problem : Nie znaleziono pliku : " + path);
    EXPECT_FALSE(file->loaded());
    lines = logLines([&] { EXPECT_EQ(file->getString("a"), ""); });
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("a"), std::string::npos);
}

TEST(CfgFile, CharaktersFileIsDumpedOnLoad) {
    const std::string text = "a = 1, 2\ng {\n\tt = \"x\", \"y\"\n}\n";
    // Any other path logs nothing on load, so the dump below comes from the path alone.
    EXPECT_TRUE(logLines([&] { parse(text, "data/other.dat"); }).empty());
    const auto lines = logLines([&] { parse(text, "data/charakters.dat"); });
    // The dump writes each group as "name {" … "}", one tab deeper per level. Entries are written
    // back as key = pieces, with quotes around text pieces.
    const std::vector<std::string> expected = {
        "MAINGROUP {", "\ta = 1, 2", "\tg {", "\t\tt = \"x\", \"y\"", "\t}", "}",
    };
    EXPECT_EQ(lines, expected);
}

TEST(CfgFile, ErrorMsgPrefix) {
    TCfgFile file;
    // errorMsg puts the prefix in front of its text and writes exactly one log line.
    EXPECT_EQ(logLines([&] { file.errorMsg("x"); }), std::vector<std::string>{"Napotkano problem : x"});
}

TEST(CfgFile, ReadEntryCutsTextPiecesByCodePoints) {
    TCfgFile file;
    struct Case {
        std::string line;
        std::string id;
        int type;
        std::vector<std::string> values;
    };
    // readEntry trims the key, and "k =" gives no pieces at all. An entry whose first piece is
    // quoted text stays text even when a later piece is a number, and that later bare piece is cut
    // like text down to "".
    const Case cases[] = {
        {"k = \"a\", \"b\"", "k", 0, {"a", "b"}},
        {"k = \"ż\"", "k", 0, {"ż"}},
        {"k = \"\", \"\"", "k", 0, {"", ""}},
        {"k = x", "k", 0, {""}},
        {"k =", "k", 0, {}},
        {"k = 1, 2", "k", 1, {" 1", " 2"}},
        {"k = \"a, b\", 1", "k", 0, {"a, b", ""}},  // a bare piece of a text entry is cut too
        {"  klucz  = 3", "klucz", 1, {" 3"}},
    };
    for (const auto& c : cases) {
        const auto e = file.readEntry(c.line);
        EXPECT_EQ(e->_id, c.id) << c.line;
        EXPECT_EQ(e->_type, c.type) << c.line;
        EXPECT_EQ(e->_value, c.values) << c.line;
    }
}

}  // namespace
