/*
 * Runs the teaching screen. mainLoop borrows the current dog's model, places it on the meadow, and
 * loops modally until the fade-out that follows Escape or "exit". Each frame, update collects
 * command-button clicks into uczenie and matches the sequence with trickForCommands; on a match it
 * sets that trick on the dog. A sequence expires three seconds after its last click. prepare and
 * finish bracket the loop: finish gives the model back and shows the dog's shadow again.
 */
#include "dog/PanelUczenia.h"

#include <optional>

#include "datafiles/TxtFile.h"
#include "dog/Dog.h"
#include "dog/DogManager.h"
#include "dog/GameTime.h"
#include "dog/HelpUczenia.h"
#include "dog/PoradaUczenia.h"
#include "engine3d/Entity.h"
#include "frame/Fade.h"
#include "frame/Fonts.h"
#include "frame/Frame.h"
#include "gui/Button.h"
#include "gui/Delta.h"
#include "gui/Hotspot.h"
#include "gui/Paragraph.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/Text.h"

TPanelUczenia panelUczenia;

namespace {
// Where the dog stands on the meadow between tricks.
constexpr float kDogX = 42, kDogY = 167, kDogZ = -114;
// A command must be completed with no pause this long between clicks.
constexpr int kCommandPause = 3000;
}  // namespace

void TPanelUczenia::setup() {
    gui = loadGui("data/gui_uczenie1.gui");
    guiUczenia = loadGui("data/gui_uczenie.gui");
    img = loadImageChecked("gfx/gui/uczenie/trawa-nowa.jpg");
    learnButtons.clear();
    // All six panels are created even when a button is missing, so index i always matches
    // "polecenie" i+1 as trickForCommands expects.
    for (int i = 1; i <= 6; ++i) {
        auto panel = std::make_shared<TLearnPanel>();
        panel->button =
            guiUczenia ? guiUczenia->getItemAs<TButton>("polecenie" + std::to_string(i)) : nullptr;
        learnButtons.push_back(panel);
    }
    txtNoPrices = txtLine(loadTxtFile("txt/main.txt"), 29);
}

void TPanelUczenia::resetLearningButtons() {
    for (const auto& panel : learnButtons) {
        panel->time = -1;
        if (panel->button) panel->button->setRGB(255, 255, 255);
    }
}

void TPanelUczenia::prepare() {
    // Clears any sequence left over from the previous visit.
    _clickTime = -1;
    resetLearningButtons();
    uczenie.clear();
    fade = 1;
    dFade = 0;
    _wasPlayingTrick = false;
    // Relies on mainLoop having checked that a dog with a model exists.
    TDog& dog = *dogHooks.currentDog();
    TDogModel& m = *dog.model;
    dogLoan.take(m);
    m.x = kDogX, m.y = kDogY, m.z = kDogZ;
    m.xr = 7, m.yr = 303, m.zr = -9;
    m.scale = 1.2f;
    m._updateModel(3.0f);
    m.startAnimation("ogon");
    m.setNormalModel();
    dog.clearTask();
    dog.tasks.clear();
    // The dog's shadow is hidden and moved far aside while the dog is on the meadow. finish shows
    // it again but does not move it back.
    if (dogManager.cien) {
        dogManager.cien->HideEntity();
        dogManager.cien->PositionEntity(4000, 0, 0);
    }
}

void TPanelUczenia::finish() {
    TDog& dog = *dogHooks.currentDog();
    dog.PROCEDURE_finishTrick();
    dog.clearTask();
    dog.tasks.clear();
    if (dog.model) dog.model->setNormalModel();
    dogLoan.giveBack();
    if (dogManager.cien) dogManager.cien->ShowEntity();
}

void TPanelUczenia::mainLoop() {
    const DogRef dog = dogHooks.currentDog();
    if (!dog || !dog->model) return;
    prepare();
    modalLoop(*this, "TPanelUczenia", [this]() -> std::optional<int> {
        // The tip opens once the fade-in completes. prepare does not clear bylaPorada, so the tip
        // appears only on the first visit.
        if (fade == 0 && !bylaPorada) {
            bylaPorada = 1;
            poradaUczenia.mainLoop(*this);
        }
        // Exit only starts the fade-out; the loop returns once fadedOut reports the fade has
        // finished.
        if (KeyHit(KEY_ESCAPE) || (gui && gui->clickedItem("exit"))) dFade = 1;
        if (gui && gui->clickedItem("help")) helpUczenia.mainLoop(*this);
        if (gui && gui->clickedItem("kosc")) PROCEDURE_givePrice();
        if (fadedOut(fade, dFade)) return 1;
        return std::nullopt;
    });
    finish();
}

void TPanelUczenia::PROCEDURE_givePrice() {
    // A treat is given only while _givePrice is set, and it is then cleared, so each success earns
    // at most one treat.
    if (!_givePrice) return;
    // With no treats left, _givePrice stays set, so the treat can still be given later.
    if (dogHooks.treats() <= 0) {
        dogHooks.message(txtNoPrices);
        return;
    }
    TDog& dog = *dogHooks.currentDog();
    dog.clearTask();
    dog.tasks.push_back(TDogTask::createAnimTask("szczekaj", 1));
    dog.TakePrice();
    dogHooks.takeTreat();
    _givePrice = 0;
}

// Spawns 45 particles within 50 pixels of (400,300), each with a random velocity of up to 1.8 on
// each axis.
void TPanelUczenia::dajParticle() {
    for (int i = 0; i < 45; ++i)
        dogHooks.trickParticle(static_cast<float>(Rnd(350, 450)), static_cast<float>(Rnd(250, 350)),
                               static_cast<float>(Rnd(-1.8, 1.8)), static_cast<float>(Rnd(-1.8, 1.8)));
}

int TPanelUczenia::update() {
    _updateGui();
    fade = stepFade(fade, dFade, 0.05f, delta);
    _updateAnim();
    _updateLearning();
    dogHooks.updateParticles();
    _updateLearningCheck();
    _addHotspots();
    return 0;
}

void TPanelUczenia::_updateGui() {
    if (gui) {
        if (auto kosc = gui->getItem("kosc")) {
            if (_givePrice)
                kosc->setState(1, dogHooks.treats() > 0 ? 1 : 0);
            else
                kosc->setState(0, 0);
        }
        gui->update();
    }
    if (guiUczenia) guiUczenia->update();
}

void TPanelUczenia::_updateAnim() {
    TDog& dog = *dogHooks.currentDog();
    TDogModel& m = *dog.model;
    dog._updateTasks(0);
    const bool playing = dog._isPlayingTrick();
    // The end of a trick is detected by the change from playing to not playing. The dog is then
    // returned to its resting spot.
    if (_wasPlayingTrick && !playing) {
        // The trick is over: back to the spot between tricks.
        m.x = kDogX, m.y = kDogY, m.z = kDogZ;
    }
    _wasPlayingTrick = playing;
    // With no task, the dog falls back to the idle tail-wag animation.
    if (!dog.task) dog.task = TDogTask::createAnimTask("ogon", 0);
    m._updateModel(3.0f);
    for (const auto& trick : dog.znaneSztuczki)
        trick->update();
}

void TPanelUczenia::_updateLearning() {
    const DogRef dog = dogHooks.currentDog();
    const int now = ClockMs();
    for (const auto& panel : learnButtons) {
        // Each highlight ends three seconds after its own click, independently of the sequence
        // deadline.
        if (panel->time != -1 && now > panel->time) {
            panel->time = -1;
            if (panel->button) panel->button->setRGB(255, 255, 255);
        }
    }
    // Clicks are ignored while a trick plays.
    if (!dog->_isPlayingTrick()) {
        for (const auto& panel : learnButtons) {
            if (!panel->button || !panel->button->_clicked) continue;
            uczenie.push_back(panel);
            panel->time = now + kCommandPause;
            panel->button->setRGB(255, 255, 0);
            // Every click pushes the sequence deadline to now+3000, so clicks must come less than
            // three seconds apart.
            _clickTime = now + kCommandPause;
            // Checking after every click matches a sequence as soon as it is complete. For
            // example, clicking polecenie1 and then polecenie2 gives {0,1}, which is dajGlos at
            // once.
            _updateLearningCheck();
        }
    }
    // When the deadline passes without a match, one last check runs and then the sequence is
    // dropped.
    if (_clickTime != -1 && now > _clickTime) {
        _updateLearningCheck();
        uczenie.clear();
        _clickTime = -1;
    }
}

void TPanelUczenia::_updateLearningCheck() {
    if (uczenie.empty()) return;
    // Each clicked panel is mapped to its index in learnButtons, so a repeated click appears
    // twice. A sequence with no match stays pending.
    std::vector<int> clicks;
    for (const auto& panel : uczenie)
        for (std::size_t i = 0; i < learnButtons.size(); ++i)
            if (learnButtons[i] == panel) clicks.push_back(static_cast<int>(i));
    const std::string trick = trickForCommands(clicks);
    if (trick.empty()) return;
    TDog& dog = *dogHooks.currentDog();
    dog.SET_trick(trick, 1);
    dog.model->_updateModel(3.0f);
    // After a match, both the sequence and the highlights start over.
    uczenie.clear();
    resetLearningButtons();
}

void TPanelUczenia::_addHotspots() const {
    for (const auto& trick : dogHooks.currentDog()->znaneSztuczki) {
        // The hotspot is 70% of the icon's size and centred on the icon's position.
        const int w = static_cast<int>(trick->dim.w * 0.7f), h = static_cast<int>(trick->dim.h * 0.7f);
        const int x = static_cast<int>(trick->dim.x), y = static_cast<int>(trick->dim.y);
        addSceneHotspot("trick", trick->id, x - w / 2, y - h / 2, x + w / 2, y + h / 2);
    }
}

// Drawing order: meadow, 3D world, darkness for the time of day, command buttons, trick icons,
// main GUI, treat count, particles, and the fade cover on top of everything.
int TPanelUczenia::draw() {
    resetDrawState();
    if (img) DrawImage(img, 0, 0);
    renderWorldPass();
    drawCover(gameTime.GetDarkness());
    if (guiUczenia) guiUczenia->draw();
    resetDrawState();
    dogHooks.currentDog()->_drawTricks();
    resetDrawState();
    if (gui) gui->draw();
    resetDrawState();
    SetImageFont(aklatan24);
    drawOutlinedParagraph(std::to_string(dogHooks.treats()), 15, 440, 100, "CENTER", GetImageFont(), 0, 255,
                          255, 255, 0, 0, 0);
    resetDrawState();
    dogHooks.drawParticles();
    drawCover(fade);
    return 0;
}
