#pragma once
// What the bath and brushing share: the dog borrowed and posed large in a
// room of its own, the tool buttons of what the player owns, the tip or the
// missing-tool message once the room has faded in, idle animations between
// the groomed ones, the small needs panel and the shadow-tuning keys.
#include <string>
#include <vector>

#include "dog/DogModelLoan.h"
#include "frame/screen.h"
#include "gui/Gui.h"
#include "platform/Image.h"

class TDog;
class TStuff;

// The model's update factor on these screens: twice the house's size.
constexpr float kCareDogSize = 4.0f;

class TCareScreen : public TEkran {
  public:
    float fade = 1, dFade = 0;  // black overlay alpha and its target
    GuiRef gui, pomGui;
    ImageRef panel;  // the small needs panel's frame
    TDogModelLoan dogLoan;
    int bylaPorada = 0;      // the tip was shown (once a run)
    int mozna = 0;           // the player owns what the screen needs
    int sprawdzanie = 0;     // a pop-up is up: no tool drawn
    int _lastAnim = 0;       // the last idle animation, 1..4
    bool dogPicked = false;  // the pointer is on the dog's mesh this frame
    std::string poradatxt, txtTwoje;

  protected:
    // Borrows the dog, poses it at (x, y, z) turned (xr, yr, zr), large, playing "nic".
    void enterPose(float x, float y, float z, float xr, float yr, float zr);
    // Every GUI object off, then the named ones and the exit on.
    void enableOnly(const std::vector<std::string>& names);
    // Once faded in: the missing-tool message and a fade-out when nothing is
    // owned, else the tip the first time. True when a pop-up was shown.
    bool checkOnEntry(const std::string& missingText);
    // A new animation whenever the current one ends: `busyAnim` while the
    // player works on the dog, else a random idle one other than the last.
    void updateDogAnim(bool busy, const std::string& busyAnim);
    // Arrow keys, Page Up/Down and Q/A move and size the breed's shadow on
    // this screen (for tuning breed data); the values are logged.
    void tuneShadow(float& x, float& y, float& z, float& s);
    // The pick under the pointer and the dog's hotspot.
    void updateDogPick();
    void drawNeedsPanel() const;
    // The tool buttons' label above the left column.
    void drawTwoje() const;
    void giveDogBack();
};

// The first owned stack of the cosmetic whose id (any case) is given, none when none is owned.
std::shared_ptr<TStuff> ownedCosmetic(const std::string& id);
// Whether some owned cosmetic is of the kind ("MYDLO", "SZCZOTKA", "PERFUMY").
bool ownsCosmeticKind(const std::string& kind);
// One use of a stack: at 0 the stack is removed; true when it ran out.
bool useUp(const std::shared_ptr<TStuff>& stack);
