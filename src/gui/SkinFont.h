#pragma once
#include <memory>
#include <string>
#include <vector>

#include "gui/Gui.h"
#include "platform/Font.h"

// A named font declared by a FONT block. Every one is kept in a global list in
// declaration order for the whole run, whatever GUI declared it; a block that
// declares a font already in the list (the same id, file and size: another GUI,
// or the same one loaded again) gets that font rather than a second copy.
class TSkinFont {
  public:
    FontRef _font;
    std::string _id;  // as written in the file
    std::string _url;
    int _size = 12;

    // Reads SIZE (default 12) and URL; a missing or unreadable URL is fatal.
    static std::shared_ptr<TSkinFont> createFromList(const std::string& id, const EntryList& entries);
    // The first registered font whose id matches regardless of letter case, or none.
    static std::shared_ptr<TSkinFont> getByID(const std::string& id);
    static const std::vector<std::shared_ptr<TSkinFont>>& all();
    // Forgets every registered font (tests start from an empty list).
    static void clearAll();
};
