#pragma once
#include <cstddef>
#include <memory>
#include <string>

// Sounds and channels. A sound is loaded once and played on new channels.
class TSound;
class TChannel;
using SoundRef = std::shared_ptr<TSound>;
using ChannelRef = std::shared_ptr<TChannel>;

constexpr int SOUND_LOOP = 1;

// Opens the audio device (the dummy driver in headless runs). False when no
// device can be had; sounds then load and play silently.
bool OpenAudio();
void CloseAudio();

// WAV or OGG; flag 1 loops. Nothing when the file cannot be read or is not
// a WAV or Ogg file; the samples are decoded when the sound first plays.
SoundRef LoadSound(const std::string& path, int flags = 0);
// Bytes of decoded samples held now. Sounds that are not playing give theirs
// back, those played longest ago first, once the total would pass the budget
// (0 restores the default, 48 MB).
std::size_t DecodedSoundBytes();
void SetDecodedSoundBudget(std::size_t bytes);

// Starts the sound on a new channel.
ChannelRef PlaySound(const SoundRef& sound);
// A channel that has not started yet: set its volume first, then resume it.
ChannelRef CueSound(const SoundRef& sound);

class TChannel {
  public:
    virtual ~TChannel() = default;
    virtual void SetVolume(float volume) = 0;
    virtual float Volume() const = 0;
    virtual void Stop() = 0;
    virtual void SetPaused(bool paused) = 0;
    virtual bool Playing() const = 0;
};

// Every start, stop and volume change also goes to an observer when one is
// installed (the tests record the mixer's activity through it).
class AudioObserver {
  public:
    virtual ~AudioObserver() = default;
    virtual void onPlay(const std::string& path, const TChannel* channel) {}
    virtual void onStop(const TChannel* channel) {}
    virtual void onVolume(const TChannel* channel, float volume) {}
    virtual void onPause(const TChannel* channel, bool paused) {}
};
void SetAudioObserver(AudioObserver* observer);
