/*
 * Keeps a stack of running loop names and draws the screen beneath a modal one. TLoopScope pushes
 * in its constructor and pops in its destructor, so the stack matches nested modalLoop calls even
 * when a loop returns early.
 */
#include "frame/screen.h"

#include <vector>

#include "gui/Hotspot.h"
#include "platform/Graphics.h"

namespace {
std::vector<const char*>& loopNames() {
    // A function-local static, so the stack exists before any scope uses it, whatever the order of
    // static initialisation.
    static std::vector<const char*> names;
    return names;
}
}  // namespace

void drawBeneath(TEkran* screen) {
    if (!screen) return;
    screen->draw();
    MarkTextsBeneath();
}

TLoopScope::TLoopScope(const char* className) {
    loopNames().push_back(className);
}

TLoopScope::~TLoopScope() {
    loopNames().pop_back();
}

std::string TLoopScope::innermost() {
    return loopNames().empty() ? std::string() : loopNames().back();
}

void beginLoopFrame() {
    beginHotspotFrame();
}
