/*
 * Tests the element and equipment catalogues read from brace-structured .dat files. Each fixture
 * writes a text file of names and descriptions, a generated picture and a .dat file into the
 * scratch folder, then loads it while capturing what the loader prints. Definitions refer to text
 * lines by number, so name = 1 takes the first line. Lookups by id ignore letter case. A missing
 * id or number is reported on output rather than stopping anything; placed elements and installed
 * equipment are still returned, just without a definition.
 */
#include <gtest/gtest.h>

#include "WorldTestSupport.h"
#include "gui/Mouse.h"
#include "world/Element.h"
#include "world/Wyposarzenie.h"

namespace {

// Loads two elements before each test; the second leaves out point, ady and txtxy, so it shows
// what the loader does without them.
class Elements : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        write("el.txt", "Legowisko\nMiekkie\nMiska\nNa wode\n");
        const std::string img = png("el.png", 40, 20);
        std::string dat = "elementy {\n txt = \"" + dir + "/el.txt\"\n ilosc = 2\n";
        dat +=
            " elem1 {\n  point1 = 1.9, -2.9\n  point2 = 3, 4\n  id = \"SPANIE\"\n  nr = 4\n  ady = 12\n"
            "  name = 1\n  opis = 2\n  img = \"" +
            img + "\"\n  txtxy = -5, 6\n }\n";
        dat += " elem2 {\n  id = \"MISKA-PICIE\"\n  nr = 2\n  name = 3\n  opis = 4\n  img = \"" + img +
               "\"\n }\n}\n";
        write("elementy.dat", dat);
        log = captured([&] { loadElements(dir + "/elementy.dat"); });
    }
    std::string log;
};

TEST_F(Elements, LoaderReadsDefinitionsInFileOrder) {
    ASSERT_EQ(elementList.size(), 2u);
    const auto& bed = *elementList[0];
    EXPECT_EQ(bed.id, "SPANIE");
    EXPECT_EQ(bed.nr, 4);
    EXPECT_EQ(bed.ady, 12);
    EXPECT_EQ(bed.name, "Legowisko");
    EXPECT_EQ(bed.opis, "Miekkie");
    EXPECT_EQ(bed.tx, -5);
    EXPECT_EQ(bed.ty, 6);
    EXPECT_EQ(ImageWidth(bed.img.get()), 40);
    // Waypoints are truncated to integers.
    EXPECT_EQ(bed.point[0].x, 1);
    // -2.9 gives -2, not -3: the cut is toward zero, not down.
    EXPECT_EQ(bed.point[0].y, -2);
    EXPECT_EQ(bed.point[1].x, 3);
    EXPECT_EQ(elementList[1]->name, "Miska");

    // Ids match whatever their case. Numbers match nr, not list position, so 2 finds the second
    // element and 3 finds none, though two elements exist.
    EXPECT_EQ(findElement("spanie"), elementList[0]);
    EXPECT_EQ(findElement("Miska-Picie"), elementList[1]);
    EXPECT_EQ(findElement("WANNA"), nullptr);
    EXPECT_EQ(findElementByNr(2), elementList[1]);
    EXPECT_EQ(findElementByNr(3), nullptr);
}

TEST_F(Elements, AMissingIdIsReportedAndKeepsNoDefinition) {
    ObElementRef el;
    const std::string out = captured([&] { el = newPlacedElement("TROFEA"); });
    EXPECT_EQ(out, "There is no element with id TROFEA!\n");
    ASSERT_TRUE(el);
    // The returned element exists but has no definition and an empty id, so code using it has to
    // check _element first.
    EXPECT_FALSE(el->_element);
    EXPECT_EQ(el->elementId, "");
    mouse.x = 5;
    mouse.y = 5;
    EXPECT_FALSE(el->isOver());  // no picture: nothing to hit but its corner
}

TEST_F(Elements, TheBedAnswersToItsFixedAreaOthersToTheirPicture) {
    // The bed ignores its own position and picture and answers to a fixed screen area. x up to 682
    // and y from 265 are inside; 683 and 264 are not.
    auto bed = newPlacedElement("spanie");
    bed->x = 0;
    bed->y = 0;
    auto bowl = newPlacedElement("MISKA-PICIE");
    // The bowl answers to its 40 by 20 picture placed at (100,200) with both far edges included.
    // So x 100..140 and y 200..220 hit, while 141 and 221 miss.
    bowl->x = 100;
    bowl->y = 200;
    struct Case {
        int mx, my;
        bool overBed, overBowl;
    } cases[] = {
        {450, 265, true, false}, {682, 337, true, false}, {683, 300, false, false}, {500, 264, false, false},
        {10, 10, false, false},  // the bed's own picture does not count
        {100, 200, false, true}, {140, 220, false, true}, {141, 220, false, false}, {120, 221, false, false},
    };
    for (const auto& c : cases) {
        mouse.x = c.mx;
        mouse.y = c.my;
        EXPECT_EQ(bed->isOver(), c.overBed) << c.mx << "," << c.my;
        EXPECT_EQ(bowl->isOver(), c.overBowl) << c.mx << "," << c.my;
    }
}

// Adds nothing to WorldTest; the loader test writes its own files.
class Equipment : public WorldTest {};

TEST_F(Equipment, AgilityPiecesAreToldByTheWordAfterTheDash) {
    struct Case {
        const char* typ;
        const char* word;
        bool agility;
    } cases[] = {{"OGROD-TUNEL", "TUNEL", true},
                 {"ogrod-rampa2", "RAMPA2", true},
                 {"OGROD-POPRZECZKA1", "POPRZECZKA1", true},
                 {"ogrod-Obrecz", "OBRECZ", true},
                 {"OGROD-POPRZECZKA", "POPRZECZKA", false},
                 {"TUNEL", "", false},
                 {"KUCHNIA-LODOWKA", "LODOWKA", false},
                 {"a-b-tunel", "B-TUNEL", false}};
    // typWord upper-cases what follows the first dash, so "a-b-tunel" gives "B-TUNEL" and a typ
    // with no dash gives an empty word. Only the listed agility words count, and POPRZECZKA
    // without its digit is not one.
    for (const auto& c : cases) {
        TWyposarzenie w;
        w.typ = c.typ;
        EXPECT_EQ(w.typWord(), c.word) << c.typ;
        EXPECT_EQ(w.isAgilityPiece(), c.agility) << c.typ;
    }
}

TEST_F(Equipment, LoaderReadsPicturesOrObstacles) {
    write("w.txt", "Wanna\nDuza\n");
    // This file names its text file with txtFile and its text position with txtXY, unlike the
    // element file's txt and txtxy.
    std::string dat = "equipment {\n txtFile = \"" + dir + "/w.txt\"\n ilosc = 3\n";
    dat +=
        " equip1 {\n  id = \"WANNA1\"\n  nr = 3\n  typ = \"LAZIENKA-WANNA\"\n  name = 1\n  opis = 2\n"
        "  cena = 250\n  pojemnosc = 0\n  img = \"" +
        png("wanna.png", 30, 12) + "\"\n  txtXY = 100, 50\n  pozycja = 10, 20\n }\n";
    dat +=
        " equip2 {\n  id = \"TUNEL1\"\n  nr = 8\n  typ = \"OGROD-TUNEL\"\n  spPos = -300.5, 40\n"
        "  pozycja = 1, 2\n }\n";
    dat +=
        " equip3 {\n  id = \"SZAFKA\"\n  nr = 5\n  typ = \"SALON-SZAFKA\"\n  pojemnosc = 6\n"
        "  img = \"" +
        dir + "/brak.png\"\n }\n}\n";
    write("wyposarzenie.dat", dat);

    // Without an obstacle catalogue the obstacle is not found.
    agilityObjects.clear();
    // equip2 has spPos but no img, so it is looked up in agilityObjects. With that catalogue
    // empty, the loader prints NOT FOUND yet still keeps the entry.
    const std::string out = captured([&] { loadEquipment(dir + "/wyposarzenie.dat"); });
    ASSERT_EQ(equipmentList.size(), 3u);
    const auto& wanna = *equipmentList[0];
    EXPECT_EQ(wanna.name, "Wanna");
    EXPECT_EQ(wanna.opis, "Duza");
    EXPECT_EQ(wanna.cena, 250);
    EXPECT_EQ(ImageWidth(wanna.img.get()), 30);
    EXPECT_EQ(wanna.dim.x, 10);
    EXPECT_EQ(wanna.dim.y, 20);
    EXPECT_EQ(wanna.txtXY.x, 100);
    const auto& tunel = *equipmentList[1];
    EXPECT_FALSE(tunel.img);
    EXPECT_FLOAT_EQ(tunel.pos3DX, -300.5f);
    // spPos fills the live position and the Mem pair alike: -300.5 goes to both X fields and 40 to
    // pos3DYMem.
    EXPECT_FLOAT_EQ(tunel.pos3DXMem, -300.5f);
    EXPECT_FLOAT_EQ(tunel.pos3DYMem, 40);
    EXPECT_TRUE(hasLine(out, "NOT FOUND"));
    // A picture that fails to load is only reported; the entry stays in the list with its other
    // values, such as pojemnosc 6.
    EXPECT_EQ(equipmentList[2]->pojemnosc, 6);
    EXPECT_TRUE(
        hasLine(out, "Couldn't load image file: " + dir + "/brak.png - program will probably crash!"));

    EXPECT_EQ(findEquipmentByNr(5), equipmentList[2]);
    EXPECT_EQ(captured([] { EXPECT_EQ(findEquipmentByNr(99), nullptr); }),
              "Can't find equipment witdh number: '99'. Game may crush!\n");
    ObWyposarzenieRef piece;
    // An unknown id still yields an installed piece, with wyp left null. Ids match in any case, so
    // wanna1 finds WANNA1.
    EXPECT_EQ(captured([&] { piece = newInstalledEquipment("szafa"); }),
              "Can't find equipment witdh ID: 'szafa'. Game may crush!\n");
    ASSERT_TRUE(piece);
    EXPECT_FALSE(piece->wyp);
    EXPECT_EQ(newInstalledEquipment("wanna1")->wyp, equipmentList[0]);
}

}  // namespace
