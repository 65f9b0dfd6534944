// The global objects of this library's classes that have no source file of
// their own.
#include "dog/Kapiel.h"
#include "dog/Kosmetyczka.h"
#include "dog/Szczotkowanie.h"
#include "dog/Weterynarz.h"

TWeterynarz weterynarz;
TKosmetyczka kosmetyczka;
TKapiel kapiel;
TSzczotkowanie szczotkowanie;
