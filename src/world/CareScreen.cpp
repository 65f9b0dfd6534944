/*
 * Shared helpers for the care screens: posing the borrowed current dog, switching GUI buttons, the
 * entry pop-ups, idle animations, shadow tuning and the needs panel, plus queries on owned
 * cosmetics and the use of a stack. enterPose takes the dog through dogLoan and giveDogBack
 * returns it. The per-frame helpers fetch the current dog from dogHooks on every call.
 */
#include "world/CareScreen.h"

#include <algorithm>

#include "dog/Dog.h"
#include "dog/DogManager.h"
#include "dog/DogOnScreen.h"
#include "engine3d/Entity.h"
#include "frame/Fonts.h"
#include "frame/PopUp.h"
#include "gui/Hotspot.h"
#include "gui/Mouse.h"
#include "gui/Paragraph.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "world/StuffItem.h"
#include "world/WorldHooks.h"

void TCareScreen::enterPose(float x, float y, float z, float xr, float yr, float zr) {
    TDog& dog = *dogHooks.currentDog();
    TDogModel& m = *dog.model;
    // The loan is taken before the model is changed; giveDogBack hands it back.
    dogLoan.take(m);
    m.setNormalModel();
    m.x = x, m.y = y, m.z = z;
    m.xr = xr, m.yr = yr, m.zr = zr;
    m.scale = 2;
    m._updateModel(kCareDogSize);
    m.startAnimation("nic");
    dog.clearTask();
    dog.tasks.clear();
    if (dogManager.cien) dogManager.cien->ShowEntity();
}

void TCareScreen::enableOnly(const std::vector<std::string>& names) {
    if (!gui) return;
    // Everything is switched off first, so only the listed names and exit end up enabled; names
    // with no item are skipped.
    for (const auto& o : gui->_listaObiektow)
        if (o) o->setState(0, 0);
    for (const auto& name : names)
        if (auto o = gui->getItem(name)) o->setState(1, 1);
    if (auto exit = gui->getItem("exit")) exit->setState(1, 1);
}

bool TCareScreen::checkOnEntry(const std::string& missingText) {
    // Nothing is shown until the overlay is fully clear (fade 0) and no fade-out is pending (dFade
    // 0).
    if (fade != 0 || dFade != 0) return false;
    if (!mozna) {
        sprawdzanie = 1;
        popUp.mainLoop(missingText, *this);
        sprawdzanie = 0;
        mozna = 1;  // said once; the room fades out
        dFade = 1;
        return true;
    }
    // The tip comes only when the tool is owned, and once per screen object, because bylaPorada is
    // never reset here.
    if (!bylaPorada) {
        bylaPorada = 1;
        sprawdzanie = 1;
        popUp.mainLoop(poradatxt, *this);
        sprawdzanie = 0;
        return true;
    }
    return false;
}

void TCareScreen::updateDogAnim(bool busy, const std::string& busyAnim) {
    const DogRef dog = dogHooks.currentDog();
    if (!dog || !dog->model) return;
    TDogModel& m = *dog->model;
    if (m._updateAnim(0) == 1 || !m.aktAnim) {
        if (busy) {
            m.startAnimation(busyAnim);
        } else {
            static const char* const idle[4] = {"lebWDol", "ruchglowa", "ruchglowa2", "nieCzaje"};
            // The pick is redrawn until it differs from the last, so after 2 only 1, 3 or 4 can
            // follow. On the first call _lastAnim is 0, so any pick is accepted.
            int n = _lastAnim;
            while (n == _lastAnim)
                n = Rand(1, 4);
            _lastAnim = n;
            m.startAnimation(idle[n - 1]);
        }
    }
    // The model is updated every frame, whether or not a new animation began.
    m._updateModel(kCareDogSize);
}

void TCareScreen::tuneShadow(float& x, float& y, float& z, float& s) {
    bool changed = false;
    auto step = [&](int key, float& value, float by) {
        if (KeyHit(key)) value += by, changed = true;
    };
    step(KEY_LEFT, x, -0.5f);
    step(KEY_RIGHT, x, 0.5f);
    step(KEY_UP, z, 0.5f);
    step(KEY_DOWN, z, -0.5f);
    step(KEY_PAGEUP, y, 0.5f);
    step(KEY_PAGEDOWN, y, -0.5f);
    step('Q', s, 0.01f);
    step('A', s, -0.01f);
    // Values change through the references, so the caller's shadow settings move directly; one log
    // line covers all keys hit in a frame.
    if (changed)
        Log("CIEN X : " + FloatToText(x) + " Y : " + FloatToText(y) + " Z : " + FloatToText(z) +
            " S : " + FloatToText(s));
}

void TCareScreen::updateDogPick() {
    // Reset first, so it reads false when there is no dog or model.
    dogPicked = false;
    const DogRef dog = dogHooks.currentDog();
    if (!dog || !dog->model) return;
    dogPicked = dogUnderPoint(*dog->model, static_cast<float>(mouse.x), static_cast<float>(mouse.y));
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (dogScreenBox(*dog->model, x1, y1, x2, y2)) addSceneHotspot("dog", "DOG", x1, y1, x2, y2);
}

void TCareScreen::drawNeedsPanel() const {
    if (panel) DrawImage(panel, 615, 460);
    if (const DogRef dog = dogHooks.currentDog()) dog->_drawNeeds(635, 512);
    resetDrawState();
}

void TCareScreen::drawTwoje() const {
    if (txtTwoje.empty()) return;
    // On the plate painted above the tool column.
    drawOutlinedParagraph(txtTwoje, 13, 107, 74, "CENTER", aklatan14, 0, 255, 255, 255, 60, 35, 15);
    resetDrawState();
}

void TCareScreen::giveDogBack() {
    dogLoan.giveBack();
}

std::shared_ptr<TStuff> ownedCosmetic(const std::string& id) {
    for (const auto& s : ownedStuff())
        if (s && s->_si && Upper(s->_si->itemClass) == "KOSMETYK" && EqualsNoCase(s->_si->id, id)) return s;
    return nullptr;
}

bool ownsCosmeticKind(const std::string& kind) {
    for (const auto& s : ownedStuff()) {
        auto k = s ? std::dynamic_pointer_cast<TKosmetyk>(s->_si) : nullptr;
        if (k && s->_howMany > 0 && EqualsNoCase(k->typ, kind)) return true;
    }
    return false;
}

bool useUp(const std::shared_ptr<TStuff>& stack) {
    if (!stack) return false;
    // The count drops first: a stack of 1 goes to 0, is erased from the owned list and returns
    // true; a stack of 3 goes to 2 and returns false.
    if (--stack->_howMany > 0) return false;
    auto& owned = ownedStuff();
    owned.erase(std::remove(owned.begin(), owned.end(), stack), owned.end());
    return true;
}
