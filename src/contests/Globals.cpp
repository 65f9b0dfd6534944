// The global objects of this library's classes that have no source file of
// their own.
#include "contests/KonkursAgility.h"
#include "contests/KonkursPosluszenstwa.h"
#include "contests/KupnoAgility.h"
#include "contests/TorCwiczen.h"
#include "contests/WynikiKonkursuAgility.h"
#include "contests/WynikiKonkursuPosluszenstwa.h"

TTorCwiczen torCwiczen;
TKupnoAgility kupnoAgility;
TKonkursPosluszenstwa konkursPosluszenstwa;
TKonkursAgility konkursAgility;
TWynikiKonkursuPosluszenstwa wynikiPosluszenstwa;
TWynikiKonkursuAgility wynikiAgility;
