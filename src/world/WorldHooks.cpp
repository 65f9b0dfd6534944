/*
 * Defines the hook table; ownedStuff falls back to a static list, cleared on each call.
 */
#include "world/WorldHooks.h"

TWorldHooks worldHooks;

std::vector<std::shared_ptr<TStuff>>& ownedStuff() {
    static std::vector<std::shared_ptr<TStuff>> none;
    if (auto* stuff = worldHooks.stuff()) return *stuff;
    none.clear();
    return none;
}
