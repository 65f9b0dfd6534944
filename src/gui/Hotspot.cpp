#include "gui/Hotspot.h"

#include <algorithm>

#include "gui/Gui.h"

namespace {

// Kept to the very end of the program: GUIs held by global objects take their
// widgets off this list when they are destroyed, whenever that happens.
std::vector<THotspot>& registry() {
    static auto* list = new std::vector<THotspot>;
    return *list;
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
