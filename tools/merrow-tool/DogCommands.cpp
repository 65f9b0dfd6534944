// contact-sheet: rendered frames of the dogs for review. Every breed standing, one animation
// sampled over time, or the dogs posed as the game's screens pose them (with the shadow).
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>

#include "Commands.h"
#include "datafiles/CfgFile.h"
#include "engine3d/Entity.h"
#include "engine3d/Mesh.h"
#include "platform/Font.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "platform/Pixmap.h"

namespace {

// One breed from data/rasy.dat: its model and texture paths, its scale, its yaw offset, and the
// numeric placement keys that readBreeds copies into values.
struct SheetBreed {
    std::string id, mesh, texture;
    float scale = 1;
    float yaw = 0;                        // the model file's yaw offset
    // This map is filled only from kKeys in readBreeds. The shadow code reads it with at(), which
    // throws on a missing key, so any key that code needs must be in that list.
    std::map<std::string, float> values;  // every numeric key of the breed
};

// A clip given as a frame range. trick marks clips from the sztuczki section, which are played on
// the breed's model file with the _sztuczki.b3d suffix.
struct SheetAnim {
    std::string id;
    float start = 0, end = 0;
    bool trick = false;
};

// How a screen of the game places the dog, its mesh scale and its shadow.
struct Screen {
    const char* name;
    // The position and the rotation in degrees given to the dog's model. The breed's own yaw
    // offset is added to yaw.
    float x, y, z, pitch, yaw, roll;
    float meshScale;     // times the breed scale
    const char* shadow;  // key stem of the shadow values, "" for the house rule, null for none
    // Used only by the house rule (an empty stem), where it scales both the shadow's Y/Z offset
    // and its size.
    float shadowK;
    bool carousel = false;
};

// Each entry is one screen selectable with --screen, matched by its exact name.
const Screen kScreens[] = {
    {"dom", 0, 0, -300, 0, 330, 0, 0.5f, "", 0.5f},
    {"kapiel", -139, -307, 820, 4, 222, -8, 2.0f, "cienKapieli", 1.0f},
    {"szczotkowanie", 220, -307, 292, 3, 235, -8, 2.0f, "cienSzczotkowania", 1.0f},
    {"tor", 0, 0, -200, 0, 0, -30, 0.5f, "cienToru", 1.0f},
    {"posluszenstwo", 0, -200, -160, 0, 230, 0, 1.0f, "cienKonkursuPosluszenstwa", 1.0f},
    {"pieknosc", 0, -407, 820, 4, 222, -8, 3.0f, "cienKonkursuPieknosci", 1.0f},
    {"uczenie", 42, 167, -114, 7, 303, -9, 1.5f, nullptr, 0},
    {"przeciaganie", 42, 0, 300, 7, 303, -9, 0.5f, nullptr, 0},
    {"podium", 0, 100, 100, 33, 270, 0, 1.0f, nullptr, 0},
    {"weterynarz", 1050, -560, 500, -12, 225, 0, 2.0f, nullptr, 0},
    {"kosmetyczka", 1050, -560, 500, -12, 225, 0, 2.0f, nullptr, 0},
    // The breed carousel sets its dogs out itself (namespace carousel below).
    {"karuzela", 0, 0, 0, 0, 0, 0, 0.7f, nullptr, 0, true},
};

// The new game's breed carousel as its screen sets it up: every breed in the order of
// data/rasy.dat on a ring of 15 slots, the breed in front at slot 10 stepped out towards the
// camera and a little larger, each turned three-quarters to the camera along its line of sight,
// standing on the lawn, breathing; the camera level, a little left of the ring's centre.
namespace carousel {
constexpr float kCx = -620, kCy = -505, kCz = 4154;  // the ring's centre, cy the lawn
constexpr float kWw = 2073, kHh = 4000;              // its radii along x and z
constexpr float kCamX = -680, kCamY = 0, kCamZ = -1000;
// 360 degrees over the 15 slots of the ring.
constexpr float kSlotAngle = 24;
constexpr int kSlots = 15, kFront = 10;
constexpr float kWysun = 154, kRosnie = 0.08f;  // the front dog's step out and growth
constexpr float kShown = 1;                     // slots in view on each side of the front
constexpr float kMeshScale = 0.7f;              // times the breed scale
// kPrzodem is the ring angle of the front slot, since slot 10 lands at 270. kTrzyCzwarte is the
// extra turn away from facing the camera.
constexpr float kPrzodem = 270, kTrzyCzwarte = 40;
constexpr const char* kClip = "oddychanie";
constexpr const char* kBackdrop = "gfx/gui/mainMenu/nowaGra.png";
constexpr float kDeg = 3.14159265358979f / 180;

// shown is the dog's opacity, from 0 to 1. A dog whose shown is 0 or less is not drawn.
struct Place {
    float x, y, z, yaw, scale, shown;
};

// Breed number `breed` (1-based) on the ring turned so that number `front` stands in front.
Place place(int breed, int front, int breeds, float ms, float floorOffset) {
    // The ring has 15 slots, or one slot per breed when there are more breeds than that.
    const int slots = std::max(kSlots, breeds);
    // The front breed lands on kFront, and the others keep their order relative to it, wrapped
    // into 1..slots. For example, with 12 breeds and front 3, breed 1 gets 1+10-3=8, and breed 9
    // gets 16, which wraps to 1.
    int slot = breed + kFront - front;
    while (slot < 1)
        slot += slots;
    while (slot > slots)
        slot -= slots;
    // Slot 10 gives 30+240=270, the front; slot 1 gives 54; slot 15 gives 390, which wraps to 30.
    // Adding 720 keeps fmod's argument positive.
    const float angle = std::fmod(30.0f + slot * kSlotAngle + 720.0f, 360.0f);
    Place p;
    p.x = std::cos(angle * kDeg) * kWw + kCx;
    p.z = std::sin(angle * kDeg) * kHh + kCz;
    // This is the distance from the front, counted in slots. Slot 10 gives 0 and slots 9 and 11
    // (246 and 294 degrees) give 1. Only a dog less than one slot from the front grows and steps
    // out; at 0 its scale is ms×1.08 and it moves 154 towards the camera's side in z.
    const float fromFront = std::fabs(angle - 270) / kSlotAngle;
    p.scale = ms;
    if (fromFront < 1) {
        p.scale = ms * (1 + kRosnie * (1 - fromFront));
        p.z -= kWysun * (1 - fromFront);
    }
    // With kShown 1 this is 2 minus fromFront, clamped. The front dog and its two neighbours get
    // 1, and a dog two slots away gets 0 and is skipped.
    p.shown = std::clamp(kShown + 1 - fromFront, 0.0f, 1.0f);
    // The dog's bearing from the camera in the x-z plane is subtracted from 230 (kPrzodem less
    // kTrzyCzwarte). Each dog's turn therefore follows its own line of sight instead of one shared
    // angle.
    p.yaw = kPrzodem - kTrzyCzwarte - std::atan2(p.x - kCamX, p.z - kCamZ) / kDeg;
    // floorOffset is the negated lowest y of the unscaled model. Multiplying it by the dog's scale
    // puts the scaled model's lowest point on the lawn at kCy.
    p.y = kCy + floorOffset * p.scale;
    return p;
}

// The frame of the breathing clip breed number `breed` (1-based) starts the carousel on.
float startFrame(int breed, float start, float end) {
    // Staggers the ring's clips by 7 frames per breed. For example, breed 3 with a 0..20 clip
    // starts at 0 + fmod(21, 20) = 1.
    return start + std::fmod(static_cast<float>(breed) * 7.0f, end - start);
}
}  // namespace carousel

// Breeds are read as rasy::rasa1 up to rasy::rasaN, with N taken from rasy::ilosc. A missing or
// unreadable file gives an empty list, which the command reports as an error.
std::vector<SheetBreed> readBreeds() {
    std::vector<SheetBreed> out;
    auto rasy = loadCfgFile("data/rasy.dat");
    if (!rasy || !rasy->loaded()) return out;
    const int n = static_cast<int>(rasy->getFloat("rasy::ilosc"));
    // The first breed that uses a mesh fixes that mesh's yaw offset. Later breeds sharing the mesh
    // reuse the stored value and never read their own dodajnikKata.
    std::map<std::string, float> meshYaw;
    static const char* const kKeys[] = {"scale",
                                        "dodajnikCieniaY",
                                        "dodajnikCieniaZ",
                                        "pozycja0",
                                        "pozycja1",
                                        "pozycja2",
                                        "cienKapieliX",
                                        "cienKapieliY",
                                        "cienKapieliZ",
                                        "cienKapieliS",
                                        "cienSzczotkowaniaX",
                                        "cienSzczotkowaniaY",
                                        "cienSzczotkowaniaZ",
                                        "cienSzczotkowaniaS",
                                        "cienToruX",
                                        "cienToruY",
                                        "cienToruZ",
                                        "cienToruS",
                                        "cienKonkursuPosluszenstwaX",
                                        "cienKonkursuPosluszenstwaY",
                                        "cienKonkursuPosluszenstwaZ",
                                        "cienKonkursuPosluszenstwaS",
                                        "cienKonkursuPieknosciX",
                                        "cienKonkursuPieknosciY",
                                        "cienKonkursuPieknosciZ",
                                        "cienKonkursuPieknosciS"};
    for (int i = 1; i <= n; ++i) {
        const std::string p = "rasy::rasa" + std::to_string(i) + "::";
        SheetBreed b;
        b.id = rasy->getString(p + "id");
        b.mesh = rasy->getString(p + "mesh");
        b.texture = rasy->getString(p + "tex1");
        for (const char* key : kKeys)
            b.values[key] = rasy->getFloat(p + key);
        b.scale = b.values["scale"];
        if (!meshYaw.count(b.mesh)) meshYaw[b.mesh] = rasy->getFloat(p + "dodajnikKata");
        b.yaw = meshYaw[b.mesh];
        out.push_back(b);
    }
    return out;
}

// Normal clips come first and tricks after, both in file order. Normal clips read their last frame
// from the key "End" and tricks from "end"; the trick count is read from sztuczki::i.
std::vector<SheetAnim> readAnims() {
    std::vector<SheetAnim> out;
    auto file = loadCfgFile("data/animacje.dat");
    if (!file || !file->loaded()) return out;
    const int n = static_cast<int>(file->getFloat("animacje::ilosc"));
    for (int k = 1; k <= n; ++k) {
        const std::string p = "animacje::anim" + std::to_string(k) + "::";
        out.push_back(
            {file->getString(p + "id"), file->getFloat(p + "start"), file->getFloat(p + "End"), false});
    }
    const int t = static_cast<int>(file->getFloat("sztuczki::i"));
    for (int k = 1; k <= t; ++k) {
        const std::string p = "sztuczki::sztuczka" + std::to_string(k) + "::";
        out.push_back(
            {file->getString(p + "id"), file->getFloat(p + "start"), file->getFloat(p + "end"), true});
    }
    return out;
}

// Each char is cast to unsigned char before toupper, because toupper is undefined for negative
// values other than EOF.
std::string upper(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Parses text such as "400x300" into w=400 and h=300. Any stoi exception becomes false, and each
// side must lie between 32 and 2048.
bool parseSize(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    try {
        w = std::stoi(text.substr(0, x));
        h = std::stoi(text.substr(x + 1));
    } catch (const std::exception&) {
        return false;
    }
    return w >= 32 && h >= 32 && w <= 2048 && h <= 2048;
}

// One picture on the sheet. yaw is used only in the views without a screen, and label is drawn in
// the picture's top-left corner.
struct Cell {
    const SheetBreed* breed;
    float frame;
    bool trick;
    std::string label;
    float yaw = 0;
};

}  // namespace

// Parses the options, reads the breed and clip tables, and turns the chosen breeds, clips, frames,
// yaws and screens into a list of cells. It then starts a headless renderer, loads each needed
// model once, and for every cell poses the entities, renders at renderW×renderH and copies the
// frame into its place on one sheet. The sheet is written as a PNG. Exit 2 means bad options or
// names; exit 1 means missing data, models, bones, graphics, or a failed write.
int cmdContactSheet(const ToolArgs& args) {
    const char* usage =
        "usage: merrow-tool contact-sheet OUT.png [--breed ID[,ID...]|all] [--anim "
        "NAME[,NAME...]|all|tricks] [--screen NAME[,NAME...]|all]\n"
        "       [--frames N] [--columns N] [--cell WxH] [--yaw DEG[,DEG...]] [--zoom Z] [--view body|head]\n"
        "       [--toy MODEL]  (a toy model held at the dog's origin, as the game attaches it)\n"
        "       [--closeup]  (each breed's head filling its cell, front and three-quarter side by side)\n";
    std::string out = args[0], breedArg, animArg, screenArg;
    int frames = 12, columns = 0, cellW = 240, cellH = 180;
    std::vector<float> yaws = {-25};
    bool cellGiven = false;
    float zoom = 1;
    bool headShot = false, closeup = false;
    bool yawsGiven = false;
    std::string toyArg;
    // Options come as option-value pairs, so i advances by 2. --closeup takes no value, and its
    // decrement cancels half of that step.
    for (size_t i = 1; i < args.size(); i += 2) {
        if (args[i] == "--closeup") {
            closeup = true;
            --i;  // a switch without a value
            continue;
        }
        // An option left without a value, and any unknown option, ends the command with the usage
        // text and exit code 2.
        if (i + 1 >= args.size()) {
            std::cerr << usage;
            return kExitUsage;
        }
        const std::string& key = args[i];
        const std::string& value = args[i + 1];
        // Every stoi or stof failure lands in the catch below, as do the explicit invalid_argument
        // throws. Numbers that do parse are clamped: frames to 1..200, columns to 1..50, zoom to
        // 0.2..10.
        try {
            if (key == "--breed")
                breedArg = value;
            else if (key == "--anim")
                animArg = value;
            else if (key == "--screen")
                screenArg = value;
            else if (key == "--frames")
                frames = std::clamp(std::stoi(value), 1, 200);
            else if (key == "--columns")
                columns = std::clamp(std::stoi(value), 1, 50);
            else if (key == "--toy")
                toyArg = value;
            else if (key == "--zoom")
                zoom = std::clamp(std::stof(value), 0.2f, 10.0f);
            else if (key == "--view") {
                if (value != "head" && value != "body") throw std::invalid_argument(value);
                headShot = value == "head";
            } else if (key == "--yaw") {
                yaws.clear();
                std::stringstream list(value);
                // For example, "-25,30" gives two angles, and each yaw becomes its own cell for
                // every frame.
                for (std::string y; std::getline(list, y, ',');)
                    yaws.push_back(std::stof(y));
                if (yaws.empty()) throw std::invalid_argument(value);
                yawsGiven = true;
            } else if (key == "--cell") {
                if (!parseSize(value, cellW, cellH)) throw std::invalid_argument(value);
                cellGiven = true;
            } else {
                throw std::invalid_argument(key);
            }
        } catch (const std::exception&) {
            std::cerr << usage;
            return kExitUsage;
        }
    }

    // A closeup cannot be combined with --screen, and it overrides --view head. Without --yaw it
    // uses two angles, and without --cell it uses 320×320 cells.
    if (closeup) {
        if (!screenArg.empty()) {
            std::cerr << usage;
            return kExitUsage;
        }
        headShot = false;
        if (!yawsGiven) yaws = {-90, -50};  // facing the camera, and turned 40 degrees to its left
        if (!cellGiven) cellW = cellH = 320;
    }

    const std::vector<SheetBreed> allBreeds = readBreeds();
    const std::vector<SheetAnim> anims = readAnims();
    // Both tables are required even for a plain breed sheet, because the default clip comes from
    // data/animacje.dat.
    if (allBreeds.empty() || anims.empty()) {
        std::cerr << "contact-sheet: data/rasy.dat or data/animacje.dat is missing or empty\n";
        return kExitFileMissing;
    }
    std::vector<const SheetBreed*> breeds;
    // When only --anim is given, one breed is shown: the first in rasy.dat. Otherwise, no --breed
    // or "all" means every breed in file order.
    if (breedArg.empty() && !animArg.empty() && screenArg.empty()) {
        breeds.push_back(&allBreeds.front());
    } else if (breedArg.empty() || breedArg == "all") {
        for (const SheetBreed& b : allBreeds)
            breeds.push_back(&b);
    } else {
        std::stringstream list(breedArg);
        // Ids are compared case-insensitively, and an unknown id exits with code 2. A repeated id
        // is kept, and each repeat gets its own cells.
        for (std::string id; std::getline(list, id, ',');) {
            auto it = std::find_if(allBreeds.begin(), allBreeds.end(),
                                   [&](const SheetBreed& b) { return upper(b.id) == upper(id); });
            if (it == allBreeds.end()) {
                std::cerr << "contact-sheet: no breed " << id << "\n";
                return kExitUsage;
            }
            breeds.push_back(&*it);
        }
    }
    // One or more animations (a comma list, or "all" normal ones, or "tricks").
    std::vector<const SheetAnim*> wantedAnims;
    {
        std::vector<std::string> names;
        // With no --anim, the clip named "nic" is used, as a single frame at its start.
        if (animArg.empty())
            names.push_back("nic");
        else if (animArg == "all" || animArg == "tricks") {
            for (const SheetAnim& a : anims)
                if (a.trick == (animArg == "tricks")) names.push_back(a.id);
        } else {
            std::stringstream list(animArg);
            for (std::string n; std::getline(list, n, ',');)
                names.push_back(n);
        }
        for (const std::string& n : names) {
            const SheetAnim* found = nullptr;
            // A name of both files means the normal clip, except in the trick sheet.
            const bool wantTrick = animArg == "tricks";
            // The first matching clip is taken. A later match replaces it only if the found clip
            // is of the wrong kind and the new one is of the wanted kind. So a name present in
            // both sections gives the normal clip in a list or with "all", and the trick with
            // "tricks".
            for (const SheetAnim& a : anims)
                if (upper(a.id) == upper(n) &&
                    (!found || (found->trick != wantTrick && a.trick == wantTrick)))
                    found = &a;
            if (!found) {
                std::cerr << "contact-sheet: no animation " << n << "\n";
                return kExitUsage;
            }
            wantedAnims.push_back(found);
        }
    }
    std::vector<const Screen*> screens;
    // Names are matched with a comma on each side, so one name cannot match inside a longer one.
    // Matching is case-sensitive. Unknown names in a list are ignored unless none of the names
    // matches.
    for (const Screen& s : kScreens)
        if (!screenArg.empty() &&
            (screenArg == "all" ||
             ("," + screenArg + ",").find(std::string(",") + s.name + ",") != std::string::npos))
            screens.push_back(&s);
    if (!screenArg.empty() && screens.empty()) {
        std::cerr << "contact-sheet: no screen " << screenArg << "\n";
        return kExitUsage;
    }

    // The cells: per screen and breed, or per breed and sampled frame.
    std::vector<Cell> cells;
    std::vector<const Screen*> cellScreens;
    const bool sampled = !animArg.empty();
    // Cells are ordered by clip, then breed, then frame, then yaw or screen. cellScreens runs
    // parallel to cells, holding null for cells without a screen.
    for (const SheetAnim* anim : wantedAnims) {
        for (const SheetBreed* b : breeds) {
            const int count = sampled ? frames : 1;
            for (int k = 0; k < count; ++k) {
                // Frames are spread evenly and include both ends. For a 0..22 clip with 12 frames,
                // k=1 gives 2 and k=11 gives 22.
                const float f =
                    count == 1 ? anim->start : anim->start + (anim->end - anim->start) * k / (count - 1);
                std::ostringstream label;
                label << b->id;
                if (sampled) label << " " << anim->id << " " << static_cast<int>(std::lround(f));
                if (screens.empty()) {
                    for (float yaw : yaws) {
                        cells.push_back({b, f, anim->trick, label.str(), yaw});
                        cellScreens.push_back(nullptr);
                    }
                } else {
                    for (const Screen* s : screens) {
                        cells.push_back({b, f, anim->trick, label.str() + " " + s->name});
                        cellScreens.push_back(s);
                    }
                }
            }
        }
    }
    const bool screenMode = !screens.empty();
    // Screen cells are always rendered at 800×600 and shrunk into their cells, which are 400×300
    // unless --cell is given.
    if (screenMode && !cellGiven) cellW = 400, cellH = 300;
    const int renderW = screenMode ? 800 : cellW, renderH = screenMode ? 600 : cellH;
    // The default layout is one column per screen, or 4 for a single screen. A closeup gets
    // yaws×frames columns, or yaws×3 without a clip. Otherwise a sampled sheet gets frames×yaws
    // columns and a plain one gets 5. The count is then capped at the number of cells.
    if (columns == 0)
        columns = screenMode ? (screens.size() > 1 ? static_cast<int>(screens.size()) : 4)
                  : closeup  ? static_cast<int>(yaws.size()) * (sampled ? frames : 3)
                             : (sampled ? frames * static_cast<int>(yaws.size()) : 5);
    columns = std::min<int>(columns, static_cast<int>(cells.size()));
    const int rows = (static_cast<int>(cells.size()) + columns - 1) / columns;

    SetHeadless(true);
    if (!TGlobal::Graphics3D(renderW, renderH, 0, 2, 60)) {
        std::cerr << "contact-sheet: no graphics mode\n";
        return kExitFileMissing;
    }
    // Errors while loading a model throw; the catch at the end of the loading block reports them
    // with exit 1. The handler is removed again once all cells are rendered.
    TModel::SetFatalHandler([](const std::string& m) { throw std::runtime_error(m); });
    std::map<std::string, TMesh*> models;
    std::map<std::string, TextureRef> textures;
    // The carousel shows every breed's model at once: a copy each, its feet on the lawn.
    const bool ringShown =
        std::any_of(screens.begin(), screens.end(), [](const Screen* s) { return s->carousel; });
    std::vector<TEntity*> ring;
    std::vector<float> ringFloor;
    const SheetAnim* breathing = nullptr;
    // The ring's idle clip is looked up by its exact id among the normal clips only. Its absence
    // is an error only when the carousel is asked for.
    for (const SheetAnim& a : anims)
        if (!a.trick && a.id == carousel::kClip) breathing = &a;
    if (ringShown && !breathing) {
        std::cerr << "contact-sheet: data/animacje.dat has no " << carousel::kClip << "\n";
        return kExitFileMissing;
    }
    std::vector<std::string> paths;
    // A trick cell uses the breed's mesh path with its last four characters (the extension)
    // replaced by _sztuczki.b3d, so dog.b3d becomes dog_sztuczki.b3d. The render loop builds the
    // same name again.
    for (const Cell& c : cells)
        paths.push_back(c.trick ? c.breed->mesh.substr(0, c.breed->mesh.size() - 4) + "_sztuczki.b3d"
                                : c.breed->mesh);
    if (ringShown)
        for (const SheetBreed& b : allBreeds)
            paths.push_back(b.mesh);
    try {
        for (const std::string& path : paths) {
            // The map removes duplicates, so each model file is loaded once, hidden, and shared by
            // every cell and breed that uses it.
            if (!models.count(path)) {
                if (!std::filesystem::exists(path)) {
                    std::cerr << "contact-sheet: no model " << path << "\n";
                    return kExitFileMissing;
                }
                models[path] = LoadAnimMesh(path);
                HideEntity(models[path]);
            }
        }
        // A texture file that does not exist is skipped, and the dog is then rendered without it.
        for (const Cell& c : cells)
            if (!textures.count(c.breed->texture) && std::filesystem::exists(c.breed->texture))
                textures[c.breed->texture] = LoadTexture(c.breed->texture, 1);
        if (ringShown)
            for (const SheetBreed& b : allBreeds) {
                if (!textures.count(b.texture) && std::filesystem::exists(b.texture))
                    textures[b.texture] = LoadTexture(b.texture, 1);
                // The ring copies are kept in the same order as allBreeds, so ring[b-1] and
                // ringFloor[b-1] belong to breed b. floor stays 0 when the copy is not a TMesh.
                TEntity* d = CopyEntity(models[b.mesh]);
                if (textures.count(b.texture)) EntityTexture(d, textures[b.texture]);
                auto* mesh = dynamic_cast<TMesh*>(d);
                float floor = 0;
                if (mesh) {
                    mesh->GetBounds();
                    floor = -mesh->min_y;
                }
                HideEntity(d);
                ring.push_back(d);
                ringFloor.push_back(floor);
            }
    } catch (const std::exception& e) {
        std::cerr << "contact-sheet: " << e.what() << "\n";
        return kExitFileMissing;
    }
    if (std::filesystem::exists("fonts/bluehigh.ttf")) SetImageFont(LoadImageFont("fonts/bluehigh.ttf", 14));
    ImageRef backdrop;
    if (ringShown && std::filesystem::exists(carousel::kBackdrop)) backdrop = LoadImage(carousel::kBackdrop);
    TMesh* shadow = nullptr;
    // The shadow needs gfx/3d/cien.b3d; its texture is applied only if gfx/cien.png also exists.
    if (std::filesystem::exists("gfx/3d/cien.b3d")) {
        shadow = LoadAnimMesh("gfx/3d/cien.b3d");
        if (std::filesystem::exists("gfx/cien.png")) EntityTexture(shadow, LoadTexture("gfx/cien.png", 1));
        HideEntity(shadow);
    }

    // A toy in the mouth: a copy attached to the shown dog, in its model's units.
    TMesh* toy = nullptr;
    if (!toyArg.empty()) {
        if (!std::filesystem::exists(toyArg)) {
            std::cerr << "contact-sheet: no model " << toyArg << "\n";
            return kExitFileMissing;
        }
        toy = LoadMesh(toyArg);
        // Only a toy whose path contains pilka_gum gets a texture, and only if the texture file
        // exists.
        if (std::filesystem::exists("gfx/3d/pilka_gum.png") && toyArg.find("pilka_gum") != std::string::npos)
            EntityTexture(toy, LoadTexture("gfx/3d/pilka_gum.png", 1));
    }
    // The game's scene: camera above and in front, ambient light and two directional lights.
    TCamera* cam = CreateCamera();
    CameraClsColor(cam, 150, 170, 140);
    CameraRange(cam, 1, 8000);
    // Every view points the camera at this pivot, moved to whatever point that view looks at.
    TPivot* target = CreatePivot();
    AmbientLight(140, 140, 140);
    TLight* key = CreateLight(1);
    RotateEntity(key, 60, -90, 0);
    TLight* fill = CreateLight(1);
    PositionEntity(fill, 0, -300, 1000);
    RotateEntity(fill, 0, 90, 0);

    // The sheet is columns×cellW by rows×cellH. Cells past the last one in the final row are never
    // written.
    TPixmap sheet(columns * cellW, rows * cellH);
    for (size_t i = 0; i < cells.size(); ++i) {
        const Cell& c = cells[i];
        const Screen* s = cellScreens[i];
        std::string path = c.breed->mesh;
        if (c.trick) path = path.substr(0, path.size() - 4) + "_sztuczki.b3d";
        TMesh* m = models[path];
        // Each cell starts by hiding every loaded model and ring copy, so only what this cell
        // shows again ends up in the frame.
        for (auto& [p, e] : models)
            HideEntity(e);
        for (TEntity* d : ring)
            HideEntity(d);
        ShowEntity(m);
        // The texture is set for every cell, because breeds that share a model can have different
        // textures.
        if (textures.count(c.breed->texture)) EntityTexture(m, textures[c.breed->texture]);
        SetAnimTime(m, c.frame);
        if (toy) {
            // The toy is re-attached to this cell's model and reset to its origin each time, so it
            // takes on the model's pose and scale.
            EntityParent(toy, m, 0);
            PositionEntity(toy, 0, 0, 0);
            RotateEntity(toy, 0, 0, 0);
            ScaleEntity(toy, 1, 1, 1);
        }
        const float ms = c.breed->scale;
        if (shadow) HideEntity(shadow);
        if (s && s->carousel) {
            // The ring turned to this breed: it and the neighbours in view, each a copy of its
            // model (the screen ignores the model files' yaw offset, as the ring turns every dog
            // to the camera itself).
            HideEntity(m);
            // The cell's breed points into allBreeds, so the pointer difference gives its 1-based
            // number on the ring.
            const int front = static_cast<int>(c.breed - allBreeds.data()) + 1;
            const int count = static_cast<int>(allBreeds.size());
            for (int b = 1; b <= count; ++b) {
                const SheetBreed& other = allBreeds[b - 1];
                const carousel::Place at =
                    carousel::place(b, front, count, other.scale * carousel::kMeshScale, ringFloor[b - 1]);
                if (at.shown <= 0) continue;
                TEntity* d = ring[b - 1];
                ShowEntity(d);
                EntityAlpha(d, at.shown);
                PositionEntity(d, at.x, at.y, at.z);
                RotateEntity(d, 0, at.yaw, 0);
                ScaleEntity(d, at.scale, at.scale, at.scale);
                // Unless a clip is asked for, every dog at the moment of breathing it opens with.
                const bool own = b == front && !animArg.empty();
                SetAnimTime(d, own ? c.frame : carousel::startFrame(b, breathing->start, breathing->end));
            }
            PositionEntity(cam, carousel::kCamX, carousel::kCamY, carousel::kCamZ);
            RotateEntity(cam, 0, 0, 0);
            CameraZoom(cam, 1);
        } else if (s) {
            // Every screen uses the same camera, at (0, 600, -1000) aimed at the origin. Only the
            // dog's placement and scale differ from screen to screen.
            const float k = s->meshScale * ms;
            PositionEntity(m, s->x, s->y, s->z);
            RotateEntity(m, s->pitch, s->yaw + c.breed->yaw, s->roll);
            ScaleEntity(m, k, k, k);
            PositionEntity(cam, 0, 600, -1000);
            PositionEntity(target, 0, 0, 0);
            PointEntity(cam, target);
            CameraZoom(cam, 1);
            if (shadow && s->shadow) {
                const auto& v = c.breed->values;
                const std::string stem = s->shadow;
                float sx = 0, sy, sz, ss;
                // The house rule uses no X offset and takes the breed's dodajnikCieniaY and Z
                // scaled by shadowK (0.5), at size shadowK. Every other screen reads the four keys
                // of its stem, such as cienToruX to cienToruS.
                if (stem.empty()) {
                    sy = s->shadowK * v.at("dodajnikCieniaY");
                    sz = s->shadowK * v.at("dodajnikCieniaZ");
                    ss = s->shadowK;
                } else {
                    sx = v.at(stem + "X");
                    sy = v.at(stem + "Y");
                    sz = v.at(stem + "Z");
                    ss = v.at(stem + "S");
                }
                PositionEntity(shadow, s->x + sx, s->y + sy, s->z + sz);
                RotateEntity(shadow, s->pitch, s->yaw + c.breed->yaw, s->roll);
                ScaleEntity(shadow, ss, ss, ss);
                ShowEntity(shadow);
            }
        } else if (closeup) {
            // The head fills the cell: framed on the eyes, sized by the head's own bones, seen
            // a little from above as the player sees a dog.
            const float k = 0.5f * ms;
            PositionEntity(m, 0, 0, 0);
            RotateEntity(m, 0, c.yaw + c.breed->yaw, 0);
            ScaleEntity(m, k, k, k);
            TEntity* head = FindChild(m, "head");
            TEntity* eyeL = FindChild(m, "eyeL");
            TEntity* eyeR = FindChild(m, "eyeR");
            // A closeup needs bones named head, eyeL and eyeR; a model without them ends the
            // command with exit code 1.
            if (!head || !eyeL || !eyeR) {
                std::cerr << "contact-sheet: " << path << " has no head and eye bones\n";
                return kExitFileMissing;
            }
            // The midpoint of the two eyes, in world coordinates, is the centre of the framing.
            const float ex = (EntityX(eyeL, 1) + EntityX(eyeR, 1)) / 2,
                        ey = (EntityY(eyeL, 1) + EntityY(eyeR, 1)) / 2,
                        ez = (EntityZ(eyeL, 1) + EntityZ(eyeR, 1)) / 2;
            const float hx = EntityX(head, 1) - ex, hy = EntityY(head, 1) - ey, hz = EntityZ(head, 1) - ez;
            // From the neck joint to the eyes is about a third of the head with its ears.
            const float size = 2.5f * std::sqrt(hx * hx + hy * hy + hz * hz);
            const float dist = 4 * size;
            const float cx = ex, cy = ey - 0.02f * size, cz = ez;
            PositionEntity(cam, cx, cy + 0.3f * dist, cz - dist);
            PositionEntity(target, cx, cy, cz);
            PointEntity(cam, target);
            // The zoom is 2×dist/size, which is 8. It is reduced for a cell wider than it is tall:
            // a 480×240 cell gets 4, a 320×320 cell gets 8.
            CameraZoom(cam, 2 * dist / size * std::min(1.0f, static_cast<float>(cellH) / cellW));
            if (shadow) HideEntity(shadow);
        } else {
            // A close three-quarter view; every breed at its game size.
            const float k = 0.5f * ms;
            PositionEntity(m, 0, 0, 0);
            RotateEntity(m, 0, c.yaw + c.breed->yaw, 0);
            ScaleEntity(m, k, k, k);
            // The head view looks at the head (the model faces along the yaw).
            const float head = headShot ? 0.5f * ms * 470 : 0;
            const float hx = head * std::cos((c.yaw + c.breed->yaw) * 3.14159265f / 180);
            const float hz = head * std::sin((c.yaw + c.breed->yaw) * 3.14159265f / 180);
            const float up = headShot ? 0.5f * ms * 400 : 0.5f * ms * 230;
            PositionEntity(cam, 60 + hx, 200 + up, -760 + hz);
            PositionEntity(target, hx, up, hz);
            PointEntity(cam, target);
            CameraZoom(cam, 1.6f * zoom);
            if (shadow) {
                // Placed like the house rule's shadow, with the dog's 0.5 game scale taking the
                // place of shadowK.
                PositionEntity(shadow, 0, 0.5f * c.breed->values.at("dodajnikCieniaY"),
                               0.5f * c.breed->values.at("dodajnikCieniaZ"));
                RotateEntity(shadow, 0, c.yaw + c.breed->yaw, 0);
                ScaleEntity(shadow, 0.5f, 0.5f, 0.5f);
                ShowEntity(shadow);
            }
        }
        Cls();
        // The backdrop is drawn in 2D first, then the world is rendered with the colour clear
        // turned off so the dogs land on top of it. The clear mode is restored right after.
        if (s && s->carousel && backdrop) {
            // The screen's lawn and sky behind the ring, the dogs rendered over them.
            BeginPlain2D();
            SetColor(255, 255, 255);
            DrawImage(backdrop, 0, 0);
            EndPlain2D();
            CameraClsMode(cam, 0, 1);
            RenderWorld();
            CameraClsMode(cam, 1, 1);
        } else if (shadow && !Hidden(shadow)) {
            EndPlain2D();
            // The shadow first, then the dog over it: the multiplied quad never darkens the dog.
            const int shown = Hidden(m);
            HideEntity(m);
            RenderWorld();
            if (!shown) ShowEntity(m);
            HideEntity(shadow);
            CameraClsMode(cam, 0, 1);
            RenderWorld();
            CameraClsMode(cam, 1, 1);
        } else {
            // Closes the 2D mode that the previous cell's label drawing left open. The other
            // branches do the same.
            EndPlain2D();
            RenderWorld();
        }
        BeginPlain2D();
        SetBlend(3);
        SetColor(30, 30, 30);
        DrawText(c.label, 5, 4);
        SetColor(255, 255, 255);
        // The frame is grabbed at render size and shrunk to the cell when the sizes differ, as
        // with 800×600 screen renders going into 400×300 cells.
        PixmapRef shot = GrabPixmap(0, 0, renderW, renderH);
        if (!shot) {
            std::cerr << "contact-sheet: cannot read the frame\n";
            return kExitFileMissing;
        }
        if (renderW != cellW || renderH != cellH) shot = ResizePixmap(*shot, cellW, cellH);
        // Cell i goes to column i % columns and row i / columns. Rows are copied at 4 bytes per
        // pixel, with the sheet's full width as the row stride.
        const int ox = static_cast<int>(i % columns) * cellW, oy = static_cast<int>(i / columns) * cellH;
        for (int y = 0; y < cellH; ++y)
            std::copy(shot->pixels() + static_cast<size_t>(y) * cellW * 4,
                      shot->pixels() + static_cast<size_t>(y + 1) * cellW * 4,
                      sheet.pixels() + (static_cast<size_t>(oy + y) * sheet.width() + ox) * 4);
    }
    // The fatal handler is removed and the world cleared before the sheet is written.
    TModel::SetFatalHandler(nullptr);
    TGlobal::ClearWorld(1, 1, 1);
    if (!SavePixmapPNG(sheet, out)) {
        std::cerr << "contact-sheet: cannot write " << out << "\n";
        return kExitFileMissing;
    }
    std::cout << "contact-sheet: " << cells.size() << " frames in " << out << "\n";
    return kExitOk;
}
