// The garden's training track: its ten places, placing and taking down
// obstacles against the cash, the view's limits, and a run from "go" to the
// dog's bark, which counts as the day's training at midnight.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/Hooks.h"
#include "contests/TorCwiczen.h"
#include "dog/Dog.h"
#include "dog/DogManager.h"
#include "dog/GameTime.h"
#include "frame/Fonts.h"
#include "frame/MyWindow.h"
#include "frame/PopUp.h"
#include "frame/UserFolder.h"
#include "gui/Delta.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"
#include "platform/Random.h"
#include "progress/Game.h"
#include "support/ScreenDriver.h"
#include "support/TempFiles.h"
#include "world/AgilityObject.h"
#include "world/CashManager.h"
#include "world/Particles.h"

namespace {

// Every test works on the one global track object through the reference t, so SetUp must put back
// each field a test may change: state, tool, gui, view and ground.
class TrainingTrack : public ::testing::Test {
  protected:
    // Screens are opened once for the whole suite; if that fails, the ASSERT fails the suite
    // set-up before any test draws.
    static void SetUpTestSuite() { ASSERT_TRUE(driver::openScreens()); }
    void SetUp() override {
        installProgramHooks();
        driver::reset();
        // A fixed seed and delta set to 1 make the run's frames play out the same way every time
        // the tests run.
        SeedRnd(7);
        delta = 1;
        userFolder = scratchDir("track");
        std::filesystem::create_directories(userFolder + "/data");
        std::filesystem::create_directories(userFolder + "/saves");
        // The four obstacles are rebuilt from scratch, so a case that calls SetUp again starts
        // with the same catalogue; their prices 150, 350, 550 and 250 drive the cash cases.
        agilityObjects.clear();
        for (auto [id, width, points, price] : {std::tuple{"POPRZECZKA1", 120, 10, 150},
                                                {"TUNEL", 220, 15, 350},
                                                {"RAMPA2", 260, 20, 550},
                                                {"OBRECZ", 110, 25, 250}}) {
            auto o = std::make_shared<TAgilityObject>();
            o->id = id;
            o->width = width;
            o->punkty = points;
            o->cena = price;
            o->minOd = 60;
            o->animacja = "skok";
            agilityObjects.push_back(o);
        }
        game = TGame();
        game.dog = std::make_shared<TDog>();
        game.dog->name = "Reks";
        game.dog->model = std::make_shared<TDogModel>();
        // The animations a run plays, each a second long.
        auto mesh = std::make_shared<TDogMesh>();
        for (const char* id : {"nic", "bieg", "skok", "tunel", "szczekaj", "ruchnudy1"}) {
            auto a = std::make_shared<TDogAnimation>();
            a->id = id;
            a->endTime = 60;
            mesh->animations.push_back(a);
        }
        game.dog->model->_dogMesh = mesh;
        // Every need starts at 90. The tired-dog test lowers index 2 to 20 to end training, and
        // the run test expects a run to lower it.
        game.dog->potrzeba.fill(90);
        // Traits start at 50 so the midnight change shows as a one-point step, e.g. index 0 going
        // from 50 to 49.
        game.dog->cecha = {50, 50, 50, 50, 50};
        game.createAgility();
        cashManager.kasa = 1000;
        // The pop-up texts are set to short known strings so the tests can compare the pop-ups the
        // driver records.
        t.nieMaPrzeszkod = "no obstacles";
        t.zmeczonyPies = "tired";
        t.layGround();
        t.state = "begin";
        t.agObject = nullptr;
        t.gui = nullptr;
    }
    void TearDown() override {
        agilityObjects.clear();
        clearParticles();
        game = TGame();
    }
    // The screen x of a place with the view where it is.
    float onScreen(int place) const { return game.agility[static_cast<std::size_t>(place - 1)]->x + t.sx; }
    // The view moved so that the place stands at screen x 300.
    void showPlace(int place) { t.sx = 300 - game.agility[static_cast<std::size_t>(place - 1)]->x; }
    TTorCwiczen& t = torCwiczen;
};

TEST_F(TrainingTrack, ANewGameHasTenEmptyPlacesAlongTheGarden) {
    ASSERT_EQ(game.agility.size(), 10u);
    for (int i = 1; i <= 10; ++i) {
        const auto& p = game.agility[static_cast<std::size_t>(i - 1)];
        EXPECT_EQ(p->nr, i);
        // Place i lies at 500 + 1000·i, so place 1 is at 1500 and place 10 at 10500, all on ground
        // line y 410.
        EXPECT_EQ(p->x, 500.0f + 1000.0f * i);
        EXPECT_EQ(p->y, 410.0f);
        EXPECT_EQ(p->agilityO, nullptr);
    }
    EXPECT_EQ(t.w, 400.0f * TTorCwiczen::kSegments) << "the strip reaches past the last place";
}

TEST_F(TrainingTrack, PlacingChargesThePriceAndEndsWhenTheCashWouldNotPayForAnother) {
    const struct {
        const char* name;
        int cash;
        const char* obstacle;
        float pointerFromPlace;  // x of the pointer from place 3's screen x
        bool occupied;           // place 3 already holds an obstacle
        bool placed;
        int cashAfter;
        bool stillPlacing;
    } cases[] = {
        {"cash for more copies", 1000, "POPRZECZKA1", 100, false, true, 850, true},
        {"exactly enough", 350, "TUNEL", 100, false, true, 0, false},
        {"enough for this one only", 500, "TUNEL", -200, false, true, 150, false},
        {"too far from the place", 1000, "POPRZECZKA1", 300, false, false, 1000, true},
        {"the place is taken", 1000, "POPRZECZKA1", 100, true, false, 1000, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs again for each case so cash, places and state start fresh. With 1000 cash, a
        // 150 placement leaves 850, enough for another copy, so placing continues in CONSTRUCT.
        // With 350 cash, a 350 tunnel leaves 0, so placing ends back in begin.
        SetUp();
        cashManager.kasa = c.cash;
        showPlace(3);
        // Place 3 is filled by hand, so the placement must be refused and nothing charged.
        if (c.occupied) game.agility[2]->agilityO = findAgilityObject("OBRECZ");
        t.startPlacing(findAgilityObject(c.obstacle));
        ASSERT_TRUE(t.placing());
        // The pointer is given relative to place 3 on screen: offsets 100 and -200 are within
        // reach, 300 is not.
        EXPECT_EQ(t.placeObstacle(onScreen(3) + c.pointerFromPlace, 420), c.placed);
        EXPECT_EQ(cashManager.kasa, c.cashAfter);
        if (c.placed) {
            EXPECT_EQ(game.agility[2]->agilityO->id, c.obstacle);
        }
        EXPECT_EQ(t.placing(), c.stillPlacing);
        EXPECT_EQ(t.state, c.stillPlacing ? "CONSTRUCT" : "begin");
        // Only place 3, index 2, may change; every other place must stay empty in every case.
        for (std::size_t i = 0; i < 10; ++i) {
            if (i != 2) {
                EXPECT_EQ(game.agility[i]->agilityO, nullptr) << "only the place near the pointer";
            }
        }
    }
}

TEST_F(TrainingTrack, TakingDownRefundsTheFullPriceAndIsSaved) {
    game.agility[1]->agilityO = findAgilityObject("RAMPA2");
    cashManager.kasa = 0;
    showPlace(2);
    // Before startDemolishing no tool is held, so even a click beside an occupied place takes
    // nothing down.
    EXPECT_FALSE(t.demolish(onScreen(2) + 50, 400)) << "only with the demolition tool";
    t.startDemolishing();
    EXPECT_EQ(t.agObject->id, "DEMOLISH");
    EXPECT_FALSE(t.demolish(onScreen(2) + 400, 400)) << "nothing within reach";
    EXPECT_TRUE(t.demolish(onScreen(2) + 50, 400));
    EXPECT_EQ(game.agility[1]->agilityO, nullptr);
    // The refund is the whole 550 price of RAMPA2, taking cash from 0 to 550.
    EXPECT_EQ(cashManager.kasa, 550);
    EXPECT_FALSE(t.demolish(onScreen(2) + 50, 400)) << "an empty place gives nothing back";
    EXPECT_EQ(cashManager.kasa, 550);
    EXPECT_EQ(t.state, "DEMOLISH") << "more can be taken down until the tool is put away";
    t.cancelTool();
    EXPECT_EQ(t.state, "begin");
    EXPECT_EQ(t.agObject, nullptr);
    // The save file must hold t2 = "(EMPTY)" once place 2 has been cleared.
    EXPECT_NE(readFile(game.url + "/save.dat").find("t2 = \"(EMPTY)\""), std::string::npos);
}

TEST_F(TrainingTrack, TheViewStopsAtBothEndsAndTheDogMovesWithItOutsideARun) {
    // scrollMap keeps sx between 0 and end, which is the strip width less 800, taken as a
    // negative.
    const float end = -(t.w - 800);
    const struct {
        const char* state;
        float from, by, to;
        float dogMoves;
    } cases[] = {
        {"begin", 0, 15, 0, 0},
        {"begin", -100, -15, -115, -15 * TTorCwiczen::kModelPerPixel},
        {"begin", -10, 15, 0, 10 * TTorCwiczen::kModelPerPixel},
        {"CONSTRUCT", end + 5, -15, end, -5 * TTorCwiczen::kModelPerPixel},
        {"begin", end, -15, end, 0},
        {"start", -100, -4, -104, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.state) + " from " + std::to_string(c.from));
        t.state = c.state;
        t.sx = c.from;
        // The dog's x is reset so that each case measures only its own move.
        game.dog->model->x = 0;
        // In begin and CONSTRUCT the dog moves by the shift actually made times kModelPerPixel.
        // From -10 by 15 the view stops at 0, a shift of 10, so the dog moves 10·kModelPerPixel.
        // During a run ("start") the view moves but the dog stays.
        t.scrollMap(c.by);
        EXPECT_FLOAT_EQ(t.sx, c.to);
        EXPECT_FLOAT_EQ(game.dog->model->x, c.dogMoves);
    }
}

TEST_F(TrainingTrack, GoOnAnEmptyTrackOnlySaysSo) {
    // With all ten places empty, beginRun refuses, shows the no-obstacles pop-up once and leaves
    // the state at begin.
    EXPECT_FALSE(t.beginRun());
    ASSERT_EQ(driver::popups.size(), 1u);
    EXPECT_EQ(driver::popups[0], "no obstacles");
    EXPECT_EQ(t.state, "begin");
}

TEST_F(TrainingTrack, ARunTakesTheObstaclesEndsWithABarkAndCountsAsTraining) {
    game.agility[0]->agilityO = findAgilityObject("POPRZECZKA1");
    game.agility[3]->agilityO = findAgilityObject("TUNEL");
    // The view starts far along, so the check after beginRun shows that it is reset to 0.
    t.sx = -3000;
    ASSERT_TRUE(t.beginRun());
    EXPECT_EQ(t.state, "start");
    EXPECT_EQ(t.sx, 0) << "the run starts at the start";
    // The track keeps only the filled places 1 and 4, and the run begins at place 1.
    ASSERT_EQ(t.track.size(), 2u) << "empty places are left out";
    EXPECT_EQ(t.firstObst, game.agility[0]);
    // Place 4 lies at 500 + 1000·4 = 4500, and the run ends 600 beyond it.
    EXPECT_EQ(t.endX, 4500 + 600) << "past the last obstacle, with room for the tunnel";
    // bylTor is zeroed so the check after the run shows that the run itself set it.
    gameTime.bylTor = 0;
    const float energy = game.dog->potrzeba[2];
    // The right button each time an obstacle comes near.
    for (int frame = 0; frame < 3000 && t.state == "start"; ++frame) {
        if (t.blisko && t.omijaj == 0) t._maPrzebycPrzeszkode = 1;
        t.update();
    }
    EXPECT_EQ(t.state, "end");
    EXPECT_EQ(t.przeszkodyPrzeskoczone, 2);
    EXPECT_EQ(t.przeszkodyOminiete, 0);
    // 10 points for the bar plus 15 for the tunnel give 25.
    EXPECT_EQ(t.punkty, 25);
    EXPECT_LT(game.dog->potrzeba[2], energy) << "training tires the dog";
    EXPECT_EQ(gameTime.bylTor, 1);

    // At midnight agility (2) and cheerfulness (3) keep their points.
    game.dog->cecha = {50, 50, 50, 50, 50};
    // The other day flags are cleared so the track is the only activity counted at midnight; trait
    // 0 then drops from 50 to 49 while traits 2 and 3 stay at 50.
    gameTime.bylSpacer = gameTime.byloGlaskanie = gameTime.bylaZabawa = 0;
    gameTime.resetCechy();
    EXPECT_EQ(game.dog->cecha[2], 50);
    EXPECT_EQ(game.dog->cecha[3], 50);
    EXPECT_EQ(game.dog->cecha[0], 49);
}

TEST_F(TrainingTrack, ATiredDogEndsTheTraining) {
    // With need 2 at 20 and the fade zeroed, a single update shows the tired pop-up, starts a fade
    // with dFade 1 and ends the training.
    game.dog->potrzeba[2] = 20;
    t.fade = 0;
    t.dFade = 0;
    t.update();
    ASSERT_EQ(driver::popups.size(), 1u);
    EXPECT_EQ(driver::popups[0], "tired");
    EXPECT_EQ(t.dFade, 1);
    EXPECT_EQ(t.state, "end");
}

}  // namespace
