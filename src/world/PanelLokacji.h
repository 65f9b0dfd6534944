#pragma once
// The locations panel: tiles of the places the dog can be taken to (the house,
// treatments, walks, contests), opened from the main screen. A first click on
// a tile selects it, a second click (or "go") travels there.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "frame/screen.h"
#include "gui/Dim.h"
#include "gui/Gui.h"
#include "platform/Image.h"

class TLokacja;

// One place tile.
class TLocationPanel {
  public:
    ImageRef img;  // centred handle
    TDim dim;      // centre x, y; w, h = the size of panelTileBack
    float s = 1.0f;
    float ds = 1.0f;
    float a = 1.0f;
    float da = 1.0f;
    int v = 1;
    std::shared_ptr<TLokacja> _lokacja;
    int category = 0;  // 0 home, 1 treatments, 2 walks, 3 contests

    bool isOver() const;
    void draw();
    // Scale toward its target.
    void update();
    void overed() {
        da = 1;
        ds = 1.1f;
    }
    void notOvered() {
        da = 1;
        ds = 1;
    }
};

using LocationPanelRef = std::shared_ptr<TLocationPanel>;

class TPanelLokacji : public TEkran {
  public:
    GuiRef gui;  // data/gui_lokacje.gui
    ImageRef back;
    ImageRef ramka;
    float fade = 1;
    float dFade = 0;
    LocationPanelRef overed;
    LocationPanelRef picked;
    std::vector<LocationPanelRef> panels;  // file order
    int category = 0;
    std::string txtZaPoznoKosmetyczka;
    std::string txtZaPoznoWeterynarz;
    std::string txtZaPoznoKonkursy;
    // Too few tricks for the obedience contest, by level 0..3.
    std::array<std::string, 4> txtMaloSztuczek;

    int draw() override;
    int update() override;
    // Images, GUI and texts (once, at start-up).
    void setup();
    // False after a pop-up that says why the place cannot be visited now.
    bool moznaUdacSieDoLokacji(const std::shared_ptr<TLokacja>& location);
    // Enters the picked place: a room at once, a special place through its screen.
    void PROCEDURE_goToPicked();
    void _updateFade();
    void _updateGui();
    void _updateOver() {}
    void _updatePickedCheck();
    void _updatePanels();
    void _drawGui();
    void _drawFade();
    void _drawBack();
    void _drawPanels();
    static void _drawSpecText(const std::string& text, int x, int y, int width, const std::string& align,
                              int outR, int outG, int outB, int r, int g, int b);
    // Reads the tiles from data/locs.dat; the locations must be loaded first.
    void _preparePanels();
    void prepare();
    void setCategory(int c);
    void mainLoop();
    // The "go" button.
    void checkPicked();

    // True for the three contest places.
    static bool isContest(const std::string& id);
    // Tricks the obedience contest asks for at a level (0..3).
    static int neededTricks(int level);
};

extern TPanelLokacji panelLokacji;
