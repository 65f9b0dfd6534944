#pragma once
// A photo cut into 5 x 5 pieces, shuffled; two pieces clicked in turn swap
// places, and a piece that reaches its home cell locks there.
#include <array>
#include <memory>
#include <string>

#include "frame/screen.h"
#include "gui/Dim.h"
#include "gui/Gui.h"
#include "platform/Image.h"
#include "progress/Foto.h"

class TPuzzle;

class TPuzel {
  public:
    static constexpr int kW = 160, kH = 120;  // a frame of the cut photo
    static constexpr float kScale = 0.7f;     // pieces are drawn smaller

    ImageRef img;  // the 25 frames, shared by every piece
    int frame = 0;
    TDim dim;              // its centre on the screen
    TDim puzDim;           // the cell it occupies: x column, y row
    std::string state;     // "OK" once put into its home cell
    TDim wlasciwaPozycja;  // its home cell

    void draw(const TPuzzle& owner) const;
    // In its home cell: locked there with a burst of particles.
    void checkPosition();
    bool checkPosition1() const;
    // Its place on the screen; true when a loose piece is under the pointer.
    bool update();
    int left() const { return static_cast<int>(dim.x - kW * kScale / 2); }
    int top() const { return static_cast<int>(dim.y - kH * kScale / 2); }
};
using PuzelRef = std::shared_ptr<TPuzel>;

class TPuzzle : public TEkran {
  public:
    ImageRef back;
    float fade = 1, dFade = 0;
    GuiRef gui;                                       // "EXIT"
    std::array<std::array<PuzelRef, 5>, 5> puzzle{};  // [column][row] of the home cell
    PuzelRef over, clicked;
    FotoRef foto;
    ImageRef ramka;
    std::string txtTytul, txtCzyJeszczeRaz, txtCzyWyjsc;

    int draw() override;
    int update() override;
    void setup();
    void _drawBack();
    void _drawFade();
    void _drawPuzzels();
    void _drawGUI();
    void _updateFade();
    void _updatePuzzles();
    void _updateGUI();
    void clickPuzzel(const PuzelRef& piece);
    void changePosition(PuzelRef a, PuzelRef b);
    static void changePositionShuffle(const PuzelRef& a, const PuzelRef& b);
    void _prepareFade();
    // The photo's file as 25 frames; none (with its message) when it cannot be read.
    ImageRef _prepareImg();
    void _preparePuzzles(const ImageRef& image);
    void _prepareShuffle();
    // A fresh shuffle of the photo; false when the photo cannot be cut.
    bool prepare();
    void setPhoto(const FotoRef& f) { foto = f; }
    void mainLoop();

    // The piece in a board cell, none when the cell is empty (never, once prepared).
    PuzelRef pieceAt(int column, int row) const;
    bool solved() const;
    static int cellX(int column) { return 177 + 112 * column; }
    static int cellY(int row) { return 132 + 84 * row; }
};

extern TPuzzle puzzle;
