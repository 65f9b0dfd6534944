#include "progress/PanelNowejGry.h"

#include <cmath>

#include "dog/Dog.h"
#include "dog/GameTime.h"
#include "engine3d/Camera.h"
#include "engine3d/Entity.h"
#include "engine3d/Flat2D.h"
#include "engine3d/Global.h"
#include "frame/Fade.h"
#include "frame/Frame.h"
#include "frame/Options.h"
#include "gui/Delta.h"
#include "gui/GuiObject.h"
#include "gui/Hotspot.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "progress/Game.h"
#include "progress/PanelEdycjiPsa.h"
#include "progress/ProgressHooks.h"

TPanelNowejGry panelNowejGry;

namespace {
constexpr float kDeg = 3.14159265358979f / 180.0f;
// Slots around the carousel (15 x 24 degrees); slot 10 stands in front of the camera.
constexpr int kSlots = 15;
constexpr int kFront = 10;

int wrapSlot(int slot, int slots) {
    while (slot < 1)
        slot += slots;
    while (slot > slots)
        slot -= slots;
    return slot;
}

}  // namespace

TPanelPsa::~TPanelPsa() {
    if (model) model->FreeEntity();
}

void TPanelNowejGry::setup() {
    gui = loadGui("data/gui_nowaGra.gui");
    img = loadImageChecked("gfx/gui/mainMenu/nowaGra.png");
    textOpisu1 = gui->getItemAs<TText>("opis1");
    textOpisu2 = gui->getItemAs<TText>("opis2");
}

void TPanelNowejGry::_freeDogs() {
    dogs.clear();
}

void TPanelNowejGry::_prepareDogs() {
    _freeDogs();
    jeden = 24;
    add = 0;
    dodajnik = 0;
    int b = 0;
    for (const auto& rase : dogManager.dogs) {
        ++b;
        auto p = std::make_shared<TPanelPsa>();
        p->rase = rase;
        p->pozycja = b;
        p->ms = rase->scale * 0.7f;
        if (rase->mesh) {
            p->model = rase->mesh->CopyEntity(nullptr);
            if (auto tex = rase->getTexture(0)) p->model->EntityTexture(tex);
            p->model->ScaleEntity(p->ms, p->ms, p->ms);
            p->model->RotateEntity(0, 30, 0);
            p->model->ShowEntity();
            // A quiet breathing pose, each breed at its own moment of it.
            if (rase->_dogMesh)
                if (auto a = rase->_dogMesh->getAnimByID("oddychanie")) {
                    p->animTime =
                        a->startTime + std::fmod(static_cast<float>(b) * 7.0f, a->endTime - a->startTime);
                    p->model->SetAnimTime(p->animTime, 0);
                }
            rase->mesh->HideEntity();
        }
        if (rase->sztuczkiMesh) rase->sztuczkiMesh->HideEntity();
        dogs.push_back(std::move(p));
    }
    actDog = oldDog = nullptr;
    for (const auto& p : dogs)
        if (p->pozycja == kFront) actDog = oldDog = p->rase;
}

void TPanelNowejGry::_prepareCamera() {
    TCamera* camera = progressHooks.mainCamera();
    if (!camera) return;
    camera->PositionEntity(cx, 0, -1000);
    camera->RotateEntity(0, 0, 0);
}

void TPanelNowejGry::prepare(TEkran& beneath) {
    ekran = &beneath;
    fade = 0;
    dFade = 0;
    alpha = 0;
    dAlpha = 1;
    goExit = 0;
    wynik.clear();
    if (game.dog && game.dog->model) game.dog->model->hideModel();
    _prepareDogs();
    _prepareCamera();
    _updateDogs();
}

void TPanelNowejGry::showModels(bool shown) {
    for (const auto& p : dogs)
        if (p->model) shown ? p->model->ShowEntity() : p->model->HideEntity();
}

void TPanelNowejGry::rotate(int d) {
    if (dodajnik != 0 || d == 0) return;
    const int slots = std::max(kSlots, static_cast<int>(dogs.size()));
    oldDog = actDog;
    actDog = nullptr;
    for (const auto& p : dogs)
        if (wrapSlot(p->pozycja + d, slots) == kFront) actDog = p->rase;
    dodajnik = d > 0 ? 1.0f : -1.0f;
}

void TPanelNowejGry::goBack() {
    wynik.clear();
    alpha = 0;
    dAlpha = 0;
}

void TPanelNowejGry::goNext() {
    if (!actDog) return;
    beginNewGame(actDog->id);
    if (game.dog->model) game.dog->model->hideModel();
    showModels(false);
    if (panelEdycjiPsa.mainLoop().empty()) {
        // Cancelled: the new game leaves no trace.
        game.DeleteMe();
        game = TGame();
        progressHooks.setMainPlace(nullptr);
        showModels(true);
        _prepareCamera();
        return;
    }
    goExit = 1;
    wynik = "GAME";
    progressHooks.rebuildScene();
    if (game.dog->model) game.dog->model->showModel();
    // The first save already holds what the new game starts with.
    giveStartingBelongings();
    game.dodajDzien();
    game.save();
    dFade = 1;
}

void TPanelNowejGry::_updateGui() {
    gui->update();
}

void TPanelNowejGry::_updateFade() {
    fade = stepFade(fade, dFade, 0.02f, delta);
}

void TPanelNowejGry::_updateAlpha() {
    alpha = approach(alpha, dAlpha, 0.02f * delta);
}

void TPanelNowejGry::_updateDogs() {
    const int slots = std::max(kSlots, static_cast<int>(dogs.size()));
    for (const auto& p : dogs) {
        // Slot 10 comes out at 270 degrees, the point of the ellipse nearest the camera.
        const float angle = std::fmod(30.0f + static_cast<float>(p->pozycja) * jeden + add + 720.0f, 360.0f);
        p->x = std::cos(angle * kDeg) * ww + cx;
        p->z = std::sin(angle * kDeg) * hh + cz;
        p->y = cy;
        float s = p->ms;
        if (angle > 230 && angle < 310) {
            const float a = std::fabs(angle - 270) / 40.0f;
            s = p->ms + 0.3f - 0.3f * a;
            p->y = cy + 350 - 350 * a;
        }
        p->kat += kl * delta;
        if (p->model) {
            p->model->PositionEntity(p->x, p->y, p->z);
            p->model->ScaleEntity(s, s, s);
            p->model->RotateEntity(0, 30 + p->kat, 0);
        }
    }
    add += dodajnik * delta;
    if (std::fabs(add) >= jeden) {
        add = 0;
        for (const auto& p : dogs) {
            p->pozycja = wrapSlot(p->pozycja + static_cast<int>(dodajnik), slots);
        }
        dodajnik = 0;
    }
}

int TPanelNowejGry::update() {
    _updateGui();
    _updateFade();
    _updateAlpha();
    _updateDogs();
    if (actDog) addSceneHotspot("dog", actDog->id, 300, 300, 500, 520);
    return 0;
}

void TPanelNowejGry::_drawBack() {
    if (ekran) ekran->draw();
    SetColor(255, 255, 255);
    SetScale(1, 1);
    SetAlpha(alpha);
    if (img) DrawImage(img, 0, 0);
    SetAlpha(1);
}

void TPanelNowejGry::_drawDogs() {
    // The models fade in with the backdrop.
    for (const auto& p : dogs)
        if (p->model) p->model->EntityAlpha(alpha);
    renderWorldPass();
}

void TPanelNowejGry::_drawInfo() {
    const float f = dodajnik == 0 ? 1.0f : std::fabs(add) / jeden;
    rasa1 = oldDog ? oldDog->name : "";
    rasa2 = actDog ? actDog->name : "";
    if (textOpisu1) {
        textOpisu1->_txt = rasa1;
        textOpisu1->_alpha = (1 - f) * alpha;
        textOpisu1->_dAlpha = textOpisu1->_alpha;
    }
    if (textOpisu2) {
        textOpisu2->_txt = rasa2;
        textOpisu2->_alpha = f * alpha;
        textOpisu2->_dAlpha = textOpisu2->_alpha;
    }
}

void TPanelNowejGry::_drawGui() {
    for (const auto& o : gui->_listaObiektow)
        if (o != textOpisu1 && o != textOpisu2) o->_alpha = o->_dAlpha = alpha;
    gui->draw();
    drawCover(fade);
}

int TPanelNowejGry::draw() {
    _drawBack();
    _drawDogs();
    _drawInfo();
    _drawGui();
    return 0;
}

std::string TPanelNowejGry::mainLoop(TEkran& beneath) {
    prepare(beneath);
    modalLoop(*this, "TPanelNowejGry", [this]() -> std::optional<int> {
        if (gui->clickedItem("next")) rotate(-1);
        if (gui->clickedItem("prev")) rotate(1);
        if (gui->clickedItem("ok") && dFade == 0 && dAlpha == 1) goNext();
        if (gui->clickedItem("anuluj") || KeyHit(KEY_ESCAPE)) goBack();
        if (KeyHit(KEY_LEFT)) kl -= 0.05f;
        if (KeyHit(KEY_RIGHT)) kl += 0.05f;
        if (KeyHit('L'))
            gui = loadGui("data/gui_nowaGra.gui"), textOpisu1 = gui->getItemAs<TText>("opis1"),
            textOpisu2 = gui->getItemAs<TText>("opis2");
        if (fadedOut(fade, dFade)) return 1;
        if (alpha == 0 && dAlpha == 0) return 0;
        return std::nullopt;
    });
    _freeDogs();
    for (const auto& rase : dogManager.dogs)
        if (rase->mesh) rase->mesh->HideEntity();
    return wynik;
}
