/*
 * Shows a carousel for choosing a breed. prepare puts a copied model of each breed into a slot on
 * an ellipse and places the camera. rotate queues steps in either direction, and _updateDogs
 * advances `add` each frame, shifting every slot by one when a 24-degree step completes and then
 * starting the next queued step. actDog and oldDog are the front breed after and before the
 * running step, used for the cross-faded name. goNext finishes any turning, starts a new game and
 * runs the naming panel, undoing the game if naming is cancelled; mainLoop returns "GAME" or "".
 */
#include "progress/PanelNowejGry.h"

#include <cmath>

#include "dog/Dog.h"
#include "dog/GameTime.h"
#include "engine3d/Camera.h"
#include "engine3d/Entity.h"
#include "engine3d/Flat2D.h"
#include "engine3d/Global.h"
#include "frame/Dump.h"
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
#include "progress/PortretPsa.h"
#include "progress/ProgressHooks.h"

TPanelNowejGry panelNowejGry;

namespace {
constexpr float kDeg = 3.14159265358979f / 180.0f;
// Slots around the carousel (15 x 24 degrees); slot 10 stands in front of the camera.
constexpr int kSlots = 15;
// Slot 10 sits at 30 + 10 * 24 = 270 degrees in _updateDogs.
constexpr int kFront = 10;

// How many slots on each side of the front are in view; farther ones fade out behind.
constexpr float kWidocznych = 1;
// The clip every dog on the ring breathes, looped.
constexpr const char* kOddech = "oddychanie";
// The front dog steps forward and grows a little as it comes round.
constexpr float kWysun = 154;
// At the exact front the dog is 8 percent larger and its z is 154 units smaller.
constexpr float kRosnie = 0.08f;

// Brings a slot back into 1..slots however far it has gone: with 15 slots, 16 becomes 1 and 0
// becomes 15.
int wrapSlot(int slot, int slots) {
    while (slot < 1)
        slot += slots;
    while (slot > slots)
        slot -= slots;
    return slot;
}

}  // namespace

// Each carousel entry owns its copied model and frees it when destroyed.
TPanelPsa::~TPanelPsa() {
    if (model) model->FreeEntity();
}

void TPanelNowejGry::setup() {
    gui = loadGui("data/gui_nowaGra.gui");
    img = loadImageChecked("gfx/gui/mainMenu/nowaGra.png");
    textOpisu1 = gui->getItemAs<TText>("opis1");
    textOpisu2 = gui->getItemAs<TText>("opis2");
    // Writes the carousel state only while the carousel or the naming panel over it is innermost.
    // It lists the dogs with any visibility, sorted left to right by x, each with its screen box
    // or null when none was found.
    addDumpContributor([this](nlohmann::json& j) {
        const std::string screen = TLoopScope::innermost();
        if (screen != "TPanelNowejGry" && screen != "TPanelEdycjiPsa") return;
        nlohmann::json shown = nlohmann::json::array();
        std::vector<const TPanelPsa*> inView;
        for (const auto& p : dogs)
            if (p->widocznosc > 0) inView.push_back(p.get());
        std::sort(inView.begin(), inView.end(),
                  [](const TPanelPsa* a, const TPanelPsa* b) { return a->x < b->x; });
        for (const TPanelPsa* p : inView) {
            int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            nlohmann::json box = nullptr;
            if (modelScreenBox(p->model, progressHooks.mainCamera(), x1, y1, x2, y2)) box = {x1, y1, x2, y2};
            shown.push_back({{"id", p->rase->id},
                             {"box", box},
                             {"turnedAway", odwrotOdKamery(p->kat, p->x, p->z, camX, camZ)},
                             {"frame", p->animTime}});
        }
        const DogRaseRef target = docelowyPies();
        j["carousel"] = {{"front", actDog ? nlohmann::json(actDog->id) : nlohmann::json(nullptr)},
                         {"target", target ? nlohmann::json(target->id) : nlohmann::json(nullptr)},
                         {"turning", static_cast<int>(dodajnik)},
                         {"queued", kolejka},
                         {"shown", shown},
                         {"alpha", alpha},
                         {"fade", fade}};
    });
}

void TPanelNowejGry::_freeDogs() {
    // Releasing the entries lets their destructors free the copied models.
    dogs.clear();
}

void TPanelNowejGry::_prepareDogs() {
    _freeDogs();
    // Each slot spans 24 degrees; 15 slots fill the ring.
    jeden = 24;
    add = 0;
    dodajnik = 0;
    kolejka = 0;
    int b = 0;
    for (const auto& rase : dogManager.dogs) {
        ++b;
        auto p = std::make_shared<TPanelPsa>();
        p->rase = rase;
        // Breeds take slots 1, 2, 3 and onward in the manager's order. With fewer than 10 breeds
        // no breed stands at the front, so actDog stays null and "ok" does nothing.
        p->pozycja = b;
        p->ms = rase->scale * 0.7f;
        if (rase->mesh) {
            p->model = rase->mesh->CopyEntity(nullptr);
            if (auto tex = rase->getTexture(0)) p->model->EntityTexture(tex);
            p->model->ScaleEntity(p->ms, p->ms, p->ms);
            p->stopy = modelFloorOffset(p->model);
            p->model->ShowEntity();
            // Quiet breathing, looped; each breed starts at its own moment of it, so the ring
            // never breathes in step.
            if (rase->_dogMesh)
                if (auto a = rase->_dogMesh->getAnimByID(kOddech)) {
                    // Breed b starts 7 b frames into its clip, wrapped by the clip's length: with
                    // a 40-frame clip, breed 3 starts 21 frames in and breed 6 starts 2 frames in.
                    p->animTime =
                        a->startTime + std::fmod(static_cast<float>(b) * 7.0f, a->endTime - a->startTime);
                    p->model->SetAnimTime(p->animTime, 0);
                }
            // The breed's own mesh is hidden so only the copy is seen.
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
    camera->PositionEntity(camX, camY, camZ);
    camera->RotateEntity(camPitch, 0, 0);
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
    // Runs one layout pass so the models stand in place before the first draw.
    _updateDogs();
}

void TPanelNowejGry::showModels(bool shown) {
    for (const auto& p : dogs)
        // Dogs out of view stay shown: their alpha keeps them out of the picture.
        if (p->model) shown ? p->model->ShowEntity() : p->model->HideEntity();
}

// Steps add up in kolejka. A new step starts here only when none is running; otherwise _updateDogs
// starts it when the current one ends.
void TPanelNowejGry::rotate(int d) {
    if (d == 0) return;
    kolejka += d;
    if (dodajnik == 0) _startStep();
}

void TPanelNowejGry::_startStep() {
    if (kolejka == 0) return;
    // Takes one unit of the queue per step, whatever its size.
    const int d = kolejka > 0 ? 1 : -1;
    kolejka -= d;
    // There are at least 15 slots, and one per breed when there are more breeds than that.
    const int slots = std::max(kSlots, static_cast<int>(dogs.size()));
    oldDog = actDog;
    actDog = nullptr;
    for (const auto& p : dogs)
        if (wrapSlot(p->pozycja + d, slots) == kFront) actDog = p->rase;
    dodajnik = static_cast<float>(d);
}

DogRaseRef TPanelNowejGry::docelowyPies() const {
    const int slots = std::max(kSlots, static_cast<int>(dogs.size()));
    // The running step plus the queue: a step of -1 under way with -2 queued gives -3.
    const int steps = static_cast<int>(dodajnik) + kolejka;
    for (const auto& p : dogs)
        if (wrapSlot(p->pozycja + steps, slots) == kFront) return p->rase;
    return nullptr;
}

void TPanelNowejGry::finishTurns() {
    if (dodajnik == 0 && kolejka == 0) return;
    const int slots = std::max(kSlots, static_cast<int>(dogs.size()));
    const int steps = static_cast<int>(dodajnik) + kolejka;
    // The target is taken before the slots move, because docelowyPies reads the pozycja values it
    // is about to change.
    const DogRaseRef target = docelowyPies();
    for (const auto& p : dogs)
        p->pozycja = wrapSlot(p->pozycja + steps, slots);
    add = 0;
    dodajnik = 0;
    kolejka = 0;
    oldDog = actDog = target;
    // Lays the ring out at once in its final places, with no animation.
    _updateDogs();
}

void TPanelNowejGry::goBack() {
    wynik.clear();
    alpha = 0;
    dAlpha = 0;
}

void TPanelNowejGry::goNext() {
    // A click on "ok" while the ring still turns takes the breed it is turning to.
    finishTurns();
    if (!actDog) return;
    beginNewGame(actDog->id);
    // beginNewGame may give the game dog a shown model; it is kept hidden behind the naming panel.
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
    // The scene is rebuilt before the game's model is shown.
    progressHooks.rebuildScene();
    if (game.dog->model) game.dog->model->showModel();
    // The first save already holds what the new game starts with.
    giveStartingBelongings();
    // Adds the first day before the first save.
    game.dodajDzien();
    game.save();
    // The fade-out makes mainLoop return 1.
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
        // The ellipse has half-axes ww and hh around cx, cz; slot 10 at 270 degrees has the lowest
        // z.
        p->x = std::cos(angle * kDeg) * ww + cx;
        p->z = std::sin(angle * kDeg) * hh + cz;
        p->y = cy;
        // Within a slot of the front the dog steps out of the ring and grows.
        const float fromFront = std::fabs(angle - 270) / jeden;
        float s = p->ms;
        if (fromFront < 1) {
            const float k = 1 - fromFront;
            s = p->ms * (1 + kRosnie * k);
            p->z -= kWysun * k;
        }
        // Fully visible within one slot of the front, fading to nothing at two slots: at 1.5 slots
        // the value is 0.5.
        p->widocznosc = std::clamp(kWidocznych + 1 - fromFront, 0.0f, 1.0f);
        p->kat = yawTrzyCzwarte(p->x, p->z, camX, camZ);
        if (p->model) {
            p->model->PositionEntity(p->x, p->y + p->stopy * s, p->z);
            p->model->ScaleEntity(s, s, s);
            p->model->RotateEntity(0, p->kat, 0);
        }
    }
    // `add` grows only after the models are placed, so the layout trails it by one frame.
    add += dodajnik * delta;
    // A completed step moves every slot by one in dodajnik's direction and resets the angle.
    // _startStep then takes the next queued step or leaves the ring at rest.
    if (std::fabs(add) >= jeden) {
        add = 0;
        for (const auto& p : dogs) {
            p->pozycja = wrapSlot(p->pozycja + static_cast<int>(dodajnik), slots);
        }
        dodajnik = 0;
        _startStep();
    }
}

void TPanelNowejGry::_animateDogs() {
    for (const auto& p : dogs) {
        // Clips of zero or negative length are skipped, since fmod by their length would be
        // meaningless.
        if (!p->model || !p->rase->_dogMesh) continue;
        const auto a = p->rase->_dogMesh->getAnimByID(kOddech);
        if (!a || a->endTime <= a->startTime) continue;
        // The clip's last frame is its first: past it the loop starts over.
        p->animTime += a->speed * delta;
        const float length = a->endTime - a->startTime;
        // The overshoot is kept with fmod, so a long frame lands at the right point in the next
        // cycle.
        if (p->animTime >= a->endTime)
            p->animTime = a->startTime + std::fmod(p->animTime - a->startTime, length);
        // Dogs out of view keep their time but are not posed.
        if (p->widocznosc > 0) p->model->SetAnimTime(p->animTime, 0);
    }
}

// Gives the screen box of the actDog entry's model; false when no entry has both.
bool TPanelNowejGry::frontBox(int& x1, int& y1, int& x2, int& y2) const {
    for (const auto& p : dogs)
        if (p->rase == actDog && p->model)
            return modelScreenBox(p->model, progressHooks.mainCamera(), x1, y1, x2, y2);
    return false;
}

int TPanelNowejGry::update() {
    _updateGui();
    _updateFade();
    _updateAlpha();
    _updateDogs();
    _animateDogs();
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // Registers the front dog's box as a scene hotspot, named by the breed's id, every frame.
    if (actDog && frontBox(x1, y1, x2, y2)) addSceneHotspot("dog", actDog->id, x1, y1, x2, y2);
    return 0;
}

void TPanelNowejGry::_drawBack() {
    // The screen beneath, then this screen's image faded by alpha; the naming panel draws this as
    // its backdrop.
    drawBeneath(ekran);
    SetColor(255, 255, 255);
    SetScale(1, 1);
    SetAlpha(alpha);
    if (img) DrawImage(img, 0, 0);
    SetAlpha(1);
}

void TPanelNowejGry::_drawDogs() {
    // The models fade in with the backdrop, and out where the ring turns away.
    for (const auto& p : dogs) {
        if (!p->model) continue;
        // A dog's final alpha is its ring visibility times the panel's alpha.
        const float a = p->widocznosc * alpha;
        p->model->EntityAlpha(a);
    }
    renderWorldPass();
}
void TPanelNowejGry::_drawInfo() {
    // The share of the step done, and 1 at rest: halfway, with add = 12, the old and new names
    // each show at half the panel's alpha.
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
        // The buttons and the arrow keys turn the ring the same way: "prev" and
        // the left arrow bring the dog on the left to the front.
        if (gui->clickedItem("next") || KeyHit(KEY_RIGHT)) rotate(-1);
        if (gui->clickedItem("prev") || KeyHit(KEY_LEFT)) rotate(1);
        // "ok" counts only while the panel is fully faded in and not fading out.
        if (gui->clickedItem("ok") && dFade == 0 && dAlpha == 1) goNext();
        if (gui->clickedItem("anuluj") || KeyHit(KEY_ESCAPE)) goBack();
        // "L" reloads the GUI file and takes the two name texts again, since they belong to the
        // GUI just loaded.
        if (KeyHit('L'))
            gui = loadGui("data/gui_nowaGra.gui"), textOpisu1 = gui->getItemAs<TText>("opis1"),
            textOpisu2 = gui->getItemAs<TText>("opis2");
        // A finished fade-out means a game was started; a vanished panel means the player went
        // back.
        if (fadedOut(fade, dFade)) return 1;
        if (alpha == 0 && dAlpha == 0) return 0;
        return std::nullopt;
    });
    _freeDogs();
    // After the copies are gone, the breed meshes are hidden as well.
    for (const auto& rase : dogManager.dogs)
        if (rase->mesh) rase->mesh->HideEntity();
    return wynik;
}
