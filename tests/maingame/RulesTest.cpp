// Pure rules of the main screen: which places are the house, how far a wide
// background scrolls, how fades step, and which of GUI, equipment and element
// is under the mouse.
#include <gtest/gtest.h>

#include "app/Hooks.h"
#include "app/MainGame.h"
#include "dog/Choroba.h"
#include "dog/Dog.h"
#include "dog/GameTime.h"
#include "frame/Fade.h"
#include "frame/Fonts.h"
#include "frame/MyWindow.h"
#include "frame/PopUp.h"
#include "gui/Gui.h"
#include "gui/Mouse.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "platform/Pixmap.h"
#include "progress/Game.h"
#include "support/ScreenDriver.h"
#include "world/Element.h"
#include "world/LocationTask.h"
#include "world/Lokacja.h"
#include "world/Wyposarzenie.h"
#include "world/Zabawka.h"

// Each id is checked against both predicates, so outsideLocation must be the exact negation of
// houseLocation. The mixed-case ids ("kuchnia", "Lazienka", "ogrod") are expected to match, so
// case is ignored, and the empty id counts as outside.
TEST(MainGameRules, HouseAndOutsidePlaces) {
    const struct {
        const char* id;
        bool house;
    } cases[] = {{"SALON", true},       {"kuchnia", true}, {"Lazienka", true}, {"SYPIALNIA", true},
                 {"ogrod", true},       {"LAKA", false},   {"PARK", false},    {"jezioro", false},
                 {"WETERYNARZ", false}, {"", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(TMainGame::houseLocation(c.id), c.house) << c.id;
        EXPECT_EQ(TMainGame::outsideLocation(c.id), !c.house) << c.id;
    }
}

// clampScroll adds dx to x and holds the result between 800 - width and 0. For example, -700 +
// -200 = -900 is held at 800 - 1600 = -800. When width is 800 or less the range collapses, so the
// result stays 0.
TEST(MainGameRules, ScrollStaysWithinTheBackground) {
    const struct {
        float x, dx, width, expected;
    } cases[] = {
        {0, -100, 1600, -100},     // inside the range
        {-700, -200, 1600, -800},  // held at 800 - width
        {-100, 300, 1600, 0},      // held at the left edge
        {0, -50, 800, 0},          // a background as wide as the frame never moves
        {0, -50, 600, 0},          // nor does a narrower one
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(TMainGame::clampScroll(c.x, c.dx, c.width), c.expected)
            << c.x << " + " << c.dx << " in " << c.width;
}

// stepFade moves value toward target by speed * delta and stops there. For example, 0.95 + 0.1 =
// 1.05 stops at 1, and delta 2 doubles the step, so 0 becomes 0.2.
TEST(MainGameRules, FadesStepTowardTheirTargetAndStopThere) {
    const struct {
        float value, target, speed, delta, expected;
    } cases[] = {
        {1, 0, 0.1f, 1, 0.9f}, {0, 1, 0.1f, 1, 0.1f},       {0.95f, 1, 0.1f, 1, 1},  {0.05f, 0, 0.1f, 1, 0},
        {0, 1, 0.1f, 2, 0.2f}, {0.5f, 0.5f, 0.1f, 1, 0.5f}, {1, 0, 0.05f, 1, 0.95f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(stepFade(c.value, c.target, c.speed, c.delta), c.expected);
    // Ten black-fade steps at 60 frames per second cover the whole way.
    float f = 1;
    for (int i = 0; i < 10; ++i)
        f = stepFade(f, 0, 0.1f, 1);
    // EXPECT_NEAR rather than an exact check, because ten float subtractions of 0.1 leave rounding
    // error.
    EXPECT_NEAR(f, 0, 1e-5);
}

namespace {
// Only the size of the picture matters here: hover hit areas in these tests follow the image
// dimensions.
ImageRef blankImage(int w, int h) {
    TPixmap pm(w, h);
    return LoadImage(pm);
}

// A kitchen with the fridge, a cupboard picture at (100, 100) 200 x 200 and a
// bowl element at (150, 150) 60 x 40 lying under the cupboard.
class MainGameHover : public ::testing::Test {
  protected:
    TMainGame screen;
    LokacjaRef kitchen = std::make_shared<TLokacja>();
    ObWyposarzenieRef fridge, cupboard;
    ObElementRef bowl;

    // Hooks and headless mode are set before any picture is built. The cupboard then spans x and y
    // 100..300, and the bowl spans x 150..210 and y 150..190. The fridge gets neither an image nor
    // a position; the tests expect a fixed rectangle for it.
    void SetUp() override {
        installProgramHooks();
        SetHeadless(true);
        screen.gui = std::make_shared<TGui>();
        kitchen->id = "KUCHNIA";
        fridge = std::make_shared<TObWyposarzenie>();
        fridge->wyp = std::make_shared<TWyposarzenie>();
        fridge->wyp->typ = "KUCHNIA-LODOWKA";
        cupboard = std::make_shared<TObWyposarzenie>();
        cupboard->wyp = std::make_shared<TWyposarzenie>();
        cupboard->wyp->typ = "KUCHNIA-SZAFKA";
        cupboard->wyp->img = blankImage(200, 200);
        cupboard->wyp->dim.x = 100;
        cupboard->wyp->dim.y = 100;
        kitchen->wyposarzenie = {fridge, cupboard};
        bowl = std::make_shared<TObElement>();
        bowl->_element = std::make_shared<TElement>();
        bowl->_element->id = "MISKA-JEDZENIE";
        bowl->_element->img = blankImage(60, 40);
        bowl->elementId = "MISKA-JEDZENIE";
        bowl->x = 150;
        bowl->y = 150;
        kitchen->elementy = {bowl};
        screen.lokacja = kitchen;
    }

    // The global mouse and the GUI's _over id are set first, because both hover updates read them.
    // Equipment hover is then updated before element hover.
    void hoverAt(int x, int y, const std::string& guiOver = "") {
        mouse.x = x;
        mouse.y = y;
        screen.gui->_over = guiOver;
        screen._updateEquipOver();
        screen._updateElementsOver();
    }
};
}  // namespace

// The point (160, 160) lies inside both the cupboard and the bowl; only the cupboard is expected.
TEST_F(MainGameHover, EquipmentWinsOverAnElementBeneathIt) {
    hoverAt(160, 160);
    EXPECT_EQ(screen.equip, cupboard);
    EXPECT_EQ(screen.element, nullptr);
}

TEST_F(MainGameHover, AnElementAloneIsHovered) {
    kitchen->wyposarzenie = {fridge};
    hoverAt(160, 160);
    EXPECT_EQ(screen.equip, nullptr);
    EXPECT_EQ(screen.element, bowl);
    // 220 is past the bowl's right edge at 150 + 60 = 210.
    hoverAt(220, 160);  // right of the bowl's picture
    EXPECT_EQ(screen.element, nullptr);
}

TEST_F(MainGameHover, AGuiWidgetHidesPicturesButNotTheFridge) {
    // A non-empty _over id blocks equipment found by its picture but, per the next check, not the
    // fridge's fixed rectangle.
    hoverAt(160, 160, "zakupy");
    EXPECT_EQ(screen.equip, nullptr);
    hoverAt(583, 67, "zakupy");  // the fridge's fixed rectangle, top-left corner
    EXPECT_EQ(screen.equip, fridge);
    hoverAt(583 + 146, 67);  // just outside it (the right edge itself still counts)
    EXPECT_EQ(screen.equip, nullptr);
}

TEST_F(MainGameHover, NothingIsHoveredWithAToyInHand) {
    screen.zabawka = std::make_shared<TZabawka>();
    hoverAt(583 + 10, 67 + 10);
    EXPECT_EQ(screen.equip, nullptr);
    // With the cupboard removed, the bowl is not covered, so only the toy in hand can block it.
    kitchen->wyposarzenie.clear();
    hoverAt(160, 160);
    EXPECT_EQ(screen.element, nullptr);
}

TEST(MainGameScroll, MoveScreenClampsAndMovesTheExitsByTheAppliedAmount) {
    SetHeadless(true);
    TMainGame screen;
    auto park = std::make_shared<TLokacja>();
    park->id = "PARK";
    // Four 400-wide pictures give the 1600-wide background that clampScroll limits against.
    park->tlo.img = {blankImage(400, 10), blankImage(400, 10), blankImage(400, 10), blankImage(400, 10)};
    auto out = std::make_shared<TLocOut>();
    out->box = {700, 100, 50, 50, 0, 0};
    park->outs = {out};
    park->moveBox = {-300, 100, 300, 500};
    screen.lokacja = park;

    screen.moveScreen(-300, 0);
    EXPECT_FLOAT_EQ(park->x, -300);
    EXPECT_EQ(out->box[0], 400);
    // The move box shifts 2.75 times the applied amount: -300 + -300 * 2.75 = -1125.
    EXPECT_FLOAT_EQ(park->moveBox[0], -300 - 300 * 2.75f);

    screen.moveScreen(-900, 0);  // only 500 more fit into 1600 - 800
    EXPECT_FLOAT_EQ(park->x, -800);
    // The exit moves by the applied -500, not the requested -900: 400 - 500 = -100.
    EXPECT_EQ(out->box[0], -100);

    screen.lockScreen();
    screen.moveScreen(100, 0);
    // After lockScreen, moveScreen leaves the offset unchanged.
    EXPECT_FLOAT_EQ(park->x, -800);
}

namespace {
// The garden's track opens for a rested, healthy dog between 8:00 and 17:59;
// otherwise the main screen says why not.
TEST(MainGameTrack, OnlyARestedHealthyDogTrainsAndOnlyInTheDay) {
    // Refusal popups are only checked through driver::popups, which needs the screens opened.
    ASSERT_TRUE(driver::openScreens());
    installProgramHooks();
    // Energy 35 passes and 34.9 does not; hours 8 through 17 pass. Tiredness is reported before
    // illness (20, ill, at 22 gives "tired"), and illness before the hour (90, ill, at 22 gives
    // "ill").
    const struct {
        float energy;
        bool ill;
        int hour;
        const char* refusal;  // "" when the track opens
    } cases[] = {
        {90, false, 8, ""},     {35, false, 12, ""},     {90, false, 17, ""},
        {90, false, 7, "hour"}, {90, false, 18, "hour"}, {34.9f, false, 12, "tired"},
        {90, true, 12, "ill"},  {20, true, 22, "tired"}, {90, true, 22, "ill"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.energy) + (c.ill ? " ill at " : " at ") + std::to_string(c.hour));
        // Resetting the driver and building a fresh screen keeps popups and tasks from one case
        // out of the next.
        driver::reset();
        TMainGame screen;
        screen.piesZmeczonyTxt = "tired";
        screen.piesNieCwiczyBoChoryTxt = "ill";
        screen.niewlasciwaPoraNaCwiczeniaTxt = "hour";
        game.dog = std::make_shared<TDog>();
        game.dog->potrzeba[2] = c.energy;
        if (c.ill) game.dog->choroby.push_back(std::make_shared<TChoroba>());
        gameTime.data.h = c.hour;
        screen.TASK_goToTor();
        // An empty refusal string marks a case where the track opens.
        if (*c.refusal) {
            EXPECT_EQ(screen.task, nullptr);
            EXPECT_EQ(driver::popups, std::vector<std::string>{c.refusal});
        } else {
            ASSERT_NE(screen.task, nullptr);
            EXPECT_EQ(screen.task->id, "TOR");
            EXPECT_TRUE(driver::popups.empty());
        }
    }
    // game.dog is global, so it is cleared to keep later tests from seeing this dog.
    game.dog = nullptr;
}
}  // namespace
