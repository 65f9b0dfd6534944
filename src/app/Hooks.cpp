/*
 * Fills the hook tables that the lower libraries declare with lambdas reaching into the game in
 * progress, the main screen and the world. Through them those libraries can ask for the current
 * dog, place, money or camera and open screens. The lambdas read the globals when they are called,
 * not when they are installed, so they follow whichever game is current. installProgramHooks runs
 * each installer in turn and sets the content-reload hook. checkProgramHooks then asks which hooks
 * are still empty and, if any are, ends the program with exit code 1, naming them.
 */
#include "app/Hooks.h"

#include "progress/Aparat.h"

#include <algorithm>

#include "app/MainGame.h"
#include "app/Startup.h"
#include "datafiles/TekstManager.h"
#include "dog/Dog.h"
#include "dog/GameTime.h"
#include "dog/PanelChoroby.h"
#include "engine3d/Entity.h"
#include "frame/FrameHooks.h"
#include "frame/Hook.h"
#include "frame/PopUp.h"
#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/Notify.h"
#include "progress/Game.h"
#include "progress/PanelKonkursu.h"
#include "progress/ProgressHooks.h"
#include "world/CashManager.h"
#include "world/Lokacja.h"
#include "world/WorldDogHooks.h"
#include "world/WorldHooks.h"
#include "world/Zabawka.h"

namespace {
void installDogHooks() {
    dogHooks.currentDog = [] { return game.dog; };
    dogHooks.currentPlace = []() -> DogPlaceRef { return game.lokacja; };
    // Only kinds 0 to 2 index the three contest levels; any other kind reads as level 0, so a bad
    // index never reaches the array.
    dogHooks.contestLevel = [](int kind) {
        return kind >= 0 && kind < 3 ? game.poziomKonkursu[static_cast<std::size_t>(kind)] : 0;
    };
    dogHooks.treats = [] { return game.Prices; };
    // Clamped at 0: taking a treat when none are left keeps the count at 0 instead of making it
    // negative.
    dogHooks.takeTreat = [] { game.Prices = std::max(0, game.Prices - 1); };
    dogHooks.pocketMoneyDue = [] { game.dodajKase(); };
    dogHooks.calendarDayAdded = [] { game.dodajDzien(); };
    dogHooks.newDay = [] { cashManager.update(); };

    dogHooks.mainScreenFading = [] { return mainGame.fade != 0; };
    dogHooks.mainScreenLocked = [] { return mainGame.locked != 0; };
    dogHooks.lockMainScreen = [] { mainGame.lock(); };
    dogHooks.message = [](const std::string& text) { popUp.mainLoop(text, mainGame); };
    dogHooks.announceDisease = [](const ChorobaRef& disease) { panelChoroby.mainLoop(disease, mainGame, 1); };

    dogHooks.toyInPlay = [] { return static_cast<bool>(mainGame.zabawka); };
    dogHooks.podlaczZabawke = [] { mainGame.podlaczZabawke(); };
    // With a toy in play, it is detached and laid down at height y. With none in play, each toy
    // whose model is not hidden becomes the current toy and is asked to be held, so when several
    // qualify the last one in toyList ends up as mainGame.zabawka.
    dogHooks.giveToyBack = [](float y) {
        if (mainGame.zabawka) {
            mainGame.odlaczZabawke();
            mainGame.zabawka->lie(0, y);
            return;
        }
        for (const auto& toy : toyList) {
            if (toy && toy->model && !toy->model->Hidden()) {
                mainGame.zabawka = toy;
                toy->holdMe();
            }
        }
    };
    dogHooks.givePrice = [] { mainGame._givePrice = 1; };
    dogHooks.drawBowl = [](float x, float y) {
        if (mainGame.miskagfx) DrawImage(mainGame.miskagfx, x, y);
    };
    // Gives the bedroom's item of type SYPIALNIA-KOSZYK, or an empty string when no sypialnia
    // location is found.
    dogHooks.basketItem = [] {
        const LokacjaRef bedroom = findLocation("sypialnia");
        return bedroom ? bedroom->getPosiadaneByType("SYPIALNIA-KOSZYK") : std::string();
    };
    // Particles, the inventory and the toy catalogue are the world's own.
    installWorldDogHooks();
}

void installWorldHooks() {
    worldHooks.stuff = [] { return &game.stuff; };
    worldHooks.treats = [] { return game.Prices; };
    worldHooks.addTreats = [](int count) { game.Prices += count; };
    worldHooks.addFilm = [](int count) { aparat.klisza += count; };
    worldHooks.mainScreen = []() -> TEkran* { return &mainGame; };
    worldHooks.mainGui = [] { return mainGame.gui; };
    worldHooks.sceneCamera = [] { return mainGame.camera; };
    worldHooks.toy = [] { return mainGame.zabawka; };
    worldHooks.setToy = [](const ZabawkaRef& toy) { mainGame.zabawka = toy; };
    worldHooks.goToPlay = [] { mainGame.TASK_goToPlay(); };
    worldHooks.withdrawTreat = [] { mainGame._givePrice = 0; };
    worldHooks.changeLocation = [](const std::string& id) { mainGame.PROCEDURE_changeLocationIm(id); };
    worldHooks.visitPlace = [](const std::string& id) { mainGame.visitPlace(id); };
    worldHooks.restoreMusic = [] { mainGame.restoreMusic(); };
}

// What the #...# markers of texts stand for: the dog, and today's contest.
void installTextContext() {
    TTekstContext context;
    // Both names come back empty when there is no dog or no breed, so a marker in a text expands
    // to nothing instead of reaching through a null pointer.
    context.dogName = [] { return game.dog ? game.dog->name : std::string(); };
    context.rasaName = [] { return game.dog && game.dog->rase ? game.dog->rase->name : std::string(); };
    context.konkurs = [] { return gameTime.konkurs; };
    context.poziom = [] { return gameTime.rodzaj; };
    // A contest index outside 0..2 or a level index outside 0..3 gives an empty string.
    context.konkursName = [](int k) {
        return k >= 0 && k < 3 ? panelKonkursu.konkursTxt[static_cast<std::size_t>(k)] : std::string();
    };
    context.poziomName = [](int l) {
        return l >= 0 && l < 4 ? panelKonkursu.rodzajTxt[static_cast<std::size_t>(l)] : std::string();
    };
    tekstManager.setContext(std::move(context));
}

void installProgressHooks() {
    progressHooks.mainPlace = [] { return mainGame.lokacja; };
    progressHooks.setMainPlace = [](const LokacjaRef& place) { mainGame.lokacja = place; };
    progressHooks.rebuildScene = [] { mainGame.setup3D(); };
    progressHooks.mainCamera = [] { return mainGame.camera; };
    progressHooks.showPanel = [] { mainGame._panelVisible = 1; };
}
}  // namespace

void installProgramHooks() {
    installDogHooks();
    installWorldHooks();
    installProgressHooks();
    installTextContext();
    frameHooks.reloadContent = [] { reloadContent(); };
}

void checkProgramHooks() {
    // The missing names are joined with commas, logged and shown, and then the program ends with
    // exit code 1.
    const auto missing = missingHooks();
    if (missing.empty()) return;
    std::string names;
    for (const auto& name : missing)
        names += (names.empty() ? "" : ", ") + name;
    Log("Napotkano problem : hooks not installed: " + names);
    Notify("Nie podłączono wywołań: " + names);
    EndProgram(1);
}
