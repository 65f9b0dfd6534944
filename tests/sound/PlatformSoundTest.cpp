// The game's own sound files through the platform's mixer (dummy audio driver).
#include <gtest/gtest.h>

#include <vector>

#include "platform/Audio.h"
#include "platform/Graphics.h"
#include "sound/GlobalSnd.h"

namespace {

// One observer callback. kind names it and channel is the mixer channel. value is the volume for
// volume events and 1 or 0 for pause events.
struct Event {
    std::string kind;
    const TChannel* channel;
    float value;
};

// Keeps every callback in order, plus the paths of the plays alone, so the test can check what the
// last call did and whether a play happened.
class Recorder : public AudioObserver {
  public:
    std::vector<Event> events;
    std::vector<std::string> played;
    void onPlay(const std::string& path, const TChannel* c) override {
        played.push_back(path);
        events.push_back({"play", c, 0});
    }
    void onStop(const TChannel* c) override { events.push_back({"stop", c, 0}); }
    void onVolume(const TChannel* c, float v) override { events.push_back({"volume", c, v}); }
    void onPause(const TChannel* c, bool p) override { events.push_back({"pause", c, p ? 1.0f : 0.0f}); }
};

TEST(PlatformSound, TheBuiltSoundsLoadAndPlayOnTheMixer) {
    // Headless mode is set before OpenAudio so that the mixer opens on the dummy driver.
    SetHeadless(true);  // the dummy audio driver
    ASSERT_TRUE(OpenAudio());
    Recorder recorder;
    SetAudioObserver(&recorder);
    globalSnd::reset();
    globalSnd::setVolumes(0.5f, 0.9f);

    testing::internal::CaptureStdout();
    globalSnd::setup();
    globalSnd::setupThemes();
    const std::string log = testing::internal::GetCapturedStdout();
    // With the game's real files, setup must print neither message; the first is the one printed
    // for a missing sound.
    EXPECT_EQ(log.find("Brakuje"), std::string::npos) << log;
    EXPECT_EQ(log.find("Napotkano problem"), std::string::npos) << log;
    EXPECT_GE(globalSnd::envThemes().size(), 5u);

    globalSnd::playMusic(globalSnd::MENU);
    ASSERT_TRUE(globalSnd::musicChannel());
    ASSERT_EQ(recorder.played.back(), "sfx/music/menu.ogg");
    EXPECT_TRUE(globalSnd::musicChannel()->Playing());
    EXPECT_FLOAT_EQ(globalSnd::musicChannel()->Volume(), 0.9f);

    // Paused music keeps its channel; raising the volume resumes it, not a new one.
    const size_t plays = recorder.played.size();
    globalSnd::setmusicVolume(0.0f);
    // Paused music still counts as playing on the mixer. The last event must be the pause, and
    // resuming must add no play.
    EXPECT_TRUE(globalSnd::musicChannel()->Playing());
    EXPECT_EQ(recorder.events.back().kind, "pause");
    globalSnd::setmusicVolume(0.6f);
    EXPECT_EQ(recorder.played.size(), plays);
    EXPECT_FLOAT_EQ(globalSnd::musicChannel()->Volume(), 0.6f);

    globalSnd::showerOn();
    const ChannelRef shower = globalSnd::loopChannel();
    ASSERT_TRUE(shower);
    EXPECT_TRUE(shower->Playing());
    globalSnd::setSndVolume(0.0f);
    EXPECT_FALSE(shower->Playing());

    globalSnd::setSndVolume(0.5f);
    const auto park = globalSnd::getEnvSoundTheme("park");
    ASSERT_TRUE(park);
    globalSnd::playEnv(park);
    ASSERT_TRUE(park->chn);
    EXPECT_TRUE(park->chn->Playing());
    EXPECT_FLOAT_EQ(park->chn->Volume(), 0.2f);
    globalSnd::clearActSoundTheme();
    EXPECT_FALSE(park->chn->Playing());

    globalSnd::pies_szczeka(globalSnd::getDogSoundTheme("maly"));
    // rfind from position 0 matches only at the start, so this checks that the path begins with
    // the small dog's bark prefix.
    EXPECT_EQ(recorder.played.back().rfind("sfx/psy/maly/szczekanie", 0), 0u);

    // The observer is unset before the recorder on the stack goes out of scope, and audio closes
    // last.
    SetAudioObserver(nullptr);
    globalSnd::reset();
    CloseAudio();
}

}  // namespace
