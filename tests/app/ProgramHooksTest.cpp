// The program's start-up installs every hook the lower libraries declare.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Hooks.h"
#include "dog/DogWorld.h"
#include "dog/GameTime.h"
#include "frame/Hook.h"
#include "progress/Game.h"
#include "progress/ProgressHooks.h"
#include "world/CashManager.h"
#include "world/WorldHooks.h"

TEST(ProgramHooks, StartUpLeavesNoHookEmpty) {
    // Each library's hooks are there to be installed.
    EXPECT_FALSE(missingHooks().empty());
    installProgramHooks();
    EXPECT_EQ(missingHooks(), std::vector<std::string>{});
    // The check start-up runs after installing passes without ending the program.
    checkProgramHooks();
    EXPECT_TRUE(dogHooks.currentDog && worldHooks.stuff && progressHooks.mainPlace);
}

TEST(ProgramHooks, MidnightAddsACalendarPageAndTheDaysCashEntry) {
    installProgramHooks();
    game = TGame();
    cashManager.kasa = 321;
    cashManager.zmiany.clear();
    gameTime.data.h = 23;
    gameTime.data.m = 59;
    const int day = gameTime.data.day;
    gameTime.dodajMinute();
    EXPECT_EQ(gameTime.data.day, day + 1);
    EXPECT_EQ(game.dni.size(), 1u);
    ASSERT_EQ(cashManager.zmiany.size(), 1u);
    EXPECT_EQ(cashManager.zmiany.back()->level, 321);
    game = TGame();
}
