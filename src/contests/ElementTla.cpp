/*
 * Loads the scenery element table from a config file into the global elementyTla list, then serves
 * lookups by id and random picks by type. Placed copies draw their element's image shifted by a
 * scroll offset. Loading must come first, since both lookups only scan that list.
 */
#include "contests/ElementTla.h"

#include "contests/ElementData.h"

#include "datafiles/CfgFile.h"
#include "frame/Frame.h"
#include "platform/Graphics.h"
#include "platform/Random.h"
#include "platform/Text.h"

std::vector<ElementTlaRef> elementyTla;

void TOBElementTla::draw(float offset) const {
    // A placed copy with no element or no image draws nothing.
    if (element && element->img) DrawImage(element->img, x + offset, y);
}

void loadElementyTla(const std::string& path) {
    // Cleared first, so a reload replaces the list rather than appending to it. A missing or
    // unloaded file leaves the list empty.
    elementyTla.clear();
    auto file = loadCfgFile(path);
    if (!file || !file->loaded()) return;
    // Entries are read as oa1 through oaN under obiektyAgility. A count of zero or below loads
    // nothing.
    const int n = static_cast<int>(file->getFloat("obiektyAgility::ilosc"));
    for (int i = 1; i <= n; ++i) {
        const std::string p = "obiektyAgility::oa" + std::to_string(i) + "::";
        auto e = std::make_shared<TElementTla>();
        e->id = static_cast<int>(file->getFloat(p + "id"));
        e->typ = Upper(file->getString(p + "typ"));
        e->img = loadHandledImage(*file, p, e->hx, e->hy);
        elementyTla.push_back(e);
    }
}

ElementTlaRef findElementTla(int id) {
    for (const auto& e : elementyTla)
        if (e->id == id) return e;
    return nullptr;
}

ElementTlaRef randomElementTla(const std::string& typ) {
    std::vector<ElementTlaRef> ofType;
    for (const auto& e : elementyTla)
        if (e->typ == Upper(typ)) ofType.push_back(e);
    if (ofType.empty()) return nullptr;
    // Rand(1, count) minus one gives an index from 0 to count-1. For example, three trees give
    // index 0, 1 or 2.
    return ofType[static_cast<std::size_t>(Rand(1, static_cast<int>(ofType.size())) - 1)];
}
