#pragma once
#include <string>

// The player's settings: volumes and screen mode, kept in the user folder.
class TOptions {
  public:
    int mode = 1;  // 1 full screen, 2 window
    float soundVolume = 0.5f;
    float musicVolume = 0.9f;
    int help = 0;
    int debugMode = 0;  // developer switch: debug overlays
    int aa = 0;         // developer switch: anti-aliased 3D passes
    std::string guiUrl;

    void defaultData();
    // Reads the options file, writing the defaults first when it is missing.
    void LoadOptions();
    void saveOptions();
    // Opens the graphics mode for `mode`.
    void openScreen();
    void setup(const std::string& gui);

    // userFolder + "/data/opcje.dat"
    static std::string filePath();
    // The options file's text for the current values.
    std::string fileText() const;
};

extern TOptions options;
