/*
 * Runs a modal shop screen over the dimmed training track. Each update tints the catalogue buttons
 * by whether cash covers their price, enables "kup" only for an affordable chosen obstacle, and
 * records the hovered and clicked items. goExit doubles as the loop's exit code: 1 for Escape or
 * "exit", 2 for a confirmed buy. mainLoop turns 2 into the picked obstacle and anything else into
 * none. draw shows the hovered obstacle's details, falls back to the picked one, and shows a hint
 * when there is neither.
 */
#include "contests/KupnoAgility.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "contests/TorCwiczen.h"
#include "datafiles/TxtFile.h"
#include "frame/Dump.h"
#include "frame/Fonts.h"
#include "frame/Frame.h"
#include "gui/Button.h"
#include "gui/Mouse.h"
#include "gui/Paragraph.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Text.h"
#include "world/CashManager.h"

namespace {
// Centres the text on x 600, the middle of the right-hand panel, by subtracting half its width in
// the given font. For example, a text 120 wide starts at 540.
void centred(const std::string& text, float y, const FontRef& font, int r, int g, int b) {
    SetImageFont(font);
    drawOutlinedText(text, 600 - static_cast<float>(TextWidth(text)) / 2, y, r, g, b);
}
}  // namespace

void TKupnoAgility::setup() {
    gui = loadGui("data/gui_kupnoAgility.gui");
    img = loadImageChecked("gfx/gui/kupnoAgility/back.png");
    auto txt = loadTxtFile("txt/kupnoAgility.txt");
    tytulTxt = txtLine(txt, 1);
    cenaTxt = txtLine(txt, 2);
    opisTxt = txtLine(txt, 3);
    wskazTxt = txtLine(txt, 4);
    // Reports the pick, the hover and whether "kup" is lit, but only while this screen is the
    // innermost loop.
    addDumpContributor([this](nlohmann::json& j) {
        if (TLoopScope::innermost() != "TKupnoAgility") return;
        j["trackShop"] = {{"picked", picked ? nlohmann::json(picked->id) : nlohmann::json(nullptr)},
                          {"over", _over ? nlohmann::json(_over->id) : nlohmann::json(nullptr)},
                          {"buy", gui && gui->getItem("kup") && gui->getItem("kup")->_a != 0}};
    });
}

// A price equal to the cash still counts: with cena 300 and kasa 300 the obstacle is affordable.
bool TKupnoAgility::affordable(const TAgilityObject& object) {
    return object.cena <= cashManager.kasa;
}

// Clearing the pick and hover here keeps a previous visit's choice from being returned by a later
// one.
void TKupnoAgility::prepare() {
    goExit = 0;
    picked = nullptr;
    _over = nullptr;
}

AgilityObjectRef TKupnoAgility::mainLoop() {
    prepare();
    // The loop keeps running while goExit is 0; its first non-zero value becomes the result.
    const int result = modalLoop(*this, "TKupnoAgility", [this]() -> std::optional<int> {
        if (goExit) return goExit;
        return std::nullopt;
    });
    mouse.clear();
    // Only code 2, a purchase confirmed with "kup", hands back the pick; Escape, "exit" or a
    // missing gui give none.
    return result == 2 ? picked : nullptr;
}

int TKupnoAgility::update() {
    // Without a gui the shop closes on the first frame with code 1, so mainLoop returns none.
    if (!gui) {
        goExit = 1;
        return 0;
    }
    // Recomputed every frame, so the tint follows the cash: white when affordable, red otherwise.
    for (const auto& o : agilityObjects)
        if (auto b = gui->getItem(o->id)) {
            if (affordable(*o))
                b->setRGB(255, 255, 255);
            else
                b->setRGB(255, 90, 90);
        }
    if (auto kup = gui->getItem("kup")) kup->setState(1, picked && affordable(*picked) ? 1 : 0);
    gui->update();
    // Reset each frame and set only for a catalogue item, so hovering "kup" or "exit" falls back
    // to showing the pick.
    _over = nullptr;
    if (!gui->_over.empty() && !EqualsNoCase(gui->_over, "kup") && !EqualsNoCase(gui->_over, "exit"))
        _over = findAgilityObject(gui->_over);
    if (!gui->_clicked.empty()) {
        // "kup" ends the shop only when a pick exists and is still affordable.
        if (EqualsNoCase(gui->_clicked, "kup") && picked && affordable(*picked))
            goExit = 2;
        else if (EqualsNoCase(gui->_clicked, "exit"))
            goExit = 1;
        else if (auto o = findAgilityObject(gui->_clicked))
            picked = o;
    }
    // Checked after the clicks, so Escape overrides a "kup" click in the same frame and the result
    // is none.
    if (KeyHit(KEY_ESCAPE)) goExit = 1;
    return 0;
}

int TKupnoAgility::draw() {
    // The track is drawn first and dimmed by 0.3, so the shop looks like a panel over it.
    torCwiczen.drawScene();
    drawCover(0.3f);
    resetDrawState();
    if (img) DrawImage(img, 50, 25);
    SetImageFont(aklatan30);
    // The title is centred on x 400, with a black copy at 30% alpha offset by 3 pixels as its
    // shadow.
    const float tx = 400 - static_cast<float>(TextWidth(tytulTxt)) / 2;
    SetColor(0, 0, 0);
    SetAlpha(0.3f);
    DrawText(tytulTxt, tx + 3, 43);
    SetAlpha(1);
    drawOutlinedText(tytulTxt, tx, 40, 255, 255, 255);
    resetDrawState();
    if (gui) gui->draw();
    resetDrawState();
    // The chosen tile's frame.
    if (picked && gui)
        if (auto b = gui->getItem(picked->id)) {
            SetColor(244, 197, 66);
            // The frame sits 6 pixels outside the button and is drawn as four 3-pixel bars. A
            // button spanning 100..164 gets a frame from 94 to 170.
            const float x1 = b->dim.x1 - 6, y1 = b->dim.y1 - 6, x2 = b->dim.x2 + 6, y2 = b->dim.y2 + 6;
            DrawRect(x1, y1, x2 - x1, 3);
            DrawRect(x1, y2 - 3, x2 - x1, 3);
            DrawRect(x1, y1, 3, y2 - y1);
            DrawRect(x2 - 3, y1, 3, y2 - y1);
            resetDrawState();
        }
    // Hover takes precedence, so pointing at another tile previews it without changing the pick.
    const AgilityObjectRef shown = _over ? _over : picked;
    if (!shown) {
        SetColor(107, 66, 38);
        drawParagraph(wskazTxt, 520, 200, 170, TAlign::CENTER, 0, bluehigh14);
        resetDrawState();
        return 0;
    }
    centred(shown->name, 105, aklatan24, 255, 255, 0);
    resetDrawState();
    if (gui)
        if (auto b = gui->getItemAs<TButton>(shown->id)) {
            if (b->_image) {
                // The big picture is tinted red when the obstacle is too dear.
                if (!affordable(*shown)) SetColor(255, 90, 90);
                DrawImage(b->_image, 600, 235);
                resetDrawState();
            }
        }
    centred(opisTxt, 330, aklatan20, 255, 255, 0);
    SetColor(107, 66, 38);
    drawParagraph(shown->opis, 520, 360, 170, TAlign::LEFT, 0, bluehigh14);
    resetDrawState();
    centred(cenaTxt, 440, aklatan20, 255, 255, 0);
    const std::string price = std::to_string(shown->cena) + "$";
    // The price uses the same white or red rule as the tiles.
    if (affordable(*shown))
        centred(price, 460, aklatan24, 255, 255, 255);
    else
        centred(price, 460, aklatan24, 255, 90, 90);
    resetDrawState();
    return 0;
}
