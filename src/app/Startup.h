#pragma once
#include <string>

#include "frame/UserFolder.h"

// The whole start-up sequence: folders, options, graphics, fonts and every loader.
void runMainProgram();
// Loads the screens, texts and definitions again in the current content
// language, behind the loading screen. Only where no game is loaded.
void reloadContent();
// Creates the user folder with its data and saves subfolders; ends the program
// when that fails.
void createUserFolders();
// Registers the four cursors and selects "normal".
void loadCursors();
