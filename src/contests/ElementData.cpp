/*
 * Loads the garden's ground elements from a config file into the shared `elementyOgrodu` list and
 * finds them by id. Each element has a picture whose handle comes from the same file.
 */
#include "contests/ElementData.h"

#include "datafiles/CfgFile.h"
#include "frame/Frame.h"
#include "platform/Graphics.h"

std::vector<ElementDataRef> elementyOgrodu;

ImageRef loadHandledImage(TCfgFile& file, const std::string& key, int& hx, int& hy) {
    ImageRef img = loadImageChecked(file.getString(key + "img"));
    // Both handle coordinates come from the one key, taken as index 0 and index 1. They are
    // returned even when the picture failed to load, but the handle is set only on a loaded
    // picture.
    hx = static_cast<int>(file.getFloat(key + "h", 0));
    hy = static_cast<int>(file.getFloat(key + "h", 1));
    if (img) SetImageHandle(img.get(), static_cast<float>(hx), static_cast<float>(hy));
    return img;
}

void loadElementyOgrodu(const std::string& path) {
    // The list is emptied first, so a missing or unloaded file leaves no elements.
    elementyOgrodu.clear();
    auto file = loadCfgFile(path);
    if (!file || !file->loaded()) return;
    const int n = static_cast<int>(file->getFloat("elementy::i"));
    for (int i = 1; i <= n; ++i) {
        // Elements are numbered from 1, as in "elementy::el1::id", up to the count stored at
        // "elementy::i".
        const std::string p = "elementy::el" + std::to_string(i) + "::";
        auto e = std::make_shared<TElementData>();
        e->id = static_cast<int>(file->getFloat(p + "id"));
        e->img = loadHandledImage(*file, p, e->hx, e->hy);
        elementyOgrodu.push_back(e);
    }
}

ElementDataRef findElementOgrodu(int id) {
    // With duplicate ids, the first one loaded wins.
    for (const auto& e : elementyOgrodu)
        if (e->id == id) return e;
    return nullptr;
}
