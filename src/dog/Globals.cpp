// The global objects of this library's classes that have no source file of
// their own.
#include "dog/HelpUczenia.h"
#include "dog/Kapiel.h"
#include "dog/Kosmetyczka.h"
#include "dog/PanelUczenia.h"
#include "dog/PoradaUczenia.h"
#include "dog/Szczotkowanie.h"
#include "dog/Weterynarz.h"

TWeterynarz weterynarz;
TKosmetyczka kosmetyczka;
TPanelUczenia panelUczenia;
TKapiel kapiel;
TSzczotkowanie szczotkowanie;
THelpUczenia helpUczenia;
TPoradaUczenia poradaUczenia;
