// The global objects of this library's classes that have no source file of
// their own.
#include "progress/DaneKonkursow.h"
#include "progress/Kalendarz.h"
#include "progress/OfiarowanieTrofeum.h"
#include "progress/PanelKonkursu.h"
#include "progress/PanelTrofeow.h"
#include "progress/Trofea.h"

TKalendarz kalendarz;
TDaneKonkursow daneKonkursow;
TPanelKonkursu panelKonkursu;
TPanelTrofeow panelTrofeow;
TOfiarowanieTrofeum ofiarowanieTrofeum;
TTrofea trofea;
