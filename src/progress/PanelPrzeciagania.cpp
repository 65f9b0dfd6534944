/*
 * Runs the tug-of-war close-up as a modal screen. mainLoop borrows the dog's model and places it
 * next to a copy of the rope toy. update and draw then run until Escape fades the screen out, and
 * finish returns the model and frees the rope. The rope copy follows the dog's animation time each
 * frame, so the two move together.
 */
#include "progress/PanelPrzeciagania.h"

#include <algorithm>

#include "dog/Dog.h"
#include "engine3d/Entity.h"
#include "engine3d/Flat2D.h"
#include "engine3d/Global.h"
#include "frame/Fade.h"
#include "frame/Frame.h"
#include "frame/Options.h"
#include "gui/Delta.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "progress/Game.h"
#include "world/Particles.h"
#include "world/StuffItem.h"
#include "world/Zabawka.h"

TPanelPrzeciagania panelPrzeciagania;

namespace {
// The model's scale field is 0.5 at the size the dog has in the house; the
// model's own size factor is 1 there.
float sizeFactor(const TDogModel& m) {
    // Example: prepare sets scale to 1, which gives a factor of 2.
    return m.scale / 0.5f;
}
}  // namespace

void TPanelPrzeciagania::setup() {
    gui = loadGui("data/gui_przeciaganie.gui");
    // The lawn of the teaching screen; a plain meadow colour stands in when it is not installed.
    const std::string back = "gfx/gui/uczenie/trawa-nowa.jpg";
    if (FileType(back) == 1) img = loadImageChecked(back);
}

void TPanelPrzeciagania::prepare() {
    fade = 1;
    dFade = 0;
    TDogModel& m = *game.dog->model;
    dogLoan.take(m);
    m.x = 42;
    m.y = 0;
    m.z = 300;
    m.xr = 7;
    m.yr = 303;
    m.zr = -9;
    m.scale = 1;
    if (sznor) sznor->FreeEntity();
    sznor = nullptr;
    if (auto toy = findToy("SZNOR"); toy && m.mesh) {
        // The toy's base model is preferred over its shown one. The copy gets the dog's mesh as
        // parent, so sx, sy, sz and ss place it relative to the dog.
        TEntity* source = toy->modelBase ? toy->modelBase : toy->model;
        if (source) {
            sznor = source->CopyEntity(m.mesh);
            sznor->PositionEntity(sx, sy, sz);
            sznor->ScaleEntity(ss, ss, ss);
            sznor->ShowEntity();
        }
    }
    // The tug clip starts and any pending task is cleared before the first frame.
    m.startAnimation("przeciaganie");
    game.dog->clearTask();
    m._updateModel(sizeFactor(m));
    game.dog->_updateShadow(sizeFactor(m));
}

void TPanelPrzeciagania::_nudgeRope() {
    if (!sznor) return;
    const struct {
        int key;
        float* value;
        float step;
    } nudges[] = {{KEY_LEFT, &sx, -1}, {KEY_RIGHT, &sx, 1}, {KEY_UP, &sy, 1},
                  {KEY_DOWN, &sy, -1}, {'N', &sz, 1},       {'M', &sz, -1}};
    // Each held key moves its coordinate by one unit a frame; the rope is placed again and logged
    // only if at least one moved.
    bool moved = false;
    for (const auto& k : nudges)
        if (KeyDown(k.key)) *k.value += k.step, moved = true;
    if (!moved) return;
    sznor->PositionEntity(sx, sy, sz);
    Log("SZNOR : " + FloatToText(sx) + " " + FloatToText(sy) + " " + FloatToText(sz));
}

int TPanelPrzeciagania::update() {
    fade = stepFade(fade, dFade, 0.05f, delta);
    TDog& dog = *game.dog;
    TDogModel& m = *dog.model;
    // Restarting the clip when _updateAnim returns 1 or no clip is running keeps the tug looping
    // for the whole scene.
    if (m._updateAnim(0) == 1 || !m.aktAnim) m.startAnimation("przeciaganie");
    if (sznor) sznor->SetAnimTime(m.AnimTime, 0);
    // No idle tasks here: an idle animation would replace the tug at once.
    dog._updateTasks(0);
    m._updateModel(sizeFactor(m));
    dog._updateShadow(sizeFactor(m));
    updateParticles();
    gui->update();
    return 0;
}

int TPanelPrzeciagania::draw() {
    SetColor(255, 255, 255);
    SetAlpha(1);
    SetScale(1, 1);
    if (img) {
        DrawImage(img, 0, 0);
    } else {
        SetColor(111, 175, 79);
        DrawRect(0, 0, 800, 600);
        SetColor(255, 255, 255);
    }
    renderWorldPass();
    drawParticles();
    gui->draw();
    drawCover(fade);
    return 0;
}

void TPanelPrzeciagania::mainLoop() {
    // Without a dog or its model the screen is skipped and nothing is borrowed.
    if (!game.dog || !game.dog->model) return;
    prepare();
    modalLoop(*this, "TPanelPrzeciagania", [this]() -> std::optional<int> {
        _nudgeRope();
        // Escape only starts the fade; the loop ends once fadedOut reports the fade done, and then
        // finish runs.
        if (KeyHit(KEY_ESCAPE)) dFade = 1;
        if (fadedOut(fade, dFade)) return 1;
        return std::nullopt;
    });
    finish();
}

void TPanelPrzeciagania::finish() {
    dogLoan.giveBack();
    if (sznor) sznor->FreeEntity();
    sznor = nullptr;
}
