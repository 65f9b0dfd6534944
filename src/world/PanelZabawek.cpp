/*
 * Opens the items screen limited to toys and applies the chosen item. The rope starts play through
 * worldHooks.goToPlay; any other toy replaces the held one, hiding the old model and showing the
 * new one.
 */
#include "world/PanelZabawek.h"

#include "engine3d/Entity.h"
#include "platform/Text.h"
#include "world/Przedmioty.h"
#include "world/StuffItem.h"
#include "world/WorldHooks.h"
#include "world/Zabawka.h"

TPanelZabawek panelZabawek;

void TPanelZabawek::setup() {
    gui = loadGui("data/gui_panelZabawek.gui");
}

void TPanelZabawek::mainLoop() {
    goExit = 0;
    auto chosen = przedmioty.mainLoop("ZABAWKA", 1);
    if (chosen && chosen->_si) pick(chosen->_si->id);
}

void TPanelZabawek::pick(const std::string& id) {
    goExit = 1;
    if (EqualsNoCase(id, "SZNOR")) {
        worldHooks.goToPlay();
        return;
    }
    auto toy = findToy(id);
    // An id with no toy keeps the current toy in hand, while goExit stays 1.
    if (!toy) return;
    if (const ZabawkaRef held = worldHooks.toy(); held && held->model) HideEntity(held->model);
    worldHooks.setToy(toy);
    toy->holdMe();
    if (toy->model) ShowEntity(toy->model);
}
