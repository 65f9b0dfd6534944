/*
 * Keeps every font read from a FONT block in one process-wide list. A repeated declaration gets
 * back the existing entry. createFromList reuses an entry only when id, file and size all match
 * exactly. getByID compares ids regardless of case and returns the first match.
 */
#include "gui/SkinFont.h"

#include "gui/FatalError.h"
#include "platform/Text.h"

namespace {

// A function-local static, so the list exists on first use whatever order globals start in.
std::vector<std::shared_ptr<TSkinFont>>& fonts() {
    static std::vector<std::shared_ptr<TSkinFont>> list;
    return list;
}

}  // namespace

std::shared_ptr<TSkinFont> TSkinFont::createFromList(const std::string& id, const EntryList& entries) {
    const TSimpleEntry* url = findEntry(entries, "URL");
    if (!url) fatalError("Nie podano scierzki do czcionki.");
    const TSimpleEntry* size = findEntry(entries, "SIZE");
    const int pixels = size ? TextToInt(size->_value) : 12;
    for (const auto& f : fonts())
        if (f->_id == id && f->_url == url->_value && f->_size == pixels) return f;
    // Probe the file at the default size first so that a bad path names the file.
    if (!LoadImageFont(url->_value, 12, true)) fatalError("Nie moge znalezc czcionki : " + url->_value);
    auto font = std::make_shared<TSkinFont>();
    // Loaded again at the requested size; the probe's font is not kept.
    font->_font = LoadImageFont(url->_value, pixels, true);
    font->_id = id;
    font->_url = url->_value;
    font->_size = pixels;
    fonts().push_back(font);
    return font;
}

std::shared_ptr<TSkinFont> TSkinFont::getByID(const std::string& id) {
    const std::string want = Upper(id);
    for (const auto& f : fonts())
        if (Upper(f->_id) == want) return f;
    return nullptr;
}

const std::vector<std::shared_ptr<TSkinFont>>& TSkinFont::all() {
    return fonts();
}

void TSkinFont::clearAll() {
    fonts().clear();
}
