/*
 * Asks a yes/no question in a fixed 400 by 200 window at (200, 200) over the screen beneath. setup
 * loads the GUI once and records where "yes" and "no" start. prepare copies the question, font and
 * alignment into the text and its shadow, and puts both buttons back at those recorded places with
 * their state cleared. mainLoop runs modalLoop and returns its 1 or 0, then drops the screen
 * beneath.
 */
#include "frame/YesOrNo.h"

#include <optional>

#include "frame/MyWindow.h"
#include "gui/Button.h"
#include "gui/TextWidget.h"
#include "platform/Graphics.h"
#include "platform/Input.h"

TYesOrNo yesOrNo;

void TYesOrNo::setup() {
    gui = loadGui("data/gui_yesOrNo.gui");
    if (auto yes = gui->getItem("yes")) {
        yesX_ = yes->dim.x;
        yesY_ = yes->dim.y;
    }
    if (auto no = gui->getItem("no")) {
        noX_ = no->dim.x;
        noY_ = no->dim.y;
    }
    // The shadow is a soft darkening under the text rather than a hard copy.
    if (auto shadow = gui->getItem("tekstS")) shadow->_alpha = shadow->_dAlpha = 0.3f;
}

void TYesOrNo::prepare(const std::string& text, TEkran* beneath, const FontRef& font,
                       const std::string& align) {
    txt = text;
    for (const char* id : {"tekst", "tekstS"}) {
        if (auto t = gui->getItemAs<TText>(id)) {
            t->_font = font;
            t->setAlign(align);
            t->_txt = text;
        }
    }
    // The shadow copy is forced black so it reads as a shadow under the main text.
    if (auto shadow = gui->getItem("tekstS")) shadow->setRGB(0, 0, 0);
    ekran = beneath;
    winW = 400;
    winH = 200;
    winX = 200;
    winY = 200;
    const struct {
        const char* id;
        float x, y;
    } places[] = {{"yes", yesX_, yesY_}, {"no", noX_, noY_}};
    for (const auto& p : places) {
        if (auto b = gui->getItemAs<TButton>(p.id)) {
            b->setPosition(p.x, p.y);
            b->clear();
            // Scale and its target go back to 1, so a button that grew under the pointer during an
            // earlier question does not open enlarged.
            b->_buttonScale = b->_dButtonScale = 1;
        }
    }
}

int TYesOrNo::mainLoop(const std::string& text, TEkran* beneath, const FontRef& font,
                       const std::string& align) {
    prepare(text, beneath, font, align);
    const int answer = modalLoop(*this, "TYesOrNo", [this]() -> std::optional<int> {
        const bool escape = KeyHit(KEY_ESCAPE) != 0;
        const bool enter = KeyHit(KEY_ENTER) != 0;
        // Clicks are tested before keys, and Escape before Enter. A click on "no" answers 0 even
        // if Enter was hit in the same frame, and Escape with Enter together also answers 0.
        if (gui->clickedItem("yes")) return 1;
        if (gui->clickedItem("no") || escape) return 0;
        if (enter) return 1;
        return std::nullopt;
    });
    ekran = nullptr;
    return answer;
}

int TYesOrNo::update() {
    gui->update();
    return 0;
}

int TYesOrNo::draw() {
    drawBeneath(ekran);
    MyWindow::draw(2, static_cast<float>(winX), static_cast<float>(winY), static_cast<float>(winW),
                   static_cast<float>(winH), 1);
    gui->draw();
    return 0;
}
