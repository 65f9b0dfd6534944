/*
 * Loads the breed catalogue from the breed and animation config files and keeps it in the global
 * dogManager. Each breed gets its names, shadow offsets, trait ranges, textures and sound theme.
 * Breeds naming the same mesh path share one TDogMesh, which holds both animation tables and the
 * optional trick mesh. setup must run first: it loads the breeds, then calls TDog::Setup, then
 * loads the shadow mesh. Breeds are then looked up by id (case-insensitive), by index, or at
 * random.
 */
#include "dog/DogManager.h"

#include "datafiles/TxtFile.h"
#include "dog/Dog.h"
#include "engine3d/Entity.h"
#include "engine3d/Mesh.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Notify.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "sound/GlobalSnd.h"

TDogManager dogManager;

int dogBaseSpeed = 9;
// 361 entries, filled by TDog::Setup during setup.
std::array<float, 361> angleSpeedFactor{};

namespace {
// Case-insensitive match. The first match wins among duplicates, and null is returned when there
// is none.
DogAnimationRef findAnim(const std::vector<DogAnimationRef>& list, const std::string& id) {
    for (const auto& a : list)
        if (EqualsNoCase(a->id, id)) return a;
    return nullptr;
}
}  // namespace

DogAnimationRef TDogMesh::getAnimByID(const std::string& id) const {
    return findAnim(animations, id);
}

DogAnimationRef TDogMesh::getSztuczkaAnimByID(const std::string& id) const {
    return findAnim(sztuczkiAnim, id);
}

void TDogMesh::textureMyMesh(const TextureRef& texture) {
    if (mesh && texture) mesh->EntityTexture(texture, 0, 0);
}

TextureRef TDogRase::getTexture(int i) const {
    // Out-of-range indices give null. Slots can also be null when getTextures could not find the
    // file.
    if (i < 0 || i >= static_cast<int>(textures.size())) return nullptr;
    return textures[i];
}

// The shadow mesh loads only when its file exists; it is then textured and hidden. Without it,
// cien stays empty.
void TDogManager::setup() {
    loadDogsData();
    TDog::Setup();
    if (FileType("gfx/3d/cien.b3d") == 1) cien = LoadMesh("gfx/3d/cien.b3d");
    if (cien) {
        cien->EntityTexture(LoadTexture("gfx/cien.png", 1));
        cien->HideEntity();
    }
    loading.addField();
}

// Two 1-based tables are read: general animations (count under "animacje::ilosc") and trick
// animations (count under "sztuczki::i"). With no animation file the mesh gets no animations.
void TDogManager::readAnimations(TDogMesh& mesh) const {
    if (!animFile) return;
    const int m = static_cast<int>(animFile->getFloat("animacje::ilosc"));
    for (int k = 1; k <= m; k++) {
        const std::string p = "animacje::anim" + std::to_string(k);
        auto a = std::make_shared<TDogAnimation>();
        a->id = animFile->getString(p + "::id");
        a->startTime = animFile->getFloat(p + "::start");
        a->endTime = animFile->getFloat(p + "::End");
        a->speed = animFile->getFloat(p + "::speed");
        mesh.animations.push_back(a);
    }
    const int n = static_cast<int>(animFile->getFloat("sztuczki::i"));
    for (int k = 1; k <= n; k++) {
        const std::string p = "sztuczki::sztuczka" + std::to_string(k);
        auto a = std::make_shared<TDogAnimation>();
        a->id = animFile->getString(p + "::id");
        a->startTime = animFile->getFloat(p + "::start");
        a->endTime = animFile->getFloat(p + "::end");
        a->speed = animFile->getFloat(p + "::speed");
        mesh.sztuczkiAnim.push_back(a);
    }
}

// Refreshes only the name and description. Config entry i updates dogs[i-1], and the loop stops at
// the smaller of the file's count and the loaded breeds.
void TDogManager::reloadTexts() {
    auto rasy = loadCfgFile(rasyPath);
    const int n = static_cast<int>(rasy->getFloat("rasy::ilosc"));
    for (int i = 1; i <= n && i <= static_cast<int>(dogs.size()); i++) {
        const std::string p = "rasy::rasa" + std::to_string(i);
        auto txt = loadTxtFile(rasy->getString(p + "::txt"));
        TDogRase& r = *dogs[static_cast<std::size_t>(i - 1)];
        r.name = txtLine(txt, static_cast<int>(rasy->getFloat(p + "::tytul")));
        r.opis = txtLine(txt, static_cast<int>(rasy->getFloat(p + "::opis")));
    }
}

// Rebuilds from scratch by clearing meshes and breeds. Because meshes are shared by path,
// dodajnikKata and _podiumAdd come from the first breed that loads a given mesh.
void TDogManager::loadDogsData() {
    auto rasy = loadCfgFile(rasyPath);
    animFile = loadCfgFile(animacjePath);
    meshes.clear();
    dogs.clear();
    const int n = static_cast<int>(rasy->getFloat("rasy::ilosc"));
    for (int i = 1; i <= n; i++) {
        const std::string p = "rasy::rasa" + std::to_string(i);
        auto r = std::make_shared<TDogRase>();
        auto txt = loadTxtFile(rasy->getString(p + "::txt"));
        const std::string path = rasy->getString(p + "::mesh");
        DogMeshRef dm = getMesh(path);
        if (!dm) {
            dm = AddMesh(path, rasy, i);
            dm->dodajnikKata = static_cast<int>(rasy->getFloat(p + "::dodajnikKata"));
        }
        r->_dogMesh = dm;
        r->mesh = dm->mesh;
        r->sztuczkiMesh = dm->mesh_sztuczki;
        auto f = [&](const char* key) { return rasy->getFloat(p + key); };
        r->cienKapieliX = f("::cienKapieliX");
        r->cienKapieliY = f("::cienKapieliY");
        r->cienKapieliZ = f("::cienKapieliZ");
        r->cienKapieliS = f("::cienKapieliS");
        r->cienSzczotkowaniaX = f("::cienSzczotkowaniaX");
        r->cienSzczotkowaniaY = f("::cienSzczotkowaniaY");
        r->cienSzczotkowaniaZ = f("::cienSzczotkowaniaZ");
        r->cienSzczotkowaniaS = f("::cienSzczotkowaniaS");
        r->cienToruX = f("::cienToruX");
        r->cienToruY = f("::cienToruY");
        r->cienToruZ = f("::cienToruZ");
        r->cienToruS = f("::cienToruS");
        r->cienKonkursuPosluszenstwaX = f("::cienKonkursuPosluszenstwaX");
        r->cienKonkursuPosluszenstwaY = f("::cienKonkursuPosluszenstwaY");
        r->cienKonkursuPosluszenstwaZ = f("::cienKonkursuPosluszenstwaZ");
        r->cienKonkursuPosluszenstwaS = f("::cienKonkursuPosluszenstwaS");
        r->cienKonkursuPieknosciX = f("::cienKonkursuPieknosciX");
        r->cienKonkursuPieknosciY = f("::cienKonkursuPieknosciY");
        r->cienKonkursuPieknosciZ = f("::cienKonkursuPieknosciZ");
        r->cienKonkursuPieknosciS = f("::cienKonkursuPieknosciS");
        r->scale = f("::scale");
        r->name = txtLine(txt, static_cast<int>(f("::tytul")));
        r->opis = txtLine(txt, static_cast<int>(f("::opis")));
        r->id = rasy->getString(p + "::id");
        r->_pos = {f("::pozycja0"), f("::pozycja1"), f("::pozycja2")};
        // The fixed order maps the five trait names to cecha indices 0..4. Each trait reads two
        // ints, at indices 0 and 1 of its key.
        static const char* const traits[5] = {"posluszenstwo", "inteligencja", "sprawnosc", "wesolosc",
                                              "czujnosc"};
        for (int t = 0; t < 5; t++) {
            const std::string key = p + "::cechy::" + traits[t];
            r->cecha[t][0] = static_cast<int>(rasy->getFloat(key, 0));
            r->cecha[t][1] = static_cast<int>(rasy->getFloat(key, 1));
        }
        r->dodajnikCieniaY = f("::dodajnikCieniaY");
        r->dodajnikCieniaZ = f("::dodajnikCieniaZ");
        r->textures = getTextures(rasy, i);
        // Each breed applies its first texture to the shared mesh, so the last breed loaded on
        // that mesh sets it. A null first texture is ignored by textureMyMesh.
        if (!r->textures.empty()) dm->textureMyMesh(r->textures[0]);
        r->soundTheme = globalSnd::getDogSoundTheme(rasy->getString(p + "::sound"));
        // A missing sound theme only raises a notice; the breed is still added.
        if (!r->soundTheme) Notify("Pies : " + r->name + " nie ma schematu dźwięków!");
        dogs.push_back(r);
    }
    loading.addField();
}

// Compares upper-cased paths, so matching ignores case. Every candidate id is logged.
DogMeshRef TDogManager::getMesh(const std::string& path) {
    for (const auto& m : meshes) {
        Log("Dm.id : " + m->id);
        if (Upper(m->id) == Upper(path)) return m;
    }
    return nullptr;
}

std::vector<TextureRef> TDogManager::getTextures(const std::shared_ptr<TCfgFile>& file, int i) {
    std::vector<TextureRef> out;
    const std::string p = "rasy::rasa" + std::to_string(i);
    const int t = static_cast<int>(file->getFloat(p + "::tekstury"));
    for (int j = 1; j <= t; j++) {
        const std::string path = file->getString(p + "::tex" + std::to_string(j));
        // A missing file leaves a null slot, so texN always lands at index N-1.
        if (!(FileType(path) == 1)) {
            Notify("Can't find texture : " + path);
            out.push_back(nullptr);
            continue;
        }
        out.push_back(LoadTexture(path, 1));
    }
    return out;
}

DogMeshRef TDogManager::AddMesh(const std::string& path, const std::shared_ptr<TCfgFile>& rasyFile, int i) {
    const int start = ClockMs();
    auto dm = std::make_shared<TDogMesh>();
    // Drops the last four characters (the extension) and appends "_sztuczki.b3d", e.g.
    // "gfx/3d/pies.b3d" becomes "gfx/3d/pies_sztuczki.b3d". Paths shorter than four characters
    // give just "_sztuczki.b3d".
    const std::string trickPath =
        (path.size() >= 4 ? path.substr(0, path.size() - 4) : std::string()) + "_sztuczki.b3d";
    if (!(FileType(path) == 1)) Notify("Nie ma mesha : " + path);
    const int t0 = ClockMs();
    // A missing main mesh becomes null after the notice above. A missing trick mesh is null
    // silently.
    dm->mesh = (FileType(path) == 1) ? LoadAnimMesh(path) : nullptr;
    dm->mesh_sztuczki = (FileType(trickPath) == 1) ? LoadAnimMesh(trickPath) : nullptr;
    Log("LOADING MESH... time = " + std::to_string(ClockMs() - t0));
    dm->id = path;
    // Registering the mesh here lets getMesh find it when later breeds name the same path.
    meshes.push_back(dm);
    if (dm->mesh) dm->mesh->HideEntity();
    if (dm->mesh_sztuczki) dm->mesh_sztuczki->HideEntity();
    readAnimations(*dm);
    dm->_podiumAdd = rasyFile->getFloat("rasy::rasa" + std::to_string(i) + "::podiumAdd");
    Log("FULL MESH LOAD TIME : " + std::to_string(ClockMs() - start));
    return dm;
}

DogRaseRef TDogManager::getRaseById(const std::string& id) const {
    for (const auto& r : dogs)
        if (EqualsNoCase(r->id, id)) return r;
    // An unknown id raises a notice and returns null.
    Notify("Bad dog rase identifer! There is no dog rase : " + id);
    return nullptr;
}

DogRaseRef TDogManager::getRaseByNr(int n) const {
    if (n < 0 || n >= static_cast<int>(dogs.size())) return nullptr;
    return dogs[n];
}

DogRaseRef TDogManager::getRandomRase() const {
    if (dogs.empty()) return nullptr;
    // The draw starts at 1, so subtracting one gives a 0-based index.
    return dogs[Rand(1, static_cast<int>(dogs.size())) - 1];
}

// Creates a new hidden sphere on each call, scaled to zero and placed at the origin.
TEntity* TDogManager::meshPomocniczy() {
    TEntity* s = CreateSphere(8);
    s->ScaleEntity(0, 0, 0);
    s->PositionEntity(0, 0, 0);
    s->HideEntity();
    return s;
}
