// The channel and volume rules of the game's sounds, watched through a recording device.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "platform/Random.h"
#include "platform/Text.h"
#include "sound/FakeSoundDevice.h"
#include "sound/GlobalSnd.h"

namespace fs = std::filesystem;

namespace {

// Runs in a scratch folder holding its own data/sounds.dat, so the themes are the test's.
class GlobalSndTest : public ::testing::Test {
  protected:
    // Each case gets a folder named after the test under the scratch root, wiped and rebuilt, and
    // made the working directory. The relative data/sounds.dat that globalSnd reads is therefore
    // the one written here. The folder stays on disk afterwards; the next run's remove_all clears
    // it.
    void SetUp() override {
        home_ = fs::current_path();
        // CTest runs the cases in parallel processes: each gets its own folder.
        dir_ = fs::path(MERROW_TEST_TMP) / "sound_globalsnd" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
        fs::current_path(dir_);
        // Two themes: zi counts them, and each z<n> holds an id, a count s and the paths s1..s<n>.
        // Park has four entries and dom one, so setupThemes loads five files, the 5 counted in
        // SetupLoadsEffectsMusicAndDogVoices.
        writeThemes(
            "sounds {\n"
            "\tzi = 2\n"
            "\tz1 {\n"
            "\t\tid = \"park\"\n"
            "\t\ts = 4\n"
            "\t\ts1 = \"sfx/otoczenie/park/a.wav\"\n"
            "\t\ts2 = \"sfx/otoczenie/park/b.wav\"\n"
            "\t\ts3 = \"sfx/otoczenie/park/c.wav\"\n"
            "\t\ts4 = \"sfx/otoczenie/park/d.wav\"\n"
            "\t}\n"
            "\tz2 {\n"
            "\t\tid = \"dom\"\n"
            "\t\ts = 1\n"
            "\t\ts1 = \"sfx/otoczenie/dom/a.wav\"\n"
            "\t}\n"
            "}\n");
        // The device goes in before reset and setup, so every load and channel from globalSnd
        // lands in its lists. reset drops whatever an earlier case in the same process left
        // behind.
        setSoundDevice(&device);
        globalSnd::reset();
        // A fixed seed makes the random theme and bark draws repeat from run to run, so the counts
        // below come out the same each time.
        SeedRnd(1234);
    }
    void TearDown() override {
        // globalSnd is reset while the fake device is still installed. Only then is the device
        // unset and the working directory restored for the next case.
        globalSnd::reset();
        setSoundDevice(nullptr);
        fs::current_path(home_);
    }
    // The temporary stream is flushed and closed at the end of the statement, so the file is
    // complete before setupThemes reads it.
    void writeThemes(const std::string& text) { std::ofstream(dir_ / "data/sounds.dat") << text; }
    // The volumes are set first, so channels started during and after setup already have them.
    void load(float sound = 0.5f, float music = 0.9f) {
        globalSnd::setVolumes(sound, music);
        globalSnd::setup();
        globalSnd::setupThemes();
    }
    // Gives null both for a null channel and for one the fake device did not make, so ASSERT_TRUE
    // on the result checks both at once.
    std::shared_ptr<FakeChannel> fake(const ChannelRef& channel) {
        return std::dynamic_pointer_cast<FakeChannel>(channel);
    }

    FakeSoundDevice device;
    fs::path home_, dir_;
};

// At sound volume 0.7 each effect index plays its own file, running, at that volume. Only SHOWER
// and DRINKING become the loop channel.
TEST_F(GlobalSndTest, EffectsPlayTheirFilesAtTheSoundVolume) {
    load(0.7f);
    for (int i = 0; i < globalSnd::EFFECTS; ++i) {
        globalSnd::play(i);
        auto channel = device.last();
        ASSERT_TRUE(channel) << i;
        EXPECT_EQ(channel->path, globalSnd::effectFiles[i]);
        EXPECT_TRUE(channel->running());
        EXPECT_FLOAT_EQ(channel->volume, 0.7f);
        if (i == globalSnd::SHOWER || i == globalSnd::DRINKING)
            EXPECT_EQ(globalSnd::loopChannel(), channel) << i;
        else
            EXPECT_NE(globalSnd::loopChannel(), channel) << i;
    }
    // Each shortcut is paired with the file it must play; they take the sound volume too.
    const std::pair<void (*)(), const char*> shortcuts[] = {
        {globalSnd::oklaski, "sfx/dzwieki/oklaski.wav"},
        {globalSnd::drzwi, "sfx/dzwieki/drzwi.wav"},
        {globalSnd::pageTurn, "sfx/dzwieki/page_turn1.wav"},
        {globalSnd::click, "sfx/dzwieki/click.wav"},
    };
    for (auto [call, path] : shortcuts) {
        call();
        EXPECT_EQ(device.last()->path, path);
        EXPECT_FLOAT_EQ(device.last()->volume, 0.7f);
    }
    // click ran last in the list, so the channel it made is the one clickChannel hands back.
    EXPECT_EQ(globalSnd::clickChannel(), device.last());
}

TEST_F(GlobalSndTest, SetupLoadsEffectsMusicAndDogVoices) {
    load();
    // Ten effects (the shower and drinking loop), six looping tracks, then the themes.
    ASSERT_EQ(device.loads.size(), 10u + 6u + 5u + 12u);
    // The ten effects come first in table order, and only indices 8 and 9 load with SOUND_LOOP
    // set.
    for (int i = 0; i < globalSnd::EFFECTS; ++i) {
        EXPECT_EQ(device.loads[i].first, globalSnd::effectFiles[i]);
        EXPECT_EQ(device.loads[i].second, i == 8 || i == 9) << i;
    }
    // The six tracks follow at 10..15, and every one of them loops.
    for (int i = 0; i < globalSnd::TRACKS; ++i) {
        EXPECT_EQ(device.loads[10 + i].first, globalSnd::musicFiles[i]);
        EXPECT_TRUE(device.loads[10 + i].second);
    }
    // Index 16 is park's s1, so the themes load in file order right after the music; the last load
    // does not loop.
    EXPECT_EQ(device.loads[16].first, "sfx/otoczenie/park/a.wav");
    EXPECT_FALSE(device.loads.back().second);
}

TEST_F(GlobalSndTest, PlayLogsTheSoundVolume) {
    load(0.3f, 0.6f);
    testing::internal::CaptureStdout();
    globalSnd::play(3);
    globalSnd::playMusic(1);
    const std::string log = testing::internal::GetCapturedStdout();
    // The log prints the float as stored, to nine significant digits: 0.3f reads 0.300000012 and
    // 0.6f reads 0.600000024.
    EXPECT_NE(log.find("VOLUME : 0.300000012\n"), std::string::npos) << log;
    EXPECT_NE(log.find("VOLUME : 0.600000024\n"), std::string::npos) << log;
}

// Every call that uses the sound volume runs at volume 0, and the heard list is checked after each
// one, so a failure names the call. A fake channel begun through play counts as heard at once, at
// its default volume 1. Passing therefore means these sounds are cued paused or not started at
// all.
TEST_F(GlobalSndTest, NothingIsHeardAtSoundVolumeZero) {
    load(0.0f, 0.9f);
    const auto theme = globalSnd::getEnvSoundTheme("park");
    const auto dog = globalSnd::getDogSoundTheme("sredni");
    ASSERT_TRUE(theme && dog);
    const std::pair<const char*, std::function<void()>> calls[] = {
        {"play",
         [] {
             for (int i = 0; i < globalSnd::EFFECTS; ++i)
                 globalSnd::play(i);
         }},
        {"click", [] { globalSnd::click(); }},
        {"playEnv", [&] { globalSnd::playEnv(theme); }},
        {"pies_pije", [] { globalSnd::pies_pije(); }},
        {"showerOn", [] { globalSnd::showerOn(); }},
        {"pies_szczeka", [&] { globalSnd::pies_szczeka(dog); }},
        {"oklaski, drzwi, pageTurn",
         [] {
             globalSnd::oklaski();
             globalSnd::drzwi();
             globalSnd::pageTurn();
         }},
    };
    for (const auto& [name, call] : calls) {
        call();
        EXPECT_TRUE(device.heardChannels().empty()) << name;
    }
    // Neither showerOn nor pies_pije leaves a loop channel behind at volume 0.
    EXPECT_FALSE(globalSnd::loopChannel());
}

TEST_F(GlobalSndTest, NoMusicIsHeardAtMusicVolumeZero) {
    load(0.5f, 0.0f);
    // At music volume 0 playMusic still hands back a channel, but one never heard and no longer
    // playing.
    globalSnd::playMusic(2);
    auto music = fake(globalSnd::musicChannel());
    ASSERT_TRUE(music);
    EXPECT_FALSE(music->heard);
    EXPECT_FALSE(music->Playing());
    // Setting 0 again must not start anything.
    globalSnd::setmusicVolume(0.0f);
    EXPECT_TRUE(device.heardChannels().empty());
}

TEST_F(GlobalSndTest, LoweringTheSoundToZeroStopsTheRunningLoop) {
    load(0.5f);
    const std::pair<const char*, void (*)()> loops[] = {{"shower", globalSnd::showerOn},
                                                        {"drinking", globalSnd::pies_pije}};
    // Each pass resets the sound volume to 0.5, because the previous pass ended at 0.
    for (auto [name, start] : loops) {
        globalSnd::setSndVolume(0.5f);
        start();
        auto loop = fake(globalSnd::loopChannel());
        ASSERT_TRUE(loop && loop->running()) << name;
        globalSnd::setSndVolume(0.8f);
        EXPECT_FLOAT_EQ(loop->volume, 0.8f) << name;
        EXPECT_TRUE(loop->running()) << name;
        // 0 stops the loop rather than pausing it: Playing turns false only once a channel is
        // stopped or ended.
        globalSnd::setSndVolume(0.0f);
        EXPECT_FALSE(loop->Playing()) << name;
        // Starting again at 0 makes no new channel; loopChannel still returns the stopped one.
        start();
        EXPECT_EQ(fake(globalSnd::loopChannel()), loop) << name << ": nothing new starts at 0";
    }
}

// The shower and the drinking loop share one slot. While either runs, neither the other nor a
// second copy of itself starts a channel.
TEST_F(GlobalSndTest, ShowerAndDrinkingShareTheLoopChannel) {
    load(0.5f);
    globalSnd::showerOn();
    auto shower = fake(globalSnd::loopChannel());
    ASSERT_TRUE(shower);
    EXPECT_EQ(shower->path, "sfx/dzwieki/shower_3.wav");
    EXPECT_FLOAT_EQ(shower->volume, 0.5f);

    globalSnd::pies_pije();
    EXPECT_EQ(device.channels.size(), 1u) << "drinking must not start while the shower runs";
    globalSnd::showerOn();
    EXPECT_EQ(device.channels.size(), 1u) << "a second shower must not start";

    globalSnd::showerOff();
    EXPECT_FALSE(shower->Playing());
    globalSnd::pies_pije();
    auto drinking = fake(globalSnd::loopChannel());
    ASSERT_TRUE(drinking && drinking != shower);
    EXPECT_EQ(drinking->path, "sfx/dzwieki/pies_pije.wav");
    // The drinking loop plays at 0.2 although the sound volume is 0.5, unlike the shower, which
    // took 0.5.
    EXPECT_FLOAT_EQ(drinking->volume, 0.2f);
    globalSnd::showerOn();
    EXPECT_EQ(globalSnd::loopChannel(), drinking) << "the shower waits for the drinking to stop";

    // pies_je and pies_przestalJesc leave the drinking loop running; only pies_przestalPic stops
    // it.
    globalSnd::pies_je();
    globalSnd::pies_przestalJesc();
    EXPECT_TRUE(drinking->running());
    globalSnd::pies_przestalPic();
    EXPECT_FALSE(drinking->Playing());
}

TEST_F(GlobalSndTest, MusicPausesAtZeroAndResumesWhereItWas) {
    load(0.5f, 0.9f);
    globalSnd::playMusic(globalSnd::HOUSE);
    auto music = fake(globalSnd::musicChannel());
    ASSERT_TRUE(music);
    EXPECT_EQ(music->path, "sfx/music/house.ogg");
    EXPECT_FLOAT_EQ(music->volume, 0.9f);
    // advance moves only a running channel, so the 12.5 seconds played here is the position that
    // must be kept.
    music->advance(12.5);

    globalSnd::setmusicVolume(0.0f);
    EXPECT_TRUE(music->paused);
    EXPECT_FLOAT_EQ(music->volume, 0.0f);
    // While the channel is paused these 30 seconds add nothing. Resuming at 0.4 must find position
    // still at 12.5, on the same channel, with no second channel made.
    music->advance(30);

    globalSnd::setmusicVolume(0.4f);
    EXPECT_EQ(fake(globalSnd::musicChannel()), music) << "the same channel goes on";
    EXPECT_TRUE(music->running());
    EXPECT_FLOAT_EQ(music->volume, 0.4f);
    EXPECT_DOUBLE_EQ(music->position, 12.5);
    EXPECT_EQ(device.channels.size(), 1u);

    // A new track stops the old channel and starts at the music volume now in force, 0.4.
    globalSnd::playMusic(globalSnd::AGILITY);
    EXPECT_TRUE(music->stopped) << "a new track replaces the old one";
    EXPECT_EQ(fake(globalSnd::musicChannel())->path, "sfx/music/agility.ogg");
    EXPECT_FLOAT_EQ(globalSnd::musicChannel()->Volume(), 0.4f);
}

TEST_F(GlobalSndTest, RaisingTheMusicFromZeroStartsMusic) {
    load(0.5f, 0.0f);
    // Before any track: 0 does nothing, anything else starts the menu music.
    globalSnd::setmusicVolume(0.0f);
    EXPECT_TRUE(device.channels.empty());
    // Raising the volume from 0 before any track was asked for starts the menu track at the new
    // volume, 0.3.
    globalSnd::setmusicVolume(0.3f);
    ASSERT_TRUE(globalSnd::musicChannel());
    EXPECT_EQ(fake(globalSnd::musicChannel())->path, "sfx/music/menu.ogg");
    EXPECT_TRUE(fake(globalSnd::musicChannel())->running());
    EXPECT_FLOAT_EQ(globalSnd::musicChannel()->Volume(), 0.3f);

    // A track asked for at volume 0 was stopped at once; raising the volume starts it.
    globalSnd::setmusicVolume(0.0f);
    // The track asked for at 0 is kept but does not play. Raising the volume to 0.5 then plays
    // beauty, not the menu, on the channel now returned.
    globalSnd::playMusic(globalSnd::BEAUTY);
    EXPECT_FALSE(globalSnd::musicChannel()->Playing());
    globalSnd::setmusicVolume(0.5f);
    auto music = fake(globalSnd::musicChannel());
    EXPECT_EQ(music->path, "sfx/music/beauty.ogg");
    EXPECT_TRUE(music->running());
    EXPECT_FLOAT_EQ(music->volume, 0.5f);

    // stopMusic stops whatever track is current.
    globalSnd::stopMusic();
    EXPECT_FALSE(music->Playing());
}

TEST_F(GlobalSndTest, APlacesAmbientSoundsNeverOverlap) {
    load(0.5f);
    // The id in capitals still finds the park theme.
    const auto theme = globalSnd::getEnvSoundTheme("PARK");
    ASSERT_TRUE(theme);
    int started = 0;
    // playEnv is called once per frame for 3000 frames. A new channel appears only when the theme
    // has none playing, and at most one is ever running.
    for (int frame = 0; frame < 3000; ++frame) {
        const size_t before = device.channels.size();
        globalSnd::playEnv(theme);
        if (device.channels.size() != before) {
            ++started;
            EXPECT_FLOAT_EQ(device.last()->volume, 0.2f);
            EXPECT_EQ(theme->chn, device.last());
        }
        int running = 0;
        for (const auto& c : device.channels)
            running += c->running();
        ASSERT_LE(running, 1) << "frame " << frame;
        // Now and then the sound playing comes to its end.
        if (frame % 7 == 3) fake(theme->chn)->ended = true;
    }
    // Frames 3, 10, ..., 2996 end the sound, 428 times, and each ending brings one start on the
    // next frame. With the first start at frame 0 that makes 429, which is 3000 / 7 + 1.
    EXPECT_EQ(started, 3000 / 7 + 1);

    // Clearing the active theme stops its channel.
    globalSnd::clearActSoundTheme();
    EXPECT_FALSE(theme->chn->Playing());
}

TEST_F(GlobalSndTest, EveryThemeEntryIsEquallyLikely) {
    load(0.5f);
    const auto theme = globalSnd::getEnvSoundTheme("park");
    ASSERT_EQ(theme->snds.size(), 4u);
    std::map<std::string, int> counts;
    // 8000 draws expect 2000 per entry, and each count must land within 10 percent of that,
    // between 1800 and 2200.
    const int draws = 8000;
    for (int i = 0; i < draws; ++i) {
        // Each draw is read from device.last, so the test needs playEnvExactly to start a channel
        // on every call, unlike playEnv.
        globalSnd::playEnvExactly(theme);
        ++counts[device.last()->path];
    }
    ASSERT_EQ(counts.size(), 4u);
    for (const auto& [path, n] : counts) {
        EXPECT_GT(n, draws / 4 * 0.9) << path;
        EXPECT_LT(n, draws / 4 * 1.1) << path;
    }
}

TEST_F(GlobalSndTest, AMissingSoundIsReportedAndKeepsItsEntry) {
    // Set before load, so the device records the load of c.wav but returns null for it.
    device.missing = {"sfx/otoczenie/park/c.wav"};
    testing::internal::CaptureStdout();
    load();
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("Brakuje dzwieku : sfx/otoczenie/park/c.wav"), std::string::npos) << log;
    const auto theme = globalSnd::getEnvSoundTheme("park");
    // The entry stays in place with an empty sound: index 2 is null, index 3 is loaded, and there
    // are still four entries.
    ASSERT_EQ(theme->snds.size(), 4u);
    EXPECT_FALSE(theme->snds[2]->snd);
    EXPECT_TRUE(theme->snds[3]->snd);
    // Drawing the empty entry starts nothing; the next frame draws again.
    for (int i = 0; i < 200; ++i)
        globalSnd::playEnv(theme);
    // Across the 200 frames no channel carries the missing path.
    for (const auto& c : device.channels)
        EXPECT_NE(c->path, "sfx/otoczenie/park/c.wav");
}

TEST_F(GlobalSndTest, ThemesAreFoundByIdIgnoringCase) {
    load();
    ASSERT_EQ(globalSnd::envThemes().size(), 2u);
    // envThemes keeps file order, so dom from z2 sits at index 1. Lookups ignore case, and an
    // unknown id gives null.
    EXPECT_EQ(globalSnd::getEnvSoundTheme("Dom"), globalSnd::envThemes()[1]);
    EXPECT_FALSE(globalSnd::getEnvSoundTheme("jezioro"));
    const char* sizes[] = {"maly", "sredni", "duzy"};
    for (const char* size : sizes) {
        // Dog themes are looked up in capitals to show that case is ignored there too. Each holds
        // three barks and a run file under sfx/psy/<size>/.
        const auto theme = globalSnd::getDogSoundTheme(Upper(size));
        ASSERT_TRUE(theme) << size;
        EXPECT_EQ(theme->id, size);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(theme->szczekanie[i]->path(),
                      std::string("sfx/psy/") + size + "/szczekanie" + std::to_string(i + 1) + ".wav");
        EXPECT_EQ(theme->bieg->path(), std::string("sfx/psy/") + size + "/bieg_po_zabawke.wav");
    }
    EXPECT_FALSE(globalSnd::getDogSoundTheme("olbrzym"));
}

TEST_F(GlobalSndTest, AMissingThemesFileLeavesOnlyTheDogThemes) {
    fs::remove(dir_ / "data/sounds.dat");
    load();
    // With no sounds.dat there are no ambient themes, yet all three dog themes are built, so they
    // do not depend on that file.
    EXPECT_TRUE(globalSnd::envThemes().empty());
    EXPECT_EQ(globalSnd::dogThemes().size(), 3u);
}

TEST_F(GlobalSndTest, BarksPickOneOfThreeAtFullVolume) {
    // Barks must play at 1.0 whatever the sound volume, here 0.3.
    load(0.3f);
    const auto theme = globalSnd::getDogSoundTheme("duzy");
    std::map<std::string, int> counts;
    for (int i = 0; i < 600; ++i) {
        globalSnd::pies_szczeka(theme);
        auto bark = device.last();
        ++counts[bark->path];
        EXPECT_FLOAT_EQ(bark->volume, 1.0f);
        EXPECT_TRUE(bark->running());
        // The bark number is the digit just before .wav. For .../szczekanie2.wav the character
        // five from the end is 2, which gives index 1. A path not ending in v gives -1 and fails
        // the next assertion.
        const int index = bark->path.back() == 'v' ? bark->path[bark->path.size() - 5] - '1' : -1;
        ASSERT_GE(index, 0);
        // The theme keeps the latest channel for each of its three barks in chn.
        EXPECT_EQ(theme->chn[index], bark);
    }
    // 600 draws must reach all three barks, and a null theme starts nothing.
    EXPECT_EQ(counts.size(), 3u);
    const size_t before = device.channels.size();
    globalSnd::pies_szczeka(nullptr);
    EXPECT_EQ(device.channels.size(), before);
}

TEST_F(GlobalSndTest, TheClickIsStoppedAtOnceAtVolumeZero) {
    load(0.0f);
    // At volume 0 the click still makes a channel, but it is stopped and was never heard. It
    // therefore never ran unpaused at its default volume 1.
    globalSnd::click();
    auto click = fake(globalSnd::clickChannel());
    ASSERT_TRUE(click);
    EXPECT_FALSE(click->heard);
    EXPECT_TRUE(click->stopped);
}

}  // namespace
