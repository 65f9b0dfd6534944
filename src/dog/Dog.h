#pragma once
// The simulated dog: needs, traits, moods, the task queue and its behaviours.
#include <array>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "dog/Choroba.h"
#include "dog/DogManager.h"
#include "dog/DogModel.h"
#include "dog/DogTask.h"
#include "dog/DogWorld.h"
#include "dog/State.h"
#include "dog/Sztuczka.h"

class TDog {
  public:
    float screenx = 400, screeny = 300;
    DogRaseRef rase;
    std::string name;
    DogModelRef model;
    DogSoundThemeRef sndTheme;
    std::deque<DogTaskRef> tasks;
    DogTaskRef task;
    MealStackRef taskObject;
    DogTaskRef _lastTask;
    int locked = 0, lockTime = 0;
    std::vector<StateRef> listaStanow;
    std::vector<NaukaRef> listaNauki;
    std::array<float, 8> potrzeba{90, 90, 90, 90, 90, 90, 90, 0};
    std::array<float, 5> cecha{};
    std::array<float, 5> wrodzonaCecha{};
    std::vector<SztuczkaRef> znaneSztuczki;
    std::vector<ChorobaRef> choroby;
    float niezadowolenie = 600;
    float wyspanie = 0;
    float zaniedbanie = 0;
    float przetrenowanie = 0;
    float glaskanie = 0;
    float wytrenowanie = 0;
    int ostatnieBadanie = 0;
    int ostatnieSzczepienie = 0;

    // The mood under the mouse in the last frame, or none.
    static inline StateRef hoveredState;

    // Loads the need and trait labels and fills angleSpeedFactor.
    static void Setup();

    // Per frame.
    void update();
    void _updateSick();
    void _updateModel();
    void _updateTasks(int idle);
    void _updateStates();
    void _updateNeeds(int sleeping);
    void __updateNeedsOnStates(int sleeping);
    void __updateNeedsGrow(int sleeping);
    void ___updateNiezadowolenie(int unused);
    void ___updateZaniedbanie(int unused);
    void _updateBehavior();
    void _updateCzujnosc();
    void _updateSleep();
    void _updateExcercise();
    void _updateCechyDown();
    void _updateActualTask();
    void _updateEscapeCheck();

    // Values.
    void SET_need(int i, float amount);
    void ADD_potrzeba(int i, float amount);
    void ADD_cecha(int i, float amount, float textOffsetY);
    void TakePrice();
    void wylosujCechy();
    void resetCechy(int bylSpacer, int bylTor, int byloGlaskanie, int bylaZabawa);

    // Moods.
    bool STATE_isState(const std::string& id) const;
    void STATE_addState(const std::string& id);
    void STATE_removeState(const std::string& id);
    void STATE_removeTotaly(const StateRef& state);
    void STATE_countRotations();
    TDim getStatePosition() const;

    // Questions.
    bool _isTired() const { return potrzeba[2] < 25; }
    bool __willDogSleep() const { return potrzeba[2] < 35 && wyspanie < 50; }
    bool __willDogEscape() const;
    std::string __dogSickness() const;
    bool __willDogEat() const { return true; }
    bool __willDogDrink() const { return true; }
    void SET_screenPosition() { screenx = 400, screeny = 300; }
    bool _isPlayingTrick() const { return task && task->id == "PLAY_TRICK"; }
    bool __dogIsSleeping() const { return task && task->id == "SLEEP"; }
    bool __dogEscaped() const { return task && (task->id == "ESCAPE" || task->id == "GAME-END"); }
    bool _moznaGlaskac() const { return !task || (task->id != "EAT" && task->id != "DRINK"); }
    bool __dogIsPlaying() const;
    bool __dogIsGoingToSleep() const;

    // Tasks.
    void clearTask();
    void finishActualTask() {}
    void clearQueue() { tasks.clear(); }
    void TASK_Move(float x, float z, int clear);
    void TASK_Run(float x, float z, int clear);
    void TASK_Run2(float x, float z, int clear);
    void TASK_obrocDoKata(float angle, int clear);
    void TASK_setRotation(float angle);
    void TASK_doNothing(int clear);
    void TASK_Eat(const MealStackRef& item);
    void TASK_Drink(const MealStackRef& item);
    void TASK_wakeUp();
    void TASK_escape(int clear);
    void TASK_waitHappy();
    void TASK_SpecialEscape();
    void TASK_takeToy();
    void TASK_GiveToyBack();
    void TASK_schylajSie(int clear);
    int __updateTaskAnim(const std::string& name, float speed);
    int __updateTaskSpecAnim(const std::string& chain, float speed);
    void findRandomDestination(float& x, float& z) const;

    // Behaviours.
    void PROCEDURE_goEat(const PlaceElementRef& bowl, int clear);
    void PROCEDURE_goDrink(const PlaceElementRef& bowl, int clear);
    void PROCEDURE_glaskanie();
    void PROCEDURE_goToSleep();
    void PROCEDURE_goToPlay();
    void PROCEDURE_goAfterToy(float x, float z);
    void PROCEDURE_finishTrick();

    // Tricks.
    // A command of the teaching screen: progress when the trick is not known
    // yet, and the trick performed at once either way.
    void SET_trick(const std::string& id, int clear);
    // Learning progress; once learned the trick becomes known with its burst of particles.
    void PROCEDURE_trickLearn(const SztuczkaRef& trick);
    // The trick becomes known without progress (a restored save).
    void PROCEDURE_trickLearnReady(const SztuczkaRef& trick);
    // Performs the trick (or the one named by the text's first word) on the
    // spot; `immediate` makes it the current task at once, else it is queued.
    void PROCEDURE_playTrick(const SztuczkaRef& trick, int flag, int clear, int immediate);
    void PROCEDURE_playTrick(const std::string& name, int flag, int clear, int immediate);
    // Runs to (0, -600) first, then performs the trick.
    void PROCEDURE_playTrickSpec(const SztuczkaRef& trick, int flag, int clear, int immediate);
    bool __dogKnowTrick(const SztuczkaRef& trick) const;
    bool __dogKnowTrick(const std::string& name) const;
    // The lesson of that trick, or none.
    NaukaRef __dogIsLearningTrick(const SztuczkaRef& trick) const;
    // One attempt's progress; true when the trick is learned by it.
    bool __didDogLearnedTrick(const SztuczkaRef& trick);
    // The known tricks' icons head for their places in the row along the top.
    void countTricksPosition();
    // The known tricks' icons, at 0.7 of their size.
    void _drawTricks() const;
    void szczeknij();
    void __updateEating();
    bool __didDogFinishedEating();

    // Shadows.
    void _updateShadow(float k);
    void _updateShadowKapiel(float k);
    void _updateShadowSzczotkowanie();
    void _updateShadowTor();
    void _updateShadowKonkursPieknosci();
    void _updateShadowKonkursPosluszenstwa();

    // Panels.
    void _drawNeeds(float x, float y) const;
    void _drawStats(float x, float y, int title) const;
    void _drawStates() const;
    void _drawEquipment() const;

  private:
    void _enqueue(const DogTaskRef& t, int clear);
    void _placeShadow(float ox, float oy, float oz, float s);
};
using DogRef = std::shared_ptr<TDog>;

// A new dog of the breed.
DogRef createDog(const std::string& breedId);
// The need labels (lines 1..9 of txt/potrzeby.txt) and trait labels (lines 1..6 of txt/cechy.txt).
extern std::array<std::string, 9> needNames;
extern std::array<std::string, 6> traitNames;
