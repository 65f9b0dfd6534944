// The beauty contest in the built game: reached through the calendar's
// shortcut and the locations panel, played to the end, with the results, the
// podium, the ribbon and the prize, and back to the house.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/GameRun.h"

using nlohmann::json;

namespace {
const std::string kNewGame =
    "wait 200\n"
    "newgame beagle Reks\n"
    "wait 90\n";

// Days to add until a beauty contest of level 0 (the one a new dog may enter),
// from today's contest and the four upcoming ones; -1 when none.
int daysToABeautyContest(const json& dump) {
    const json& time = dump["game"]["time"];
    if (time["contest"] == 0 && time["level"] == 0) return 0;
    for (std::size_t i = 0; i < time["upcoming"].size(); ++i)
        if (time["upcoming"][i][0] == 0 && time["upcoming"][i][1] == 0) return static_cast<int>(i) + 1;
    return -1;
}
}  // namespace

TEST(BeautyContestRun, FromTheCalendarThroughTheContestToThePodiumAndHome) {
    const std::string dir = freshDir("beauty-contest-run");
    // A seed whose schedule holds a level-0 beauty contest within five days.
    std::string seed;
    int days = -1;
    for (int s = 1; s <= 8 && days < 0; ++s) {
        seed = std::to_string(s);
        const GameRun look =
            runGame(dir, kNewGame + "dump schedule.json\n", {"--fixed-step", "--seed", seed});
        ASSERT_EQ(look.exitCode, 0) << look.output;
        days = daysToABeautyContest(dumpAt(dir, "schedule.json"));
    }
    ASSERT_GE(days, 0) << "no seed of eight gives a beauty contest within five days";

    std::string script = kNewGame + "clickon kalendarz\nwait 5\n";
    for (int i = 0; i < days; ++i)
        script += "key right\nwait 2\n";
    script +=
        "clickon ok\n"
        "wait 5\n"
        "clickon lokacje\n"
        "wait 40\n"
        "clickon konkursy\n"
        "wait 5\n"
        "clickon KONKURSPIEKNOSCI\n"
        "wait 5\n"
        "clickon KONKURSPIEKNOSCI\n"
        "wait 60\n"
        "dump help.json\n"
        "shot help.png\n"
        "clickon ok\n"
        "wait 200\n"
        "dump falling.json\n"
        "shot falling.png\n";
    // Every decoration is clicked as it comes; with all twenty hit and the
    // dog's fresh coat the score beats every opponent.
    for (int i = 0; i < 80; ++i)
        script += "tryclickon obiekt\nwait 30\n";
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
    const GameRun run = runGame(dir, script, {"--fixed-step", "--seed", seed});
    ASSERT_EQ(run.exitCode, 0) << run.output.substr(run.output.size() > 3000 ? run.output.size() - 3000 : 0);

    const json help = dumpAt(dir, "help.json");
    EXPECT_EQ(help["screen"], "TKonkursPieknosci");
    EXPECT_EQ(help["contest"]["kind"], 0);
    EXPECT_EQ(help["contest"]["left"], 20) << "twenty decorations at level 0";
    EXPECT_EQ(help["contest"]["place"], nullptr);
    EXPECT_EQ(visibleIds(dumpAt(dir, "falling.json")).count("obiekt"), 1u);

    const json results = dumpAt(dir, "results.json");
    EXPECT_EQ(results["screen"], "TWynikiKonkursuPieknosci");
    EXPECT_EQ(results["contest"]["hits"], 20) << "every decoration clicked";
    EXPECT_EQ(results["contest"]["points"][2], 6);
    const json& opponents = results["contest"]["opponents"];
    ASSERT_EQ(opponents.size(), 19u);
    const int sum = results["contest"]["sum"];
    int place = 1;
    for (const auto& s : opponents)
        if (s.get<int>() >= sum) ++place;
    EXPECT_EQ(results["contest"]["place"], place) << "ties rank the opponent first";

    const int prizes[4] = {0, 250, 180, 120};
    const json house = dumpAt(dir, "house.json");
    EXPECT_EQ(house["screen"], "TMainGame");
    EXPECT_EQ(house["game"]["time"]["held"], 1) << "one contest a day";
    EXPECT_EQ(house["game"]["cash"], 1000 + (place <= 3 ? prizes[place] : 0));
    if (place <= 3) {
        EXPECT_EQ(dumpAt(dir, "podium.json")["screen"], "TPodium");
    }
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
