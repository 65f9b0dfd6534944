#pragma once
// Scenery elements: their definitions from data/elementy.dat and the pieces placed
// in a place (bowls, the sleeping place, the trophy shelf, the track gate).
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "dog/DogWorld.h"
#include "gui/Dim.h"
#include "platform/Image.h"

class TElement {
  public:
    std::string id;
    int nr = 0;
    ImageRef img;      // drawn with its top-left at the placement
    ImageRef imgFull;  // a bowl's picture with something in it ("X_pelna.png" beside "X.png"), if any
    std::string name;
    std::string opis;
    int tx = 0, ty = 0;           // name label offset
    int ady = 0;                  // depth offset against the dog
    std::array<TDim, 2> point{};  // waypoints in the dog's floor coordinates
};
using ElementRef = std::shared_ptr<TElement>;

// An element placed in a place. Its position is the base's x, y; the waypoints
// and the element id are copied from the definition; _whatsInside is a bowl's stack.
class TObElement : public TDogPlaceElement {
  public:
    ElementRef _element;  // none when the id named no definition

    void draw();
    void drawName();
    bool isOver() const;
};
using ObElementRef = std::shared_ptr<TObElement>;

// The element definitions in file order.
extern std::vector<ElementRef> elementList;

// Reads the element definitions (the list is emptied first).
void loadElements(const std::string& path = "data/elementy.dat");
// A placed element of the definition with that id; a message box when none exists.
ObElementRef newPlacedElement(const std::string& id);
ElementRef findElement(const std::string& id);
ElementRef findElementByNr(int nr);
