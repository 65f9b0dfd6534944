#include "frame/Hook.h"

#include <algorithm>

namespace {
struct TEntry {
    const void* hook;
    const char* name;
    bool (*isSet)(const void*);
};

// Built on first use, so hooks of global objects in any library can register
// during static construction.
std::vector<TEntry>& entries() {
    static std::vector<TEntry> list;
    return list;
}
}  // namespace

void hookRegistry::add(const void* hook, const char* name, bool (*isSet)(const void*)) {
    entries().push_back({hook, name, isSet});
}

void hookRegistry::remove(const void* hook) {
    auto& list = entries();
    list.erase(std::remove_if(list.begin(), list.end(), [&](const TEntry& e) { return e.hook == hook; }),
               list.end());
}

std::vector<std::string> missingHooks() {
    std::vector<std::string> names;
    for (const auto& e : entries())
        if (!e.isSet(e.hook)) names.emplace_back(e.name);
    return names;
}
