#pragma once
#include "platform/Font.h"

// The game's nineteen fonts, loaded once at start-up from two TrueType files.
extern FontRef aklatan12, aklatan14, aklatan24, aklatan30, aklatan36, aklatan18, aklatan20, aklatan42;
extern FontRef bluehigh18, bluehigh10a, bluehigh10b, bluehigh12a, bluehigh10c, bluehigh30, bluehigh12b,
    bluehigh10d, bluehigh12c, bluehigh20, bluehigh14;

// Loads all nineteen in table order, smoothed.
void loadFonts();
