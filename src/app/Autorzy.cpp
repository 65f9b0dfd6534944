/*
 * Runs the credits as a modal loop over the main menu. mainLoop resets the fade and hands a
 * per-frame check to modalLoop. update eases alpha toward dAlpha and copies it onto every GUI
 * widget, and draw paints the menu, then the card and its texts at that alpha.
 */
#include "app/Autorzy.h"

#include <algorithm>
#include <optional>

#include "app/Automation.h"
#include "app/MainMenu.h"
#include "frame/Frame.h"
#include "frame/screen.h"
#include "gui/Delta.h"
#include "gui/Mouse.h"
#include "platform/Graphics.h"
#include "platform/Input.h"

TAutorzy autorzy;

void TAutorzy::setup() {
    img = loadImageChecked("gfx/back-autorzy.png", -1);
    gui = loadGui("data/gui_autorzy.gui");
    addDumpContributor([this](nlohmann::json& j) { j["autorzy"] = {{"alpha", alpha}}; });
}

void TAutorzy::mainLoop() {
    alpha = 0;
    dAlpha = 1;
    modalLoop(*this, "TAutorzy", [this]() -> std::optional<int> {
        const bool escape = KeyHit(KEY_ESCAPE) != 0;
        const bool space = KeyHit(KEY_SPACE) != 0;
        // Any of these inputs sets the target to 0, so update starts fading out. The loop ends
        // only once alpha has come down to 0.
        if (escape || space || mouse.leftPressed || mouse.rightPressed) dAlpha = 0;
        if (alpha == 0 && dAlpha == 0) return 1;
        return std::nullopt;
    });
}

int TAutorzy::update() {
    const float step = 0.02f * delta;
    if (alpha < dAlpha)
        alpha = std::min(dAlpha, alpha + step);
    else if (alpha > dAlpha)
        alpha = std::max(dAlpha, alpha - step);
    for (const auto& w : gui->_listaObiektow)
        w->_alpha = w->_dAlpha = alpha;
    gui->update();
    return 0;
}

int TAutorzy::draw() {
    mainMenu.draw();
    SetColor(255, 255, 255);
    SetScale(1, 1);
    SetRotation(0);
    SetAlpha(alpha);
    DrawImage(img, 0, 0);
    gui->draw();
    SetAlpha(1);
    return 0;
}
