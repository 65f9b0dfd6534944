#pragma once
#include <memory>
#include <string>
#include <vector>

#include "sound/SoundDevice.h"

// One ambient sound of a place; snd stays null when its file could not be loaded.
class TEnvSound {
  public:
    SndRef snd;
};

// The ambient sounds of a place, played one after another in random order on one channel.
class TEnvSoundTheme {
  public:
    std::string id;
    std::vector<std::shared_ptr<TEnvSound>> snds;
    ChannelRef chn;  // the sound now playing

    // Entry Rand(1, count), counted from 1, so every entry is equally likely; null when
    // the theme has no entries.
    std::shared_ptr<TEnvSound> getRandomSound() const;
};
using EnvSoundThemeRef = std::shared_ptr<TEnvSoundTheme>;
