#pragma once
// The places of an agility track.
#include <memory>

#include "world/AgilityObject.h"

class TTrackObject {
  public:
    AgilityObjectRef agilityO;  // none for an empty place
    float x = 0, y = 0;         // course coordinates
    int nr = 0;
};
using TrackObjectRef = std::shared_ptr<TTrackObject>;
