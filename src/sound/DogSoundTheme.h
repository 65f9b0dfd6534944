#pragma once
#include <array>
#include <memory>
#include <string>

#include "sound/SoundDevice.h"

// The voice of one dog size: three barks, each with the channel it last played on, and
// the sound of running for a toy.
class TDogSoundTheme {
  public:
    std::array<ChannelRef, 3> chn;
    std::array<SndRef, 3> szczekanie;
    SndRef bieg;
    std::string id;
};
using DogSoundThemeRef = std::shared_ptr<TDogSoundTheme>;
