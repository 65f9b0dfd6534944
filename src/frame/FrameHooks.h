#pragma once
// Calls from the screens every game screen shares into the program; the program
// installs them all at start-up.
#include "frame/Hook.h"

struct TFrameHooks {
    // Loads the game's content again in the current content language: texts,
    // pictures and screens. Called where no game is loaded.
    THook<void()> reloadContent{"frame.reloadContent"};
};

extern TFrameHooks frameHooks;
