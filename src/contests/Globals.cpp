// The global objects of this library's classes that have no source file of
// their own.
#include "contests/KupnoAgility.h"
#include "contests/TorCwiczen.h"

TTorCwiczen torCwiczen;
TKupnoAgility kupnoAgility;
