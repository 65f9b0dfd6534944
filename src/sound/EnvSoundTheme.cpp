#include "sound/EnvSoundTheme.h"

#include <random>

std::shared_ptr<TEnvSound> TEnvSoundTheme::getRandomSound() const {
    if (snds.empty()) return nullptr;
    // A stream of its own: a sound ends when the audio device has played it,
    // not on a frame, so drawing from the game's seeded stream here would make
    // scripted runs depend on the machine's speed.
    static std::minstd_rand stream(20261214);
    std::uniform_int_distribution<std::size_t> pick(0, snds.size() - 1);
    return snds[pick(stream)];
}
