// Writes the save fuzzer's seeds into the folder given, as the game writes
// save.dat: a dog on its first day (one byte per character) and a dog some
// days on with lessons, belongings, a track, photos and a trophy (with Polish
// letters, so UTF-16).
#include <cstdio>
#include <string>

#include "SaveWorld.h"
#include "platform/Files.h"

namespace {

// A calendar day with its text and number and no photos yet.
DzienKalendarzaRef day(const std::string& txt, int nr) {
    auto d = std::make_shared<TDzienKalendarza>();
    d->txt = txt;
    d->nr = nr;
    return d;
}

// A game just begun: cash 1000, ten treats, ten frames of film and one empty day as the current
// day; the dog's known tricks are cleared.
void firstDay(TGame& g) {
    g.dog = createDog("beagle");
    g.dog->name = "Rex";
    g.dog->znaneSztuczki.clear();
    g.lokacja = locations[1];
    cashManager.kasa = 1000;
    g.Prices = 10;
    aparat.klisza = 10;
    gameTime.startNewGame();
    g.dni = {day("", 1)};
    g.dzien = g.dni.back();
}

void daysOn(TGame& g) {
    g.dog = createDog("beagle");
    TDog& d = *g.dog;
    d.name = "Łatka";
    auto lesson = std::make_shared<TNauka>();
    lesson->poziom = 0.25f;
    lesson->trick = sztuczki[0];
    d.listaNauki = {lesson};
    d.znaneSztuczki = {sztuczki[1], sztuczki[2]};
    // A pose for the model other than its starting one, so the seed saves a position, turn and
    // scale.
    d.model->x = 10, d.model->z = 20, d.model->yr = 90, d.model->scale = 0.5f;
    g.lokacja = locations[0];
    cashManager.kasa = 1234;
    g.Prices = 9;
    g.poziomKonkursu = {1, 0, 2};
    aparat.klisza = 7;
    g.stuff = {newStuff(foodList[0], 3), newStuff(toyList[0], 1), newStuff(cosmeticList[0], 2)};
    // Slots 0 and 4 of the track get the tunnel, the only obstacle setUp makes.
    g.agility[0]->agilityO = agilityObjects[0];
    g.agility[4]->agilityO = agilityObjects[0];
    g.trofea = {createTrophy("KOKARDA", 2)};
    // With setUp's places, SALON gets all three pieces (DYWAN1, KANAPA, BUDA) and OGROD only BUDA.
    for (const auto& p : locations)
        for (const auto& w : equipmentList)
            if (p == locations[0] || w->id == "BUDA") p->wyposarzenie.push_back(newInstalledEquipment(w->id));
    auto f1 = std::make_shared<TFoto>();
    auto f2 = std::make_shared<TFoto>();
    f1->n = 1, f2->n = 2;
    g.wszystkieFoty = {f1, f2};
    g.dni = {day("Pierwszy dzień", 1), day("Spacer, zabawa", 2)};
    // Both photos belong to the second day, which is the current one.
    g.dni.back()->zdjecia = {f1, f2};
    g.dzien = g.dni.back();
    gameTime.data.day = 3, gameTime.data.m = 15, gameTime.data.h = 14;
    gameTime.konkurs = 1, gameTime.rodzaj = 2, gameTime.bylSpacer = 1;
    gameTime.najblizsze.clear();
    for (int k = 0; k < 4; ++k)
        gameTime.najblizsze.push_back(gameTime._stworzPrzyszly());
}

// resetGlobals runs first so that cash, film, time and furnished equipment left by the previous
// seed do not leak into this one.
bool write(void (*make)(TGame&), const std::string& path) {
    saveWorld::resetGlobals();
    TGame g;
    make(g);
    return SaveText(g.saveText(), path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: save_seeds FOLDER\n");
        return 2;
    }
    // setUp runs once, before any seed is made, since both seeds name the breed, tricks and items
    // it creates.
    saveWorld::setUp();
    const std::string folder = argv[1];
    bool ok = write(firstDay, folder + "/first-day.dat");
    // The write comes before "&& ok", so it runs even when the first seed failed; the exit code is
    // 1 if either write failed.
    ok = write(daysOn, folder + "/days-on.dat") && ok;
    return ok ? 0 : 1;
}
