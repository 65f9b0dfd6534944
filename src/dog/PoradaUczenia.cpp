#include "dog/PoradaUczenia.h"

TPoradaUczenia poradaUczenia;

void TPoradaUczenia::setup() {
    setupWindowed("data/gui_porada_uczenia.gui", {{2, 150, 140, 500, 355}});
}
