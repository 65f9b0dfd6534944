#pragma once
// Places the dog can be in: a painted background cut into strips, placed scenery
// elements and installed equipment, the walking area and the exits to the
// neighbouring places. Read once from data/lokacje.dat.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "dog/DogWorld.h"
#include "platform/Image.h"
#include "sound/EnvSoundTheme.h"

class TObElement;
class TObWyposarzenie;
class TStuffItem;

// One exit of a place and its label on the main screen.
class TLocOut {
  public:
    std::array<int, 6> box{};       // x, y, width, height of the exit area (4 used)
    std::array<int, 6> BoxMem{};    // the box as loaded
    std::string whereTo;            // id of the target place
    std::string name;               // the main screen's exit button: "left", "right" or "up"
    std::array<float, 3> newPos{};  // x, z and facing angle of the dog in the target
    int kierunek = 0;
    int kier = 0;  // arrow image 0-3
    int tx = 0, ty = 0;
    int tAlign = 0;  // 0 left, 1 right, 2 centre
    std::string txt;

    // The label with its bobbing arrow.
    void draw();
    // The exit area outlined in red.
    void drawDebug();
};
using LocOutRef = std::shared_ptr<TLocOut>;

// Something drawn over a background at the background's position.
class TTloObject {
  public:
    virtual ~TTloObject() = default;
    virtual void draw(float x, float y) = 0;
};

// A background: equal-width vertical strips, left to right.
class TTlo {
  public:
    std::vector<ImageRef> img;
    std::vector<std::shared_ptr<TTloObject>> elementy;

    // Number of strips times the width of the first strip.
    int getWidth() const;
    void draw(float x, float y);
    void update() {}
    void createStuff(const std::string& id) {}
    // Loads strip index (0-based) from file, reporting a missing file.
    void loadTlo(int index, const std::string& file);
};

class TLokacja : public TDogPlace {
  public:
    // id, moveBox and elementy (TObElement pieces) come from TDogPlace.
    std::string tytul;
    std::string opis;
    TTlo tlo;
    EnvSoundThemeRef soundTheme;
    float x = 0, y = 0;
    int cx = 0, cy = 0;
    std::array<float, 4> moveBoxMem{};
    std::vector<LocOutRef> outs;
    std::vector<std::shared_ptr<TObWyposarzenie>> wyposarzenie;

    void _drawBackground();
    // Redraws the bathtub over the dog when the dog stands behind it.
    void _drawAgain(float dogY);
    void _drawElements();
    void _drawWyposarzenie();
    // The equipment layer drawn over the dog.
    void _drawWyposarzenie2();
    void draw();
    void update();
    void moveMBox(float dx, float dy);
    void printAll() const;
    bool _isNormal() const;
    bool _haveEquipType(const TStuffItem& item) const;
    bool _haveEquip(const TStuffItem& item) const;
    void wyjustujDoLewej() {}
    void wysrodkuj();
    std::shared_ptr<TObElement> _getMiskaJedzenie() const;
    std::shared_ptr<TObElement> _getMiskaPicie() const;
    bool spacer() const override;
    static void loadLocation(const std::string& path) {}
    // Id of the installed equipment of that type ("" when none).
    std::string getPosiadaneByType(const std::string& type) const;

    // The placed element i as the world's element type.
    std::shared_ptr<TObElement> element(std::size_t i) const;
};
using LokacjaRef = std::shared_ptr<TLokacja>;

extern std::vector<LokacjaRef> locations;
extern std::array<ImageRef, 4> exitArrows;
extern std::array<ImageRef, 3> exitLabelParts;  // left cap, middle, right cap
extern ImageRef panelTileBack;

// First place whose id matches, ignoring letter case; none when absent.
LokacjaRef findLocation(const std::string& id);
// Which bathtub the bathroom has: 1 when its equipment has "WANNA2" before any
// "WANNA", else 0.
int bathtubNumber();
// Reads the exit arrows and label parts and every place of the file.
void loadLocations(const std::string& path = "data/lokacje.dat");
