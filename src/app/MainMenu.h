#pragma once
#include <optional>
#include <string>
#include <vector>

#include "frame/screen.h"
#include "gui/Gui.h"
#include "platform/Image.h"

// One paw print of the trails that walk across the main menu.
class TLapa {
  public:
    float rot = 0;  // degrees, the walking direction
    float a = 1;    // alpha; a print above 1 waits its turn and is not drawn
    int x = 0;
    int y = 0;

    // Fades the print; false once it has faded away and must be removed.
    bool update();
    void draw() const;
};

// The paw image (gfx/gui/mainmenu/lapa.png, centred) and the prints of the trail
// now walking; a new trail starts when the last print has gone.
extern ImageRef lapaImage;
extern std::vector<TLapa> lapy;

// The title screen: the painted garden, paw prints, the logo spinning in and
// the four buttons "opcje", "play", "autorzy" and "exit".
class TMainMenu : public TEkran {
  public:
    GuiRef gui;
    ImageRef img;      // background
    ImageRef tytul;    // logo, centred
    ImageRef podklad;  // the board behind the buttons
    ImageRef back;     // the glow behind the logo, centred (kept, not drawn)
    float fade = 1;    // black cover over the menu, 0..1
    float dFade = 0;   // its target
    float minY = -200;
    float y = -200;
    float per = 0;  // progress of the opening delay; only the first showing waits
    float alpha = 0;
    float alpha2 = 0;  // appearance of the logo and the buttons, 0..1
    std::string state = "START";
    float speed = 0.01f;
    int goExit = 0;
    std::string wynik = "NIC";  // the new dog's name, or "NIC"
    std::string txtPytanie;     // the exit question
    std::string txtGraj;        // what "play" says while choosing a dog is not in the game

    // Loads the GUI, the pictures and the texts (once, at start-up).
    void setup();
    void prepare();
    // Runs the menu until a dog has been chosen or created and returns `wynik`;
    // Escape once the fade-in is over ends the program without saving.
    std::string start();
    // 1 when at least one dog is saved.
    static int Psy();
    void play();
    void wyjscie();
    // Saves the game when there is one, then ends the program with code 0.
    [[noreturn]] void endGame();
    int update() override;
    int draw() override;

  private:
    void _updateState();
    void _spawnLapy();
    void _updateLapy();
    void _updateFade();
    void _drawBack();
    void _drawLapy();
    void _drawGui();
    void _drawAnim();
    void _drawFade();
    // The exit test of one frame of the menu's loop.
    std::optional<std::string> _afterFrame();
};

extern TMainMenu mainMenu;
