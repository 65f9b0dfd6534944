/*
 * Tests how places are loaded from definition files and what their queries and updates do. The
 * fixture writes element, equipment and place definitions into the scratch folder and loads them
 * while standard output is captured, so loader messages can be checked as lines. It keeps the
 * first place as garden. The tests cover parsed fields, lookup by id regardless of letter case,
 * centring, debug printing, equipment queries, the walk flag set by update, and the exit buttons
 * that update shows. The last test needs no fixture and checks which ids count as walking or
 * normal places.
 */
#include <gtest/gtest.h>

#include "WorldTestSupport.h"
#include "app/MainGame.h"
#include "dog/GameTime.h"
#include "frame/Options.h"
#include "world/Element.h"
#include "world/Lokacja.h"
#include "world/StuffItem.h"
#include "world/Wyposarzenie.h"
#include "world/Zabawka.h"

namespace {

// Two places: a wide garden of three 333-pixel strips with an exit, a bowl, a
// missing element and agility pieces, and a kitchen with a fridge.
class Locations : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        // With debugMode at 0 the loaders print no place data, and the first test relies on "DANE
        // LOKACJI:" being absent from the log.
        options.debugMode = 0;
        write("elementy.txt", "Miska\nPelna miska\n");
        // The bowl's waypoints are fractional on purpose: the first test reads them back as 10 and
        // -20, so the fractional parts are dropped.
        write("elementy.dat",
              "elementy {\n txt = \"" + dir +
                  "/elementy.txt\"\n ilosc = 1\n"
                  " elem1 {\n  point1 = 10.7, -20.2\n  point2 = 30, 40\n  id = \"MISKA-JEDZENIE\"\n"
                  "  nr = 1\n  ady = 5\n  name = 1\n  opis = 2\n  img = \"" +
                  png("miska.png", 40, 20) + "\"\n  txtxy = 3, 4\n }\n}\n");
        write("wyp.txt", "Lodowka\nZimna\n");
        std::string eq = "equipment {\n txtFile = \"" + dir + "/wyp.txt\"\n ilosc = 3\n";
        eq +=
            " equip1 {\n  id = \"LODOWKA1\"\n  nr = 1\n  typ = \"kuchnia-lodowka\"\n  name = 1\n  opis = 2\n"
            "  cena = 100\n  pojemnosc = 3\n  img = \"" +
            png("lodowka.png", 10, 10) + "\"\n  txtXY = 5, 6\n  pozycja = 7, 8\n }\n";
        // The tunnel has nr 9 and the ramp has nr 7; the centring test expects only the nr 9 piece
        // to follow moveMBox, starting from its spPos x of 120.
        eq += " equip2 {\n  id = \"TUNEL1\"\n  nr = 9\n  typ = \"OGROD-TUNEL\"\n  spPos = 120, -40\n }\n";
        eq += " equip3 {\n  id = \"RAMPA1\"\n  nr = 7\n  typ = \"OGROD-RAMPA2\"\n  spPos = 50, 60\n }\n}\n";
        write("wyposarzenie.dat", eq);
        // The place takes its texts by line number from this file: tytul = 1, opis = 2 and the
        // exit's tekst = 3 give the first, second and third lines.
        write("ogrod.txt", "Ogrod\nZielony\nDo domu\n");
        // Three strips 333 pixels wide make a background 999 wide, which wysrodkuj uses as the
        // width to centre.
        const std::string strip = png("tlo.png", 333, 10);
        std::string lok = "lokacje {\n ilosc = 2\n";
        // The element id "NIEMA" and the equipment id "BRAK" match nothing, to reach the error
        // messages. "tunel1" is written in lower case and still resolves to TUNEL1.
        lok += " lokacja1 {\n  txt = \"" + dir + "/ogrod.txt\"\n  imgParts = 3\n  img1 = \"" + strip +
               "\"\n  img2 = \"" + strip + "\"\n  img3 = \"" + strip +
               "\"\n  startPosition = -50.7, 2\n  centrum = 11, 22\n  id = \"Ogrod\"\n  sounds = \"brak\"\n"
               "  tytul = 1\n  opis = 2\n  Box = -300, 100, 300, 500\n  exits = 1\n"
               "  exit1 {\n   box = 700, 50, 90, 400\n   kier = 0\n   tekstPos = 600, 300, 0\n   tekst = 3\n"
               "   name = \"right\"\n   goto = \"KUCHNIA\"\n   przerzuc = -200, 10, 90\n  }\n"
               "  elements = 2\n  elem1 = \"miska-jedzenie 120 340\"\n  elem2 = \"NIEMA 1 2\"\n"
               "  equip = 3\n  eq1 = \"tunel1\"\n  eq2 = \"RAMPA1\"\n  eq3 = \"BRAK\"\n }\n";
        // The kitchen has no background strips, so its printAll reports "TLO NULL!".
        lok += " lokacja2 {\n  txt = \"" + dir +
               "/ogrod.txt\"\n  imgParts = 0\n  id = \"KUCHNIA\"\n"
               "  equip = 1\n  eq1 = \"LODOWKA1\"\n }\n}\n";
        write("lokacje.dat", lok);
        // Elements and equipment are loaded before places, because the places' entries are
        // resolved against them by id.
        log = captured([&] {
            loadElements(dir + "/elementy.dat");
            loadEquipment(dir + "/wyposarzenie.dat");
            loadLocations(dir + "/lokacje.dat");
        });
        ASSERT_EQ(locations.size(), 2u);
        // garden is the first place defined, with id Ogrod.
        garden = locations[0];
    }
    std::string log;
    LokacjaRef garden;
};

TEST_F(Locations, LoadReadsEveryKeyOfAPlace) {
    EXPECT_EQ(garden->id, "Ogrod");
    EXPECT_EQ(garden->tytul, "Ogrod");
    EXPECT_EQ(garden->opis, "Zielony");
    EXPECT_EQ(garden->tlo.img.size(), 3u);
    // 3 strips x 333 = 999.
    EXPECT_EQ(garden->tlo.getWidth(), 999);
    EXPECT_FLOAT_EQ(garden->x, -50.7f);
    EXPECT_FLOAT_EQ(garden->y, 2);
    EXPECT_EQ(garden->cx, 11);
    EXPECT_EQ(garden->cy, 22);
    // sounds = "brak" leaves the place without a sound theme.
    EXPECT_EQ(garden->soundTheme, nullptr);
    EXPECT_EQ(garden->moveBox, (std::array<float, 4>{-300, 100, 300, 500}));
    // moveBoxMem keeps the loaded box so that centring can restore moveBox after it has been
    // shifted.
    EXPECT_EQ(garden->moveBoxMem, garden->moveBox);
    EXPECT_TRUE(garden->spacer());
    // Ogrod counts as a walking place through spacer(), and walk reflects that as 1.
    EXPECT_EQ(garden->walk, 1);

    ASSERT_EQ(garden->outs.size(), 1u);
    const auto& out = *garden->outs[0];
    EXPECT_EQ((std::array<int, 4>{out.box[0], out.box[1], out.box[2], out.box[3]}),
              (std::array<int, 4>{700, 50, 90, 400}));
    // BoxMem holds the exit's loaded box, which later centring measures from.
    EXPECT_EQ(out.BoxMem, out.box);
    EXPECT_EQ(out.tx, 600);
    EXPECT_EQ(out.ty, 300);
    EXPECT_EQ(out.tAlign, 0);
    EXPECT_EQ(out.txt, "Do domu");
    EXPECT_EQ(out.name, "right");
    EXPECT_EQ(out.whereTo, "KUCHNIA");
    EXPECT_EQ(out.newPos, (std::array<float, 3>{-200, 10, 90}));

    // The placement "id x y"; waypoints and the element id come from the definition.
    ASSERT_EQ(garden->elementy.size(), 2u);
    auto bowl = garden->element(0);
    ASSERT_TRUE(bowl && bowl->_element);
    EXPECT_EQ(bowl->elementId, "MISKA-JEDZENIE");
    EXPECT_EQ(bowl->x, 120);
    EXPECT_EQ(bowl->y, 340);
    EXPECT_EQ(bowl->point[0][0], 10);
    EXPECT_EQ(bowl->point[0][1], -20);
    EXPECT_EQ(bowl->point[1][1], 40);
    // The placed bowl is found by its element id, and no element matches _getMiskaPicie, so it
    // returns null.
    EXPECT_EQ(garden->_getMiskaJedzenie(), bowl);
    EXPECT_EQ(garden->_getMiskaPicie(), nullptr);

    // Unknown ids are reported once each and leave empty references.
    EXPECT_TRUE(hasLine(log, "There is no element with id NIEMA!"));
    // The unresolved placement still takes a slot in elementy, so indexes stay in file order.
    EXPECT_FALSE(garden->element(1)->_element);
    EXPECT_TRUE(hasLine(log, "Can't find equipment witdh ID: 'BRAK'. Game may crush!"));
    ASSERT_EQ(garden->wyposarzenie.size(), 3u);
    EXPECT_EQ(garden->wyposarzenie[0]->wyp->id, "TUNEL1");
    // The unknown "BRAK" keeps its slot with a null wyp, so the list still has three entries.
    EXPECT_FALSE(garden->wyposarzenie[2]->wyp);
    // Nothing is written about the places themselves outside debug mode.
    EXPECT_EQ(log.find("DANE LOKACJI:"), std::string::npos);
}

TEST_F(Locations, FindLocationIgnoresLetterCase) {
    for (const char* id : {"OGROD", "ogrod", "oGrOd"})
        EXPECT_EQ(findLocation(id), garden) << id;
    EXPECT_EQ(findLocation("kuchnia"), locations[1]);
    EXPECT_EQ(findLocation("SALON"), nullptr);
    // An empty id matches no place.
    EXPECT_EQ(findLocation(""), nullptr);
}

TEST_F(Locations, CentringRestoresTheBoxAndMovesTheExits) {
    auto tunel = findEquipment("TUNEL1");  // nr 9: moves with the view
    auto rampa = findEquipment("RAMPA1");  // nr 7: stays
    // The box moves by dx in entries 0 and 2 and by dy in entries 1 and 3: -300 + 15 = -285, 100 -
    // 5 = 95, 300 + 15 = 315, 500 - 5 = 495. The tunnel goes from 120 to 135 and the ramp stays at
    // 50.
    garden->moveMBox(15, -5);
    EXPECT_EQ(garden->moveBox, (std::array<float, 4>{-285, 95, 315, 495}));
    EXPECT_FLOAT_EQ(tunel->pos3DX, 135);
    EXPECT_FLOAT_EQ(rampa->pos3DX, 50);

    garden->wysrodkuj();
    // 400 - 999 div 2 = -99; the exits move by int(-99 - -50.7) = -48.
    EXPECT_FLOAT_EQ(garden->x, -99);
    // Centring also puts the walk box back to its loaded value and returns the tunnel to its
    // spPos.
    EXPECT_EQ(garden->moveBox, garden->moveBoxMem);
    EXPECT_EQ(garden->outs[0]->box[0], 652);
    // Only the exit's left edge shifts: its width and vertical position are unchanged.
    EXPECT_EQ(garden->outs[0]->box[2], 90);
    EXPECT_EQ(garden->outs[0]->box[1], 50);
    EXPECT_FLOAT_EQ(tunel->pos3DX, 120);

    // Centring again measures from the loaded box, not from the moved one.
    garden->wysrodkuj();
    // x is already -99, so the shift is int(-99 - -99) = 0, applied to the stored 700 rather than
    // to the moved 652.
    EXPECT_EQ(garden->outs[0]->box[0], 700);
}

TEST_F(Locations, PrintAllWritesThePlace) {
    // printAll writes only in debug mode.
    options.debugMode = 1;
    const std::string out = captured([&] { garden->printAll(); });
    // The XY line prints -50.7 as the float holds it, to nine significant digits, hence
    // -50.7000008.
    EXPECT_EQ(out,
              "DANE LOKACJI:\n=============\nID    : Ogrod\nXY    : -50.7000008, 2.00000000\nTytul : Ogrod\n"
              "Opis  : Zielony\nBOX poruszania: -300.000000 - 100.000000, 300.000000 - 500.000000\n"
              "TLO ZALADOWANE!\n");
    EXPECT_TRUE(hasLine(captured([&] { locations[1]->printAll(); }), "TLO NULL!"));
    // options is shared, so debug mode is switched off again for later tests.
    options.debugMode = 0;
}

TEST_F(Locations, EquipmentQueriesOfTheShop) {
    auto kitchen = locations[1];
    // The type is stored as "kuchnia-lodowka" and matched here in upper case. A type the place
    // lacks gives an empty string.
    EXPECT_EQ(kitchen->getPosiadaneByType("KUCHNIA-LODOWKA"), "LODOWKA1");
    EXPECT_EQ(kitchen->getPosiadaneByType("lazienka-szafka"), "");

    TSprzet same, sameType, other;
    same.equip = findEquipment("lodowka1");
    // A copy of the fridge under another id has the same type but is not the piece the kitchen
    // owns.
    auto otherFridge = std::make_shared<TWyposarzenie>(*same.equip);
    otherFridge->id = "LODOWKA2";
    sameType.equip = otherFridge;
    other.equip = findEquipment("TUNEL1");
    EXPECT_TRUE(kitchen->_haveEquip(same));
    EXPECT_TRUE(kitchen->_haveEquipType(same));
    EXPECT_FALSE(kitchen->_haveEquip(sameType));
    EXPECT_TRUE(kitchen->_haveEquipType(sameType));
    EXPECT_FALSE(kitchen->_haveEquip(other));
    EXPECT_FALSE(kitchen->_haveEquipType(other));
}

// Three outdoor ids set bylSpacer. OGROD does not, even though spacer() is true for it in the last
// test.
TEST_F(Locations, UpdateMarksTheDayAsAWalkOutdoorsOnly) {
    struct Case {
        const char* id;
        int walk;
    } cases[] = {{"LAKA", 1}, {"park", 1}, {"Jezioro", 1}, {"OGROD", 0}, {"SALON", 0}};
    for (const auto& c : cases) {
        // The flag is cleared before each case so that each expectation sees only that case's
        // update.
        gameTime.bylSpacer = 0;
        TLokacja l;
        l.id = c.id;
        l.update();
        EXPECT_EQ(gameTime.bylSpacer, c.walk) << c.id;
    }
}

// The GUI has buttons named like exits. update shows and enables only the ones matching the
// place's exit names, and only while no toy is in play.
TEST_F(Locations, UpdateOffersOnlyThePlacesExitsAndNoneDuringPlay) {
    const std::string img = png("b.png", 20, 20);
    std::string gui;
    for (const char* id : {"left", "right", "up"})
        gui += std::string("BUTTON ") + id + " {\n TYP = SIMPLE_BUTTON\n GFX = " + img +
               "\n POSITION = \"10 10\"\n}\n";
    mainGame.gui = loadGui(write("gui_main.gui", gui));
    ASSERT_TRUE(mainGame.gui);
    // No toy is in play for the first update.
    mainGame.zabawka.reset();
    garden->update();
    for (const char* id : {"left", "up"}) {
        EXPECT_EQ(mainGame.gui->getItem(id)->_v, 0) << id;
        EXPECT_EQ(mainGame.gui->getItem(id)->_a, 0) << id;
    }
    auto right = mainGame.gui->getItem("right");
    EXPECT_EQ(right->_v, 1);
    EXPECT_EQ(right->_a, 1);
    // The button's description is taken from the exit's text line.
    EXPECT_EQ(right->opis, "Do domu");

    // Once a toy is in play, the same update hides and disables the exit button.
    mainGame.zabawka = std::make_shared<TZabawka>();
    garden->update();
    EXPECT_EQ(right->_v, 0);
    EXPECT_EQ(right->_a, 0);
    mainGame.zabawka.reset();
    // mainGame is shared, so its toy and GUI are cleared for later tests.
    mainGame.gui.reset();
}

// Ids are compared regardless of letter case. The vet, the beauty salon and the contest ids are
// neither walking nor normal places.
TEST(LocationKinds, WalkingAndSpecialPlaces) {
    struct Case {
        const char* id;
        bool spacer;
        bool normal;
    } cases[] = {{"PARK", true, true},
                 {"laka", true, true},
                 {"OGROD", true, true},
                 {"JEZIORO", true, true},
                 {"SALON", false, true},
                 {"KUCHNIA", false, true},
                 {"WETERYNARZ", false, false},
                 {"kosmetyczka", false, false},
                 {"KONKURSPIEKNOSCI", false, false},
                 {"KONKURSPOSLUSZENSTWA", false, false},
                 {"KONKURSAGILITY", false, false}};
    for (const auto& c : cases) {
        TLokacja l;
        l.id = c.id;
        EXPECT_EQ(l.spacer(), c.spacer) << c.id;
        EXPECT_EQ(l._isNormal(), c.normal) << c.id;
    }
}

}  // namespace
