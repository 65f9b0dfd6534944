#pragma once
#include <string>

// The per-user folder for options and saves (forward slashes).
extern std::string userFolder;

// The whole start-up sequence: folders, options, graphics, fonts and every loader.
void runMainProgram();
// Creates the user folder with its data and saves subfolders; ends the program
// when that fails.
void createUserFolders();
// Opens the 800 x 600 mode: a window for mode 2 or when "screen.txt" forces
// it, otherwise full screen.
void openGraphics(int mode);
// Registers the four cursors and selects "normal".
void loadCursors();
