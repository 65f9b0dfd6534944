/*
 * Loads GUI definition text in three stages: tokens, then brace-delimited blocks, then KEY = VALUE
 * entries. Each block is then handed to a kind-specific creator. TGui keeps the resulting widgets
 * in file order and updates and draws them in that order. After each update it records their hit
 * boxes in the hotspot registry, and it removes them from the registry when destroyed. The free
 * helpers split and bracket-parse value text. The entry* helpers give the typed forms (string,
 * numbers, colour, flag, text, font) that widget creators read from an EntryList.
 */
#include "gui/Gui.h"

#include "gui/Button.h"
#include "gui/FatalError.h"
#include "gui/SkinAnimation.h"
#include "gui/SkinFont.h"
#include "gui/TextWidget.h"
#include "platform/ContentLanguage.h"
#include "platform/Files.h"
#include "platform/Text.h"

// ---- TGui ----

TGui::~TGui() {
    // Removes this GUI's hotspot entries so that no entry keeps pointing at a destroyed TGui.
    forgetHotspots(*this);
}

void TGui::clear() {
    _listaObiektow.clear();
    _clicked.clear();
    _over.clear();
}

GuiObjectRef TGui::getItem(const std::string& id) const {
    // Both sides are upper-cased and the first match in list order wins, unlike findEntry, which
    // takes the last match.
    const std::string want = Upper(id);
    for (const auto& w : _listaObiektow)
        if (Upper(w->_id) == want) return w;
    return nullptr;
}

GuiObjectRef TGui::getOvered() const {
    for (const auto& w : _listaObiektow)
        if (w->_over) return w;
    return nullptr;
}

void TGui::addItem(GuiObjectRef widget) {
    // Null widgets are dropped, so update and draw can dereference every element without checking.
    if (widget) _listaObiektow.push_back(std::move(widget));
}

bool TGui::clickedItem(const std::string& id) const {
    // Both sides are compared upper-cased. With nothing clicked _clicked is "", so only an empty
    // id matches.
    return Upper(_clicked) == Upper(id);
}

void TGui::update() {
    // Cleared first, so a frame without any click or hover leaves both empty.
    _clicked.clear();
    _over.clear();
    // The index loop re-reads size() on every pass. A widget appended during a step is therefore
    // updated in the same pass, where an iterator loop would be invalidated by the push_back.
    for (std::size_t i = 0; i < _listaObiektow.size(); ++i) {
        // Hold a reference: a widget's step may not outlive its removal.
        GuiObjectRef w = _listaObiektow[i];
        w->update(0, 0);
        // Later widgets overwrite earlier ones, so the last clicked widget in list order is the
        // one reported.
        if (w->_clicked) _clicked = w->_id;
        if (w->_over) _over = w->_id;
    }
    // Runs after every widget has stepped, so the registry holds this frame's hit boxes and flags.
    recordHotspots(*this);
}

void TGui::draw() {
    for (std::size_t i = 0; i < _listaObiektow.size(); ++i) {
        GuiObjectRef w = _listaObiektow[i];
        // A hidden widget is skipped here but was still updated, so its shortcut and fades keep
        // running.
        if (w->_v) w->draw(0, 0);
    }
}

void TGui::Load(const std::string& path) {
    bool ok = false;
    const std::string text = LoadText(LocalizedPath(path), &ok);
    // fatalError does not return normally, so loadFromText only runs on text that was actually
    // read.
    if (!ok) fatalError("Plik : " + path + " nie istenieje!");
    loadFromText(text);
}

void TGui::loadFromText(const std::string& text) {
    // Example: `BUTTON ok { X = "1 2" }` yields one block [BUTTON, ok, {, X, =, 1 2].
    const auto blocks = stworzBloki(stworzListyTokenow(text));
    for (const auto& block : blocks) {
        // A block with no tokens has no kind to read.
        if (block.empty()) continue;
        const std::string kind = Upper(block[0]);
        // A block holding only a kind gets an empty id.
        const std::string id = block.size() > 1 ? block[1] : std::string();
        // The block reads KIND id { body: the first three tokens are not part of the body.
        const std::vector<std::string> body(block.begin() + std::min<std::size_t>(3, block.size()),
                                            block.end());
        // Blocks are created in file order, so a FONT block is registered before any later block
        // is created.
        dodajObiekt(kind, id, czytajWpisy(body));
    }
}

TSimpleEntry TGui::_createSimpleEntry(const std::string& key, const std::string& value) {
    return TSimpleEntry{key, value};
}

void TGui::dodajObiekt(const std::string& kind, const std::string& id, const EntryList& entries) {
    const std::string k = Upper(kind);
    // Kinds are compared upper-cased; an unknown kind creates nothing and raises no error.
    if (k == "BUTTON")
        addItem(TButton::CreateFromList(id, entries));
    else if (k == "TEXT")
        addItem(TText::createFromList(id, entries));
    else if (k == "ANIM")
        addItem(TSkinAnimation::createFromList(id, entries));
    else if (k == "FONT")
        TSkinFont::createFromList(id, entries);
}

// Splits at spaces, tabs and newlines that fall outside double quotes, dropping the quote
// characters. Example: `TEXT = "Hi there"` gives [TEXT, =, Hi there]. A quoted empty value gives
// no token, because empty trimmed pieces are dropped.
std::vector<std::string> TGui::stworzListyTokenow(const std::string& text) {
    std::vector<std::string> tokens;
    std::string cur;
    bool quoted = false;
    auto finish = [&] {
        std::string t = Trim(cur);
        if (!t.empty()) tokens.push_back(std::move(t));
        cur.clear();
    };
    for (char c : text) {
        if (c == '"') {
            // Each quote flips the mode and is not copied, so `a"b c"d` becomes the single token
            // `ab cd`.
            quoted = !quoted;
        } else if (!quoted && (c == '\n' || c == ' ' || c == '\t')) {
            finish();
        } else {
            cur += c;
        }
    }
    // Flushes the last token when the text does not end in whitespace.
    finish();
    return tokens;
}

// depth counts the braces. Only the brace closing depth 1 ends a block, and that brace is dropped.
// Inner braces stay in the block. For example, [A, x, {, B, =, {, }, }] yields one block [A, x, {,
// B, =, {, }]. Tokens before the first brace join the block that follows. Braces must be separate
// tokens, since a token like "{x" is not compared.
std::vector<std::vector<std::string>> TGui::stworzBloki(const std::vector<std::string>& tokens) {
    std::vector<std::vector<std::string>> blocks;
    std::vector<std::string> cur;
    int depth = 0;
    for (const auto& t : tokens) {
        if (t == "{") {
            ++depth;
            cur.push_back(t);
        } else if (t == "}") {
            if (depth == 1) {
                depth = 0;
                blocks.push_back(std::move(cur));
                cur.clear();
            } else {
                cur.push_back(t);
                --depth;
            }
        } else {
            cur.push_back(t);
        }
    }
    // Tokens left after the last block-closing brace still form a final block.
    if (!cur.empty()) blocks.push_back(std::move(cur));
    return blocks;
}

// Reads the body three tokens at a time as KEY = VALUE. The middle token must be "="; otherwise
// the error reports the token found (empty at the end of the body). A trailing `KEY =` gets an
// empty value.
EntryList TGui::czytajWpisy(const std::vector<std::string>& body) {
    EntryList entries;
    std::size_t i = 0;
    while (i < body.size()) {
        const std::string& key = body[i];
        const std::string next = i + 1 < body.size() ? body[i + 1] : std::string();
        if (next != "=") fatalError("Nieprawidlowy wpis :" + next);
        const std::string value = i + 2 < body.size() ? body[i + 2] : std::string();
        entries.push_back(_createSimpleEntry(key, value));
        // The step of three assumes each value is one token, which quoting ensures for values
        // containing blanks.
        i += 3;
    }
    return entries;
}

void TGui::collectHotspots(std::vector<THotspot>& out) const {
    // The hit box is copied as last computed. Setting gui to this is what lets recordHotspots and
    // forgetHotspots find this GUI's entries.
    for (const auto& w : _listaObiektow) {
        THotspot h;
        h.id = w->_id;
        h.kind = "gui";
        h.widget = w->widgetName();
        h.x1 = w->dim.x1;
        h.y1 = w->dim.y1;
        h.x2 = w->dim.x2;
        h.y2 = w->dim.y2;
        h.visible = w->_v != 0;
        h.active = w->_a != 0;
        h.gui = this;
        out.push_back(std::move(h));
    }
}

GuiRef loadGui(const std::string& path) {
    // Checks the path as given, before Load resolves it with LocalizedPath.
    if (FileType(path) != 1) fatalError("Plik : " + path + " nie istenieje!");
    auto gui = std::make_shared<TGui>();
    gui->Load(path);
    return gui;
}

// ---- text helpers ----

std::string unquote(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '"') out += c;
    return out;
}

std::vector<std::string> splitText(const std::string& text, const std::string& separator,
                                   const std::string& open, const std::string& close) {
    std::vector<std::string> pieces;
    // An empty separator would match at every position without advancing i, so the whole text
    // comes back as one piece (none if the text is empty).
    if (separator.empty()) {
        if (!text.empty()) pieces.push_back(text);
        return pieces;
    }
    // Grouping applies only when both markers are single characters; otherwise they are ignored.
    const bool grouping = open.size() == 1 && close.size() == 1;
    bool inGroup = false;
    std::string cur;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (grouping && !inGroup && c == open[0]) {
            inGroup = true;
            ++i;
        } else if (grouping && inGroup && c == close[0]) {
            inGroup = false;
            ++i;
        } else if (!inGroup && text.compare(i, separator.size(), separator) == 0) {
            pieces.push_back(std::move(cur));
            cur.clear();
            i += separator.size();
        } else {
            cur += c;
            ++i;
        }
    }
    // Text ending in a separator therefore adds no empty last piece.
    if (!cur.empty()) pieces.push_back(std::move(cur));
    return pieces;
}

std::vector<std::string> dropEmpty(const std::vector<std::string>& pieces) {
    std::vector<std::string> out;
    for (const auto& p : pieces)
        if (!p.empty()) out.push_back(p);
    return out;
}

// No sign is accepted, so "-1" gives false.
bool isDigits(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// Example: `x {a} y {b}` with braces gives [a, b]. Quote characters inside a group are copied into
// it, and brackets inside quotes count as plain text.
std::vector<std::string> extractGroups(const std::string& text, char open, char close) {
    std::vector<std::string> groups;
    bool quoted = false;
    bool inGroup = false;
    std::string cur;
    auto bad = [&] {
        fatalError("BLAD! Nieprawidlowa definicja znacznika wewnatrz zmiennej _str$ :" + text);
    };
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && c == open) {
            // A second open bracket before the group closes is fatal.
            if (inGroup) bad();
            inGroup = true;
            cur.clear();
            continue;
        } else if (!quoted && c == close) {
            // A close bracket with no open group is fatal.
            if (!inGroup) bad();
            inGroup = false;
            groups.push_back(cur);
            continue;
        }
        if (inGroup) cur += c;
    }
    // A group still open at the end is fatal.
    if (inGroup) bad();
    return groups;
}

// Unlike extractGroups, this never fails. A stray close bracket is kept as text, an unclosed group
// drops the rest of the text, and quote characters outside groups are kept.
std::string removeGroups(const std::string& text, char open, char close) {
    std::string out;
    bool quoted = false;
    bool inGroup = false;
    for (char c : text) {
        if (c == '"') quoted = !quoted;
        if (!quoted && !inGroup && c == open) {
            inGroup = true;
            continue;
        }
        if (!quoted && inGroup && c == close) {
            inGroup = false;
            continue;
        }
        if (!inGroup) out += c;
    }
    return out;
}

// ---- value forms ----

const TSimpleEntry* findEntry(const EntryList& entries, const std::string& key) {
    const std::string want = Upper(key);
    const TSimpleEntry* found = nullptr;
    // Scanning does not stop at a match, so a repeated key yields its last value.
    for (const auto& e : entries)
        if (Upper(e._typ) == want) found = &e;
    return found;
}

std::string entryString(const EntryList& entries, const std::string& key, const std::string& def) {
    const TSimpleEntry* e = findEntry(entries, key);
    return e ? e->_value : def;
}

std::vector<int> entryNumbers(const EntryList& entries, const std::string& key, std::size_t count,
                              bool* found) {
    // The result is zero-filled, so "10" read with a count of 3 gives [10, 0, 0], and extra parts
    // beyond the count are ignored.
    std::vector<int> numbers(count, 0);
    const TSimpleEntry* e = findEntry(entries, key);
    if (found) *found = e != nullptr;
    if (!e) return numbers;
    // The split is at single blanks, so a double blank produces an empty piece that takes one
    // slot.
    const auto parts = splitText(unquote(e->_value), " ");
    for (std::size_t i = 0; i < count && i < parts.size(); ++i)
        numbers[i] = TextToInt(parts[i]);
    return numbers;
}

RGBRef entryColour(const EntryList& entries, const std::string& key, const RGBRef& def) {
    bool found = false;
    const auto n = entryNumbers(entries, key, 3, &found);
    if (!found) return def;
    // Only the red part is tested: "-1 50 50" gives no colour, while "255" alone gives (255, 0,
    // 0).
    if (n[0] == -1) return nullptr;
    return newRGB(n[0], n[1], n[2]);
}

bool entryFlag(const EntryList& entries, const std::string& key) {
    const TSimpleEntry* e = findEntry(entries, key);
    // An absent key reads true; a present value other than TRUE, such as "1" or "yes", reads
    // false.
    return !e || Upper(e->_value) == "TRUE";
}

std::string resolveText(const std::string& value) {
    const std::string t = unquote(value);
    // The length check keeps an empty text or a lone "[" from being treated as a reference.
    if (CharCount(t) >= 2 && t.front() == '[' && t.back() == ']') return TText::odczytajTekst(t);
    return t;
}

std::string entryText(const EntryList& entries, const std::string& key) {
    const TSimpleEntry* e = findEntry(entries, key);
    // An absent key gives an empty text, not a default.
    return e ? resolveText(e->_value) : std::string();
}

FontRef entryFont(const EntryList& entries, const std::string& key) {
    const TSimpleEntry* e = findEntry(entries, key);
    if (!e) return nullptr;
    // The id is looked up as written, and it is found only after its FONT block has been created.
    auto font = TSkinFont::getByID(e->_value);
    if (!font) fatalError("Nie znaleziono czcionki : " + e->_value);
    return font->_font;
}
