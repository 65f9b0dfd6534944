// The game in English: chosen on the options screen or on the command line,
// followed on a first start from the locale, and the same game underneath:
// ids, saves and the dump's shape do not change with the language.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/Files.h"
#include "support/GameRun.h"

using nlohmann::json;

namespace {
// Put before every script so that the first command only runs once the menu is up.
const std::string kMenuReady = "wait 200\n";
// Escape brings up the pause screen, and its main button leads back to the menu. The Polish run
// ends with this, so it leaves its game before the test reads save.dat.
const std::string kToMenuFromGame = "key escape\nwait 30\nclickon main\nwait 120\n";

// Collects the text field of each entry of the dump's texts array, in order. An empty array gives
// an empty list.
std::vector<std::string> texts(const json& dump) {
    std::vector<std::string> out;
    for (const auto& t : dump["texts"])
        out.push_back(t["text"].get<std::string>());
    return out;
}

// Matches a substring, not the whole text, and one matching text is enough: "Options" also matches
// a longer title that contains it.
bool shows(const json& dump, const std::string& text) {
    for (const auto& t : texts(dump))
        if (t.find(text) != std::string::npos) return true;
    return false;
}

// A text of the dump with a Polish letter in it, or "". A dump lists the texts
// of the last drawn frame: scripts take a shot just before each dump.
std::string polishText(const json& dump) {
    // Searches every text for every Polish letter, each as its UTF-8 bytes. The first text holding
    // any of them is returned, so a failed expectation prints it.
    for (const auto& t : texts(dump))
        for (const char* letter :
             {"ą", "ć", "ę", "ł", "ń", "ó", "ś", "ź", "ż", "Ą", "Ć", "Ę", "Ł", "Ń", "Ó", "Ś", "Ź", "Ż"})
            if (t.find(letter) != std::string::npos) return t;
    return "";
}

// The first calendar day's remark in a save's text (decoded) ("" when there is none).
std::string calendarRemark(const std::string& save) {
    // Finds the calendar block first, then the first "txt = " at or after it. With no calendar
    // block the search starts at the end of the text, finds nothing, and the function returns "".
    const auto calendar = save.find("kalendarz {");
    const auto txt = save.find("txt = ", calendar == std::string::npos ? save.size() : calendar);
    if (txt == std::string::npos) return "";
    // Keeps everything from "txt = " to the end of that line, key included. With no newline after
    // it, find gives npos and substr keeps the rest of the text.
    return save.substr(txt, save.find('\n', txt) - txt);
}

// The dump's keys, recursively, without values: what stays the same in every language.
std::set<std::string> shape(const json& j, const std::string& prefix = "") {
    std::set<std::string> keys;
    // Arrays and plain values add no keys, so list lengths and values may differ between languages
    // without changing the shape.
    if (!j.is_object()) return keys;
    for (auto it = j.begin(); it != j.end(); ++it) {
        keys.insert(prefix + it.key());
        // Nested keys are joined with dots: {"game":{"dog":{"name":1}}} gives game, game.dog and
        // game.dog.name.
        for (const auto& k : shape(it.value(), prefix + it.key() + "."))
            keys.insert(k);
    }
    return keys;
}
}  // namespace

// Plays one English game through options, new game, naming, hint, shop, calendar, pause and the
// in-game options. It clicks buttons by their ids, such as opcje or zakupy, which do not change
// with the language.
TEST(Language, EnglishGameShowsNoPolishTextOnItsScreens) {
    const std::string dir = freshDir("language-english");
    std::vector<std::string> args = kDeterministic;
    // Appends --lang to the shared arguments instead of replacing them.
    args.insert(args.end(), {"--lang", "en"});
    const GameRun run = runGame(dir,
                                kMenuReady +
                                    "shot menu.png\ndump menu.json\n"
                                    "clickon opcje\nwait 3\nshot options.png\ndump options.json\n"
                                    "clickon ok\nwait 10\n"
                                    "clickon play\nwait 70\nshot carousel.png\ndump carousel.json\n"
                                    "clickon next\nwait 30\nshot naming.png\ndump naming.json\n"
                                    "clickon ok\nwait 30\ntype Rex\nclickon ok\nwait 150\n"
                                    "shot hint.png\ndump hint.json\n"
                                    "tryclickon ok\nwait 10\n"
                                    "clickon zakupy\nwait 90\nshot shop.png\ndump shop.json\n"
                                    "key escape\nwait 40\n"
                                    "clickon kalendarz\nwait 5\nshot calendar.png\ndump calendar.json\n"
                                    "key escape\nwait 40\n"
                                    "key escape\nwait 30\nshot pause.png\ndump pause.json\n"
                                    "clickon options\nwait 3\nshot in-game.png\ndump in-game.json\n",
                                args);
    // ASSERT stops the test on a failed run, before any dump is read, and prints the game's output
    // to show why.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("Couldn't load image file"), std::string::npos) << run.output;

    // Pairs each dump with the screen class expected on top when it was taken. Both new-game
    // steps, the carousel and the naming, are the same panel class.
    const struct {
        const char* dump;
        const char* screen;
    } screens[] = {{"options.json", "TOptions"},      {"carousel.json", "TPanelNowejGry"},
                   {"naming.json", "TPanelNowejGry"}, {"hint.json", "TMainGame"},
                   {"shop.json", "TZakupy"},          {"calendar.json", "TKalendarz"},
                   {"pause.json", "TPauza"}};
    // For every screen the test checks four things: the right class, the English setting still in
    // force, at least one text (so the Polish check cannot pass on an empty frame), and no Polish
    // letter.
    for (const auto& s : screens) {
        const json d = dumpAt(dir, s.dump);
        EXPECT_EQ(d["screen"], s.screen) << s.dump;
        EXPECT_EQ(d["options"]["language"], "en") << s.dump;
        EXPECT_FALSE(texts(d).empty()) << s.dump;
        EXPECT_EQ(polishText(d), "") << s.dump;
    }
    const json options = dumpAt(dir, "options.json");
    EXPECT_TRUE(shows(options, "Options"));
    EXPECT_TRUE(shows(options, "Language"));
    // The language is chosen from the main menu only.
    const auto ids = visibleIds(options);
    EXPECT_TRUE(ids.count("jezykPl") && ids.count("jezykEn"));
    // In a game the options say where the language is chosen instead.
    const json inGame = dumpAt(dir, "in-game.json");
    EXPECT_EQ(inGame["screen"], "TOptions");
    // Adding the two counts makes the test fail if either language button is visible in a game.
    EXPECT_EQ(visibleIds(inGame).count("jezykPl") + visibleIds(inGame).count("jezykEn"), 0u);
    EXPECT_TRUE(shows(inGame, "main menu"));
}

// Three runs share one folder, so the options file written by the first run is what the second and
// third start from.
TEST(Language, SwitchInTheOptionsAppliesAtOnceAndIsKept) {
    const std::string dir = freshDir("language-switch");
    // This run passes no --lang, and its options are expected in Polish until jezykEn is clicked.
    // The 200-frame wait after the click gives the screens time before the next shot.
    const GameRun first = runGame(dir,
                                  kMenuReady +
                                      "shot menu-pl.png\ndump menu-pl.json\n"
                                      "clickon opcje\nwait 3\nshot options-pl.png\ndump options-pl.json\n"
                                      "clickon jezykEn\nwait 200\nshot options-en.png\ndump options-en.json\n"
                                      "clickon ok\nwait 10\nshot menu-en.png\ndump menu-en.json\n"
                                      "clickon play\nwait 70\nshot carousel-en.png\ndump carousel-en.json\n",
                                  kDeterministic);
    ASSERT_EQ(first.exitCode, 0) << first.output;

    const json pl = dumpAt(dir, "options-pl.json");
    EXPECT_EQ(pl["options"]["language"], "pl");
    EXPECT_TRUE(shows(pl, "Opcje"));
    const json en = dumpAt(dir, "options-en.json");
    EXPECT_EQ(en["screen"], "TOptions") << "the options stay open over the menu";
    EXPECT_EQ(en["options"]["language"], "en");
    EXPECT_TRUE(shows(en, "Options"));
    EXPECT_EQ(polishText(en), "");
    EXPECT_EQ(dumpAt(dir, "menu-en.json")["screen"], "TMainMenu");
    // The screens loaded again: the breed carousel speaks English.
    const json carousel = dumpAt(dir, "carousel-en.json");
    EXPECT_EQ(carousel["screen"], "TPanelNowejGry");
    EXPECT_EQ(polishText(carousel), "");
    EXPECT_FALSE(texts(carousel).empty());
    // The dump has the same shape in both languages.
    EXPECT_EQ(shape(dumpAt(dir, "menu-en.json")), shape(dumpAt(dir, "menu-pl.json")));

    // Needs the exact stored line, with its tab, key, quotes and newline, not just "en" somewhere
    // in the file.
    EXPECT_NE(readFile(dir + "/user/data/opcje.dat").find("\tjezyk = \"en\"\n"), std::string::npos);
    // The next start is in English, whatever the locale.
    const GameRun second =
        runGame(dir, kMenuReady + "clickon opcje\nwait 3\ndump again.json\n", kDeterministic);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(dumpAt(dir, "again.json")["options"]["language"], "en");
    // The command line wins over the stored choice, without changing it.
    const GameRun third =
        runGame(dir, kMenuReady + "clickon opcje\nwait 3\nshot forced.png\ndump forced.json\n",
                {"--fixed-step", "--seed", "1", "--lang", "pl"});
    ASSERT_EQ(third.exitCode, 0) << third.output;
    EXPECT_EQ(dumpAt(dir, "forced.json")["options"]["language"], "pl");
    EXPECT_TRUE(shows(dumpAt(dir, "forced.json"), "Opcje"));
}

// Each case gets a fresh folder, so no stored choice exists and only the locale decides. The
// folder name holds both the language and the locale, e.g. language-first-en-C and
// language-first-en-en_US.UTF-8, so the two English cases never share a folder.
TEST(Language, FirstStartFollowsTheLocale) {
    const struct {
        const char* locale;
        const char* language;
    } cases[] = {{"pl_PL.UTF-8", "pl"}, {"en_US.UTF-8", "en"}, {"C", "en"}};
    for (const auto& c : cases) {
        const std::string dir = freshDir(std::string("language-first-") + c.language + "-" + c.locale);
        const GameRun run = runGame(dir, kMenuReady + "dump menu.json\n", kDeterministic, c.locale);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(dumpAt(dir, "menu.json")["options"]["language"], c.language) << c.locale;
    }
}

// The first run makes a beagle called Azor in Polish and leaves to the menu. The second run loads
// it with --lang en, compares the game data, opens the calendar and saves.
TEST(Language, DogRaisedInPolishContinuesInEnglish) {
    const std::string dir = freshDir("language-save");
    const GameRun polish = runGame(dir,
                                   kMenuReady +
                                       "newgame beagle Azor\nwait 90\ntryclickon ok\nwait 10\n"
                                       "dump pl.json\n" +
                                       kToMenuFromGame,
                                   kDeterministic);
    ASSERT_EQ(polish.exitCode, 0) << polish.output;
    // The dump's game url is the dog's save folder. Its save.dat is decoded before the remark is
    // looked for.
    const std::string url = dumpAt(dir, "pl.json")["game"]["url"].get<std::string>();
    const std::string savedInPolish = calendarRemark(DecodeText(readFile(url + "/save.dat")));
    // A save with no remark would make the final comparison pass trivially, so the test stops
    // here.
    ASSERT_FALSE(savedInPolish.empty());
    std::vector<std::string> args = kDeterministic;
    args.insert(args.end(), {"--lang", "en"});
    const GameRun english = runGame(dir,
                                    kMenuReady +
                                        "clickon play\nwait 30\nclickon Azor\nclickon wybierz\nwait 150\n"
                                        "shot en.png\ndump en.json\n"
                                        "clickon kalendarz\nwait 5\nshot calendar.png\ndump calendar.json\n"
                                        "key escape\nwait 40\nkey escape\nwait 30\nclickon save\nwait 30\n",
                                    args);
    ASSERT_EQ(english.exitCode, 0) << english.output;
    const json pl = dumpAt(dir, "pl.json");
    const json en = dumpAt(dir, "en.json");
    ASSERT_EQ(en["screen"], "TMainGame");
    // These fields must be identical in both dumps, so loading the dog under English changes none
    // of them.
    for (const char* key : {"location", "cash", "stuff", "levels", "url"})
        EXPECT_EQ(en["game"][key], pl["game"][key]) << key;
    for (const char* key : {"name", "breed", "innate"})
        EXPECT_EQ(en["game"]["dog"][key], pl["game"]["dog"][key]) << key;
    EXPECT_EQ(en["game"]["time"]["day"], pl["game"]["time"]["day"]);
    EXPECT_EQ(polishText(en), "");
    // The day's remark, written in Polish, reads in English and is saved as it was.
    const json calendar = dumpAt(dir, "calendar.json");
    EXPECT_EQ(calendar["screen"], "TKalendarz");
    EXPECT_EQ(polishText(calendar), "");
    // The file is read again after the English run has clicked save. The test therefore checks
    // that saving in English wrote the Polish remark back unchanged.
    EXPECT_EQ(calendarRemark(DecodeText(readFile(url + "/save.dat"))), savedInPolish);
}
