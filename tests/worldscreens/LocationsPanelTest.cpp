// The locations panel: opening hours and tricks that refuse a visit, one
// contest a day, contest levels, categories, and select-then-travel.
#include "app/MainGame.h"
#include "datafiles/TekstManager.h"
#include "dog/Dog.h"
#include "dog/GameTime.h"
#include "platform/Input.h"
#include "progress/Game.h"
#include "support/ScreenDriver.h"
#include "world/PanelLokacji.h"
#include "worldscreens/WorldFixture.h"

namespace {
class LocationsPanel : public WorldScreens {
  protected:
    void SetUp() override {
        WorldScreens::SetUp();
        auto& p = panelLokacji;
        p.gui = std::make_shared<TGui>();
        p.gui->loadFromText(
            "BUTTON dom { TYP = TEXT_BUTTON TXT = DOM POSITION = \"100 560\" }\n"
            "BUTTON konkursy { TYP = TEXT_BUTTON TXT = KONKURSY POSITION = \"250 560\" }\n"
            "BUTTON go { TYP = TEXT_BUTTON TXT = JEDZIEMY POSITION = \"500 560\" }\n"
            "BUTTON exit { TYP = TEXT_BUTTON TXT = WYJDZ POSITION = \"700 560\" }\n");
        p.txtZaPoznoKonkursy = "LATE-CONTEST";
        p.txtZaPoznoKosmetyczka = "LATE-BEAUTY";
        p.txtZaPoznoWeterynarz = "LATE-VET";
        // One refusal text per contest level 0 to 3, chosen by the level in gameTime.rodzaj.
        p.txtMaloSztuczek = {"FEW-0", "FEW-1", "FEW-2", "FEW-3"};
        // Rebuilds seven tiles with categories 0 to 3. A location is reused when one exists, and
        // otherwise created with place().
        p.panels.clear();
        int n = 0;
        for (const auto& [id, cat] : std::vector<std::pair<std::string, int>>{{"SALON", 0},
                                                                              {"WETERYNARZ", 1},
                                                                              {"KOSMETYCZKA", 1},
                                                                              {"PARK", 2},
                                                                              {"KONKURSPIEKNOSCI", 3},
                                                                              {"KONKURSAGILITY", 3},
                                                                              {"KONKURSPOSLUSZENSTWA", 3}}) {
            auto tile = std::make_shared<TLocationPanel>();
            tile->_lokacja = findLocation(id) ? findLocation(id) : place(id);
            tile->category = cat;
            // Four tiles to a row, 120 apart across and 150 down. For example, n = 5 gives x 270
            // and y 350.
            tile->dim = newDim(static_cast<float>(150 + 120 * (n % 4)),
                               static_cast<float>(200 + 150 * (n / 4)), 100, 100);
            p.panels.push_back(tile);
            ++n;
        }
        // A dog is required because the trick checks read game.dog's known tricks.
        game.dog = std::make_shared<TDog>();
        mainGame.lokacja = salon;
        game.lokacja = salon;
    }
    // Resets the globals set up here so later tests start without them.
    void TearDown() override {
        game.dog = nullptr;
        mainGame.lokacja = nullptr;
        mainGame.task = nullptr;
        WorldScreens::TearDown();
    }
    // Only the number of tricks matters, so empty ones are added.
    static void knowTricks(int n) {
        game.dog->znaneSztuczki.clear();
        for (int i = 0; i < n; ++i)
            game.dog->znaneSztuczki.push_back(std::make_shared<TSztuczka>());
    }
    LocationPanelRef tile(const std::string& id) const {
        for (const auto& t : panelLokacji.panels)
            if (t->_lokacja->id == id) return t;
        return nullptr;
    }
    // One left press on a tile, as the panel's update sees it.
    void pressOn(const std::string& id) {
        auto t = tile(id);
        // The pointer goes to the tile's dim x and y.
        mouse.x = static_cast<int>(t->dim.x);
        mouse.y = static_cast<int>(t->dim.y);
        mouse.leftPressed = 1;
        panelLokacji._updatePanels();
        mouse.leftPressed = 0;
    }
};
}  // namespace

TEST_F(LocationsPanel, RefusesWithTheReasonInOrder) {
    struct Case {
        const char* place;
        int hour;
        int level;
        int tricks;
        bool allowed;
        const char* popup;
    };
    // At minute 59, the vet and the beauty salon take visits from 8 to 17 and refuse at 7 and 18.
    // Contests need 3, 4, 6 and 8 tricks for levels 0 to 3. The 18:00 case at level 2 shows the
    // late refusal comes before the trick check. The park is open even at 23.
    const Case cases[] = {
        {"WETERYNARZ", 18, 0, 0, false, "LATE-VET"},
        {"WETERYNARZ", 17, 0, 0, true, nullptr},
        {"WETERYNARZ", 7, 0, 0, false, "LATE-VET"},
        {"WETERYNARZ", 8, 0, 0, true, nullptr},
        {"KOSMETYCZKA", 18, 0, 0, false, "LATE-BEAUTY"},
        {"KOSMETYCZKA", 17, 0, 0, true, nullptr},
        {"KONKURSPIEKNOSCI", 18, 0, 0, false, "LATE-CONTEST"},
        {"KONKURSAGILITY", 17, 0, 0, true, nullptr},
        {"KONKURSPOSLUSZENSTWA", 18, 2, 0, false, "LATE-CONTEST"},
        {"KONKURSPOSLUSZENSTWA", 12, 0, 2, false, "FEW-0"},
        {"KONKURSPOSLUSZENSTWA", 12, 0, 3, true, nullptr},
        {"KONKURSPOSLUSZENSTWA", 12, 1, 3, false, "FEW-1"},
        {"KONKURSPOSLUSZENSTWA", 12, 1, 4, true, nullptr},
        {"KONKURSPOSLUSZENSTWA", 12, 2, 5, false, "FEW-2"},
        {"KONKURSPOSLUSZENSTWA", 12, 2, 6, true, nullptr},
        {"KONKURSPOSLUSZENSTWA", 12, 3, 7, false, "FEW-3"},
        {"KONKURSPOSLUSZENSTWA", 12, 3, 8, true, nullptr},
        {"PARK", 23, 3, 0, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.place) + " at " + std::to_string(c.hour) + ":59, level " +
                     std::to_string(c.level) + ", tricks " + std::to_string(c.tricks));
        driver::reset();
        gameTime.data.h = c.hour;
        gameTime.data.m = 59;
        gameTime.rodzaj = c.level;
        knowTricks(c.tricks);
        EXPECT_EQ(panelLokacji.moznaUdacSieDoLokacji(findLocation(c.place)), c.allowed);
        // Each refusal raises exactly one popup with its reason, and an allowed visit raises none.
        EXPECT_EQ(driver::popups, c.popup ? std::vector<std::string>{c.popup} : std::vector<std::string>{});
    }
}

TEST_F(LocationsPanel, ContestsShowTodaysOnly) {
    const char* todays[] = {"KONKURSPIEKNOSCI", "KONKURSAGILITY", "KONKURSPOSLUSZENSTWA"};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(todays[k]);
        // The index of today's contest selects the matching tile in todays.
        gameTime.konkurs = k;
        panelLokacji.setCategory(3);
        std::vector<std::string> visible;
        for (const auto& t : panelLokacji.panels)
            if (t->v) visible.push_back(t->_lokacja->id);
        EXPECT_EQ(visible, std::vector<std::string>{todays[k]});
    }
    panelLokacji.setCategory(1);
    EXPECT_TRUE(tile("WETERYNARZ")->v);
    EXPECT_TRUE(tile("KOSMETYCZKA")->v);
    // The salon has category 0, so category 1 leaves it hidden.
    EXPECT_FALSE(tile("SALON")->v);
}

TEST_F(LocationsPanel, OneClickSelectsTheSecondTravels) {
    panelLokacji.prepare();
    // Starting from fade 0 means the 0.01 checked later can only come from the second press.
    panelLokacji.fade = 0;
    panelLokacji.setCategory(2);
    pressOn("PARK");
    EXPECT_EQ(panelLokacji.picked, tile("PARK"));
    // The first press only selects the tile. dFade stays 0, so no travel starts.
    EXPECT_EQ(panelLokacji.dFade, 0);
    mouse.leftPressed = 0;
    panelLokacji._updatePanels();
    EXPECT_FLOAT_EQ(tile("PARK")->ds, 1.1f) << "the picked tile stays enlarged";
    pressOn("PARK");
    // The second press on the selected tile starts the fade, and dFade becomes 1.
    EXPECT_EQ(panelLokacji.fade, 0.01f);
    EXPECT_EQ(panelLokacji.dFade, 1);
    EXPECT_TRUE(driver::popups.empty());
}

TEST_F(LocationsPanel, ContestsOncePerDayAndAtTheReachedLevel) {
    struct Case {
        const char* name;
        int bylKonkurs;
        int reached;
        int today;
        // The number passed to tekstManager.getPopUpText for the expected popup.
        int popupText;  // 0: none
    };
    const Case cases[] = {
        {"a second contest today", 1, 3, 0, 6},
        {"level not reached", 0, 0, 1, 1},
        {"level reached", 0, 1, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        driver::reset();
        gameTime.konkurs = 1;
        gameTime.bylKonkurs = c.bylKonkurs;
        gameTime.rodzaj = c.today;
        // konkurs is 1, so the middle entry is the level reached in today's contest, the one
        // compared with today's level.
        game.poziomKonkursu = {0, c.reached, 0};
        panelLokacji.prepare();
        panelLokacji.fade = 0;
        panelLokacji.setCategory(3);
        pressOn("KONKURSAGILITY");
        // A second contest on the same day, or a level not yet reached, raises the popup and
        // leaves nothing picked.
        if (c.popupText) {
            EXPECT_EQ(driver::popups, std::vector<std::string>{tekstManager.getPopUpText(c.popupText)});
            EXPECT_EQ(panelLokacji.picked, nullptr);
        } else {
            EXPECT_TRUE(driver::popups.empty());
            EXPECT_EQ(panelLokacji.picked, tile("KONKURSAGILITY"));
        }
    }
}

TEST_F(LocationsPanel, TheLoopTravelsOrLeavesWithoutTravelling) {
    struct Case {
        const char* name;
        std::function<void()> play;
        const char* where;
    };
    const Case cases[] = {
        {"Escape with a tile selected",
         [] {
             driver::clickOn("PARK");
             driver::press(KEY_ESCAPE);
         },
         "SALON"},
        {"exit with a tile selected",
         [] {
             driver::clickOn("PARK");
             driver::clickOn("exit");
         },
         "SALON"},
        {"two clicks",
         [] {
             driver::clickOn("PARK");
             driver::clickOn("PARK");
         },
         "PARK"},
        {"a click and go",
         [] {
             driver::clickOn("PARK");
             driver::clickOn("go");
         },
         "PARK"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        driver::reset();
        mainGame.lokacja = salon;
        game.lokacja = salon;
        game.dog = nullptr;  // no game to save
        // Fade in from black, then the walks.
        driver::wait(25);
        // Runs on the frame after the fade, showing category 2, where the park tile is.
        driver::step([] { panelLokacji.setCategory(2); });
        driver::wait(1);
        c.play();
        panelLokacji.mainLoop();
        ASSERT_TRUE(mainGame.lokacja);
        // Escape or exit with a tile selected leaves the player in the salon. A second click on
        // the tile or go travels to the park.
        EXPECT_EQ(mainGame.lokacja->id, c.where);
        EXPECT_TRUE(driver::popups.empty());
    }
}
