/*
 * Shows a message in a framed window over the frozen screen beneath until "ok" or Escape closes
 * it. mainLoop first calls prepare, which lays out the text in the aklatan14 font to size the
 * window and moves "ok" below the text. mainLoop then hands the object to modalLoop, which calls
 * update and draw each frame. draw repaints the screen beneath first, then the window, the GUI and
 * the text. The pointer to that screen is kept only while the loop runs.
 */
#include "frame/PopUp.h"

#include <optional>

#include "frame/Fonts.h"
#include "frame/MyWindow.h"
#include "frame/screen.h"
#include "gui/Mouse.h"
#include "gui/Paragraph.h"
#include "platform/Graphics.h"
#include "platform/Input.h"

TPopUp popUp;

namespace {
// The window: 400 wide at (200, 200); the text wraps in 356 pixels from (222, 216),
// inside the window's wooden rim.
constexpr int kTextX = 222;
constexpr int kTextY = 216;
constexpr int kTextWidth = 356;
}  // namespace

void TPopUp::setup() {
    gui = loadGui("data/gui_popup.gui");
}

void TPopUp::prepare(const std::string& text, TEkran& beneath) {
    tekst = text;
    ekran = &beneath;
    // The font is set before measuring because TextHeight and TextWidth measure with the current
    // image font, the same one drawParagraph uses later.
    SetImageFont(aklatan14);
    int height = 0;
    layoutParagraph(
        tekst, kTextX, kTextY, kTextWidth, TAlign::LEFT, TextHeight(),
        [](const std::string& s) { return TextWidth(s); }, height);
    // The window is the laid-out text height plus 100. For example, 60 pixels of text give winH
    // 160, so the window spans y 200 to 360 and "ok" goes to y 320 (winH + 160).
    winH = height + 100;
    if (auto ok = gui->getItem("ok")) ok->setPosition(ok->dim.x, static_cast<float>(winH + 160));
    mouse.setCursor("normal");
}

void TPopUp::mainLoop(const std::string& text, TEkran& beneath) {
    prepare(text, beneath);
    modalLoop(*this, "TPopUp", [this]() -> std::optional<int> {
        const bool escape = KeyHit(KEY_ESCAPE) != 0;
        if (gui->clickedItem("ok") || escape) {
            mouse.clear();
            return 1;
        }
        return std::nullopt;
    });
    // Cleared so a later draw outside the loop paints nothing beneath.
    ekran = nullptr;
}

int TPopUp::update() {
    gui->update();
    return 0;
}

int TPopUp::draw() {
    drawBeneath(ekran);
    SetColor(255, 255, 255);
    SetScale(1, 1);
    SetAlpha(1);
    MyWindow::draw(2, 200, 200, 400, static_cast<float>(winH), 1);
    // Every widget is forced fully opaque each frame, so the GUI shows at once whatever alpha it
    // was left with.
    for (const auto& w : gui->_listaObiektow)
        w->_alpha = 1;
    gui->draw();
    SetColor(59, 36, 22);
    SetAlpha(1);
    SetScale(1, 1);
    drawParagraph(tekst, kTextX, kTextY, kTextWidth, TAlign::LEFT, 0, aklatan14);
    SetColor(255, 255, 255);
    return 0;
}
