// The contests' shared rules and the beauty contest's scoring.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <tuple>

#include "app/Hooks.h"
#include "contests/ContestRules.h"
#include "contests/ElementTla.h"
#include "contests/KonkursAgility.h"
#include "contests/KonkursPieknosci.h"
#include "contests/KonkursPosluszenstwa.h"
#include "contests/Podium.h"
#include "contests/WynikiKonkursuPieknosci.h"
#include "dog/Dog.h"
#include "dog/GameTime.h"
#include "gui/Delta.h"
#include "platform/Random.h"
#include "progress/Game.h"
#include "progress/OfiarowanieTrofeum.h"
#include "progress/Trofeum.h"
#include "world/AgilityObject.h"
#include "world/Particles.h"

namespace {

// contestPlace ranks the dog one place below every opponent whose score is at least its own. So
// {10, 11, 10, 2} against 10 puts three opponents ahead and gives 4. A score of 0 is ranked as 1,
// so it still loses to opponents 2 and 3 and comes third.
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
    // Rows are places 1 to 3 and columns are levels 0 to 3, so contestPrize(2, 3) reads
    // table[1][3] = 1000.
    const int table[3][4] = {{250, 400, 700, 1500}, {180, 300, 500, 1000}, {120, 250, 400, 700}};
    for (int place = 1; place <= 3; ++place)
        for (int level = 0; level <= 3; ++level)
            EXPECT_EQ(contestPrize(place, level), table[place - 1][level]) << place << " " << level;
    // Each pair has either its place or its level outside the table, and each must pay nothing.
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
    // The names differ only in letter case from one another, so the lookup must ignore case. A
    // name with no trophy, such as "podium", must give an empty string.
    for (const auto& c : cases)
        EXPECT_EQ(contestTrophy(c.contest), c.trophy) << c.contest;
}

// applyContestPlace(place, kind, level, levels) returns a message code and may change
// levels[kind]. In the cases, a win at levels 0 to 2 gives code 2 without touching the stored
// level. A second or third place above level 0 gives code 3 and sets the stored level to level -
// 1, so place 3 at level 1 leaves 0.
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
        // A copy is made so that each case starts from its own before array.
        auto levels = c.before;
        EXPECT_EQ(applyContestPlace(c.place, 0, c.level, levels), c.message) << c.place << " " << c.level;
        EXPECT_EQ(levels, c.after) << c.place << " " << c.level;
    }
    // With kind 1, only index 1 may fall from 2 to 1.
    std::array<int, 3> levels{2, 2, 2};
    EXPECT_EQ(applyContestPlace(2, 1, 2, levels), 3);
    EXPECT_EQ(levels, (std::array<int, 3>{2, 1, 2})) << "only the contest's own kind";
}

// The catalogue holds upper-case ids while contestTrophy yields "wstega", so the trophy must be
// found ignoring case. prepare adds it to game.trofea with the contest level as poziom.
TEST(TrophyHandOver, TheContestsTrophyJoinsTheGameAndAnUnknownOneDoesNot) {
    // trofeaList and game are globals, so both are rebuilt here and reset at the end, keeping
    // later tests free of these trophies.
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
    // Capture has to begin before the call whose printed "NULL TROFEA!" warning is checked.
    testing::internal::CaptureStdout();
    ofiarowanieTrofeum.prepare(beneath, "puchar", 1);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("NULL TROFEA!"), std::string::npos);
    EXPECT_EQ(game.trofea.size(), 1u);
    // An unknown trophy name must leave both game.trofea and the pending trophy empty.
    EXPECT_FALSE(ofiarowanieTrofeum.trofeum);
    // trophyScale is checked only at its two ends: 0.3 at level 0 and 1.0 at level 3.
    EXPECT_EQ(trophyScale(0), 0.3f);
    EXPECT_EQ(trophyScale(3), 1.0f);
    game = TGame();
    trofeaList.clear();
}

class BeautyContest : public ::testing::Test {
  protected:
    // Every beauty test starts from a fixed random seed, a fresh game with a new dog, and
    // gameTime.konkurs set to 0. This makes the opponents' random scores repeat from run to run.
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

// createItems(level) sets both the number of falling decorations and the best score an opponent
// can reach. The levels alternate between a maxPoints of 14 and 17.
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

// potrzeba[7] is the scent and potrzeba[5] and [6] are the coat and cleanliness, each counted by
// tens. The total is 4 + 5 + 6 = 15, using integer division throughout, so (5 + 6) / 2 is 5.
TEST_F(BeautyContest, ScentGroomingAndHitsMakeTheScore) {
    game.dog->potrzeba = {90, 90, 90, 90, 90, 57, 68, 49};
    gameTime.rodzaj = 1;
    wynikiPieknosci.maxPoints = 17;
    // The argument is the number of decorations hit, which counts by threes.
    wynikiPieknosci.prepare(20);
    EXPECT_EQ(wynikiPieknosci.punkty1, 4);            // scent 49 / 10
    EXPECT_EQ(wynikiPieknosci.punkty2, (5 + 6) / 2);  // coat 57 and cleanliness 68, by tens
    EXPECT_EQ(wynikiPieknosci.punkty3, 6);            // 20 hits / 3
    EXPECT_EQ(wynikiPieknosci.suma, 15);
    // There are always nineteen opponents, which makes a field of twenty. Each scores between 2
    // and maxPoints.
    ASSERT_EQ(wynikiPieknosci.opponents.size(), 19u);
    for (int s : wynikiPieknosci.opponents) {
        EXPECT_GE(s, 2);
        EXPECT_LE(s, 17);
    }
    EXPECT_EQ(wynikiPieknosci.miejsce, contestPlace(15, wynikiPieknosci.opponents));
}

// Full needs and 60 hits give 10 + 10 + 20 = 40, above any opponent's maximum of 17, so the place
// is always 1. prepare itself must store level + 1 in poziomKonkursu[0].
TEST_F(BeautyContest, AWinOpensTheNextLevelAndNothingElseDoes) {
    // No opponent can reach a perfectly kept dog that hit everything.
    game.dog->potrzeba = {100, 100, 100, 100, 100, 100, 100, 100};
    for (int level = 0; level <= 3; ++level) {
        // gameTime.rodzaj is the level the contest is held at, and here it is set in step with
        // poziomKonkursu[0].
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
    // Zero needs and zero hits give a total of 0. It is ranked as 1 against opponents who score at
    // least 2, so all nineteen finish ahead.
    wynikiPieknosci.prepare(0);
    EXPECT_EQ(wynikiPieknosci.suma, 0);
    EXPECT_EQ(wynikiPieknosci.miejsce, 20) << "a score of 1 loses to every opponent";
    // Twentieth place is off the podium, so the stored level stays where it was.
    EXPECT_EQ(game.poziomKonkursu[0], 2);
}

}  // namespace

namespace {

// The obedience contest's rules with a dog that knows three tricks.
class ObedienceContest : public ::testing::Test {
  protected:
    // The fixture gives the dog tricks worth 1, 2 and 3 points and prepares level 0. Setting delta
    // to 1 means one update moves an icon by exactly speed, which iconAt relies on.
    void SetUp() override {
        installProgramHooks();
        SeedRnd(9);
        game = TGame();
        game.dog = std::make_shared<TDog>();
        for (auto [id, score] : {std::pair{"SIAD", 1}, {"WARUJ", 2}, {"SLUZYC", 3}}) {
            auto t = std::make_shared<TSztuczka>();
            t->id = id;
            t->score = score;
            game.dog->znaneSztuczki.push_back(t);
        }
        // konkursPosluszenstwa is a global, so its score, hit count and queued tasks would
        // otherwise carry over from an earlier test.
        k.punkty = k.trafione = 0;
        k.tasks.clear();
        k.prepareTricks(0);
        delta = 1;
    }
    void TearDown() override {
        clearParticles();
        game = TGame();
        // wSrodku is static, and clearing it stops an icon from a finished test from counting as
        // the one in the circle.
        TKonkursPosluszenstwa::wSrodku = nullptr;
    }
    // The icon of this trick, placed at x and made the one in the circle when it is inside.
    LecacaSztuczkaRef iconAt(const std::string& id, float x) {
        // After one _updateLecace call, the icon sits at x and its alpha and circle state are set
        // for that position.
        auto icon = std::make_shared<TLecacaSztuczka>();
        icon->id = id;
        icon->x = x + TKonkursPosluszenstwa::speed;  // one frame of flight brings it to x
        // A last icon still far off keeps the contest from ending.
        auto last = std::make_shared<TLecacaSztuczka>();
        last->x = 5000;
        // The icons already on their way are replaced by just these two.
        k.zadania = {icon, last};
        k.state = "GO";
        k._updateLecace();
        return icon;
    }
    // Buttons are found by trick id. An unknown id throws, which fails the test.
    const TSztuczkaButton& button(const std::string& id) {
        for (const auto& b : k.knownTricks)
            if (b->trick->id == id) return *b;
        throw std::runtime_error("no button " + id);
    }
    TKonkursPosluszenstwa& k = konkursPosluszenstwa;
};

// Within a level, speed grows by 0.1 per level and the icon count by 5 per level.
TEST_F(ObedienceContest, IconsSpeedAndTheBestOpponentByLevel) {
    const struct {
        int level, icons;
        float speed;
        int top;  // the most one icon can give an opponent
    } cases[] = {{0, 10, 1.0f, 2}, {1, 15, 1.1f, 3}, {2, 20, 1.2f, 3}, {3, 25, 1.3f, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(TKonkursPosluszenstwa::iconsOfLevel(c.level), c.icons);
        EXPECT_FLOAT_EQ(TKonkursPosluszenstwa::speedOfLevel(c.level), c.speed);
        int lo = 1000, hi = 0;
        // With a fixed seed, 400 draws of one icon's opponent score reach both the lowest and the
        // highest value.
        for (int i = 0; i < 400; ++i) {
            const int one = TKonkursPosluszenstwa::countMaxScore(1, c.level);
            lo = std::min(lo, one), hi = std::max(hi, one);
        }
        EXPECT_EQ(lo, 0);
        EXPECT_EQ(hi, c.top);
        k.prepareTricks(c.level);
        ASSERT_EQ(k.zadania.size(), static_cast<std::size_t>(c.icons));
        // Spaced one icon and 300 pixels apart, from the right edge.
        EXPECT_EQ(k.zadania[0]->x, 800);
        // 348 is the 300-pixel gap plus one icon's 48-pixel width.
        EXPECT_EQ(k.zadania[1]->x - k.zadania[0]->x, 348);
    }
}

// Three buttons 48 apart, mirrored about x 400, sit at 352, 400 and 448.
TEST_F(ObedienceContest, ButtonsRowUpCentredUnderTheDog) {
    ASSERT_EQ(k.knownTricks.size(), 3u);
    EXPECT_EQ(k.knownTricks[0]->dim.x + k.knownTricks[2]->dim.x, 800) << "symmetric about the middle";
    EXPECT_EQ(k.knownTricks[1]->dim.x - k.knownTricks[0]->dim.x, 48);
    EXPECT_EQ(k.knownTricks[0]->dim.y, 500);
}

// The circle spans the open interval (370, 430) around x 400. An icon exactly on 370 or 430 is
// outside and scores nothing.
TEST_F(ObedienceContest, OnlyTheRightTrickInsideTheCircleScoresAndOnlyOnce) {
    const struct {
        const char* name;
        float x;            // where the icon of "WARUJ" is
        const char* press;  // the button pressed
        int points, hits;
    } cases[] = {
        {"in the middle", 400, "WARUJ", 2, 1},
        {"just inside on the right", 429.5f, "WARUJ", 2, 1},
        {"just inside on the left", 370.5f, "WARUJ", 2, 1},
        {"on the right edge", 430, "WARUJ", 0, 0},
        {"on the left edge", 370, "WARUJ", 0, 0},
        {"another trick", 400, "SIAD", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        k.punkty = k.trafione = 0;
        k.tasks.clear();
        iconAt("WARUJ", c.x);
        // A correct press adds the trick's score to punkty, adds one to trafione and queues one
        // task for the dog.
        k.wcisnieto(button(c.press));
        EXPECT_EQ(k.punkty, c.points);
        EXPECT_EQ(k.trafione, c.hits);
        EXPECT_EQ(k.tasks.size(), static_cast<std::size_t>(c.hits)) << "the dog performs what was right";
    }
    // The same icon answered twice scores once.
    k.punkty = k.trafione = 0;
    iconAt("SLUZYC", 400);
    k.wcisnieto(button("SLUZYC"));
    // The second press finds the icon already answered and adds nothing.
    k.wcisnieto(button("SLUZYC"));
    EXPECT_EQ(k.punkty, 3);
    EXPECT_EQ(k.trafione, 1);
}

// The cases fit an alpha of (700 - x) / 300 while the icon approaches and (x - 100) / 300 once it
// has passed the middle. So x 550 gives 0.5, and x 401 gives 299/300. The value is clamped to 0
// beyond 700 and below 100.
TEST_F(ObedienceContest, IconsFadeInTowardsTheCircleAndOut) {
    const struct {
        float x, alpha;
    } cases[] = {{800, 0}, {700, 0},    {550, 0.5f}, {401, 299.0f / 300},
                 {400, 1}, {250, 0.5f}, {100, 0},    {50, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        auto icon = iconAt("SIAD", c.x);
        EXPECT_NEAR(icon->a, c.alpha, 1e-4);
    }
}

}  // namespace

namespace {

// The agility contest's course and race rules with a small catalogue and no pictures.
class AgilityContest : public ::testing::Test {
  protected:
    // The fixture builds a catalogue of four obstacles, each with its width, points and the same
    // minOd and animation. It also adds background elements of the kinds TEREN, DRZEWKO and
    // CHMURKA, and gives the dog a model.
    void SetUp() override {
        installProgramHooks();
        SeedRnd(4);
        delta = 1;
        agilityObjects.clear();
        for (auto [id, width, points] : {std::tuple{"POPRZECZKA1", 120, 10},
                                         {"TUNEL", 220, 15},
                                         {"RAMPA2", 260, 20},
                                         {"OBRECZ", 110, 25}}) {
            auto o = std::make_shared<TAgilityObject>();
            o->id = id;
            o->width = width;
            o->punkty = points;
            o->minOd = 60;
            o->animacja = "skok";
            agilityObjects.push_back(o);
        }
        elementyTla.clear();
        for (auto [id, typ] : {std::pair{5, "TEREN"}, {1, "DRZEWKO"}, {2, "CHMURKA"}}) {
            auto e = std::make_shared<TElementTla>();
            e->id = id;
            e->typ = typ;
            elementyTla.push_back(e);
        }
        game = TGame();
        game.dog = std::make_shared<TDog>();
        game.dog->model = std::make_shared<TDogModel>();
    }
    void TearDown() override {
        agilityObjects.clear();
        elementyTla.clear();
        clearParticles();
        game = TGame();
    }
    TKonkursAgility& k = konkursAgility;
};

// Each segment is 400 wide, with one tree per 200 and one cloud per 100. At level 0 the course is
// 6400 wide, so (6400 - 1600) / 800 - 1 = 5 obstacles, the last being the hoop.
TEST_F(AgilityContest, CoursesGrowWithTheLevelAndEndWithTheHoop) {
    const struct { int level, segments; } cases[] = {{0, 16}, {1, 28}, {2, 36}, {3, 44}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        k.prepareCourse(c.level);
        EXPECT_EQ(k.teren.size(), static_cast<std::size_t>(c.segments));
        EXPECT_EQ(k.w, 400.0f * c.segments);
        EXPECT_EQ(k.layer[0].size(), static_cast<std::size_t>(k.w / 200)) << "trees";
        EXPECT_EQ(k.layer[1].size(), static_cast<std::size_t>(k.w / 100)) << "clouds";
        ASSERT_FALSE(k.track.empty());
        EXPECT_LE(k.track.size(), static_cast<std::size_t>((k.w - 1600) / 800 - 1));
        EXPECT_EQ(k.przeszkody, static_cast<int>(k.track.size()));
        EXPECT_EQ(k.track.front()->x, 800);
        int points = 0;
        for (std::size_t i = 0; i < k.track.size(); ++i) {
            points += k.track[i]->agilityO->punkty;
            EXPECT_LT(k.track[i]->x, k.w - 800) << "every obstacle stands before the course's end";
            // Obstacles follow each other at the previous one's width plus 600. So POPRZECZKA1 at
            // 800 puts the next at 800 + 120 + 600 = 1520.
            if (i > 0) EXPECT_EQ(k.track[i]->x - k.track[i - 1]->x, k.track[i - 1]->agilityO->width + 600);
        }
        // maxPoints must allow at least every obstacle taken.
        EXPECT_GE(k.maxPoints, points);
        if (c.level == 0) {
            EXPECT_EQ(k.track.size(), 5u);
            EXPECT_EQ(k.track.back()->agilityO->id, "OBRECZ");
        }
    }
}

TEST_F(AgilityContest, SpeedButtonsAndTheClock) {
    // The three cases fit 0.8 + value / 250.
    EXPECT_FLOAT_EQ(TKonkursAgility::speedFactor(0), 0.8f);
    EXPECT_FLOAT_EQ(TKonkursAgility::speedFactor(50), 1.0f);
    EXPECT_FLOAT_EQ(TKonkursAgility::speedFactor(100), 1.2f);
    const struct {
        const char *obstacle, *button;
    } buttons[] = {{"POPRZECZKA1", "poprzeczka"}, {"tunel", "tunel"}, {"OBRECZ", "obrecz"},
                   {"RAMPA2", "rampa2"},          {"RAMPA1", ""},     {"", ""}};
    for (const auto& b : buttons)
        EXPECT_EQ(TKonkursAgility::buttonFor(b.obstacle), b.button) << b.obstacle;
    // In the END state the last field stays 00, and 75 seconds read as 01:15:00.
    k.state = "END";
    for (auto [seconds, text] :
         {std::pair{0, "00:00:00"}, {9, "00:09:00"}, {75, "01:15:00"}, {600, "10:00:00"}}) {
        k.czas = seconds;
        EXPECT_EQ(k.timeText(), text) << "once the race is over the hundredths read 00";
    }
}

TEST_F(AgilityContest, TheRightButtonInTimeTakesTheObstacleOtherwiseTheDogStepsAside) {
    const struct {
        const char* name;
        float distance;       // of the obstacle from the dog when the button is pressed
        const char* pressed;  // "" none
        int taken, passed, points;
    } cases[] = {
        {"right button when near", 200, "poprzeczka", 1, 0, 10},
        {"no button", 200, "", 0, 1, 0},
        {"another button", 200, "tunel", 0, 1, 0},
        {"right button while still far", 400, "poprzeczka", 0, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        k.prepareCourse(0);
        // Fixing the first obstacle to POPRZECZKA1 makes a take worth exactly 10 points.
        k.track.front()->agilityO = findAgilityObject("POPRZECZKA1");
        k.punkty = k.przeszkodyPrzeskoczone = k.przeszkodyOminiete = 0;
        k.state = "START";
        // obstn of -1 lets _nextObstacle make track[0] the first obstacle.
        k.obstn = -1;
        k._nextObstacle();
        k.omijaj = k.blisko = k._maPrzebycPrzeszkode = 0;
        k.runSpeed = 4;
        k.gui = std::make_shared<TGui>();
        // The course scrolled so the first obstacle is `distance` ahead of the dog.
        k.sx = TKonkursAgility::kDogX + c.distance - k.track.front()->x;
        k._updateRace();
        // This stands in for a press. It counts only while the obstacle is near (blisko), the dog
        // is not stepping aside, and the button matches. At distance 400 blisko is still 0, so the
        // dog steps aside.
        if (*c.pressed && k.blisko && k.omijaj == 0 &&
            TKonkursAgility::buttonFor(k.firstObst->agilityO->id) == c.pressed)
            k._maPrzebycPrzeszkode = 1;
        // Run until the obstacle is reached.
        for (int i = 0; i < 200 && k.przeszkodyPrzeskoczone + k.przeszkodyOminiete == 0; ++i)
            k._updateRace();
        EXPECT_EQ(k.przeszkodyPrzeskoczone, c.taken);
        EXPECT_EQ(k.przeszkodyOminiete, c.passed);
        EXPECT_EQ(k.punkty, c.points);
        // Stepping aside past it counts it once; the dog is back on its line before the next one.
        for (int i = 0; i < 150; ++i)
            k._updateRace();
        EXPECT_EQ(k.przeszkodyOminiete, c.passed);
        EXPECT_EQ(k.omijaj, 0);
        EXPECT_EQ(k.firstObst, k.track[1]);
    }
}

}  // namespace
