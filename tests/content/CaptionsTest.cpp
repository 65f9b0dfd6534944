// English twins made by the content build from the Polish sources: pictures with their SVG
// captions swapped and GUI definitions with their literal texts swapped, both from the one
// table en/captions.txt. Each test builds a small content folder of its own with the tool.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/ContentToolRun.h"

namespace fs = std::filesystem;

namespace {

void writeFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string svg(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"90\" height=\"30\">"
           "<g font-family=\"Comfortaa\" font-weight=\"700\" font-size=\"12\">" +
           body + "</g></svg>\n";
}

const char* const kCaptions =
    "# test captions\n"
    "Tak\t\tYes\n"
    "Yes\tYes\n"
    "  Ser & mleko \t Cheese & milk\n"
    "Cheese & milk\tCheese & milk\n"
    "Łapa\tPaw\n"
    "Paw\tPaw\n"
    "Pełny ekran\tFull screen\n"
    "Full screen\tFull screen\n"
    "12\t12\n"
    "Opcje\tOptions\n"
    "Dalej\tNext\n";

// A picture source and, when its captions change in English, a source written straight in
// English: the English picture must come out byte for byte as that one does.
struct SvgCase {
    const char* name;
    const char* polish;
    const char* english;  // "" when no English picture is expected
    bool jpeg = false;
};

const SvgCase kSvgCases[] = {
    {"caption",
     "<text x=\"45\" y=\"20\" fill=\"none\" stroke=\"#6B4226\" stroke-width=\"3\">Tak</text>"
     "<text x=\"45\" y=\"20\" fill=\"#FFFFFF\">Tak</text>",
     "<text x=\"45\" y=\"20\" fill=\"none\" stroke=\"#6B4226\" stroke-width=\"3\">Yes</text>"
     "<text x=\"45\" y=\"20\" fill=\"#FFFFFF\">Yes</text>"},
    // References are read before the lookup and '&' is escaped again in the English.
    {"escaped", "<text x=\"2\" y=\"20\">Ser &amp; mleko<tspan dx=\"3\">&#321;apa</tspan></text>",
     "<text x=\"2\" y=\"20\">Cheese &amp; milk<tspan dx=\"3\">Paw</tspan></text>"},
    // Line breaks inside a text read as one space; the whitespace round the words stays.
    {"spaced", "<text x=\"2\" y=\"20\">\n    Pełny\n    ekran </text>",
     "<text x=\"2\" y=\"20\">\n    Full screen </text>"},
    {"background", "<rect width=\"90\" height=\"30\" fill=\"#F6E7C8\"/><text x=\"2\" y=\"20\">Tak</text>",
     "<rect width=\"90\" height=\"30\" fill=\"#F6E7C8\"/><text x=\"2\" y=\"20\">Yes</text>", true},
    // Texts that read the same and pictures without text get no English copy.
    {"number", "<text x=\"2\" y=\"20\">12</text><!-- was > <text>Tak</text> -->", ""},
    {"plain", "<rect width=\"90\" height=\"30\" fill=\"#F6E7C8\"/>", ""},
};

// A GUI definition and its expected English twin (BOM, LF line ends), or "" for none.
struct GuiCase {
    const char* name;
    const char* polish;
    const char* english;
};

const GuiCase kGuiCases[] = {
    {"literal",
     "FONT napis {\r\n\tURL = fonts/x.ttf\r\n\tSIZE = 18\r\n}\r\n"
     "TEXT tytul {\r\n\tPOSITION = \"210 123 380\"\r\n\tTXT = \"Pełny ekran\"\r\n}\r\n"
     "BUTTON dalej {\r\n\ttxt = Dalej\r\n\tDESCRIPTION = \"[txt/main.txt|3]\"\r\n}\r\n",
     "\xEF\xBB\xBF"
     "FONT napis {\n\tURL = fonts/x.ttf\n\tSIZE = 18\n}\n"
     "TEXT tytul {\n\tPOSITION = \"210 123 380\"\n\tTXT = \"Full screen\"\n}\n"
     "BUTTON dalej {\n\ttxt = \"Next\"\n\tDESCRIPTION = \"[txt/main.txt|3]\"\n}\n"},
    // Blocks are read as the game reads them: only the value after "TXT =" is a text, not a
    // widget id or another key's value that happens to read the same.
    {"structure", "TEXT Opcje { POSITION = \"1 2\" FONT = Opcje TXT = Opcje }\nTEXT b { TXT = \"12\" }\n",
     "\xEF\xBB\xBFTEXT Opcje { POSITION = \"1 2\" FONT = Opcje TXT = \"Options\" }\nTEXT b { TXT = \"12\" "
     "}\n"},
    {"references", "TEXT a {\n\tTXT = \"[txt/uczenie.txt|23]\"\n\tDESCRIPTION = \"12\"\n}\n", ""},
};

std::string svgOutput(const SvgCase& c, bool english, bool reference = false) {
    return std::string(english ? "gfx/en/a/" : "gfx/a/") + c.name + (reference ? "-ref" : "") +
           (c.jpeg ? ".jpg" : ".png");
}

std::set<std::string> lines(const std::string& text) {
    std::set<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        result.insert(line);
    return result;
}

class Captions : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir = fs::path(MERROW_TEST_TMP) / "captions" / std::to_string(::getpid()) / name;
        fs::remove_all(dir);
        writeFile(content() / "en/captions.txt", kCaptions);
        for (const SvgCase& c : kSvgCases) {
            const std::string file = std::string("gfx/a/") + c.name + (c.jpeg ? ".jpg.svg" : ".svg");
            writeFile(content() / file, svg(c.polish));
            if (*c.english)
                writeFile(
                    content() / (std::string("gfx/a/") + c.name + "-ref" + (c.jpeg ? ".jpg.svg" : ".svg")),
                    svg(c.english));
        }
        for (const GuiCase& c : kGuiCases)
            writeFile(content() / (std::string("data/gui_") + c.name + ".gui"), c.polish);
    }

    void TearDown() override { fs::remove_all(dir); }

    ToolRun build() {
        // Only what this test's sources make; the generators' own inputs are not here.
        return runContentTool("--only gfx/a/ --only gfx/en/ --only data/gui_ --only data/en/ ", content(),
                              game());
    }

    // Sources older than the tool, outputs as new as it: the next run starts up to date, and
    // touch() makes a source newer than its outputs.
    void settle() {
        const auto tool = fs::last_write_time(MERROW_CONTENT_TOOL);
        for (const auto& [root, time] :
             {std::pair{content(), tool - std::chrono::seconds(1)}, {game(), tool}})
            for (const auto& entry : fs::recursive_directory_iterator(root))
                if (entry.is_regular_file()) fs::last_write_time(entry.path(), time);
        touched = tool + std::chrono::milliseconds(1);
    }
    void touch(const std::string& source) { fs::last_write_time(content() / source, touched); }

    fs::path content() const { return dir / "content"; }
    fs::path game() const { return dir / "game"; }

    fs::path dir;
    fs::file_time_type touched;
};

TEST_F(Captions, EnglishPicturesAreTheSameSourceRenderedWithTheCaptionsSwapped) {
    const ToolRun run = build();
    ASSERT_EQ(run.status, 0) << run.err;
    for (const SvgCase& c : kSvgCases) {
        SCOPED_TRACE(c.name);
        const fs::path english = game() / svgOutput(c, true);
        ASSERT_TRUE(fs::exists(game() / svgOutput(c, false)));
        if (!*c.english) {
            EXPECT_FALSE(fs::exists(english));
            continue;
        }
        ASSERT_TRUE(fs::exists(english));
        const std::string bytes = readWholeFile(english);
        EXPECT_EQ(bytes, readWholeFile(game() / svgOutput(c, false, true)));
        EXPECT_NE(bytes, readWholeFile(game() / svgOutput(c, false)));
    }
    // The table is read by the build, not shipped with the game.
    EXPECT_FALSE(fs::exists(game() / "en"));
}

TEST_F(Captions, EnglishGuiDefinitionsSwapOnlyLiteralTexts) {
    const ToolRun run = build();
    ASSERT_EQ(run.status, 0) << run.err;
    for (const GuiCase& c : kGuiCases) {
        SCOPED_TRACE(c.name);
        const fs::path english = game() / (std::string("data/en/gui_") + c.name + ".gui");
        if (!*c.english) {
            EXPECT_FALSE(fs::exists(english));
            continue;
        }
        EXPECT_EQ(readWholeFile(english), c.english);
    }
}

TEST_F(Captions, TheTableAndEachSourceRebuildOnlyTheirOutputs) {
    ASSERT_EQ(build().status, 0);
    settle();
    ToolRun run = build();
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");

    // A table change redoes every English file and nothing else.
    touch("en/captions.txt");
    run = build();
    EXPECT_EQ(run.status, 0) << run.err;
    std::set<std::string> expected;
    for (const SvgCase& c : kSvgCases)
        if (*c.english) expected.insert("merrow-content: " + svgOutput(c, true));
    for (const GuiCase& c : kGuiCases)
        if (*c.english) expected.insert(std::string("merrow-content: data/en/gui_") + c.name + ".gui");
    EXPECT_EQ(lines(run.out), expected);

    // A picture's source redoes both of its versions.
    settle();
    touch("gfx/a/caption.svg");
    run = build();
    EXPECT_EQ(lines(run.out), (std::set<std::string>{"merrow-content: gfx/a/caption.png",
                                                     "merrow-content: gfx/en/a/caption.png"}));
}

// Sources the build cannot put into English: it fails naming the file and the text.
struct Untranslatable {
    const char* name;
    const char* file;  // relative to the content folder
    const char* bytes;
    bool append;
    std::vector<std::string> messages;  // each expected in the error output
    const char* absentOutput;           // an English output that must not appear, or ""
};

const Untranslatable kUntranslatable[] = {
    {"svgText",
     "gfx/a/kot.svg",
     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"9\" height=\"9\"><text>Kot &amp; pies</text></svg>",
     false,
     {"gfx/a/kot.svg", "no English for \"Kot & pies\""},
     "gfx/en/a/kot.png"},
    {"guiText",
     "data/gui_kot.gui",
     "TEXT a {\n\tTXT = \"Kot\"\n}\n",
     false,
     {"data/gui_kot.gui", "no English for \"Kot\""},
     "data/en/gui_kot.gui"},
    {"lineWithoutTab", "en/captions.txt", "Kot Cat\n", true, {"captions.txt:13", "a TAB"}, ""},
    {"twice",
     "en/captions.txt",
     "Tak\tYep\n",
     true,
     {"captions.txt:13", "\"Tak\" is in the table twice"},
     ""},
    // The loading picture is painted by code from its SVG; that code has no English version.
    {"pictureMadeByCode",
     "gfx/gui/loading/img.svg",
     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"9\" height=\"9\"><text>Tak</text></svg>",
     false,
     {"gfx/gui/loading/img.svg", "made by code"},
     ""},
};

void PrintTo(const Untranslatable& u, std::ostream* os) {
    *os << u.name;
}

class UntranslatableSource : public Captions, public ::testing::WithParamInterface<Untranslatable> {};

TEST_P(UntranslatableSource, FailsNamingTheFileAndTheText) {
    const Untranslatable& u = GetParam();
    writeFile(content() / u.file, (u.append ? readWholeFile(content() / u.file) : "") + u.bytes);
    const ToolRun run = build();
    EXPECT_NE(run.status, 0);
    for (const std::string& message : u.messages)
        EXPECT_NE(run.err.find(message), std::string::npos) << message << "\n" << run.err;
    if (*u.absentOutput) {
        EXPECT_FALSE(fs::exists(game() / u.absentOutput));
    }
}

INSTANTIATE_TEST_SUITE_P(Sources, UntranslatableSource, ::testing::ValuesIn(kUntranslatable),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
