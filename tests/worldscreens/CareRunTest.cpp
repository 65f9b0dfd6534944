// The care screens in the built game: soap, perfume and a brush bought in the
// shop, the bath from the bathtub and brushing from the rug, then the vet and
// the beautician from the locations panel, each back in the house with the
// needs, the cash and the cosmetics checked in the state dump.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/GameRun.h"

using nlohmann::json;

namespace {
const std::string kNewGame = "wait 200\nnewgame labrador Burek\nwait 120\n";

// The shop's cosmetics: ordinary soap, dog perfume and the first brush.
const std::string kBuyCosmetics =
    "clickon zakupy\nwait 90\nclickon kosmetyki\nwait 3\n"
    "clickon ZWYKLEMYDLO\nwait 3\nclickon PSIEPERFUMY\nwait 3\nclickon szczotka1\nwait 3\n"
    "clickon buy\nwait 90\n";

const std::string kToTheBathroom =
    "clickon lokacje\nwait 40\nclickon dom\nwait 5\nclickon LAZIENKA\nwait 5\nclickon LAZIENKA\nwait 60\n";

// The locations panel's treatment place with a screen of its own, entered.
std::string visit(const std::string& place) {
    return "clickon lokacje\nwait 40\nclickon zabiegi\nwait 5\nclickon " + place + "\nwait 5\nclickon " +
           place + "\nwait 60\n";
}

int count(const json& dump, const std::string& id) {
    for (const auto& s : dump["game"]["stuff"])
        if (s["id"] == id) return s["count"];
    return 0;
}

float need(const json& dump, int i) {
    return dump["game"]["dog"]["needs"][static_cast<std::size_t>(i)];
}
}  // namespace

TEST(CareRun, BathBrushingVetAndBeauticianFromTheHouse) {
    const std::string dir = freshDir("care-run");
    std::string script = kNewGame + kBuyCosmetics + "dump bought.json\n" + kToTheBathroom +
                         // The bath: the tip first, then soap and perfume on the dog.
                         "clickon LAZIENKA-WANNA\nwait 60\n"
                         "dump tip.json\nclickon ok\nwait 5\n"
                         "clickon mydlo1\nwait 2\nholdon DOG 40\n"
                         "dump soaping.json\nshot bath.png\n"
                         "clickon perfumy\nwait 2\nholdon DOG 30\n"
                         "dump perfuming.json\n"
                         "clickon exit\nwait 60\n"
                         "dump bathed.json\n"
                         // Brushing: a brush chosen, held on the dog.
                         "clickon LAZIENKA-DYWAN\nwait 60\n"
                         "dump brushtip.json\nclickon ok\nwait 5\n"
                         "clickon szczotka1\nwait 2\nholdon DOG 40\n"
                         "dump brushing.json\nshot brushing.png\n"
                         "clickon exit\nwait 60\n"
                         "dump brushed.json\n" +
                         // The vet: a check-up picked, then bought with a second click.
                         visit("WETERYNARZ") +
                         "dump vet.json\nshot vet.png\n"
                         "clickon BADANIE\nwait 3\ndump vetpicked.json\nclickon BADANIE\nwait 3\n"
                         "dump vetbought.json\n"
                         "clickon wyjscie\nwait 60\n" +
                         // The beautician: a treatment picked and bought with "kup".
                         visit("KOSMETYCZKA") +
                         "clickon SZCZOTKOWANIE\nwait 3\nclickon kup\nwait 30\n"
                         "dump salon.json\nshot salon.png\n"
                         "clickon wyjscie\nwait 60\n"
                         "dump home.json\n";
    const GameRun run = runGame(dir, script, kDeterministic);
    ASSERT_EQ(run.exitCode, 0) << run.output.substr(run.output.size() > 3000 ? run.output.size() - 3000 : 0);

    const json bought = dumpAt(dir, "bought.json");
    const int soap = count(bought, "ZWYKLEMYDLO"), perfume = count(bought, "PSIEPERFUMY");
    ASSERT_GT(soap, 1);
    ASSERT_GT(perfume, 1);
    const int cash = bought["game"]["cash"];

    EXPECT_EQ(dumpAt(dir, "tip.json")["screen"], "TPopUp");
    const json soaping = dumpAt(dir, "soaping.json");
    EXPECT_EQ(soaping["screen"], "TKapiel");
    EXPECT_EQ(soaping["care"]["tool"], "mydlo");
    EXPECT_EQ(soaping["care"]["soapsUsed"][0], true);
    EXPECT_GT(soaping["care"]["progress"], 0) << "the soap reached the dog";
    const json perfuming = dumpAt(dir, "perfuming.json");
    EXPECT_EQ(perfuming["care"]["perfumed"], true);
    EXPECT_GT(need(perfuming, 7), need(soaping, 7));
    EXPECT_EQ(visibleIds(perfuming).count("DOG"), 1u);

    const json bathed = dumpAt(dir, "bathed.json");
    EXPECT_EQ(bathed["screen"], "TMainGame");
    EXPECT_FALSE(bathed.contains("care"));
    EXPECT_EQ(count(bathed, "ZWYKLEMYDLO"), soap - 1);
    EXPECT_EQ(count(bathed, "PSIEPERFUMY"), perfume - 1);
    EXPECT_GT(need(bathed, 7), need(soaping, 7)) << "the house shows the new fragrance";

    const json brushing = dumpAt(dir, "brushing.json");
    EXPECT_EQ(brushing["screen"], "TSzczotkowanie");
    EXPECT_EQ(brushing["care"]["brush"], "szczotka1");
    const json brushed = dumpAt(dir, "brushed.json");
    EXPECT_EQ(brushed["screen"], "TMainGame");
    EXPECT_GE(need(brushed, 5), need(bathed, 5));
    EXPECT_EQ(count(brushed, "szczotka1"), count(bought, "szczotka1")) << "brushes are not used up";

    const json vet = dumpAt(dir, "vet.json");
    EXPECT_EQ(vet["screen"], "TWeterynarz");
    EXPECT_EQ(vet["care"]["picked"], nullptr);
    EXPECT_EQ(dumpAt(dir, "vetpicked.json")["care"]["picked"], "BADANIE");
    const json vetBought = dumpAt(dir, "vetbought.json");
    EXPECT_EQ(vetBought["care"]["picked"], nullptr);
    const int checkUp = cash - vetBought["game"]["cash"].get<int>();
    EXPECT_GT(checkUp, 0);

    const json salon = dumpAt(dir, "salon.json");
    EXPECT_EQ(salon["screen"], "TKosmetyczka");
    EXPECT_EQ(salon["care"]["picked"], "SZCZOTKOWANIE");
    EXPECT_LT(salon["game"]["cash"].get<int>(), vetBought["game"]["cash"].get<int>());

    const json home = dumpAt(dir, "home.json");
    EXPECT_EQ(home["screen"], "TMainGame");
    EXPECT_EQ(home["game"]["cash"], salon["game"]["cash"]);
    // Given back in the house's pose, not left standing on the salon's table.
    EXPECT_EQ(salon["game"]["dog"]["model"]["y"], -560);
    EXPECT_EQ(home["game"]["dog"]["model"]["y"], 0);
    EXPECT_NE(home["game"]["dog"]["model"]["x"], 950);
}
