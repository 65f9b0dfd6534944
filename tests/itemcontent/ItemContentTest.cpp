// Checks of the item catalogue, the items screen and the shop as the game folder holds
// them after the content build: every file the item definitions name exists, every text
// they point at is there, the numbers make sense for the game, and the GUI definitions
// name exactly the buttons their screens react to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "datafiles/CfgFile.h"
#include "datafiles/TxtFile.h"
#include "gui/Button.h"
#include "gui/FatalError.h"
#include "gui/Gui.h"
#include "gui/Mouse.h"
#include "gui/TextWidget.h"
#include "platform/Graphics.h"
#include "support/ContentChecks.h"

namespace fs = std::filesystem;

namespace {

// A definition-file path split at "::".
std::vector<std::string> splitPath(const std::string& path) {
    // Splits at each "::" in turn: "zywnosc::art3::x" gives {"zywnosc", "art3", "x"}. A path
    // without "::" gives one part, and a trailing "::" gives an empty last part.
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (auto at = path.find("::"); at != std::string::npos; at = path.find("::", from)) {
        parts.push_back(path.substr(from, at - from));
        from = at + 2;
    }
    parts.push_back(path.substr(from));
    return parts;
}

// One item definition file: where its count, entries and text table are.
struct ItemFile {
    // Path relative to the game folder; catalogue() looks rows up by this exact string.
    std::string path;
    std::string txtKey;                 // entry naming the text table
    std::string countKey;               // number of entries
    std::string prefix;                 // entry group name without its number
    std::string nameKey;                // line of the name in the text table
    std::vector<std::string> fileKeys;  // entries naming files of the game folder
};

// Each row names its own count key, group prefix and name key, because the four files differ in
// how they spell them. Both the parameterised suite and catalogue() read this table.
const std::vector<ItemFile> kItemFiles = {
    {"data/zywnosc.dat", "zywnosc::txt", "zywnosc::ilosc", "zywnosc::art", "name", {"img", "animimg"}},
    {"data/inne.dat", "inne::txt", "inne::i", "inne::in", "tytul", {"img"}},
    {"data/kosmetyki.dat", "kosmetyki::txtFile", "kosmetyki::ilosc", "kosmetyki::kosm", "nazwa", {"img"}},
    {"data/zabawki.dat", "zabawki::txtFile", "zabawki::ilosc", "zabawki::toy", "nazwa", {"img", "model"}},
};

// Makes gtest show a parameter by its path.
void PrintTo(const ItemFile& f, std::ostream* os) {
    *os << f.path;
}

// A loaded item file with access to entry n's values.
struct Catalogue {
    std::shared_ptr<TCfgFile> cfg;
    std::string prefix;
    int count = 0;

    // The count is stored as a number and truncated to int. Entries are numbered from 1 to count.
    explicit Catalogue(const ItemFile& f) : cfg(loadCfgFile(f.path)), prefix(f.prefix) {
        count = static_cast<int>(cfg->getFloat(f.countKey));
    }
    // Entry 3 with prefix "zywnosc::art" and key "id" gives "zywnosc::art3::id".
    std::string key(int n, const std::string& k) const { return prefix + std::to_string(n) + "::" + k; }
    std::string str(int n, const std::string& k) const { return cfg->getString(key(n, k)); }
    float num(int n, const std::string& k) const { return cfg->getFloat(key(n, k)); }
    // Whether entry n's group exists and, with a key, holds that key.
    bool has(int n, const std::string& k = "") const {
        // The group path is built with a placeholder entry name and split at "::". An empty k asks
        // only whether the group exists.
        auto g = cfg->getGroup(splitPath(key(n, "x")));
        return g && (k.empty() || g->getEntry(k));
    }
    // Entry number of an id (letter case ignored), 0 when absent.
    int find(const std::string& id) const {
        for (int n = 1; n <= count; ++n)
            if (upper(str(n, "id")) == upper(id)) return n;
        return 0;
    }
};

Catalogue catalogue(const std::string& path) {
    for (const auto& f : kItemFiles)
        if (f.path == path) return Catalogue(f);
    // An unknown path records a non-fatal failure and falls back to the first file, so the calling
    // test keeps running.
    ADD_FAILURE() << "no item file " << path;
    return Catalogue(kItemFiles[0]);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// What every item file must hold.

class ItemDefinitionFiles : public ::testing::TestWithParam<ItemFile> {};

TEST_P(ItemDefinitionFiles, EveryEntryIsCompleteAndCounted) {
    const ItemFile& f = GetParam();
    ASSERT_TRUE(isFile(f.path)) << f.path;
    Catalogue c(f);
    ASSERT_TRUE(c.cfg->loaded()) << f.path << " does not parse";
    ASSERT_GT(c.count, 0) << f.countKey;
    // The loaders read exactly `count` entries: one more would be silently left out.
    EXPECT_FALSE(c.has(c.count + 1)) << f.path << " has entries beyond its count";

    // The text table's path is read from the item file itself, under txtKey.
    const std::string tablePath = c.cfg->getString(f.txtKey);
    ASSERT_TRUE(isFile(tablePath)) << f.path << ": text table " << tablePath;
    const auto table = loadTxtFile(tablePath);

    // Ids are stored upper-cased, so two ids differing only in letter case count as duplicates.
    std::set<std::string> ids;
    for (int n = 1; n <= c.count; ++n) {
        SCOPED_TRACE(f.path + " entry " + std::to_string(n));
        ASSERT_TRUE(c.has(n)) << "missing entry group";
        const std::string id = c.str(n, "id");
        EXPECT_FALSE(id.empty());
        EXPECT_TRUE(ids.insert(upper(id)).second) << "duplicate id " << id;
        EXPECT_GT(c.num(n, "cena"), 0) << id;
        EXPECT_TRUE(c.has(n, "nr")) << id;
        // Both the name key and "opis" hold line numbers into the text table; kBeyond is what
        // txtLine returns for a line past the table's end.
        for (const std::string& k : {f.nameKey, std::string("opis")}) {
            const int line = static_cast<int>(c.num(n, k));
            const std::string text = txtLine(table, line);
            EXPECT_NE(text, kBeyond) << id << "::" << k << " = " << line;
            EXPECT_FALSE(text.empty()) << id << "::" << k << " = " << line;
            // A '\r' left in the text would come from CRLF line endings in the table.
            EXPECT_EQ(text.find('\r'), std::string::npos) << id << "::" << k;
        }
        for (const auto& k : f.fileKeys)
            EXPECT_TRUE(isFile(c.str(n, k))) << id << "::" << k << " = " << c.str(n, k);
    }
}

// Each instance is named after its file stem, e.g. "data/zywnosc.dat" becomes "zywnosc".
INSTANTIATE_TEST_SUITE_P(ItemContent, ItemDefinitionFiles, ::testing::ValuesIn(kItemFiles),
                         [](const auto& info) { return fs::path(info.param.path).stem().string(); });

TEST(ItemCatalogue, IdsAreUniqueAcrossTheShop) {
    // The shop's tiles and the saved inventory name items by id alone.
    std::map<std::string, std::string> seen;
    for (const auto& f : kItemFiles) {
        Catalogue c(f);
        for (int n = 1; n <= c.count; ++n) {
            const std::string id = upper(c.str(n, "id"));
            // The map keeps the first file each upper-cased id appeared in; a repeat makes emplace
            // fail, and it->second names the earlier file.
            auto [it, fresh] = seen.emplace(id, f.path);
            EXPECT_TRUE(fresh) << id << " in " << f.path << " and " << it->second;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Food and drink: what a meal does to the dog's needs (0 to 100) and how it may poison.

TEST(ItemCatalogue, FoodAndDrinkFeedAndWater) {
    Catalogue c = catalogue("data/zywnosc.dat");
    std::set<int> foodClasses;
    int drinks = 0;
    for (int n = 1; n <= c.count; ++n) {
        const std::string id = c.str(n, "id");
        SCOPED_TRACE(id);
        const std::string typ = upper(c.str(n, "typ"));
        const int glod = static_cast<int>(c.num(n, "zmianaGlod"));
        const int pragnienie = static_cast<int>(c.num(n, "zmianaPragnienie"));
        // ASSERT ends the test at the first entry whose type is neither FOOD nor WATER, since the
        // checks below branch on it.
        ASSERT_TRUE(typ == "FOOD" || typ == "WATER") << typ;
        EXPECT_GT(c.num(n, "porcje"), 0);
        // Both changes are limited to magnitude 60, while the right one must be at least 15 for
        // its kind.
        EXPECT_LE(std::abs(glod), 60);
        EXPECT_LE(std::abs(pragnienie), 60);
        EXPECT_TRUE(c.has(n, "klasa"));
        // Only FOOD entries read klasa as a number, which must be 0, 1 or 2. Every other entry
        // counts as a drink.
        if (typ == "FOOD") {
            const int klasa = static_cast<int>(c.num(n, "klasa"));
            EXPECT_GE(klasa, 0);
            EXPECT_LE(klasa, 2);
            foodClasses.insert(klasa);
            EXPECT_GE(glod, 15) << "a meal must noticeably feed the dog";
        } else {
            ++drinks;
            EXPECT_GE(pragnienie, 15) << "a drink must noticeably water the dog";
        }
    }
    EXPECT_EQ(foodClasses, (std::set<int>{0, 1, 2}))
        << "food of every class: never, sometimes, rarely spoiled";
    // The catalogue must hold at least one drink alongside the food.
    EXPECT_GE(drinks, 1);
}

TEST(ItemCatalogue, OtherItemsAreFilmAndTreats) {
    Catalogue c = catalogue("data/inne.dat");
    std::set<std::string> kinds;
    for (int n = 1; n <= c.count; ++n) {
        const std::string typ = upper(c.str(n, "typ"));
        SCOPED_TRACE(c.str(n, "id"));
        // Exactly two kinds are allowed, and the final check requires both to appear at least
        // once.
        EXPECT_TRUE(typ == "FILM" || typ == "KOSCI") << typ;
        EXPECT_GT(c.num(n, "porcje"), 0) << "photos per roll or treats per pack";
        kinds.insert(typ);
    }
    EXPECT_EQ(kinds, (std::set<std::string>{"FILM", "KOSCI"}));
}

// The bath and brushing recognise their cosmetics by id and kind.
TEST(ItemCatalogue, CosmeticsTheCareScreensUse) {
    // find ignores letter case, so the lower-case brush ids match however the file spells them.
    Catalogue c = catalogue("data/kosmetyki.dat");
    const struct {
        const char* id;
        const char* typ;
    } needed[] = {
        {"ZWYKLEMYDLO", "MYDLO"},   {"MYDLOZAPACHOWE", "MYDLO"}, {"MYDLOLUKSUSOWE", "MYDLO"},
        {"PSIEPERFUMY", "PERFUMY"}, {"szczotka1", "SZCZOTKA"},   {"szczotka2", "SZCZOTKA"},
        {"szczotka3", "SZCZOTKA"},  {"szczotka4", "SZCZOTKA"},   {"szczotka5", "SZCZOTKA"},
        {"szczotka6", "SZCZOTKA"},
    };
    for (const auto& want : needed) {
        const int n = c.find(want.id);
        ASSERT_NE(n, 0) << want.id;
        EXPECT_EQ(upper(c.str(n, "typ")), want.typ) << want.id;
        // A usage count below 1 would leave the item worn out before its first use.
        EXPECT_GE(c.num(n, "zywotnosc"), 1) << want.id << " must last at least one use";
    }
}

TEST(ItemCatalogue, ToysHaveModelsAndScale) {
    Catalogue c = catalogue("data/zabawki.dat");
    for (const char* id : {"PILKA-GUM", "SZNOR"})
        EXPECT_NE(c.find(id), 0) << id;
    for (int n = 1; n <= c.count; ++n) {
        SCOPED_TRACE(c.str(n, "id"));
        // extension() keeps the dot, hence ".b3d" rather than "b3d".
        EXPECT_EQ(fs::path(c.str(n, "model")).extension(), ".b3d");
        EXPECT_GT(c.num(n, "small"), 0);
        EXPECT_GE(c.num(n, "zywotnosc"), 1);
    }
    // The rubber ball's texture is loaded by name beside its model.
    EXPECT_TRUE(isFile("gfx/3d/pilka_gum.png"));
}

// ---------------------------------------------------------------------------------------------
// The screens' own text tables.

TEST(ItemScreenTexts, TablesHaveEveryLine) {
    // Each table must have exactly the given number of lines, and each line from 1 to that count
    // must be non-empty and free of '\r'.
    const struct {
        const char* path;
        int lines;
    } tables[] = {{"txt/panel_items.txt", 26}, {"txt/tytuly.txt", 5}};
    for (const auto& t : tables) {
        ASSERT_TRUE(isFile(t.path)) << t.path;
        const auto table = loadTxtFile(t.path);
        EXPECT_EQ(table->lines(), t.lines) << t.path;
        for (int n = 1; n <= t.lines; ++n) {
            EXPECT_FALSE(txtLine(table, n).empty()) << t.path << " line " << n;
            EXPECT_EQ(txtLine(table, n).find('\r'), std::string::npos) << t.path << " line " << n;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// GUI definitions.

namespace {

struct GuiFile {
    std::string path;
    std::set<std::string> buttons;  // exactly these BUTTON ids
    std::set<std::string> texts;    // at least these TEXT ids
};

// An empty buttons set means the file must have no BUTTON block at all; an empty texts set puts no
// demand on its TEXT blocks.
const std::vector<GuiFile> kGuiFiles = {
    {"data/gui_przedmioty.gui", {"OK", "CANCEL", "SELL", "UP", "DOWN"}, {"TYTUL"}},
    {"data/gui_zakupy.gui", {"ANULUJ", "BUY", "ZYWNOSC", "INNE", "SPRZET", "KOSMETYKI", "ZABAWKI"}, {}},
    {"data/gui_panelZabawek.gui", {}, {}},
};

void PrintTo(const GuiFile& g, std::ostream* os) {
    *os << g.path;
}

}  // namespace

class ItemScreenGuiFiles : public ::testing::TestWithParam<GuiFile> {};

TEST_P(ItemScreenGuiFiles, BlocksNameTheScreensWidgetsAndExistingFiles) {
    const GuiFile& g = GetParam();
    ASSERT_TRUE(isFile(g.path)) << g.path;
    std::set<std::string> buttons, texts, fonts;
    // The file goes through TGui's own tokenizer and block builder. Each block must start with
    // kind, id and "{", and its remaining tokens are read as entries.
    for (const auto& block : TGui::stworzBloki(TGui::stworzListyTokenow(readWhole(g.path)))) {
        ASSERT_GE(block.size(), 3u);
        ASSERT_EQ(block[2], "{");
        const std::string kind = upper(block[0]), id = block[1];
        SCOPED_TRACE(g.path + ": " + kind + " " + id);
        const EntryList entries = TGui::czytajWpisy({block.begin() + 3, block.end()});
        // Fonts are collected in file order, so a FONT block must come before any widget that
        // names it, or the check below fails.
        if (kind == "FONT") {
            fonts.insert(upper(id));
            EXPECT_TRUE(isFile(entryString(entries, "URL"))) << entryString(entries, "URL");
            continue;
        }
        ASSERT_TRUE(kind == "BUTTON" || kind == "TEXT") << "unexpected kind";
        // Picks the set matching the block's kind, so a repeated id only counts as a duplicate
        // within the same kind.
        EXPECT_TRUE((kind == "BUTTON" ? buttons : texts).insert(upper(id)).second) << "duplicate id";
        if (kind == "BUTTON") {
            EXPECT_EQ(upper(entryString(entries, "TYP")), "SIMPLE_BUTTON");
            EXPECT_TRUE(isFile(entryString(entries, "GFX"))) << entryString(entries, "GFX");
        }
        if (auto font = findEntry(entries, "FONT")) {
            EXPECT_TRUE(fonts.count(upper(font->_value))) << font->_value;
        }
        bool found = false;
        const auto pos = entryNumbers(entries, "POSITION", 2, &found);
        EXPECT_TRUE(found);
        // Positions must lie within the 800 by 600 screen that the loading test opens.
        EXPECT_TRUE(pos[0] >= 0 && pos[0] <= 800 && pos[1] >= 0 && pos[1] <= 600) << pos[0] << " " << pos[1];
        for (const char* key : {"TXT", "DESCRIPTION"}) {
            if (!findEntry(entries, key)) continue;
            bool ok = false;
            // A TXT or DESCRIPTION value is resolved as a reference, which must succeed and yield
            // non-empty text inside its table.
            const std::string text = resolveReference(entryString(entries, key), ok);
            EXPECT_TRUE(ok) << key;
            EXPECT_FALSE(text.empty()) << key;
            EXPECT_NE(text, kBeyond) << key;
        }
    }
    // Buttons must match exactly, while texts need only include the listed ids.
    EXPECT_EQ(buttons, g.buttons);
    for (const auto& t : g.texts)
        EXPECT_TRUE(texts.count(t)) << "missing TEXT " << t;
}

INSTANTIATE_TEST_SUITE_P(ItemContent, ItemScreenGuiFiles, ::testing::ValuesIn(kGuiFiles),
                         [](const auto& info) { return fs::path(info.param.path).stem().string(); });

// The game's own loader takes the three files: fonts load, every button gets its picture.
TEST(ItemScreenGuiLoad, ScreensLoadWithTheirPictures) {
    // Headless graphics are opened only if none are open yet, and the test is skipped when that
    // fails.
    SetHeadless(true);
    if (!GraphicsOpen() && !Graphics(800, 600, 0)) GTEST_SKIP() << "no headless graphics";
    // With throwFatalError installed, a fatal loader error becomes an exception that
    // ASSERT_NO_THROW can report; the previous handler is put back afterwards.
    auto previous = setFatalErrorHandler(throwFatalError);
    for (const auto& g : kGuiFiles) {
        SCOPED_TRACE(g.path);
        GuiRef gui;
        ASSERT_NO_THROW(gui = loadGui(g.path));
        for (const auto& id : g.buttons) {
            auto b = gui->getItemAs<TButton>(id);
            ASSERT_TRUE(b) << id;
            // A loaded button must have a picture and a non-zero width.
            EXPECT_TRUE(b->_image) << id;
            EXPECT_GT(b->dim.w, 0) << id;
        }
        for (const auto& id : g.texts)
            EXPECT_TRUE(gui->getItemAs<TText>(id)) << id;
    }
    setFatalErrorHandler(previous);
}
