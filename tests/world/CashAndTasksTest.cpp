/*
 * Checks the cash ledger and the location-task factories. addCash changes kasa, but only positive
 * amounts add to zarobione. update appends the current level to a history capped at 500 entries.
 * Each factory sets id, data and locOut to match its transition.
 */
#include <gtest/gtest.h>

#include <functional>

#include "world/CashManager.h"
#include "world/LocationTask.h"

namespace {

TEST(Cash, EarningsCountOnlyIncome) {
    TCashManager cash;
    cash.kasa = 1000;
    cash.addCash(50);
    cash.addCash(-120);
    cash.addCash(0);
    // 1000 + 50 - 120 + 0 gives 930, yet zarobione is 50: the loss and the zero add nothing to
    // earnings.
    EXPECT_EQ(cash.kasa, 930);
    EXPECT_EQ(cash.zarobione, 50);
    // No lower bound here: callers check first.
    cash.addCash(-2000);
    EXPECT_EQ(cash.kasa, -1070);
}

TEST(Cash, HistoryKeepsTheLastFiveHundredLevels) {
    TCashManager cash;
    for (int i = 1; i <= 499; ++i) {
        cash.kasa = i;
        cash.update();
    }
    EXPECT_EQ(cash.zmiany.size(), 499u);
    // Four more updates make 503 levels; the cap drops the oldest first, so levels 1 to 3 go and
    // the front holds 4.
    for (int i = 500; i <= 503; ++i) {
        cash.kasa = i;
        cash.update();
    }
    ASSERT_EQ(cash.zmiany.size(), 500u);
    EXPECT_EQ(cash.zmiany.front()->level, 4);
    EXPECT_EQ(cash.zmiany.back()->level, 503);
}

TEST(LocationTask, FactoriesNameTheirTransition) {
    struct Case {
        std::function<LocationTaskRef()> make;
        const char* id;
        const char* data;
    } cases[] = {
        {[] { return TLocationTask::createGameLostTask(); }, "LOST", ""},
        {[] { return TLocationTask::createScreenTask("Shopping"); }, "SCREEN", "SHOPPING"},
        {[] { return TLocationTask::createScreenTask("locations"); }, "SCREEN", "LOCATIONS"},
        {[] { return TLocationTask::createLearningTask(); }, "LEARN", ""},
        {[] { return TLocationTask::createWashingTask(); }, "WASHING", ""},
        {[] { return TLocationTask::createPlayingTask(); }, "PLAYING", ""},
        {[] { return TLocationTask::createBrushingTask(); }, "BRUSHING", ""},
        {[] { return TLocationTask::createFotoTask(); }, "FOTO", ""},
        {[] { return TLocationTask::createTrofeaTask(); }, "TROFEA", ""},
        {[] { return TLocationTask::createGoToLearningScreenTask(); }, "GO_TO_LEARNING", ""},
        {[] { return TLocationTask::createChangeLocationTask(nullptr, "_FADEOUT"); }, "CHANGE_LOC_FADEOUT",
         ""},
    };
    // The screen factory upper-cases its name into data ("Shopping" becomes "SHOPPING"). The
    // change-location factory appends its suffix to CHANGE_LOC, and with a null exit its data
    // stays empty. None of these factories sets locOut.
    for (const auto& c : cases) {
        auto t = c.make();
        EXPECT_EQ(t->id, c.id);
        EXPECT_EQ(t->data, c.data) << c.id;
        EXPECT_EQ(t->locOut, nullptr) << c.id;
    }
}

TEST(LocationTask, ChangeOfPlaceCarriesTheExit) {
    auto exit = std::make_shared<TLocOut>();
    exit->whereTo = "Kuchnia";
    // With a real exit, data takes the exit's whereTo and locOut points at the same object, not a
    // copy.
    auto t = TLocationTask::createChangeLocationTask(exit, "_FADEIN");
    EXPECT_EQ(t->id, "CHANGE_LOC_FADEIN");
    EXPECT_EQ(t->data, "Kuchnia");
    EXPECT_EQ(t->locOut, exit);
}

}  // namespace
