/*
 * Shows a window naming, for each of the three contest kinds, the level reached, drawn over
 * whatever screen is beneath. prepare stores that screen and starts a fade-in. In the modal loop,
 * update moves alpha toward dAlpha and applies it to the GUI, and draw paints the screen beneath,
 * then the window, then the lines. The loop ends once a fade-out, started by "OK" or Escape,
 * reaches 0.
 */
#include "progress/DaneKonkursow.h"

#include <optional>

#include "datafiles/TxtFile.h"
#include "frame/Fade.h"
#include "frame/Fonts.h"
#include "frame/Frame.h"
#include "frame/MyWindow.h"
#include "frame/screen.h"
#include "gui/Delta.h"
#include "gui/Paragraph.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "progress/Game.h"

TDaneKonkursow daneKonkursow;

namespace {
const char* const kGuiPath = "data/gui_dane_konkursow.gui";

// A line in colour centred in 430 pixels at (180, y); the window is light paper.
void windowLine(const std::string& text, int y, int r, int g, int b) {
    SetColor(r, g, b);
    drawParagraph(text, 180, y, 430, "CENTER");
}
}  // namespace

void TDaneKonkursow::setup() {
    gui = loadGui(kGuiPath);
    auto txt = loadTxtFile("txt/dane_konkursow.txt");
    txtPodstawowy = txtLine(txt, 1);
    const int levelLines[5] = {2, 3, 4, 5, 9};
    for (int i = 0; i < 5; ++i)
        txtPoziom[static_cast<std::size_t>(i)] = txtLine(txt, levelLines[i]);
    for (int k = 0; k < 3; ++k)
        txtTyp[static_cast<std::size_t>(k)] = txtLine(txt, 6 + k);
}

// Clamps the reached level into 0..4, so an out-of-range value still names a level; for example, 7
// gives txtPoziom[4]. kind itself is not checked and must be 0 to 2.
std::string TDaneKonkursow::line(int kind) const {
    int reached = game.poziomKonkursu[static_cast<std::size_t>(kind)];
    if (reached < 0) reached = 0;
    if (reached > 4) reached = 4;
    return txtPoziom[static_cast<std::size_t>(reached)] + " " + txtTyp[static_cast<std::size_t>(kind)];
}

void TDaneKonkursow::prepare(TEkran& beneath) {
    ekran = &beneath;
    alpha = 0;
    dAlpha = 1;
}

void TDaneKonkursow::mainLoop(TEkran& beneath) {
    prepare(beneath);
    struct TLoop {
        TDaneKonkursow& d;
        int update() { return d.update(); }
        int draw() { return d.draw(); }
    } screen{*this};
    modalLoop(screen, "TDaneKonkursow", [this]() -> std::optional<int> {
        if (KeyHit(KEY_ESCAPE) || (gui && gui->clickedItem("OK"))) dAlpha = 0;
        // L reloads the window's GUI file while the window is open.
        if (KeyHit('L')) gui = loadGui(kGuiPath);
        // Ends only when the fade-out has finished, not when it was requested.
        if (alpha == 0 && dAlpha == 0) return 1;
        return std::nullopt;
    });
}

int TDaneKonkursow::update() {
    alpha = stepFade(alpha, dAlpha, 0.05f, delta);
    if (gui) {
        for (const auto& item : gui->_listaObiektow)
            item->_alpha = alpha;
        gui->update();
    }
    return 0;
}

int TDaneKonkursow::draw() {
    drawBeneath(ekran);
    resetDrawState();
    MyWindow::draw(2, 170, 150, 460, 280, alpha);
    if (gui) gui->draw();
    resetDrawState();
    SetAlpha(alpha);
    SetImageFont(aklatan20);
    windowLine(txtPodstawowy, 180, 107, 66, 38);
    SetImageFont(aklatan18);
    for (int k = 0; k < 3; ++k)
        windowLine(line(k), 240 + 30 * k, 196, 86, 48);
    resetDrawState();
    return 0;
}
