// The beauty contest in the built game: reached through the calendar's
// shortcut and the locations panel, played to the end, with the results, the
// podium, the ribbon and the prize, and back to the house.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "support/GameRun.h"

using nlohmann::json;

namespace {
// The start of every new-game run: the main menu is waited for, a beagle named Reks is created,
// and the script waits again before the next commands, so both the save directory and the dumps
// below assume this dog.
const std::string kNewGame =
    "wait 200\n"
    "newgame beagle Reks\n"
    "wait 90\n";

// From the main screen on a beauty-contest day: the locations panel, its
// contests, the contest's tile chosen and entered; ends in the help window.
const std::string kToTheBeautyContest =
    "clickon lokacje\nwait 40\nclickon konkursy\nwait 5\n"
    "clickon KONKURSPIEKNOSCI\nwait 5\nclickon KONKURSPIEKNOSCI\nwait 60\n";

// From the main menu: the saved dog "Reks" chosen and loaded.
const std::string kLoadReks = "wait 200\nclickon play\nwait 30\nclickon Reks\nclickon wybierz\nwait 150\n";

// Every falling decoration clicked as it comes, until the last has fallen.
std::string clickEveryDecoration() {
    // Eighty tries thirty frames apart give 80 × 30 = 2400 frames, well beyond the twenty
    // decorations a level-0 contest drops; tries made while nothing is falling are still in the
    // script, so the count only has to be large enough, not exact.
    std::string script;
    for (int i = 0; i < 80; ++i)
        script += "tryclickon obiekt\nwait 30\n";
    return script;
}

// Days to add until a beauty contest of level 0 (the one a new dog may enter),
// from today's contest and the four upcoming ones; -1 when none.
int daysToABeautyContest(const json& dump) {
    // The dump gives today's contest kind and level, plus an "upcoming" list of [kind, level]
    // pairs; kind 0 is the beauty contest, as the help dump's kind of 0 on the beauty screen
    // confirms below.
    const json& time = dump["game"]["time"];
    // A level-0 beauty contest today needs no days added.
    if (time["contest"] == 0 && time["level"] == 0) return 0;
    // Entry i of the list lies i + 1 days ahead, so a match at index 2 returns 3; the first match
    // wins, which keeps the calendar walk as short as possible.
    for (std::size_t i = 0; i < time["upcoming"].size(); ++i)
        if (time["upcoming"][i][0] == 0 && time["upcoming"][i][1] == 0) return static_cast<int>(i) + 1;
    // Nothing in reach of the schedule: the caller then tries the next seed.
    return -1;
}
}  // namespace

TEST(BeautyContestRun, FromTheCalendarThroughTheContestToThePodiumAndHome) {
    // Every run of this test uses the same directory, so each probe run overwrites schedule.json
    // and dumpAt reads the one it just wrote.
    const std::string dir = freshDir("beauty-contest-run");
    // A seed whose schedule holds a level-0 beauty contest within five days.
    std::string seed;
    int days = -1;
    // Seeds 1 to 8 are tried in order; the loop stops at the first whose schedule gives a
    // non-negative day count, leaving `seed` and `days` set for the real run.
    for (int s = 1; s <= 8 && days < 0; ++s) {
        seed = std::to_string(s);
        // A probe run only creates the dog and dumps the schedule; it uses the same fixed-step
        // flags as the real run, so the schedule it shows is the one the real run will meet.
        const GameRun look =
            runGame(dir, kNewGame + "dump schedule.json\n", {"--fixed-step", "--seed", seed});
        ASSERT_EQ(look.exitCode, 0) << look.output;
        days = daysToABeautyContest(dumpAt(dir, "schedule.json"));
    }
    ASSERT_GE(days, 0) << "no seed of eight gives a beauty contest within five days";

    // The calendar's shortcut: one right-arrow press per day found by the probe, then ok, should
    // bring the game to the contest day before the locations panel is opened.
    std::string script = kNewGame + "clickon kalendarz\nwait 5\n";
    for (int i = 0; i < days; ++i)
        script += "key right\nwait 2\n";
    // The help window is dumped before its ok; the 200 frames after it give the first decoration
    // time to appear in falling.json.
    script += "clickon ok\nwait 5\n" + kToTheBeautyContest +
              "dump help.json\n"
              "shot help.png\n"
              "clickon ok\n"
              "wait 200\n"
              "dump falling.json\n"
              "shot falling.png\n";
    // Every decoration is clicked as it comes.
    script += clickEveryDecoration();
    // Results, podium (places 1 to 3), the trophy (a win), the pop-up of a
    // changed level, and home; each step only where this place leads.
    script +=
        "dump results.json\n"
        "shot results.png\n"
        "clickon ok\n"
        "wait 80\n"
        "dump podium.json\n"
        "shot podium.png\n"
        "click 400 300\n"
        "wait 10\n"
        "dump trophy.json\n"
        "shot trophy.png\n"
        "tryclickon ok\n"
        "wait 60\n"
        "dump message.json\n"
        "tryclickon ok\n"
        "wait 60\n"
        "dump house.json\n";
    // Same seed and fixed step as the successful probe, otherwise the contest day found above
    // would not be the one the calendar walks to.
    const GameRun run = runGame(dir, script, {"--fixed-step", "--seed", seed});
    // On failure only the last 3000 characters of output are printed; the ternary keeps the substr
    // start at 0 when the output is shorter.
    ASSERT_EQ(run.exitCode, 0) << run.output.substr(run.output.size() > 3000 ? run.output.size() - 3000 : 0);

    const json help = dumpAt(dir, "help.json");
    EXPECT_EQ(help["screen"], "TKonkursPieknosci");
    EXPECT_EQ(help["contest"]["kind"], 0);
    EXPECT_EQ(help["contest"]["left"], 20) << "twenty decorations at level 0";
    // Before the contest is played, the place is still null in the dump.
    EXPECT_EQ(help["contest"]["place"], nullptr);
    EXPECT_EQ(visibleIds(dumpAt(dir, "falling.json")).count("obiekt"), 1u);

    const json results = dumpAt(dir, "results.json");
    EXPECT_EQ(results["screen"], "TWynikiKonkursuPieknosci");
    // Twenty hits equals the twenty decorations counted in the help dump, so no decoration was
    // missed.
    EXPECT_EQ(results["contest"]["hits"], 20) << "every decoration clicked";
    EXPECT_EQ(results["contest"]["points"][2], 6);
    const json& opponents = results["contest"]["opponents"];
    // The results list nineteen opponents, so places run from 1 to 20.
    ASSERT_EQ(opponents.size(), 19u);
    const int sum = results["contest"]["sum"];
    // The expected place is 1 plus every opponent whose sum is at least the dog's: with opponents
    // 50, 48, 48 and a sum of 48, the place is 4, because ties go to the opponent.
    int place = 1;
    for (const auto& s : opponents)
        if (s.get<int>() >= sum) ++place;
    EXPECT_EQ(results["contest"]["place"], place) << "ties rank the opponent first";

    // Indexed by place; entry 0 is never read, since places start at 1.
    const int prizes[4] = {0, 250, 180, 120};
    const json house = dumpAt(dir, "house.json");
    EXPECT_EQ(house["screen"], "TMainGame");
    EXPECT_EQ(house["game"]["time"]["held"], 1) << "one contest a day";
    // A new dog starts with 1000 in cash: a second place ends at 1180, and any place from 4 on
    // ends at 1000.
    EXPECT_EQ(house["game"]["cash"], 1000 + (place <= 3 ? prizes[place] : 0));
    if (place <= 3) {
        EXPECT_EQ(dumpAt(dir, "podium.json")["screen"], "TPodium");
    }
    // Only a win leads through the trophy hand-over and the level pop-up; the script's tryclickon
    // steps cover the shorter paths a lower place takes.
    if (place == 1) {
        EXPECT_EQ(dumpAt(dir, "trophy.json")["screen"], "TOfiarowanieTrofeum");
        EXPECT_EQ(dumpAt(dir, "message.json")["screen"], "TPopUp") << "the next level opens";
        EXPECT_EQ(house["game"]["trophies"], json::array({{{"id", "WSTEGA"}, {"level", 0}}}));
        EXPECT_EQ(house["game"]["levels"][0], 1);
    } else {
        EXPECT_EQ(house["game"]["trophies"], json::array());
        EXPECT_EQ(house["game"]["levels"][0], 0) << "a level-0 contest lowers nothing";
    }
}

namespace {
// save.dat is UTF-16 (little-endian, with its mark); the changes below touch ASCII only.
std::string utf16ToUtf8(const std::string& bytes) {
    // Decoding starts at byte 2 to skip the byte-order mark; each code unit is read low byte
    // first, and a trailing odd byte is dropped by the i + 1 bound.
    std::string out;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        // For example, the bytes E9 00 give c = 0xE9, which the branch below writes as C3 A9.
        const unsigned c =
            static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            // Every unit from 0x800 up, surrogate halves included, becomes three bytes; each unit
            // is handled alone.
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string utf8ToUtf16(const std::string& text) {
    // The little-endian mark comes first, so that utf16ToUtf8 skips exactly these two bytes when
    // it reads the file back.
    std::string out = "\xFF\xFE";
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        unsigned c = b;
        int extra = 0;
        // The lead byte sets how many continuation bytes follow and which of its own bits it
        // keeps; ASCII and any other byte are passed through as one unit.
        if (b >= 0xE0)
            c = b & 0x0F, extra = 2;
        else if (b >= 0xC0)
            c = b & 0x1F, extra = 1;
        // The `i + k` bound stops a sequence cut short at the end of the text from reading past
        // it.
        for (int k = 1; k <= extra && i + k < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += 1 + extra;
        // Written low byte first: "ą" (C4 85) becomes c = 0x105, and its bytes are 05 01.
        out += static_cast<char>(c & 0xFF);
        out += static_cast<char>(c >> 8);
    }
    return out;
}

// Every line of the save that starts with `key` gets `value` after its " = ".
std::string setEntries(std::string text, const std::string& key, const std::string& value) {
    // The key is matched anywhere in the text, so "potrzeba" hits potrzeba1 through potrzeba8
    // alike; each search resumes one character after the last hit, so a replaced value is searched
    // again only where it contains the key itself.
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
        // For a last line with no newline, end is npos; replace then clamps its count, and the
        // value runs to the end of the text.
        const std::size_t eq = text.find(" = ", at), end = text.find('\n', at);
        // A hit whose line has no " = " is left as it is.
        if (eq == std::string::npos || eq > end) continue;
        // Only the text between " = " and the line break changes; the key and the break stay.
        text.replace(eq + 3, end - eq - 3, value);
    }
    return text;
}
}  // namespace

TEST(BeautyContestRun, AGroomedDogWinsTheRibbonAndTheNextLevelAndKeepsThem) {
    const std::string dir = freshDir("beauty-contest-win");
    // A new dog, saved at once; then groomed to the full and given a beauty
    // contest of level 0 for today, as if the day had come.
    ASSERT_EQ(runGame(dir, kNewGame, kDeterministic).exitCode, 0);
    // The save path of the dog created by kNewGame, shared by every test that edits the save.
    const std::string save = dir + "/user/saves/82-101-107-115/save.dat";
    std::string text = utf16ToUtf8(readFile(save));
    // potrzeba8 is checked first, so the setEntries call below has entries to change.
    ASSERT_NE(text.find("potrzeba8"), std::string::npos) << "the new dog's save";
    text = setEntries(text, "potrzeba", "100.000000");
    // The key includes " = ", so it matches only the entry itself; the first number is the contest
    // kind, and the obedience and agility tests set 2 and 1 here.
    text = setEntries(text, "konkurs = ", "0, 0, 0");
    writeFile(save, utf8ToUtf16(text));

    // The edited save is loaded from the menu, so the contest is already today and the calendar
    // step is not needed.
    std::string script = kLoadReks + kToTheBeautyContest + "clickon ok\nwait 200\n" + clickEveryDecoration();
    script +=
        "dump results.json\n"
        "clickon ok\n"
        "wait 80\n"
        "click 400 300\n"
        "wait 10\n"
        "dump trophy.json\n"
        "shot trophy.png\n"
        "clickon ok\n"
        "wait 60\n"
        "dump message.json\n"
        "shot message.png\n"
        "clickon ok\n"
        "wait 60\n"
        "dump house.json\n"
        // The shelf stands in the salon.
        "clickon lokacje\n"
        "wait 40\n"
        "clickon dom\n"
        "wait 5\n"
        "clickon SALON\n"
        "wait 5\n"
        "clickon SALON\n"
        "wait 60\n"
        "clickon TROFEA\n"
        "wait 60\n"
        "dump shelf.json\n"
        "shot shelf.png\n";
    const GameRun run = runGame(dir, script, kDeterministic);
    ASSERT_EQ(run.exitCode, 0) << run.output.substr(run.output.size() > 3000 ? run.output.size() - 3000 : 0);

    const json results = dumpAt(dir, "results.json");
    EXPECT_EQ(results["contest"]["place"], 1);
    // A scent of 100 after grooming gives the full 10 points.
    EXPECT_EQ(results["contest"]["points"][0], 10) << "scent 100";
    EXPECT_GE(results["contest"]["points"][1], 9) << "coat and cleanliness near 100";
    const json trophy = dumpAt(dir, "trophy.json");
    EXPECT_EQ(trophy["screen"], "TOfiarowanieTrofeum");
    const json message = dumpAt(dir, "message.json");
    EXPECT_EQ(message["screen"], "TPopUp") << "the next level opens";
    const json house = dumpAt(dir, "house.json");
    EXPECT_EQ(house["screen"], "TMainGame");
    EXPECT_EQ(house["game"]["trophies"], json::array({{{"id", "WSTEGA"}, {"level", 0}}}));
    EXPECT_EQ(house["game"]["levels"][0], 1);
    // A first place adds the 250 prize to the starting 1000.
    EXPECT_EQ(house["game"]["cash"], 1250);
    const json shelf = dumpAt(dir, "shelf.json");
    EXPECT_EQ(shelf["screen"], "TPanelTrofeow");
    bool ribbon = false;
    // Any trophy hotspot with the ribbon's id is enough; no other hotspots are checked.
    for (const auto& h : shelf["hotspots"])
        ribbon = ribbon || (h["kind"] == "trophy" && h["id"] == "WSTEGA");
    EXPECT_TRUE(ribbon) << "the ribbon stands on the shelf";

    // The ribbon and the level come back with the saved dog.
    const GameRun again = runGame(dir, kLoadReks + "dump loaded.json\n", kDeterministic);
    ASSERT_EQ(again.exitCode, 0) << again.output;
    const json loaded = dumpAt(dir, "loaded.json");
    EXPECT_EQ(loaded["game"]["trophies"], json::array({{{"id", "WSTEGA"}, {"level", 0}}}));
    EXPECT_EQ(loaded["game"]["levels"][0], 1);
}

TEST(ObedienceContestRun, ADogWithTricksAnswersTheIconsAndComesHomeWithTheResults) {
    const std::string dir = freshDir("obedience-contest-run");
    // A new dog that knows three tricks, with an obedience contest of level 0 today.
    ASSERT_EQ(runGame(dir, kNewGame, kDeterministic).exitCode, 0);
    const std::string save = dir + "/user/saves/82-101-107-115/save.dat";
    std::string text = utf16ToUtf8(readFile(save));
    // The new dog's empty tricks group, matched with its exact tab indentation; a save with other
    // spacing fails the assertion below.
    const std::string noTricks = "znane {\n\t\t\t\ti = 0\n";
    ASSERT_NE(text.find(noTricks), std::string::npos) << "the new dog's save";
    // The count becomes 3 and three numbered trick entries follow it, in the layout the save
    // already uses.
    text.replace(text.find(noTricks), noTricks.size(),
                 "znane {\n\t\t\t\ti = 3\n\t\t\t\tsztuczka1 = \"siad\"\n\t\t\t\tsztuczka2 = \"waruj\"\n"
                 "\t\t\t\tsztuczka3 = \"dajGlos\"\n");
    text = setEntries(text, "konkurs = ", "2, 0, 0");
    writeFile(save, utf8ToUtf16(text));

    // Every trick button is pressed every few frames: each icon gets its right
    // answer while it is in the circle (wrong ones cost nothing). After the
    // first icon the results are called at once.
    std::string script = kLoadReks +
                         "clickon lokacje\nwait 40\nclickon konkursy\nwait 5\n"
                         "clickon KONKURSPOSLUSZENSTWA\nwait 5\nclickon KONKURSPOSLUSZENSTWA\nwait 60\n"
                         "dump help.json\nshot help.png\nclickon ok\nwait 300\n"
                         "dump going.json\nshot going.png\n";
    // 75 rounds of three presses, two frames apart, give 450 frames in which every trick button is
    // pressed every six frames.
    for (int i = 0; i < 75; ++i)
        script += "tryclickon siad\nwait 2\ntryclickon waruj\nwait 2\ntryclickon dajGlos\nwait 2\n";
    script +=
        "dump answered.json\nshot answered.png\n"
        "key o\nwait 5\n"
        "dump results.json\nshot results.png\n"
        "clickon ok\nwait 60\n"
        "dump after.json\n"
        "click 400 300\nwait 10\ntryclickon ok\nwait 60\ntryclickon ok\nwait 60\n"
        "dump house.json\n";
    const GameRun run = runGame(dir, script, kDeterministic);
    ASSERT_EQ(run.exitCode, 0) << run.output.substr(run.output.size() > 3000 ? run.output.size() - 3000 : 0);

    const json help = dumpAt(dir, "help.json");
    EXPECT_EQ(help["screen"], "TPopUp") << "the help at the first contest";
    EXPECT_EQ(help["contest"]["kind"], 2);
    const json going = dumpAt(dir, "going.json");
    EXPECT_EQ(going["screen"], "TKonkursPosluszenstwa");
    EXPECT_EQ(going["contest"]["state"], "GO");
    EXPECT_EQ(going["contest"]["left"], 10) << "ten icons at level 0";
    for (const char* trick : {"siad", "waruj", "dajGlos"})
        EXPECT_EQ(visibleIds(going).count(trick), 1u) << trick;

    const json answered = dumpAt(dir, "answered.json");
    // Icons that have left the count are the ones that reached the circle; with ten at level 0, a
    // left of 7 means 3 passed.
    const int passed = 10 - answered["contest"]["left"].get<int>();
    EXPECT_GE(passed, 1);
    EXPECT_EQ(answered["contest"]["hits"], passed) << "every icon that passed the circle was answered";
    EXPECT_GT(answered["contest"]["points"], 0);

    const json results = dumpAt(dir, "results.json");
    EXPECT_EQ(results["screen"], "TWynikiKonkursuPosluszenstwa");
    const int points = results["contest"]["points"];
    const json& opponents = results["contest"]["opponents"];
    ASSERT_EQ(opponents.size(), 19u);
    int place = 1;
    for (const auto& s : opponents)
        if (s.get<int>() >= std::max(points, 1)) ++place;
    EXPECT_EQ(results["contest"]["place"], place);

    const int prizes[4] = {0, 250, 180, 120};
    const json house = dumpAt(dir, "house.json");
    EXPECT_EQ(house["screen"], "TMainGame");
    EXPECT_EQ(house["game"]["time"]["held"], 1) << "one contest a day";
    EXPECT_EQ(house["game"]["cash"], 1000 + (place <= 3 ? prizes[place] : 0));
    // levels[2] belongs to contest kind 2; it rises to 1 only on a win.
    EXPECT_EQ(house["game"]["levels"][2], place == 1 ? 1 : 0);
    // The three tricks written into the save are still known after the contest.
    EXPECT_EQ(house["game"]["dog"]["known"].size(), 3u);
}

TEST(AgilityContestRun, ARaceToTheEndWithEveryObstacleAnsweredAndHome) {
    const std::string dir = freshDir("agility-contest-run");
    // A new dog with an agility contest of level 0 today.
    ASSERT_EQ(runGame(dir, kNewGame, kDeterministic).exitCode, 0);
    const std::string save = dir + "/user/saves/82-101-107-115/save.dat";
    // The same save edit in one step: decode, set today's contest to kind 1 at level 0, encode.
    writeFile(save, utf8ToUtf16(setEntries(utf16ToUtf8(readFile(save)), "konkurs = ", "1, 0, 0")));

    // Every obstacle button pressed every few frames: the right one counts once
    // its obstacle is near, the others do nothing.
    std::string script = kLoadReks +
                         "clickon lokacje\nwait 40\nclickon konkursy\nwait 5\n"
                         "clickon KONKURSAGILITY\nwait 5\nclickon KONKURSAGILITY\nwait 60\n"
                         "dump help.json\nshot help.png\nclickon ok\nwait 5\n";
    // 380 rounds of four presses, one for each obstacle button; round 100 also dumps and shoots
    // the race under way.
    for (int i = 0; i < 380; ++i) {
        script += "tryclickon poprzeczka\ntryclickon tunel\ntryclickon obrecz\ntryclickon rampa2\n";
        if (i == 100) script += "dump running.json\nshot running.png\n";
    }
    script +=
        "dump results.json\nshot results.png\n"
        "tryclickon ok\nwait 60\n"
        // The message of a new level, the podium, the trophy: each where the place leads.
        "tryclickon ok\nwait 60\nclick 400 300\nwait 10\ntryclickon ok\nwait 60\ntryclickon ok\nwait 60\n"
        "dump house.json\n";
    const GameRun run = runGame(dir, script, kDeterministic);
    ASSERT_EQ(run.exitCode, 0) << run.output.substr(run.output.size() > 3000 ? run.output.size() - 3000 : 0);

    const json help = dumpAt(dir, "help.json");
    EXPECT_EQ(help["screen"], "TKonkursAgility");
    EXPECT_EQ(help["contest"]["kind"], 1);
    EXPECT_EQ(help["contest"]["state"], "BEGIN");
    EXPECT_EQ(help["contest"]["obstacles"], 5) << "five obstacles at level 0";
    const json running = dumpAt(dir, "running.json");
    EXPECT_EQ(running["contest"]["state"], "START");
    for (const char* button : {"poprzeczka", "tunel", "obrecz", "rampa2"})
        EXPECT_EQ(visibleIds(running).count(button), 1u) << button;

    const json results = dumpAt(dir, "results.json");
    ASSERT_EQ(results["screen"], "TWynikiKonkursuAgility") << "the race has ended";
    // All five level-0 obstacles were answered.
    EXPECT_EQ(results["contest"]["taken"], 5) << "every obstacle answered in time";
    EXPECT_EQ(results["contest"]["passed"], 0);
    const int points = results["contest"]["points"];
    EXPECT_GT(points, 0);
    int place = 1;
    for (const auto& s : results["contest"]["opponents"])
        if (s.get<int>() >= points) ++place;
    EXPECT_EQ(results["contest"]["place"], place);

    const int prizes[4] = {0, 250, 180, 120};
    const json house = dumpAt(dir, "house.json");
    EXPECT_EQ(house["screen"], "TMainGame");
    EXPECT_EQ(house["game"]["cash"], 1000 + (place <= 3 ? prizes[place] : 0));
    // levels[1] belongs to contest kind 1, the agility contest.
    EXPECT_EQ(house["game"]["levels"][1], place == 1 ? 1 : 0);
}

TEST(TrainingTrackRun, BuildingTheTrackRunningItAndComingHomeWithTheRightCash) {
    const std::string dir = freshDir("track-run");
    // The clock command sets the game time: at 20:00 the track only shows a pop-up, and at 10:00
    // it opens; go on the empty track gives another pop-up.
    std::string script =
        kNewGame +
        // Not at night.
        "clock 20 00\nclickon TOR\nwait 10\ndump night.json\nclickon ok\nwait 10\n"
        "clock 10 00\nclickon TOR\nwait 60\n"
        "dump begin.json\nshot begin.png\n"
        "clickon go\nwait 10\ndump empty.json\nclickon ok\nwait 10\n"
        // A hurdle bought and placed on the first place, along the track.
        "clickon zakupy\nwait 10\nclickon POPRZECZKA1\nwait 3\ndump shop.json\nshot shop.png\n"
        "clickon kup\nwait 5\n"
        "move 790 300\nwait 80\nmove 400 300\nwait 2\n"
        "clickon t1\nwait 5\ndump placed.json\nshot placed.png\nrclick 400 200\nwait 5\n"
        // A tunnel on the second place, then taken down again.
        "clickon zakupy\nwait 10\nclickon TUNEL\nwait 3\nclickon kup\nwait 5\n"
        "move 790 300\nwait 67\nmove 400 300\nwait 2\nclickon t2\nwait 5\nrclick 400 200\nwait 5\n"
        "dump two.json\n"
        "clickon buld\nwait 3\nclickon t2\nwait 5\nrclick 400 200\nwait 5\ndump demolished.json\n"
        // The run, the hurdle's button pressed every few frames.
        "clickon go\nwait 5\n";
    // 120 rounds four frames apart give 480 frames with the hurdle button pressed; round 40 dumps
    // the run under way.
    for (int i = 0; i < 120; ++i) {
        script += "tryclickon poprzeczka\nwait 4\n";
        if (i == 40) script += "dump running.json\nshot running.png\n";
    }
    script += "wait 120\ndump back.json\nshot back.png\nclickon exit\nwait 60\ndump house.json\n";
    const GameRun run = runGame(dir, script, kDeterministic);
    ASSERT_EQ(run.exitCode, 0) << run.output.substr(run.output.size() > 3000 ? run.output.size() - 3000 : 0);

    EXPECT_EQ(dumpAt(dir, "night.json")["screen"], "TPopUp") << "the track is closed at night";
    const json begin = dumpAt(dir, "begin.json");
    ASSERT_EQ(begin["screen"], "TTorCwiczen");
    EXPECT_EQ(begin["training"]["state"], "begin");
    // The track has ten places, all empty for a new dog.
    EXPECT_EQ(begin["game"]["track"], json(std::vector<json>(10, nullptr)));
    for (const char* button : {"go", "zakupy", "buld", "exit"})
        EXPECT_EQ(visibleIds(begin).count(button), 1u) << button;
    EXPECT_EQ(visibleIds(begin).count("poprzeczka"), 0u) << "obstacle buttons only during a run";
    const json empty = dumpAt(dir, "empty.json");
    EXPECT_EQ(empty["screen"], "TPopUp") << "no run on an empty track";
    EXPECT_EQ(empty["training"]["state"], "begin");
    const json shop = dumpAt(dir, "shop.json");
    EXPECT_EQ(shop["screen"], "TKupnoAgility");
    EXPECT_EQ(shop["trackShop"]["picked"], "POPRZECZKA1");
    EXPECT_EQ(shop["trackShop"]["buy"], true);

    const json placed = dumpAt(dir, "placed.json");
    EXPECT_EQ(placed["training"]["state"], "CONSTRUCT") << "the cash pays for more hurdles";
    EXPECT_EQ(placed["game"]["track"][0], "POPRZECZKA1");
    // The hurdle costs 150: 1000 − 150 = 850.
    EXPECT_EQ(placed["game"]["cash"], 850);
    const json two = dumpAt(dir, "two.json");
    EXPECT_EQ(two["training"]["state"], "begin");
    EXPECT_EQ(two["game"]["track"][1], "TUNEL");
    // The tunnel costs 350: 850 − 350 = 500.
    EXPECT_EQ(two["game"]["cash"], 500);
    const json demolished = dumpAt(dir, "demolished.json");
    EXPECT_EQ(demolished["game"]["track"][1], nullptr);
    // Taking the tunnel down returns its 350: 500 + 350 = 850.
    EXPECT_EQ(demolished["game"]["cash"], 850) << "a full refund";

    const json running = dumpAt(dir, "running.json");
    EXPECT_EQ(running["training"]["state"], "start");
    EXPECT_EQ(running["training"]["next"], "POPRZECZKA1");
    EXPECT_EQ(visibleIds(running).count("poprzeczka"), 1u);
    EXPECT_EQ(visibleIds(running).count("go"), 0u);
    const json back = dumpAt(dir, "back.json");
    EXPECT_EQ(back["training"]["state"], "begin") << "the run is over and faded out";
    EXPECT_EQ(back["training"]["taken"], 1);
    // A single obstacle taken gives 10 points.
    EXPECT_EQ(back["training"]["points"], 10);
    EXPECT_EQ(back["game"]["time"]["flags"]["track"], 1) << "the day counts as a day with training";

    const json house = dumpAt(dir, "house.json");
    EXPECT_EQ(house["screen"], "TMainGame");
    EXPECT_EQ(house["game"]["location"], "OGROD");
    // The run itself costs nothing, so the cash is still what it was after the demolition.
    EXPECT_EQ(house["game"]["cash"], 850);

    // The track is saved with the dog.
    const GameRun again = runGame(dir, kLoadReks + "dump loaded.json\n", kDeterministic);
    ASSERT_EQ(again.exitCode, 0);
    const json loaded = dumpAt(dir, "loaded.json");
    EXPECT_EQ(loaded["game"]["track"][0], "POPRZECZKA1");
    // The demolished tunnel is not saved; only the hurdle remains on the track.
    EXPECT_EQ(loaded["game"]["track"][1], nullptr);
    EXPECT_EQ(loaded["game"]["cash"], 850);
}
