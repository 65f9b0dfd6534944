/*
 * Runs the brushing screen. setup loads its texts, the rug, the needs panel and two GUIs, and
 * registers a dump contributor. mainLoop works only for a dog with a model: it calls prepare, then
 * runs a modal loop that handles GUI clicks and the held button each frame, then calls finish. A
 * brush is picked by clicking a GUI object whose name starts with SZCZOTKA, and that name is
 * matched against the owned cosmetic stacks. Holding the button over the picked dog rocks the
 * brush and feeds need 5 until it reaches 100, which puts the brush down.
 */
#include "world/Szczotkowanie.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "datafiles/TxtFile.h"
#include "dog/Dog.h"
#include "dog/GameTime.h"
#include "frame/Dump.h"
#include "frame/Fade.h"
#include "frame/Fonts.h"
#include "frame/Frame.h"
#include "frame/Loading.h"
#include "frame/PopUp.h"
#include "gui/Delta.h"
#include "gui/Mouse.h"
#include "gui/Rgb.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Text.h"
#include "world/Particles.h"
#include "world/StuffItem.h"
#include "world/WorldHooks.h"

TSzczotkowanie szczotkowanie;

void TSzczotkowanie::setup() {
    auto txt = loadTxtFile("txt/szczotkowanie.txt");
    poradatxt = txtLine(txt, 1);
    niemaSzczotkitxt = txtLine(txt, 2);
    piesWyszczotkowanyTxt = txtLine(txt, 3);
    piesKoniecTxt = txtLine(txt, 4);
    nieWybranoTxt = txtLine(txt, 5);
    txtTwoje = txtLine(txt, 6);
    img = loadImageChecked("gfx/lokacje/dywanik.jpg");
    panel = loadImageChecked("gfx/gui/main/potrzeby_small.png");
    gui = loadGui("data/gui_szczotkowanie.gui");
    pomGui = loadGui("data/gui_szczotkowaniePom.gui");
    // The "care" block is written only while this screen is the innermost loop, or a pop-up over
    // it while the dog is borrowed; "brush" is null when no brush is in hand.
    addDumpContributor([this](nlohmann::json& j) {
        const std::string screen = TLoopScope::innermost();
        if (screen != "TSzczotkowanie" && !(screen == "TPopUp" && dogLoan.borrowed())) return;
        j["care"] = {
            {"screen", "szczotkowanie"},
            {"brush", wybrana && wybrana->_si ? nlohmann::json(wybrana->_si->id) : nlohmann::json(nullptr)},
            {"rot", rot},
            {"fade", fade}};
    });
    loading.addField();
}

bool TSzczotkowanie::_nieMaSzczotki() const {
    return !ownsCosmeticKind("SZCZOTKA");
}

void TSzczotkowanie::prepare() {
    // fade starts at 1 and brushing is accepted only once it reaches 0; mozna is cleared when the
    // player owns no brush, which keeps _controlBrush from doing anything.
    mozna = 1;
    fade = 1;
    dFade = 0;
    clearParticles();
    mouse.clear();
    sprawdzanie = 0;
    if (_nieMaSzczotki()) mozna = 0;
    wybrana = nullptr;
    zaawansowanie = 0;
    rot = 0;
    kier = 1;
    // Turned three-quarters to the player, in the middle of the rug.
    enterPose(220, -307, 292, 3, 235, -8);
    // The ids are compared upper-cased, so "szczotka1" counts as a brush; a brush owned in two
    // stacks is listed twice.
    std::vector<std::string> owned;
    for (const auto& s : ownedStuff())
        if (s && s->_si && Upper(s->_si->itemClass) == "KOSMETYK" &&
            Upper(s->_si->id).starts_with("SZCZOTKA"))
            owned.push_back(s->_si->id);
    enableOnly(owned);
    mouse.setCursor("normal");
}

void TSzczotkowanie::mainLoop() {
    const DogRef dog = dogHooks.currentDog();
    if (!dog || !dog->model) return;
    prepare();
    modalLoop(*this, "TSzczotkowanie", [this]() -> std::optional<int> {
        checkOnEntry(niemaSzczotkitxt);
        // Escape ends the loop at once, without waiting for the fade-out that the exit button
        // starts.
        if (KeyHit(KEY_ESCAPE)) return 1;
        _controlGui();
        _controlBrush();
        if (fadedOut(fade, dFade)) return 1;
        return std::nullopt;
    });
    finish();
}

// The first matching stack wins; with no match wybrana keeps its old value rather than being
// cleared.
void TSzczotkowanie::wybierzSzczotke(const std::string& name) {
    for (const auto& s : ownedStuff())
        if (s && s->_si && Upper(s->_si->itemClass) == "KOSMETYK" && EqualsNoCase(s->_si->id, name)) {
            wybrana = s;
            return;
        }
}

void TSzczotkowanie::_controlGui() {
    if (!gui || gui->_clicked.empty()) return;
    // Clicks other than exit or a SZCZOTKA-prefixed name are ignored.
    if (EqualsNoCase(gui->_clicked, "exit"))
        dFade = 1;
    else if (Upper(gui->_clicked).starts_with("SZCZOTKA"))
        wybierzSzczotke(gui->_clicked);
}

void TSzczotkowanie::_controlBrush() {
    // Any frame without a held button, during a fade or with no brush owned sets rot back to 0, so
    // the brush is drawn upright.
    if (!mouse.leftHolded || fade != 0 || dFade != 0 || !mozna) {
        rot = 0;
        return;
    }
    if (wybrana) {
        if (dogPicked) szczotkuj();
    } else if (gui && gui->_over.empty()) {
        mouse.clear();
        sprawdzanie = 1;
        popUp.mainLoop(nieWybranoTxt, *this);
        sprawdzanie = 0;
    }
}

void TSzczotkowanie::szczotkuj() {
    // The angle bounces between -25 and 25 at 3 per delta unit, e.g. rot 24 with kier 1 and delta
    // 1 gives 27, which is clamped to 25 and flips kier to -1.
    rot += kier * 3 * delta;
    if (rot > 25) {
        rot = 25;
        kier = -1;
    } else if (rot < -25) {
        rot = -25;
        kier = 1;
    }
    TDog& dog = *dogHooks.currentDog();
    dog.SET_need(5, 0.05f * delta);
    // Once the coat need reaches 100 the end text floats up and the brush is put down, so brushing
    // stops until a brush is picked again.
    if (dog.potrzeba[5] >= 100) {
        createTextParticle(piesKoniecTxt, 300, 300, 0, -0.6f, 1, 0, 0.01f, aklatan24, newRGB(200, 200, 0),
                           newRGB(0, 160, 0));
        wybrana = nullptr;
        rot = 0;
        mouse.clear();
    }
}

int TSzczotkowanie::update() {
    if (gui) gui->update();
    if (pomGui) pomGui->update();
    fade = stepFade(fade, dFade, 0.05f, delta);
    updateDogPick();
    // The brushing animation plays only while the button is held, a brush is in hand and the dog
    // is picked.
    updateDogAnim(mouse.leftHolded && wybrana && dogPicked, "szczotkowanie");
    if (const DogRef dog = dogHooks.currentDog(); dog && dog->rase) {
        tuneShadow(dog->rase->cienSzczotkowaniaX, dog->rase->cienSzczotkowaniaY,
                   dog->rase->cienSzczotkowaniaZ, dog->rase->cienSzczotkowaniaS);
        dog->_updateShadowSzczotkowanie();
    }
    updateParticles();
    gameTime.update();
    return 0;
}

bool TSzczotkowanie::czyRysowacMysz() const {
    // draw dereferences wybrana only when this returns false, and that requires a brush in hand.
    return !wybrana || (gui && !gui->_over.empty()) || sprawdzanie || fade != 0;
}

int TSzczotkowanie::draw() {
    resetDrawState();
    if (img) DrawImage(img, 0, 0);
    renderWorldPass();
    if (gui) gui->draw();
    if (pomGui) pomGui->draw();
    resetDrawState();
    drawTwoje();
    drawNeedsPanel();
    drawParticles();
    resetDrawState();
    if (!czyRysowacMysz() && wybrana->_si && wybrana->_si->img) {
        // The rotation is reset to 0 right after the brush so nothing drawn later is turned.
        SetRotation(rot);
        DrawImage(wybrana->_si->img, static_cast<float>(mouse.x), static_cast<float>(mouse.y));
        SetRotation(0);
    }
    resetDrawState();
    drawCover(fade);
    return 0;
}

void TSzczotkowanie::finish() {
    giveDogBack();
    clearParticles();
    wybrana = nullptr;
}
