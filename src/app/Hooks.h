#pragma once
#include <string>
#include <vector>

// Connects every hook the lower libraries declare (the dog's, the world's, the
// progress's) to the game in progress, the main screen and the world. Called
// once at the start of the program, before anything is loaded.
void installProgramHooks();

// Ends the program with a message naming the hooks nobody installed; nothing
// happens when every hook is installed.
void checkProgramHooks();
