/*
 * Reads the places file and, for each numbered place entry whose id matches a known place, throws
 * away that place's placed elements and installed equipment and rebuilds both lists from the
 * entry's numbered strings. The "ilosc", "elements" and "equip" counts drive every loop.
 */
#include "progress/LocationStuff.h"

#include "datafiles/CfgFile.h"
#include "platform/Text.h"
#include "world/Element.h"
#include "world/Lokacja.h"
#include "world/Wyposarzenie.h"

void resetPlacesFromFile(const std::string& path) {
    auto file = loadCfgFile(path);
    if (!file) return;
    // A count the file lacks falls back to 0, so its loop runs zero times and the lists stay empty
    // after clearing.
    auto num = [&](const std::string& key) { return FloatToInt(file->getFloat(key, 0)); };
    const int n = num("lokacje::ilosc");
    for (int li = 1; li <= n; ++li) {
        const std::string p = "lokacje::lokacja" + IntToText(li);
        const auto place = findLocation(file->getString(p + "::id"));
        // An id no place answers to is skipped before anything is cleared.
        if (!place) continue;
        place->elementy.clear();
        const int elements = num(p + "::elements");
        for (int k = 1; k <= elements; ++k) {
            // "ID x y"
            const auto parts = Split(file->getString(p + "::elem" + IntToText(k)), " ");
            // An empty entry still adds an element, built from an empty id, and its x and y keep
            // whatever newPlacedElement gave them; "BOWL 120" sets only x.
            auto el = newPlacedElement(parts.empty() ? std::string() : parts[0]);
            if (parts.size() > 1) el->x = static_cast<float>(TextToInt(parts[1]));
            if (parts.size() > 2) el->y = static_cast<float>(TextToInt(parts[2]));
            place->elementy.push_back(std::move(el));
        }
        place->wyposarzenie.clear();
        const int equip = num(p + "::equip");
        for (int k = 1; k <= equip; ++k)
            place->wyposarzenie.push_back(newInstalledEquipment(file->getString(p + "::eq" + IntToText(k))));
    }
}
