/*
 * Builds a small in-code world for the screen tests. Once per suite it sets up a headless 800 x
 * 600 fixed-step display, a user folder, fonts, pop-up windows and an 80 x 80 item tile. Before
 * each test it clears the driver, every global list, the inventory and the camera's klisza, sets
 * cash to 1000 and the clock to 12:00, and installs three storage pieces in SALON, KUCHNIA and
 * LAZIENKA, with the kitchen as the current place. Each factory builds one definition, fills its
 * id and, for items, a name from it, appends it to its global list and returns it, so tests can
 * find it through the lists or change it directly.
 */
#include "worldscreens/WorldFixture.h"
#include "app/Hooks.h"

#include <filesystem>

#include "app/Startup.h"
#include "datafiles/TekstManager.h"
#include "dog/GameTime.h"
#include "frame/Fonts.h"
#include "frame/MyWindow.h"
#include "frame/Options.h"
#include "frame/PopUp.h"
#include "frame/YesOrNo.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"
#include "platform/Pixmap.h"
#include "progress/Aparat.h"
#include "progress/Game.h"
#include "support/ScreenDriver.h"
#include "world/CashManager.h"

void WorldScreens::SetUpTestSuite() {
    SetHeadless(true);
    SetFixedStep(true);
    ASSERT_TRUE(Graphics(800, 600, 0, 60));
    userFolder = std::string(MERROW_TEST_TMP) + "/worldscreens-user";
    std::filesystem::create_directories(userFolder + "/data");
    loadFonts();
    MyWindow::setup();
    popUp.setup();
    yesOrNo.setup();
    tekstManager.setup();
    // An 80 x 80 tile: the grids' geometry follows its size.
    TPixmap tile(80, 80);
    itemTile = LoadImage(tile, 6);
    MidHandleImage(itemTile.get());
}

void WorldScreens::SetUp() {
    // Hooks are installed again and the driver is reset, so no queued input, answer or pop-up
    // carries over between tests.
    installProgramHooks();
    driver::reset();
    locations.clear();
    equipmentList.clear();
    foodList.clear();
    otherList.clear();
    equipmentOfferList.clear();
    cosmeticList.clear();
    toyList.clear();
    itemOffers.clear();
    game.stuff.clear();
    game.Prices = 0;
    game.poziomKonkursu = {0, 0, 0};
    cashManager.kasa = 1000;
    aparat.klisza = 0;
    // The clock is set to 12:00, with bylKonkurs, konkurs and rodzaj zeroed, so every test starts
    // from the same time state.
    gameTime.data.h = 12;
    gameTime.data.m = 0;
    gameTime.bylKonkurs = 0;
    gameTime.konkurs = 0;
    gameTime.rodzaj = 0;

    // Capacities of 3 for the fridge and 2 for each cabinet are the limits the shop's storage
    // checks count against.
    equipment("LODOWKA", "KUCHNIA-LODOWKA", 3);
    equipment("SZAFKA-LAZ", "LAZIENKA-SZAFKA", 2);
    equipment("SZAFKA-SALON", "SALON-SZAFKA", 2);
    salon = place("SALON");
    kuchnia = place("KUCHNIA");
    lazienka = place("LAZIENKA");
    install(kuchnia, "LODOWKA");
    install(lazienka, "SZAFKA-LAZ");
    install(salon, "SZAFKA-SALON");
    game.lokacja = kuchnia;
}

// Drops the current place and the inventory's stacks, so neither is held into the next test.
void WorldScreens::TearDown() {
    game.lokacja = nullptr;
    game.stuff.clear();
}

WyposarzenieRef WorldScreens::equipment(const std::string& id, const std::string& typ, int pojemnosc,
                                        int cena) {
    auto w = std::make_shared<TWyposarzenie>();
    w->id = id;
    w->typ = typ;
    w->pojemnosc = pojemnosc;
    w->cena = cena;
    equipmentList.push_back(w);
    return w;
}

LokacjaRef WorldScreens::place(const std::string& id) {
    auto l = std::make_shared<TLokacja>();
    l->id = id;
    l->tytul = id;
    locations.push_back(l);
    return l;
}

// Each call appends a newly made piece, so installing the same id twice gives two pieces.
void WorldScreens::install(const LokacjaRef& where, const std::string& equipmentId) {
    where->wyposarzenie.push_back(newInstalledEquipment(equipmentId));
}

std::shared_ptr<TZywnosc> WorldScreens::food(const std::string& id, const std::string& klass, int cena,
                                             int porcje) {
    auto f = std::make_shared<TZywnosc>();
    f->id = id;
    f->name = id;
    f->itemClass = klass;
    f->cena = cena;
    f->porcje = porcje;
    foodList.push_back(f);
    return f;
}

std::shared_ptr<TSprzet> WorldScreens::offer(const std::string& id, const std::string& typ, int cena) {
    auto o = std::make_shared<TSprzet>();
    o->id = id;
    o->name = id;
    o->typ = typ;
    o->cena = cena;
    // Every offer also registers an equipment definition with the same id and typ and a capacity
    // of 3, so buying it has a piece to install.
    o->equip = equipment(id, typ, 3, cena);
    equipmentOfferList.push_back(o);
    return o;
}

std::shared_ptr<TInne> WorldScreens::other(const std::string& id, const std::string& typ, int ilosc,
                                           int cena) {
    auto o = std::make_shared<TInne>();
    o->id = id;
    o->name = id;
    o->typ = typ;
    o->ilosc = ilosc;
    o->cena = cena;
    otherList.push_back(o);
    return o;
}

std::shared_ptr<TKosmetyk> WorldScreens::cosmetic(const std::string& id, int cena, float uses) {
    auto c = std::make_shared<TKosmetyk>();
    c->id = id;
    c->name = id;
    c->cena = cena;
    c->zywotnosc = uses;
    cosmeticList.push_back(c);
    return c;
}

std::shared_ptr<TZabawka> WorldScreens::toy(const std::string& id, int cena, int zywotnosc) {
    auto t = std::make_shared<TZabawka>();
    t->id = id;
    t->name = id;
    t->cena = cena;
    t->zywotnosc = zywotnosc;
    toyList.push_back(t);
    return t;
}

// Only adds to the inventory; cash is not touched.
StuffRef WorldScreens::own(const StuffItemRef& item, int howMany) {
    auto s = newStuff(item, howMany);
    game.stuff.push_back(s);
    return s;
}
