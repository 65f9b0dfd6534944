/*
 * Shows one mood in a wooden window drawn over a frozen screen, until the player dismisses it.
 * `mainLoop` keeps a copy of the mood and a pointer to the screen beneath for `draw`, then runs a
 * modal loop that ends on "ok" or Escape.
 */
#include "app/StatePopUp.h"

#include <optional>

#include "frame/Fonts.h"
#include "frame/MyWindow.h"
#include "gui/Paragraph.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Text.h"

TStatePopUp statePopUp;

void TStatePopUp::setup() {
    gui = loadGui("data/gui_statePopUp.gui");
}

void TStatePopUp::mainLoop(const TStateView& stateData, TEkran& beneath) {
    state = stateData;
    ekran = &beneath;
    modalLoop(*this, "TStatePopUp", [this]() -> std::optional<int> {
        const bool escape = KeyHit(KEY_ESCAPE) != 0;
        if (gui->clickedItem("ok") || escape) return 1;
        return std::nullopt;
    });
    // The pointer to the screen beneath is cleared once the loop returns, so it is held only while
    // the window is open.
    ekran = nullptr;
}

int TStatePopUp::update() {
    gui->update();
    return 0;
}

std::string TStatePopUp::description() const {
    // The match ignores letter case, and the disease name follows the description with no
    // separator between them.
    if (EqualsNoCase(state.id, "chory")) return state.opis + state.choroba;
    return state.opis;
}

int TStatePopUp::draw() {
    drawBeneath(ekran);
    SetColor(255, 255, 255);
    SetRotation(0);
    SetAlpha(1);
    SetScale(1, 1);
    MyWindow::draw(1, 200, 150, 400, 250, 1);
    SetImageFont(aklatan24);
    // The name is centred on x 400 by its width. It is drawn twice: first black, 3 pixels down and
    // right, as a shadow, then white on top.
    const float w = static_cast<float>(TextWidth(state.name));
    SetColor(0, 0, 0);
    DrawText(state.name, 403 - w / 2, 163);
    SetColor(255, 255, 255);
    DrawText(state.name, 400 - w / 2, 160);
    DrawImage(state.img, 400, 220);
    SetColor(0, 0, 0);
    drawParagraph(description(), 220, 260, 370, TAlign::LEFT, 0, aklatan18);
    SetColor(255, 255, 255);
    gui->draw();
    return 0;
}
