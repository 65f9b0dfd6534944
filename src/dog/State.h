#pragma once
// Moods: their definitions from data/stany.dat and the flying icons shown for
// the moods the dog has.
#include <memory>
#include <string>
#include <vector>

#include "gui/Dim.h"
#include "platform/Image.h"

class TEntity;

class TStateData {
  public:
    TEntity* sprite = nullptr;
    int nr = 0;
    std::string id;
    ImageRef img;
    std::string name;
    std::string opis;
};
using StateDataRef = std::shared_ptr<TStateData>;

// Every mood definition in file order, and the icon frame.
extern std::vector<StateDataRef> stateDataList;
extern ImageRef stateBackImg;
// Line 33 of txt/stany.txt: the caption under a hovered mood's name.
extern std::string stateHoverCaption;

// Reads data/stany.dat (or the given file) and txt/stany.txt; images are loaded when `images` is set.
void loadStates(const std::string& path = "data/stany.dat", const std::string& txtPath = "txt/stany.txt",
                bool images = true);
// Frees the moods' sprites and empties the list.
void freeStates();
StateDataRef findStateData(const std::string& id);

class TState {
  public:
    TDim dim, dDim, mDim;
    float x = 0, y = 0;
    TDim _pomocniczeDim;
    TEntity* sprite = nullptr;
    float w = 0, h = 0, xo = 0, yo = 0;
    std::string state = "START";
    StateDataRef _stateData;
    float dr = 270, r = 260;
    float ds = 1, s = 1;
    float a = 0, da = 1;
    float per = 0;

    TState(const StateDataRef& data, const TDim& slot);
    // One frame; true when the mouse is over the icon.
    bool update();
    void draw() const;
    // The hovered icon's name and caption.
    void drawHover() const;
    bool hovered() const;
};
using StateRef = std::shared_ptr<TState>;
