/*
 * Checks TTekstManager, which reads txt/teksty.txt as calendar remarks and txt/popUpTxt.txt as up
 * to 100 pop-up lines from the current folder. Pop-ups are fetched by a 1-based number and fall
 * back to the beyond-length text. Marker replacement asks a TTekstContext of callbacks for the
 * dog, breed, contest and level. Calendar remarks can also be shown from a language subfolder such
 * as txt/en/ and saved back in the base language by their line.
 */
#include <gtest/gtest.h>

#include <set>

#include "TestUtil.h"
#include "datafiles/TekstManager.h"
#include "platform/ContentLanguage.h"
#include "platform/Files.h"
#include "platform/Random.h"

namespace {

// The text returned for any pop-up number outside the table, and held by table slots that no line
// filled.
const std::string kBeyond = "(BEYOND TEXT ARRAY LENGTH!)";

// Runs each test inside its own content folder holding txt/ tables.
class TekstManagerTest : public ::testing::Test {
  protected:
    // The tables are read by relative path, so each test works from its own scratch folder and
    // TearDown goes back.
    void SetUp() override {
        previous = CurrentDir();
        dir = scratchDir();
        ASSERT_TRUE(ChangeDir(dir));
    }
    void TearDown() override { ChangeDir(previous); }
    void tables(const std::string& teksty, const std::string& popUps) {
        writeFile(dir + "/txt/teksty.txt", teksty);
        writeFile(dir + "/txt/popUpTxt.txt", popUps);
    }
    // Each callback returns a fixed value. The name callbacks give "" outside 0–2 for contests and
    // 0–3 for levels, which is what empties a level name below 0 or above 3.
    static TTekstContext context(int konkurs, int poziom) {
        static const std::vector<std::string> konkursy = {"pieknosci", "agility", "posluszenstwa"};
        static const std::vector<std::string> poziomy = {"lokalny", "regionalny", "krajowy",
                                                         "miedzynarodowy"};
        TTekstContext c;
        c.dogName = [] { return std::string("Reks"); };
        c.rasaName = [] { return std::string("Beagle"); };
        c.konkurs = [konkurs] { return konkurs; };
        c.poziom = [poziom] { return poziom; };
        c.konkursName = [](int i) { return i >= 0 && i < 3 ? konkursy[i] : std::string(); };
        c.poziomName = [](int i) { return i >= 0 && i < 4 ? poziomy[i] : std::string(); };
        return c;
    }
    std::string previous, dir;
};

TEST_F(TekstManagerTest, SetupReadsBothTables) {
    std::string popUps;
    for (int i = 1; i <= 105; ++i)
        popUps += "komunikat " + IntToText(i) + "\n";
    tables("Start\nDrugi\nTrzeci\n", popUps);
    TTekstManager m;
    ASSERT_TRUE(m.setup());
    EXPECT_EQ(m.missingTable, "");
    EXPECT_EQ(m.KalendarzTxt, (std::vector<std::string>{"Start", "Drugi", "Trzeci"}));
    EXPECT_EQ(m.getKalendarzStartTxt(), "Start");
    EXPECT_EQ(m.txt[0], "komunikat 1");
    EXPECT_EQ(m.txt[99], "komunikat 100");  // lines beyond 100 are ignored
    EXPECT_EQ(m.getPopUpText(100), "komunikat 100");
    // Numbering is 1-based: 0 and 101 both fall outside the 100 lines.
    EXPECT_EQ(m.getPopUpText(0), kBeyond);
    EXPECT_EQ(m.getPopUpText(101), kBeyond);
}

TEST_F(TekstManagerTest, ShortPopUpTableLeavesTheRestBeyond) {
    tables("", "jeden\ndwa\n");
    TTekstManager m;
    ASSERT_TRUE(m.setup());
    EXPECT_EQ(m.txt[1], "dwa");
    // Slots past the two lines read hold kBeyond; an empty calendar table gives "" for both the
    // start and the random remark.
    EXPECT_EQ(m.txt[2], kBeyond);
    EXPECT_EQ(m.getKalendarzStartTxt(), "");
    EXPECT_EQ(m.getKalendarzRandomTxt(), "");
}

TEST_F(TekstManagerTest, MissingTablesAreNamed) {
    TTekstManager m;
    // teksty.txt is checked first, so with neither table present it is the one named; once it
    // exists, popUpTxt.txt is named.
    EXPECT_FALSE(m.setup());
    EXPECT_EQ(m.missingTable, "txt/teksty.txt");
    writeFile(dir + "/txt/teksty.txt", "a\n");
    EXPECT_FALSE(m.setup());
    EXPECT_EQ(m.missingTable, "txt/popUpTxt.txt");
}

TEST_F(TekstManagerTest, RandomRemarkSkipsTheFirstLine) {
    struct Case {
        std::string teksty;
        std::set<std::string> possible;
    };
    const Case cases[] = {
        {"jedyna\n", {"jedyna", ""}},  // Rand(2, 1) is 1 or 2
        {"start\nb\nc\n", {"b", "c"}},
    };
    // The fixed seed keeps the draws repeatable, and 200 draws are enough to see every possible
    // line; with three lines the first is never drawn.
    SeedRnd(4321);
    for (const auto& c : cases) {
        tables(c.teksty, "");
        TTekstManager m;
        ASSERT_TRUE(m.setup());
        std::set<std::string> seen;
        for (int i = 0; i < 200; ++i)
            seen.insert(m.getKalendarzRandomTxt());
        EXPECT_EQ(seen, c.possible) << c.teksty;
    }
}

TEST_F(TekstManagerTest, MarkersAreReplaced) {
    struct Case {
        int konkurs, poziom;
        std::string in, out;
    };
    const Case cases[] = {
        {1, 2, "#KONKURS# i #KONKURS#", "agility i agility"},
        {0, 1, "Poziom #POZIOM#, nizej #POZIOM_MNIEJ#, wyzej #POZIOM_WIECEJ#",
         "Poziom regionalny, nizej lokalny, wyzej krajowy"},
        {2, 0, "[#POZIOM_MNIEJ#]", "[]"},
        {2, 3, "[#POZIOM_WIECEJ#]", "[]"},
        {0, 0, "#imie# #IMIE# #RASA#", "#imie# #IMIE# #RASA#"},  // dog names are przetworzTekst2's
        {0, 0, "bez zmian", "bez zmian"},
    };
    for (const auto& c : cases) {
        TTekstManager m;
        m.setContext(context(c.konkurs, c.poziom));
        EXPECT_EQ(m.przetworzTekst(c.in), c.out) << c.in;
    }

    TTekstManager m;
    m.setContext(context(0, 0));
    EXPECT_EQ(m.przetworzTekst2("#IMIE# (#RASA#) i #IMIE#"), "Reks (Beagle) i Reks");

    // Without a context every marker gives "".
    TTekstManager bare;
    EXPECT_EQ(bare.przetworzTekst("[#KONKURS#][#POZIOM#][#POZIOM_WIECEJ#]"), "[][][]");
    EXPECT_EQ(bare.przetworzTekst2("[#IMIE#][#RASA#]"), "[][]");
}

TEST_F(TekstManagerTest, PopUpTextsAreProcessed) {
    tables("x\n", "Dzis #KONKURS#, poziom #POZIOM#\n");
    TTekstManager m;
    ASSERT_TRUE(m.setup());
    m.setContext(context(2, 3));
    // Pop-up texts go through marker replacement: contest 2 and level 3 become posluszenstwa and
    // miedzynarodowy.
    EXPECT_EQ(m.getPopUpText(1), "Dzis posluszenstwa, poziom miedzynarodowy");
}

}  // namespace

// A calendar remark kept with a day is shown in the content language and saved
// in the base language, matched by its line; other texts pass through.
TEST_F(TekstManagerTest, CalendarRemarksFollowTheLanguageByTheirLine) {
    tables("Witaj, #IMIE#!\nSpacer w parku.\nDeszczowy dzien.\n", "x\n");
    writeFile(dir + "/txt/en/teksty.txt", "Welcome, #IMIE#!\nA walk in the park.\nA rainy day.\n");
    SetContentLanguage("en");
    // setup runs while the content language is en. The shown lines below stay English even after
    // the language is set back to pl.
    TTekstManager m;
    ASSERT_TRUE(m.setup());
    SetContentLanguage("pl");
    const struct {
        const char* kept;
        const char* shown;
        const char* saved;
    } cases[] = {
        {"Spacer w parku.", "A walk in the park.", "Spacer w parku."},  // written in Polish
        {"A rainy day.", "A rainy day.", "Deszczowy dzien."},           // written in English
        {"Welcome, #IMIE#!", "Welcome, #IMIE#!", "Witaj, #IMIE#!"},     // placeholders kept for later
        {"Something else", "Something else", "Something else"},         // not a remark
        {"", "", ""},
    };
    for (const auto& c : cases) {
        // A remark in either language is found by its line: "A rainy day." is the third en line,
        // so it is saved as the third base line, "Deszczowy dzien.". Text found in neither table
        // passes through both ways unchanged.
        EXPECT_EQ(m.kalendarzTxtToShow(c.kept), c.shown) << c.kept;
        EXPECT_EQ(m.kalendarzTxtToSave(c.kept), c.saved) << c.kept;
    }
}
