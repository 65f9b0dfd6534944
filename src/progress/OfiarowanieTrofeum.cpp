/*
 * Awards a trophy and shows it over the screen beneath. mainloop first calls prepare, which builds
 * the trophy and appends it to game.trofea. It then runs a modal loop that ends only when "ok" is
 * clicked. draw repaints the frozen screen, a window, the trophy scaled by its level, and two
 * centred texts.
 */
#include "progress/OfiarowanieTrofeum.h"

#include <algorithm>
#include <optional>

#include "datafiles/TekstManager.h"
#include "frame/Fonts.h"
#include "frame/Frame.h"
#include "frame/MyWindow.h"
#include "gui/Paragraph.h"
#include "platform/Graphics.h"
#include "platform/Log.h"
#include "progress/Game.h"

TOfiarowanieTrofeum ofiarowanieTrofeum;

float trophyScale(int level) {
    static const float scales[4] = {0.3f, 0.5f, 0.7f, 1.0f};
    // Levels outside 0 to 3 are clamped, so level 7 draws at 1.0 and level -2 at 0.3.
    return scales[std::clamp(level, 0, 3)];
}

void TOfiarowanieTrofeum::setup() {
    gui = loadGui("data/gui_ofiarowanie.gui");
}

void TOfiarowanieTrofeum::prepare(TEkran& beneath, const std::string& id, int level) {
    ekran = &beneath;
    trofeum = createTrophy(id, level);
    if (!trofeum) {
        Log("NULL TROFEA!");
        return;
    }
    // The trophy joins the game before it is shown, so it stays awarded however the screen is
    // left.
    game.trofea.push_back(trofeum);
}

void TOfiarowanieTrofeum::mainloop(TEkran& beneath, const std::string& id, int level) {
    prepare(beneath, id, level);
    // When creation failed, prepare has only logged it, so no loop runs and the screen is never
    // shown.
    if (!trofeum) return;
    modalLoop(*this, "TOfiarowanieTrofeum", [this]() -> std::optional<int> {
        if (gui && gui->clickedItem("ok")) return 1;
        return std::nullopt;
    });
}

int TOfiarowanieTrofeum::update() {
    if (gui) gui->update();
    return 0;
}

int TOfiarowanieTrofeum::draw() {
    drawBeneath(ekran);
    resetDrawState();
    MyWindow::draw(1, 250, 150, 320, 340, 1.0f);
    // Without trophy data only the window and the GUI are drawn.
    if (trofeum && trofeum->_td) {
        const float s = trophyScale(trofeum->poziom);
        SetScale(s, s);
        if (trofeum->_td->gfx) DrawImage(trofeum->_td->gfx, 400, 280);
        SetScale(1, 1);
        SetImageFont(aklatan18);
        const std::string text = tekstManager.getPopUpText(4);
        // Centred on x = 400: a 120-pixel-wide text starts at 340.
        drawOutlinedText(text, 400 - TextWidth(text) / 2.0f, 172, 255, 255, 255);
        SetImageFont(aklatan24);
        const std::string& name = trofeum->_td->name;
        drawOutlinedText(name, 400 - TextWidth(name) / 2.0f, 390, 255, 255, 255);
    }
    resetDrawState();
    if (gui) gui->draw();
    resetDrawState();
    return 0;
}
