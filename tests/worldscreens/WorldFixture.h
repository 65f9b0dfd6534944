#pragma once
// Small world data for the screens' tests: places with installed storage,
// item definitions and an inventory, built in code rather than read from the
// game's files, and the pop-ups the screens open.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frame/screen.h"
#include "gui/Mouse.h"
#include "world/Lokacja.h"
#include "world/Przedmioty.h"
#include "world/StuffItem.h"
#include "world/Wyposarzenie.h"
#include "world/Zabawka.h"

// A screen drawn beneath: counts nothing, draws nothing.
class TQuietScreen : public TEkran {};

class WorldScreens : public testing::Test {
  protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Definitions and places, each appended to the global lists.
    static WyposarzenieRef equipment(const std::string& id, const std::string& typ, int pojemnosc = 0,
                                     int cena = 100);
    static LokacjaRef place(const std::string& id);
    static void install(const LokacjaRef& where, const std::string& equipmentId);
    static std::shared_ptr<TZywnosc> food(const std::string& id, const std::string& klass, int cena,
                                          int porcje = 5);
    static std::shared_ptr<TSprzet> offer(const std::string& id, const std::string& typ, int cena = 100);
    static std::shared_ptr<TInne> other(const std::string& id, const std::string& typ, int ilosc, int cena);
    static std::shared_ptr<TKosmetyk> cosmetic(const std::string& id, int cena, float uses = 3);
    static std::shared_ptr<TZabawka> toy(const std::string& id, int cena, int zywotnosc = 10);
    static StuffRef own(const StuffItemRef& item, int howMany);

    // Places the pointer on a grid tile showing this item and presses a button
    // for one update (1 left, 2 right); false when no tile shows it.
    template <class Screen>
    static bool pressTile(Screen& screen, const std::vector<StuffPanelRef>& tiles, const TDim& origin,
                          const StuffItemRef& item, int button);

    LokacjaRef salon, kuchnia, lazienka;
};

template <class Screen>
bool WorldScreens::pressTile(Screen& screen, const std::vector<StuffPanelRef>& tiles, const TDim& origin,
                             const StuffItemRef& item, int button) {
    for (const auto& t : tiles) {
        if (t->item() != item) continue;
        mouse.x = t->centreX(origin);
        mouse.y = t->centreY(origin);
        mouse.leftPressed = button == 1;
        mouse.rightPressed = button == 2;
        screen._updatePanels();
        mouse.leftPressed = mouse.rightPressed = 0;
        return true;
    }
    return false;
}
