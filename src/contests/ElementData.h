#pragma once
// The garden's ground pictures (data/elementyTla.dat): the training track is
// laid from them.
#include <memory>
#include <string>
#include <vector>

#include "platform/Image.h"

class TCfgFile;

class TElementData {
  public:
    ImageRef img;
    int id = 0;
    int hx = 0, hy = 0;
};
using ElementDataRef = std::shared_ptr<TElementData>;

extern std::vector<ElementDataRef> elementyOgrodu;
// The track's ground segment and the edge drawn under it.
constexpr int kTrackGroundElement = 7, kTrackEdgeElement = 3;

// The picture named by key + "img" with its handle from key + "h" (x, y).
ImageRef loadHandledImage(TCfgFile& file, const std::string& key, int& hx, int& hy);

void loadElementyOgrodu(const std::string& path = "data/elementyTla.dat");
// The element of that id; none when there is none.
ElementDataRef findElementOgrodu(int id);
