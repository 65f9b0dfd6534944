#pragma once
// Music written as note data: a score names its tracks and their instruments (voices or
// drum kits of a recipe bank), defines one-bar accompaniment patterns, and lays out parts
// of chords, melodies and patterns; a form strings the parts together. The piece is
// rendered as a seamless loop: what rings past the end (notes and the room) sounds again
// at the start. The syntax is in content/sfx/README.md.
#include <string>

#include "SoundRecipe.h"
#include "Synth.h"

namespace content::sound {

struct Music {
    synth::Buffer left, right;
    int rate = 44100;
    double seconds = 0;
    double quality = 0.4;  // Vorbis quality when encoded as OGG
};

// Renders the score in `text` (named `file` in messages) with the instruments of `bank`.
// Throws ContentError naming the file and line of a mistake.
Music renderScore(const std::string& text, const std::string& file, const Bank& bank);

}  // namespace content::sound
