#pragma once
#include <array>
#include <string>
#include <vector>

#include "sound/DogSoundTheme.h"
#include "sound/EnvSoundTheme.h"
#include "sound/SoundDevice.h"

// Every sound of the game: the effects, the six music tracks, the ambient themes of the
// places and the barks of the three dog sizes. Class functions only, no instances.
//
// Volumes come from the options: the app hands them over once at start-up
// (setVolumes) and the options screen changes them through setSndVolume and
// setmusicVolume. A volume of 0 means a sound is not started at all.
class globalSnd {
  public:
    static constexpr int EFFECTS = 10;
    static constexpr int TRACKS = 6;
    // Effect indices.
    static constexpr int CAMERA = 0, CLICK = 1, CLICK1 = 2, CLING = 3, DOOR = 4, CASH = 5, APPLAUSE = 6,
                         PAGE_TURN = 7, SHOWER = 8, DRINKING = 9;
    // Music indices.
    static constexpr int MENU = 0, OUTSIDE = 1, HOUSE = 2, BEAUTY = 3, OBEDIENCE = 4, AGILITY = 5;

    static const std::array<const char*, EFFECTS> effectFiles;
    static const std::array<const char*, TRACKS> musicFiles;
    static const char* const themesFile;  // "data/sounds.dat"

    // Loads the effects (8 and 9 looping) and the music (all looping).
    static void setup();
    // Reads the ambient themes from data/sounds.dat and makes the three dog themes.
    static void setupThemes();
    static void playMusic(int index);
    static void play(int index);
    static void clearActSoundTheme();
    // Called by a place every frame: the next ambient sound once the last has ended.
    static void playEnv(const EnvSoundThemeRef& theme);
    static void playEnvExactly(const EnvSoundThemeRef& theme);
    static void stopMusic();
    static void oklaski();
    static void drzwi();
    static void pageTurn();
    static void click();
    static void pies_pije();
    static void pies_szczeka(const DogSoundThemeRef& theme);
    static void pies_przestalPic();
    static void pies_je();
    static void pies_przestalJesc();
    static void showerOn();
    static void showerOff();
    static void setSndVolume(float volume);
    static void setmusicVolume(float volume);
    static DogSoundThemeRef getDogSoundTheme(const std::string& id);
    static EnvSoundThemeRef getEnvSoundTheme(const std::string& id);

    // The options' volumes at start-up, without starting or changing anything.
    static void setVolumes(float sound, float music);
    static float soundVolume();
    static float musicVolume();

    // What the class holds, for the screens that look and for tests.
    static const ChannelRef& musicChannel();
    static const ChannelRef& loopChannel();
    static const ChannelRef& clickChannel();
    static const std::vector<EnvSoundThemeRef>& envThemes();
    static const std::vector<DogSoundThemeRef>& dogThemes();

    // Drops every sound, channel and theme and restores the default volumes.
    static void reset();
};
