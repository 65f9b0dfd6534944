#include "world/AgilityObject.h"

#include "platform/Graphics.h"
#include "platform/Text.h"

std::vector<AgilityObjectRef> agilityObjects;

void TAgilityObject::draw(float x, float y, int n) const {
    if (n < 0 || n > 1 || !img[static_cast<std::size_t>(n)]) return;
    DrawImage(img[static_cast<std::size_t>(n)], x, y, 0);
}

AgilityObjectRef findAgilityObject(const std::string& id) {
    const std::string want = Upper(id);
    for (const auto& o : agilityObjects)
        if (Upper(o->id) == want) return o;
    return nullptr;
}
