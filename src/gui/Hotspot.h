#pragma once
#include <string>
#include <vector>

class TGui;

// One widget as the app's script driver and state dump see it.
struct THotspot {
    std::string id;
    std::string kind;                    // "gui" for every GUI widget, otherwise the scene kind
    std::string widget;                  // "BUTTON", "TEXT", "ANIM", "ENTRY" or "OBJECT"
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // hit box, inclusive
    bool visible = false;
    bool active = false;
    const TGui* gui = nullptr;  // the GUI that holds the widget
};

// The widgets of every GUI updated since the last beginHotspotFrame(), in
// update order (a GUI updated twice in one frame is listed once, as of its
// last update). The app calls beginHotspotFrame() at the start of each frame.
void beginHotspotFrame();
const std::vector<THotspot>& hotspotsThisFrame();
// Replaces the entries of one GUI with its widgets as they are now.
void recordHotspots(const TGui& gui);
// Removes the entries of a GUI that goes away.
void forgetHotspots(const TGui& gui);
// Adds one clickable thing of a scene that is not a GUI widget (an element, a
// piece of equipment, an exit, the dog, a mood icon, a tile, a place), visible
// and active, hit box inclusive. Listed for this frame only.
void addSceneHotspot(const std::string& kind, const std::string& id, int x1, int y1, int x2, int y2);
