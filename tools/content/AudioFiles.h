#pragma once
// Sound files as the game reads them.
#include <string>
#include <vector>

#include "Synth.h"

namespace content::sound {

// 16-bit PCM WAV, the channels interleaved; samples are clamped to the 16-bit range.
std::string encodeWav(const std::vector<const synth::Buffer*>& channels, int rate);
// Ogg Vorbis at a quality of -0.1 .. 1 with a fixed stream serial, so the same samples
// always give the same bytes.
std::string encodeOgg(const std::vector<const synth::Buffer*>& channels, int rate, float quality);

}  // namespace content::sound
