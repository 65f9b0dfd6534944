/*
 * Holds the agility objects and finds one by id, ignoring case.
 */
#include "progress/TrackObject.h"

#include "platform/Text.h"

std::vector<AgilityObjectRef> agilityObjects;

AgilityObjectRef findAgilityObject(const std::string& id) {
    const std::string want = Upper(id);
    for (const auto& o : agilityObjects)
        if (Upper(o->id) == want) return o;
    return nullptr;
}
