#pragma once
// The dogs' game files, made from content/dogs/: the model files of every body type, the
// animation table, the breeds' coat textures, and the shadow, toy and brush models.
#include <vector>

#include "Generators.h"

namespace content {

std::vector<Generator> dogGenerators();
// The table with the dog generators added at its end.
std::vector<Generator> withDogs(std::vector<Generator> table);

}  // namespace content
