// The items screen: filters, the 3 x 3 grid and its scrolling, choosing and
// selling a stack; and the toy choice that leads to it.
#include "app/MainGame.h"
#include "gui/TextWidget.h"
#include "platform/Input.h"
#include "progress/Game.h"
#include "support/ScreenDriver.h"
#include "world/CashManager.h"
#include "world/LocationTask.h"
#include "world/PanelZabawek.h"
#include "world/Przedmioty.h"
#include "worldscreens/WorldFixture.h"

namespace {
// Defines just the widgets the items screen looks up by id: the title text, ok, cancel, sell and
// the two scroll buttons.
const char* kItemsGui =
    "TEXT tytul { POSITION = \"300 60 300\" }\n"
    "BUTTON ok { TYP = TEXT_BUTTON TXT = OK POSITION = \"600 480\" }\n"
    "BUTTON cancel { TYP = TEXT_BUTTON TXT = ANULUJ POSITION = \"660 480\" }\n"
    "BUTTON sell { TYP = TEXT_BUTTON TXT = SPRZEDAJ POSITION = \"600 440\" }\n"
    "BUTTON up { TYP = TEXT_BUTTON TXT = GORA POSITION = \"470 100\" }\n"
    "BUTTON down { TYP = TEXT_BUTTON TXT = DOL POSITION = \"470 400\" }\n";

class Items : public WorldScreens {
  protected:
    void SetUp() override {
        WorldScreens::SetUp();
        // The GUI is loaded from the text above, and guiUrl is left empty.
        przedmioty.gui = std::make_shared<TGui>();
        przedmioty.gui->loadFromText(kItemsGui);
        przedmioty.guiUrl = "";
        przedmioty.panelDim = newDim(220, 165);
        przedmioty.ekran = &beneath;
        // Each label is a marker string, so the tests can compare the board, titles and questions
        // against known values.
        przedmioty.czySprzedacTxt = "SELL FOR";
        przedmioty.txtZywnosc = "FOOD-TITLE";
        przedmioty.txtWoda = "WATER-TITLE";
        przedmioty.txtTytul = "ALL-TITLE";
        przedmioty.txtKosmetyk = "COSMETICS-TITLE";
        przedmioty.txtZabawka = "TOYS-TITLE";
        przedmioty.cotoTxt = "WHAT";
        przedmioty.porcjeTxt = "PORTIONS";
        przedmioty.wskazTxt = "POINT";
        przedmioty.pustoTxt = "NOTHING-HERE";
        // The third argument is the value the selling test's prices come from: 100 for the food
        // and 2 for the water.
        karma = food("KARMA", "FOOD", 100);
        woda = food("WODA", "WATER", 2);
        szampon = cosmetic("SZAMPON", 20);
        pilka = toy("PILKA", 30);
    }
    // True only when the widget exists and both its _v and _a flags are set. The bool becomes an
    // int of 0 or 1.
    int shown(const char* id) const {
        auto w = przedmioty.gui->getItem(id);
        return w && w->_v && w->_a;
    }
    std::string title() const { return przedmioty.gui->getItemAs<TText>("tytul")->_txt; }
    // Joins the line texts with single spaces and no leading space, so an empty list gives "".
    static std::string joined(const std::vector<TDetailLine>& lines) {
        std::string out;
        for (const auto& l : lines)
            out += (out.empty() ? "" : " ") + l.text;
        return out;
    }
    // The board's texts after one frame with the pointer at (x, y), nothing pressed.
    static std::string boardWithPointerAt(int x, int y) {
        mouse.x = x;
        mouse.y = y;
        // The panel update runs first, so the detail board is built from this frame's pointer and
        // pick.
        przedmioty._updatePanels();
        przedmioty._prepareDetail();
        return joined(przedmioty.detail);
    }

    // The screen handed to the items screen as its ekran.
    TQuietScreen beneath;
    std::shared_ptr<TZywnosc> karma, woda;
    std::shared_ptr<TKosmetyk> szampon;
    std::shared_ptr<TZabawka> pilka;
};
}  // namespace

TEST_F(Items, FiltersPickStacksInInventoryOrder) {
    auto k1 = own(karma, 3);
    auto w1 = own(woda, 2);
    auto s1 = own(szampon, 3);
    auto p1 = own(pilka, 10);
    // A second karma stack is added after the toy. The cases show it is listed last, in inventory
    // order, not next to k1.
    auto k2 = own(karma, 1);
    struct Case {
        const char* klass;
        std::vector<StuffRef> stacks;
        const char* title;
    };
    const Case cases[] = {
        {"ALL", {k1, w1, s1, p1, k2}, "ALL-TITLE"}, {"ALL-FOOD", {k1, w1, k2}, "FOOD-TITLE"},
        {"FOOD", {k1, k2}, "FOOD-TITLE"},           {"WATER", {w1}, "WATER-TITLE"},
        {"KOSMETYK", {s1}, "COSMETICS-TITLE"},      {"ZABAWKA", {p1}, "TOYS-TITLE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.klass);
        przedmioty.klasa = c.klass;
        // The water stack appears under ALL-FOOD and WATER but not under FOOD.
        EXPECT_EQ(przedmioty._prepareList(), c.stacks);
        przedmioty.prepare(1);
        EXPECT_EQ(title(), c.title);
        // The grid always has 9 tiles. Tiles past the end of the list hold null stuff.
        ASSERT_EQ(przedmioty.panelDrawingList.size(), 9u);
        for (std::size_t i = 0; i < 9; ++i)
            EXPECT_EQ(przedmioty.panelDrawingList[i]->stuff, i < c.stacks.size() ? c.stacks[i] : nullptr);
    }
}

TEST_F(Items, TenStacksScrollByRows) {
    std::vector<StuffRef> stacks;
    for (int i = 0; i < 9; ++i)
        stacks.push_back(own(karma, i + 1));
    przedmioty.klasa = "ALL";
    przedmioty.prepare(1);
    // Nine stacks fill the 3 x 3 grid exactly, so neither scroll button is shown.
    EXPECT_FALSE(shown("up"));
    EXPECT_FALSE(shown("down"));

    stacks.push_back(own(woda, 10));
    przedmioty.prepare(1);
    EXPECT_TRUE(shown("up"));
    EXPECT_TRUE(shown("down"));
    // One scroll step moves start by 3, a whole row. Stacks 3 to 9 then fill tiles 0 to 6, and the
    // last two tiles are empty.
    przedmioty.scroll(1);
    EXPECT_EQ(przedmioty.start, 3);
    // A reference to the member itself, so the checks after each scroll see what scroll leaves in
    // it.
    const auto& tiles = przedmioty.panelDrawingList;
    ASSERT_EQ(tiles.size(), 9u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(tiles[i]->stuff, stacks[i + 3]) << "tile " << i;
        // dim holds the grid column (i % 3) and row (i / 3), not pixels.
        EXPECT_EQ(tiles[i]->dim.x, i % 3);
        EXPECT_EQ(tiles[i]->dim.y, i / 3);
    }
    EXPECT_EQ(tiles[7]->stuff, nullptr);
    EXPECT_EQ(tiles[8]->stuff, nullptr);
    przedmioty.scroll(-1);
    EXPECT_EQ(tiles.front()->stuff, stacks[0]);
}

TEST_F(Items, PickingAnEmptyTilePicksNothing) {
    auto k1 = own(karma, 3);
    przedmioty.klasa = "ALL";
    przedmioty.prepare(1);
    ASSERT_TRUE(pressTile(przedmioty, przedmioty.panelDrawingList, przedmioty.panelDim, karma, 1));
    ASSERT_TRUE(przedmioty.stuffPicked);
    EXPECT_EQ(przedmioty.stuffPicked->stuff, k1);
    // The last tile of the grid is empty.
    auto empty = przedmioty.panelDrawingList.front();
    // Keeps the last tile with no stuff. With one stack, eight of the nine tiles are empty.
    for (const auto& t : przedmioty.panelDrawingList)
        if (!t->stuff) empty = t;
    mouse.x = empty->centreX(przedmioty.panelDim);
    mouse.y = empty->centreY(przedmioty.panelDim);
    mouse.leftPressed = 1;
    przedmioty._updatePanels();
    // The button is released so later frames do not see it still held.
    mouse.leftPressed = 0;
    EXPECT_EQ(przedmioty.stuffPicked, nullptr);
}

TEST_F(Items, TheBoardShowsThePickedStackElseThePointedOneElseAPrompt) {
    own(karma, 3);
    own(pilka, 10);
    przedmioty.klasa = "ALL";
    przedmioty.prepare(1);
    const auto& tiles = przedmioty.panelDrawingList;
    auto tileOf = [&tiles](const StuffItemRef& item) {
        for (const auto& t : tiles)
            if (t->item() == item) return t;
        // Falls back to the first tile when no tile holds the item.
        return tiles.front();
    };
    const auto ball = tileOf(pilka);
    const int bx = ball->centreX(przedmioty.panelDim), by = ball->centreY(przedmioty.panelDim);
    // At (0, 0) the pointer is over no tile and nothing is picked, so only the prompt shows.
    EXPECT_EQ(boardWithPointerAt(0, 0), "POINT");
    EXPECT_EQ(boardWithPointerAt(bx, by), "WHAT PILKA") << "a toy has no portions";
    ASSERT_TRUE(pressTile(przedmioty, tiles, przedmioty.panelDim, karma, 1));
    EXPECT_EQ(boardWithPointerAt(0, 0), "PORTIONS 3 WHAT KARMA");
    EXPECT_EQ(boardWithPointerAt(bx, by), "PORTIONS 3 WHAT KARMA") << "the pick wins over the pointer";
}

TEST_F(Items, AnEmptyChoiceSaysSo) {
    own(karma, 3);
    struct Case {
        const char* klass;
        std::string notice;
    };
    // Only karma is owned, so the water and cosmetics filters find nothing and show the notice.
    // The others show none.
    const Case cases[] = {{"ALL", ""}, {"FOOD", ""}, {"WATER", "NOTHING-HERE"}, {"KOSMETYK", "NOTHING-HERE"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.klass);
        przedmioty.klasa = c.klass;
        przedmioty.prepare(1);
        EXPECT_EQ(joined(przedmioty.noticeLines), c.notice);
    }
}

TEST_F(Items, SellingPaysThirtyPercentAtLeastOneForTheWholeStack) {
    struct Case {
        StuffItemRef item;
        int price;
        int answer;
    };
    // With the values set in SetUp, karma's 100 gives 30, and water's 2 gives 0.6, raised to 1.
    // The stack of 7 fetches that one price, not seven times it.
    const Case cases[] = {{woda, 1, 1}, {karma, 30, 1}, {karma, 30, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item->id + (c.answer ? " yes" : " no"));
        // Re-runs the fixture setup so each case starts again from 1000 cash and the same
        // inventory.
        SetUp();
        // The re-run setup replaced karma and woda, so c.item holds the previous objects. The item
        // is chosen again by id from the fresh ones.
        auto item = c.item->id == "WODA" ? StuffItemRef(woda) : StuffItemRef(karma);
        // A second stack that has to survive, showing that only the picked stack is sold.
        auto keep = own(szampon, 2);
        auto stack = own(item, 7);
        przedmioty.klasa = "ALL";
        przedmioty.prepare(1);
        ASSERT_TRUE(pressTile(przedmioty, przedmioty.panelDrawingList, przedmioty.panelDim, item, 1));
        // The answer is queued before sell, which asks exactly one question.
        driver::answers.push_back(c.answer);
        przedmioty.sell(1);
        ASSERT_EQ(driver::questions.size(), 1u);
        EXPECT_EQ(driver::questions[0], item->id + " - SELL FOR " + std::to_string(c.price) + " $ ?");
        if (c.answer) {
            EXPECT_EQ(game.stuff, std::vector<StuffRef>{keep});
            EXPECT_EQ(cashManager.kasa, 1000 + c.price);
            EXPECT_EQ(przedmioty.stuffPicked, nullptr);
            // The shampoo stack fills tile 0, so the sold stack was on tile 1.
            EXPECT_EQ(przedmioty.panelDrawingList[1]->stuff, nullptr);
        } else {
            EXPECT_EQ(game.stuff.size(), 2u);
            EXPECT_EQ(cashManager.kasa, 1000);
        }
    }
}

TEST_F(Items, TheLoopReturnsThePickedStackOrNone) {
    auto k1 = own(karma, 3);
    own(woda, 1);
    struct Case {
        const char* name;
        int mode;
        std::function<void()> play;
        StuffRef result;
    };
    const Case cases[] = {
        {"ok with nothing picked", 1, [] { driver::clickOn("ok"); }, nullptr},
        {"a stack and ok", 1,
         [] {
             driver::clickOn("KARMA");
             driver::clickOn("ok");
         },
         k1},
        {"a stack and Escape", 1,
         [] {
             driver::clickOn("KARMA");
             driver::press(KEY_ESCAPE);
         },
         nullptr},
        {"looking only: cancel", 0,
         [] {
             driver::clickOn("KARMA");
             driver::clickOn("cancel");
         },
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's queued input. The step then checks the buttons on the loop's
        // first frames: ok only in mode 1, cancel only in mode 0, and sell in neither.
        driver::reset();
        driver::wait(1);
        driver::step([&c, this] {
            EXPECT_EQ(shown("ok"), c.mode == 1 ? 1 : 0);
            EXPECT_EQ(shown("cancel"), c.mode == 0 ? 1 : 0);
            EXPECT_FALSE(shown("sell"));
        });
        // Only queues input. It takes effect once mainLoop runs.
        c.play();
        EXPECT_EQ(przedmioty.mainLoop("all-food", c.mode), c.result);
        // The class name given in lower case is stored in upper case.
        EXPECT_EQ(przedmioty.klasa, "ALL-FOOD");
    }
}

TEST_F(Items, TheRopeStartsTheTugOfWarOtherToysGoInHand) {
    auto sznur = toy("SZNOR", 10);
    mainGame.task = nullptr;
    mainGame.zabawka = nullptr;
    // The id is matched regardless of case. The rope ends the panel and starts the PLAYING task
    // without putting a toy in hand.
    panelZabawek.pick("sznor");
    EXPECT_EQ(panelZabawek.goExit, 1);
    ASSERT_TRUE(mainGame.task);
    EXPECT_EQ(mainGame.task->id, "PLAYING");
    EXPECT_EQ(mainGame.zabawka, nullptr);

    mainGame.task = nullptr;
    panelZabawek.pick("PILKA");
    EXPECT_EQ(mainGame.task, nullptr);
    EXPECT_EQ(mainGame.zabawka, pilka);
    EXPECT_EQ(pilka->state, "HOLD");
    // Cleared so the held toy does not carry into later tests.
    mainGame.zabawka = nullptr;
}
