#pragma once
// Choosing one of the saved dogs, deleting one, or asking for a new dog.
#include <memory>
#include <string>
#include <vector>

#include "dog/DogManager.h"
#include "frame/screen.h"
#include "gui/Gui.h"
#include "platform/Image.h"
#include "progress/Game.h"
#include "progress/SaveCheck.h"

// One row of the list: the breed's portrait, the name, and the breed and day under it.
class TDogSave {
  public:
    std::string name;
    DogFileRef dogFile;
    // What the save says at a glance, read when the list is built.
    std::string breedId;
    DogRaseRef rase;  // none when the save names no known breed
    int day = 0;
    TLoadError error = TLoadError::none;
    ImageRef portret;
    std::string opis;  // the line under the name

    // The row's whole rectangle (portrait and texts) with its top at y.
    bool update(float x, float y) const;
    // The portrait, the name (twice in cyan one pixel above and below, then in its
    // state's colour) and the line under it.
    void draw(float x, float y, bool over, bool clicked) const;
};
using DogSaveRef = std::shared_ptr<TDogSave>;

class TPanelWyboruPsa : public TEkran {
  public:
    static constexpr int kRows = 8;
    // The rows' left edge and width, and each row's height.
    static constexpr float kRowX = 180, kRowW = 394, kRowH = 44;

    GuiRef gui;
    ImageRef back;
    int first = 0;  // the first row shown; kept between visits
    std::vector<DogSaveRef> listaPsow;
    int goExit = 0;
    int wynik = 0;  // 0 back, 1 a dog was loaded, 2 a new dog is wanted
    DogSaveRef over, clicked, choused;
    // Messages of a save that cannot be loaded (one per reason) and of a failed save.
    std::vector<std::string> bladTxt;
    std::string txtOpis, txtNieczytelny;  // a row's breed and day; a save that cannot be read
    std::string pytanie;                  // the delete question being asked, "" when none

    void setup();
    void prepare();
    TEkran* ekran = nullptr;  // the screen beneath (the main menu)

    // Over `beneath`: 0 back, 1 a saved dog was loaded into game, 2 a new dog is wanted.
    int mainLoop(TEkran& beneath);
    int update() override;
    int draw() override;
    void wybierz();
    void usun();
    // Removes the current dog's entries from the list (it ran away) and empties the game.
    void usunActDog();
    // The message for a save that failed to load, naming the dog.
    std::string loadErrorText(TLoadError e, const std::string& name) const;

    // The row's top edge on screen.
    static float rowY(int shown);
};

extern TPanelWyboruPsa panelWyboruPsa;
