/*
 * Shared base of the priced-treatment rooms. setupTreatments reads the treatments from a cfg file
 * and its text table and ties each one to its GUI button. runScreen, for a dog with a model, calls
 * prepare to borrow and pose the dog, runs a modal loop until Escape or the end of the fade-out,
 * then calls finish to return it. Each update, _updateSelection tracks the hovered and picked
 * treatment and enables "kup" only while the cash covers the picked price. draw places the picked
 * treatment's texts where the subclass's layout says, and the subclass also supplies makeItem and
 * buy.
 */
#include "world/TreatmentScreen.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "datafiles/CfgFile.h"
#include "datafiles/TxtFile.h"
#include "dog/Dog.h"
#include "dog/DogManager.h"
#include "dog/DogOnScreen.h"
#include "engine3d/Entity.h"
#include "frame/Fade.h"
#include "frame/Fonts.h"
#include "frame/Frame.h"
#include "frame/Loading.h"
#include "gui/Delta.h"
#include "gui/Hotspot.h"
#include "gui/Mouse.h"
#include "gui/Paragraph.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "world/CashManager.h"
#include "world/Particles.h"

namespace {
// The dog stands whole on the table on the right, turned three-quarters to the player.
constexpr float kDogX = 1050, kDogY = -560, kDogZ = 500, kDogPitch = -12, kDogYaw = 225;
// The same factor is both the model's scale and the argument to _updateModel.
constexpr float kDogSize = 4.0f;  // the model's update factor: twice the house's size
}  // namespace

void TTreatmentScreen::setupTreatments(const std::string& dataFile, const std::string& group,
                                       const std::string& entry, int kosztLine, int nieStacLine,
                                       int tytulLine, int wskazowkaLine) {
    // The path is kept so Space can reload the layout later.
    guiPath_ = "data/gui_" + group + ".gui";
    gui = loadGui(guiPath_);
    // If the cfg file fails to load, items stays empty and txt_ stays null, yet the four screen
    // texts are still read from it below.
    items.clear();
    auto file = loadCfgFile(dataFile);
    std::shared_ptr<TTxtFile>& txt = txt_;
    txt = nullptr;
    if (file && file->loaded()) {
        txt = loadTxtFile(file->getString(group + "::txtFile"));
        // With group "weterynarz", entry "lek" and i 1, prefix is "weterynarz::lek1" and the id
        // key is "weterynarz::lek1::id"; the count comes from a float and is truncated.
        const int n = static_cast<int>(file->getFloat(group + "::i"));
        for (int i = 1; i <= n; ++i) {
            const std::string prefix = group + "::" + entry + std::to_string(i);
            TreatmentRef item = makeItem(*file, prefix);
            // Ids are stored upper-cased, and findItem upper-cases the id it is given, so lookups
            // ignore case.
            item->id = Upper(file->getString(prefix + "::id"));
            item->cena = static_cast<int>(file->getFloat(prefix + "::cena"));
            // tytul and opis in the cfg file are line numbers into the text table.
            item->tytul = txtLine(txt, static_cast<int>(file->getFloat(prefix + "::tytul")));
            item->opis = txtLine(txt, static_cast<int>(file->getFloat(prefix + "::opis")));
            // A treatment without a button is logged but still kept; _drawOvered skips it.
            item->button = gui ? gui->getItem(item->id) : nullptr;
            if (!item->button) Log("Napotkano problem : no button for the treatment " + item->id);
            items.push_back(item);
        }
    }
    // The line numbers come from the subclass; the vet passes 17, 18, 15 and 16.
    kosztTxt = txtLine(txt, kosztLine);
    nieStacTxt = txtLine(txt, nieStacLine);
    tytulTxt = txtLine(txt, tytulLine);
    wskazowkaTxt = txtLine(txt, wskazowkaLine);
    loading.addField();
}

TreatmentRef TTreatmentScreen::findItem(const std::string& id) const {
    const std::string wanted = Upper(id);
    for (const auto& item : items)
        if (item->id == wanted) return item;
    return nullptr;
}

void TTreatmentScreen::runScreen(const char* className) {
    const DogRef dog = dogHooks.currentDog();
    if (!dog || !dog->model) return;
    prepare();
    modalLoop(*this, className, [this]() -> std::optional<int> {
        if (KeyHit(KEY_ESCAPE)) return 1;
        // Reloading replaces every GUI object, so each item's button is looked up again in the new
        // GUI.
        if (KeyHit(KEY_SPACE) && !guiPath_.empty()) {
            // Reread the layout (for whoever paints the room).
            gui = loadGui(guiPath_);
            for (const auto& item : items)
                item->button = gui ? gui->getItem(item->id) : nullptr;
        }
        // Clicks are ignored while any fade runs, and "kup" needs a picked treatment.
        if (fade == 0 && dFade == 0 && gui) {
            if (gui->clickedItem("wyjscie")) dFade = 1;
            if (gui->clickedItem("kup") && picked) buy();
        }
        if (fadedOut(fade, dFade)) return 1;
        return std::nullopt;
    });
    finish();
}

void TTreatmentScreen::prepare() {
    fade = 1;
    dFade = 0;
    picked = overed = nullptr;
    TDog& dog = *dogHooks.currentDog();
    TDogModel& m = *dog.model;
    // The model is taken on loan before it is moved, turned and rescaled; finish gives it back.
    dogLoan.take(m);
    m.setNormalModel();
    m.x = kDogX, m.y = kDogY, m.z = kDogZ;
    m.xr = kDogPitch, m.yr = kDogYaw, m.zr = 0;
    m.scale = kDogSize;
    m._updateModel(kDogSize);
    m.startAnimation("ogon");
    // The dog's current and queued tasks are dropped so it does not act while on the table.
    dog.clearTask();
    dog.tasks.clear();
    clearParticles();
    if (dogManager.cien) dogManager.cien->HideEntity();
    mouse.setCursor("normal");
}

bool TTreatmentScreen::mozna(bool useOvered) const {
    // An empty selection gives false; equal cash is enough, e.g. kasa 50 covers cena 50.
    const TreatmentRef& item = useOvered ? overed : picked;
    return item && cashManager.kasa >= item->cena;
}

void TTreatmentScreen::_updateSelection() {
    // overed follows the name of the hovered GUI object and is null when that name is no
    // treatment.
    overed = gui ? findItem(gui->_over) : nullptr;
    if (gui && fade == 0 && dFade == 0)
        for (const auto& item : items)
            if (gui->clickedItem(item->id)) {
                // A click on the treatment already picked buys it; a click on any other treatment
                // picks that one instead.
                if (item == picked)
                    buy();
                else
                    picked = item;
            }
    if (gui)
        if (auto kup = gui->getItem("kup")) {
            // This is re-evaluated every frame, so "kup" follows changes in cash and selection.
            if (mozna())
                kup->setState(1, 1);
            else
                kup->setState(0, 0);
        }
}

int TTreatmentScreen::update() {
    if (gui) gui->update();
    _updateSelection();
    fade = stepFade(fade, dFade, 0.05f, delta);
    const DogRef dog = dogHooks.currentDog();
    if (dog && dog->model) {
        TDogModel& m = *dog->model;
        // The tail animation is restarted when _updateAnim returns 1 or no animation is set.
        if (m._updateAnim(0) == 1 || !m.aktAnim) m.startAnimation("ogon");
        m._updateModel(kDogSize);
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        if (dogScreenBox(m, x1, y1, x2, y2)) addSceneHotspot("dog", "DOG", x1, y1, x2, y2);
    }
    updateParticles();
    return 0;
}

int TTreatmentScreen::draw() {
    resetDrawState();
    if (gui) gui->draw();
    resetDrawState();
    _drawOvered();
    // The world pass comes after the GUI and the hover caption, so the dog is drawn over them.
    renderWorldPass();
    _drawPicked();
    drawParticles();
    resetDrawState();
    drawCover(fade);
    return 0;
}

void TTreatmentScreen::_drawOvered() {
    if (!overed || !overed->button || overed->tytul.empty()) return;
    SetImageFont(aklatan18);
    const int w = TextWidth(overed->tytul) + 20, h = TextHeight() + 6;
    // Kept on the screen whatever the button's place.
    const float x = std::clamp(overed->button->dim.x - 50, 0.0f, static_cast<float>(800 - w)),
                y = std::clamp(overed->button->dim.y - 12, 0.0f, static_cast<float>(600 - h));
    SetColor(0, 0, 0);
    SetAlpha(0.3f);
    DrawRect(x, y, static_cast<float>(w), static_cast<float>(h));
    SetAlpha(1);
    drawOutlinedText(overed->tytul, x + 10, y + 3, 255, 255, 255);
    resetDrawState();
}

void TTreatmentScreen::_drawPicked() {
    const TTreatmentLayout l = layout();
    if (!tytulTxt.empty()) {
        SetImageFont(aklatan24);
        drawOutlinedText(tytulTxt, 400 - TextWidth(tytulTxt) / 2.0f, 14, 255, 255, 255);
    }
    if (!picked) {
        SetImageFont(bluehigh18);
        SetColor(70, 45, 25);
        drawParagraph(wskazowkaTxt, l.opisX, l.opisY, l.opisW, "CENTER");
        resetDrawState();
        return;
    }
    SetImageFont(aklatan20);
    // A long title drops to the smaller font, e.g. with the vet's titleW 285, any title wider than
    // 195 pixels.
    if (TextWidth(picked->tytul) > l.titleW - 90) SetImageFont(aklatan18);
    drawOutlinedParagraph(picked->tytul, l.titleX, l.titleY, l.titleW, "CENTER", GetImageFont(), 0, 255, 255,
                          255);
    SetImageFont(bluehigh14);
    SetColor(50, 35, 20);
    drawParagraph(picked->opis, l.opisX, l.opisY, l.opisW, "LEFT");
    SetImageFont(aklatan20);
    // The caption is centred in the 200 pixels from priceCaptionX, i.e. at priceCaptionX + 100 -
    // width / 2.
    drawOutlinedText(kosztTxt, l.priceCaptionX + 100 - TextWidth(kosztTxt) / 2.0f,
                     static_cast<float>(l.priceCaptionY), 0, 255, 255);
    const std::string price = std::to_string(picked->cena) + "$";
    SetImageFont(aklatan24);
    SetColor(0, 0, 0);
    DrawText(price, l.priceX - TextWidth(price) / 2.0f, static_cast<float>(l.priceY));
    resetDrawState();
}

void TTreatmentScreen::finish() {
    dogLoan.giveBack();
    clearParticles();
    picked = overed = nullptr;
}

void TTreatmentScreen::dumpState(const char* screen, nlohmann::json& j) const {
    j["care"] = {{"screen", screen},
                 {"picked", picked ? nlohmann::json(picked->id) : nlohmann::json(nullptr)},
                 {"fade", fade}};
}
