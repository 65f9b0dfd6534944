// The shop's basket: money and storage tested on every click, equipment offers
// per room, paying for the basket and replacing installed equipment.
#include <algorithm>

#include "progress/Aparat.h"
#include "progress/Game.h"
#include "support/ScreenDriver.h"
#include "world/CashManager.h"
#include "world/Zakupy.h"
#include "worldscreens/WorldFixture.h"

namespace {
// Gives every message of the global shop screen a distinct marker, so pop-ups and board lines can
// be compared as plain strings; prepare() runs only after all texts are set.
class Shop : public WorldScreens {
  protected:
    void SetUp() override {
        WorldScreens::SetUp();
        zakupy.brakKasyTxt = "NO-MONEY";
        zakupy.txtMaloMiejscaNaZywnosc = "NO-ROOM-FOOD";
        zakupy.txtMaloMiejscaNaKosmetyk = "NO-ROOM-COSMETICS";
        zakupy.txtMaloMiejscaNaZabawke = "NO-ROOM-TOYS";
        zakupy.posiadaszTxt = "OWNED";
        zakupy.chceszSprzedacTxt = "REPLACE?";
        zakupy.coToTxt = "WHAT";
        zakupy.opisTxt = "ABOUT";
        zakupy.cenaTxt = "PRICE";
        zakupy.porcjetxt = "PORTIONS";
        zakupy.wybierzTxt = "CHOOSE";
        zakupy.pustaPolkaTxt = "EMPTY-SHELF";
        zakupy.brakSprzetuTxt = "NOTHING-TO-FURNISH";
        zakupy.prepare();
    }
    // left and right press the item's tile in the shop grid with button 1 or 2; they return false
    // when no tile shows the item, so tests wrap them in ASSERT_TRUE.
    bool left(const StuffItemRef& item) { return pressTile(zakupy, zakupy.panele, zakupy.panelDim, item, 1); }
    bool right(const StuffItemRef& item) {
        return pressTile(zakupy, zakupy.panele, zakupy.panelDim, item, 2);
    }
    // The board's texts as laid out for this frame.
    static std::vector<std::string> board() {
        // The detail is rebuilt first, so the lines follow the current pick and shelf and not
        // whatever the last drawn frame left.
        zakupy._prepareDetail();
        std::vector<std::string> out;
        for (const auto& l : zakupy.detail)
            out.push_back(l.text);
        return out;
    }
    // Lists ids only for tiles that carry an offer; sorting makes the comparison independent of
    // tile order.
    std::vector<std::string> shownIds() const {
        std::vector<std::string> ids;
        for (const auto& t : zakupy.panele)
            if (t->offer) ids.push_back(t->offer->id);
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};
}  // namespace

// Each case rebuilds the world, adds the same five items and clicks; a click refused for money or
// room raises a pop-up and leaves the basket as it was.
TEST_F(Shop, EveryClickIsTestedForMoneyAndStorage) {
    struct Case {
        const char* name;
        int cash;
        int ownedFood;  // food stacks already in the inventory
        bool noFridge;  // the kitchen's fridge taken out
        std::vector<const char*> clicks;
        int basket;  // units in the basket afterwards
        int total;
        std::vector<std::string> popups;
    };
    // In the first two cases, with 100 in cash, 60 goes in and 60 + 50 = 110 is too much, so
    // KARMA50 is refused; with 110 the same two clicks fit exactly, so a total equal to the cash
    // is allowed.
    const Case cases[] = {
        {"money: 60 in the basket, 50 more refused",
         100,
         0,
         false,
         {"KARMA60", "KARMA50"},
         1,
         60,
         {"NO-MONEY"}},
        {"money: exactly enough", 110, 0, false, {"KARMA60", "KARMA50"}, 2, 110, {}},
        {"fridge of 3 with 2 stacks: one more, then none",
         1000,
         2,
         false,
         {"KARMA50", "KARMA50"},
         1,
         50,
         {"NO-ROOM-FOOD"}},
        {"water counts as food", 1000, 2, false, {"WODA", "WODA"}, 1, 10, {"NO-ROOM-FOOD"}},
        {"no fridge: no room at all", 1000, 0, true, {"KARMA50"}, 0, 0, {"NO-ROOM-FOOD"}},
        {"cabinet of 2 holds two cosmetics",
         1000,
         0,
         false,
         {"SZAMPON", "SZAMPON", "SZAMPON"},
         2,
         40,
         {"NO-ROOM-COSMETICS"}},
        {"toy cabinet of 2", 1000, 0, false, {"PILKA", "PILKA", "PILKA"}, 2, 60, {"NO-ROOM-TOYS"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp() is called again by hand, on top of gtest's own call, so each case starts from
        // the fixture's world with cleared lists.
        SetUp();
        food("KARMA60", "FOOD", 60);
        auto k50 = food("KARMA50", "food", 50);
        food("WODA", "WATER", 10);
        cosmetic("SZAMPON", 20);
        toy("PILKA", 30);
        cashManager.kasa = c.cash;
        // Each owned stack takes one place in the fixture's fridge of capacity 3; with two already
        // owned, one basket unit fills it and the next is refused.
        for (int i = 0; i < c.ownedFood; ++i)
            own(k50, 5);
        // Clearing the kitchen's equipment removes the fridge, which leaves no food storage at
        // all.
        if (c.noFridge) kuchnia->wyposarzenie.clear();
        for (const char* id : c.clicks) {
            StuffItemRef item;
            // Looks up the id across food, cosmetics and toys; an id found in none of them stops
            // the case at the assert below.
            for (const auto& list : {std::vector<StuffItemRef>(foodList.begin(), foodList.end()),
                                     std::vector<StuffItemRef>(cosmeticList.begin(), cosmeticList.end()),
                                     std::vector<StuffItemRef>(toyList.begin(), toyList.end())})
                for (const auto& it : list)
                    if (it->id == id) item = it;
            ASSERT_TRUE(item);
            // Shelf 2 for class KOSMETYK, 5 for ZABAWKA, and 0 for anything else, which includes
            // the WATER class.
            const int category = item->itemClass == "KOSMETYK" ? 2 : item->itemClass == "ZABAWKA" ? 5 : 0;
            zakupy.setCategory(category);
            ASSERT_TRUE(left(item));
        }
        // The basket holds one entry per unit, so its size is the number of units.
        EXPECT_EQ(static_cast<int>(zakupy.zakupy.size()), c.basket);
        EXPECT_EQ(zakupy.sumakosztow, c.total);
        EXPECT_EQ(driver::popups, c.popups);
        EXPECT_EQ(cashManager.kasa, c.cash) << "filling the basket costs nothing";
    }
}

// A right click on an item that is not in the basket changes nothing and raises no pop-up; on an
// item with two units it removes exactly one and its price, so the total goes from 60 to 30.
TEST_F(Shop, RightClickTakesOneUnitOutAndNothingElse) {
    auto a = food("A", "FOOD", 30);
    auto b = food("B", "FOOD", 20);
    zakupy.setCategory(0);
    ASSERT_TRUE(right(a));
    EXPECT_TRUE(zakupy.zakupy.empty());
    EXPECT_EQ(zakupy.sumakosztow, 0);

    ASSERT_TRUE(left(a));
    ASSERT_TRUE(left(a));
    ASSERT_TRUE(right(b));  // not in the basket
    EXPECT_EQ(zakupy.zakupy.size(), 2u);
    EXPECT_EQ(zakupy.sumakosztow, 60);
    ASSERT_TRUE(right(a));
    EXPECT_EQ(zakupy.zakupy.size(), 1u);
    EXPECT_EQ(zakupy.sumakosztow, 30);
    EXPECT_TRUE(driver::popups.empty());
}

// Equipment offers are filtered by the current place: lowercase kuchnia-stolik still shows in
// KUCHNIA, and of the two offers with typ LAZIENKA-DYWAN only DYWAN is expected on the shelf.
TEST_F(Shop, EquipmentOffersBelongToTheRoom) {
    offer("LODOWKA2", "KUCHNIA-LODOWKA");
    offer("STOLIK", "kuchnia-stolik");
    offer("WANNA2", "LAZIENKA-WANNA");
    offer("DYWANIK", "LAZIENKA-DYWAN");
    offer("DYWAN", "LAZIENKA-DYWAN");
    offer("KOSZYK", "SYPIALNIA-KOSZYK");
    offer("SZAFKA2", "SALON-SZAFKA");
    struct Case {
        LokacjaRef where;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {kuchnia, {"LODOWKA2", "STOLIK"}},
        {lazienka, {"DYWAN", "WANNA2"}},
        {salon, {"SZAFKA2"}},
        {place("SYPIALNIA"), {"KOSZYK"}},
        {place("LAKA"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where->id);
        game.lokacja = c.where;
        zakupy.setCategory(1);
        EXPECT_EQ(shownIds(), c.shown);
        // The grid keeps 16 tiles whatever the number of offers; tiles without an offer are left
        // out of shownIds().
        EXPECT_EQ(zakupy.panele.size(), 16u);
    }
}

// With the fridge in the basket, neither the table (also KUCHNIA) nor a second fridge click is
// added, leaving one unit at 300.
TEST_F(Shop, OnlyOneOfferOfATypePrefixInTheBasket) {
    auto fridge = offer("LODOWKA2", "KUCHNIA-LODOWKA", 300);
    auto table = offer("STOLIK", "KUCHNIA-STOLIK", 100);
    zakupy.setCategory(1);
    ASSERT_TRUE(left(fridge));
    ASSERT_TRUE(left(table));  // "KUCHNIA" again
    ASSERT_TRUE(left(fridge));
    EXPECT_EQ(zakupy.zakupy.size(), 1u);
    EXPECT_EQ(zakupy.sumakosztow, 300);
}

TEST_F(Shop, PayingMakesOneStackPerUnit) {
    auto karma = food("KARMA", "FOOD", 40, 6);
    auto film = other("FILM", "film", 12, 25);
    auto kosci = other("KOSCI", "KOSCI", 5, 15);
    auto szampon = cosmetic("SZAMPON", 20, 3.7f);
    for (int i = 0; i < 3; ++i)
        zakupy.zakupy.push_back(karma);
    zakupy.zakupy.push_back(film);
    zakupy.zakupy.push_back(kosci);
    zakupy.zakupy.push_back(szampon);
    // Both counters start at known values, so buy()'s additions can be read off directly.
    aparat.klisza = 2;
    game.Prices = 1;
    // Each food unit becomes its own stack of 6 portions; the film adds its 12 to klisza (2 to
    // 14); KOSCI adds its 5 to game.Prices (1 to 6); the cosmetic becomes a stack. Film and KOSCI
    // make no stack, which gives four stacks.
    zakupy.buy();
    ASSERT_EQ(game.stuff.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(game.stuff[i]->_si, karma);
        EXPECT_EQ(game.stuff[i]->_howMany, 6);
    }
    // The cosmetic's 3.7 uses become 3 in its stack: the fraction is dropped.
    EXPECT_EQ(game.stuff[3]->_howMany, 3);
    EXPECT_EQ(aparat.klisza, 14);
    EXPECT_EQ(game.Prices, 6);
    // 1000 - 120 - 25 - 15 - 20 = 820, with every unit paid at its own price.
    EXPECT_EQ(cashManager.kasa, 1000 - 3 * 40 - 25 - 15 - 20);
    EXPECT_TRUE(zakupy.zakupy.empty()) << "a basket is paid once";
}

TEST_F(Shop, BuyingEquipmentReplacesTheInstalledPieceOnlyAfterYes) {
    struct Case {
        const char* name;
        const char* offerId;  // LODOWKA is the installed fridge
        int answer;
        std::vector<std::string> installed;
        int cash;
        std::vector<std::string> questions;
        std::vector<std::string> popups;
    };
    // Answering no keeps the fridge and charges nothing; the same piece is refused with OWNED
    // before any question is asked; a piece of another typ is installed next to the fridge and
    // charged 300 with no question.
    const Case cases[] = {
        {"a second fridge, yes", "LODOWKA2", 1, {"LODOWKA2"}, 700, {"REPLACE?"}, {}},
        {"a second fridge, no", "LODOWKA2", 0, {"LODOWKA"}, 1000, {"REPLACE?"}, {}},
        {"the same fridge", "LODOWKA", 1, {"LODOWKA"}, 1000, {}, {"OWNED"}},
        {"a new kind of piece", "STOLIK", 0, {"LODOWKA", "STOLIK"}, 700, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        auto o = std::make_shared<TSprzet>();
        o->id = c.offerId;
        // The typ sets the slot: STOLIK goes to KUCHNIA-STOLIK, and every other id here competes
        // with the installed fridge's KUCHNIA-LODOWKA.
        o->typ = std::string(c.offerId) == "STOLIK" ? "KUCHNIA-STOLIK" : "KUCHNIA-LODOWKA";
        o->cena = 300;
        for (const auto& w : equipmentList)
            if (w->id == c.offerId) o->equip = w;
        // The fixture's definition is reused when the id already has one (LODOWKA does); otherwise
        // a new definition with capacity 5 is made.
        if (!o->equip) o->equip = equipment(c.offerId, o->typ, 5, 300);
        zakupy.zakupy.push_back(o);
        // The queued answer matters only when buy() asks; in the STOLIK case questions stays
        // empty, so the 0 plays no part.
        driver::answers.push_back(c.answer);
        zakupy.buy();
        std::vector<std::string> ids;
        for (const auto& w : kuchnia->wyposarzenie)
            ids.push_back(w->wyp->id);
        EXPECT_EQ(ids, c.installed);
        EXPECT_EQ(cashManager.kasa, c.cash);
        EXPECT_EQ(driver::questions, c.questions);
        EXPECT_EQ(driver::popups, c.popups);
    }
}

TEST_F(Shop, TheBoardShowsThePickedItemOfTheShelfInViewOrAPrompt) {
    auto karma = food("KARMA", "FOOD", 40, 6);
    auto pilka = toy("PILKA", 30);
    pilka->opis = "BOUNCES";
    zakupy.setCategory(0);
    // With nothing picked, the board shows only the prompt.
    EXPECT_EQ(board(), std::vector<std::string>{"CHOOSE"});
    ASSERT_TRUE(left(karma));
    // Food lists portions right after the price; KARMA has no description, so no ABOUT pair
    // follows.
    EXPECT_EQ(board(), (std::vector<std::string>{"PRICE", "40 $", "PORTIONS", "6", "WHAT", "KARMA"}));
    // Another shelf: the food picked on the first one is gone from the board, the basket keeps it.
    zakupy.setCategory(5);
    // setCategory() clears the pick, while the basket keeps its unit.
    EXPECT_EQ(zakupy.picked, nullptr);
    EXPECT_EQ(board(), std::vector<std::string>{"CHOOSE"});
    EXPECT_EQ(zakupy.zakupy.size(), 1u);
    ASSERT_TRUE(right(pilka));  // a right click shows the item too
    // A toy has no portions line, and its description follows the name.
    EXPECT_EQ(board(), (std::vector<std::string>{"PRICE", "30 $", "WHAT", "PILKA", "ABOUT", "BOUNCES"}));
}

TEST_F(Shop, AnEmptyShelfSaysSo) {
    food("KARMA", "FOOD", 40);
    offer("LODOWKA2", "KUCHNIA-LODOWKA");
    struct Case {
        const char* name;
        LokacjaRef where;
        int category;
        std::string notice;
    };
    // Shelves that have offers for the place show no notice; equipment where nothing fits gives
    // NOTHING-TO-FURNISH, and a category with no items at all gives EMPTY-SHELF.
    const Case cases[] = {
        {"food", kuchnia, 0, ""},
        {"the kitchen's equipment", kuchnia, 1, ""},
        {"equipment outdoors", place("OGROD"), 1, "NOTHING-TO-FURNISH"},
        {"no cosmetics at all", kuchnia, 2, "EMPTY-SHELF"},
        {"no toys at all", kuchnia, 5, "EMPTY-SHELF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        game.lokacja = c.where;
        zakupy.setCategory(c.category);
        // An empty notice must also mean no notice lines, since their joined text has to be empty
        // too.
        EXPECT_EQ(zakupy.notice, c.notice);
        std::string shown;
        for (const auto& l : zakupy.noticeLines)
            shown += (shown.empty() ? "" : " ") + l.text;
        EXPECT_EQ(shown, c.notice);
    }
}

TEST_F(Shop, LeavingWithoutBuyingCostsNothing) {
    auto karma = food("KARMA", "FOOD", 40);
    // A minimal gui that gives the script a buy button to click.
    zakupy.gui = std::make_shared<TGui>();
    zakupy.gui->loadFromText(
        "BUTTON buy { TYP = TEXT_BUTTON TXT = KUP POSITION = \"600 550\" }\n"
        "BUTTON anuluj { TYP = TEXT_BUTTON TXT = WYJDZ POSITION = \"700 550\" }\n");
    driver::wait(2);
    driver::clickOn("KARMA");
    driver::clickOn("KARMA");
    // Checked during the run, before escape: the two clicks have put two units in the basket.
    driver::step([] { EXPECT_EQ(zakupy.zakupy.size(), 2u); });
    driver::press(KEY_ESCAPE);
    // Runs the script set up above; after escape nothing is bought and the cash stays at 1000.
    zakupy.mainLoop();
    EXPECT_TRUE(game.stuff.empty());
    EXPECT_EQ(cashManager.kasa, 1000);

    // Paid once, even when the basket is filled and "buy" pressed again while the shop fades out.
    driver::reset();
    driver::wait(2);
    driver::clickOn("KARMA");
    driver::clickOn("buy");
    driver::clickOn("KARMA");
    driver::clickOn("buy");
    zakupy.mainLoop();
    // One stack and 1000 - 40 = 960: only the first basket is paid.
    EXPECT_EQ(game.stuff.size(), 1u);
    EXPECT_EQ(cashManager.kasa, 960);
}
