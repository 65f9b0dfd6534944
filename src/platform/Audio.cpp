#include "platform/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <list>
#include <string>
#include <vector>

#include "platform/Graphics.h"

namespace {

constexpr int INITIAL_CHANNELS = 16;
// Decoded samples kept for sounds that are not playing: past this the sounds
// played longest ago give theirs back and decode again when next played (the
// many ambient variants would otherwise stay decoded for good).
constexpr std::size_t DEFAULT_DECODED_BUDGET = 48u << 20;

struct AudioState {
    bool open = false;
    // Bumped each time the device is opened, so sounds and channels from an
    // earlier device are recognised as stale.
    unsigned epoch = 0;
    // Per mixer channel: the generation of the sound started on it last. A
    // channel object only controls its mixer channel while this still matches.
    std::vector<unsigned long long> owner;
    unsigned long long nextGeneration = 1;
    AudioObserver* observer = nullptr;
    // The one streamed sound (long looping tracks are read as they play rather
    // than decoded whole): its music and the generation of the channel playing it.
    Mix_Music* music = nullptr;
    unsigned long long musicOwner = 0;
    // Sounds holding decoded samples, the one played longest ago first.
    std::list<TSound*> decoded;
    std::size_t decodedBytes = 0;
    std::size_t decodedBudget = DEFAULT_DECODED_BUDGET;
};

AudioState& A() {
    static auto* state = new AudioState();
    return *state;
}

void releaseMusic() {
    AudioState& a = A();
    if (!a.music) return;
    Mix_HaltMusic();
    Mix_FreeMusic(a.music);
    a.music = nullptr;
    a.musicOwner = 0;
}

// Long looping sounds (music) are streamed: decoded whole they would hold
// minutes of samples. An Ogg stream always counts; a WAV from 1 MB up.
bool streamable(const std::string& path, bool loop) {
    if (!loop) return false;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    char head[4] = {};
    const std::size_t n = std::fread(head, 1, sizeof head, file);
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fclose(file);
    return (n == 4 && std::string(head, 4) == "OggS") || size >= (1L << 20);
}

}  // namespace

// A sound is decoded the first time it plays, not when it is loaded: start-up
// stays quick and sounds that never play take no memory. Decoded samples of
// sounds that are not playing are given back past the budget.
class TSound {
  public:
    TSound(std::string path, bool loop, unsigned epoch)
        : path(std::move(path)), loop(loop), epoch(epoch), stream(streamable(this->path, loop)) {}
    ~TSound() { release(); }
    TSound(const TSound&) = delete;
    TSound& operator=(const TSound&) = delete;

    // The decoded samples for the open device, decoding them if needed; none
    // when there is no device, the device is a later one, or the file does
    // not decode (a file that failed once is not tried again).
    Mix_Chunk* chunk() {
        AudioState& a = A();
        if (!a.open || a.epoch != epoch) return nullptr;
        if (chunk_) {
            a.decoded.splice(a.decoded.end(), a.decoded, entry_);
            return chunk_;
        }
        if (failed_) return nullptr;
        chunk_ = Mix_LoadWAV(path.c_str());
        if (!chunk_) {
            failed_ = true;
            return nullptr;
        }
        trimDecoded(chunk_->alen);
        entry_ = a.decoded.insert(a.decoded.end(), this);
        a.decodedBytes += chunk_->alen;
        return chunk_;
    }

    // Gives the decoded samples back; the next play decodes them again. A
    // chunk of a device that has been closed is left alone.
    void release() {
        if (!chunk_) return;
        AudioState& a = A();
        // The size is read before the chunk is freed.
        a.decodedBytes -= chunk_->alen;
        a.decoded.erase(entry_);
        if (a.open && a.epoch == epoch) Mix_FreeChunk(chunk_);
        chunk_ = nullptr;
    }

    bool playing() const {
        if (!chunk_) return false;
        const int channels = static_cast<int>(A().owner.size());
        for (int i = 0; i < channels; ++i)
            if (Mix_Playing(i) && Mix_GetChunk(i) == chunk_) return true;
        return false;
    }

    const std::string path;
    const bool loop;
    const unsigned epoch;
    const bool stream;

  private:
    // Makes room for `incoming` bytes: sounds not playing, longest unplayed first.
    static void trimDecoded(std::size_t incoming) {
        AudioState& a = A();
        for (auto it = a.decoded.begin();
             it != a.decoded.end() && a.decodedBytes + incoming > a.decodedBudget;) {
            TSound* sound = *it++;
            if (!sound->playing()) sound->release();
        }
    }

    Mix_Chunk* chunk_ = nullptr;
    std::list<TSound*>::iterator entry_;
    bool failed_ = false;
};

namespace {

class TMixerChannel : public TChannel {
  public:
    explicit TMixerChannel(SoundRef sound) : sound_(std::move(sound)) {}

    // Starts the sound on a free mixer channel; paused (and silent until then)
    // when cued.
    void start(bool paused) {
        AudioState& a = A();
        if (!a.open || sound_->epoch != a.epoch) return;
        // The stream is taken over unless another channel still plays on it;
        // then this sound is decoded like any other.
        if (sound_->stream && !(a.music && Mix_PlayingMusic())) {
            startStream(paused);
            return;
        }
        Mix_Chunk* chunk = sound_->chunk();
        if (!chunk) return;
        int channel = freeChannel();
        if (channel < 0) return;
        Mix_Volume(channel, paused ? 0 : mixerVolume());
        if (Mix_PlayChannel(channel, chunk, sound_->loop ? -1 : 0) < 0) return;
        if (paused) {
            Mix_Pause(channel);
            Mix_Volume(channel, mixerVolume());
        }
        channel_ = channel;
        generation_ = a.nextGeneration++;
        epoch_ = a.epoch;
        a.owner[channel] = generation_;
    }

    void SetVolume(float volume) override {
        volume_ = std::clamp(volume, 0.0f, 1.0f);
        if (A().observer) A().observer->onVolume(this, volume_);
        if (ownsStream())
            Mix_VolumeMusic(mixerVolume());
        else if (owns())
            Mix_Volume(channel_, mixerVolume());
    }

    float Volume() const override { return volume_; }

    void Stop() override {
        if (A().observer) A().observer->onStop(this);
        if (ownsStream()) releaseMusic();
        if (owns()) Mix_HaltChannel(channel_);
        channel_ = -1;
        streaming_ = false;
    }

    void SetPaused(bool paused) override {
        if (A().observer) A().observer->onPause(this, paused);
        if (ownsStream()) {
            if (paused)
                Mix_PauseMusic();
            else
                Mix_ResumeMusic();
            return;
        }
        if (!owns()) return;
        if (paused) {
            Mix_Pause(channel_);
        } else {
            Mix_Resume(channel_);
        }
    }

    // A paused sound still holds its channel and counts as playing.
    bool Playing() const override {
        if (streaming_) return ownsStream() && Mix_PlayingMusic() != 0;
        return owns() && Mix_Playing(channel_) != 0;
    }

  private:
    void startStream(bool paused) {
        AudioState& a = A();
        releaseMusic();
        Mix_Music* music = Mix_LoadMUS(sound_->path.c_str());
        if (!music) return;
        Mix_VolumeMusic(paused ? 0 : mixerVolume());
        if (Mix_PlayMusic(music, sound_->loop ? -1 : 1) < 0) {
            Mix_FreeMusic(music);
            return;
        }
        if (paused) {
            Mix_PauseMusic();
            Mix_VolumeMusic(mixerVolume());
        }
        a.music = music;
        generation_ = a.nextGeneration++;
        epoch_ = a.epoch;
        a.musicOwner = generation_;
        streaming_ = true;
    }

    bool ownsStream() const {
        const AudioState& a = A();
        return streaming_ && a.open && epoch_ == a.epoch && a.music && a.musicOwner == generation_;
    }

    bool owns() const {
        const AudioState& a = A();
        return channel_ >= 0 && a.open && epoch_ == a.epoch && channel_ < static_cast<int>(a.owner.size()) &&
               a.owner[channel_] == generation_;
    }

    int mixerVolume() const { return static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME)); }

    static int freeChannel() {
        AudioState& a = A();
        int count = static_cast<int>(a.owner.size());
        for (int i = 0; i < count; ++i) {
            if (!Mix_Playing(i)) return i;
        }
        int grown = std::max(INITIAL_CHANNELS, count * 2);
        if (Mix_AllocateChannels(grown) != grown) return -1;
        a.owner.resize(grown, 0);
        return count;
    }

    SoundRef sound_;
    int channel_ = -1;
    bool streaming_ = false;
    unsigned long long generation_ = 0;
    unsigned epoch_ = 0;
    float volume_ = 1.0f;
};

bool readable(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    bool hasData = std::fgetc(file) != EOF;
    std::fclose(file);
    return hasData;
}

// Whether the file starts as a WAV ("RIFF" ... "WAVE") or an Ogg stream ("OggS").
bool soundHeader(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    char head[12] = {};
    const std::size_t n = std::fread(head, 1, sizeof head, file);
    std::fclose(file);
    const std::string h(head, n);
    return (n == 12 && h.compare(0, 4, "RIFF") == 0 && h.compare(8, 4, "WAVE") == 0) ||
           (n >= 4 && h.compare(0, 4, "OggS") == 0);
}

ChannelRef startSound(const SoundRef& sound, bool paused) {
    if (!sound) return nullptr;
    auto channel = std::make_shared<TMixerChannel>(sound);
    channel->start(paused);
    if (AudioObserver* observer = A().observer) {
        observer->onPlay(sound->path, channel.get());
        if (paused) observer->onPause(channel.get(), true);
    }
    return channel;
}

}  // namespace

bool OpenAudio() {
    AudioState& a = A();
    if (a.open) return true;
    if (Headless()) setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // The mixer marks a paused channel with the tick count, so a sound cued in
    // the first millisecond after the library started would not stay paused.
    while (SDL_GetTicks() == 0)
        SDL_Delay(1);
    Mix_AllocateChannels(INITIAL_CHANNELS);
    a.owner.assign(INITIAL_CHANNELS, 0);
    a.open = true;
    ++a.epoch;
    return true;
}

void CloseAudio() {
    AudioState& a = A();
    if (!a.open) return;
    releaseMusic();
    Mix_HaltChannel(-1);
    while (!a.decoded.empty())
        a.decoded.front()->release();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    a.open = false;
    a.owner.clear();
}

SoundRef LoadSound(const std::string& path, int flags) {
    AudioState& a = A();
    bool loop = (flags & SOUND_LOOP) != 0;
    if (!a.open) {
        // Without a device the sound exists but stays silent.
        if (!readable(path)) return nullptr;
        return std::make_shared<TSound>(path, loop, a.epoch);
    }
    if (!soundHeader(path)) return nullptr;
    return std::make_shared<TSound>(path, loop, a.epoch);
}

ChannelRef PlaySound(const SoundRef& sound) {
    return startSound(sound, false);
}
ChannelRef CueSound(const SoundRef& sound) {
    return startSound(sound, true);
}

void SetAudioObserver(AudioObserver* observer) {
    A().observer = observer;
}

std::size_t DecodedSoundBytes() {
    return A().decodedBytes;
}

void SetDecodedSoundBudget(std::size_t bytes) {
    A().decodedBudget = bytes ? bytes : DEFAULT_DECODED_BUDGET;
}
