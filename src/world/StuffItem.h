#pragma once
// Items: the definitions from the five item files (food and drink, other items,
// equipment offers, cosmetics, toys) and the stacks the player owns.
#include <memory>
#include <string>
#include <vector>

#include "dog/DogWorld.h"
#include "platform/Image.h"

class TWyposarzenie;
class TZabawka;

class TStuffItem {
  public:
    virtual ~TStuffItem() = default;
    // The item class: FOOD, WATER, KOSMETYK, ZABAWKA, INNE or WYPOSARZENIE
    // (named itemClass since `class` is a keyword).
    std::string itemClass;
    std::string id;
    int nr = 0;
    ImageRef img;      // centred handle
    ImageRef animImg;  // second picture (food only)
    std::string name;
    std::string opis;
    int cena = 0;

    // class + " " + id
    std::string save() const;
};
using StuffItemRef = std::shared_ptr<TStuffItem>;

// Food or drink.
class TZywnosc : public TStuffItem {
  public:
    TZywnosc() { itemClass = "FOOD"; }
    int zmianaGlod = 0;
    int zmianaPragnienie = 0;
    int porcje = 0;
    int klasa = 0;
};

// Film, bones and the like.
class TInne : public TStuffItem {
  public:
    TInne() { itemClass = "INNE"; }
    int ilosc = 0;
    std::string typ;
};

// An equipment offer of the shop.
class TSprzet : public TStuffItem {
  public:
    TSprzet() { itemClass = "WYPOSARZENIE"; }
    int pojemnosc = 0;
    std::shared_ptr<TWyposarzenie> equip;
    std::string typ;
};

class TKosmetyk : public TStuffItem {
  public:
    TKosmetyk() { itemClass = "KOSMETYK"; }
    float zywotnosc = 0;  // number of uses
    std::string typ;
};

// An owned stack: an item and a count. The meal fields of the base are filled
// from the item so the dog can eat from it.
class TStuff : public TMealStack {
  public:
    StuffItemRef _si;

    // One inventory line of the save file: "\"" + item + " " + count + "\"\n".
    std::string save() const;
};
using StuffRef = std::shared_ptr<TStuff>;

extern std::vector<std::shared_ptr<TZywnosc>> foodList;
extern std::vector<std::shared_ptr<TInne>> otherList;
extern std::vector<std::shared_ptr<TSprzet>> equipmentOfferList;
extern std::vector<std::shared_ptr<TKosmetyk>> cosmeticList;
extern std::vector<std::shared_ptr<TZabawka>> toyList;
// What the shop sells, in load order: food and drink, other items, equipment offers.
extern std::vector<StuffItemRef> itemOffers;
// The tile picture of the items screen and the shop.
extern ImageRef itemTile;

// Empties itemOffers and reads the five item files from data/.
void loadItems();
// The single files; each empties its own list first.
void loadFood(const std::string& path = "data/zywnosc.dat");
void loadOther(const std::string& path = "data/inne.dat");
void loadEquipmentOffers(const std::string& path = "data/wyposarzenie.dat");
void loadCosmetics(const std::string& path = "data/kosmetyki.dat");
void loadToys(const std::string& path = "data/zabawki.dat");
// Frees the toys' meshes and empties the toy list.
void freeToys();

std::shared_ptr<TZywnosc> findFood(const std::string& id);
std::shared_ptr<TKosmetyk> findCosmetic(const std::string& id);
std::shared_ptr<TZabawka> findToy(const std::string& id);

StuffRef stuffFromFood(const std::shared_ptr<TZywnosc>& item);
StuffRef stuffFromCosmetic(const std::shared_ptr<TKosmetyk>& item);
StuffRef stuffFromToy(const std::shared_ptr<TZabawka>& item);
// A stack of any item with a count, meal fields filled for food and drink.
StuffRef newStuff(const StuffItemRef& item, int howMany);
