#pragma once
#include <memory>
#include <string>
#include <vector>

#include "gui/GuiObject.h"
#include "gui/Hotspot.h"
#include "platform/Font.h"

// One KEY = VALUE record of a GUI definition block, kept while loading.
struct TSimpleEntry {
    std::string _typ;    // the key as written
    std::string _value;  // the value, its quotes already removed
};

using EntryList = std::vector<TSimpleEntry>;

// One loaded GUI definition: its widgets in file order, and what was clicked
// and hovered in the last update.
class TGui {
  public:
    TGui() { clear(); }
    virtual ~TGui();

    std::vector<GuiObjectRef> _listaObiektow;
    std::string _clicked;  // id clicked in the last update, "" if none
    std::string _over;     // id under the pointer in the last update, "" if none

    virtual void clear();
    // The first widget whose id matches regardless of letter case; none if absent.
    GuiObjectRef getItem(const std::string& id) const;
    template <class T>
    std::shared_ptr<T> getItemAs(const std::string& id) const {
        return std::dynamic_pointer_cast<T>(getItem(id));
    }
    // The first widget in list order under the pointer, or none.
    GuiObjectRef getOvered() const;
    void addItem(GuiObjectRef widget);
    bool clickedItem(const std::string& id) const;
    // Updates every widget in list order; a later widget's click or hover wins.
    virtual void update();
    // Draws every visible widget in list order.
    virtual void draw();
    // Reads a definition file and appends its widgets.
    void Load(const std::string& path);
    // The same from a definition already in memory.
    void loadFromText(const std::string& text);
    static TSimpleEntry _createSimpleEntry(const std::string& key, const std::string& value);
    // Creates the object a block describes: widgets are appended, FONT blocks
    // register a font, other kinds are ignored.
    void dodajObiekt(const std::string& kind, const std::string& id, const EntryList& entries);
    // Step 1 of reading a definition: the tokens, quotes removed.
    static std::vector<std::string> stworzListyTokenow(const std::string& text);
    // Step 2: the blocks, each "KIND id { body..." without its closing brace.
    static std::vector<std::vector<std::string>> stworzBloki(const std::vector<std::string>& tokens);
    // Reads the KEY = VALUE triples of a block body.
    static EntryList czytajWpisy(const std::vector<std::string>& body);
    static void init(const std::string& path) {}

    // The widgets as hotspots (id, hit box, flags) in list order.
    void collectHotspots(std::vector<THotspot>& out) const;
};

using GuiRef = std::shared_ptr<TGui>;

// Loads a GUI definition; a path that is not a file is fatal.
GuiRef loadGui(const std::string& path);

// The text with every double quote removed.
std::string unquote(const std::string& text);
// Splits at each separator; separators between an `open` and the next `close`
// (single characters) do not split and those two characters are dropped.
// Empty pieces between adjacent separators are kept, a trailing empty piece is not.
std::vector<std::string> splitText(const std::string& text, const std::string& separator,
                                   const std::string& open = "", const std::string& close = "");
// The pieces that are not empty.
std::vector<std::string> dropEmpty(const std::vector<std::string>& pieces);
// True for a non-empty text of decimal digits only.
bool isDigits(const std::string& text);
// The contents of the bracketed groups of a text (open and close are single
// characters). Double quotes suspend the bracket test. Nested or unbalanced
// brackets are fatal.
std::vector<std::string> extractGroups(const std::string& text, char open, char close);
// The text without its bracketed groups (brackets included).
std::string removeGroups(const std::string& text, char open, char close);

// Value forms of the definition files. Each looks up the last entry with the
// key (compared upper-cased), so a repeated key takes its last value.
const TSimpleEntry* findEntry(const EntryList& entries, const std::string& key);
std::string entryString(const EntryList& entries, const std::string& key, const std::string& def = "");
// Numbers of a position or colour: split at single blanks, text-to-integer each;
// missing parts read 0.
std::vector<int> entryNumbers(const EntryList& entries, const std::string& key, std::size_t count,
                              bool* found = nullptr);
// A colour; none when the red part is -1. `def` when the key is absent.
RGBRef entryColour(const EntryList& entries, const std::string& key, const RGBRef& def);
// VISIBLE / ACTIVE: true only for TRUE (any case); true when absent.
bool entryFlag(const EntryList& entries, const std::string& key);
// A text, with a "[file|n]" reference replaced by line n of that text table.
std::string entryText(const EntryList& entries, const std::string& key);
std::string resolveText(const std::string& value);
// The font of a registered FONT block; an unknown id is fatal. None when absent.
FontRef entryFont(const EntryList& entries, const std::string& key);
