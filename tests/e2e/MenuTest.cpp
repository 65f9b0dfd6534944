// The main menu and the screens it opens (options, the exit question, the
// credits, the message pop-up), played through scripts the way a player clicks.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <string>

#include "support/GameRun.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
// Start-up and the menu's fade-in from black take about 160 frames.
const std::string kMenuReady = "wait 200\n";

// The ids of the lit dots of a row ("dotMusicOn" or "dotSoundOn") that are shown.
int litDots(const json& dump, const std::string& prefix) {
    int lit = 0;
    for (const auto& id : visibleIds(dump))
        if (id.rfind(prefix, 0) == 0) ++lit;
    return lit;
}

// Rebuilds the exact text the game is expected to write to opcje.dat for the given values, with
// jezyk fixed to "pl", so the saved file can be compared whole.
std::string optionsFile(float sound, float music, int mode) {
    // snprintf stays within the 180 bytes and cuts the text if it were longer.
    char text[180];
    std::snprintf(text, sizeof text,
                  "opcje { \n\tsound = %#.9g\n\tmusic = %#.9g\n\tmode = %d\n\tjezyk = \"pl\"\n\t} \n \n",
                  static_cast<double>(sound), static_cast<double>(music), mode);
    return text;
}
}  // namespace

// A click and an Escape are sent during the fade-in and must do nothing. The ready dump still
// showing the menu proves this. Later, clickon OPCJE in capitals still opens the options, so ids
// are matched whatever their case.
TEST(MainMenu, InputWaitsForTheFadeInThenButtonsAnswerByName) {
    const std::string dir = freshDir("menu-ready");
    const GameRun run = runGame(dir,
                                "wait 110\n"
                                "dump fading.json\n"
                                // Neither a click nor Escape acts while the menu fades in.
                                "clickon opcje\n"
                                "key escape\n"
                                "wait 60\n"
                                "dump ready.json\n"
                                "wait 40\n"
                                "dump later.json\n"
                                "clickon OPCJE\n"
                                "wait 3\n"
                                "dump options.json\n",
                                kDeterministic);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // Every picture of these screens is in the game folder.
    for (const char* folder :
         {"gfx/gui/mainmenu/", "gfx/gui/opcje/", "gfx/gui/buttons/", "gfx/gui/pauza/", "gfx/back-autorzy"})
        EXPECT_EQ(run.output.find(std::string("Couldn't load image file: ") + folder), std::string::npos)
            << run.output;

    const json fading = dumpAt(dir, "fading.json");
    ASSERT_EQ(fading["screen"], "TMainMenu");
    // The ready dump expects a fade of 0, so a value strictly between 0 and 1 here means the first
    // commands arrived while the fade-in was still running.
    const float fade = fading["mainMenu"]["fade"].get<float>();
    ASSERT_GT(fade, 0.0f) << "the script must act during the fade-in";
    ASSERT_LT(fade, 1.0f);

    const json ready = dumpAt(dir, "ready.json");
    EXPECT_EQ(ready["screen"], "TMainMenu");
    EXPECT_EQ(ready["mainMenu"]["fade"], 0.0);
    // Exactly four hotspots, which must come in top-to-bottom order.
    ASSERT_EQ(ready["hotspots"].size(), 4u);
    const char* names[] = {"play", "opcje", "autorzy", "exit"};
    // Holds the bottom edge of the previous button. Each next top must lie below it, so the
    // buttons neither overlap nor break the listed order.
    int previousY = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const json& h = ready["hotspots"][i];
        EXPECT_EQ(h["id"], names[i]);
        EXPECT_EQ(h["kind"], "gui");
        EXPECT_TRUE(h["visible"].get<bool>());
        EXPECT_TRUE(h["active"].get<bool>());
        // The buttons stand one under another in the middle of the board.
        EXPECT_EQ((h["x1"].get<int>() + h["x2"].get<int>()) / 2, 400) << names[i];
        EXPECT_GT(h["y1"].get<int>(), previousY) << names[i];
        previousY = h["y2"].get<int>();
    }

    // One trail of four to seven paw prints at a time, fading print by print.
    for (const json& d : {ready, dumpAt(dir, "later.json")}) {
        const int prints = d["mainMenu"]["pawPrints"].get<int>();
        EXPECT_GE(prints, 1);
        EXPECT_LE(prints, 7);
    }

    EXPECT_EQ(dumpAt(dir, "options.json")["screen"], "TOptions");
}

TEST(MainMenu, PawPrintsWalkTheLawnAndNeverOverThePuppyOrTheSign) {
    const std::string dir = freshDir("menu-paws");
    std::string script = "wait 200\n";
    constexpr int kLooks = 16;
    // Sixteen dumps, 45 frames apart after the 200-frame start, sample the trails over 720 frames.
    for (int i = 0; i < kLooks; ++i)
        script += "wait 45\ndump paws" + std::to_string(i) + ".json\n";
    const GameRun run = runGame(dir, script, kDeterministic);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The puppy sits bottom left; the sign with the buttons stands in the middle.
    const struct {
        const char* what;
        int x1, y1, x2, y2;
    } keepClear[] = {{"the puppy", 60, 410, 220, 600}, {"the sign", 280, 225, 525, 600}};
    int seen = 0;
    for (int i = 0; i < kLooks; ++i) {
        const json d = dumpAt(dir, "paws" + std::to_string(i) + ".json");
        for (const json& p : d["mainMenu"]["pawTrail"]) {
            ++seen;
            // Each print is an [x, y] pair.
            const int x = p[0].get<int>(), y = p[1].get<int>();
            for (const auto& k : keepClear)
                EXPECT_FALSE(x >= k.x1 && x <= k.x2 && y >= k.y1 && y <= k.y2)
                    << "a paw print at (" << x << ", " << y << ") on " << k.what;
        }
    }
    // With sixteen looks, more than sixteen prints in all rules out a menu that shows at most one
    // print a look, or none.
    EXPECT_GT(seen, kLooks) << "trails keep coming";
}

// One scenario for the options screen: the lines to play, then the volumes, mode and lit-dot
// counts expected after them, and how to leave.
struct OptionsCase {
    const char* name;
    const char* actions;  // after the options have opened
    float sound, music;
    // 1 shows the yes switch and 2 the no switch.
    int mode;
    int soundDots, musicDots;  // lit dots shown at the end
    const char* leave;         // how the options are closed
};

// Lets gtest name a failing case by its name instead of printing its bytes.
void PrintTo(const OptionsCase& c, std::ostream* os) {
    *os << c.name;
}

class OptionsScreen : public testing::TestWithParam<OptionsCase> {};

TEST_P(OptionsScreen, ChangesApplyAtOnceAndAreSavedOnLeaving) {
    const OptionsCase& c = GetParam();
    // Each case writes into its own folder, so the opcje.dat compared at the end comes from this
    // case alone.
    const std::string dir = freshDir(std::string("options-") + c.name);
    const GameRun run = runGame(dir,
                                kMenuReady + "clickon opcje\nwait 3\n" + c.actions +
                                    "wait 3\ndump end.json\n" + c.leave + "wait 3\ndump menu.json\n",
                                kDeterministic);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const json end = dumpAt(dir, "end.json");
    EXPECT_EQ(end["screen"], "TOptions");
    EXPECT_EQ(litDots(end, "dotSoundOn"), c.soundDots);
    EXPECT_EQ(litDots(end, "dotMusicOn"), c.musicDots);
    // Each row shows ten dots, lit or not.
    EXPECT_EQ(litDots(end, "dotSoundO"), 10);
    EXPECT_EQ(litDots(end, "dotMusicO"), 10);
    // Compared within a few units in the last place here. The file comparison below prints nine
    // digits, which tell any two floats apart, so it needs the stored value to match exactly.
    EXPECT_FLOAT_EQ(end["options"]["sound"].get<float>(), c.sound);
    EXPECT_FLOAT_EQ(end["options"]["music"].get<float>(), c.music);
    // The switch shows the mode: "yes" in full screen, "no" in a window.
    const auto ids = visibleIds(end);
    EXPECT_EQ(ids.count("yes"), c.mode == 1 ? 1u : 0u);
    EXPECT_EQ(ids.count("no"), c.mode == 2 ? 1u : 0u);

    EXPECT_EQ(dumpAt(dir, "menu.json")["screen"], "TMainMenu");
    // Compares the whole file, so jezyk must still read "pl" and nothing else may be written.
    EXPECT_EQ(readFile(dir + "/user/data/opcje.dat"), optionsFile(c.sound, c.music, c.mode));
}

// Every case starts from sound 0.5, music 0.9 and mode 1. A dot with index i sets (i+1)/10:
// dotMusicOn3 gives 0.4 and dotSoundOf7 gives 0.8. plus2 and minus2 step the sound and plus1 and
// minus1 the music by 0.1. Six plus2 reach 1.0 after five and the sixth stays; one minus1 takes
// the music to 0.8; six minus2 reach 0.0 after five.
INSTANTIATE_TEST_SUITE_P(
    Options, OptionsScreen,
    testing::Values(
        // The fourth music dot sets 0.4 whether it was lit or not.
        OptionsCase{"fourthMusicDot", "clickon dotMusicOn3\n", 0.5f, 0.4f, 1, 5, 4, "clickon ok\n"},
        OptionsCase{"unlitDot", "clickon dotSoundOf7\n", 0.8f, 0.9f, 1, 8, 9, "clickon ok\n"},
        // Plus stops at 1.0; Escape saves too.
        OptionsCase{
            "plusStopsAtOne",
            "clickon plus2\nclickon plus2\nclickon plus2\nclickon plus2\nclickon plus2\nclickon plus2\n"
            "clickon plus1\nclickon plus1\n",
            1.0f, 1.0f, 1, 10, 10, "key escape\n"},
        // Minus stops at 0.0; from 0.9 it lands on 0.8 and lights eight dots.
        OptionsCase{"minusStopsAtZero",
                    "clickon minus1\nclickon minus2\nclickon minus2\nclickon minus2\nclickon minus2\n"
                    "clickon minus2\nclickon minus2\n",
                    0.0f, 0.8f, 1, 0, 8, "key enter\n"},
        // Either switch button changes the mode at once.
        OptionsCase{"switchToWindow", "clickon yes\n", 0.5f, 0.9f, 2, 5, 9, "clickon ok\n"},
        OptionsCase{"switchTwice", "clickon yes\nwait 2\nclickon no\n", 0.5f, 0.9f, 1, 5, 9, "clickon ok\n"}),
    [](const testing::TestParamInfo<OptionsCase>& info) { return std::string(info.param.name); });

// One run asks three times. No and Escape return to the menu; Yes ends the game before the last
// dump, so never.json must not exist and the exit code is still 0.
TEST(MainMenu, ExitAsksFirstNoAndEscapeReturnYesEnds) {
    const std::string dir = freshDir("menu-exit");
    const GameRun run = runGame(dir,
                                kMenuReady +
                                    "clickon exit\nwait 3\ndump question.json\nshot question.png\n"
                                    "clickon no\nwait 3\ndump afterNo.json\n"
                                    "clickon exit\nwait 3\nkey escape\nwait 3\ndump afterEscape.json\n"
                                    "clickon exit\nwait 3\nclickon yes\nwait 5\ndump never.json\n",
                                kDeterministic);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const json question = dumpAt(dir, "question.json");
    EXPECT_EQ(question["screen"], "TYesOrNo");
    // The question shows exactly these four ids, its two text items included.
    EXPECT_EQ(visibleIds(question), (std::set<std::string>{"tekst", "tekstS", "yes", "no"}));
    EXPECT_EQ(dumpAt(dir, "afterNo.json")["screen"], "TMainMenu");
    EXPECT_EQ(dumpAt(dir, "afterEscape.json")["screen"], "TMainMenu");
    EXPECT_FALSE(fs::exists(dir + "/never.json"));
}

// Enter at the exit question ends the game just as Yes does.
TEST(MainMenu, EnterAnswersYes) {
    const std::string dir = freshDir("menu-exit-enter");
    const GameRun run = runGame(
        dir, kMenuReady + "clickon exit\nwait 3\nkey enter\nwait 5\ndump never.json\n", kDeterministic);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(fs::exists(dir + "/never.json"));
}

// Tries the four closers in turn in one run. Ten frames after opening, the credits' alpha lies
// between 0 and 1, and after 50 more it is 1. Ten frames after the closer it lies between 0 and 1
// again, and 50 frames later the menu is back.
TEST(MainMenu, CreditsFadeInAndOutOnEveryKindOfDismissal) {
    const std::string dir = freshDir("menu-credits");
    // A left click mid-board, a right click near the corner, Space and Escape.
    const char* closers[] = {"click 400 300", "rclick 100 100", "key space", "key escape"};
    std::string script = kMenuReady;
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i);
        script += "clickon autorzy\nwait 10\ndump in" + n + ".json\nwait 50\ndump full" + n + ".json\n" +
                  closers[i] + "\nwait 10\ndump out" + n + ".json\nwait 50\ndump menu" + n + ".json\n";
    }
    const GameRun run = runGame(dir, script, kDeterministic);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (int i = 0; i < 4; ++i) {
        // Labels any failure inside this case with the closer being tested.
        SCOPED_TRACE(closers[i]);
        const std::string n = std::to_string(i);
        const json in = dumpAt(dir, "in" + n + ".json");
        const json full = dumpAt(dir, "full" + n + ".json");
        const json out = dumpAt(dir, "out" + n + ".json");
        EXPECT_EQ(in["screen"], "TAutorzy");
        EXPECT_GT(in["autorzy"]["alpha"].get<float>(), 0.0f);
        EXPECT_LT(in["autorzy"]["alpha"].get<float>(), 1.0f);
        EXPECT_EQ(full["screen"], "TAutorzy");
        EXPECT_EQ(full["autorzy"]["alpha"], 1.0);
        EXPECT_EQ(out["screen"], "TAutorzy");
        EXPECT_GT(out["autorzy"]["alpha"].get<float>(), 0.0f);
        EXPECT_LT(out["autorzy"]["alpha"].get<float>(), 1.0f);
        EXPECT_EQ(dumpAt(dir, "menu" + n + ".json")["screen"], "TMainMenu");
    }
}

// With no saved dog "play" goes straight to the breed carousel; leaving it by
// its button or by Escape brings the menu back.
TEST(MainMenu, PlayWithoutSavedDogsOpensTheCarouselAndComesBack) {
    const std::string dir = freshDir("menu-play");
    const GameRun run = runGame(
        dir,
        kMenuReady +
            "clickon play\nwait 80\ndump carousel.json\nclickon anuluj\nwait 80\ndump afterCancel.json\n"
            "clickon play\nwait 80\nkey escape\nwait 80\ndump afterEscape.json\n",
        kDeterministic);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const json carousel = dumpAt(dir, "carousel.json");
    EXPECT_EQ(carousel["screen"], "TPanelNowejGry");
    const std::set<std::string> ids = visibleIds(carousel);
    for (const char* id : {"prev", "next", "ok", "anuluj"})
        EXPECT_TRUE(ids.count(id)) << id;
    EXPECT_EQ(dumpAt(dir, "afterCancel.json")["screen"], "TMainMenu");
    EXPECT_EQ(dumpAt(dir, "afterEscape.json")["screen"], "TMainMenu");
    // Leaving without a dog leaves no dog's folder behind.
    int folders = 0;
    // directory_iterator throws on a missing folder, so a missing saves folder counts as no dog.
    // Only folders are counted, not files.
    if (fs::exists(dir + "/user/saves"))
        for (const auto& e : fs::directory_iterator(dir + "/user/saves"))
            folders += e.is_directory();
    EXPECT_EQ(folders, 0);
}

TEST(ScriptClickOn, AnIdNotOnTheScreenEndsWithCode2AndNamesWhatIs) {
    const std::string dir = freshDir("clickon-missing");
    struct Case {
        const char* command;
        const char* expected;
    } cases[] = {
        {"clickon kot",
         "nothing to click on named \"kot\" on the screen TMainMenu; visible: play, opcje, autorzy, exit"},
        {"clickon play 2", "nothing to click on named \"play\" (number 2)"},
    };
    for (const auto& c : cases) {
        const GameRun run =
            runGame(dir, kMenuReady + c.command + "\nwait 3\ndump never.json\n", kDeterministic);
        EXPECT_EQ(run.exitCode, 2) << c.command;
        EXPECT_NE(run.output.find("script line 2: " + std::string(c.expected)), std::string::npos)
            << c.command << "\n"
            << run.output;
        EXPECT_FALSE(fs::exists(dir + "/never.json"));
    }
}

TEST(ScriptClickOn, UnreadableLinesEndWithCode2) {
    const std::string dir = freshDir("clickon-bad");
    for (const char* line : {"clickon", "clickon ok 0", "clickon ok x", "clickon ok 1 2"}) {
        const GameRun run = runGame(dir, std::string("wait 1\n") + line + "\n");
        EXPECT_EQ(run.exitCode, 2) << line;
        EXPECT_NE(run.output.find("script line 2"), std::string::npos) << line << run.output;
    }
}

// One broken GUI setup: a file under data/ to replace or remove, and the fatal message it must
// cause.
struct BadGui {
    const char* name;
    const char* file;  // under data/
    const char* text;  // its new content; null removes the file
    const char* message;
};

// Lets gtest name a failing case by its name.
void PrintTo(const BadGui& c, std::ostream* os) {
    *os << c.name;
}

class BrokenGuiDefinition : public testing::TestWithParam<BadGui> {};

// A GUI definition the game cannot use stops start-up with the fatal message on
// the log and a plain exit with code 1: no crash, no core dump.
TEST_P(BrokenGuiDefinition, EndsWithTheFatalMessage) {
    const BadGui& c = GetParam();
    const std::string dir = freshDir(std::string("bad-gui-") + c.name);
    // A content folder that shares everything with the game's except data/.
    const fs::path content = fs::path(dir) / "content";
    // The game's data/ is copied so that it can be changed. Every other folder is linked, so the
    // run sees the game's real pictures and fonts. Plain files at the game folder's top level are
    // neither copied nor linked.
    fs::create_directories(content);
    for (const auto& entry : fs::directory_iterator(MERROW_GAME_DIR)) {
        const std::string leaf = entry.path().filename().string();
        if (leaf == "data")
            fs::copy(entry.path(), content / "data", fs::copy_options::recursive);
        else if (entry.is_directory())
            fs::create_directory_symlink(entry.path(), content / leaf);
    }
    // A path inside the copied data folder, e.g. content/data/gui_popup.gui.
    const fs::path target = content / "data" / c.file;
    if (c.text)
        writeFile(target.string(), c.text);
    else
        fs::remove(target);

    // Only a wait is scripted and no deterministic arguments are passed: start-up itself must
    // fail. --data-dir points the game at the changed copy.
    const GameRun run = runGame(dir, "wait 300\n", {"--data-dir", content.string()});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    // The message must follow the game's error prefix exactly.
    EXPECT_NE(run.output.find(std::string(" >> BLAD! << : ") + c.message), std::string::npos) << run.output;
}

// Each case breaks a different GUI file and replaces the whole file with a single line, so each
// message can only come from the file it names.
INSTANTIATE_TEST_SUITE_P(
    Gui, BrokenGuiDefinition,
    testing::Values(
        BadGui{"keyWithoutEquals", "gui_mainMenu.gui", "BUTTON play { TYP SIMPLE_BUTTON }\n",
               "Nieprawidlowy wpis :SIMPLE_BUTTON"},
        BadGui{"unknownFont", "gui_yesOrNo.gui", "TEXT tekst { FONT = brakujaca TXT = Pytanie }\n",
               "Nie znaleziono czcionki : brakujaca"},
        BadGui{"missingFontFile", "gui_autorzy.gui", "FONT tytul { URL = fonts/brak.ttf SIZE = 20 }\n",
               "Nie moge znalezc czcionki : fonts/brak.ttf"},
        BadGui{"badAnimationSchema", "gui_opcje.gui",
               "ANIM okno { POSITION = \"0 0\" SCHEMAT = \"NORMAL 0\" GFX = gfx/gui/opcje/panel.png }\n",
               "Nieprawidlowa definicja schematu : NORMAL 0"},
        BadGui{"buttonSchemaWithoutNormal", "gui_pauza.gui",
               "BUTTON main { TYP = ANIM_BUTTON SCHEMAT = \"[OVER] 1 2\" GFX = gfx/gui/pauza/menu.png }\n",
               "Blad! Nie okreslono znacznika animacji [NORMAL] w schemacie:[OVER] 1 2"},
        BadGui{"missingFile", "gui_popup.gui", nullptr, "Plik : data/gui_popup.gui nie istenieje!"}),
    [](const testing::TestParamInfo<BadGui>& info) { return std::string(info.param.name); });
