/*
 * Tests the shop item loaders, their case-insensitive finders and the stacks made from items. The
 * fixture writes one shared text file and five .dat files (food, other items, equipment, cosmetics
 * and toys) that point into it by line number. It then loads them through their default relative
 * paths. Food takes its class from the entry's typ, while the other lists use one fixed class per
 * file. Stacks turn portions, uses or durability into a count, and each stack saves as one quoted
 * line.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "WorldTestSupport.h"
#include "engine3d/Entity.h"
#include "world/StuffItem.h"
#include "world/Wyposarzenie.h"
#include "world/Zabawka.h"

namespace {

// The five item files under a scratch data/ folder, read from there.
class Items : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        // An 8 by 6 picture, so a centred handle lands at (4,3).
        const std::string img = png("p.png", 8, 6);
        // Fourteen lines in name and description pairs; each entry picks its pair by line number.
        write("txt/items.txt",
              "Karma\nSucha\nWoda\nZimna\nFilm\nNa zdjecia\nKosc\nDo gryzienia\nLodowka\n"
              "Duza\nSzampon\nPachnie\nPilka\nSkacze\n");
        write(
            "data/zywnosc.dat",
            "zywnosc {\n txt = \"txt/items.txt\"\n ilosc = 2\n"
            " art1 {\n  id = \"KARMA\"\n  nr = 1\n  klasa = 2\n  typ = \"food\"\n  cena = 12\n"
            "  zmianaGlod = 25\n  zmianaPragnienie = -5\n  porcje = 5\n  name = 1\n  opis = 2\n"
            "  img = \"" +
                img + "\"\n  animimg = \"" + img +
                "\"\n }\n"
                " art2 {\n  id = \"WODA\"\n  nr = 2\n  typ = \"Water\"\n  cena = 3\n  zmianaPragnienie = 40\n"
                "  porcje = 4\n  name = 3\n  opis = 4\n  img = \"" +
                img + "\"\n  animimg = \"" + img + "\"\n }\n}\n");
        write("data/inne.dat",
              "inne {\n txt = \"txt/items.txt\"\n i = 2\n"
              " in1 {\n  id = \"FILM\"\n  nr = 1\n  cena = 20\n  opis = 6\n  tytul = 5\n  img = \"" +
                  img +
                  "\"\n  typ = \"film\"\n  porcje = 12\n }\n"
                  " in2 {\n  id = \"OBROZA\"\n  nr = 2\n  cena = 30\n  opis = 8\n  tytul = 7\n  img = \"" +
                  img + "\"\n  typ = \"OBROZA\"\n  porcje = 9\n }\n}\n");
        write(
            "data/wyposarzenie.dat",
            "equipment {\n txtFile = \"txt/items.txt\"\n ilosc = 1\n"
            " equip1 {\n  id = \"LODOWKA1\"\n  nr = 1\n  typ = \"KUCHNIA-LODOWKA\"\n  name = 9\n  opis = 10\n"
            "  cena = 400\n  pojemnosc = 3\n  img = \"" +
                img + "\"\n  buyimg = \"" + img + "\"\n }\n}\n");
        write("data/kosmetyki.dat",
              "kosmetyki {\n txtFile = \"txt/items.txt\"\n ilosc = 1\n"
              " kosm1 {\n  id = \"SZAMPON\"\n  cena = 15\n  nr = 1\n  opis = 12\n  nazwa = 11\n"
              "  zywotnosc = 2.7\n  img = \"" +
                  img + "\"\n  typ = \"MYDLO\"\n }\n}\n");
        // The rope entry gives only an id and a model, yet still loads as the second toy.
        write("data/zabawki.dat",
              "zabawki {\n txtFile = \"txt/items.txt\"\n ilosc = 2\n"
              " toy1 {\n  id = \"PILKA\"\n  cena = 25\n  nr = 1\n  opis = 14\n  nazwa = 13\n  zywotnosc = 8\n"
              "  img = \"" +
                  img +
                  "\"\n  typ = \"RZUCANA\"\n  model = \"gfx/3d/brak.b3d\"\n  small = 0.4\n }\n"
                  " toy2 {\n  id = \"sznor\"\n  model = \"gfx/3d/brak.b3d\"\n }\n}\n");
        // The files give text and model paths relative to the data root. The working directory
        // therefore moves to dir for the loads and returns afterwards, so later tests see the old
        // path.
        const auto before = std::filesystem::current_path();
        std::filesystem::current_path(dir);
        log = captured([] {
            // Equipment is loaded before the items, and the equipment offer ends up pointing at
            // the LODOWKA1 entry that findEquipment returns.
            loadEquipment();
            loadItems();
        });
        std::filesystem::current_path(before);
    }
    // Releases the toys loaded in SetUp after each test.
    void TearDown() override { freeToys(); }
    std::string log;
};

TEST_F(Items, LoadItemsReadsTheFiveFilesIntoTheirLists) {
    ASSERT_EQ(foodList.size(), 2u);
    const auto& karma = *foodList[0];
    EXPECT_EQ(karma.itemClass, "FOOD");  // the file's typ, upper-cased
    EXPECT_EQ(karma.name, "Karma");
    EXPECT_EQ(karma.opis, "Sucha");
    EXPECT_EQ(karma.klasa, 2);
    EXPECT_EQ(karma.cena, 12);
    EXPECT_EQ(karma.zmianaGlod, 25);
    EXPECT_EQ(karma.zmianaPragnienie, -5);
    EXPECT_EQ(karma.porcje, 5);
    ASSERT_TRUE(karma.img && karma.animImg);
    EXPECT_EQ(karma.img->handleX, 4);  // centred
    EXPECT_EQ(karma.img->handleY, 3);
    // Water shows the upper-casing: typ "Water" becomes WATER.
    EXPECT_EQ(foodList[1]->itemClass, "WATER");

    ASSERT_EQ(otherList.size(), 2u);
    // Other items, equipment offers and toys get their class from their list, not from the entry's
    // typ (film, KUCHNIA-LODOWKA, RZUCANA).
    EXPECT_EQ(otherList[0]->itemClass, "INNE");
    EXPECT_EQ(otherList[0]->name, "Film");
    EXPECT_EQ(otherList[0]->ilosc, 12);
    EXPECT_EQ(otherList[1]->ilosc, 0);  // only film and bones come in quantities

    ASSERT_EQ(equipmentOfferList.size(), 1u);
    EXPECT_EQ(equipmentOfferList[0]->itemClass, "WYPOSARZENIE");
    EXPECT_EQ(equipmentOfferList[0]->name, "Lodowka");
    // The offer holds the same pointer as the loaded equipment entry.
    EXPECT_EQ(equipmentOfferList[0]->equip, findEquipment("LODOWKA1"));

    ASSERT_EQ(cosmeticList.size(), 1u);
    // Cosmetics keep their fractional durability; it is cut to an integer only when a stack is
    // made.
    EXPECT_FLOAT_EQ(cosmeticList[0]->zywotnosc, 2.7f);
    EXPECT_EQ(cosmeticList[0]->name, "Szampon");
    EXPECT_EQ(cosmeticList[0]->typ, "MYDLO");

    ASSERT_EQ(toyList.size(), 2u);
    EXPECT_EQ(toyList[0]->itemClass, "ZABAWKA");
    EXPECT_EQ(toyList[0]->name, "Pilka");
    EXPECT_EQ(toyList[0]->zywotnosc, 8);
    EXPECT_FLOAT_EQ(toyList[0]->smallScale, 0.4f);
    // Two hidden copies of the model, half size except the rope.
    for (const auto& t : toyList) {
        // Each toy has two distinct hidden entities. The 0.5 scale checked below is not the 0.4
        // read from small.
        ASSERT_TRUE(t->model && t->modelBase);
        EXPECT_NE(t->model, t->modelBase);
        EXPECT_TRUE(t->model->hide && t->modelBase->hide);
        const float scale = t == toyList[0] ? 0.5f : 1.0f;
        EXPECT_FLOAT_EQ(t->model->sx, scale) << t->id;
        EXPECT_FLOAT_EQ(t->modelBase->sy, scale) << t->id;
    }

    // The shop sells food and drink, other items and equipment, in that order.
    std::vector<std::string> offers;
    for (const auto& i : itemOffers)
        offers.push_back(i->id);
    EXPECT_EQ(offers, (std::vector<std::string>{"KARMA", "WODA", "FILM", "OBROZA", "LODOWKA1"}));
}

TEST_F(Items, FindersIgnoreLetterCase) {
    // Each finder searches only its own list, so a cosmetic's id gives null from findFood and a
    // food id gives null from findToy.
    EXPECT_EQ(findFood("karma"), foodList[0]);
    EXPECT_EQ(findFood("Woda"), foodList[1]);
    EXPECT_EQ(findFood("SZAMPON"), nullptr);
    EXPECT_EQ(findCosmetic("szampon"), cosmeticList[0]);
    EXPECT_EQ(findToy("pIlKa"), toyList[0]);
    EXPECT_EQ(findToy("KARMA"), nullptr);
}

TEST_F(Items, StacksCountPortionsUsesAndDurability) {
    // A food stack starts with the item's porcje as its count, copies the meal fields and keeps
    // _si as a link back to the item.
    auto food = stuffFromFood(foodList[0]);
    EXPECT_EQ(food->_howMany, 5);
    EXPECT_EQ(food->_si, foodList[0]);
    // The dog eats from the stack: its meal fields follow the item.
    EXPECT_EQ(food->itemClass, "FOOD");
    EXPECT_EQ(food->zmianaGlod, 25);
    EXPECT_EQ(food->zmianaPragnienie, -5);
    EXPECT_EQ(food->klasa, 2);
    EXPECT_EQ(stuffFromFood(foodList[1])->itemClass, "WATER");
    EXPECT_EQ(stuffFromCosmetic(cosmeticList[0])->_howMany, 2);  // int(2.7)
    EXPECT_EQ(stuffFromToy(toyList[0])->_howMany, 8);
    // Three purchases are three stacks.
    EXPECT_NE(stuffFromFood(foodList[0]), stuffFromFood(foodList[0]));
}

TEST_F(Items, StackSaveLine) {
    // A stack saves its class, id and count inside quotes and ends with a newline; a count of 0 is
    // still written.
    EXPECT_EQ(stuffFromFood(foodList[0])->save(), "\"FOOD KARMA 5\"\n");
    auto toy = stuffFromToy(toyList[0]);
    toy->_howMany = 0;
    EXPECT_EQ(toy->save(), "\"ZABAWKA PILKA 0\"\n");
    // An item on its own saves only its class and id, unquoted and without a newline.
    EXPECT_EQ(otherList[0]->save(), "INNE FILM");
}

}  // namespace
