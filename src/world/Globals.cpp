// The global objects of this library's classes that have no source file of
// their own.
#include "world/Aparat.h"
#include "world/Puzzle.h"
#include "world/SprzedazFot.h"

TAparat aparat;
TSprzedazFot sprzedazFot;
TPuzzle puzzle;
