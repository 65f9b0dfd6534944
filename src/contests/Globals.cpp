// The global objects of this library's classes that have no source file of
// their own.
#include "contests/KonkursAgility.h"
#include "contests/KupnoAgility.h"
#include "contests/TorCwiczen.h"
#include "contests/WynikiKonkursuAgility.h"

TTorCwiczen torCwiczen;
TKupnoAgility kupnoAgility;
TKonkursAgility konkursAgility;
TWynikiKonkursuAgility wynikiAgility;
