#include "gui/Hotspot.h"

#include <algorithm>

#include "gui/Gui.h"

namespace {

std::vector<THotspot>& registry() {
    static std::vector<THotspot> list;
    return list;
}

}  // namespace

void beginHotspotFrame() {
    registry().clear();
}

const std::vector<THotspot>& hotspotsThisFrame() {
    return registry();
}

void recordHotspots(const TGui& gui) {
    auto& list = registry();
    std::erase_if(list, [&](const THotspot& h) { return h.gui == &gui; });
    gui.collectHotspots(list);
}

void forgetHotspots(const TGui& gui) {
    std::erase_if(registry(), [&](const THotspot& h) { return h.gui == &gui; });
}
