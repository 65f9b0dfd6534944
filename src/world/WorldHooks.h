#pragma once
// Calls from the world into the game in progress and the main screen; the
// program installs them all at start-up. (The place, the dog and the contest
// levels come through the dog's hooks.)
#include <memory>
#include <string>
#include <vector>

#include "frame/Hook.h"
#include "gui/Gui.h"

class TCamera;
class TEkran;
class TStuff;
class TZabawka;

struct TWorldHooks {
    // The owned items of the game in progress.
    THook<std::vector<std::shared_ptr<TStuff>>*()> stuff{"world.stuff"};
    // The treats left, and adding some.
    THook<int()> treats{"world.treats"};
    THook<void(int count)> addTreats{"world.addTreats"};
    // Film bought: photos that can be taken.
    THook<void(int count)> addFilm{"world.addFilm"};

    // The main screen, drawn beneath the world's screens opened from it.
    THook<TEkran*()> mainScreen{"world.mainScreen"};
    // The main screen's GUI (its exit arrows follow the place).
    THook<GuiRef()> mainGui{"world.mainGui"};
    // The main screen's camera (a toy in hand is placed under the pointer through it).
    THook<TCamera*()> sceneCamera{"world.sceneCamera"};
    // The toy in play on the main screen, none when there is none; and changing it.
    THook<std::shared_ptr<TZabawka>()> toy{"world.toy"};
    THook<void(const std::shared_ptr<TZabawka>& toy)> setToy{"world.setToy"};
    // The rope was chosen: the tug of war starts.
    THook<void()> goToPlay{"world.goToPlay"};
    // A toy was thrown: the treat is no longer offered.
    THook<void()> withdrawTreat{"world.withdrawTreat"};
    // The locations panel chose a house or walking place: go there at once.
    THook<void(const std::string& id)> changeLocation{"world.changeLocation"};
    // The locations panel chose a place with a screen of its own (vet,
    // beautician, contests): open it, then come back.
    THook<void(const std::string& id)> visitPlace{"world.visitPlace"};
    // The place's music again after a screen with music of its own.
    THook<void()> restoreMusic{"world.restoreMusic"};
};

extern TWorldHooks worldHooks;

// The owned items through worldHooks.stuff; an empty list while no game is installed.
std::vector<std::shared_ptr<TStuff>>& ownedStuff();
