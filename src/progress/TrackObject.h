#pragma once
// Agility obstacles (data/agilityObjects.dat) and the places of a track.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/Image.h"

class TAgilityObject {
  public:
    std::array<ImageRef, 2> img;
    std::array<int, 2> hx{}, hy{};
    std::string id;
    int nr = 0;
    std::string name, opis;
    int cena = 0;
    std::string animacja;
    int minOd = 0, width = 0, punkty = 0;
};
using AgilityObjectRef = std::shared_ptr<TAgilityObject>;

class TTrackObject {
  public:
    AgilityObjectRef agilityO;  // none for an empty place
    float x = 0, y = 0;         // course coordinates
    int nr = 0;
};
using TrackObjectRef = std::shared_ptr<TTrackObject>;

// The obstacle catalogue in file order.
extern std::vector<AgilityObjectRef> agilityObjects;
// The obstacle of that id, compared upper-cased; none when unknown.
AgilityObjectRef findAgilityObject(const std::string& id);
