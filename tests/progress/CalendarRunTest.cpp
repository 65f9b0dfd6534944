// The calendar in the built game: opened from the main screen, leafed through,
// days added with the developer shortcut, the contest summary opened and closed.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/GameRun.h"

using nlohmann::json;

// Runs the built game on a script in a fresh folder and checks the JSON dumps it writes. The
// script starts a new beagle game, opens the calendar from the house, leafs with the right arrow
// and the prev button, opens the contest summary, dismisses it with Escape, and returns with ok.
// The first dump shows a single page. After the two right-arrow presses it shows page 3 of 3, and
// the house later reports 3 days, so each of those presses leaves a new last page in view.
TEST(CalendarRun, PagesLeafTheSummaryFadesAndTheHouseKeepsTheDays) {
    const std::string dir = freshDir("calendar-run");
    const GameRun run = runGame(dir,
                                "wait 200\n"
                                "newgame beagle Reks\n"
                                "wait 90\n"
                                "clickon kalendarz\n"
                                "wait 5\n"
                                "dump first.json\n"
                                "shot first.png\n"
                                "key right\n"
                                "wait 2\n"
                                "key right\n"
                                "wait 3\n"
                                "dump third.json\n"
                                "clickon prev\n"
                                "wait 3\n"
                                "dump second.json\n"
                                "clickon konkursy\n"
                                "wait 40\n"
                                "dump summary.json\n"
                                "shot summary.png\n"
                                "key escape\n"
                                "wait 5\n"
                                "dump fading.json\n"
                                "wait 40\n"
                                "dump back.json\n"
                                "clickon ok\n"
                                "wait 5\n"
                                "dump house.json\n",
                                kDeterministic);
    // On failure only the last 3000 characters of the game's output are shown; shorter output is
    // shown whole.
    ASSERT_EQ(run.exitCode, 0) << run.output.substr(run.output.size() > 3000 ? run.output.size() - 3000 : 0);

    // Expected page number, page count and visibility of the two leafing buttons for each calendar
    // dump. The ok button and the album button must show on every page.
    const struct {
        const char* file;
        int page, pages;
        bool prev, next;
    } pages[] = {
        {"first.json", 1, 1, false, false},  // one page: no leafing
        {"third.json", 3, 3, true, false},   // the last page: back only
        {"second.json", 2, 3, true, true},
    };
    for (const auto& p : pages) {
        const json d = dumpAt(dir, p.file);
        EXPECT_EQ(d["screen"], "TKalendarz") << p.file;
        EXPECT_EQ(d["calendar"]["page"], p.page) << p.file;
        EXPECT_EQ(d["calendar"]["pages"], p.pages) << p.file;
        const auto ids = visibleIds(d);
        EXPECT_EQ(ids.count("prev"), p.prev ? 1u : 0u) << p.file;
        EXPECT_EQ(ids.count("next"), p.next ? 1u : 0u) << p.file;
        EXPECT_EQ(ids.count("ok"), 1u) << p.file;
        EXPECT_EQ(ids.count("foto"), 1u) << "the album";
    }
    const json summary = dumpAt(dir, "summary.json");
    EXPECT_EQ(summary["screen"], "TDaneKonkursow");
    // After 40 frames the summary's calendar.summary value is 1.0. Five frames after Escape it is
    // lower, while the screen is still the summary; 40 frames later the calendar is back.
    EXPECT_EQ(summary["calendar"]["summary"], 1.0);
    const json fading = dumpAt(dir, "fading.json");
    EXPECT_EQ(fading["screen"], "TDaneKonkursow") << "Escape fades the summary out first";
    EXPECT_LT(fading["calendar"]["summary"].get<double>(), 1.0);
    EXPECT_EQ(dumpAt(dir, "back.json")["screen"], "TKalendarz");
    // Leaving the calendar with ok returns to the house, which still counts the three days added
    // while leafing.
    const json house = dumpAt(dir, "house.json");
    EXPECT_EQ(house["screen"], "TMainGame");
    EXPECT_EQ(house["game"]["days"], 3);
}
