/*
 * Checks the sound layer against SDL_mixer's dummy driver. Sounds are loaded from WAV files
 * written here, or from OGG files made by writeOggSine, then played or cued onto channels. Each
 * result is checked twice: through the ChannelRef interface and directly through Mix_* queries.
 * SetUp opens audio and installs a fresh Recorder as the observer, so every test starts with an
 * empty event list in call order, and TearDown removes it. The suite runs headless on the real
 * clock, so Delay truly sleeps and waits for a sound to end take real time.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <vector>

#include "OggWriter.h"
#include "TestPaths.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"

namespace {

// Writes the value low byte first, as RIFF fields are little-endian; 0x10 becomes the bytes 10 00
// 00 00.
void put32(std::ofstream& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.put(char((v >> (8 * i)) & 0xFF));
}
// Two bytes, low first, so a negative sample cast through uint16 keeps its two's-complement bit
// pattern.
void put16(std::ofstream& out, std::uint16_t v) {
    out.put(char(v & 0xFF));
    out.put(char(v >> 8));
}

// A 16-bit mono PCM sine at 44100 Hz, RIFF header written field by field.
std::string writeSine(const std::string& name, int milliseconds) {
    const int rate = 44100;
    // Multiplying before dividing keeps whole milliseconds exact. 3000 ms gives 132300 samples and
    // 40 ms gives 1764.
    const int samples = rate * milliseconds / 1000;
    std::string path = tmpPath(name);
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size excludes its own 8-byte header: 4 bytes for "WAVE", 24 for the fmt chunk, 8
    // for the data header, then two bytes per sample.
    put32(out, 36 + samples * 2);
    out.write("WAVE", 4);
    out.write("fmt ", 4);
    // The fmt chunk body is 16 bytes for plain PCM.
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, rate);
    // Byte rate is rate × 1 channel × 2 bytes per sample.
    put32(out, rate * 2);
    // Block align is 2 bytes per frame, followed by 16 bits per sample.
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    // Data length in bytes, two per sample, matching what the loop below writes.
    put32(out, samples * 2);
    // A 440 Hz tone at amplitude 8000. Casting to int16 first keeps negative samples correct
    // before they are reinterpreted as uint16.
    for (int i = 0; i < samples; ++i)
        put16(out, std::uint16_t(std::int16_t(8000 * std::sin(i * 2 * M_PI * 440 / rate))));
    return path;
}

// One observer call. value carries the volume, or 1/0 for pause on/off. path is set only for play.
struct Event {
    std::string kind;
    // Compared with channel.get() to prove every event came from the channel under test.
    const TChannel* channel;
    float value;
    std::string path;
};

class Recorder : public AudioObserver {
  public:
    std::vector<Event> events;
    void onPlay(const std::string& path, const TChannel* c) override {
        events.push_back({"play", c, 0, path});
    }
    void onStop(const TChannel* c) override { events.push_back({"stop", c, 0, ""}); }
    void onVolume(const TChannel* c, float v) override { events.push_back({"volume", c, v, ""}); }
    // Pause is stored as 1.0f or 0.0f so tests can compare it through the same value field.
    void onPause(const TChannel* c, bool p) override { events.push_back({"pause", c, p ? 1.0f : 0.0f, ""}); }
};

// Waits (in real time, bounded) for a channel to end by itself.
bool waitUntilStopped(const ChannelRef& channel, int limitMs) {
    // waited counts nominal 10 ms steps, not measured time, so the real wait can run past limitMs.
    for (int waited = 0; waited < limitMs; waited += 10) {
        if (!channel->Playing()) return true;
        Delay(10);
    }
    // One last check after the limit, so a channel that ends during the final Delay still counts
    // as stopped.
    return !channel->Playing();
}

class AudioTest : public ::testing::Test {
  protected:
    // Runs once per suite. The real clock is chosen so the looping and finishing tests actually
    // wait. The 3 s sound outlasts any single test, while the 40 ms one ends quickly.
    static void SetUpTestSuite() {
        SetHeadless(true);
        SetFixedStep(false);
        longSound = writeSine("long.wav", 3000);
        shortSound = writeSine("short.wav", 40);
    }
    void SetUp() override {
        // Failing here skips the test body rather than running it without a device.
        ASSERT_TRUE(OpenAudio()) << "the dummy audio driver should open";
        SetAudioObserver(&recorder);
    }
    // The Recorder dies with the fixture, so its pointer is taken out of the audio layer first.
    void TearDown() override { SetAudioObserver(nullptr); }

    static std::string longSound, shortSound;
    Recorder recorder;
};

std::string AudioTest::longSound, AudioTest::shortSound;

// Expects six events in order: play, volume 0.5, volume 1 (the clamped 7), pause on, pause off,
// stop. Playing() and Volume() queries add none.
TEST_F(AudioTest, PlayVolumePauseAndStopReachTheMixerAndTheObserver) {
    SoundRef sound = LoadSound(longSound);
    ASSERT_TRUE(sound);
    ChannelRef channel = PlaySound(sound);
    ASSERT_TRUE(channel);
    EXPECT_TRUE(channel->Playing());
    EXPECT_EQ(channel->Volume(), 1.0f);
    channel->SetVolume(0.5f);
    EXPECT_EQ(channel->Volume(), 0.5f);
    channel->SetVolume(7);
    EXPECT_EQ(channel->Volume(), 1.0f) << "volume is held to 0..1";
    channel->SetPaused(true);
    EXPECT_TRUE(channel->Playing()) << "a paused channel keeps its sound";
    channel->SetPaused(false);
    channel->Stop();
    EXPECT_FALSE(channel->Playing());

    ASSERT_EQ(recorder.events.size(), 6u);
    EXPECT_EQ(recorder.events[0].kind, "play");
    EXPECT_EQ(recorder.events[0].path, longSound);
    EXPECT_EQ(recorder.events[1].kind, "volume");
    EXPECT_EQ(recorder.events[1].value, 0.5f);
    EXPECT_EQ(recorder.events[2].value, 1.0f);
    EXPECT_EQ(recorder.events[3].kind, "pause");
    EXPECT_EQ(recorder.events[3].value, 1.0f);
    EXPECT_EQ(recorder.events[4].value, 0.0f);
    EXPECT_EQ(recorder.events[5].kind, "stop");
    for (const auto& e : recorder.events)
        EXPECT_EQ(e.channel, channel.get());
}

// 0.25 × MIX_MAX_VOLUME (128) = 32 on the mixer channel.
TEST_F(AudioTest, VolumeSetsTheMixerChannel) {
    ChannelRef channel = PlaySound(LoadSound(longSound));
    channel->SetVolume(0.25f);
    int playing = 0;
    // Mix_AllocateChannels(-1) only reports the current count.
    for (int i = 0; i < Mix_AllocateChannels(-1); ++i) {
        if (!Mix_Playing(i)) continue;
        ++playing;
        EXPECT_EQ(Mix_Volume(i, -1), 32);
    }
    // Exactly one busy mixer channel, so the volume check above really saw this sound's channel.
    EXPECT_EQ(playing, 1);
    channel->Stop();
}

TEST_F(AudioTest, FinishedChannelReportsNotPlaying) {
    ChannelRef channel = PlaySound(LoadSound(shortSound));
    ASSERT_TRUE(channel);
    EXPECT_TRUE(waitUntilStopped(channel, 5000));
    // Stop after a natural end must not disturb anything.
    channel->Stop();  // harmless after the end
    EXPECT_FALSE(channel->Playing());
}

TEST_F(AudioTest, LoopingSoundKeepsPlayingPastItsLength) {
    SoundRef loop = LoadSound(shortSound, SOUND_LOOP);
    ChannelRef channel = PlaySound(loop);
    // 200 ms is five lengths of the 40 ms sound, so only looping keeps it alive.
    Delay(200);  // five times the sound's length
    EXPECT_TRUE(channel->Playing());
    channel->Stop();
    EXPECT_FALSE(channel->Playing());
}

// first is stopped and ended has finished, so second can reuse either mixer channel. Calls through
// the stale refs must not reach it: the mixer must still show full volume and no pause.
TEST_F(AudioTest, StaleChannelNeverControlsAReusedMixerChannel) {
    SoundRef sound = LoadSound(longSound);
    ChannelRef first = PlaySound(sound);
    first->Stop();
    ChannelRef ended = PlaySound(LoadSound(shortSound));
    ASSERT_TRUE(waitUntilStopped(ended, 5000));
    // Both mixer channels are free again; the next sound takes one of them.
    ChannelRef second = PlaySound(sound);
    ASSERT_TRUE(second->Playing());
    for (const ChannelRef& stale : {first, ended}) {
        EXPECT_FALSE(stale->Playing());
        stale->SetVolume(0);
        stale->SetPaused(true);
        stale->Stop();
    }
    EXPECT_TRUE(second->Playing());
    int playing = 0;
    for (int i = 0; i < Mix_AllocateChannels(-1); ++i) {
        if (!Mix_Playing(i)) continue;
        ++playing;
        EXPECT_EQ(Mix_Volume(i, -1), MIX_MAX_VOLUME);
        EXPECT_FALSE(Mix_Paused(i));
    }
    EXPECT_EQ(playing, 1);
    second->Stop();
}

// Forty sounds playing at once must all play, and at least 40 mixer channels exist afterward.
TEST_F(AudioTest, ChannelsGrowWithDemand) {
    SoundRef sound = LoadSound(longSound);
    std::vector<ChannelRef> channels;
    for (int i = 0; i < 40; ++i)
        channels.push_back(PlaySound(sound));
    for (const auto& c : channels)
        EXPECT_TRUE(c->Playing());
    for (const auto& c : channels)
        c->Stop();
    EXPECT_GE(Mix_AllocateChannels(-1), 40);
}

// Decoded samples stay within the budget by giving back those of sounds not
// playing, played longest ago first; a playing sound keeps its own, and a
// sound given back plays again when asked.
TEST_F(AudioTest, DecodedSamplesStayWithinTheBudgetWithoutCuttingAPlayingSound) {
    // Three files of equal length, so each decodes to the same size, one.
    const std::string a = writeSine("budget_a.wav", 1000), b = writeSine("budget_b.wav", 1000),
                      c = writeSine("budget_c.wav", 1000);
    SoundRef first = LoadSound(a, SOUND_LOOP), second = LoadSound(b), third = LoadSound(c);
    ASSERT_TRUE(first && second && third);
    // The baseline includes whatever other sounds hold, so the sizes below are measured relative
    // to it.
    const std::size_t before = DecodedSoundBytes();
    ChannelRef playing = PlaySound(first);
    // Loading decoded nothing; the first play decoded one sound's worth.
    const std::size_t one = DecodedSoundBytes() - before;
    ASSERT_GT(one, 0u) << "decoded on first play";
    // The budget leaves room for one and a half sounds; with one = 1000 it is before + 1500.
    SetDecodedSoundBudget(before + one + one / 2);

    // While second plays, first is playing too, so neither can be given back. The total stays at
    // two sounds, over budget, even after second stops.
    PlaySound(second)->Stop();
    EXPECT_EQ(DecodedSoundBytes(), before + 2 * one) << "the playing sound is never given back";
    EXPECT_TRUE(playing->Playing());

    playing->Stop();
    // With first stopped, playing third gives back both idle sounds. Keeping any two decoded would
    // need 2 × one, which is more than before + 1.5 × one.
    PlaySound(third)->Stop();
    EXPECT_LE(DecodedSoundBytes(), before + one + one / 2);

    ChannelRef again = PlaySound(first);
    EXPECT_TRUE(again->Playing()) << "a sound given back decodes again";
    again->Stop();
    // The channels are released too, before the sounds, so nothing still refers to the samples
    // when the total is checked.
    again.reset();
    playing.reset();
    second.reset();
    third.reset();
    first.reset();
    EXPECT_EQ(DecodedSoundBytes(), before) << "a sound let go gives its samples back";
    // The tight budget set above would otherwise stay in force for later tests in this process.
    SetDecodedSoundBudget(0);
}

// A cued sound holds exactly one mixer channel, playing but paused. The observer sees play and
// then pause on.
TEST_F(AudioTest, CuedSoundWaitsPausedUntilResumed) {
    ChannelRef channel = CueSound(LoadSound(longSound));
    ASSERT_TRUE(channel);
    EXPECT_TRUE(channel->Playing());
    int paused = 0;
    for (int i = 0; i < Mix_AllocateChannels(-1); ++i)
        paused += Mix_Playing(i) && Mix_Paused(i);
    EXPECT_EQ(paused, 1);
    channel->SetVolume(0.5f);
    channel->SetPaused(false);
    EXPECT_TRUE(channel->Playing());
    ASSERT_GE(recorder.events.size(), 2u);
    EXPECT_EQ(recorder.events[0].kind, "play");
    EXPECT_EQ(recorder.events[1].kind, "pause");
    EXPECT_EQ(recorder.events[1].value, 1.0f);
    channel->Stop();
}

TEST_F(AudioTest, OggSoundsLoadAndPlay) {
    std::string path = tmpPath("tune.ogg");
    ASSERT_TRUE(writeOggSine(path, 2000));
    SoundRef sound = LoadSound(path, SOUND_LOOP);
    ASSERT_TRUE(sound);
    ChannelRef channel = PlaySound(sound);
    EXPECT_TRUE(channel->Playing());
    ASSERT_FALSE(recorder.events.empty());
    // The recorded path is the one passed to LoadSound.
    EXPECT_EQ(recorder.events[0].path, path);
    channel->Stop();
    EXPECT_FALSE(channel->Playing());
}

// A cued looping OGG takes the mixer's music stream, not a channel. A second play of it while the
// stream is busy falls back to a decoded mixer channel. Once the stream is stopped and taken by
// third, the old channel must not pause it.
TEST_F(AudioTest, LoopingOggStreamsAndASecondOneWhileItPlaysTakesAChannel) {
    // Counts only mixer channels; the music stream is separate and never shows up here.
    auto mixerChannelsPlaying = [] {
        int playing = 0;
        for (int i = 0; i < Mix_AllocateChannels(-1); ++i)
            playing += Mix_Playing(i) ? 1 : 0;
        return playing;
    };
    std::string path = tmpPath("music.ogg");
    ASSERT_TRUE(writeOggSine(path, 2000));
    SoundRef music = LoadSound(path, SOUND_LOOP);
    ChannelRef streamed = CueSound(music);
    EXPECT_TRUE(streamed->Playing()) << "a cued stream holds the stream";
    EXPECT_TRUE(Mix_PausedMusic());
    streamed->SetVolume(0.25f);
    streamed->SetPaused(false);
    EXPECT_FALSE(Mix_PausedMusic());
    // 0.25 × 128 = 32, applied to the music volume.
    EXPECT_EQ(Mix_VolumeMusic(-1), 32);
    EXPECT_EQ(mixerChannelsPlaying(), 0) << "the track is read as it plays, not decoded into a channel";

    ChannelRef second = PlaySound(music);
    EXPECT_TRUE(second->Playing());
    EXPECT_EQ(mixerChannelsPlaying(), 1) << "the stream is busy: the second one is decoded";
    second->Stop();

    streamed->Stop();
    EXPECT_FALSE(streamed->Playing());
    EXPECT_FALSE(Mix_PlayingMusic());
    // The stream is free again; the channel that had it controls nothing now.
    ChannelRef third = PlaySound(music);
    EXPECT_TRUE(Mix_PlayingMusic());
    // A stale channel's pause must leave the music that third now holds unpaused.
    streamed->SetPaused(true);
    EXPECT_FALSE(Mix_PausedMusic());
    EXPECT_FALSE(streamed->Playing());
    EXPECT_TRUE(third->Playing());
    third->Stop();
}

TEST_F(AudioTest, UnreadableSoundsGiveNothing) {
    EXPECT_FALSE(LoadSound(tmpPath("missing.wav")));
    std::string junk = tmpPath("junk.wav");
    std::ofstream(junk) << "not a sound at all";
    EXPECT_FALSE(LoadSound(junk));
    // A file that only starts like a WAV is found out when it first plays: it stays silent.
    std::string damaged = tmpPath("damaged.wav");
    // A RIFF header whose body is not a valid chunk. sizeof is used instead of strlen because of
    // the embedded NULs, and the -1 drops the terminator.
    const char head[] = "RIFF\x10\0\0\0WAVEnot a chunk at all";
    std::ofstream(damaged, std::ios::binary).write(head, sizeof head - 1);
    SoundRef silent = LoadSound(damaged);
    ASSERT_TRUE(silent);
    ChannelRef channel = PlaySound(silent);
    ASSERT_TRUE(channel);
    // The damaged file loads and yields a channel, but the channel never reports playing.
    EXPECT_FALSE(channel->Playing());
    EXPECT_FALSE(PlaySound(nullptr));
    EXPECT_FALSE(CueSound(nullptr));
}

// With no device, loading still reads files and a missing file still fails. Play returns an inert
// channel that keeps its volume, and the observer still records play, volume and stop.
TEST_F(AudioTest, WithoutADeviceSoundsLoadSilently) {
    CloseAudio();
    SoundRef sound = LoadSound(longSound);
    ASSERT_TRUE(sound);
    EXPECT_FALSE(LoadSound(tmpPath("missing.wav")));
    ChannelRef channel = PlaySound(sound);
    ASSERT_TRUE(channel);
    EXPECT_FALSE(channel->Playing());
    channel->SetVolume(0.3f);
    EXPECT_FLOAT_EQ(channel->Volume(), 0.3f);
    channel->Stop();
    ASSERT_EQ(recorder.events.size(), 3u) << "the observer still sees every call";
    EXPECT_EQ(recorder.events[0].kind, "play");
    // Reopened so the next test's SetUp finds a working device.
    ASSERT_TRUE(OpenAudio());
}

// fresh may reuse the mixer channel old had before the close. old must neither report playing nor
// stop fresh.
TEST_F(AudioTest, ChannelsFromAClosedDeviceStayInert) {
    ChannelRef old = PlaySound(LoadSound(longSound));
    CloseAudio();
    ASSERT_TRUE(OpenAudio());
    ChannelRef fresh = PlaySound(LoadSound(longSound));
    EXPECT_FALSE(old->Playing());
    old->Stop();
    EXPECT_TRUE(fresh->Playing());
    fresh->Stop();
}

}  // namespace
