/*
 * Shows the after-contest podium. prepare builds three display dog models in fixed slots: the slot
 * of the player's place gets the current dog's breed and the others get random breeds. It also
 * parks the live dog model through a loan and hides it and the shadow. mainLoop runs update and
 * draw until Escape or a click starts the fade-out; a winner is offered its trophy at that moment.
 * finish undoes prepare: it shows and returns the live model, clears particles and drops the
 * display models.
 */
#include "contests/Podium.h"

#include <optional>

#include "contests/ContestRules.h"
#include "dog/Dog.h"
#include "dog/DogManager.h"
#include "dog/GameTime.h"
#include "engine3d/Entity.h"
#include "frame/Fade.h"
#include "frame/Frame.h"
#include "frame/Loading.h"
#include "gui/Delta.h"
#include "gui/Mouse.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "progress/Game.h"
#include "progress/OfiarowanieTrofeum.h"
#include "world/Particles.h"

TPodium podium;

namespace {
// Where the three places stand: x and the forward tilt.
constexpr float kSlotX[3] = {0, -500, 600};
// Index 0 is first place, in the middle at x 0; second stands left at -500 and third right at 600.
constexpr float kSlotXr[3] = {33, 38, 38};
}  // namespace

void TPodium::setup() {
    img = loadImageChecked("gfx/lokacje/podium.jpg");
    loading.addField();
}

void TPodium::_freeModels() {
    for (auto& m : model)
        m = nullptr;  // a display model frees its meshes with it
}

void TPodium::prepare(int p, const std::string& name, int level) {
    clearParticles();
    fade = 1;
    dFade = 0;
    poziom = level;
    place = p;
    contestName = name;
    _freeModels();
    for (int k = 0; k < 3; ++k) {
        // The player's place picks its slot. For place 2, slot 1 at x -500 gets the current breed.
        DogModelRef m = k == place - 1 ? createCurrentDogBreedModel() : createRandomBreedModel();
        model[static_cast<std::size_t>(k)] = m;
        m->x = kSlotX[k];
        // The height of slot k comes from the model's own _pos entry for that slot.
        m->y = 100 + m->_pos[static_cast<std::size_t>(k)];
        m->z = 100;
        m->yr = 270;
        m->xr = kSlotXr[k];
        m->_updateModel(1.0f);
        // Only the winner's slot starts barking; update returns every model to breathing once its
        // animation ends.
        m->startAnimation(k == 0 ? "szczekaj" : "oddychanie");
    }
    TDogModel& live = *game.dog->model;
    // finish shows the model again and gives the loan back, so prepare and finish must run in
    // pairs.
    dogLoan.take(live);
    live.x = 500, live.z = -300, live.yr = 270, live.xr = 25;
    live._updateModel(1.0f);
    live.hideModel();
    if (dogManager.cien) dogManager.cien->HideEntity();
}

void TPodium::mainLoop(int p, const std::string& name, int level) {
    // A place outside 1..3, or no dog or model, returns before prepare, so finish never runs on an
    // unprepared screen.
    if (p < 1 || p > 3 || !game.dog || !game.dog->model) return;
    prepare(p, name, level);
    modalLoop(*this, "TPodium", [this]() -> std::optional<int> {
        // Requiring dFade != 1 lets the input act only once, so the trophy cannot be offered twice
        // during the fade-out.
        if (dFade != 1 && (KeyHit(KEY_ESCAPE) || mouse.leftPressed)) {
            if (place == 1) ofiaruj(contestName);
            dFade = 1;
        }
        // The loop ends only when the fade to black has completed.
        if (fadedOut(fade, dFade)) return 1;
        return std::nullopt;
    });
    finish();
}

int TPodium::update() {
    fade = stepFade(fade, dFade, 0.05f, delta);
    for (const auto& m : model) {
        if (!m) continue;
        // A finished animation (result 1), or none at all, falls back to breathing, so the winner
        // barks once and then breathes.
        if (m->_updateAnim(0) == 1 || !m->aktAnim) m->startAnimation("oddychanie");
        m->_updateModel(2.0f);
    }
    // One confetti particle of random colour is spawned each frame at a random x across the
    // 800-pixel screen.
    createParticle(3, static_cast<float>(Rand(0, 800)), static_cast<float>(Rand(-15, 15)), 5000,
                   static_cast<float>(Rnd(-1, 1)), static_cast<float>(Rnd(1, 2)), 1, 0, 0.5f, 1, 0.005f,
                   0.02f, newRGB(Rand(0, 255), Rand(0, 255), Rand(0, 255)));
    updateParticles();
    return 0;
}

int TPodium::draw() {
    resetDrawState();
    if (img) DrawImage(img, 0, 0);
    renderWorldPass();
    // The darkness cover is drawn before the particles, so the confetti stays bright at night; the
    // fade covers everything.
    drawCover(gameTime.GetDarkness());
    drawParticles();
    drawCover(fade);
    return 0;
}

void TPodium::ofiaruj(const std::string& name) {
    const std::string trophy = contestTrophy(name);
    // An empty trophy name means nothing is offered.
    if (!trophy.empty()) ofiarowanieTrofeum.mainloop(*this, trophy, poziom);
}

void TPodium::finish() {
    TDogModel& live = *game.dog->model;
    live.showModel();
    dogLoan.giveBack();
    clearParticles();
    _freeModels();
    if (dogManager.cien) dogManager.cien->ShowEntity();
}
