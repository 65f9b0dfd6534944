/*
 * Sets up the teaching help as a windowed screen from its GUI file.
 */
#include "dog/HelpUczenia.h"

THelpUczenia helpUczenia;

void THelpUczenia::setup() {
    setupWindowed("data/gui_helpUczenia.gui", {{2, 80, 10, 640, 570}, {2, 490, 50, 220, 280}});
}
