#pragma once
#include <memory>
#include <string>

#include "platform/Audio.h"

// The sounds and channels the sound themes work with. The game plays through the
// platform's mixer; tests put a device of their own in its place to watch which
// sounds start, at what volume, and to end them when they like.

// A loaded sound (WAV or OGG), remembered with its path and whether it loops.
class TSnd {
  public:
    TSnd(std::string path, bool loop) : path_(std::move(path)), loop_(loop) {}
    virtual ~TSnd() = default;
    const std::string& path() const { return path_; }
    bool loop() const { return loop_; }

  private:
    std::string path_;
    bool loop_;
};
using SndRef = std::shared_ptr<TSnd>;

class TSoundDevice {
  public:
    virtual ~TSoundDevice() = default;
    // Null when the file cannot be read. flags: SOUND_LOOP.
    virtual SndRef load(const std::string& path, int flags) = 0;
    // Starts the sound on a new channel at full volume; null for a null sound.
    virtual ChannelRef play(const SndRef& sound) = 0;
    // A new channel that stays silent and paused until resumed, so its volume can be
    // set before anything is heard; null for a null sound.
    virtual ChannelRef cue(const SndRef& sound) = 0;
};

// The device in use: the platform's mixer unless one was set.
TSoundDevice& soundDevice();
// Replaces the device (null restores the platform's). Sounds loaded through another
// device must not be played on this one.
void setSoundDevice(TSoundDevice* device);
