/*
 * Adapts the platform mixer to the TSoundDevice interface and chooses the device in use. Each
 * loaded sound is wrapped in TPlatformSnd, so play and cue can get the platform handle back.
 * soundDevice returns the device given to setSoundDevice, or this adapter when none is set.
 */
#include "sound/SoundDevice.h"

namespace {

class TPlatformSnd : public TSnd {
  public:
    TPlatformSnd(std::string path, bool loop, SoundRef sound)
        : TSnd(std::move(path), loop), sound(std::move(sound)) {}
    SoundRef sound;
};

class TPlatformDevice : public TSoundDevice {
  public:
    SndRef load(const std::string& path, int flags) override {
        SoundRef sound = LoadSound(path, flags);
        if (!sound) return nullptr;
        return std::make_shared<TPlatformSnd>(path, (flags & SOUND_LOOP) != 0, std::move(sound));
    }
    ChannelRef play(const SndRef& sound) override {
        // A sound loaded through another device fails this cast and yields a null channel instead
        // of playing.
        const auto* s = dynamic_cast<const TPlatformSnd*>(sound.get());
        return s ? PlaySound(s->sound) : nullptr;
    }
    ChannelRef cue(const SndRef& sound) override {
        const auto* s = dynamic_cast<const TPlatformSnd*>(sound.get());
        return s ? CueSound(s->sound) : nullptr;
    }
};

TPlatformDevice platformDevice;
TSoundDevice* current = nullptr;

}  // namespace

TSoundDevice& soundDevice() {
    return current ? *current : platformDevice;
}

void setSoundDevice(TSoundDevice* device) {
    current = device;
}
