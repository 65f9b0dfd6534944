// The dog's tricks: commands, learning progress, performing.
#include <algorithm>

#include "dog/Dog.h"
#include "dog/GameTime.h"
#include "dog/PanelUczenia.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Text.h"

// An unknown trick first gets one learning step; the trick is then played at once as the current
// task, whether or not that step finished the learning.
void TDog::SET_trick(const std::string& id, int clear) {
    const SztuczkaRef trick = findSztuczka(id);
    if (!trick) return;
    if (!__dogKnowTrick(trick)) PROCEDURE_trickLearn(trick);
    PROCEDURE_playTrick(trick, 1, clear, 1);
}

bool TDog::__didDogLearnedTrick(const SztuczkaRef& trick) {
    // The step is a third of the first two innate traits: traits 30 and 45 give 25. The first
    // attempt sets 25, then 50 and 75, and the fourth reaches 100 and completes the lesson.
    const float increment = (wrodzonaCecha[0] + wrodzonaCecha[1]) / 3;
    Log("DODAJNIK SKLADA SIE Z : (C_posluszenstwo) " + FloatToText(wrodzonaCecha[0]) + " " +
        FloatToText(wrodzonaCecha[1]));
    Log("DODALEM : " + FloatToText(increment));
    NaukaRef lesson = __dogIsLearningTrick(trick);
    if (!lesson) {
        // The first attempt only starts the lesson, however large the step.
        lesson = std::make_shared<TNauka>();
        lesson->poziom = increment;
        lesson->trick = trick;
        listaNauki.push_back(lesson);
        Log("POZIOM OSIAGNIETY : " + FloatToText(lesson->poziom));
        return false;
    }
    lesson->poziom += increment;
    Log("POZIOM OSIAGNIETY : " + FloatToText(lesson->poziom));
    if (lesson->poziom < 100) return false;
    // A finished lesson leaves listaNauki, so a later attempt would start a new one.
    listaNauki.erase(std::remove(listaNauki.begin(), listaNauki.end(), lesson), listaNauki.end());
    ADD_cecha(1, 1, 0);
    return true;
}

void TDog::PROCEDURE_trickLearn(const SztuczkaRef& trick) {
    if (!__didDogLearnedTrick(trick)) return;
    PROCEDURE_trickLearnReady(trick);
    panelUczenia.dajParticle();
}

// A trick already known is not added twice. The new trick's icon gets dim 400, 300, s 0 and ds 1,
// and then every known trick gets a new dDim.
void TDog::PROCEDURE_trickLearnReady(const SztuczkaRef& trick) {
    if (!trick || __dogKnowTrick(trick)) return;
    znaneSztuczki.push_back(trick);
    trick->dim.x = 400;
    trick->dim.y = 300;
    trick->s = 0;
    trick->ds = 1;
    panelUczenia._givePrice = 1;
    countTricksPosition();
}

// Icons are 40 apart around x 430: with 3 tricks, k 0..2 gives 370, 410 and 450.
void TDog::countTricksPosition() {
    const int n = static_cast<int>(znaneSztuczki.size());
    for (int k = 0; k < n; ++k) {
        TSztuczka& t = *znaneSztuczki[static_cast<std::size_t>(k)];
        t.dDim.x = static_cast<float>(k * 40 - n * 40 / 2 + 430);
        t.dDim.y = 35;
    }
}

void TDog::PROCEDURE_playTrick(const std::string& name, int flag, int clear, int immediate) {
    // Only the text before the first space names the trick, so "ABC DEF" looks up "ABC"; with no
    // space, the whole string is used.
    PROCEDURE_playTrick(findSztuczka(name.substr(0, name.find(' '))), flag, clear, immediate);
}

void TDog::PROCEDURE_playTrick(const SztuczkaRef& trick, int flag, int clear, int immediate) {
    // Eating or drinking is never interrupted. With clear set, the queue and the current task are
    // dropped first. With immediate set, the task becomes current, the trick mesh is shown and the
    // chain's first animation starts; otherwise it is queued.
    if (task && (task->id == "EAT" || task->id == "DRINK")) return;
    if (!trick || !model) return;
    if (clear) {
        tasks.clear();
        clearTask();
    }
    const DogTaskRef t = TDogTask::createPlayTrickTask(trick, flag);
    if (immediate) {
        task = t;
        TDogModel& m = *model;
        const std::string first = trick->animName.substr(0, trick->animName.find(' '));
        m.setSztuczkiModel();
        if (m._dogMesh) m.startSpecAnimation(m._dogMesh->getSztuczkaAnimByID(first));
        m.setTaskData(t);
        Log("ANIM TIME : " + FloatToText(m.AnimTime));
    } else {
        tasks.push_back(t);
    }
    gameTime.bylaZabawa = 1;
}

// Needs no model and always queues: a TASK_Run(0, -600, 1) runs first, and the trick task follows
// it.
void TDog::PROCEDURE_playTrickSpec(const SztuczkaRef& trick, int flag, int clear, int immediate) {
    if (task && (task->id == "EAT" || task->id == "DRINK")) return;
    if (!trick) return;
    if (clear) {
        tasks.clear();
        clearTask();
    }
    TASK_Run(0, -600, 1);
    tasks.push_back(TDogTask::createPlayTrickTask(trick, flag));
    gameTime.bylaZabawa = 1;
}

bool TDog::__dogKnowTrick(const SztuczkaRef& trick) const {
    return trick && std::find(znaneSztuczki.begin(), znaneSztuczki.end(), trick) != znaneSztuczki.end();
}

// The name overload matches ids ignoring case; the pointer overload matches the same trick object.
bool TDog::__dogKnowTrick(const std::string& name) const {
    return std::any_of(znaneSztuczki.begin(), znaneSztuczki.end(),
                       [&](const SztuczkaRef& t) { return EqualsNoCase(t->id, name); });
}

// Returns the trick's lesson, or null when it is not being learned.
NaukaRef TDog::__dogIsLearningTrick(const SztuczkaRef& trick) const {
    for (const auto& lesson : listaNauki)
        if (lesson->trick == trick) return lesson;
    return nullptr;
}

void TDog::_drawTricks() const {
    for (const auto& t : znaneSztuczki)
        t->draw(0.7f);
}
