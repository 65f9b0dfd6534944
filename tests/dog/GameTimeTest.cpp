/*
 * Checks the game clock and the sleep screen inside the DogTest fixture, so hooks record pocket
 * money, messages and contest levels. It covers darkness by hour, ten units to a minute, money at
 * eight, need messages every twenty minutes, the upcoming contest days, the sway value, a night's
 * sleep, waking unhappy, basket backgrounds and the JSON state dump.
 */
#include "DogFixture.h"

#include "gui/Delta.h"

namespace {

// Darkness is 0 from 6:00 to 18:00, 0.35 at 19:00 and at 5:00, and 0.7 from 20:00 to 4:00. At
// 18:30 it is 0.175, halfway to 0.35.
TEST_F(DogTest, DarknessThroughTheDay) {
    struct Case {
        int h, m;
        float dark;
    } cases[] = {{19, 0, 0.35f}, {5, 0, 0.35f}, {22, 0, 0.7f}, {3, 0, 0.7f},    {6, 30, 0},
                 {12, 0, 0},     {7, 0, 0},     {17, 59, 0},   {18, 0, 0},      {20, 0, 0.7f},
                 {4, 0, 0.7f},   {6, 0, 0},     {0, 0, 0.7f},  {18, 30, 0.175f}};
    for (const auto& c : cases) {
        TData d;
        d.h = c.h;
        d.m = c.m;
        EXPECT_NEAR(d.getDarkness(), c.dark, 1e-5) << c.h << ":" << c.m;
    }
}

TEST_F(DogTest, ClockUnitsMinutesAndTexts) {
    gameTime.data.h = 9;
    gameTime.data.m = 5;
    EXPECT_EQ(gameTime.TimeTXT(), "09:05");
    // Ten units make one minute. Nine units leave 9:05, and the tenth gives 9:06 and sets
    // minelaMinuta until update clears it.
    advanceUnits(9);
    EXPECT_EQ(gameTime.data.m, 5);
    EXPECT_EQ(gameTime.minelaMinuta, 0);
    advanceUnits(1);
    EXPECT_EQ(gameTime.data.m, 6);
    EXPECT_EQ(gameTime.minelaMinuta, 1);
    gameTime.update();
    EXPECT_EQ(gameTime.minelaMinuta, 0);
    // 55 minutes on the hour moves.
    advanceUnits(540);
    EXPECT_EQ(gameTime.TimeTXT(), "10:00");
}

TEST_F(DogTest, PocketMoneyAtEight) {
    pocketMoney = 0;
    gameTime.data.h = 7;
    gameTime.data.m = 58;
    // From 7:58, ten units give 7:59 and ten more give 8:00, when the pocketMoneyDue hook fires.
    advanceUnits(10);
    EXPECT_EQ(pocketMoney, 0);
    advanceUnits(10);
    EXPECT_EQ(gameTime.data.h, 8);
    EXPECT_EQ(pocketMoney, 1);
    pocketMoney = 0;
}

TEST_F(DogTest, MinuteMessagesEveryTwentyMinutes) {
    gameTime.startNewGame();
    EXPECT_EQ(gameTime.TimeTXT(), "10:00");
    // The low needs 0, 1 and 6 produce the hungry, thirsty and bath messages.
    dog->potrzeba = {5, 5, 90, 90, 90, 90, 5, 50};
    // 190 units take the clock to 10:19. The 200th unit reaches 10:20, where all three messages
    // appear at once, and the next 190 units up to 10:39 add none.
    advanceUnits(190);
    EXPECT_TRUE(messages.empty());
    advanceUnits(10);
    EXPECT_EQ(messages, (std::vector<std::string>{"glodny", "spragniony", "kapiel"}));
    advanceUnits(190);
    EXPECT_EQ(messages.size(), 3u);
    // Asleep, escaped or during a fade nothing is shown.
    dog->task = TDogTask::createSleepTask(10);
    advanceUnits(10);
    EXPECT_EQ(messages.size(), 3u);
    dog->task.reset();
    fade = 0.5f;
    advanceUnits(200);
    EXPECT_EQ(messages.size(), 3u);
    fade = 0;
    advanceUnits(200);
    EXPECT_EQ(messages.size(), 6u);
}

TEST_F(DogTest, UpcomingContestDaysNeverRepeatAKind) {
    for (int round = 0; round < 50; round++) {
        // The level of kind 0 cycles from 0 to 4. Each upcoming day must differ in kind from the
        // day before, and its rodzaj must lie within one of that kind's level, clamped to 0..3.
        levels = {round % 5, 0, 3};
        gameTime.startNewGame();
        ASSERT_EQ(gameTime.najblizsze.size(), 4u);
        for (std::size_t i = 1; i < 4; i++)
            EXPECT_NE(gameTime.najblizsze[i]->konkurs, gameTime.najblizsze[i - 1]->konkurs);
        for (const auto& d : gameTime.najblizsze) {
            const int p = levels[d->konkurs];
            EXPECT_GE(d->rodzaj, std::max(0, p - 1));
            EXPECT_LE(d->rodzaj, std::min(3, p + 1));
        }
        // After the first day is dropped and _stworzNajblizsze refills the list, the new last day
        // must still differ in kind from the one before it.
        gameTime.najblizsze.erase(gameTime.najblizsze.begin());
        gameTime._stworzNajblizsze();
        EXPECT_NE(gameTime.najblizsze[3]->konkurs, gameTime.najblizsze[2]->konkurs);
    }
    levels = {0, 0, 0};
}

TEST_F(DogTest, SwayBetweenZeroAndOne) {
    float lo = 1, hi = 0;
    for (int i = 0; i < 100; i++) {
        // Over 100 steps the sway reaches exactly 0 and exactly 1.
        gameTime._updateWahadelko();
        lo = std::min(lo, gameTime.wahadelko);
        hi = std::max(hi, gameTime.wahadelko);
    }
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 1);
}

TEST_F(DogTest, SleepFromTenPmEndsBetweenFiveAndEight) {
    for (int round = 0; round < 10; round++) {
        gameTime.data.h = 22;
        gameTime.data.m = 0;
        gameTime.data.day = 1;
        gameTime.units = 0;
        dog->potrzeba = {90, 90, 10, 90, 90, 90, 90, 50};
        dog->niezadowolenie = 100;
        dog->clearQueue();
        dog->task = TDogTask::createSleepTask(1000);
        // prepare moves the dog model to x 171.6171875 for the sleep screen, and finish puts it
        // back at 0.
        ekranSnu.prepare();
        EXPECT_EQ(dog->model->x, 171.6171875f);
        int guard = 0;
        // Updates the screen until dFade reaches 1, with a cap of 10000 updates.
        while (ekranSnu.dFade != 1 && guard++ < 10000)
            ekranSnu.update();
        // Sleep from 22:00 on day 1 must end on day 2, between 5:00 and 8:01.
        EXPECT_EQ(gameTime.data.day, 2);
        const int minute = gameTime.data.h * 60 + gameTime.data.m;
        EXPECT_GE(minute, 5 * 60);
        EXPECT_LE(minute, 8 * 60 + 1);
        // Asleep the energy rose; on waking the dog stands up.
        EXPECT_GT(dog->potrzeba[2], 50);
        EXPECT_TRUE(dog->task && dog->task->id == "ANIM" && dog->task->txt == "WSTAN");
        ekranSnu.finish();
        EXPECT_EQ(dog->model->x, 0);
    }
}

TEST_F(DogTest, WakingUnhappyEscapes) {
    dog->potrzeba = {90, 90, 10, 10, 90, 90, 90, 50};
    dog->niezadowolenie = 900;
    dog->task = TDogTask::createSleepTask(1000);
    ekranSnu.prepare();
    // With niezadowolenie at 900 and need 3 at 10, waking ends the sleep, queues only ESCAPE and
    // sets dFade to 1.
    ekranSnu.obudzPsa();
    EXPECT_FALSE(dog->task);
    ASSERT_EQ(dog->tasks.size(), 1u);
    EXPECT_EQ(dog->tasks.front()->id, "ESCAPE");
    EXPECT_EQ(ekranSnu.dFade, 1);
    ekranSnu.finish();
}

TEST_F(DogTest, SleepScreenBackgroundByBasket) {
    // The basket id is compared regardless of case, and a trailing digit picks the background. No
    // digit, or an empty id, gives 0.
    EXPECT_EQ(TEkranSnu::backgroundFor("KOSZYK"), 0);
    EXPECT_EQ(TEkranSnu::backgroundFor("koszyk1"), 1);
    EXPECT_EQ(TEkranSnu::backgroundFor("KOSZYK2"), 2);
    EXPECT_EQ(TEkranSnu::backgroundFor(""), 0);
}

TEST_F(DogTest, StateDumpCarriesDogAndTime) {
    dog->name = "Rex";
    dog->STATE_addState("glod");
    dog->TASK_Move(10, 20, 0);
    gameTime.data.h = 22;
    // A queued move with no current task dumps as a null task. The darkness at 22:00 is 0.7, as
    // getDarkness gives.
    const auto j = dogDump();
    EXPECT_EQ(j["dog"]["name"], "Rex");
    EXPECT_EQ(j["dog"]["needs"].size(), 8u);
    EXPECT_EQ(j["dog"]["queue"][0], "GOTO");
    EXPECT_TRUE(j["dog"]["task"].is_null());
    EXPECT_EQ(j["dog"]["moods"][0], "glod");
    EXPECT_TRUE(j["dog"]["model"]["anim"].is_null());
    EXPECT_EQ(j["time"]["hour"], 22);
    EXPECT_NEAR(j["time"]["darkness"].get<float>(), 0.7f, 1e-6);
    EXPECT_TRUE(j["time"]["flags"].contains("petting"));
}

}  // namespace
