// The contests' shared rules and the beauty contest's scoring.
#include <gtest/gtest.h>

#include <array>

#include "app/Hooks.h"
#include "contests/ContestRules.h"
#include "contests/KonkursPieknosci.h"
#include "contests/Podium.h"
#include "contests/WynikiKonkursuPieknosci.h"
#include "dog/Dog.h"
#include "dog/GameTime.h"
#include "platform/Random.h"
#include "progress/Game.h"
#include "progress/OfiarowanieTrofeum.h"
#include "progress/Trofeum.h"

namespace {

TEST(ContestRules, ThePlaceCountsEveryOpponentAtOrAboveTheDog) {
    const struct {
        int score;
        std::vector<int> opponents;
        int place;
    } cases[] = {
        {10, {2, 3, 9}, 1},
        {10, {10, 3, 9}, 2},       // a tie ranks the opponent first
        {10, {10, 11, 10, 2}, 4},  // every tie and every better score
        {0, {2, 3}, 3},            // a zero enters as 1
        {0, {}, 1},
        {1, {1}, 2},
        {14, std::vector<int>(19, 14), 20},
    };
    for (const auto& c : cases)
        EXPECT_EQ(contestPlace(c.score, c.opponents), c.place) << c.score;
}

TEST(ContestRules, PrizesByPlaceAndLevel) {
    const int table[3][4] = {{250, 400, 700, 1500}, {180, 300, 500, 1000}, {120, 250, 400, 700}};
    for (int place = 1; place <= 3; ++place)
        for (int level = 0; level <= 3; ++level)
            EXPECT_EQ(contestPrize(place, level), table[place - 1][level]) << place << " " << level;
    for (auto [place, level] : {std::pair{4, 0}, {0, 1}, {1, 4}, {2, -1}, {20, 3}})
        EXPECT_EQ(contestPrize(place, level), 0) << place << " " << level;
}

TEST(ContestRules, EachContestHasItsTrophy) {
    const struct {
        const char* contest;
        const char* trophy;
    } cases[] = {{"konkursPieknosci", "wstega"},
                 {"KONKURSPOSLUSZENSTWA", "kokarda"},
                 {"konkursagility", "statuetka"},
                 {"podium", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(contestTrophy(c.contest), c.trophy) << c.contest;
}

TEST(ContestRules, WhatAPlaceChangesAfterwards) {
    const struct {
        int place, level;
        int message;
        std::array<int, 3> before, after;
    } cases[] = {
        {1, 0, 2, {1, 0, 0}, {1, 0, 0}},  // the win raised the level with the results; a higher level opens
        {1, 3, 0, {4, 0, 0}, {4, 0, 0}},  // nothing above the world level
        {2, 0, 0, {0, 0, 0}, {0, 0, 0}},  // second at level 0 changes nothing
        {2, 2, 3, {3, 0, 0}, {1, 0, 0}},  // second at level 2 lowers the permitted level to 1
        {3, 1, 3, {2, 0, 0}, {0, 0, 0}}, {4, 2, 0, {3, 0, 0}, {3, 0, 0}},  // no podium, nothing changes
    };
    for (const auto& c : cases) {
        auto levels = c.before;
        EXPECT_EQ(applyContestPlace(c.place, 0, c.level, levels), c.message) << c.place << " " << c.level;
        EXPECT_EQ(levels, c.after) << c.place << " " << c.level;
    }
    std::array<int, 3> levels{2, 2, 2};
    EXPECT_EQ(applyContestPlace(2, 1, 2, levels), 3);
    EXPECT_EQ(levels, (std::array<int, 3>{2, 1, 2})) << "only the contest's own kind";
}

TEST(TrophyHandOver, TheContestsTrophyJoinsTheGameAndAnUnknownOneDoesNot) {
    trofeaList.clear();
    for (const char* id : {"KOKARDA", "STATUETKA", "WSTEGA"}) {
        auto kind = std::make_shared<TTrofeumData>();
        kind->id = id;
        trofeaList.push_back(kind);
    }
    game = TGame();
    TPodium beneath;
    ofiarowanieTrofeum.prepare(beneath, contestTrophy("konkursPieknosci"), 2);
    ASSERT_EQ(game.trofea.size(), 1u);
    EXPECT_EQ(game.trofea[0]->_td->id, "WSTEGA");
    EXPECT_EQ(game.trofea[0]->poziom, 2);
    testing::internal::CaptureStdout();
    ofiarowanieTrofeum.prepare(beneath, "puchar", 1);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("NULL TROFEA!"), std::string::npos);
    EXPECT_EQ(game.trofea.size(), 1u);
    EXPECT_FALSE(ofiarowanieTrofeum.trofeum);
    EXPECT_EQ(trophyScale(0), 0.3f);
    EXPECT_EQ(trophyScale(3), 1.0f);
    game = TGame();
    trofeaList.clear();
}

class BeautyContest : public ::testing::Test {
  protected:
    void SetUp() override {
        installProgramHooks();
        SeedRnd(5);
        game = TGame();
        game.dog = std::make_shared<TDog>();
        gameTime = TGameTime();
        gameTime.konkurs = 0;
    }
    void TearDown() override { game = TGame(); }
};

TEST_F(BeautyContest, DecorationsAndTheBestOpponentByLevel) {
    const struct {
        int level, count, maxPoints;
    } cases[] = {{0, 20, 14}, {1, 30, 17}, {2, 40, 14}, {3, 60, 17}};
    for (const auto& c : cases) {
        konkursPieknosci.createItems(c.level);
        EXPECT_EQ(konkursPieknosci.items.size(), static_cast<std::size_t>(c.count)) << c.level;
        EXPECT_EQ(wynikiPieknosci.maxPoints, c.maxPoints) << c.level;
        for (const auto& item : konkursPieknosci.items) {
            EXPECT_LT(item->dim.y, 0) << "they start above the screen";
            EXPECT_GE(item->dim.x, 30);
            EXPECT_LE(item->dim.x, 500);
        }
    }
}

TEST_F(BeautyContest, ScentGroomingAndHitsMakeTheScore) {
    game.dog->potrzeba = {90, 90, 90, 90, 90, 57, 68, 49};
    gameTime.rodzaj = 1;
    wynikiPieknosci.maxPoints = 17;
    wynikiPieknosci.prepare(20);
    EXPECT_EQ(wynikiPieknosci.punkty1, 4);            // scent 49 / 10
    EXPECT_EQ(wynikiPieknosci.punkty2, (5 + 6) / 2);  // coat 57 and cleanliness 68, by tens
    EXPECT_EQ(wynikiPieknosci.punkty3, 6);            // 20 hits / 3
    EXPECT_EQ(wynikiPieknosci.suma, 15);
    ASSERT_EQ(wynikiPieknosci.opponents.size(), 19u);
    for (int s : wynikiPieknosci.opponents) {
        EXPECT_GE(s, 2);
        EXPECT_LE(s, 17);
    }
    EXPECT_EQ(wynikiPieknosci.miejsce, contestPlace(15, wynikiPieknosci.opponents));
}

TEST_F(BeautyContest, AWinOpensTheNextLevelAndNothingElseDoes) {
    // No opponent can reach a perfectly kept dog that hit everything.
    game.dog->potrzeba = {100, 100, 100, 100, 100, 100, 100, 100};
    for (int level = 0; level <= 3; ++level) {
        gameTime.rodzaj = level;
        game.poziomKonkursu = {level, 0, 0};
        wynikiPieknosci.maxPoints = 17;
        wynikiPieknosci.prepare(60);
        EXPECT_EQ(wynikiPieknosci.miejsce, 1);
        EXPECT_EQ(game.poziomKonkursu[0], level + 1) << "winning level " << level;
    }
    // A dog with nothing to show is last of twenty, and its level stays.
    game.dog->potrzeba = {0, 0, 0, 0, 0, 0, 0, 0};
    game.poziomKonkursu = {2, 0, 0};
    gameTime.rodzaj = 2;
    wynikiPieknosci.maxPoints = 14;
    wynikiPieknosci.prepare(0);
    EXPECT_EQ(wynikiPieknosci.suma, 0);
    EXPECT_EQ(wynikiPieknosci.miejsce, 20) << "a score of 1 loses to every opponent";
    EXPECT_EQ(game.poziomKonkursu[0], 2);
}

}  // namespace
