#pragma once
// A sound device that only records: channels start, pause, change volume and stop as
// told, and end when the test says so. A channel counts as heard when it was ever
// running (not paused, not stopped) at a volume above 0.
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "sound/SoundDevice.h"

class FakeChannel : public TChannel {
  public:
    explicit FakeChannel(std::string path, bool paused) : path(std::move(path)), paused(paused) { note(); }

    void SetVolume(float v) override {
        volume = v;
        note();
    }
    float Volume() const override { return volume; }
    void Stop() override { stopped = true; }
    void SetPaused(bool p) override {
        paused = p;
        note();
    }
    // Paused channels still count as playing, as on the mixer.
    bool Playing() const override { return !stopped && !ended; }

    bool running() const { return Playing() && !paused; }
    // Plays on for `seconds` when running.
    void advance(double seconds) {
        if (running()) position += seconds;
    }

    std::string path;
    float volume = 1.0f;
    bool paused = false;
    bool stopped = false;
    bool ended = false;  // the sound came to its end by itself
    bool heard = false;
    double position = 0;

  private:
    void note() {
        if (running() && volume > 0.0f) heard = true;
    }
};

class FakeSoundDevice : public TSoundDevice {
  public:
    SndRef load(const std::string& path, int flags) override {
        loads.push_back({path, (flags & SOUND_LOOP) != 0});
        if (missing.count(path)) return nullptr;
        return std::make_shared<TSnd>(path, (flags & SOUND_LOOP) != 0);
    }
    ChannelRef play(const SndRef& sound) override { return start(sound, false); }
    ChannelRef cue(const SndRef& sound) override { return start(sound, true); }

    // Channels in the order they were made.
    std::vector<std::shared_ptr<FakeChannel>> channels;
    std::vector<std::pair<std::string, bool>> loads;  // path, looping
    std::set<std::string> missing;

    std::vector<std::shared_ptr<FakeChannel>> heardChannels() const {
        std::vector<std::shared_ptr<FakeChannel>> out;
        for (const auto& c : channels)
            if (c->heard) out.push_back(c);
        return out;
    }
    std::shared_ptr<FakeChannel> last() const { return channels.empty() ? nullptr : channels.back(); }

  private:
    ChannelRef start(const SndRef& sound, bool paused) {
        if (!sound) return nullptr;
        auto channel = std::make_shared<FakeChannel>(sound->path(), paused);
        channels.push_back(channel);
        return channel;
    }
};
