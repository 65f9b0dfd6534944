#pragma once
// A small world for saves, made in code: one breed, three tricks, a food, a toy,
// a cosmetic, an obstacle, a trophy kind and two furnished places. The save
// fuzzer loads into it and the seed writer saves games of it.
#include <memory>
#include <string>
#include <vector>

#include "dog/Dog.h"
#include "dog/DogManager.h"
#include "dog/GameTime.h"
#include "dog/Sztuczka.h"
#include "platform/Graphics.h"
#include "platform/Random.h"
#include "progress/Aparat.h"
#include "progress/Game.h"
#include "world/AgilityObject.h"
#include "world/CashManager.h"
#include "world/StuffItem.h"
#include "world/Wyposarzenie.h"
#include "world/Zabawka.h"

namespace saveWorld {

inline std::shared_ptr<TLokacja> place(const std::string& id, const std::vector<std::string>& equipment) {
    auto p = std::make_shared<TLokacja>();
    p->id = id;
    for (const auto& e : equipment) {
        auto w = std::make_shared<TWyposarzenie>();
        w->id = e;
        equipmentList.push_back(w);
    }
    return p;
}

inline void setUp() {
    SetHeadless(true);
    sztuczki.clear();
    for (const char* id : {"SIAD", "WARUJ", "DAJGLOS"}) {
        auto s = std::make_shared<TSztuczka>();
        s->id = id;
        s->nr = static_cast<int>(sztuczki.size()) + 1;
        sztuczki.push_back(s);
    }
    dogManager.dogs.clear();
    auto beagle = std::make_shared<TDogRase>();
    beagle->id = "beagle";
    beagle->cecha = {{{10, 20}, {10, 20}, {10, 20}, {10, 20}, {10, 20}}};
    dogManager.dogs.push_back(beagle);

    foodList.clear();
    auto karma = std::make_shared<TZywnosc>();
    karma->id = "KARMA1";
    foodList.push_back(karma);
    cosmeticList.clear();
    auto szampon = std::make_shared<TKosmetyk>();
    szampon->id = "SZAMPON";
    cosmeticList.push_back(szampon);
    toyList.clear();
    auto pilka = std::make_shared<TZabawka>();
    pilka->id = "PILKA";
    toyList.push_back(pilka);
    agilityObjects.clear();
    auto tunel = std::make_shared<TAgilityObject>();
    tunel->id = "TUNEL";
    agilityObjects.push_back(tunel);
    trofeaList.clear();
    auto kokarda = std::make_shared<TTrofeumData>();
    kokarda->id = "KOKARDA";
    trofeaList.push_back(kokarda);
    equipmentList.clear();
    locations = {place("SALON", {"DYWAN1", "KANAPA"}), place("OGROD", {"BUDA"})};
}

// The state a load may leave behind, back to that of a new program.
inline void resetGlobals() {
    SeedRnd(7);
    cashManager.kasa = 0;
    aparat.klisza = 0;
    gameTime = TGameTime();
    for (const auto& p : locations)
        p->wyposarzenie.clear();
}

}  // namespace saveWorld
