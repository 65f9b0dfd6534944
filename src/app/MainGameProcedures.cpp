// The main screen's transitions, actions and per-frame input handling.
#include "app/MainGame.h"
#include "app/StatePopUp.h"
#include "contests/KonkursAgility.h"
#include "contests/KonkursPieknosci.h"
#include "contests/KonkursPosluszenstwa.h"
#include "contests/TorCwiczen.h"
#include "dog/Dog.h"
#include "dog/DogOnScreen.h"
#include "dog/DogTask.h"
#include "dog/EkranSnu.h"
#include "dog/GameTime.h"
#include "dog/PanelUczenia.h"
#include "engine3d/Camera.h"
#include "engine3d/Entity.h"
#include "engine3d/Mesh.h"
#include "engine3d/Pick.h"
#include "frame/Options.h"
#include "frame/PopUp.h"
#include "gui/Mouse.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "progress/Aparat.h"
#include "progress/Game.h"
#include "progress/Kalendarz.h"
#include "progress/PanelPrzeciagania.h"
#include "progress/PanelTrofeow.h"
#include "progress/PanelWyboruPsa.h"
#include "progress/SprzedazFot.h"
#include "sound/GlobalSnd.h"
#include "world/CashManager.h"
#include "world/Element.h"
#include "world/Kapiel.h"
#include "world/Kosmetyczka.h"
#include "world/LocationTask.h"
#include "world/Lokacja.h"
#include "world/PanelLokacji.h"
#include "world/PanelZabawek.h"
#include "world/Particles.h"
#include "world/Przedmioty.h"
#include "world/StuffItem.h"
#include "world/Szczotkowanie.h"
#include "world/Weterynarz.h"
#include "world/Wyposarzenie.h"
#include "world/Zabawka.h"
#include "world/Zakupy.h"

// --- location tasks -------------------------------------------------------------

void TMainGame::_updateTask() {
    // Runs every frame and acts on the one pending task by its id. Most branches set the fade
    // target and wait until fade has reached exactly 1 (covered) or 0 (uncovered), because these
    // tests compare exactly. With no task it does nothing.
    if (!task) return;
    // A copy, because several branches replace or reset `task` while still inside the chain, which
    // would leave a reference into the old task dangling.
    const std::string id = task->id;
    // Covering step of a change of place: once the screen is fully black the place is swapped.
    // PROCEDURE_changeLocation replaces the task with a CHANGE_LOC_FADEOUT one, so the following
    // frames take the next branch.
    if (id == "CHANGE_LOC_FADEIN") {
        dFade = 1;
        if (fade == 1) {
            PROCEDURE_changeLocation();
            unlock();
        }
    } else if (id == "CHANGE_LOC_FADEOUT") {
        // Uncovering step: the task only ends once the screen is fully clear again.
        dFade = 0;
        if (fade == 0) task.reset();
    } else if (id == "SCREEN") {
        dFade = 1;
        if (fade == 1) {
            // The data names the screen to open once black. Any other data leaves the task pending
            // with the screen covered.
            if (task->data == "SHOPPING")
                PROCEDURE_shopping();
            else if (task->data == "LOCATIONS")
                PROCEDURE_locationsPanel();
        }
    } else if (id == "FOTO") {
        // TASK_makeFoto started the flash at full white; the task ends when it has faded out, and
        // only then does the photo sale check run.
        dwhiteFade = 0;
        if (whiteFade == 0) {
            task.reset();
            sprzedazFot.check();
        }
    } else if (id == "TROFEA") {
        dFade = 1;
        if (fade == 1) {
            // The task is cleared before the trophy panel's loop, so it cannot open again when
            // this screen resumes with fade forced to 1 by _returnFromScreen.
            task.reset();
            panelTrofeow.mainLoop();
            _returnFromScreen();
        }
    } else if (id == "WASHING") {
        // Washing and brushing open at once, without waiting for a fade; their procedures set
        // dFade to 0 themselves.
        PROCEDURE_goWashing();
        unlock();
    } else if (id == "BRUSHING") {
        PROCEDURE_goBrushing();
        unlock();
    } else if (id == "PLAYING") {
        dFade = 1;
        if (fade == 1) {
            PROCEDURE_goPlay();
            unlock();
        }
    } else if (id == "LOST") {
        dFade = 1;
        // Once black, `where` is set to "START", so the main menu is shown, and the lost dog is
        // removed from the saved dogs.
        if (fade == 1) {
            where = "START";
            // The lost dog's task and lock must not carry over into the next game.
            task.reset();
            unlock();
            panelWyboruPsa.usunActDog();
        }
    } else if (id == "GO_TO_LEARNING") {
        dFade = 1;
        if (fade == 1) {
            // The learning screen runs its own loop; on return the hub fades in from black, drops
            // the task and saves the game.
            panelUczenia.mainLoop();
            _returnFromScreen();
            task.reset();
            save();
        }
    } else if (id == "TOR") {
        dFade = 1;
        if (fade == 1) {
            torCwiczen.mainLoop();
            _returnFromScreen();
            task.reset();
            save();
        }
    }
}

// The screen restarts fully black and fades in (fade 1, target 0). Clearing the mouse keeps a
// click made on the other screen from acting here.
void TMainGame::_returnFromScreen() {
    dFade = 0;
    fade = 1;
    mouse.clear();
}

// Does nothing without a current place. Names match without regard to case, so a click on "left"
// finds an exit named "LEFT". Going right from the garden opens the training course instead of an
// exit. When no exit matches, the pending task is left as it was.
void TMainGame::TASK_ChangeLoc(const std::string& direction) {
    if (!lokacja) return;
    if (game.dog) game.dog->PROCEDURE_finishTrick();
    const std::string dir = Upper(direction);
    if (Upper(lokacja->id) == "OGROD" && dir == "RIGHT") {
        TASK_goToTor();
        return;
    }
    for (const auto& out : lokacja->outs) {
        if (Upper(out->name) == dir) {
            // The first matching exit wins; the task carries it so that PROCEDURE_changeLocation
            // can read its target and the dog's new position.
            task = TLocationTask::createChangeLocationTask(out, "_FADEIN");
            return;
        }
    }
}

// Like every TASK_ method, this overwrites whatever task was pending.
void TMainGame::TASK_shopping() {
    task = TLocationTask::createScreenTask("SHOPPING");
}

void TMainGame::TASK_locationsPanel() {
    // A trick in progress is finished before leaving for the locations panel.
    if (game.dog) game.dog->PROCEDURE_finishTrick();
    task = TLocationTask::createScreenTask("LOCATIONS");
}

void TMainGame::TASK_makeFoto() {
    // The flash starts at full white and is set to fade out; the FOTO branch of _updateTask ends
    // the task when it reaches 0.
    whiteFade = 1;
    dwhiteFade = 0;
    task = TLocationTask::createFotoTask();
}

void TMainGame::TASK_panelTrofeow() {
    task = TLocationTask::createTrofeaTask();
}

void TMainGame::TASK_lost() {
    task = TLocationTask::createGameLostTask();
}

void TMainGame::TASK_goToWashing() {
    task = TLocationTask::createWashingTask();
}

void TMainGame::TASK_goToBrushing() {
    task = TLocationTask::createBrushingTask();
}

void TMainGame::TASK_goToPlay() {
    task = TLocationTask::createPlayingTask();
}

void TMainGame::TASK_goToLearningScreen() {
    // The dog's queued and current tasks are dropped, so it does not go on with them once the
    // learning screen closes.
    if (game.dog) {
        game.dog->tasks.clear();
        game.dog->task.reset();
    }
    task = TLocationTask::createGoToLearningScreenTask();
}

void TMainGame::TASK_goToTor() {
    // Needs a current dog. The checks run in order: need 2 below 35 gives the tired message, then
    // any illness, then the hour. Hours 8 to 17 inclusive are allowed, so h = 17 opens the course
    // and h = 18 shows the wrong-time message.
    const TDog& dog = *game.dog;
    const int h = gameTime.data.h;
    if (dog.potrzeba[2] < 35) {
        message(piesZmeczonyTxt);
    } else if (!dog.choroby.empty()) {
        message(piesNieCwiczyBoChoryTxt);
    } else if (h >= 8 && h <= 17) {
        task = std::make_shared<TLocationTask>();
        task->id = "TOR";
    } else {
        message(niewlasciwaPoraNaCwiczeniaTxt);
    }
}

// --- changing place ---------------------------------------------------------------

namespace {
// Places the dog at (x, z) facing angle, standing: the old path is forgotten.
void placeDog(TDog& dog, float x, float z, float angle) {
    // Both the position and its target (dx, dz) and the angle and its target are set, so the model
    // does not walk or turn back toward its old spot. Every queued task is cleared and the model
    // is updated at once. The dog must have a model.
    TDogModel& m = *dog.model;
    m.x = x;
    m.z = z;
    m.dx = x;
    m.dz = z;
    m.yr = angle;
    m.dyr = angle;
    m._task.reset();
    dog.tasks.clear();
    dog.task.reset();
    m._updateModel(1.0f);
}

// The music changes only when moving between the house and outside: 1 going out, 2 coming in.
// Moves within one group keep the music playing.
void changeMusic(const std::string& from, const std::string& to) {
    if (TMainGame::houseLocation(from) && TMainGame::outsideLocation(to))
        globalSnd::playMusic(1);
    else if (TMainGame::outsideLocation(from) && TMainGame::houseLocation(to))
        globalSnd::playMusic(2);
}
}  // namespace

// Runs with the screen fully black. An exit whose target cannot be found leaves the place
// unchanged and only starts the uncovering.
void TMainGame::PROCEDURE_changeLocation() {
    if (!task) return;
    LokacjaRef target = findLocation(task->data);
    if (!target) {
        // An exit naming no place: stay and uncover the screen again.
        task = TLocationTask::createChangeLocationTask(task->locOut, "_FADEOUT");
        return;
    }
    // Taken before the swap, because changeMusic needs the place being left.
    const std::string from = lokacja ? lokacja->id : std::string();
    staraLokacja = lokacja;
    lokacja = target;
    game.lokacja = target;
    // Kept because the task holding the exit is replaced on the next line.
    const LocOutRef exit = task->locOut;
    task = TLocationTask::createChangeLocationTask(exit, "_FADEOUT");
    if (game.dog && game.dog->model) {
        // Without an exit the dog stands at (0, -200) facing angle 0. The bathroom always puts it
        // at x = -300, whatever the exit says.
        float x = exit ? exit->newPos[0] : 0, z = exit ? exit->newPos[1] : -200;
        if (Upper(target->id) == "LAZIENKA") x = -300;
        placeDog(*game.dog, x, z, exit ? exit->newPos[2] : 0);
    }
    globalSnd::drzwi();
    globalSnd::clearActSoundTheme();
    // Must follow placeDog, which clears the dog's tasks; the other way round, this walk toward
    // the place's (cx, cy) would be discarded.
    if (game.dog) game.dog->TASK_Move(static_cast<float>(target->cx), static_cast<float>(target->cy), 1);
    target->wyjustujDoLewej();
    save();
    changeMusic(from, target->id);
}

// Ids match without regard to case. Each known place runs its own screen and then saves; an
// unknown id is only logged, nothing opens and nothing is saved.
void TMainGame::visitPlace(const std::string& id) {
    const std::string place = Upper(id);
    if (place == "KONKURSPIEKNOSCI") {
        konkursPieknosci.mainLoop();
        save();
        return;
    }
    if (place == "WETERYNARZ" || place == "KOSMETYCZKA") {
        if (place == "WETERYNARZ")
            weterynarz.mainLoop();
        else
            kosmetyczka.mainLoop();
        save();
        return;
    }
    if (place == "KONKURSPOSLUSZENSTWA") {
        konkursPosluszenstwa.mainLoop();
        save();
        return;
    }
    if (place == "KONKURSAGILITY") {
        konkursAgility.mainLoop();
        save();
        return;
    }
    Log("Napotkano problem : no screen for the place " + id);
}

// Changes place at once, by id rather than by exit. An unknown id changes nothing. The dog is put
// at the default spot with no walk, the door sound is not played, and the place is centred rather
// than justified left.
void TMainGame::PROCEDURE_changeLocationIm(const std::string& id) {
    LokacjaRef target = findLocation(id);
    if (!target) return;
    const std::string from = lokacja ? lokacja->id : std::string();
    staraLokacja = lokacja;
    lokacja = target;
    game.lokacja = target;
    if (game.dog && game.dog->model)
        placeDog(*game.dog, Upper(target->id) == "LAZIENKA" ? -300.0f : 0.0f, -200, 0);
    // Keeps the exit of a pending task if there is one, so the screen uncovers from whatever fade
    // it has.
    task = TLocationTask::createChangeLocationTask(task ? task->locOut : LocOutRef(), "_FADEOUT");
    globalSnd::clearActSoundTheme();
    target->wysrodkuj();
    save();
    changeMusic(from, target->id);
}

// --- visits -----------------------------------------------------------------------

void TMainGame::PROCEDURE_shopping() {
    zakupy.mainLoop();
    _returnFromScreen();
    // Without this reset, the SCREEN branch would see fade forced to 1 and open the shop again on
    // the next frame.
    task.reset();
    save();
}

void TMainGame::PROCEDURE_locationsPanel() {
    panelLokacji.mainLoop();
    _returnFromScreen();
    task.reset();
    save();
}

namespace {
// Drops the dog's queued and current tasks after a care screen, so it does not resume what it was
// doing before.
void afterCareScreen() {
    if (game.dog) {
        game.dog->tasks.clear();
        game.dog->task.reset();
    }
}
}  // namespace

// The fade is not forced to black here: the target is set to clear and the screen fades from
// wherever it is.
void TMainGame::PROCEDURE_goWashing() {
    kapiel.mainLoop();
    afterCareScreen();
    dFade = 0;
    task.reset();
    mouse.clear();
    save();
}

void TMainGame::PROCEDURE_goBrushing() {
    szczotkowanie.mainLoop();
    afterCareScreen();
    dFade = 0;
    task.reset();
    mouse.clear();
    save();
}

void TMainGame::PROCEDURE_goPlay() {
    // Tug play uses the usual return from a screen, from full black.
    panelPrzeciagania.mainLoop();
    afterCareScreen();
    _returnFromScreen();
    task.reset();
    save();
}

// Goes through a task, so the trophy panel opens only after the screen is covered.
void TMainGame::PROCEDURE_trofea() {
    TASK_panelTrofeow();
}

// Called every frame while the dog sleeps. Until fade reaches 1 it only sets the target. Then the
// sleep screen runs and any pending task is dropped.
void TMainGame::PROCEDURE_goToSleepScreen() {
    dFade = 1;
    if (fade != 1) return;
    ekranSnu.mainLoop();
    _returnFromScreen();
    task.reset();
    save();
}

// Needs a current dog.
void TMainGame::PROCEDURE_sendToSleep() {
    game.dog->PROCEDURE_goToSleep();
    save();
}

// Acts only while the dog's task is ESCAPE and no fade runs or is wanted. Renaming the task to
// GAME-END keeps this from firing again on the next frame. The LOST task then covers the screen,
// and the lock stays until that branch releases it.
void TMainGame::PROCEDURE_DogEscaped() {
    TDog& dog = *game.dog;
    if (!dog.task || dog.task->id != "ESCAPE" || fade != 0 || dFade != 0) return;
    dog.task->id = "GAME-END";
    message(piesUcieklTxt);
    TASK_lost();
    dFade = 1;
    lock();
}

// --- food, photos, treats -----------------------------------------------------------

namespace {
// Null when the stack is not a TStuff or has no item data. The animated picture is used only when
// asked for and present; otherwise the still one.
ImageRef pictureOf(const MealStackRef& stack, bool anim) {
    auto s = std::dynamic_pointer_cast<TStuff>(stack);
    if (!s || !s->_si) return nullptr;
    return anim && s->_si->animImg ? s->_si->animImg : s->_si->img;
}
}  // namespace

// The bowl's kind selects the list: food or water. Food is poured only when need 0 is below 90 and
// drink only when need 1 is below 90; at 95 the dog is only reported full and the bowl stays
// unfilled.
void TMainGame::PROCEDURE_chouseFood(const std::shared_ptr<TObElement>& bowl) {
    mouse.setCursor("normal");
    if (!bowl) return;
    const std::string kind = Upper(bowl->elementId);
    if (kind == "MISKA-JEDZENIE")
        bowl->_whatsInside = przedmioty.mainLoop("FOOD", 1);
    else if (kind == "MISKA-PICIE")
        bowl->_whatsInside = przedmioty.mainLoop("WATER", 1);
    mouse.clear();
    // Marks this frame's command as handled, so the later controls skip it.
    _commandShown = true;
    TDog& dog = *game.dog;
    if (bowl->_whatsInside && kind == "MISKA-JEDZENIE") {
        if (dog.potrzeba[0] >= 90) {
            message(piesNajedzonyTxt);
        } else {
            dog.PROCEDURE_goEat(bowl, 0);
            pourFood(*bowl, pictureOf(bowl->_whatsInside, true));
        }
    } else if (bowl->_whatsInside && kind == "MISKA-PICIE") {
        if (dog.potrzeba[1] >= 90) {
            message(piesNapojonyTxt);
        } else {
            dog.PROCEDURE_goDrink(bowl, 0);
            pourWater(*bowl, pictureOf(bowl->_whatsInside, true));
        }
    }
    save();
}

void TMainGame::PROCEDURE_useFridge() {
    // The chosen item's class decides the bowl it fills. Without that bowl in the place nothing
    // happens. The still picture is poured here, not the animated one.
    StuffRef chosen = przedmioty.mainLoop("ALL-FOOD", 1);
    mouse.clear();
    _commandShown = true;
    const std::string kind = chosen && chosen->_si ? Upper(chosen->_si->itemClass) : std::string();
    if (kind == "FOOD") {
        if (auto bowl = lokacja->_getMiskaJedzenie()) {
            bowl->_whatsInside = chosen;
            game.dog->PROCEDURE_goEat(bowl, 0);
            pourFood(*bowl, pictureOf(chosen, false));
        }
    } else if (kind == "WATER") {
        if (auto bowl = lokacja->_getMiskaPicie()) {
            bowl->_whatsInside = chosen;
            game.dog->PROCEDURE_goDrink(bowl, 0);
            pourWater(*bowl, pictureOf(chosen, false));
        }
    }
    save();
}

void TMainGame::PROCEDURE_makeFoto() {
    // Without film only a message is shown. With film the location, the dog, the day-and-night
    // layer and the after pass are drawn on a cleared screen just before the camera takes the
    // picture, then the white flash starts. The game is saved in both cases.
    if (aparat.jestFilm()) {
        // The photo is the scene alone: the place and the dog, no panels and no exit labels.
        TDrawingForCapture drawn;
        Cls();
        _drawLocation();
        _drawDog();
        _drawDayAndNight();
        _drawAfter();
        aparat.makeFoto();
        TASK_makeFoto();
    } else {
        message(nieMaFilmuTxt);
    }
    save();
}

void TMainGame::PROCEDURE_givePrice() {
    // Each treat costs one of game.Prices. Setting _givePrice to 0 hides the treat button through
    // _checkZabawka. The dog's task is replaced by the bark animation. With none left only a
    // message is shown.
    if (game.Prices > 0) {
        TDog& dog = *game.dog;
        dog.TakePrice();
        _givePrice = 0;
        game.Prices -= 1;
        dog.clearTask();
        dog.task = TDogTask::createAnimTask("szczekaj", 0);
        save();
    } else {
        message(txtNoPrices);
    }
}

// Scrolls so that the piece's left edge lands at screen x 400. With lokacja->x = -300 and dim.x =
// 900 the edge sits at 600, so dx = -200. The screen lock is lifted only for the move.
void TMainGame::PROCEDURE_centerOn(const std::shared_ptr<TObWyposarzenie>& piece) {
    if (!piece || !piece->wyp || !lokacja) return;
    unlockScreen();
    moveScreen(400 - (lokacja->x + piece->wyp->dim.x), 0);
    lockScreen();
    save();
}

// The type decides the action. The fridge acts at once, the bath and the rug go through fading
// tasks, the cabinets open item lists, and the basket sends the dog to sleep. Any other type only
// saves.
void TMainGame::PROCEDURE_checkEquip(const std::shared_ptr<TObWyposarzenie>& piece) {
    mouse.setCursor("normal");
    if (!piece || !piece->wyp) return;
    const std::string typ = Upper(piece->wyp->typ);
    if (typ == "KUCHNIA-LODOWKA") {
        PROCEDURE_useFridge();
    } else if (typ == "LAZIENKA-WANNA") {
        TASK_goToWashing();
    } else if (typ == "LAZIENKA-SZAFKA") {
        przedmioty.mainLoop("KOSMETYK", 1);
        _commandShown = true;
    } else if (typ == "LAZIENKA-DYWAN") {
        TASK_goToBrushing();
    } else if (typ == "SYPIALNIA-KOSZYK") {
        PROCEDURE_sendToSleep();
        FlushMouse();
    } else if (typ == "SALON-SZAFKA") {
        przedmioty.mainLoop("ZABAWKA", 0);
        _commandShown = true;
    }
    save();
}

// --- toys -----------------------------------------------------------------------------

void TMainGame::podlaczZabawke() {
    // Needs a toy, a dog, a model and a mesh. The mesh is put at the origin, unrotated, at
    // animation time 0 before the copy is made. Any earlier carried copy is freed first, so one
    // toy at most hangs from the dog. The toy's own model is hidden, so only the carried copy
    // shows.
    if (!zabawka || !game.dog || !game.dog->model || !game.dog->model->mesh) return;
    TDogModel& m = *game.dog->model;
    TEntity* mesh = m.mesh;
    mesh->PositionEntity(0, 0, 0);
    mesh->RotateEntity(0, 0, 0);
    mesh->SetAnimTime(0, 0);
    if (m.zaczep) m.zaczep->FreeEntity();
    m.zaczep = nullptr;
    if (zabawka->modelBase) {
        TEntity* copy = zabawka->modelBase->CopyEntity(mesh);
        copy->ScaleEntity(1, 1, 1);
        copy->ShowEntity();
        m.zaczep = copy;
    }
    if (zabawka->model) zabawka->model->HideEntity();
    game.dog->_updateModel();
    _sizeCarriedToy();
}

// Does nothing unless the carried copy is a mesh and the dog's scale is above 0, which also guards
// the division.
void TMainGame::_sizeCarriedToy() {
    TDogModel& m = *game.dog->model;
    auto* toy = dynamic_cast<TMesh*>(m.zaczep);
    const float meshScale = m.mesh->EntityScaleX(1);
    if (!toy || meshScale <= 0) return;
    // Toys are modelled at a dog's true size, a few pixels across in its mouth: it
    // carries the toy at the size it had in flight instead, grown about the end it
    // holds (the back of the toy, where every toy meets the mouth).
    toy->GetBounds();
    // Scaling by k about the point p means positioning at p·(1 - k). With min_x = -10 and k = 0.2
    // the position is -8, and the scaled point -10·0.2 - 8 = -10 stays in place.
    const float k = zabawka->smallScale / meshScale;
    const float px = toy->min_x, py = (toy->min_y + toy->max_y) / 2;
    toy->ScaleEntity(k, k, k);
    toy->PositionEntity(px * (1 - k), py * (1 - k), 0);
}

// Frees the carried copy and shows the toy's own model again.
void TMainGame::odlaczZabawke() {
    if (!game.dog || !game.dog->model || !game.dog->model->zaczep) return;
    TDogModel& m = *game.dog->model;
    m.zaczep->FreeEntity();
    if (zabawka && zabawka->model) zabawka->model->ShowEntity();
    m.zaczep = nullptr;
}

// Ignored while the toy flies or is being thrown. A lying toy is first taken in hand (HOLD) and
// then thrown. Only LIE1 is not thrown, so a toy already in HOLD is thrown as well.
void TMainGame::PROCEDURE_Throw() {
    if (!zabawka) return;
    const std::string state = Upper(zabawka->state);
    if (state == "FLY" || state == "THROW") return;
    if (state == "LIE") zabawka->state = "HOLD";
    if (Upper(zabawka->state) != "LIE1") zabawka->throwMe();
}

// With zabawka empty, _checkZabawka restores the buttons the toy disabled on the next GUI update.
void TMainGame::_dropToy() {
    odlaczZabawke();
    if (zabawka) {
        if (zabawka->model) zabawka->model->HideEntity();
        if (zabawka->modelBase) zabawka->modelBase->HideEntity();
    }
    zabawka.reset();
}

// Also drops the dog's tasks, so it stops chasing or carrying.
void TMainGame::PROCEDURE_StopPlaying() {
    _dropToy();
    if (game.dog) {
        game.dog->tasks.clear();
        game.dog->task.reset();
    }
}

// --- per-frame state --------------------------------------------------------------------

void TMainGame::_updateStandard() {
    // The game's cash flag is moved to a local one, so the gift waits until the screen is
    // uncovered. The message is shown first, then 50 is added.
    if (game.dajKase) {
        game.dajKase = 0;
        _dajKase = 1;
    }
    if (_dajKase && fade == 0) {
        _dajKase = 0;
        message(txtDajKase);
        cashManager.addCash(50);
    }
}

// Button states are set before the GUI updates. A hovered item counts only when it has a
// description.
void TMainGame::_updateGui() {
    _checkPanel();
    _checkZabawka();
    gui->update();
    overedGUI.reset();
    if (auto over = gui->getOvered(); over && !over->opis.empty()) overedGUI = over;
}

// Every panel item follows _panelVisible, while "show" takes the opposite, so only one of "show"
// and "hide" is offered.
void TMainGame::_checkPanel() {
    static const char* const inPanel[] = {"panel", "panelZegara", "panelKasy", "potrzeby",
                                          "cechy", "hide",        "foto",      "zabawki"};
    for (const char* id : inPanel)
        if (auto item = gui->getItem(id)) item->setState(_panelVisible, _panelVisible);
    if (auto item = gui->getItem("show")) item->setState(!_panelVisible, !_panelVisible);
}

// With a toy, every item but the treat is disabled on each frame. _toyLockedGui makes the restore
// run once after the toy is put away, setting each item's _a from its _v, except the exits, the
// treat and the call button. The call button works only on walking places with no toy.
void TMainGame::_checkZabawka() {
    if (auto kosc = gui->getItem("kosc")) kosc->setState(_givePrice, _givePrice);
    if (auto call = gui->getItem("przywolaj"))
        call->setState(call->_v, lokacja && lokacja->spacer() && !zabawka);
    if (!zabawka) {
        if (!_toyLockedGui) return;
        // The toy is put away: the buttons it disabled work again (the exits,
        // the treat and the call button follow their own rules).
        _toyLockedGui = false;
        for (const auto& item : gui->_listaObiektow) {
            const std::string id = Upper(item->_id);
            if (id != "LEFT" && id != "RIGHT" && id != "UP" && id != "KOSC" && id != "PRZYWOLAJ")
                item->_a = item->_v;
        }
        return;
    }
    // With a toy in hand only the treat button works.
    _toyLockedGui = true;
    for (const auto& item : gui->_listaObiektow)
        if (Upper(item->_id) != "KOSC") item->_a = 0;
}

// Returns when the dog's update left no current dog. The escape check runs only on walking places
// while no fade runs or is wanted. The petting cursor needs no GUI item or element under the
// mouse, no toy and a dog that may be petted.
void TMainGame::_updateDog() {
    TDog& dog = *game.dog;
    dog.update();
    if (!game.dog) return;
    if (dog.__dogIsSleeping()) PROCEDURE_goToSleepScreen();
    if (dog.task && dog.task->id == "ESCAPE") PROCEDURE_DogEscaped();
    if (lokacja->spacer() && fade == 0 && dFade == 0) dog._updateEscapeCheck();
    const bool canPet = gui->_over.empty() && !element && !zabawka && dog._moznaGlaskac();
    mouse.setCursor(canPet && _mouseOnDog() ? "glaszcz" : "normal");
    if (dog.model) dog._updateShadow(dog.model->scale);
}

bool TMainGame::_mouseOnDog() {
    return game.dog && game.dog->model &&
           dogUnderPoint(*game.dog->model, static_cast<float>(mouse.x), static_cast<float>(mouse.y));
}

// Every exit is tested and none stops the loop, so when boxes overlap the last one listed wins.
void TMainGame::_updateLocOutOver() {
    locOut.reset();
    for (const auto& out : lokacja->outs)
        if (mouse.inRect(out->box[0], out->box[1], out->box[2], out->box[3])) locOut = out;
}

// Nothing is picked while a toy is in hand. The fridge has a fixed rectangle that counts even over
// the GUI. Other pieces need an image and no GUI item under the mouse, and their rectangle is
// their position and image size. The last match wins.
void TMainGame::_updateEquipOver() {
    equip.reset();
    if (zabawka) return;
    const bool overGui = !gui->_over.empty();
    for (const auto& piece : lokacja->wyposarzenie) {
        if (!piece || !piece->wyp) continue;
        const TWyposarzenie& w = *piece->wyp;
        if (Upper(w.typ) == "KUCHNIA-LODOWKA") {
            if (mouse.inRect(583, 67, 145, 238)) equip = piece;
        } else if (w.img && !overGui) {
            if (mouse.inRect(static_cast<int>(w.dim.x), static_cast<int>(w.dim.y), ImageWidth(w.img.get()),
                             ImageHeight(w.img.get())))
                equip = piece;
        }
    }
}

// Equipment and a toy take priority over elements; among elements the first hovered one wins.
void TMainGame::_updateElementsOver() {
    element.reset();
    if (equip || zabawka) return;
    for (std::size_t i = 0; i < lokacja->elementy.size(); ++i) {
        auto e = lokacja->element(i);
        if (e && e->_element && e->isOver()) {
            element = e;
            return;
        }
    }
}

void TMainGame::_updateZabawka() {
    if (zabawka) zabawka->update();
}

// Keeps the game's place in step with this screen's place.
void TMainGame::_updateLocation() {
    lokacja->update();
    game.lokacja = lokacja;
}

// Every trick updates, but only the first one hovered past 0.7 is picked and shown at 1.1; the
// others show at 1.0. With a toy none is picked.
void TMainGame::_updateCheckSztuczki() {
    overTrick.reset();
    for (const auto& trick : game.dog->znaneSztuczki) {
        trick->update();
        if (!zabawka && !overTrick && trick->over(0.7f)) {
            overTrick = trick;
            trick->ds = 1.1f;
        } else {
            trick->ds = 1.0f;
        }
    }
}

// --- controls -----------------------------------------------------------------------------

void TMainGame::_controlStates() {
    // The hovered state is recorded on any left press. The pop-up opens only when it has state
    // data and no toy is in hand, and it shows the dog's sickness too.
    if (_commandShown || !mouse.leftPressed) return;
    const StateRef hovered = TDog::hoveredState;
    overState = hovered;
    if (!hovered || !hovered->_stateData || zabawka) return;
    const TStateData& d = *hovered->_stateData;
    TStateView view{d.id, d.name, d.opis, d.img, game.dog->__dogSickness()};
    statePopUp.mainLoop(view, *this);
    mouse.clear();
    _commandShown = true;
}

// Uses the held button, so petting repeats on every frame while the button is held over the dog.
void TMainGame::_controlDog() {
    if (_commandShown || !mouse.leftHolded) return;
    if (!gui->_over.empty() || element || zabawka || !game.dog->_moznaGlaskac()) return;
    if (_mouseOnDog()) game.dog->PROCEDURE_glaskanie();
}

// The first clicked of the three exit buttons starts a change of place.
void TMainGame::_controlLocationChange() {
    if (_commandShown) return;
    for (const char* name : {"left", "right", "up"}) {
        if (gui->clickedItem(name)) {
            TASK_ChangeLoc(name);
            return;
        }
    }
}

// A copy, because the equipment action can open screens during which `equip` changes. Both flushes
// keep the click from acting again after them.
void TMainGame::_controlEquip() {
    if (_commandShown || !equip || !mouse.leftPressed) return;
    const auto piece = equip;
    PROCEDURE_checkEquip(piece);
    FlushMouse();
    mouse.clear();
    _commandShown = true;
}

void TMainGame::_controlElements() {
    if (_commandShown || !element || !mouse.leftPressed) return;
    const auto e = element;
    const std::string id = Upper(e->elementId);
    // These calls decide for themselves whether to mark the command handled; the bowl choice does.
    if (id == "MISKA-JEDZENIE" || id == "MISKA-PICIE")
        PROCEDURE_chouseFood(e);
    else if (id == "TROFEA")
        PROCEDURE_trofea();
    else if (id == "TOR")
        TASK_goToTor();
}

// Handles at most one clicked item per frame. When none is clicked it returns without marking a
// command.
void TMainGame::_controlGUI() {
    if (_commandShown) return;
    TGui& g = *gui;
    if (g.clickedItem("przedmioty")) {
        przedmioty.mainLoop("ALL", 1);
        mouse.clear();
    } else if (g.clickedItem("zakupy")) {
        TASK_shopping();
    } else if (g.clickedItem("lokacje")) {
        TASK_locationsPanel();
    } else if (g.clickedItem("kalendarz")) {
        kalendarz.mainLoop(*this);
        mouse.clear();
    } else if (g.clickedItem("show")) {
        _panelVisible = 1;
    } else if (g.clickedItem("hide")) {
        _panelVisible = 0;
    } else if (g.clickedItem("cechy")) {
        panel = 1;
    } else if (g.clickedItem("potrzeby")) {
        panel = 0;
    } else if (g.clickedItem("foto")) {
        // During the flash the photo click is ignored and left unmarked. Before 8 and after 17 a
        // too-dark message is shown instead of a photo.
        if (whiteFade != 0) return;
        const int h = gameTime.data.h;
        if (h < 8)
            message(txtZaCiemno1);
        else if (h > 17)
            message(txtZaCiemno2);
        else
            PROCEDURE_makeFoto();
    } else if (g.clickedItem("zabawki")) {
        // The toy panel needs a healthy dog, a walking place and at least one toy, checked in that
        // order, each with its own message.
        if (!game.dog->choroby.empty())
            message(piesNieChceSieBawicTxt);
        else if (!lokacja->spacer())
            message(lokacjaNiespacerowaTxt);
        else if (!game._saZabawki())
            message(niemazabawekTxt);
        else {
            panelZabawek.mainLoop();
            mouse.clear();
        }
    } else if (g.clickedItem("przywolaj")) {
        TASK_goToLearningScreen();
    } else if (g.clickedItem("kosc")) {
        PROCEDURE_givePrice();
    } else {
        return;
    }
    _commandShown = true;
}

void TMainGame::_controlTricksGui() {
    // Trick buttons appear once the dog knows taught tricks; until then there is
    // no trick under the mouse and nothing to perform.
    if (_commandShown || !overTrick || !mouse.leftPressed) return;
    // The hovered trick is played at once, and the command is marked handled so the other controls
    // skip this frame.
    game.dog->PROCEDURE_playTrickSpec(overTrick, 0, 1, 1);
    overTrick.reset();
    _commandShown = true;
}

// A left press away from the GUI throws the toy, and a right press puts it away. A left press over
// the GUI does nothing here.
void TMainGame::_controlThrow() {
    if (_commandShown || !zabawka) return;
    if (mouse.leftPressed && gui->_over.empty())
        PROCEDURE_Throw();
    else if (mouse.rightPressed)
        PROCEDURE_StopPlaying();
}
