// The global objects of this library's classes that have no source file of
// their own.
#include "contests/KonkursAgility.h"
#include "contests/KonkursPieknosci.h"
#include "contests/KonkursPosluszenstwa.h"
#include "contests/KupnoAgility.h"
#include "contests/Podium.h"
#include "contests/TorCwiczen.h"
#include "contests/WynikiKonkursuAgility.h"
#include "contests/WynikiKonkursuPieknosci.h"
#include "contests/WynikiKonkursuPosluszenstwa.h"

TTorCwiczen torCwiczen;
TKupnoAgility kupnoAgility;
TKonkursPieknosci konkursPieknosci;
TKonkursPosluszenstwa konkursPosluszenstwa;
TKonkursAgility konkursAgility;
TPodium podium;
TWynikiKonkursuPieknosci wynikiPieknosci;
TWynikiKonkursuPosluszenstwa wynikiPosluszenstwa;
TWynikiKonkursuAgility wynikiAgility;
