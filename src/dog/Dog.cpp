/*
 * Simulates the dog: needs in potrzeba, traits in cecha and inborn traits in wrodzonaCecha, mood
 * icons in listaStanow, a queue of tasks with one current task, and diseases, plus its shadow and
 * its bar panels. update() runs, in a fixed order, disease caps, model, tasks, mood icons, needs,
 * behaviour and vigilance. Needs decide the mood states, and mood states in turn change how fast
 * needs fall. Task builders append to tasks or replace task; _updateTasks pops one at a time and
 * _updateActualTask runs it until it clears itself. dogHooks supplies the game parts the dog
 * relies on.
 */
#include "dog/Dog.h"

#include <algorithm>
#include <cmath>

#include "datafiles/TxtFile.h"
#include "dog/GameTime.h"
#include "engine3d/Entity.h"
#include "frame/Fonts.h"
#include "frame/Loading.h"
#include "gui/Delta.h"
#include "gui/Mouse.h"
#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/Notify.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "sound/GlobalSnd.h"

std::array<std::string, 9> needNames;
std::array<std::string, 6> traitNames;
TDogHooks dogHooks;

namespace {
float clampf(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
float distance(float x1, float z1, float x2, float z2) {
    return std::sqrt((x1 - x2) * (x1 - x2) + (z1 - z2) * (z1 - z2));
}
}  // namespace

void TDog::Setup() {
    auto potrzeby = loadTxtFile("txt/potrzeby.txt");
    for (int i = 0; i < 9; i++)
        needNames[i] = txtLine(potrzeby, i + 1);
    auto cechy = loadTxtFile("txt/cechy.txt");
    for (int i = 0; i < 6; i++)
        traitNames[i] = txtLine(cechy, i + 1);
    // Entry 0 is 1; entries 1 to 150 fall linearly from 1.49 to 0 (i = 100 gives 0.5), and 151 to
    // 360 are 0.
    angleSpeedFactor[0] = 1.0f;
    for (int i = 1; i <= 360; i++)
        angleSpeedFactor[i] = i <= 150 ? (150 - i) * 0.01f : 0.0f;
    loading.addField();
}

DogRef createDog(const std::string& breedId) {
    auto dog = std::make_shared<TDog>();
    // Past check-up and vaccination times from 10 to 1680 in steps of 10 (1·1·10 up to 7·24·10);
    // _updateSick compares them with currentUnit().
    dog->ostatnieBadanie = Rand(1, 7) * Rand(1, 24) * 10;
    dog->ostatnieSzczepienie = Rand(1, 7) * Rand(1, 24) * 10;
    auto rase = dogManager.getRaseById(breedId);
    dog->rase = rase;
    if (rase) dog->sndTheme = rase->soundTheme;
    // Without a known breed the dog gets an empty model, no texture and inborn traits of 0.
    dog->model = rase ? createBreedModel(rase) : std::make_shared<TDogModel>();
    dog->wylosujCechy();
    dogHooks.reloadToys();
    dog->model->setNormalModel();
    if (rase && rase->getTexture(0)) {
        if (dog->model->normal_mesh) dog->model->normal_mesh->EntityTexture(rase->getTexture(0));
        if (dog->model->trick_mesh) dog->model->trick_mesh->EntityTexture(rase->getTexture(0));
    }
    if (dog->model->mesh) dog->model->mesh->ScaleEntity(0.6f, 0.6f, 0.6f);
    for (int i = 0; i < 5; i++)
        dog->wrodzonaCecha[i] = rase ? static_cast<float>(Rand(rase->cecha[i][0], rase->cecha[i][1])) : 0.0f;
    return dog;
}

void TDog::wylosujCechy() {
    for (auto& c : cecha)
        c = static_cast<float>(Rand(1, 100));
}

// --- values -------------------------------------------------------------

void TDog::SET_need(int i, float amount) {
    // Adds amount rather than assigning it, then clamps the need to 0..100.
    potrzeba[i] = clampf(potrzeba[i] + amount, 0, 100);
}

void TDog::ADD_potrzeba(int i, float amount) {
    potrzeba[i] = clampf(potrzeba[i] + amount, 0, 100);
}

void TDog::ADD_cecha(int i, float amount, float textOffsetY) {
    // Results outside 10..100 are clamped with no text; only a change that stays inside shows the
    // floating text, with the amount truncated, so +0.5 shows " +0". Losses are red, gains green.
    cecha[i] += amount;
    if (cecha[i] > 100) {
        cecha[i] = 100;
    } else if (cecha[i] < 10) {
        cecha[i] = 10;
    } else {
        const bool gain = amount >= 0;
        const std::string text =
            traitNames[i] + (gain ? " +" : " -") + std::to_string(std::abs(static_cast<int>(amount)));
        dogHooks.textParticle(text, 400, 300 + textOffsetY, gain ? 0 : 255, gain ? 255 : 0, 0);
    }
}

void TDog::TakePrice() {
    // Need 4 rises by 1 to 5 and trait 1 by 1.
    SET_need(4, static_cast<float>(Rand(1, 5)));
    ADD_cecha(1, 1, 0);
}

void TDog::resetCechy(int bylSpacer, int bylTor, int byloGlaskanie, int bylaZabawa) {
    // Each missed activity costs a trait point, and the floating texts stack 30 pixels apart
    // upward. Example: no walk and no track give trait 4 at offset 0, trait 3 at -30 and trait 2
    // at -60.
    float offset = 0;
    auto lose = [&](int i) {
        ADD_cecha(i, -1, offset);
        offset -= 30;
    };
    if (!bylSpacer) lose(4);
    if (!bylTor) {
        lose(3);
        lose(2);
    }
    if (!byloGlaskanie) lose(0);
    if (!bylaZabawa) lose(1);
}

// --- per frame -----------------------------------------------------------

void TDog::update() {
    // Disease caps come first so this frame's need updates start from capped values;
    // _updateTasks(1) lets an idle dog get a filler task.
    _updateSick();
    _updateModel();
    _updateTasks(1);
    _updateStates();
    _updateNeeds(0);
    _updateBehavior();
    _updateCzujnosc();
}

void TDog::_updateSick() {
    if (dogHooks.mainScreenFading()) return;
    const int now = currentUnit();
    // More than 73360 units since the last check-up or vaccination starts a cold or the contagious
    // disease; this runs every frame, but sprawdz adds and announces each disease once while its
    // caps are reapplied each time.
    if (std::abs(now - ostatnieBadanie) > 73360) TChoroba::Przeziebienie();
    if (std::abs(now - ostatnieSzczepienie) > 73360) TChoroba::ChorobaZakazna();
    const auto current = choroby;
    for (const auto& c : current)
        c->update();
}

void TDog::_updateModel() {
    if (model) model->_updateModel(1.0f);
}

void TDog::_updateNeeds(int sleeping) {
    // States follow the current needs before the needs move; a sleeping dog skips discontent and
    // neglect.
    __updateNeedsOnStates(sleeping);
    __updateNeedsGrow(sleeping);
    if (!sleeping) {
        ___updateNiezadowolenie(0);
        ___updateZaniedbanie(0);
    }
}

void TDog::_updateSleep() {
    _updateNeeds(1);
    // Rest grows only here, while sleeping; awake, ___updateNiezadowolenie drains it.
    wyspanie += 0.05f * delta;
}

void TDog::__updateNeedsGrow(int sleeping) {
    // Per-frame rates for needs 0 to 7, applied as r[i] * 0.5 * delta; asleep, need 2 recovers at
    // 0.2 while the others fall or hold.
    std::array<float, 8> r{};
    if (sleeping) {
        r = {-0.0015f, -0.0015f, 0.2f, 0, 0, -0.002f, -0.0015f, -0.002f};
    } else {
        r[0] = -0.0015f;
        r[1] = -0.0015f;
        // A higher trait 3 slows the fall of need 2: at 80 the rate is -0.002 * 20 / 100 =
        // -0.0004.
        r[2] = -0.002f * (100 - cecha[3]) / 100;
        // Need 3 falls only while need 6 or 5 is under 60 or need 0 or 1 is under 50.
        r[3] =
            (potrzeba[6] < 60 || potrzeba[5] < 60 || potrzeba[0] < 50 || potrzeba[1] < 50) ? -0.0015f : 0.0f;
        r[4] = -0.0015f * (100 - wrodzonaCecha[3]) / 100;
        r[5] = -0.002f;
        r[6] = -0.0015f;
        r[7] = -0.002f;
        // A state that is fading out still counts here, because STATE_isState sees it until
        // _updateStates drops it.
        if (STATE_isState("glod")) r[2] -= 0.00015f, r[4] -= 0.001f;
        if (STATE_isState("najedzony")) r[2] += 0.005f, r[4] += 0.005f;
        if (STATE_isState("napojony")) r[2] += 0.002f;
        if (STATE_isState("smutek")) r[7] -= 0.0005f;
        if (STATE_isState("radosc")) {
            r[7] += 0.0005f;
            STATE_removeState("smutek");
        }
        if (STATE_isState("zmeczenie")) r[0] -= 0.0005f, r[1] -= 0.0005f;
        if (STATE_isState("pelnyEnergii")) r[7] += 0.005f, r[4] += 0.0005f;
        if (STATE_isState("brudny")) r[7] -= 0.001f, r[4] -= 0.0005f;
        if (STATE_isState("czysty")) r[7] += 0.002f, r[4] += 0.0005f;
        if (STATE_isState("niewyszczotkowana")) r[7] -= 0.002f, r[4] -= 0.0005f;
        if (STATE_isState("blyszczaca")) r[7] += 0.001f, r[4] += 0.0005f;
    }
    for (int i = 0; i < 8; i++)
        SET_need(i, r[i] * 0.5f * delta);
}

void TDog::__updateNeedsOnStates(int sleeping) {
    const auto& p = potrzeba;
    // Thresholds form bands: for need 0, hunger appears below 35; above 75 it fades and
    // 'najedzony' is added, which fades again below 60; between the bands nothing changes. Adding
    // does nothing while the same state is still present or fading.
    if (p[0] < 35) STATE_addState("glod");
    if (p[1] < 35) STATE_addState("pragnienie");
    if (p[2] < 40) STATE_addState("zmeczenie");
    if (p[4] < 35) STATE_addState("smutek");
    if (p[6] < 40) STATE_addState("brudny");
    if (p[5] < 40) STATE_addState("niewyszczotkowana");

    if (p[0] > 75) STATE_removeState("glod"), STATE_addState("najedzony");
    if (p[1] > 75) STATE_removeState("pragnienie"), STATE_addState("napojony");
    if (p[2] > 50) STATE_removeState("zmeczenie"), STATE_addState("pelnyEnergii");
    if (p[4] > 50) STATE_removeState("smutek");
    if (p[4] > 80) STATE_addState("radosc");
    if (p[6] > 85) STATE_removeState("brudny"), STATE_addState("czysty");
    if (p[5] > 80) STATE_removeState("niewyszczotkowana"), STATE_addState("blyszczaca");

    if (p[0] < 60) STATE_removeState("najedzony");
    if (p[1] < 60) STATE_removeState("napojony");
    if (p[2] < 85) STATE_removeState("pelnyEnergii");
    if (p[4] < 60) STATE_removeState("radosc");
    if (p[6] < 60) STATE_removeState("czysty");
    if (p[5] < 60) STATE_removeState("blyszczaca");

    // A toy in play lifts need 4 by 0.01 * delta, capped at 100.
    if (dogHooks.toyInPlay()) potrzeba[4] = std::min(100.0f, potrzeba[4] + 0.01f * delta);
}

void TDog::___updateNiezadowolenie(int) {
    float f = 0;
    // Needs 4, 3, 0 and 1 each push discontent: under 25 up by 0.25 / (v + 1) (0.25 at v = 0, 0.01
    // at v = 24); 25 to 65 down by (v - 25) * 0.002; above 65 down by v * 0.003 (0.3 at 100).
    for (int i : {4, 3, 0, 1}) {
        const float v = potrzeba[i];
        if (v < 25)
            f += 25 / (v + 1) * 0.01f;
        else if (v <= 65)
            f -= (v - 25) * 0.002f;
        else
            f -= v * 0.003f;
    }
    niezadowolenie += f * delta;
    // Passing 1000 queues an escape behind the queued tasks and holds the value at 1000, so any
    // later frame that pushes it past 1000 queues another.
    if (niezadowolenie > 1000) {
        TASK_escape(0);
        niezadowolenie = 1000;
    }
    if (niezadowolenie < 0) niezadowolenie = 0;
    wyspanie = std::max(0.0f, wyspanie - 0.03f * delta);
}

void TDog::___updateZaniedbanie(int) {
    // Neglect uses needs 5 and 6 and is not scaled by delta: 35 to 40 adds 0.005 per need, above
    // 60 subtracts 0.005 * (v - 60) (0.2 at 100), under 35 adds 0.005 * (35 / v + 1), e.g. 0.03 at
    // v = 7.
    const float factor = 0.5f;
    float sum = 0;
    for (int i : {5, 6}) {
        const float v = potrzeba[i];
        if (v < 35)
            sum += factor * (35 / v + 1) * 0.01f;
        else if (v < 40)
            sum += factor * 0.01f;
        else if (v > 60)
            sum -= factor * (v - 60) * 0.01f;
    }
    zaniedbanie = clampf(zaniedbanie + sum, 0, 1000);
    // Above 800, unless the main screen is fading, the coat disease starts.
    if (zaniedbanie > 800 && !dogHooks.mainScreenFading()) TChoroba::chorobaSiersci();
}

void TDog::_updateBehavior() {
    const DogPlaceRef place = dogHooks.currentPlace();
    // Only in the place whose id is "Sypialnia", exact case.
    if (place && place->id == "Sypialnia" && __willDogSleep()) PROCEDURE_goToSleep();
}

void TDog::_updateCzujnosc() {
    const DogPlaceRef place = dogHooks.currentPlace();
    if (!place) return;
    // Walking places other than OGROD (any case) raise trait 4 by 0.0002 * delta, one point per
    // 5000 frames at delta 1, with a text when the integer part changes; elsewhere it sinks at
    // half that rate, floored at 0.
    if (place->spacer() && Upper(place->id) != "OGROD") {
        const int before = static_cast<int>(cecha[4]);
        cecha[4] = std::min(100.0f, cecha[4] + 0.0002f * delta);
        if (static_cast<int>(cecha[4]) != before)
            dogHooks.textParticle(traitNames[4] + " +1", 400, 300, 0, 255, 0);
    } else {
        cecha[4] = std::max(0.0f, cecha[4] - 0.0001f * delta);
    }
}

void TDog::_updateExcercise() {
    // Each training frame tires need 2 in proportion to trait 3 and builds wytrenowanie by 0.1 *
    // delta, so a trait 3 point comes every 1000 frames at delta 1. Overtraining is measured
    // against 1000 * trait 3: at 50 the paw injury comes after 50000 / 0.2 = 250000 frames.
    przetrenowanie += 0.2f * delta;
    SET_need(2, -cecha[3] * 0.0005f * delta);
    wytrenowanie += 0.1f * delta;
    if (wytrenowanie >= 100) {
        ADD_cecha(3, 1, 0);
        wytrenowanie = 0;
    }
    if (przetrenowanie >= 1000 * cecha[3] && !dogHooks.mainScreenFading()) TChoroba::UrazLapki();
}

void TDog::_updateCechyDown() {
    wytrenowanie = std::max(0.0f, wytrenowanie - 0.01f * delta);
}

bool TDog::__willDogEscape() const {
    // Escape needs high discontent plus a very low need 4 or 3, or food and drink both low.
    return niezadowolenie > 750 &&
           (potrzeba[4] < 10 || potrzeba[3] < 25 || (potrzeba[0] < 25 && potrzeba[1] < 25));
}

std::string TDog::__dogSickness() const {
    // Only the first disease's name is reported.
    return choroby.empty() ? std::string() : choroby.front()->name;
}

bool TDog::__dogIsPlaying() const {
    return (task && task->id == "RUN") || dogHooks.toyInPlay();
}

// --- moods ---------------------------------------------------------------

bool TDog::STATE_isState(const std::string& id) const {
    for (const auto& s : listaStanow)
        if (EqualsNoCase(s->_stateData->id, id)) return true;
    return false;
}

void TDog::STATE_addState(const std::string& id) {
    // Unknown ids are ignored; a new icon starts in the slot below the existing ones and all
    // rotations are recomputed.
    if (STATE_isState(id)) return;
    auto data = findStateData(id);
    if (!data) return;
    listaStanow.push_back(std::make_shared<TState>(data, getStatePosition()));
    STATE_countRotations();
}

void TDog::STATE_removeState(const std::string& id) {
    // Zeroing ds and da starts the fade; the icon leaves listaStanow in _updateStates once its a
    // reaches 0.
    for (const auto& s : listaStanow)
        if (EqualsNoCase(s->_stateData->id, id)) {
            s->ds = 0;
            s->da = 0;
        }
}

TDim TDog::getStatePosition() const {
    // Slots step 40 pixels up from y 450: with 3 icons the next goes to (25, 330).
    return TDim(25, 450 - static_cast<float>(listaStanow.size()) * 40);
}

void TDog::STATE_countRotations() {
    const int count = static_cast<int>(listaStanow.size());
    // Up to 5 icons sit 20 apart starting at 165; more share 100, so 10 icons are 10 apart.
    const float step = count > 5 ? 100.0f / count : 20.0f;
    for (int k = 0; k < count; k++)
        listaStanow[k]->dr = 165 + k * step;
}

void TDog::STATE_removeTotaly(const StateRef& state) {
    // Rebuilds the list: settled icons come first and are sent to their new slots with MOVE; icons
    // still in START or FLY keep their state and take the slots after them. Each slot is computed
    // from the list as it grows, so slots are consecutive.
    std::vector<StateRef> rest;
    for (const auto& s : listaStanow)
        if (s != state) rest.push_back(s);
    listaStanow.clear();
    std::vector<StateRef> flying;
    for (const auto& s : rest) {
        if (s->state == "START" || s->state == "FLY") {
            flying.push_back(s);
            continue;
        }
        s->dDim = getStatePosition();
        s->_pomocniczeDim = s->dDim;
        s->state = "MOVE";
        listaStanow.push_back(s);
    }
    for (const auto& s : flying) {
        s->dDim = getStatePosition();
        s->_pomocniczeDim = s->dDim;
        listaStanow.push_back(s);
    }
    STATE_countRotations();
}

void TDog::_updateStates() {
    hoveredState.reset();
    // The hover is cleared first, so it stays empty while a toy is in play; the last icon whose
    // update reports a hover wins.
    if (dogHooks.toyInPlay()) return;
    // A copy is iterated because STATE_removeTotaly rebuilds listaStanow.
    const auto current = listaStanow;
    for (const auto& s : current)
        if (s->update()) hoveredState = s;
    for (const auto& s : current)
        if (s->a == 0 && s->da == 0) STATE_removeTotaly(s);
}

// --- tasks ---------------------------------------------------------------

void TDog::clearTask() {
    // The finished task is remembered for TASK_doNothing.
    _lastTask = task;
    task.reset();
}

void TDog::_enqueue(const DogTaskRef& t, int clear) {
    if (clear) {
        // With clear, both the queue and the current task go, so the new task runs next.
        tasks.clear();
        clearTask();
    }
    tasks.push_back(t);
}

void TDog::TASK_Move(float x, float z, int clear) {
    // Targets are truncated toward zero, and switch_ 1 skips the start-walking phase in
    // _updateActualTask.
    auto t = TDogTask::createPointTask("GOTO", std::trunc(x), std::trunc(z));
    t->switch_ = 1;
    _enqueue(t, clear);
}

void TDog::TASK_Run(float x, float z, int clear) {
    auto t = TDogTask::createPointTask("RUN", std::trunc(x), std::trunc(z));
    t->switch_ = 1;
    _enqueue(t, clear);
}

void TDog::TASK_Run2(float x, float z, int clear) {
    auto t = TDogTask::createPointTask("RUN2", std::trunc(x), std::trunc(z));
    t->switch_ = 1;
    _enqueue(t, clear);
}

void TDog::TASK_obrocDoKata(float angle, int clear) {
    _enqueue(TDogTask::createRotateTask(angle), clear);
}

void TDog::TASK_setRotation(float angle) {
    // Appended whatever the caller wanted cleared.
    tasks.push_back(TDogTask::createSetRotationTask(angle));
}

void TDog::TASK_doNothing(int clear) {
    static const char* const anims[] = {"ruchNudy1", "ruchGlowa2", "ogon",       "lebWDol",
                                        "ruchglowa", "mrugniecie", "oddychanie", "weszenie"};
    // Draws until the pick differs from the last task: k = 1 is a short random move unless the
    // last task was GOTO; k = 2..9 picks anims[k - 2] unless it matches the last task's txt,
    // ignoring case.
    const DogTaskRef last = _lastTask ? _lastTask : std::make_shared<TDogTask>();
    for (;;) {
        const int k = Rand(1, 9);
        if (k == 1) {
            if (last->id != "GOTO") {
                _enqueue(TDogTask::createRandomMoveTask(Rand(1, 5)), clear);
                return;
            }
        } else if (Upper(last->txt) != Upper(anims[k - 2])) {
            _enqueue(TDogTask::createAnimTask(anims[k - 2], 0), clear);
            return;
        }
    }
}

void TDog::TASK_Eat(const MealStackRef& item) {
    tasks.push_back(TDogTask::createEatTask(item));
}

void TDog::TASK_Drink(const MealStackRef& item) {
    tasks.push_back(TDogTask::createDrinkTask(item));
}

void TDog::TASK_wakeUp() {
    // Only the queue is cleared; the current task finishes before standing up.
    tasks.clear();
    tasks.push_back(TDogTask::createAnimTask("wstan", 0));
}

void TDog::TASK_escape(int clear) {
    if (clear) tasks.clear();
    tasks.push_back(TDogTask::createEscapeTask());
}

void TDog::TASK_waitHappy() {
    tasks.push_back(TDogTask::createWaitHappyTask(100000));
}

void TDog::TASK_SpecialEscape() {
    // Runs once: locking the main screen makes later calls return here. The dog runs to (2000,
    // 400) and then escapes.
    if (dogHooks.mainScreenLocked()) return;
    tasks.clear();
    TASK_Run(2000, 400, 0);
    TASK_escape(0);
    dogHooks.lockMainScreen();
}

void TDog::TASK_takeToy() {
    tasks.push_back(TDogTask::createAnimTask("podnies", 0));
}

void TDog::TASK_GiveToyBack() {
    // Lowers the toy, then the GIVE_TOY_BACK step hands it over in _updateActualTask;
    // gameTime.bylaZabawa is set as soon as this is queued.
    tasks.push_back(TDogTask::createAnimTask("opusc", 0));
    auto back = std::make_shared<TDogTask>();
    back->id = "GIVE_TOY_BACK";
    tasks.push_back(back);
    gameTime.bylaZabawa = 1;
}

void TDog::TASK_schylajSie(int clear) {
    _enqueue(TDogTask::createAnimTask("doJedzenia", 0), clear);
}

void TDog::_updateTasks(int idle) {
    // A current task runs until it clears itself; only then is the next one popped, so queued
    // tasks run strictly in order.
    if (task) {
        _updateActualTask();
        return;
    }
    if (tasks.empty()) {
        if (model) model->setNormalModel();
        if (idle) TASK_doNothing(0);
        return;
    }
    task = tasks.front();
    tasks.pop_front();
    if (!model) return;
    model->setNormalModel();
    // Eating and drinking last 30 to 60 units from the moment they start, checked in
    // __didDogFinishedEating.
    if (task->id == "EAT" || task->id == "DRINK") task->time = currentUnit() + Rand(3, 6) * 10;
    if (task->id != "PLAY_TRICK") {
        model->setTaskData(task);
    } else {
        // A trick's txt is a space-separated chain; the first word's trick animation sets AnimTime
        // before the trick model is switched in.
        const std::string first = task->txt.substr(0, task->txt.find(' '));
        if (model->_dogMesh)
            if (auto anim = model->_dogMesh->getSztuczkaAnimByID(first)) model->AnimTime = anim->startTime;
        model->setSztuczkiModel();
        model->setTaskData(task);
    }
}

void TDog::_updateActualTask() {
    _updateCechyDown();
    const DogTaskRef t = task;
    // Ids are matched exactly. The task == t checks keep a step from clearing a task that an
    // animation helper already cleared or replaced.
    const std::string& id = t->id;
    TDogModel& m = *model;
    if (id == "GOTO") {
        m.setNormalModel();
        // switch_ 0 plays startChodzenia while moving at half speed and turns to full walking when
        // it ends; arriving ends the task in either phase.
        if (t->switch_ == 0) {
            const int close = m._updateModelMove(0.5f);
            if (__updateTaskAnim("startChodzenia", 0) && task == t) t->switch_ = 1;
            if (close && task == t) clearTask();
        } else {
            const int close = m._updateModelMove(1.0f);
            __updateTaskAnim("chod", static_cast<float>(m._actualMoveSpeed / 100));
            if (close && task == t) clearTask();
        }
    } else if (id == "RUN" || id == "RUN2") {
        if (id == "RUN") m.setNormalModel();
        // RUN2 keeps the current model and uses the second movement routine.
        const int close = id == "RUN" ? m._updateModelMove(1.0f) : m._updateModelMove2(1.0f);
        __updateTaskAnim("bieg", static_cast<float>(m._actualMoveSpeed / 100));
        if (close && task == t) clearTask();
    } else if (id == "WAIT_TO_RANDOM_MOVE") {
        if (currentUnit() >= t->time) {
            // When the wait ends, a move to a random point at least 150 away is queued and this
            // task ends.
            float x = 0, z = 0;
            findRandomDestination(x, z);
            TASK_Move(x, z, 0);
            clearTask();
        }
    } else if (id == "WAIT_HAPPY") {
        // Never ends by itself; it only restarts the tail wag each time _updateAnim reports true.
        if (m._updateAnim(0)) m.startAnimation("ogon");
    } else if (id == "EAT" || id == "DRINK") {
        if (id == "DRINK") globalSnd::pies_pije();
        __updateEating();
        // __updateEating may have cleared the task.
        if (task) __updateTaskAnim("eat", 0);
    } else if (id == "ANIM") {
        m.setNormalModel();
        if (__updateTaskAnim(t->txt, 0) && task == t) {
            // A nonzero time leaves the trick model on afterwards; lifting a toy also attaches it
            // through the hook when one is set.
            if (t->time) m.setSztuczkiModel();
            if (t->txt == "PODNIES" && dogHooks.podlaczZabawke) dogHooks.podlaczZabawke();
            clearTask();
        }
    } else if (id == "ANIM-SPEC") {
        m.setSztuczkiModel();
        if (__updateTaskSpecAnim(t->txt, 0) && task == t) clearTask();
    } else if (id == "PLAY_TRICK") {
        if (m.mesh != m.trick_mesh) m.setSztuczkiModel();
        if (__updateTaskSpecAnim(t->txt, 0) && task == t) {
            m.setNormalModel();
            clearTask();
        }
    } else if (id == "ROTATE") {
        m.yr += 3 * delta;
        // Turns by 3 * delta until past the target; a target below the current angle snaps at
        // once.
        if (m.yr > t->r) {
            m.yr = t->r;
            task.reset();
        }
    } else if (id == "SET_ROTATION") {
        m.yr = t->r;
        task.reset();
    } else if (id == "GIVE_TOY_BACK") {
        // Hands the toy back at the model's height, then waits happily and calls givePrice.
        dogHooks.giveToyBack(m.y);
        task.reset();
        TASK_waitHappy();
        dogHooks.givePrice();
    }
}

int TDog::__updateTaskAnim(const std::string& name, float speed) {
    TDogModel& m = *model;
    // Once the animation is running the result is _updateAnim's; the frame that starts it returns
    // 0, as does a missing animation.
    DogAnimationRef anim = m._dogMesh ? m._dogMesh->getAnimByID(name) : nullptr;
    if (!anim) {
        Notify("There is no animation called '" + name + "' for this model.(__updateTaskAnim)");
        // Reported once: the task that needs it ends here.
        clearTask();
        return 0;
    }
    if (m.aktAnim == anim) return m._updateAnim(speed);
    m.startAnimation(anim);
    return 0;
}

int TDog::__updateTaskSpecAnim(const std::string& chain, float speed) {
    TDogModel& m = *model;
    std::vector<std::string> words;
    {
        std::string w;
        for (char c : chain) {
            if (c == ' ') {
                if (!w.empty()) words.push_back(w);
                w.clear();
            } else {
                w += c;
            }
        }
        if (!w.empty()) words.push_back(w);
    }
    DogAnimationRef anim =
        (m._dogMesh && !words.empty()) ? m._dogMesh->getSztuczkaAnimByID(words.front()) : nullptr;
    if (!anim) {
        Notify("There is no animation called '" + chain + "' for this model. (__updateTaskSpecAnim)");
        clearTask();
        return 0;
    }
    if (m.aktAnim != anim) {
        m.startSpecAnimation(anim);
        return 0;
    }
    if (!m._updateAnim(speed)) return 0;
    // A chain "a b c" plays a, then rewrites task->txt to "b c" and starts b; 1 comes only when
    // the last word finishes. A next animation that is missing is not started here; on the next
    // frame the lookup fails, is reported and ends the task.
    if (words.size() == 1) return 1;
    std::string rest;
    for (std::size_t i = 1; i < words.size(); i++)
        rest += (i > 1 ? " " : "") + words[i];
    if (task) task->txt = rest;
    // Barks when the next word is DAJGLOS, any case.
    if (Upper(words[1]) == "DAJGLOS") szczeknij();
    DogAnimationRef next = m._dogMesh->getSztuczkaAnimByID(words[1]);
    if (next) m.startSpecAnimation(next);
    return 0;
}

void TDog::findRandomDestination(float& x, float& z) const {
    // Default box without a place: x from -300 to 300 and z from -500 to -100, since b[3] and b[1]
    // are negated for z.
    std::array<float, 4> b{-300, 100, 300, 500};
    if (const DogPlaceRef place = dogHooks.currentPlace()) b = place->moveBox;
    // Up to 10000 tries for a point at least 150 from the dog; after that the last try is kept.
    for (int guard = 0; guard < 10000; guard++) {
        x = static_cast<float>(Rand(static_cast<int>(b[0]), static_cast<int>(b[2])));
        z = static_cast<float>(Rand(static_cast<int>(-b[3]), static_cast<int>(-b[1])));
        if (distance(x, z, model->x, model->z) >= 150) return;
    }
}

// --- behaviours ----------------------------------------------------------

void TDog::PROCEDURE_goEat(const PlaceElementRef& bowl, int clear) {
    // Nothing happens unless __willDogEat agrees. The dog walks through the bowl's two points,
    // bends, eats its contents, turns to 90 and walks back to (0, 0).
    if (!__willDogEat()) return;
    if (clear) {
        tasks.clear();
        clearTask();
    }
    TASK_Move(bowl->point[0][0], bowl->point[0][1], 0);
    TASK_Move(bowl->point[1][0], bowl->point[1][1], 0);
    TASK_schylajSie(0);
    TASK_Eat(bowl->_whatsInside);
    TASK_obrocDoKata(90, 0);
    TASK_Move(0, 0, 0);
    gameTime.byloGlaskanie = 1;
}

void TDog::PROCEDURE_goDrink(const PlaceElementRef& bowl, int clear) {
    if (!__willDogDrink()) return;
    if (clear) {
        tasks.clear();
        clearTask();
    }
    TASK_Move(bowl->point[0][0], bowl->point[0][1], 0);
    TASK_Move(bowl->point[1][0], bowl->point[1][1], 0);
    TASK_Drink(bowl->_whatsInside);
    TASK_obrocDoKata(90, 0);
    TASK_Move(0, 0, 0);
    gameTime.byloGlaskanie = 1;
}

bool TDog::__didDogFinishedEating() {
    // The meal stack travels in the task's obj; the deadline was set when the task started.
    taskObject = std::static_pointer_cast<TMealStack>(task->obj);
    return currentUnit() > task->time;
}

void TDog::__updateEating() {
    if (!__didDogFinishedEating()) return;
    MealStackRef stack = taskObject;
    if (stack) {
        // One portion is eaten; an empty stack is removed through the hook, and its hunger and
        // thirst changes are added to needs 0 and 1.
        stack->_howMany--;
        if (stack->_howMany <= 0 && dogHooks.removeStack) dogHooks.removeStack(stack);
        SET_need(0, stack->zmianaGlod);
        SET_need(1, stack->zmianaPragnienie);
    }
    taskObject.reset();
    clearTask();
    // The bowl it ate or drank from is empty again until something is put in.
    if (stack)
        if (const DogPlaceRef place = dogHooks.currentPlace())
            for (const auto& e : place->elementy)
                if (e && e->_whatsInside == stack) e->_whatsInside.reset();
    ADD_cecha(0, 1, 0);
    SET_need(4, static_cast<float>(Rand(25, 40)));
    SET_need(3, static_cast<float>(Rand(5, 15)));
    // Food of klasa 1 poisons when Rand(0, 20) gives 0, klasa 2 when Rand(0, 40) gives 0; other
    // classes do not.
    if (stack && stack->itemClass == "FOOD" && !dogHooks.mainScreenFading()) {
        if ((stack->klasa == 1 && Rand(0, 20) == 0) || (stack->klasa == 2 && Rand(0, 40) == 0))
            TChoroba::Zatrucie();
    }
    // Both sounds stop, since this path serves eating and drinking alike.
    globalSnd::pies_przestalPic();
    globalSnd::pies_przestalJesc();
}

void TDog::PROCEDURE_glaskanie() {
    // While the brushing animation is current, each frame adds 3 * delta; at 1000, about 334
    // frames at delta 1, trait 0 rises and the count restarts. Otherwise brushing becomes the
    // current task directly, bypassing the queue.
    if (task && task->id == "ANIM" && task->txt == "SZCZOTKOWANIE") {
        glaskanie += 3 * delta;
        ADD_potrzeba(3, 0.03f);
        if (glaskanie >= 1000) {
            ADD_cecha(0, 1, 0);
            glaskanie = 0;
            gameTime.byloGlaskanie = 1;
        }
        // A heart near the pointer when Rand(1, 5) gives 5.
        if (Rand(1, 5) == 5)
            dogHooks.heartParticle(static_cast<float>(mouse.x + Rand(-25, 25)),
                                   static_cast<float>(mouse.y + Rand(-25, 25)));
        return;
    }
    task = TDogTask::createAnimTask("szczotkowanie", 0);
    if (model) model->setTaskData(task);
}

bool TDog::__dogIsGoingToSleep() const {
    const DogPlaceRef place = dogHooks.currentPlace();
    // A model target (dx, dz) at the bed point or at (100, -300) counts as going to sleep, checked
    // before the lying-down test can answer false.
    if (place && !place->elementy.empty()) {
        const auto& p = place->elementy.front()->point[0];
        if (model->dx == p[0] && model->dz == p[1]) return true;
    }
    if (model->dx == 100 && model->dz == -300) return true;
    if (task && task->id == "ANIM" && task->txt == "KLADZSIE") return false;
    if (__dogIsSleeping()) return true;
    if (task) return false;
    return !tasks.empty() && tasks.front()->id == "SLEEP";
}

void TDog::PROCEDURE_goToSleep() {
    // Already on the way means nothing is replaced. Otherwise the bed is the first element's first
    // point, or (0, 0) when the place has none.
    if (__dogIsGoingToSleep()) return;
    tasks.clear();
    task.reset();
    float bx = 0, bz = 0;
    const DogPlaceRef place = dogHooks.currentPlace();
    if (place && !place->elementy.empty()) {
        bx = std::trunc(place->elementy.front()->point[0][0]);
        bz = std::trunc(place->elementy.front()->point[0][1]);
    }
    // Farther than 200: walk there, via (100, -300) first when on the negative x side, then lie
    // down; nearer, lie down at once. A sleep task of 1000 follows either way and rest restarts at
    // 0 to 25.
    if (distance(model->x, model->z, bx, bz) > 200) {
        if (model->x < 0) tasks.push_back(TDogTask::createPointTask("goto", 100, -300));
        tasks.push_back(TDogTask::createPointTask("goto", bx, bz));
        tasks.push_back(TDogTask::createAnimTask("kladzSie", 0));
    } else {
        task = TDogTask::createAnimTask("kladzSie", 0);
        model->setTaskData(task);
    }
    tasks.push_back(TDogTask::createSleepTask(1000));
    wyspanie = static_cast<float>(Rand(0, 25));
}

void TDog::PROCEDURE_goToPlay() {
    tasks.clear();
    task.reset();
    // Runs to (0, -500) only when farther than 250, then faces 270 and waits happily until
    // replaced.
    if (distance(model->x, model->z, 0, -500) > 250) TASK_Run(0, -500, 0);
    TASK_setRotation(270);
    TASK_waitHappy();
}

void TDog::PROCEDURE_goAfterToy(float x, float z) {
    // Fetch sequence: run to the toy, pick it up, run back to (0, -500), face 270, give it back.
    task.reset();
    tasks.clear();
    TASK_Run2(x, z, 0);
    TASK_takeToy();
    TASK_Run(0, -500, 0);
    TASK_setRotation(270);
    TASK_GiveToyBack();
}

void TDog::PROCEDURE_finishTrick() {
    // Only a trick in progress is cut short; the queue stays.
    if (!_isPlayingTrick()) return;
    model->setNormalModel();
    task.reset();
}

void TDog::szczeknij() {
    if (rase) globalSnd::pies_szczeka(rase->soundTheme);
}

void TDog::_updateEscapeCheck() {
    if (__willDogEscape()) TASK_SpecialEscape();
}

// --- shadows -------------------------------------------------------------

void TDog::_placeShadow(float ox, float oy, float oz, float s) {
    // One shadow entity in dogManager serves every placement; it follows the model with the given
    // offsets and scale, turned by the mesh's angle offset.
    TEntity* cien = dogManager.cien;
    if (!cien || !model) return;
    cien->PositionEntity(model->x + ox, model->y + oy, model->z + oz);
    cien->RotateEntity(model->xr, model->yr + (model->_dogMesh ? model->_dogMesh->dodajnikKata : 0),
                       model->zr);
    cien->ScaleEntity(s, s, s);
    cien->ShowEntity();
}

void TDog::_updateShadow(float k) {
    if (!rase) return;
    // k scales both the offsets and the size.
    _placeShadow(0, k * rase->dodajnikCieniaY, k * rase->dodajnikCieniaZ, k);
}

void TDog::_updateShadowKapiel(float k) {
    if (!rase) return;
    _placeShadow(k * rase->cienKapieliX, k * rase->cienKapieliY, k * rase->cienKapieliZ,
                 k * rase->cienKapieliS);
}

void TDog::_updateShadowSzczotkowanie() {
    if (!rase) return;
    _placeShadow(rase->cienSzczotkowaniaX, rase->cienSzczotkowaniaY, rase->cienSzczotkowaniaZ,
                 rase->cienSzczotkowaniaS);
}

void TDog::_updateShadowTor() {
    if (!rase) return;
    _placeShadow(rase->cienToruX, rase->cienToruY, rase->cienToruZ, rase->cienToruS);
}

void TDog::_updateShadowKonkursPieknosci() {
    if (!rase) return;
    _placeShadow(rase->cienKonkursuPieknosciX, rase->cienKonkursuPieknosciY, rase->cienKonkursuPieknosciZ,
                 rase->cienKonkursuPieknosciS);
}

void TDog::_updateShadowKonkursPosluszenstwa() {
    if (!rase) return;
    _placeShadow(rase->cienKonkursuPosluszenstwaX, rase->cienKonkursuPosluszenstwaY,
                 rase->cienKonkursuPosluszenstwaZ, rase->cienKonkursuPosluszenstwaS);
}

// --- panels --------------------------------------------------------------

namespace {
constexpr float kBarHeight = 5;

// A value read over a bar under the pointer, drawn once all bars are.
struct BarHover {
    std::string text;
    float x = 0, y = 0;
};

// A need's bar runs from red when it is empty through sunflower to meadow green when full.
void setNeedColour(float f) {
    // Two linear blends: f 0 to 0.5 goes red to sunflower, 0.5 to 1 sunflower to green. Example f
    // = 0.25: t = 0.5 gives (234, 141.5, 64).
    const float r0 = 224, g0 = 86, b0 = 62, r1 = 244, g1 = 197, b1 = 66, r2 = 111, g2 = 175, b2 = 79;
    if (f < 0.5f) {
        const float t = f / 0.5f;
        SetColor(r0 + (r1 - r0) * t, g0 + (g1 - g0) * t, b0 + (b1 - b0) * t);
    } else {
        const float t = (f - 0.5f) / 0.5f;
        SetColor(r1 + (r2 - r1) * t, g1 + (g2 - g1) * t, b1 + (b2 - b1) * t);
    }
}

// A label over its bar: the label sits a pixel above the bar, never on it.
void drawBar(float x, float y, float length, float fraction, const std::string& label, bool need,
             BarHover& hover) {
    const float f = clampf(fraction, 0, 1);
    const float labelY = y - static_cast<float>(TextHeight()) - 1;
    SetColor(60, 42, 30);
    // A one-pixel dark frame, then the fill at length * f with a faint highlight on its top row.
    DrawRect(x - 1, y - 1, length + 2, kBarHeight + 2);
    if (need)
        setNeedColour(f);
    else
        SetColor(244, 197, 66);
    DrawRect(x, y, length * f, kBarHeight);
    SetColor(255, 255, 255);
    SetAlpha(0.35f);
    DrawRect(x, y, length * f, 1);
    SetAlpha(1);
    // Centred over the bar; a label wider than the column stays inside the panel.
    const float lw = static_cast<float>(TextWidth(label));
    // Example: length 70 and a 90-wide label make the upper bound max(x - 6, x - 14), so the label
    // starts at x - 6.
    DrawText(label, std::clamp(x + length / 2 - lw / 2, x - 6, std::max(x - 6, x + length + 6 - lw)), labelY);
    // The hover covers label and bar; the percentage is rounded, so f = 0.456 reads 46%.
    if (mouse.inRect(static_cast<int>(x), static_cast<int>(labelY), static_cast<int>(length),
                     static_cast<int>(y + kBarHeight - labelY)))
        hover = {label + ": " + IntToText(static_cast<int>(std::lround(f * 100))) + "%", x + length / 2,
                 labelY};
}

void drawHover(const BarHover& hover) {
    if (hover.text.empty()) return;
    const float w = TextWidth(hover.text) + 12.0f, h = static_cast<float>(TextHeight()) + 6;
    // The tooltip sits above its point, kept between x 2 and 798 - w and at y 2 or more.
    const float x = std::clamp(hover.x - w / 2, 2.0f, 798 - w), y = std::max(2.0f, hover.y - h - 2);
    SetColor(40, 28, 20);
    SetAlpha(0.9f);
    DrawRect(x, y, w, h);
    SetAlpha(1);
    SetColor(255, 255, 255);
    DrawText(hover.text, x + 6, y + 3);
}

// Rows of label and bar: the pitch follows the font, so labels never touch the bar above.
float rowPitch() {
    // Example: a 12-pixel font gives 12 + 5 + 3 = 20 pixels per row.
    return static_cast<float>(TextHeight()) + kBarHeight + 3;
}
float titleY(float y) {
    return y - 2.0f * static_cast<float>(TextHeight()) - 3;
}
}  // namespace

void TDog::_drawNeeds(float x, float y) const {
    SetImageFont(bluehigh12a);
    BarHover hover;
    const float pitch = rowPitch();
    // Needs 0 to 3 fill the left column and 4 to 6 the right; the fourth right bar, labelled with
    // name 7, shows the mean of needs 5, 6 and 7, e.g. 60, 90 and 30 give 0.6.
    for (int i = 0; i < 4; i++)
        drawBar(x, y + i * pitch, 70, potrzeba[i] / 100, needNames[i], true, hover);
    for (int i = 4; i < 7; i++)
        drawBar(x + 85, y + (i - 4) * pitch, 70, potrzeba[i] / 100, needNames[i], true, hover);
    drawBar(x + 85, y + 3 * pitch, 70, (potrzeba[5] + potrzeba[6] + potrzeba[7]) / 300, needNames[7], true,
            hover);
    SetColor(255, 255, 255);
    // The title, name 8, is centred over both columns at x + 77.
    DrawText(needNames[8], x + 77 - TextWidth(needNames[8]) / 2.0f, titleY(y));
    drawHover(hover);
}

void TDog::_drawStats(float x, float y, int title) const {
    SetImageFont(bluehigh12a);
    BarHover hover;
    const float pitch = rowPitch();
    // Two columns like the needs: three traits on the left, two on the right.
    for (int i = 0; i < 5; i++)
        drawBar(x + (i < 3 ? 0 : 85), y + (i % 3) * pitch, 70, cecha[i] / 100, traitNames[i], false, hover);
    if (title) {
        SetColor(255, 255, 255);
        DrawText(traitNames[5], x + 77 - TextWidth(traitNames[5]) / 2.0f, titleY(y));
    }
    drawHover(hover);
}

void TDog::_drawStates() const {
    for (const auto& s : listaStanow)
        s->draw();
    if (hoveredState) hoveredState->drawHover();
}

void TDog::_drawEquipment() const {
    // Bowls are drawn only while eating or drinking.
    if (!task || (task->id != "EAT" && task->id != "DRINK")) return;
    const DogPlaceRef place = dogHooks.currentPlace();
    if (!place) return;
    for (const auto& e : place->elementy)
        if (Upper(e->elementId) == "MISKA-JEDZENIE") dogHooks.drawBowl(e->x, e->y);
}
