// The shop, the items screen and the locations panel in the built game with its
// own content, played through scripts from a new game, checked in the state dump.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/GameRun.h"

using nlohmann::json;

namespace {
// The menu is up after about 160 frames; the new game's fade-in takes a little more.
const std::string kNewGame = "wait 200\nnewgame chihuahua Burek\nwait 120\n";

std::vector<std::string> stackIds(const json& dump) {
    std::vector<std::string> ids;
    for (const auto& s : dump["game"]["stuff"])
        ids.push_back(s["id"].get<std::string>());
    return ids;
}
}  // namespace

TEST(ScreensRun, BuyingThenSellingThroughTheScreens) {
    const std::string dir = freshDir("worldscreens-shop");
    const GameRun run = runGame(dir,
                                kNewGame +
                                    "clickon zakupy\nwait 90\n"
                                    "clickon SUCHAKARMA\nwait 3\nclickon SUCHAKARMA\nwait 3\n"
                                    "clickon SUCHAKARMA\nwait 3\n"
                                    "clickon buy\nwait 90\n"
                                    "dump bought.json\n"
                                    "clickon przedmioty\nwait 30\n"
                                    "clickon SUCHAKARMA 2\nwait 3\nclickon sell\nwait 10\n"
                                    "key enter\nwait 20\n"
                                    "dump sold.json\n"
                                    "clickon SUCHAKARMA\nwait 3\nclickon sell\nwait 10\n"
                                    "key escape\nwait 20\n"
                                    "key escape\nwait 30\n"
                                    "dump closed.json\nquit\n",
                                kDeterministic);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const json bought = dumpAt(dir, "bought.json");
    EXPECT_EQ(stackIds(bought), (std::vector<std::string>{"SUCHAKARMA", "SUCHAKARMA", "SUCHAKARMA"}));
    EXPECT_EQ(bought["game"]["cash"], 1000 - 3 * 12);

    const json sold = dumpAt(dir, "sold.json");
    EXPECT_EQ(stackIds(sold).size(), 2u);
    EXPECT_EQ(sold["game"]["cash"], 1000 - 3 * 12 + 3);  // int(12 x 0.3)

    const json closed = dumpAt(dir, "closed.json");
    EXPECT_EQ(stackIds(closed).size(), 2u) << "no on the question sells nothing";
    EXPECT_EQ(closed["game"]["cash"], sold["game"]["cash"]);
}

TEST(ScreensRun, ThePanelSelectsThenTravelsAndEscapeStaysHome) {
    const std::string dir = freshDir("worldscreens-places");
    const GameRun run =
        runGame(dir,
                kNewGame +
                    "dump home.json\n"
                    "clickon lokacje\nwait 90\n"
                    "clickon spacer\nwait 5\nclickon PARK\nwait 5\n"
                    "key escape\nwait 90\n"
                    "dump stayed.json\n"
                    "clickon lokacje\nwait 90\n"
                    "clickon spacer\nwait 5\nclickon JEZIORO\nwait 5\nclickon JEZIORO\nwait 120\n"
                    "dump travelled.json\nquit\n",
                kDeterministic);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string home = dumpAt(dir, "home.json")["game"]["location"].get<std::string>();
    EXPECT_EQ(dumpAt(dir, "stayed.json")["game"]["location"], home);
    EXPECT_EQ(dumpAt(dir, "travelled.json")["game"]["location"], "JEZIORO");
}
