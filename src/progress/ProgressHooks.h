#pragma once
// Calls from the game's progress (saves, the new game, the dog selection) into
// the main screen; the program installs them all at start-up.
#include <memory>

#include "frame/Hook.h"

class TCamera;
class TLokacja;

struct TProgressHooks {
    // The place the main screen shows, and setting it (none: no game).
    THook<std::shared_ptr<TLokacja>()> mainPlace{"progress.mainPlace"};
    THook<void(const std::shared_ptr<TLokacja>& place)> setMainPlace{"progress.setMainPlace"};
    // The main scene's camera and lights are built anew for the game in progress.
    THook<void()> rebuildScene{"progress.rebuildScene"};
    // The main scene's camera, which the breed carousel borrows; none before start-up.
    THook<TCamera*()> mainCamera{"progress.mainCamera"};
    // The main screen's bottom panel is opened.
    THook<void()> showPanel{"progress.showPanel"};
};

extern TProgressHooks progressHooks;
