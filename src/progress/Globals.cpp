// The global objects of this library's classes that have no source file of
// their own.
#include "progress/OfiarowanieTrofeum.h"
#include "progress/PanelTrofeow.h"
#include "progress/Trofea.h"

TPanelTrofeow panelTrofeow;
TOfiarowanieTrofeum ofiarowanieTrofeum;
TTrofea trofea;
