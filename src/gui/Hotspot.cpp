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

void addSceneHotspot(const std::string& kind, const std::string& id, int x1, int y1, int x2, int y2) {
    THotspot h;
    h.id = id;
    h.kind = kind;
    h.widget = "OBJECT";
    h.x1 = x1;
    h.y1 = y1;
    h.x2 = x2;
    h.y2 = y2;
    h.visible = true;
    h.active = true;
    registry().push_back(std::move(h));
}
