#pragma once
// The agility course's scenery: the ground segment, trees and clouds of
// data/elementyTlaAgility.dat, and their copies placed along a course.
#include <memory>
#include <string>
#include <vector>

#include "platform/Image.h"

class TElementTla {
  public:
    ImageRef img;
    int id = 0;
    std::string typ;  // upper case: "DRZEWKO", "CHMURKA" or another
    int hx = 0, hy = 0;
};
using ElementTlaRef = std::shared_ptr<TElementTla>;

// A placed element: trees and clouds scroll with their own parallax.
class TOBElementTla {
  public:
    ElementTlaRef element;
    float x = 0, y = 0, speed = 0;
    void draw(float offset) const;
};
using OBElementTlaRef = std::shared_ptr<TOBElementTla>;

extern std::vector<ElementTlaRef> elementyTla;
// The element with id 5 is the ground segment.
constexpr int kGroundElement = 5;

void loadElementyTla(const std::string& path = "data/elementyTlaAgility.dat");
ElementTlaRef findElementTla(int id);
// A random element of the type (Rand(1, count) over those of the type); none when there is none.
ElementTlaRef randomElementTla(const std::string& typ);
