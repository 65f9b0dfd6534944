/*
 * Loads the item catalogues from config files into global lists and turns catalogue items into
 * owned stacks. Each loader reads a count, then numbered entries, taking names and descriptions as
 * line numbers into a text file the config names. Food, other items and equipment are also
 * appended to itemOffers, which loadItems() empties before calling the loaders; cosmetics and toys
 * go only into their own lists. Each toy also holds two 3D entities, which are freed when toys are
 * loaded again. Lookups by id ignore case.
 */
#include "world/StuffItem.h"

#include "datafiles/CfgFile.h"
#include "datafiles/TxtFile.h"
#include "engine3d/Entity.h"
#include "engine3d/Mesh.h"
#include "engine3d/Texture.h"
#include "frame/Frame.h"
#include "frame/Loading.h"
#include "platform/Text.h"
#include "world/Wyposarzenie.h"
#include "world/Zabawka.h"

std::vector<std::shared_ptr<TZywnosc>> foodList;
std::vector<std::shared_ptr<TInne>> otherList;
std::vector<std::shared_ptr<TSprzet>> equipmentOfferList;
std::vector<std::shared_ptr<TKosmetyk>> cosmeticList;
std::vector<std::shared_ptr<TZabawka>> toyList;
std::vector<StuffItemRef> itemOffers;
ImageRef itemTile;

namespace {

// Item pictures: filtered, mipmapped, centred.
ImageRef itemImage(const std::string& path) {
    // Pictures are loaded filtered and mipmapped, with their handle centred, because the tiles
    // draw them at their centre point.
    ImageRef img = loadImageChecked(path, FILTEREDIMAGE | MIPMAPPEDIMAGE);
    MidHandleImage(img.get());
    return img;
}

// Numbers are read as floats and truncated toward zero, so 2.9 gives 2.
int readInt(TCfgFile& file, const std::string& key) {
    return static_cast<int>(file.getFloat(key));
}

// The config holds a line number into the text file, not the text itself.
std::string line(TCfgFile& file, const std::shared_ptr<TTxtFile>& txt, const std::string& key) {
    return txtLine(txt, readInt(file, key));
}

}  // namespace

std::string TStuffItem::save() const {
    // An item saves as its class, a space and its id.
    return itemClass + " " + id;
}

std::string TStuff::save() const {
    // A stack saves as its item and count in quotes, one per line: a FOOD item with id a1 and 3
    // left gives "FOOD a1 3" and a newline. A stack without an item still writes its count.
    return "\"" + (_si ? _si->save() : std::string()) + " " + std::to_string(_howMany) + "\"\n";
}

void loadFood(const std::string& path) {
    // Loading again replaces this list; itemOffers is cleared only by loadItems().
    foodList.clear();
    auto file = loadCfgFile(path);
    auto txt = loadTxtFile(file->getString("zywnosc::txt"));
    // Entries are numbered from 1 up to the count: art1 to artN.
    const int n = readInt(*file, "zywnosc::ilosc");
    for (int i = 1; i <= n; ++i) {
        const std::string p = "zywnosc::art" + std::to_string(i);
        auto z = std::make_shared<TZywnosc>();
        z->id = file->getString(p + "::id");
        z->nr = readInt(*file, p + "::nr");
        z->klasa = readInt(*file, p + "::klasa");
        z->cena = readInt(*file, p + "::cena");
        z->zmianaGlod = readInt(*file, p + "::zmianaGlod");
        z->zmianaPragnienie = readInt(*file, p + "::zmianaPragnienie");
        z->name = line(*file, txt, p + "::name");
        z->opis = line(*file, txt, p + "::opis");
        z->porcje = readInt(*file, p + "::porcje");
        // The upper-cased type becomes the item class that the items screen filters on, such as
        // FOOD or WATER.
        z->itemClass = Upper(file->getString(p + "::typ"));
        z->img = itemImage(file->getString(p + "::img"));
        z->animImg = itemImage(file->getString(p + "::animimg"));
        foodList.push_back(z);
        itemOffers.push_back(z);
    }
}

void loadOther(const std::string& path) {
    otherList.clear();
    auto file = loadCfgFile(path);
    auto txt = loadTxtFile(file->getString("inne::txt"));
    const int n = readInt(*file, "inne::i");
    for (int i = 1; i <= n; ++i) {
        const std::string p = "inne::in" + std::to_string(i);
        auto o = std::make_shared<TInne>();
        o->id = file->getString(p + "::id");
        o->nr = readInt(*file, p + "::nr");
        o->cena = readInt(*file, p + "::cena");
        o->opis = line(*file, txt, p + "::opis");
        o->name = line(*file, txt, p + "::tytul");
        o->img = itemImage(file->getString(p + "::img"));
        o->typ = file->getString(p + "::typ");
        const std::string t = Upper(o->typ);
        // Only the FILM and KOSCI types read a portion count; the others keep ilosc's default.
        if (t == "FILM" || t == "KOSCI") o->ilosc = readInt(*file, p + "::porcje");
        otherList.push_back(o);
        itemOffers.push_back(o);
    }
}

void loadEquipmentOffers(const std::string& path) {
    equipmentOfferList.clear();
    auto file = loadCfgFile(path);
    auto txt = loadTxtFile(file->getString("equipment::txtFile"));
    const int n = readInt(*file, "equipment::ilosc");
    for (int i = 1; i <= n; ++i) {
        const std::string p = "equipment::equip" + std::to_string(i);
        auto s = std::make_shared<TSprzet>();
        s->id = file->getString(p + "::id");
        s->nr = readInt(*file, p + "::nr");
        s->cena = readInt(*file, p + "::cena");
        s->opis = line(*file, txt, p + "::opis");
        s->name = line(*file, txt, p + "::name");
        s->img = itemImage(file->getString(p + "::buyimg"));
        s->typ = file->getString(p + "::typ");
        // Links the offer to the equipment with the same id.
        s->equip = findEquipment(s->id);
        equipmentOfferList.push_back(s);
        itemOffers.push_back(s);
    }
}

void loadCosmetics(const std::string& path) {
    cosmeticList.clear();
    auto file = loadCfgFile(path);
    auto txt = loadTxtFile(file->getString("kosmetyki::txtFile"));
    const int n = readInt(*file, "kosmetyki::ilosc");
    for (int i = 1; i <= n; ++i) {
        const std::string p = "kosmetyki::kosm" + std::to_string(i);
        auto k = std::make_shared<TKosmetyk>();
        k->id = file->getString(p + "::id");
        k->cena = readInt(*file, p + "::cena");
        k->nr = readInt(*file, p + "::nr");
        k->opis = line(*file, txt, p + "::opis");
        k->name = line(*file, txt, p + "::nazwa");
        // Lifetime is read as a float here; it is truncated to a count when a stack is made.
        k->zywotnosc = file->getFloat(p + "::zywotnosc");
        k->img = itemImage(file->getString(p + "::img"));
        k->typ = file->getString(p + "::typ");
        cosmeticList.push_back(k);
    }
}

void freeToys() {
    for (const auto& t : toyList) {
        // Both entities of each toy are freed and their pointers nulled before the list is
        // emptied.
        if (t->model) FreeEntity(t->model);
        if (t->modelBase) FreeEntity(t->modelBase);
        t->model = t->modelBase = nullptr;
    }
    toyList.clear();
}

void loadToys(const std::string& path) {
    // Meshes of a previous load are freed with their toys.
    freeToys();
    auto file = loadCfgFile(path);
    auto txt = loadTxtFile(file->getString("zabawki::txtFile"));
    const int n = readInt(*file, "zabawki::ilosc");
    for (int i = 1; i <= n; ++i) {
        const std::string p = "zabawki::toy" + std::to_string(i);
        auto t = std::make_shared<TZabawka>();
        t->id = file->getString(p + "::id");
        t->cena = readInt(*file, p + "::cena");
        t->nr = readInt(*file, p + "::nr");
        t->opis = line(*file, txt, p + "::opis");
        t->name = line(*file, txt, p + "::nazwa");
        t->zywotnosc = readInt(*file, p + "::zywotnosc");
        t->img = itemImage(file->getString(p + "::img"));
        t->typ = file->getString(p + "::typ");
        const std::string model = file->getString(p + "::model");
        // The same mesh is loaded twice, so model and modelBase are separate entities.
        t->model = LoadMesh(model);
        t->modelBase = LoadMesh(model);
        t->smallScale = file->getFloat(p + "::small");
        const std::string id = Upper(t->id);
        for (TEntity* m : {t->model, t->modelBase}) {
            if (!m) continue;
            // Every toy except SZNOR is scaled to half size.
            if (id != "SZNOR") ScaleEntity(m, 0.5f, 0.5f, 0.5f);
        }
        if (id == "PILKA-GUM") {
            TextureRef tex = LoadTexture("gfx/3d/pilka_gum.png", 1);
            for (TEntity* m : {t->model, t->modelBase})
                if (m && tex) EntityTexture(m, tex);
        }
        // Both entities are hidden once loaded.
        for (TEntity* m : {t->model, t->modelBase})
            if (m) HideEntity(m);
        toyList.push_back(t);
    }
}

void loadItems() {
    // Cleared first because the food, other and equipment loaders append to it.
    itemOffers.clear();
    loadFood();
    loadOther();
    loadEquipmentOffers();
    loadCosmetics();
    loadToys();
    loading.addField();
}

namespace {
template <class T>
std::shared_ptr<T> findIn(const std::vector<std::shared_ptr<T>>& list, const std::string& id) {
    // Returns the first item whose id matches, ignoring case, or none.
    for (const auto& item : list)
        if (EqualsNoCase(item->id, id)) return item;
    return nullptr;
}
}  // namespace

std::shared_ptr<TZywnosc> findFood(const std::string& id) {
    return findIn(foodList, id);
}
std::shared_ptr<TKosmetyk> findCosmetic(const std::string& id) {
    return findIn(cosmeticList, id);
}
std::shared_ptr<TZabawka> findToy(const std::string& id) {
    return findIn(toyList, id);
}

StuffRef newStuff(const StuffItemRef& item, int howMany) {
    auto s = std::make_shared<TStuff>();
    s->_si = item;
    s->_howMany = howMany;
    if (item) s->itemClass = item->itemClass;
    // Only food stacks copy the hunger and thirst changes (as floats) and klasa.
    if (auto z = std::dynamic_pointer_cast<TZywnosc>(item)) {
        s->zmianaGlod = static_cast<float>(z->zmianaGlod);
        s->zmianaPragnienie = static_cast<float>(z->zmianaPragnienie);
        s->klasa = z->klasa;
    }
    return s;
}

StuffRef stuffFromFood(const std::shared_ptr<TZywnosc>& item) {
    // A food stack starts with the item's portions; no item gives a count of 0.
    return newStuff(item, item ? item->porcje : 0);
}

StuffRef stuffFromCosmetic(const std::shared_ptr<TKosmetyk>& item) {
    // Lifetime is truncated to a count, so 2.7 gives 2.
    return newStuff(item, item ? static_cast<int>(item->zywotnosc) : 0);
}

StuffRef stuffFromToy(const std::shared_ptr<TZabawka>& item) {
    return newStuff(item, item ? item->zywotnosc : 0);
}
