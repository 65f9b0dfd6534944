#pragma once
// Agility obstacles: the catalogue (data/agilityObjects.dat) the garden's
// equipment, the training track and the agility contest draw from.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/Image.h"

class TAgilityObject {
  public:
    std::array<ImageRef, 2> img;  // [0] behind the dog, [1] in front of it
    std::array<int, 2> hx{}, hy{};
    std::string id;
    int nr = 0;
    std::string name, opis;
    int cena = 0;
    std::string animacja;
    int minOd = 0, width = 0, punkty = 0;

    // Image n (0 or 1), when there is one, at (x, y).
    void draw(float x, float y, int n) const;
};
using AgilityObjectRef = std::shared_ptr<TAgilityObject>;

// The obstacle catalogue in file order.
extern std::vector<AgilityObjectRef> agilityObjects;
// The obstacle of that id, compared upper-cased; none when unknown.
AgilityObjectRef findAgilityObject(const std::string& id);
// A random obstacle of the catalogue (Rand(1, count)); none when it is empty.
AgilityObjectRef randomAgilityObject();
// Empties the catalogue and reads it, pictures with their handles and the
// names and descriptions from its text table.
void loadAgilityObjects(const std::string& path = "data/agilityObjects.dat");
