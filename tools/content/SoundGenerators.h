#pragma once
// The game's sound files, made from the recipes and scores under content/sfx/.
#include <vector>

#include "Generators.h"

namespace content {

std::vector<Generator> soundGenerators();
// The table with the sound generators added at its end.
std::vector<Generator> withSounds(std::vector<Generator> table);

}  // namespace content
