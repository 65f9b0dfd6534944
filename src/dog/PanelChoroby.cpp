/*
 * Shows a disease panel modally over another screen. mainLoop fills the panel through prepare,
 * loops until Escape or "ok", then restores the cursor and drops the pointer to the screen
 * beneath. draw paints that screen first, then the GUI, then the disease name.
 */
#include "dog/PanelChoroby.h"

#include "frame/Fonts.h"
#include "gui/Paragraph.h"
#include "gui/TextWidget.h"
#include "platform/Graphics.h"
#include "platform/Input.h"

TPanelChoroby panelChoroby;

void TPanelChoroby::setup() {
    gui = loadGui("data/gui_panelchoroby.gui");
}

void TPanelChoroby::prepare(const ChorobaRef& disease, TEkran& behind, int flag) {
    choroba = disease;
    ekran = &behind;
    goExit = 0;
    if (gui)
        if (auto t = gui->getItemAs<TText>("tekst")) {
            // A nonzero flag selects the announcement text, and zero selects the description.
            t->_txt = flag ? disease->txt : disease->opis;
            t->setRGB(0, 0, 0);
        }
}

void TPanelChoroby::mainLoop(const ChorobaRef& disease, TEkran& behind, int flag) {
    if (!disease) return;
    prepare(disease, behind, flag);
    modalLoop(*this, "TPanelChoroby", [this]() -> std::optional<int> {
        if (KeyHit(KEY_ESCAPE) || (gui && gui->clickedItem("ok"))) return 1;
        return std::nullopt;
    });
    // An empty name resets the cursor after the panel closes.
    mouse.setCursor("");
    ekran = nullptr;
}

int TPanelChoroby::update() {
    if (gui) gui->update();
    return 0;
}

// The name is centred on x=400: a black copy at 40% alpha, offset by 3 pixels, is drawn under the
// white text as a shadow.
int TPanelChoroby::draw() {
    drawBeneath(ekran);
    if (gui) gui->draw();
    if (choroba) {
        SetImageFont(aklatan30);
        const float w = static_cast<float>(TextWidth(choroba->name));
        SetAlpha(0.4f);
        SetColor(0, 0, 0);
        DrawText(choroba->name, 400 - w / 2 + 3, 205 + 3);
        SetAlpha(1);
        SetColor(255, 255, 255);
        DrawText(choroba->name, 400 - w / 2, 205);
    }
    return 0;
}
