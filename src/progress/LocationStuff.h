#pragma once
// The places' own furnishing: the elements and equipment data/lokacje.dat gives
// each place, before any dog has bought, moved or filled anything.
#include <string>

// Rebuilds every place's placed elements (bowls empty) and installed equipment
// from the place's "elem"k and "eq"k entries of the file. Places the file does
// not list are left as they are.
void resetPlacesFromFile(const std::string& path = "data/lokacje.dat");
