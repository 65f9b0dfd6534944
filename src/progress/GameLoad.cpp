// Reading a dog's save.dat back into a game.
#include <algorithm>
#include <cmath>

#include "datafiles/CfgFile.h"
#include "dog/Dog.h"
#include "dog/GameTime.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "progress/Aparat.h"
#include "progress/Game.h"
#include "progress/LocationStuff.h"
#include "progress/ProgressHooks.h"
#include "progress/SaveCheck.h"
#include "world/CashManager.h"
#include "world/StuffItem.h"
#include "world/Wyposarzenie.h"
#include "world/Zabawka.h"

namespace {

int intAt(TCfgFile& cfg, const std::string& path, int index = 0) {
    return FloatToInt(cfg.getFloat(path, index));
}

// A value that is not a finite number (a damaged one such as 1e999) reads as 0,
// like a missing one; saved again it would not read back as the same value.
float floatAt(TCfgFile& cfg, const std::string& path, int index = 0) {
    const float f = cfg.getFloat(path, index);
    return std::isfinite(f) ? f : 0.0f;
}

// How many values the entry named by path has; 0 when there is none.
int valueCount(TCfgFile& cfg, const std::string& path) {
    std::vector<std::string> parts = Split(path, "::");
    if (parts.empty()) return 0;
    const auto group = cfg.getGroup(parts);
    const auto entry = group ? group->getEntry(parts.back()) : nullptr;
    return entry ? static_cast<int>(entry->_value.size()) : 0;
}

// The count (the "i" entry) of a numbered block, at most the numbered parts the
// block holds: its other entries, or its groups for the calendar's days. A
// damaged count asks for no more than the file has.
int countAt(TCfgFile& cfg, const std::string& block, bool countsGroups = false) {
    const int count = intAt(cfg, block + "::i");
    const auto group = cfg.getGroup(Split(block + "::i", "::"));
    if (!group) return 0;
    const int parts = countsGroups ? static_cast<int>(group->_listaGrup.size())
                                   : std::max(static_cast<int>(group->_listaWpisow.size()) - 1, 0);
    if (count <= parts) return count;
    Log("Napotkano problem : " + block + "::i = " + IntToText(count) + " but the file holds " +
        IntToText(parts));
    return parts;
}

// More photos than a save can sensibly hold: a damaged count.
constexpr int kMaxPhotos = 100000;

std::vector<std::string> loadedBreeds() {
    std::vector<std::string> breeds;
    for (const auto& r : dogManager.dogs)
        breeds.push_back(r->id);
    return breeds;
}

}  // namespace

TLoadError checkDogFile(const TDogFile& file) {
    return checkSave(file.url, loadedBreeds()).error;
}

std::unique_ptr<TGame> loadGame(const TDogFile& file, TLoadError* errorOut) {
    TLoadError error = TLoadError::none;
    auto cfgRef = readSaveFile(file.url, error);
    if (cfgRef && !isKnownBreed(cfgRef->getString("save::dog::standard::rasa"), loadedBreeds()))
        error = TLoadError::breed;
    if (errorOut) *errorOut = error;
    if (error != TLoadError::none) {
        Log("Napotkano problem : Nie mozna wczytac " + file.url + "/save.dat (" + loadErrorName(error) + ")");
        return nullptr;
    }
    TCfgFile& cfg = *cfgRef;
    auto g = std::make_unique<TGame>();
    g->url = file.url;

    // The dog, its place, the money and the contest levels.
    g->dog = createDog(cfg.getString("save::dog::standard::rasa"));
    TDog& dog = *g->dog;
    dog.name = cfg.getString("save::dog::standard::name");
    g->lokacja = findLocation(cfg.getString("save::dog::standard::lokacja"));
    // Looked up quietly: saves from before the first day's hint have no entry.
    if (const auto standard = cfg.getGroup({"save", "dog", "standard", "porada"}))
        g->poradaPokazana = standard->getEntry("porada") != nullptr;
    progressHooks.setMainPlace(g->lokacja);
    cashManager.kasa = intAt(cfg, "save::game::kasa");
    g->Prices = intAt(cfg, "save::game::prices");
    for (int k = 0; k < 3; ++k)
        g->poziomKonkursu[static_cast<std::size_t>(k)] = intAt(cfg, "save::game::poziom", k);
    progressHooks.showPanel();
    progressHooks.rebuildScene();
    if (dog.model) {
        TDogModel& m = *dog.model;
        m.x = floatAt(cfg, "save::dog::model::pozycja", 0);
        m.y = floatAt(cfg, "save::dog::model::pozycja", 1);
        m.z = floatAt(cfg, "save::dog::model::pozycja", 2);
        m.dx = floatAt(cfg, "save::dog::model::docelowa", 0);
        m.dy = floatAt(cfg, "save::dog::model::docelowa", 1);
        m.dz = floatAt(cfg, "save::dog::model::docelowa", 2);
        m.xr = floatAt(cfg, "save::dog::model::rotacja", 0);
        m.yr = floatAt(cfg, "save::dog::model::rotacja", 1);
        m.zr = floatAt(cfg, "save::dog::model::rotacja", 2);
        m.scale = floatAt(cfg, "save::dog::model::scale");
        m._updateModel(1.0f);
    }

    // Known tricks, and the lessons in progress with how far they got (both
    // are written, so both come back). A trick the catalogue does not know is
    // named in the log and left out.
    dog.znaneSztuczki.clear();
    const int known = countAt(cfg, "save::dog::sztuczki::znane");
    for (int k = 1; k <= known; ++k) {
        const std::string id = cfg.getString("save::dog::sztuczki::znane::sztuczka" + IntToText(k));
        if (auto trick = findSztuczka(id))
            dog.PROCEDURE_trickLearnReady(trick);
        else
            Log("Napotkano problem : Nieznana sztuczka w zapisie: " + id);
    }
    dog.listaNauki.clear();
    const int lessons = countAt(cfg, "save::dog::sztuczki::nauka");
    for (int k = 1; k <= lessons; ++k) {
        const std::string key = "save::dog::sztuczki::nauka::nauka" + IntToText(k);
        const std::string id = cfg.getString(key, 1);
        auto trick = findSztuczka(id);
        if (!trick) {
            Log("Napotkano problem : Nieznana sztuczka w zapisie: " + id);
            continue;
        }
        if (dog.__dogKnowTrick(trick) || dog.__dogIsLearningTrick(trick)) continue;
        auto lesson = std::make_shared<TNauka>();
        lesson->poziom = TextToFloat(cfg.getString(key, 0));
        lesson->trick = trick;
        dog.listaNauki.push_back(lesson);
    }

    for (int k = 0; k < 8; ++k)
        dog.potrzeba[static_cast<std::size_t>(k)] =
            floatAt(cfg, "save::dog::potrzeby::potrzeba" + IntToText(k + 1));
    for (int k = 0; k < 5; ++k) {
        dog.cecha[static_cast<std::size_t>(k)] = floatAt(cfg, "save::dog::cechy::cecha" + IntToText(k + 1));
        dog.wrodzonaCecha[static_cast<std::size_t>(k)] =
            floatAt(cfg, "save::dog::wrodzonecechy::cecha" + IntToText(k + 1));
    }
    dog.niezadowolenie = floatAt(cfg, "save::dog::specjalne::niezadowolenie");
    dog.zaniedbanie = floatAt(cfg, "save::dog::specjalne::zaniedbanie");
    dog.przetrenowanie = floatAt(cfg, "save::dog::specjalne::przetrenowanie");
    dog.ostatnieBadanie = intAt(cfg, "save::dog::specjalne::ostatnieBadanie");
    dog.ostatnieSzczepienie = intAt(cfg, "save::dog::specjalne::ostatnieSzczepienie");

    // The clock; the unit counter starts again from 0.
    TData date;
    date.day = intAt(cfg, "save::time::data", 0);
    date.m = intAt(cfg, "save::time::data", 1);
    date.h = intAt(cfg, "save::time::data", 2);
    gameTime.data = date;
    gameTime.konkurs = intAt(cfg, "save::time::konkurs", 0);
    gameTime.rodzaj = intAt(cfg, "save::time::konkurs", 1);
    gameTime.bylKonkurs = intAt(cfg, "save::time::konkurs", 2);
    gameTime.bylSpacer = intAt(cfg, "save::time::bylSpacer");
    gameTime.bylTor = intAt(cfg, "save::time::bylTor");
    gameTime.byloGlaskanie = intAt(cfg, "save::time::byloGlaskanie");
    gameTime.bylaZabawa = intAt(cfg, "save::time::bylaZabawa");
    gameTime.najblizsze.clear();
    for (int k = 1; k <= 4; ++k) {
        auto d = gameTime._stworzPrzyszly();
        d->konkurs = intAt(cfg, "save::time::dzien" + IntToText(k), 0);
        d->rodzaj = intAt(cfg, "save::time::dzien" + IntToText(k), 1);
        gameTime.najblizsze.push_back(std::move(d));
    }

    // Photos: numbered 1..i; a picture is read for the photos the days list.
    aparat.klisza = intAt(cfg, "save::fotos::aparat");
    int photos = intAt(cfg, "save::fotos::i");
    if (photos < 0 || photos > kMaxPhotos) {
        Log("Napotkano problem : save::fotos::i = " + IntToText(photos) + " is not a photo count");
        photos = std::clamp(photos, 0, kMaxPhotos);
    }
    for (int k = 1; k <= photos; ++k) {
        auto f = std::make_shared<TFoto>();
        f->n = k;
        g->wszystkieFoty.push_back(std::move(f));
    }
    std::vector<bool> listed(static_cast<std::size_t>(photos) + 1, false);

    // Calendar pages; the last one is today.
    const int days = countAt(cfg, "save::kalendarz", true);
    for (int k = 1; k <= days; ++k) {
        const std::string group = "save::kalendarz::day" + IntToText(k) + "::";
        auto d = std::make_shared<TDzienKalendarza>();
        d->txt = cfg.getString(group + "txt");
        d->nr = intAt(cfg, group + "nr");
        // The first value counts the photos, the others number them; no more are read than are written.
        const int count = std::min(intAt(cfg, group + "fotki", 0), valueCount(cfg, group + "fotki") - 1);
        for (int p = 1; p <= count; ++p) {
            const int n = intAt(cfg, group + "fotki", p);
            if (n < 1 || n > photos) {
                Log("Napotkano problem : day " + IntToText(k) + " lists photo " + IntToText(n) + " of " +
                    IntToText(photos));
                continue;
            }
            if (listed[static_cast<std::size_t>(n)]) {
                Log("Napotkano problem : photo " + IntToText(n) + " is listed twice");
                continue;
            }
            listed[static_cast<std::size_t>(n)] = true;
            const FotoRef& f = g->wszystkieFoty[static_cast<std::size_t>(n - 1)];
            const std::string path = g->url + "/foto" + IntToText(n) + ".jpg";
            // Without its picture the photo stays listed (saved again as it was) but out of the album.
            if (FileType(path) == 1) f->img = LoadImage(path);
            if (!f->img) Log("Napotkano problem : Nie udalo sie wczytac " + path);
            d->zdjecia.push_back(f);
        }
        g->dni.push_back(d);
        g->dzien = d;
    }

    // Belongings: "class id count".
    const int items = countAt(cfg, "save::stuff");
    for (int k = 1; k <= items; ++k) {
        const auto parts = Split(Trim(cfg.getString("save::stuff::item" + IntToText(k))), " ");
        if (parts.size() < 3) continue;
        const std::string kind = Upper(parts[0]);
        StuffItemRef item;
        if (kind == "FOOD" || kind == "WATER")
            item = findFood(parts[1]);
        else if (kind == "KOSMETYK")
            item = findCosmetic(parts[1]);
        else if (kind == "ZABAWKA")
            item = findToy(parts[1]);
        if (!item) {
            Log("Napotkano problem : Nieznany przedmiot w zapisie: " + parts[0] + " " + parts[1]);
            continue;
        }
        g->stuff.push_back(newStuff(item, TextToInt(parts[2])));
    }

    // The training track; an obstacle the catalogue does not know leaves its place empty.
    g->createAgility();
    for (int k = 1; k <= 10; ++k) {
        const std::string id = cfg.getString("save::track::t" + IntToText(k));
        if (id.empty() || id == "(EMPTY)") continue;
        g->agility[static_cast<std::size_t>(k - 1)]->agilityO = findAgilityObject(id);
    }

    // Equipment of every place, over the places as the file furnishes them (the
    // bowls of the dog played before are empty again).
    resetPlacesFromFile();
    for (const auto& place : locations) {
        place->wyposarzenie.clear();
        for (const auto& id : Split(cfg.getString("save::locationStuff::" + place->id), " ")) {
            if (id.empty()) continue;
            auto piece = newInstalledEquipment(id);
            if (piece && piece->wyp) place->wyposarzenie.push_back(std::move(piece));
        }
    }

    // Trophies. A kind the trophy list does not know keeps its id (it is not
    // shown on the shelf), so the next save does not lose it.
    const int trophies = countAt(cfg, "save::trofea");
    for (int k = 1; k <= trophies; ++k) {
        const std::string path = "save::trofea::trofeum" + IntToText(k);
        const std::string id = cfg.getString(path, 0);
        const int level = TextToInt(cfg.getString(path, 1));
        auto t = createTrophy(id, level);
        if (!t) {
            Log("Napotkano problem : Nieznane trofeum w zapisie: " + id);
            t = std::make_shared<TTrofeum>();
            t->_td = std::make_shared<TTrofeumData>();
            t->_td->id = id;
            t->poziom = level;
        }
        g->trofea.push_back(std::move(t));
    }
    return g;
}

void beginNewGame(const std::string& breedId) {
    if (game.dog) game.DeleteMe();
    game = TGame();
    // Nothing the previous dog bought or left in its bowls comes with the new one.
    resetPlacesFromFile();
    game.lokacja = findLocation("ogrod");
    progressHooks.setMainPlace(game.lokacja);
    resetGameClock();
    gameTime.startNewGame();
    game.dog = createDog(breedId);
    game.dog->znaneSztuczki.clear();
}

void giveStartingBelongings() {
    cashManager.kasa = 1000;
    game.Prices = 10;
    aparat.klisza = 10;
}

void newGameWithDog(const std::string& breedId, const std::string& name) {
    beginNewGame(breedId);
    game.dog->name = name;
    game.startTime();
    giveStartingBelongings();
    game.dodajDzien();
    game.save();
}
