#include "sound/EnvSoundTheme.h"

#include "platform/Random.h"

std::shared_ptr<TEnvSound> TEnvSoundTheme::getRandomSound() const {
    if (snds.empty()) return nullptr;
    const int a = Rand(1, static_cast<int>(snds.size()));
    return snds[static_cast<size_t>(a - 1)];
}
