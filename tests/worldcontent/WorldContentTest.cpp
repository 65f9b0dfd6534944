// The places content as the game folder holds it after the content build: every picture a
// data file names is there, exits and placed pieces point at things that exist, the pieces
// with fixed hit boxes are drawn where those boxes are, and every text line named exists.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "datafiles/CfgFile.h"
#include "datafiles/TxtFile.h"
#include "platform/Text.h"

namespace fs = std::filesystem;

namespace {

// Root of the built game folder; every path the tests read (definition files, pictures, text
// tables and GUI files) is resolved against it.
const fs::path kGame = MERROW_GAME_DIR;

// Pixel dimensions of a picture; the zero default is what imageSize returns when it cannot read a
// header, so a width of 0 means missing or unrecognised.
struct Size {
    int w = 0, h = 0;
};

// Whole file as raw bytes. A file that cannot be opened gives an empty string, which imageSize
// then reports as 0 x 0.
std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Width and height from a PNG header or a JPEG frame header; 0 x 0 when unreadable.
Size imageSize(const fs::path& p) {
    const std::string b = readBytes(p);
    // Reads byte i as unsigned so that values above 0x7F do not turn negative when shifted and
    // combined.
    auto u8 = [&](size_t i) { return static_cast<unsigned char>(b[i]); };
    // PNG stores width then height as big-endian 32-bit numbers at bytes 16-19 and 20-23 of its
    // header chunk, so the file must be longer than 24 bytes before they are read.
    if (b.size() > 24 && b.compare(1, 3, "PNG") == 0)
        return {(u8(16) << 24) | (u8(17) << 16) | (u8(18) << 8) | u8(19),
                (u8(20) << 24) | (u8(21) << 16) | (u8(22) << 8) | u8(23)};
    // A JPEG starts with FF D8; the loop then walks its segments, each FF, a marker byte and a
    // two-byte big-endian length that counts itself but not the FF and marker.
    if (b.size() > 4 && u8(0) == 0xFF && u8(1) == 0xD8) {
        size_t i = 2;
        // The bound keeps the reads up to i + 8 inside the buffer; a file that ends before a frame
        // header falls out to 0 x 0.
        while (i + 9 < b.size()) {
            // A segment that does not start with FF means the walk has lost its place, so the size
            // is given up as unknown.
            if (u8(i) != 0xFF) return {};
            const int marker = u8(i + 1);
            const size_t len = (u8(i + 2) << 8) | u8(i + 3);
            // Markers C0-C3 are frame headers. After the length comes one precision byte, then
            // height at i + 5 and i + 6 and width at i + 7 and i + 8; the return swaps them into
            // Size's width-first order.
            if (marker >= 0xC0 && marker <= 0xC3)
                return {(u8(i + 7) << 8) | u8(i + 8), (u8(i + 5) << 8) | u8(i + 6)};
            // Skips the two marker bytes plus the segment's length. For example, a segment at i =
            // 2 with length 16 moves i to 20.
            i += 2 + len;
        }
    }
    return {};
}

// Declared early because Dat::has needs it; the definition comes later in the file.
std::vector<std::string> split(const std::string& text, const std::string& sep);

// A definition file of the game folder, with helpers for the numbered-group convention.
struct Dat {
    std::shared_ptr<TCfgFile> f;
    explicit Dat(const std::string& path) : f(loadCfgFile((kGame / path).string())) {}
    // True when the entry exists at all, whatever its value. A path with no "::" is looked up in
    // the file's top group; otherwise the group getGroup finds for the split parts is searched for
    // the last part.
    bool has(const std::string& path) const {
        const auto parts = split(path, "::");
        auto g = parts.size() == 1 ? f->_grupa : f->getGroup(parts);
        return g && g->getEntry(parts.back()) != nullptr;
    }
    std::string s(const std::string& path, int i = 0) const { return f->getString(path, i); }
    // Numbers are read as floats and truncated toward zero, so 2.9 in the file becomes 2.
    int n(const std::string& path, int i = 0) const { return static_cast<int>(f->getFloat(path, i)); }
};

// Text table by a path relative to the game folder; callers check its loaded flag or its line
// count themselves.
std::shared_ptr<TTxtFile> table(const std::string& path) {
    return loadTxtFile((kGame / path).string());
}

// GUI definitions: the blocks as kind, id and KEY = value pairs (quotes removed, as the game reads them).
struct GuiBlock {
    // kind is upper-cased by readGui, while id keeps the spelling of the file; findBlock compares
    // ids ignoring case.
    std::string kind, id;
    std::map<std::string, std::string> keys;
};

// Tokenises the whole file, then cuts it into blocks of the form kind id { KEY = value ... }. For
// example, button hide { gfx = "a b.png" } gives kind BUTTON, id hide and GFX mapped to "a b.png".
std::vector<GuiBlock> readGui(const std::string& path) {
    std::string text = readBytes(kGame / path);
    // A leading UTF-8 byte order mark would otherwise stick to the first block's kind.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    std::vector<std::string> tokens;
    std::string cur;
    // Inside quotes whitespace is kept as part of the token; the quote characters themselves are
    // dropped, so "a b" becomes one token a b.
    bool quoted = false;
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && (c == ' ' || c == '\t' || c == '\n' || c == '\r')) {
            if (!cur.empty()) tokens.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) tokens.push_back(cur);
    std::vector<GuiBlock> blocks;
    // Every block needs at least a kind, an id and one more token, which is taken to be the
    // opening brace.
    for (size_t i = 0; i + 2 < tokens.size();) {
        GuiBlock b{Upper(tokens[i]), tokens[i + 1], {}};
        // Starts after kind, id and the brace, and steps through KEY = value triples until the
        // closing brace.
        size_t j = i + 3;
        while (j < tokens.size() && tokens[j] != "}") {
            // A triple whose middle token is not = is stepped over without being stored. Only the
            // key is upper-cased; the value keeps its case.
            if (j + 2 < tokens.size() && tokens[j + 1] == "=") b.keys[Upper(tokens[j])] = tokens[j + 2];
            j += 3;
        }
        blocks.push_back(b);
        // Resumes after the closing brace; when a block has none, j has run past the end and the
        // outer loop stops.
        i = j + 1;
    }
    return blocks;
}

// First block whose id matches ignoring case, or null when there is none.
const GuiBlock* findBlock(const std::vector<GuiBlock>& blocks, const std::string& id) {
    for (const auto& b : blocks)
        if (Upper(b.id) == Upper(id)) return &b;
    return nullptr;
}

std::string num(int i) {
    return std::to_string(i);
}

// Pieces between separators, empty ones included. For example, "A 10 20" split on " " gives three
// parts, but "A  10 20" with a double space gives four. An empty text gives one empty string.
std::vector<std::string> split(const std::string& text, const std::string& sep) {
    std::vector<std::string> out;
    size_t at = 0;
    for (size_t next; (next = text.find(sep, at)) != std::string::npos; at = next + sep.size())
        out.push_back(text.substr(at, next - at));
    out.push_back(text.substr(at));
    return out;
}

// gtest builds a new fixture for each test, so the five definition files below are loaded again
// for every test.
class WorldContent : public ::testing::Test {
  protected:
    // Runs once before the suite, so that a missing content build shows up as one clear message.
    static void SetUpTestSuite() {
        ASSERT_TRUE(fs::exists(kGame / "data/lokacje.dat")) << "run the content build first";
    }
    Dat lok{"data/lokacje.dat"}, locs{"data/locs.dat"}, elem{"data/elementy.dat"},
        eq{"data/wyposarzenie.dat"}, sounds{"data/sounds.dat"};

    // Places are numbered from 1 to the count stored at lokacje::ilosc.
    int places() const { return lok.n("lokacje::ilosc"); }
    // Prefix of place n's group, for example "lokacje::lokacja3::" for n = 3; callers append the
    // key.
    std::string place(int n) const { return "lokacje::lokacja" + num(n) + "::"; }
    std::set<std::string> placeIds() const {
        std::set<std::string> ids;
        for (int n = 1; n <= places(); n++)
            ids.insert(Upper(lok.s(place(n) + "id")));
        return ids;
    }
    // If two entries share an id the later one overwrites the earlier, so the map can be smaller
    // than the equipment count; the catalogue test relies on that to catch duplicates.
    std::map<std::string, std::string> equipmentTypes() const {  // id -> typ
        std::map<std::string, std::string> m;
        for (int i = 1; i <= eq.n("equipment::ilosc"); i++)
            m[Upper(eq.s("equipment::equip" + num(i) + "::id"))] =
                Upper(eq.s("equipment::equip" + num(i) + "::typ"));
        return m;
    }
};

TEST_F(WorldContent, EveryPictureNamedByTheDataExists) {
    // Each picture path is paired with a label naming where it came from, which SCOPED_TRACE shows
    // when a check fails.
    std::vector<std::pair<std::string, std::string>> named;  // where, path
    for (int n = 1; n <= places(); n++)
        for (int k = 1; k <= lok.n(place(n) + "imgParts"); k++)
            named.push_back({place(n) + "img" + num(k), lok.s(place(n) + "img" + num(k))});
    for (int n = 1; n <= locs.n("locs::ilosc"); n++)
        named.push_back({"locs " + num(n), locs.s("locs::loc" + num(n) + "::img")});
    for (int n = 1; n <= elem.n("elementy::ilosc"); n++)
        named.push_back({"element " + num(n), elem.s("elementy::elem" + num(n) + "::img")});
    for (int n = 1; n <= eq.n("equipment::ilosc"); n++) {
        named.push_back({"equipment " + num(n), eq.s("equipment::equip" + num(n) + "::img")});
        named.push_back({"equipment offer " + num(n), eq.s("equipment::equip" + num(n) + "::buyimg")});
    }
    // Only GUI blocks that carry a GFX key name a picture.
    for (const char* gui : {"data/gui_main.gui", "data/gui_lokacje.gui"})
        for (const auto& b : readGui(gui))
            if (b.keys.count("GFX")) named.push_back({std::string(gui) + " " + b.id, b.keys.at("GFX")});
    // Pictures the code loads by fixed names.
    for (const char* p : {"gfx/gui/strzalka0.png",
                          "gfx/gui/strzalka1.png",
                          "gfx/gui/strzalka2.png",
                          "gfx/gui/strzalka3.png",
                          "gfx/gui/bok1.png",
                          "gfx/gui/srodek.png",
                          "gfx/gui/bok2.png",
                          "gfx/gui/lokacje/tlo.png",
                          "gfx/gui/lokacje/ramka_lokacje.png",
                          "gfx/gui/lokacje/panel_back.png",
                          "gfx/elementy/miska-gfx.png",
                          "gfx/particles/particle0.png",
                          "gfx/particles/particle1.png",
                          "gfx/particles/particle2.png",
                          "gfx/particles/star.png",
                          "gfx/particles/z.png",
                          "gfx/particles/woda.png",
                          "gfx/particles/banka.png",
                          "gfx/particles/med.png",
                          "gfx/particles/love.png"})
        named.push_back({"fixed", p});
    // A floor on the number of collected names, so that counts read as 0 (which would skip every
    // loop) fail the test instead of passing with nothing checked.
    ASSERT_GT(named.size(), 60u);
    for (const auto& [where, path] : named) {
        SCOPED_TRACE(where);
        // An empty name stops the test at once, because the path would resolve to the folder
        // itself.
        ASSERT_FALSE(path.empty());
        const Size s = imageSize(kGame / path);
        // A positive width shows both that the file exists and that its header was recognised; the
        // height is not checked here.
        EXPECT_GT(s.w, 0) << path << " is missing or not a PNG/JPEG";
    }
}

TEST_F(WorldContent, EveryPlaceIsDefinedWithItsBackgroundAndSound) {
    // Expected place ids with their layout and sound theme; a null sound means only that the theme
    // exists is checked, not which one it is.
    const struct {
        const char* id;
        bool wide;  // wider than the frame, so it scrolls
        const char* sound;
    } expected[] = {{"SALON", false, "dom"},
                    {"KUCHNIA", false, "dom"},
                    {"LAZIENKA", false, "dom"},
                    {"SYPIALNIA", false, "dom"},
                    {"OGROD", false, "ogrod"},
                    {"LAKA", true, "laka"},
                    {"PARK", true, "park"},
                    {"JEZIORO", false, "jezioro"},
                    {"WETERYNARZ", false, nullptr},
                    {"KOSMETYCZKA", false, nullptr},
                    {"KONKURSPIEKNOSCI", false, nullptr},
                    {"KONKURSPOSLUSZENSTWA", false, nullptr},
                    {"KONKURSAGILITY", false, nullptr}};
    // Theme ids from the sound file, counted by sounds::zi; each place's theme must be one of
    // them.
    std::set<std::string> themes;
    for (int i = 1; i <= sounds.n("sounds::zi"); i++)
        themes.insert(sounds.s("sounds::z" + num(i) + "::id"));
    // Upper-cased id mapped to the place number. Duplicate ids collapse into one entry, which the
    // size check just below detects.
    std::map<std::string, int> index;
    for (int n = 1; n <= places(); n++)
        index[Upper(lok.s(place(n) + "id"))] = n;
    EXPECT_EQ(index.size(), static_cast<size_t>(places())) << "place ids must be unique";
    for (const auto& e : expected) {
        SCOPED_TRACE(e.id);
        ASSERT_TRUE(index.count(e.id));
        // Using operator[] is safe here because the assertion above has already confirmed that the
        // key exists.
        const std::string p = place(index[e.id]);
        const int parts = lok.n(p + "imgParts");
        ASSERT_GE(parts, 1);
        // Backgrounds are vertical strips laid side by side; the first strip sets the height,
        // which must be 600, and the width every other strip must share.
        const Size first = imageSize(kGame / lok.s(p + "img1"));
        EXPECT_EQ(first.h, 600);
        for (int k = 2; k <= parts; k++)
            EXPECT_EQ(imageSize(kGame / lok.s(p + "img" + num(k))).w, first.w)
                << "strips must have one width";
        // Full background width. For example, two strips 400 wide give 800, which a non-scrolling
        // place must match exactly.
        const int width = parts * first.w;
        if (e.wide) {
            EXPECT_GT(width, 800);
        } else {
            EXPECT_EQ(width, 800);
        }
        // The place's sound theme, compared with the expected one only when the table names one.
        const std::string theme = lok.s(p + "sounds");
        EXPECT_TRUE(themes.count(theme)) << "unknown sound theme " << theme;
        if (e.sound) {
            EXPECT_EQ(theme, e.sound);
        }
        // The walking box: left < right and top < bottom, in floor units.
        EXPECT_LT(lok.n(p + "Box", 0), lok.n(p + "Box", 2));
        EXPECT_LT(lok.n(p + "Box", 1), lok.n(p + "Box", 3));
    }
}

TEST_F(WorldContent, ExitsLeadToPlacesThroughTheThreeButtons) {
    const auto ids = placeIds();
    // Exits are assigned to these three buttons, and no button may carry two exits within one
    // place.
    const std::set<std::string> buttons = {"LEFT", "RIGHT", "UP"};
    int total = 0;
    for (int n = 1; n <= places(); n++) {
        const std::string p = place(n);
        SCOPED_TRACE(lok.s(p + "id"));
        // Button names already used in the current place; insert returns false on a repeat.
        std::set<std::string> used;
        for (int e = 1; e <= lok.n(p + "exits"); e++, total++) {
            const std::string x = p + "exit" + num(e) + "::";
            EXPECT_TRUE(ids.count(Upper(lok.s(x + "goto")))) << "exit " << e << " leads nowhere";
            const std::string name = Upper(lok.s(x + "name"));
            EXPECT_TRUE(buttons.count(name)) << name;
            EXPECT_TRUE(used.insert(name).second) << "two exits on the button " << name;
            EXPECT_GE(lok.n(x + "kier"), 0);
            EXPECT_LE(lok.n(x + "kier"), 3);
            for (const char* key : {"box", "tekstPos", "przerzuc"})
                EXPECT_TRUE(lok.has(x + key)) << key;
            // Reading index 2 checks that przerzuc holds at least three values, as the message
            // requires.
            EXPECT_TRUE(lok.f->getString(x + "przerzuc", 2) != "") << "arrival needs x, z and angle";
        }
    }
    // Counted over all places together.
    EXPECT_GE(total, 8);
    // The house is connected: every room and the garden can be reached from the living room.
    std::map<std::string, std::vector<std::string>> graph;
    for (int n = 1; n <= places(); n++)
        for (int e = 1; e <= lok.n(place(n) + "exits"); e++)
            graph[Upper(lok.s(place(n) + "id"))].push_back(
                Upper(lok.s(place(n) + "exit" + num(e) + "::goto")));
    // Iterative depth-first search with a stack; seen is filled when a place is pushed, so cycles
    // between rooms are not followed again.
    std::set<std::string> seen = {"SALON"};
    std::vector<std::string> pending = {"SALON"};
    while (!pending.empty()) {
        const std::string at = pending.back();
        pending.pop_back();
        // operator[] creates an empty list for a place that has no exits, which simply adds no new
        // places to visit.
        for (const auto& to : graph[at])
            if (seen.insert(to).second) pending.push_back(to);
    }
    for (const char* room : {"KUCHNIA", "LAZIENKA", "SYPIALNIA", "OGROD"})
        EXPECT_TRUE(seen.count(room)) << room << " cannot be reached from SALON";
}

TEST_F(WorldContent, PlacedElementsAndEquipmentExist) {
    // Element ids known to elementy.dat, upper-cased so the comparisons ignore case.
    std::set<std::string> elements;
    for (int i = 1; i <= elem.n("elementy::ilosc"); i++)
        elements.insert(Upper(elem.s("elementy::elem" + num(i) + "::id")));
    const auto types = equipmentTypes();
    // What the starting house holds: one piece of each type, in its room.
    const struct {
        const char* place;
        std::vector<std::string> elems, types;
    } house[] = {{"SALON", {"TROFEA"}, {"SALON-SZAFKA"}},
                 {"KUCHNIA", {"MISKA-JEDZENIE", "MISKA-PICIE"}, {"KUCHNIA-LODOWKA"}},
                 {"LAZIENKA", {"WANNA"}, {"LAZIENKA-WANNA", "LAZIENKA-SZAFKA", "LAZIENKA-DYWAN"}},
                 {"SYPIALNIA", {"SPANIE"}, {"SYPIALNIA-KOSZYK"}},
                 {"OGROD", {"TOR"}, {}}};
    // Upper-cased place id mapped to the element ids and equipment types placed there.
    std::map<std::string, std::pair<std::vector<std::string>, std::vector<std::string>>> placed;
    for (int n = 1; n <= places(); n++) {
        const std::string p = place(n);
        SCOPED_TRACE(lok.s(p + "id"));
        // Binds references into the map entry, so the loops below fill the entry directly.
        auto& [es, ts] = placed[Upper(lok.s(p + "id"))];
        for (int k = 1; k <= lok.n(p + "elements"); k++) {
            const auto parts = split(lok.s(p + "elem" + num(k)), " ");
            // Stops this test at the first badly formed entry, since later checks index parts[0].
            ASSERT_EQ(parts.size(), 3u) << "elem" << k << " must be: id x y";
            EXPECT_TRUE(elements.count(Upper(parts[0]))) << parts[0];
            es.push_back(Upper(parts[0]));
        }
        std::set<std::string> seenTypes;
        // Each placed piece must exist in the catalogue, be the only piece of its type in the
        // place, and have a type that starts with the place id, for example KUCHNIA-LODOWKA in
        // KUCHNIA.
        for (int k = 1; k <= lok.n(p + "equip"); k++) {
            const std::string id = Upper(lok.s(p + "eq" + num(k)));
            ASSERT_TRUE(types.count(id)) << id;
            EXPECT_TRUE(seenTypes.insert(types.at(id)).second) << "two pieces of type " << types.at(id);
            EXPECT_EQ(types.at(id).rfind(Upper(lok.s(p + "id")), 0), 0u) << id << " belongs to another room";
            ts.push_back(types.at(id));
        }
    }
    for (const auto& h : house) {
        SCOPED_TRACE(h.place);
        // Copies the lists so that sorting compares them as unordered sets without changing
        // placed. A place absent from the data gives empty lists and fails against the expected
        // contents.
        auto [es, ts] = placed[h.place];
        std::sort(es.begin(), es.end());
        std::sort(ts.begin(), ts.end());
        auto we = h.elems, wt = h.types;
        std::sort(we.begin(), we.end());
        std::sort(wt.begin(), wt.end());
        EXPECT_EQ(es, we);
        EXPECT_EQ(ts, wt);
    }
    // The sleeping place must be the bedroom's first element: the dog walks to its first waypoint.
    for (int n = 1; n <= places(); n++)
        if (Upper(lok.s(place(n) + "id")) == "SYPIALNIA") {
            EXPECT_EQ(Upper(split(lok.s(place(n) + "elem1"), " ")[0]), "SPANIE");
            // The dog's own wish to sleep looks for the bedroom by this exact spelling;
            // every other lookup ignores letter case.
            EXPECT_EQ(lok.s(place(n) + "id"), "Sypialnia");
        }
}

TEST_F(WorldContent, FixedHitBoxesHaveTheirPicturesOnThem) {
    // Pieces hit-tested by a fixed rectangle instead of their picture: the picture must cover it.
    const struct {
        const char* typ;
        int x, y, w, h;
        bool exact;
    } boxes[] = {{"KUCHNIA-LODOWKA", 583, 67, 145, 238, true},
                 {"SYPIALNIA-KOSZYK", 450, 265, 232, 72, false}};
    for (const auto& box : boxes) {
        SCOPED_TRACE(box.typ);
        int pieces = 0;
        for (int i = 1; i <= eq.n("equipment::ilosc"); i++) {
            const std::string p = "equipment::equip" + num(i) + "::";
            if (Upper(eq.s(p + "typ")) != box.typ) continue;
            pieces++;
            // Top-left corner of the piece, read from the first two values of pozycja.
            const int x = eq.n(p + "pozycja", 0), y = eq.n(p + "pozycja", 1);
            const Size s = imageSize(kGame / eq.s(p + "img"));
            if (box.exact) {
                EXPECT_EQ(x, box.x);
                EXPECT_EQ(y, box.y);
                EXPECT_EQ(s.w, box.w);
                EXPECT_EQ(s.h, box.h);
            } else {
                EXPECT_LE(x, box.x);
                EXPECT_LE(y, box.y);
                EXPECT_GE(x + s.w, box.x + box.w);
                EXPECT_GE(y + s.h, box.y + box.h);
                EXPECT_LE(y + s.h, box.y + box.h + 10)
                    << "the basket stands on the floor at the box's bottom";
            }
        }
        // Counted over every model of the type, so at least two models are checked against the
        // same rectangle.
        EXPECT_GE(pieces, 2);
    }
}

TEST_F(WorldContent, EquipmentCatalogueOffersSeveralModelsPerType) {
    const struct {
        const char* typ;
        int models;
        std::vector<std::string> ids;  // ids other screens name
    } catalogue[] = {{"KUCHNIA-LODOWKA", 3, {}},
                     {"LAZIENKA-WANNA", 2, {"WANNA", "WANNA2"}},
                     {"LAZIENKA-SZAFKA", 3, {}},
                     {"LAZIENKA-DYWAN", 3, {}},
                     {"SYPIALNIA-KOSZYK", 3, {"KOSZYK", "KOSZYK1", "KOSZYK2"}},
                     {"SALON-SZAFKA", 3, {}}};
    const auto types = equipmentTypes();
    // Duplicate ids collapse in equipmentTypes, so the map is smaller than the stored count.
    EXPECT_EQ(types.size(), static_cast<size_t>(eq.n("equipment::ilosc"))) << "equipment ids must be unique";
    EXPECT_TRUE(types.count("DYWANIK"));
    // Shop numbers across the whole catalogue, used to detect repeats.
    std::set<int> numbers;
    for (int i = 1; i <= eq.n("equipment::ilosc"); i++) {
        const int nr = eq.n("equipment::equip" + num(i) + "::nr");
        EXPECT_TRUE(numbers.insert(nr).second) << "number " << nr << " used twice";
        EXPECT_TRUE(nr < 8 || nr > 11) << "numbers 8 to 11 belong to the garden's agility obstacles";
        const Size shop = imageSize(kGame / eq.s("equipment::equip" + num(i) + "::buyimg"));
        EXPECT_EQ(shop.w, 96);
        EXPECT_EQ(shop.h, 96);
    }
    // For each type: enough models, each at a different price, and the ids named by other screens
    // must belong to that type.
    for (const auto& c : catalogue) {
        SCOPED_TRACE(c.typ);
        std::set<int> prices;
        int models = 0;
        for (int i = 1; i <= eq.n("equipment::ilosc"); i++) {
            const std::string p = "equipment::equip" + num(i) + "::";
            if (Upper(eq.s(p + "typ")) != c.typ) continue;
            models++;
            prices.insert(eq.n(p + "cena"));
        }
        EXPECT_GE(models, c.models);
        // Prices collect in a set, so equal prices shrink it. For example, three models at 100,
        // 100 and 150 give two prices against three models.
        EXPECT_EQ(prices.size(), static_cast<size_t>(models)) << "models should differ in price";
        for (const auto& id : c.ids) {
            ASSERT_TRUE(types.count(id)) << id;
            EXPECT_EQ(types.at(id), c.typ);
        }
    }
    // Storage pieces give room for something.
    for (int i = 1; i <= eq.n("equipment::ilosc"); i++) {
        const std::string typ = Upper(eq.s("equipment::equip" + num(i) + "::typ"));
        // Only these three types are storage pieces and must give a positive capacity.
        if (typ == "KUCHNIA-LODOWKA" || typ == "LAZIENKA-SZAFKA" || typ == "SALON-SZAFKA") {
            EXPECT_GT(eq.n("equipment::equip" + num(i) + "::pojemnosc"), 0) << typ;
        }
    }
}

TEST_F(WorldContent, PanelTilesNamePlacesByCategory) {
    const auto ids = placeIds();
    // The category each panel tile must have; comparing the whole map also fails when a tile is
    // missing, extra or listed twice.
    const std::map<std::string, int> category = {
        {"SALON", 0},         {"KUCHNIA", 0},    {"LAZIENKA", 0},         {"SYPIALNIA", 0},
        {"OGROD", 0},         {"WETERYNARZ", 1}, {"KOSMETYCZKA", 1},      {"LAKA", 2},
        {"PARK", 2},          {"JEZIORO", 2},    {"KONKURSPIEKNOSCI", 3}, {"KONKURSPOSLUSZENSTWA", 3},
        {"KONKURSAGILITY", 3}};
    std::map<std::string, int> tiles;
    // Each tile is drawn with this picture centred on its position, so its half-width and
    // half-height bound the tile.
    const Size back = imageSize(kGame / "gfx/gui/lokacje/panel_back.png");
    for (int n = 1; n <= locs.n("locs::ilosc"); n++) {
        const std::string p = "locs::loc" + num(n) + "::";
        const std::string id = Upper(locs.s(p + "id"));
        SCOPED_TRACE(id);
        EXPECT_TRUE(ids.count(id));
        tiles[id] = locs.n(p + "cat");
        // The tile and its name (25 px under the tile, about 16 px high) stay on the paper of the
        // frame drawn at (76, 103): the paper spans x 92-708, y 119-485.
        const int x = locs.n(p + "position", 0), y = locs.n(p + "position", 1);
        // Integer halving rounds an odd size down. For example, a tile 100 wide at x = 142 starts
        // exactly at 92.
        EXPECT_GE(x - back.w / 2, 92);
        EXPECT_LE(x + back.w / 2, 708);
        EXPECT_GE(y - back.h / 2, 119);
        // The bottom edge includes the name under the tile: the tile's half-height plus 25 plus 16
        // must stay at or above 485.
        EXPECT_LE(y + back.h / 2 + 25 + 16, 485);
    }
    // A repeated tile id overwrites its earlier category, so duplicates also make this comparison
    // fail.
    EXPECT_EQ(tiles, category);
}

TEST_F(WorldContent, EveryTextLineNamedExists) {
    // Each definition file names its text table with one key and numbers its entries under group +
    // index; every entry's name and description line must exist in that table and be non-empty.
    const struct {
        Dat* file;
        std::string tablePath, count, group;
        std::vector<std::string> keys;
    } refs[] = {{&elem, "elementy::txt", "elementy::ilosc", "elementy::elem", {"name", "opis"}},
                {&eq, "equipment::txtFile", "equipment::ilosc", "equipment::equip", {"name", "opis"}}};
    for (const auto& r : refs) {
        // The table path is read from the definition file, then resolved against the game folder.
        const auto t = table(r.file->s(r.tablePath));
        ASSERT_TRUE(t->loaded) << r.tablePath;
        for (int i = 1; i <= r.file->n(r.count); i++)
            for (const auto& k : r.keys) {
                const int line = r.file->n(r.group + num(i) + "::" + k);
                // Lines are counted from 1; the range check comes first, so txt is never indexed
                // out of range.
                EXPECT_TRUE(line >= 1 && line <= t->lines() && !t->txt[line - 1].empty())
                    << r.group << i << "::" << k;
            }
    }
    for (int n = 1; n <= places(); n++) {
        const std::string p = place(n);
        const auto t = table(lok.s(p + "txt"));
        ASSERT_TRUE(t->loaded);
        // Title and description lines of the place, plus one line per exit, all from the place's
        // own table.
        std::vector<int> lines = {lok.n(p + "tytul"), lok.n(p + "opis")};
        for (int e = 1; e <= lok.n(p + "exits"); e++)
            lines.push_back(lok.n(p + "exit" + num(e) + "::tekst"));
        for (int line : lines)
            EXPECT_TRUE(line >= 1 && line <= t->lines() && !t->txt[line - 1].empty())
                << p << " line " << line;
    }
    // Tables the screens read by fixed line numbers.
    const struct {
        const char* path;
        int from, to;
    } fixed[] = {{"txt/main.txt", 1, 39}, {"txt/lokacje.txt", 35, 41}};
    // Here a line made only of whitespace also counts as empty, because of the Trim.
    for (const auto& f : fixed) {
        const auto t = table(f.path);
        ASSERT_GE(t->lines(), f.to) << f.path;
        for (int i = f.from; i <= f.to; i++)
            EXPECT_FALSE(Trim(txtLine(t, i)).empty()) << f.path << ":" << i;
    }
    // Tooltips that point into text tables.
    for (const char* gui : {"data/gui_main.gui", "data/gui_lokacje.gui"})
        for (const auto& b : readGui(gui)) {
            // Blocks without a description, and descriptions that do not start with '[', are not
            // table references and are skipped.
            if (!b.keys.count("DESCRIPTION")) continue;
            const std::string d = b.keys.at("DESCRIPTION");
            if (d.size() < 2 || d.front() != '[') continue;
            const auto parts = split(d.substr(1, d.size() - 2), "|");
            ASSERT_EQ(parts.size(), 2u) << d;
            const auto t = table(parts[0]);
            // A part that is not a number makes stoi throw, which gtest reports as an error for
            // this test.
            const int line = std::stoi(parts[1]);
            // Only the range is checked for tooltips, not whether the line is empty.
            EXPECT_TRUE(line >= 1 && line <= t->lines()) << gui << " " << b.id;
        }
}

TEST_F(WorldContent, ScreensFindTheirButtons) {
    // Each screen's button ids must name a BUTTON block with a TYP and a POSITION; the ids match
    // ignoring case.
    const struct {
        const char* gui;
        std::vector<std::string> ids;
    } screens[] = {
        {"data/gui_main.gui",
         {"panel", "panelZegara", "panelKasy", "potrzeby", "cechy", "hide", "show", "foto", "zabawki", "kosc",
          "przywolaj", "przedmioty", "zakupy", "lokacje", "kalendarz", "main", "left", "right", "up"}},
        {"data/gui_lokacje.gui", {"dom", "zabiegi", "spacer", "konkursy", "go", "exit"}}};
    for (const auto& s : screens) {
        const auto blocks = readGui(s.gui);
        for (const auto& id : s.ids) {
            const GuiBlock* b = findBlock(blocks, id);
            ASSERT_NE(b, nullptr) << s.gui << ": " << id;
            EXPECT_EQ(b->kind, "BUTTON") << id;
            EXPECT_TRUE(b->keys.count("TYP") && b->keys.count("POSITION")) << id;
        }
    }
    // The panel pieces do not change under the pointer: their two cells are one picture twice.
    const auto mainBlocks = readGui("data/gui_main.gui");
    // A blend button's picture holds its two cells stacked vertically, so an odd height could not
    // be split into two equal halves.
    for (const char* id : {"panel", "panelZegara", "panelKasy"}) {
        const GuiBlock* b = findBlock(mainBlocks, id);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(Upper(b->keys.at("TYP")), "BLEND_BUTTON") << id;
        const Size s = imageSize(kGame / b->keys.at("GFX"));
        EXPECT_EQ(s.h % 2, 0) << id;
    }
}

}  // namespace
