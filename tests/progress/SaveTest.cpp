// The save format, loading it back, the saved-dogs list and saves that are
// damaged or interrupted.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <thread>

#include "app/Hooks.h"
#include "app/MainGame.h"
#include "app/Startup.h"
#include "dog/Dog.h"
#include "dog/GameTime.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Notify.h"
#include "platform/Random.h"
#include "progress/Aparat.h"
#include "progress/Game.h"
#include "progress/PanelEdycjiPsa.h"
#include "world/CashManager.h"
#include "world/StuffItem.h"
#include "world/Wyposarzenie.h"
#include "world/Zabawka.h"

namespace {

// The catalogue's trick of that id.
SztuczkaRef trick(const std::string& id) {
    for (const auto& s : sztuczki)
        if (s->id == id) return s;
    auto s = std::make_shared<TSztuczka>();
    s->id = id;
    return s;
}

NaukaRef lesson(const std::string& id) {
    auto l = std::make_shared<TNauka>();
    l->poziom = 0.25f;
    l->trick = trick(id);
    return l;
}

std::shared_ptr<TLokacja> place(const std::string& id, const std::vector<std::string>& equipment) {
    auto p = std::make_shared<TLokacja>();
    p->id = id;
    for (const auto& e : equipment) {
        auto w = std::make_shared<TWyposarzenie>();
        w->id = e;
        equipmentList.push_back(w);
        auto piece = std::make_shared<TObWyposarzenie>();
        piece->wyp = w;
        p->wyposarzenie.push_back(piece);
    }
    return p;
}

// The file as it stands once the saves queued so far are written.
std::string readAll(const std::string& path) {
    TGame::finishSaves();
    std::string bytes;
    LoadBytes(path, bytes);
    return bytes;
}

class SaveTest : public ::testing::Test {
  protected:
    std::string root;

    void SetUp() override {
        installProgramHooks();
        dogHooks.reloadToys = nullptr;  // the fixture's toy catalogue stays
        SetHeadless(true);
        SeedRnd(7);
        root = std::string(MERROW_TEST_TMP) + "/progress-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        DeleteDir(root);
        CreateDir(root + "/saves", true);
        userFolder = root;
        dogFiles.clear();

        sztuczki.clear();
        for (const char* id : {"SIAD", "WARUJ", "DAJGLOS"})
            sztuczki.push_back(trick(id));

        dogManager.dogs.clear();
        auto beagle = std::make_shared<TDogRase>();
        beagle->id = "beagle";
        beagle->cecha = {{{10, 20}, {10, 20}, {10, 20}, {10, 20}, {10, 20}}};
        dogManager.dogs.push_back(beagle);

        foodList.clear();
        auto karma = std::make_shared<TZywnosc>();
        karma->id = "KARMA1";
        foodList.push_back(karma);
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
        locations = {place("SALON", {"DYWAN1", "KANAPA"}), place("OGROD", {})};

        game = TGame();
        game.dog = knownDog();
        game.lokacja = locations[0];
        mainGame.lokacja = locations[0];
        game.Prices = 9;
        game.poziomKonkursu = {1, 0, 2};
        game.stuff = {newStuff(karma, 3), newStuff(pilka, 1)};
        game.agility[0]->agilityO = tunel;
        game.trofea = {createTrophy("kokarda", 2)};
        auto f1 = std::make_shared<TFoto>();
        auto f2 = std::make_shared<TFoto>();
        f1->n = 1, f2->n = 2;
        game.wszystkieFoty = {f1, f2};
        auto d1 = std::make_shared<TDzienKalendarza>();
        d1->txt = "Pierwszy dzień";
        d1->nr = 1;
        auto d2 = std::make_shared<TDzienKalendarza>();
        d2->txt = "Spacer";
        d2->nr = 2;
        d2->zdjecia = {f1, f2};
        game.dni = {d1, d2};
        game.dzien = d2;

        cashManager.kasa = 1234;
        aparat.klisza = 7;
        gameTime = TGameTime();
        gameTime.data.day = 3, gameTime.data.m = 15, gameTime.data.h = 14;
        gameTime.konkurs = 1, gameTime.rodzaj = 2, gameTime.bylKonkurs = 1;
        gameTime.units = 777;
        gameTime.bylSpacer = 1, gameTime.byloGlaskanie = 1;
        for (auto [k, r] : {std::pair{0, 1}, {2, 0}, {1, 3}, {0, 2}}) {
            auto d = std::make_shared<TDzien>();
            d->konkurs = k, d->rodzaj = r;
            gameTime.najblizsze.push_back(d);
        }
    }

    void TearDown() override {
        // No write of this test lands in (or reports a failure to) the next one.
        TGame::finishSaves();
        game = TGame();
        mainGame.lokacja = nullptr;
        locations.clear();
        sztuczki.clear();
    }

    static DogRef knownDog() {
        auto d = std::make_shared<TDog>();
        d->name = "Rex";
        d->rase = dogManager.dogs.front();
        d->model = std::make_shared<TDogModel>();
        TDogModel& m = *d->model;
        m.x = 10, m.z = 20, m.dx = 30, m.dz = 40, m.yr = 90, m.dyr = 180, m.scale = 0.5f;
        d->listaNauki = {lesson("SIAD")};
        d->znaneSztuczki = {trick("WARUJ"), trick("DAJGLOS")};
        d->potrzeba = {10, 20, 30, 40, 50, 60, 70, 80};
        d->cecha = {11, 22, 33, 44, 55};
        d->wrodzonaCecha = {61, 62, 63, 64, 65};
        auto zatrucie = std::make_shared<TChoroba>();
        zatrucie->id = "zatrucie";
        d->choroby = {zatrucie};
        d->niezadowolenie = 600, d->wyspanie = 1.5f, d->zaniedbanie = 2, d->przetrenowanie = 3;
        d->glaskanie = 4, d->wytrenowanie = 5;
        d->ostatnieBadanie = 120, d->ostatnieSzczepienie = 240;
        return d;
    }

    std::string folder() const { return root + "/saves/82-101-120"; }
    std::string savePath() const { return folder() + "/save.dat"; }
};

TEST_F(SaveTest, KnownGameIsWrittenByteForByte) {
    ASSERT_TRUE(game.save());
    EXPECT_EQ(readAll(savePath()),
              readAll(std::string(MERROW_SOURCE_DIR) + "/tests/progress/data/known_save.dat"));
    EXPECT_EQ(game.url, folder());
    // The list entry: name and the folder made of the name's character codes.
    ASSERT_EQ(dogFiles.size(), 1u);
    EXPECT_EQ(dogFiles[0]->url, folder());
    EXPECT_EQ(readAll(root + "/saves/dogs.dat"),
              "dogs {\n\ti = 1\n\tdog1 {\n\t\tname = \"Rex\"\n\t\turl = \"" + folder() + "\"\n\t\t}\n} \n\n");
}

TEST_F(SaveTest, SavingTwiceGivesIdenticalFiles) {
    ASSERT_TRUE(game.save());
    const std::string first = readAll(savePath());
    const std::string list = readAll(root + "/saves/dogs.dat");
    ASSERT_TRUE(game.save());
    EXPECT_EQ(readAll(savePath()), first);
    EXPECT_EQ(readAll(root + "/saves/dogs.dat"), list);
}

TEST_F(SaveTest, NamesDifferingInCaseShareOneListEntry) {
    for (const char* name : {"Rex", "REX", "rex", "rEx"}) {
        game.dog->name = name;
        ASSERT_TRUE(game.save());
    }
    EXPECT_EQ(dogFiles.size(), 1u);
    EXPECT_TRUE(TPanelEdycjiPsa::sprawdzImie("rEX"));
    EXPECT_FALSE(TPanelEdycjiPsa::sprawdzImie("Rexa"));
    // Polish capitals compare with their small letters too.
    game.dog->name = "Łatka";
    ASSERT_TRUE(game.save());
    EXPECT_TRUE(TPanelEdycjiPsa::sprawdzImie("łATKA"));
    EXPECT_EQ(dogFiles.size(), 2u);
}

TEST_F(SaveTest, NoDogWritesNothing) {
    game.dog = nullptr;
    EXPECT_TRUE(game.save());
    EXPECT_EQ(FileType(root + "/saves/dogs.dat"), 0);
    EXPECT_TRUE(dogFiles.empty());
}

TEST_F(SaveTest, EmptyGameHasNoPhotosAndAnEmptyTrack) {
    game.wszystkieFoty.clear();
    game.dni = {std::make_shared<TDzienKalendarza>()};
    game.agility[0]->agilityO = nullptr;
    const std::string text = game.saveText();
    EXPECT_NE(text.find("\tFotos { \n\t\ti = 0\n"), std::string::npos);
    EXPECT_NE(text.find("\t\t\t\tfotki = 0\n"), std::string::npos);
    EXPECT_NE(text.find("\t\tt1 = \"(EMPTY)\"\n"), std::string::npos);
    ASSERT_EQ(game.agility.size(), 10u);
    EXPECT_EQ(game.agility[9]->nr, 10);
    EXPECT_EQ(game.agility[9]->x, 10500);
    EXPECT_EQ(game.agility[9]->y, 410);
}

TEST_F(SaveTest, LoadRestoresWhatIsSavedAndNoMore) {
    ASSERT_TRUE(game.save());
    game.dog->znaneSztuczki.push_back(trick("UNKNOWN"));
    game.dog->listaNauki.push_back(lesson("NIEZNANA"));
    auto swing = std::make_shared<TAgilityObject>();
    swing->id = "HUSTAWKA";  // not in the catalogue
    game.agility[2]->agilityO = swing;
    ASSERT_TRUE(game.save());
    // Everything global is changed, so it can only come back from the file.
    cashManager.kasa = 0;
    aparat.klisza = 0;
    gameTime = TGameTime();
    for (const auto& p : locations)
        p->wyposarzenie.clear();

    TLoadError error = TLoadError::damaged;
    auto loaded = loadGame(*dogFiles[0], &error);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(error, TLoadError::none);
    const TGame& g = *loaded;
    const TDog& d = *g.dog;
    EXPECT_EQ(g.url, folder());
    EXPECT_EQ(d.name, "Rex");
    EXPECT_EQ(d.rase->id, "beagle");
    EXPECT_EQ(g.lokacja, locations[0]);
    EXPECT_EQ(cashManager.kasa, 1234);
    EXPECT_EQ(g.Prices, 9);
    EXPECT_EQ(g.poziomKonkursu, (std::array<int, 3>{1, 0, 2}));
    EXPECT_EQ(d.model->x, 10);
    EXPECT_EQ(d.model->dz, 40);
    EXPECT_EQ(d.model->yr, 90);
    EXPECT_EQ(d.model->scale, 0.5f);
    EXPECT_EQ(d.potrzeba[7], 80);
    EXPECT_EQ(d.cecha[4], 55);
    EXPECT_EQ(d.wrodzonaCecha[0], 61);
    EXPECT_EQ(d.niezadowolenie, 600);
    EXPECT_EQ(d.zaniedbanie, 2);
    EXPECT_EQ(d.przetrenowanie, 3);
    EXPECT_EQ(d.ostatnieBadanie, 120);
    EXPECT_EQ(d.ostatnieSzczepienie, 240);
    // Known tricks and lessons come back (an unknown id is skipped); diseases
    // and the sleep, petting and training accumulators do not.
    ASSERT_EQ(d.znaneSztuczki.size(), 2u);
    EXPECT_EQ(d.znaneSztuczki[1], trick("DAJGLOS"));
    ASSERT_EQ(d.listaNauki.size(), 1u);
    EXPECT_EQ(d.listaNauki[0]->trick, trick("SIAD"));
    EXPECT_FLOAT_EQ(d.listaNauki[0]->poziom, 0.25f);
    EXPECT_TRUE(d.choroby.empty());
    EXPECT_EQ(d.wyspanie, TDog().wyspanie);
    EXPECT_EQ(d.glaskanie, TDog().glaskanie);
    EXPECT_EQ(d.wytrenowanie, TDog().wytrenowanie);
    // The clock without its unit counter; the four upcoming contests.
    EXPECT_EQ(gameTime.data.day, 3);
    EXPECT_EQ(gameTime.data.m, 15);
    EXPECT_EQ(gameTime.data.h, 14);
    EXPECT_EQ(gameTime.konkurs, 1);
    EXPECT_EQ(gameTime.rodzaj, 2);
    EXPECT_EQ(gameTime.bylKonkurs, 1);
    EXPECT_EQ(gameTime.units, 0);
    EXPECT_EQ(gameTime.bylSpacer, 1);
    EXPECT_EQ(gameTime.byloGlaskanie, 1);
    ASSERT_EQ(gameTime.najblizsze.size(), 4u);
    EXPECT_EQ(gameTime.najblizsze[2]->konkurs, 1);
    EXPECT_EQ(gameTime.najblizsze[2]->rodzaj, 3);
    // Photos, calendar pages (the last is today), belongings, track, equipment, trophies.
    EXPECT_EQ(aparat.klisza, 7);
    ASSERT_EQ(g.wszystkieFoty.size(), 2u);
    EXPECT_EQ(g.wszystkieFoty[1]->n, 2);
    EXPECT_FALSE(g.wszystkieFoty[0]->img);
    ASSERT_EQ(g.dni.size(), 2u);
    EXPECT_EQ(g.dzien, g.dni.back());
    EXPECT_EQ(g.dni[0]->txt, "Pierwszy dzień");
    ASSERT_EQ(g.dni[1]->zdjecia.size(), 2u);
    EXPECT_EQ(g.dni[1]->zdjecia[0], g.wszystkieFoty[0]);
    ASSERT_EQ(g.stuff.size(), 2u);
    EXPECT_EQ(g.stuff[0]->_si->id, "KARMA1");
    EXPECT_EQ(g.stuff[0]->_howMany, 3);
    EXPECT_EQ(g.stuff[1]->_si->itemClass, "ZABAWKA");
    EXPECT_TRUE(g._saZabawki());
    EXPECT_EQ(g.agility[0]->agilityO->id, "TUNEL");
    EXPECT_FALSE(g.agility[1]->agilityO);
    EXPECT_FALSE(g.agility[2]->agilityO) << "an obstacle the catalogue does not know leaves its place empty";
    ASSERT_EQ(locations[0]->wyposarzenie.size(), 2u);
    EXPECT_EQ(locations[0]->wyposarzenie[1]->wyp->id, "KANAPA");
    ASSERT_EQ(g.trofea.size(), 1u);
    EXPECT_EQ(g.trofea[0]->_td->id, "KOKARDA");
    EXPECT_EQ(g.trofea[0]->poziom, 2);
}

TEST_F(SaveTest, LoadedGameSavesTheSameText) {
    ASSERT_TRUE(game.save());
    const std::string first = readAll(savePath());
    auto loaded = loadGame(*dogFiles[0]);
    ASSERT_TRUE(loaded);
    // What loading drops on purpose is put back by hand; the rest must round-trip.
    loaded->dog->choroby = game.dog->choroby;
    loaded->dog->wyspanie = 1.5f, loaded->dog->glaskanie = 4, loaded->dog->wytrenowanie = 5;
    loaded->dog->model->dx = 30, loaded->dog->model->dyr = 180;
    gameTime.units = 777;
    game = std::move(*loaded);
    ASSERT_TRUE(game.save());
    EXPECT_EQ(readAll(savePath()), first);
}

TEST_F(SaveTest, DamagedSavesAreRefusedWithoutChangingTheGame) {
    ASSERT_TRUE(game.save());
    const std::string good = readAll(savePath());
    // Cut-short copies keep the byte-order mark and break off at several places.
    const std::string cutAt40 = good.substr(0, 40), cutHalf = good.substr(0, good.size() / 2),
                      cutNearEnd = good.substr(0, good.size() - 12);
    std::string unknownBreed = DecodeText(good);
    unknownBreed.replace(unknownBreed.find("beagle"), 6, "jamnik");
    struct Case {
        const char* what;
        std::string bytes;
        bool write;
        TLoadError error;
    } cases[] = {
        {"cut after 40 bytes", cutAt40, true, TLoadError::damaged},
        {"cut in the middle", cutHalf, true, TLoadError::damaged},
        {"cut before the end", cutNearEnd, true, TLoadError::damaged},
        {"unbalanced braces", "save {\n\tdog {\n\t\tstandard {\n\t\t\tname = \"Rex\"\n", true,
         TLoadError::damaged},
        {"unknown breed", EncodeText(unknownBreed), true, TLoadError::breed},
        {"empty file", "", true, TLoadError::empty},
        {"blank file", " \n\n", true, TLoadError::empty},
        {"no file", "", false, TLoadError::missing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DeleteFile(savePath());
        if (c.write) {
            ASSERT_TRUE(SaveBytesAtomically(savePath(), c.bytes));
        }
        cashManager.kasa = 55;
        gameTime.units = 99;
        TLoadError error = TLoadError::none;
        EXPECT_FALSE(loadGame(*dogFiles[0], &error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(checkDogFile(*dogFiles[0]), c.error);
        EXPECT_EQ(cashManager.kasa, 55);
        EXPECT_EQ(gameTime.units, 99);
        EXPECT_EQ(game.dog->name, "Rex");
    }
}

TEST_F(SaveTest, DamagedPhotoListsLoadTheRestAndNameTheProblem) {
    ASSERT_TRUE(game.save());
    const std::string good = DecodeText(readAll(savePath()));
    ASSERT_NE(good.find("fotki = 2, 1, 2"), std::string::npos);
    ASSERT_NE(good.find("\tFotos { \n\t\ti = 2"), std::string::npos);
    struct Case {
        const char* what;
        std::string from, to;
        std::vector<int> listed;  // the photo numbers the second day keeps
        int photos;               // photos the game knows
        const char* logged;       // a part of the log line naming the problem
    } cases[] = {
        {"negative number", "fotki = 2, 1, 2", "fotki = 2, -4, 2", {2}, 2, "lists photo -4 of 2"},
        {"repeated number", "fotki = 2, 1, 2", "fotki = 2, 1, 1", {1}, 2, "photo 1 is listed twice"},
        {"huge number", "fotki = 2, 1, 2", "fotki = 2, 1, 1000000000", {1}, 2, "lists photo 1000000000 of 2"},
        {"more counted than written", "fotki = 2, 1, 2", "fotki = 2000000000, 1, 2", {1, 2}, 2, ""},
        {"negative photo count",
         "\tFotos { \n\t\ti = 2",
         "\tFotos { \n\t\ti = -3",
         {},
         0,
         "is not a photo count"},
        {"huge photo count",
         "\tFotos { \n\t\ti = 2",
         "\tFotos { \n\t\ti = 2000000000",
         {1, 2},
         100000,
         "is not a photo count"},
        {"missing file", "fotki = 2, 1, 2", "fotki = 2, 1, 2", {1, 2}, 2, "Nie udalo sie wczytac"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = good;
        text.replace(text.find(c.from), c.from.size(), c.to);
        ASSERT_TRUE(SaveBytesAtomically(savePath(), EncodeText(text)));
        testing::internal::CaptureStdout();
        TLoadError error = TLoadError::damaged;
        auto loaded = loadGame(*dogFiles[0], &error);
        const std::string log = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(loaded) << "the rest of the game loads";
        EXPECT_EQ(error, TLoadError::none);
        EXPECT_EQ(loaded->dog->name, "Rex");
        EXPECT_EQ(loaded->wszystkieFoty.size(), static_cast<std::size_t>(c.photos));
        std::vector<int> listed;
        for (const auto& f : loaded->dni.back()->zdjecia)
            listed.push_back(f->n);
        EXPECT_EQ(listed, c.listed);
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    }
}

// A damaged count asks for more numbered parts than its block holds: the parts
// that are there load and no more are made up, at once however large the count.
TEST_F(SaveTest, CountsBeyondTheFileLoadWhatIsThere) {
    ASSERT_TRUE(game.save());
    const std::string good = DecodeText(readAll(savePath()));
    struct Case {
        const char* from;
        const char* to;
        std::size_t (*parts)(const TGame&);
        std::size_t expected;
    } cases[] = {
        {"znane {\n\t\t\t\ti = 2", "znane {\n\t\t\t\ti = 2000000000",
         [](const TGame& g) { return g.dog->znaneSztuczki.size(); }, 2},
        {"nauka {\n\t\t\t\ti = 1", "nauka {\n\t\t\t\ti = 2000000000",
         [](const TGame& g) { return g.dog->listaNauki.size(); }, 1},
        {"kalendarz {\n\t\t\ti = 2", "kalendarz {\n\t\t\ti = 2000000000",
         [](const TGame& g) { return g.dni.size(); }, 2},
        {"stuff {\n\t\ti = 2", "stuff {\n\t\ti = 2000000000", [](const TGame& g) { return g.stuff.size(); },
         2},
        {"trofea {\n\t\ti = 1", "trofea {\n\t\ti = 2000000000",
         [](const TGame& g) { return g.trofea.size(); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        std::string text = good;
        ASSERT_NE(text.find(c.from), std::string::npos);
        text.replace(text.find(c.from), std::string(c.from).size(), c.to);
        ASSERT_TRUE(SaveBytesAtomically(savePath(), EncodeText(text)));
        testing::internal::CaptureStdout();
        auto loaded = loadGame(*dogFiles[0]);
        const std::string log = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(loaded);
        EXPECT_EQ(c.parts(*loaded), c.expected);
        EXPECT_NE(log.find("i = 2000000000 but the file holds"), std::string::npos) << log;
    }
}

// A damaged number that is not finite (too large for a float, or not a number)
// loads as 0: the game's values are finite, and saved again it would not read
// back as the same value.
TEST_F(SaveTest, NumbersThatAreNotFiniteLoadAsZero) {
    ASSERT_TRUE(game.save());
    const std::string good = DecodeText(readAll(savePath()));
    struct Case {
        const char* from;
        const char* to;
        float (*value)(const TGame&);
    } cases[] = {
        {"potrzeba5 = 50.0000000", "potrzeba5 = 1e999", [](const TGame& g) { return g.dog->potrzeba[4]; }},
        {"cecha1 = 11.0000000", "cecha1 = -1e999", [](const TGame& g) { return g.dog->cecha[0]; }},
        {"niezadowolenie = 600.000000", "niezadowolenie = -nan",
         [](const TGame& g) { return g.dog->niezadowolenie; }},
        {"pozycja = 10.0000000", "pozycja = 1e39", [](const TGame& g) { return g.dog->model->x; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        std::string text = good;
        ASSERT_NE(text.find(c.from), std::string::npos);
        text.replace(text.find(c.from), std::string(c.from).size(), c.to);
        ASSERT_TRUE(SaveBytesAtomically(savePath(), EncodeText(text)));
        auto loaded = loadGame(*dogFiles[0]);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(c.value(*loaded), 0.0f);
    }
}

// A double quote inside a text would leave the rest of the file quoted; it is
// saved as an apostrophe, so the save loads (a damaged save can bring such a
// text: a day's text or the id of a trophy the list does not know).
TEST_F(SaveTest, DoubleQuotesInTextsAreSavedAsApostrophes) {
    game.dni[0]->txt = "Pies \"Burek";
    auto unknown = std::make_shared<TTrofeum>();
    unknown->_td = std::make_shared<TTrofeumData>();
    unknown->_td->id = "PUCHAR\"";
    unknown->poziom = 1;
    game.trofea.push_back(unknown);
    ASSERT_TRUE(game.save());
    TLoadError error = TLoadError::damaged;
    auto loaded = loadGame(*dogFiles[0], &error);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(error, TLoadError::none);
    EXPECT_EQ(loaded->dni[0]->txt, "Pies 'Burek");
    EXPECT_EQ(loaded->dni[1]->txt, "Spacer");
    ASSERT_EQ(loaded->trofea.size(), 2u);
    EXPECT_EQ(loaded->trofea[1]->_td->id, "PUCHAR'");
}

TEST_F(SaveTest, DeletingTheOnlyDogLeavesAnEmptyList) {
    ASSERT_TRUE(game.save());
    dogFiles.clear();
    ASSERT_TRUE(TGame::saveFiles());
    EXPECT_EQ(readAll(root + "/saves/dogs.dat"), "dogs {\n\ti = 0\n} \n\n");
    TGame::loadFiles();
    EXPECT_TRUE(dogFiles.empty());
}

TEST_F(SaveTest, WindowsCodesOfPolishLettersBecomeTheLetters) {
    std::string typed = "Pi";
    typed += Utf8Encode(char32_t{185});  // a-ogonek in Windows-1250
    typed += Utf8Encode(char32_t{179});  // l-stroke
    typed += "ka";
    EXPECT_EQ(TPanelEdycjiPsa::convertCp1250(typed), "Piąłka");
    EXPECT_EQ(TPanelEdycjiPsa::convertCp1250("Óla"), "Óla");
}

// Saves are written in the background; whatever reads a save file (loading a
// dog, the saved-dog list, checking a save) sees the newest one, however
// quickly the saves came.
TEST_F(SaveTest, ReadingRightAfterSavingSeesTheNewestSave) {
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        for (int k = 0; k <= 50; ++k) {
            cashManager.kasa = 1000 * round + k;
            game.Prices = k;
            ASSERT_TRUE(game.save());
        }
        EXPECT_EQ(checkSave(folder(), {"beagle"}).cash, 1000 * round + 50);
        cashManager.kasa = 0;
        auto loaded = loadGame(*dogFiles[0]);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->Prices, 50);
        EXPECT_EQ(cashManager.kasa, 1000 * round + 50);
    }
    // A dog saved for the first time is on the list read back at once.
    game.dog->name = "Azora";
    ASSERT_TRUE(game.save());
    TGame::loadFiles();
    ASSERT_EQ(dogFiles.size(), 2u);
    EXPECT_EQ(dogFiles[1]->name, "Azora");
    // Deleting a dog rewrites the list after the saves queued before it.
    game.save();
    dogFiles.pop_back();
    TGame::saveFiles();
    TGame::loadFiles();
    ASSERT_EQ(dogFiles.size(), 1u);
    EXPECT_EQ(dogFiles[0]->name, "Rex");
}

// The program's end finishes the saves still being written.
TEST_F(SaveTest, EndingTheProgramFinishesQueuedSaves) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        alarm(30);  // a hang fails the test instead of stalling it
        for (int k = 0; k <= 200; ++k) {
            game.Prices = k;
            game.save();
        }
        EndProgram(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::string bytes;
    ASSERT_TRUE(LoadBytes(savePath(), bytes));
    EXPECT_NE(DecodeText(bytes).find("prices = 200\n"), std::string::npos);
}

// A save whose write fails is logged as before, and waiting for the saves
// tells of it, once; the previous save stays loadable.
TEST_F(SaveTest, AFailedBackgroundWriteIsLoggedAndTold) {
    ASSERT_TRUE(game.save());
    ASSERT_TRUE(TGame::finishSaves());
    struct Case {
        const char* what;
        std::function<void()> breakIt, mendIt;
        std::string path;
        bool binds;  // whether it fails for the super-user too
    } cases[] = {
        {"save.dat is a folder",
         [&] {
             DeleteFile(savePath());
             CreateDir(savePath());
         },
         [&] { DeleteDir(savePath()); }, savePath(), true},
        {"read-only save folder",
         [&] {
             std::filesystem::permissions(
                 folder(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
         },
         [&] { std::filesystem::permissions(folder(), std::filesystem::perms::owner_all); }, savePath(),
         geteuid() != 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.binds) continue;  // folder permissions do not bind the super-user
        c.breakIt();
        game.Prices = 33;
        testing::internal::CaptureStdout();
        const bool queued = game.save();
        const bool written = TGame::finishSaves();
        const bool again = TGame::finishSaves();
        const std::string log = testing::internal::GetCapturedStdout();
        c.mendIt();
        EXPECT_TRUE(queued);
        EXPECT_FALSE(written);
        EXPECT_TRUE(again) << "told once";
        EXPECT_NE(log.find("Napotkano problem : Nie udalo sie zapisac " + c.path), std::string::npos) << log;
        ASSERT_TRUE(game.save());
        EXPECT_TRUE(TGame::finishSaves());
        EXPECT_EQ(checkSave(folder(), {"beagle"}).error, TLoadError::none);
    }
}

// A save killed at any moment leaves the previous save.dat whole: the text goes
// to a temporary file that is renamed over save.dat only once it is complete.
// The forked child saves through a writer's thread of its own, killed with it.
TEST_F(SaveTest, CrashDuringSaveLeavesALoadableSave) {
    ASSERT_TRUE(game.save());
    // Make the file large enough that a kill can land inside a write.
    for (int i = 0; i < 400; ++i) {
        auto d = std::make_shared<TDzienKalendarza>();
        d->txt = "Dzień pełen zabawy w ogrodzie i na łące, numer " + std::to_string(i);
        d->nr = i + 3;
        game.dni.push_back(d);
    }
    std::mt19937 rng(11);
    for (int round = 0; round < 200; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int k = 0;; ++k) {
                game.Prices = k;
                game.save();
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200 + rng() % 20000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        const TSaveSummary s = checkSave(folder(), {"beagle"});
        ASSERT_EQ(s.error, TLoadError::none) << "round " << round;
        EXPECT_EQ(s.name, "Rex");
        TGame::loadFiles();
        ASSERT_EQ(dogFiles.size(), 1u);
        EXPECT_EQ(dogFiles[0]->name, "Rex");
    }
    // A temporary file left behind by a killed save does not disturb the next one.
    ASSERT_TRUE(SaveBytesAtomically(folder() + "/.save.dat.tmp99999-0", "save {\n\tdog {"));
    EXPECT_TRUE(game.save());
    EXPECT_EQ(checkSave(folder(), {"beagle"}).error, TLoadError::none);
}

}  // namespace
