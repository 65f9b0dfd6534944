/*
 * Holds the agility obstacle catalogue, read from a config file and its text table, with lookup by
 * id, a random pick and drawing of either of an obstacle's two images. loadAgilityObjects has to
 * run first, because the lookups only scan the shared agilityObjects vector in file order.
 */
#include "world/AgilityObject.h"

#include "datafiles/CfgFile.h"
#include "datafiles/TxtFile.h"
#include "frame/Frame.h"
#include "platform/Graphics.h"
#include "platform/Random.h"
#include "platform/Text.h"

std::vector<AgilityObjectRef> agilityObjects;

void TAgilityObject::draw(float x, float y, int n) const {
    // Any index other than 0 or 1, or a missing image, draws nothing.
    if (n < 0 || n > 1 || !img[static_cast<std::size_t>(n)]) return;
    DrawImage(img[static_cast<std::size_t>(n)], x, y, 0);
}

AgilityObjectRef findAgilityObject(const std::string& id) {
    const std::string want = Upper(id);
    for (const auto& o : agilityObjects)
        if (Upper(o->id) == want) return o;
    return nullptr;
}

AgilityObjectRef randomAgilityObject() {
    if (agilityObjects.empty()) return nullptr;
    // The result of Rand(1, count) is shifted down by one to give a 0-based index into the
    // catalogue.
    return agilityObjects[static_cast<std::size_t>(Rand(1, static_cast<int>(agilityObjects.size())) - 1)];
}

void loadAgilityObjects(const std::string& path) {
    agilityObjects.clear();
    auto file = loadCfgFile(path);
    // A missing or unreadable file leaves the catalogue empty, because it was cleared just above.
    if (!file || !file->loaded()) return;
    const auto txt = loadTxtFile(file->getString("agility::txtFile"));
    // The count is read as a float and truncated; entries are keyed ag1 to agN, so a count of 0
    // reads none.
    const int n = static_cast<int>(file->getFloat("agility::ilosc"));
    for (int i = 1; i <= n; ++i) {
        const std::string p = "agility::ag" + std::to_string(i) + "::";
        auto o = std::make_shared<TAgilityObject>();
        o->id = file->getString(p + "id");
        o->nr = static_cast<int>(file->getFloat(p + "nr"));
        o->minOd = static_cast<int>(file->getFloat(p + "minOd"));
        o->animacja = file->getString(p + "anim");
        o->width = static_cast<int>(file->getFloat(p + "width"));
        o->punkty = static_cast<int>(file->getFloat(p + "punkty"));
        o->cena = static_cast<int>(file->getFloat(p + "cena"));
        o->name = txtLine(txt, static_cast<int>(file->getFloat(p + "name")));
        o->opis = txtLine(txt, static_cast<int>(file->getFloat(p + "opis")));
        for (int k = 0; k < 2; ++k) {
            const std::string key = std::to_string(k + 1);
            auto& image = o->img[static_cast<std::size_t>(k)];
            image = loadImageChecked(file->getString(p + "img" + key));
            // Both hotspot coordinates come from the same "hN" key, element 0 for x and element 1
            // for y. They become the image's handle, so draw places the image by that point.
            o->hx[static_cast<std::size_t>(k)] = static_cast<int>(file->getFloat(p + "h" + key, 0));
            o->hy[static_cast<std::size_t>(k)] = static_cast<int>(file->getFloat(p + "h" + key, 1));
            if (image)
                SetImageHandle(image.get(), static_cast<float>(o->hx[static_cast<std::size_t>(k)]),
                               static_cast<float>(o->hy[static_cast<std::size_t>(k)]));
        }
        agilityObjects.push_back(o);
    }
}
