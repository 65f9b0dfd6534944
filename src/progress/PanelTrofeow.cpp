/*
 * Shows the won trophies on a shelf as a modal screen. prepare sorts game.trofea by id into
 * rosettes, statuettes and ribbons. update adds a hotspot for each trophy, and draw paints each
 * one at its level's point and scale, then names each kind on a plaque. Both index the per-level x
 * and y arrays with the level clamped to 0..3, so hotspots and pictures agree.
 */
#include "progress/PanelTrofeow.h"

#include <optional>

#include "frame/Fade.h"
#include "frame/Fonts.h"
#include "frame/Frame.h"
#include "frame/Loading.h"
#include "frame/MyWindow.h"
#include "gui/Delta.h"
#include "gui/Hotspot.h"
#include "gui/Mouse.h"
#include "gui/Paragraph.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "progress/Game.h"
#include "progress/OfiarowanieTrofeum.h"

TPanelTrofeow panelTrofeow;

void TPanelTrofeow::setup() {
    gui = loadGui("data/gui_trofea.gui");
    img = loadImageChecked("gfx/gui/trofea/back.jpg");
    loading.addField();
}

void TPanelTrofeow::prepare() {
    trof1.clear();
    trof2.clear();
    trof3.clear();
    for (const auto& t : game.trofea) {
        // Skipping trophies without data here lets update and draw use _td without checking it.
        if (!t || !t->_td) continue;
        // Ids match in any letter case; an unknown id is still logged but lands on no list.
        const std::string id = Upper(t->_td->id);
        if (id == "KOKARDA")
            trof1.push_back(t);
        else if (id == "STATUETKA")
            trof2.push_back(t);
        else if (id == "WSTEGA")
            trof3.push_back(t);
        Log("TROFEUM : " + t->_td->id + " " + IntToText(t->poziom));
    }
    Log("TROFEA RAZEM : " + IntToText(static_cast<int>(game.trofea.size())));
    dFade = 0;
}

void TPanelTrofeow::mainLoop() {
    prepare();
    modalLoop(*this, "TPanelTrofeow", [this]() -> std::optional<int> {
        if (KeyHit(KEY_ESCAPE) || (gui && gui->clickedItem("exit"))) dFade = 1;
        if (fadedOut(fade, dFade)) return 1;
        return std::nullopt;
    });
    mouse.clear();
}

int TPanelTrofeow::update() {
    fade = stepFade(fade, dFade, 0.1f, delta);
    if (gui) gui->update();
    for (const auto* list : {&trof1, &trof2, &trof3})
        for (const auto& t : *list) {
            const TTrofeumData& d = *t->_td;
            // A saved level outside 0..3 is clamped; for example, level 5 is placed and scaled as
            // level 3.
            const int level = std::clamp(t->poziom, 0, 3);
            const float s = trophyScale(level);
            // A trophy without a picture still gets a hotspot, shrunk to a zero-size box at its
            // level's point.
            const int w = d.gfx ? static_cast<int>(ImageWidth(d.gfx.get()) * s) : 0;
            const int h = d.gfx ? static_cast<int>(ImageHeight(d.gfx.get()) * s) : 0;
            const int x = static_cast<int>(d.x[static_cast<std::size_t>(level)]);
            const int y = static_cast<int>(d.y[static_cast<std::size_t>(level)]);
            addSceneHotspot("trophy", d.id, x - w / 2, y - h / 2, x + w / 2, y + h / 2);
        }
    return 0;
}

int TPanelTrofeow::draw() {
    resetDrawState();
    if (img) DrawImage(img, 0, 0);
    for (const auto* list : {&trof1, &trof2, &trof3})
        for (const auto& t : *list) {
            const TTrofeumData& d = *t->_td;
            if (!d.gfx) continue;
            const int level = std::clamp(t->poziom, 0, 3);
            const float s = trophyScale(level);
            SetScale(s, s);
            DrawImage(d.gfx, d.x[static_cast<std::size_t>(level)], d.y[static_cast<std::size_t>(level)]);
        }
    // Resetting between layers keeps the trophy scale set in the loop from carrying into the
    // windows, text, gui and cover.
    resetDrawState();
    MyWindow::draw(1, 10, 528, 100, 75, 1.0f);
    MyWindow::draw(3, 110, 480, 200, 50, 1.0f);
    MyWindow::draw(3, 495, 480, 200, 50, 1.0f);
    MyWindow::draw(3, 310, 230, 200, 50, 1.0f);
    SetImageFont(aklatan18);
    const struct {
        const std::vector<TrofeumRef>* list;
        float x, y;
    } plaques[] = {{&trof2, 210, 505}, {&trof3, 595, 505}, {&trof1, 410, 255}};
    for (const auto& p : plaques) {
        if (p.list->empty()) continue;
        const std::string& name = p.list->front()->_td->name;
        drawOutlinedText(name, p.x - TextWidth(name) / 2.0f, p.y - TextHeight() / 2.0f, 255, 255, 255);
    }
    resetDrawState();
    if (gui) gui->draw();
    resetDrawState();
    drawCover(fade);
    return 0;
}
