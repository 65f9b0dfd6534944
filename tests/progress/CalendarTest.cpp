// The calendar's pages and the names of contests: what the calendar screen,
// its summary and the locations panel read.
#include <gtest/gtest.h>

#include "app/Hooks.h"
#include "dog/GameTime.h"
#include "platform/Random.h"
#include "progress/DaneKonkursow.h"
#include "progress/Game.h"
#include "progress/Kalendarz.h"
#include "progress/PanelKonkursu.h"

namespace {

// Resets the global state these tests share: program hooks, random seed 11, a fresh game, and a
// fresh game clock with a new game started. It also fills in the contest-kind, level and summary
// names that the calendar screens join into their texts.
class Calendar : public ::testing::Test {
  protected:
    void SetUp() override {
        installProgramHooks();
        SeedRnd(11);
        game = TGame();
        gameTime = TGameTime();
        gameTime.startNewGame();
        panelKonkursu.konkursTxt = {"konkurs piękności", "agility", "konkurs posłuszeństwa"};
        panelKonkursu.rodzajTxt = {"Szczenięcy", "Amatorski", "Mistrzowski", "Światowy"};
        daneKonkursow.txtPoziom = {"Jeszcze bez wygranej:", "Poziom 1:", "Poziom 2:", "Poziom 3:", "Mistrz:"};
        daneKonkursow.txtTyp = {"piękność", "agility", "posłuszeństwo"};
    }
    // Clears the game and the calendar's current page, so no later test sees a page from this
    // test's game.
    void TearDown() override {
        game = TGame();
        kalendarz.aktDay = nullptr;
    }
};

// Each dodajDzien appends a day numbered one past the last and makes it the current day. It takes
// the first of the four upcoming contests as today's kind and level, and the upcoming list is back
// at four afterwards.
TEST_F(Calendar, EachNewDayIsThePageAfterTheLastAndTakesTheNextContest) {
    for (int day = 1; day <= 5; ++day) {
        ASSERT_EQ(gameTime.najblizsze.size(), 4u);
        const auto next = gameTime.najblizsze.front();
        game.dodajDzien();
        EXPECT_EQ(game.dni.size(), static_cast<std::size_t>(day));
        EXPECT_EQ(game.dzien, game.dni.back());
        EXPECT_EQ(game.dzien->nr, day);
        EXPECT_EQ(gameTime.konkurs, next->konkurs) << "today's contest was the first upcoming one";
        EXPECT_EQ(gameTime.rodzaj, next->rodzaj);
        EXPECT_EQ(gameTime.najblizsze.size(), 4u) << "four upcoming contests again";
        // The first page is only shown when the calendar opens; later ones at once.
        EXPECT_EQ(kalendarz.aktDay == game.dzien, day > 1);
    }
}

// With three days, prepare opens on the last page. nextDay on the last page and prevDay on the
// first page leave the page unchanged.
TEST_F(Calendar, LeafingStopsAtTheFirstAndTheLastPage) {
    for (int i = 0; i < 3; ++i)
        game.dodajDzien();
    kalendarz.prepare();
    EXPECT_EQ(kalendarz.aktDay->nr, 3);
    kalendarz.nextDay();
    EXPECT_EQ(kalendarz.aktDay->nr, 3);
    kalendarz.prevDay();
    kalendarz.prevDay();
    kalendarz.prevDay();
    EXPECT_EQ(kalendarz.aktDay->nr, 1);
    kalendarz.nextDay();
    EXPECT_EQ(kalendarz.aktDay->nr, 2);
}

// contestName puts the level name from rodzajTxt before the kind name from konkursTxt, with one
// space between them. A kind outside 0..2 or a level outside 0..3 gives an empty string. Example:
// kind 1, level 3 gives "Światowy agility".
TEST(ContestNames, LevelThenKindAndNothingOutOfRange) {
    panelKonkursu.konkursTxt = {"konkurs piękności", "agility", "konkurs posłuszeństwa"};
    panelKonkursu.rodzajTxt = {"Szczenięcy", "Amatorski", "Mistrzowski", "Światowy"};
    const struct {
        int kind, level;
        const char* name;
    } cases[] = {
        {0, 0, "Szczenięcy konkurs piękności"},
        {1, 3, "Światowy agility"},
        {2, 1, "Amatorski konkurs posłuszeństwa"},
        {3, 0, ""},
        {0, 4, ""},
        {-1, 0, ""},
        {0, -1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(panelKonkursu.contestName(c.kind, c.level), c.name) << c.kind << " " << c.level;
}

// line(kind) takes the txtPoziom entry for the level reached in that kind and adds the kind's
// name. The level is clamped into 0..4, so -2 reads as no win yet and 7 as the champion line.
TEST_F(Calendar, TheSummaryNamesTheLevelReachedInEachKind) {
    const struct {
        int reached;
        const char* line;
    } cases[] = {
        {0, "Jeszcze bez wygranej: piękność"},
        {1, "Poziom 1: piękność"},
        {3, "Poziom 3: piękność"},
        {4, "Mistrz: piękność"},
        {7, "Mistrz: piękność"},
        {-2, "Jeszcze bez wygranej: piękność"},
    };
    for (const auto& c : cases) {
        game.poziomKonkursu[0] = c.reached;
        EXPECT_EQ(daneKonkursow.line(0), c.line) << c.reached;
    }
    // Each kind reads its own entry of poziomKonkursu, so levels 2 and 4 in kinds 1 and 2 give
    // their own lines.
    game.poziomKonkursu = {0, 2, 4};
    EXPECT_EQ(daneKonkursow.line(1), "Poziom 2: agility");
    EXPECT_EQ(daneKonkursow.line(2), "Mistrz: posłuszeństwo");
}

}  // namespace

// The page's day count in either language's order, and in the plain form of a
// table that does not place the number.
TEST(CalendarDayCount, NumberGoesWhereTheTextPutsIt) {
    const struct {
        int day;
        const char* text;
        const char* shown;
    } cases[] = {{3, "#DZIEN#. dzień razem", "3. dzień razem"},
                 {12, "Day #DZIEN# together", "Day 12 together"},
                 {1, "dzień razem", "1. dzień razem"}};
    // dayCountText puts the number where #DZIEN# stands, in either word order. A text without the
    // marker gets the number, a period and a space in front, e.g. day 1 gives "1. dzień razem".
    for (const auto& c : cases)
        EXPECT_EQ(dayCountText(c.day, c.text), c.shown) << c.text;
}
