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
    std::string language = "pl";  // "pl" or "en": the language the game is read in
    int debugMode = 0;            // developer switch: debug overlays, Space reloads this screen's GUI
    int aa = 0;                   // developer switch: anti-aliased 3D passes
    bool windowForced = false;    // the command line or "screen.txt" asks for a window
    GuiRef Gui;
    std::string guiUrl;
    TEkran* ekran = nullptr;  // the screen beneath while the options are open
    using DotRow = std::array<std::shared_ptr<TButton>, 10>;
    DotRow dotOn1, dotOff1;  // music: lit and unlit dots
    DotRow dotOn2, dotOff2;  // sound: lit and unlit dots

    void defaultData();
    // Reads the options file, writing the defaults first when it is missing (the
    // language then follows the system's locale). A file without a language is Polish.
    void LoadOptions();
    // The language for the locale the game was started in: the value of LANG.
    static std::string languageOfSystem();
    // Makes `code` the language of the content; the language buttons follow.
    void applyLanguage(const std::string& code);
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
    // With `languageSwitch` the language buttons are shown: choosing a language
    // reloads the content in it at once (only where no game is loaded).
    void mainLoop(TEkran& ekran, bool languageSwitch = false);

    // userFolder + "/data/opcje.dat"
    static std::string filePath();
    // The options file's text for the current values.
    std::string fileText() const;

  private:
    bool languageSwitch_ = false;  // the options were opened where the language may change
    void _createDots();
    // Shows "yes" (the switch on) in full-screen mode and "no" in a window.
    void _showScreenButtons();
    // Shows the language row when it may be used, the chosen language framed.
    void _showLanguageButtons(bool shown);
    // A language button was clicked: switches and reloads when it is another language.
    void _chooseLanguage(const std::string& code);
    // Passes the volumes on to the sound.
    void _applyMusic();
    void _applySound();
};

extern TOptions options;
