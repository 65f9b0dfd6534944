#pragma once
// Trophy kinds (data/trofea.dat) and won trophies.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/Image.h"

class TTrofeumData {
  public:
    ImageRef gfx;                   // centred handle
    std::array<float, 4> x{}, y{};  // shelf position for levels 0..3
    float w = 0;
    std::string name;
    std::string id;
};
using TrofeumDataRef = std::shared_ptr<TTrofeumData>;

class TTrofeum {
  public:
    TrofeumDataRef _td;
    int poziom = 0;  // level 0..3
};
using TrofeumRef = std::shared_ptr<TTrofeum>;

// The trophy kinds in file order.
extern std::vector<TrofeumDataRef> trofeaList;

// Replaces trofeaList with the kinds of the definition file; images are loaded
// unless loadImages is false.
void loadTrofeaData(const std::string& path = "data/trofea.dat", bool loadImages = true);
// A trophy of the kind whose id equals id ignoring case, at that level; none
// when no kind matches.
TrofeumRef createTrophy(const std::string& id, int level);
