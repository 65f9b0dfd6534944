#pragma once
#include <array>
#include <memory>
#include <string>

#include "gui/Gui.h"

class TButton;
class TEkran;

// The player's settings: volumes and screen mode, kept in the user folder, and
// the options screen that changes them: a pop-up over the main menu or the
// pause screen with a row of ten dots for each volume, minus and plus buttons
// and a switch between full screen and window.
class TOptions {
  public:
    int mode = 1;  // 1 full screen, 2 window
    float soundVolume = 0.5f;
    float musicVolume = 0.9f;
    int help = 0;
    int debugMode = 0;          // developer switch: debug overlays, Space reloads this screen's GUI
    int aa = 0;                 // developer switch: anti-aliased 3D passes
    bool windowForced = false;  // the command line or "screen.txt" asks for a window
    GuiRef Gui;
    std::string guiUrl;
    TEkran* ekran = nullptr;  // the screen beneath while the options are open
    using DotRow = std::array<std::shared_ptr<TButton>, 10>;
    DotRow dotOn1, dotOff1;  // music: lit and unlit dots
    DotRow dotOn2, dotOff2;  // sound: lit and unlit dots

    void defaultData();
    // Reads the options file, writing the defaults first when it is missing.
    void LoadOptions();
    // Shows, for each row, the lit dot i - 1 when the volume x 10 >= i, else the unlit one.
    void checkDots();
    // The screen buttons need no per-frame check.
    void checkScreenButton() {}
    // A dot was clicked: its row's volume becomes (index + 1) / 10.
    void changeDots();
    void _minusMusic();
    void _plusMusic();
    void _minusSound();
    void _plusSound();
    void saveOptions();
    // Opens the graphics mode for `mode`.
    void openScreen();
    // Full screen becomes a window and back, at once.
    void _switchScreen();
    // Loads the screen's GUI and adds the forty dots (once, at start-up).
    void setup(const std::string& gui);
    int draw();
    int update();
    // Runs the options over `ekran` until "ok", Enter or Escape; saves on leaving.
    void mainLoop(TEkran& ekran);

    // userFolder + "/data/opcje.dat"
    static std::string filePath();
    // The options file's text for the current values.
    std::string fileText() const;

  private:
    void _createDots();
    // Shows "yes" (the switch on) in full-screen mode and "no" in a window.
    void _showScreenButtons();
    // Passes the volumes on to the sound.
    void _applyMusic();
    void _applySound();
};

extern TOptions options;
