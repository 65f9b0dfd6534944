/*
 * Loads dog data from files this test writes: a one-triangle model saved by TB3DWriter, a breed
 * file, its names text file and an animations file. It checks what TDogManager builds from them,
 * the dogs made from those breeds, and the mood and disease loaders. The DogContent tests read the
 * game's own content instead. TearDown resets the manager and clears the engine world so meshes do
 * not carry over between tests.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>

#include "datafiles/TxtFile.h"
#include "dog/dog.h"
#include "engine3d/B3DWriter.h"
#include "engine3d/Entity.h"
#include "engine3d/Global.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Random.h"

namespace {

// One folder per process: CTest runs the cases side by side.
const std::string kTmp = std::string(MERROW_TEST_TMP) + "/dog/" + std::to_string(::getpid());

// Binary mode keeps each "\n" as a single byte.
void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A one-triangle model with a bone and a 100-frame animation.
void writeModel(const std::string& path) {
    // Three vertices at (0,0), (1,0) and (0,1) form the one triangle.
    TB3DModel model;
    TB3DNode root;
    root.name = "root";
    TB3DMesh mesh;
    for (int i = 0; i < 3; i++) {
        TB3DVertex v;
        v.x = static_cast<float>(i == 1);
        v.y = static_cast<float>(i == 2);
        mesh.vertices.push_back(v);
    }
    mesh.tris.push_back({-1, {{0, 1, 2}}});
    root.mesh = mesh;
    TB3DNode bone;
    bone.name = "bone";
    // Each vertex has weight 1.0 on the bone, so moving the bone moves the whole triangle.
    bone.bone = std::vector<std::pair<int, float>>{{0, 1.0f}, {1, 1.0f}, {2, 1.0f}};
    TB3DKeys keys;
    keys.flags = 1;
    // The bone's x position goes from 0 at frame 0 to 10 at frame 100.
    for (int f : {0, 100}) {
        TB3DKey k;
        k.frame = f;
        k.position[0] = static_cast<float>(f) / 10;
        keys.keys.push_back(k);
    }
    bone.keys.push_back(keys);
    root.children.push_back(bone);
    root.anim = TB3DAnim{0, 100, 60};
    model.nodes.push_back(root);
    ASSERT_TRUE(TB3DWriter::Save(model, path));
}

std::string breed(int i, const std::string& id, const std::string& mesh, int kat) {
    const std::string n = std::to_string(i);
    return "rasa" + n + " {\n txt = \"" + kTmp + "/rasa.txt\"\n tytul = " + std::to_string(i) +
           "\n opis = 3\n id = \"" + id + "\"\n mesh = \"" + mesh +
           "\"\n dodajnikKata = " + std::to_string(kat) + "\n podiumAdd = " + std::to_string(i * 10) +
           "\n tekstury = 1\n tex1 = \"" + kTmp + "/brak.png\"\n scale = 1." + n +
           "\n pozycja0 = 1\n pozycja1 = 2\n pozycja2 = 3\n" +
           " cechy {\n  posluszenstwo = 10, 20\n  inteligencja = 30, 40\n  sprawnosc = 50, 60\n" +
           "  wesolosc = 70, 80\n  czujnosc = 90, 95\n }\n dodajnikCieniaY = 4\n dodajnikCieniaZ = 5\n" +
           " cienToruS = 2\n sound = \"maly\"\n}\n";
}

class DogLoaders : public ::testing::Test {
  protected:
    void SetUp() override {
        SetHeadless(true);
        CreateDir(kTmp, true);
        writeModel(kTmp + "/pies.b3d");
        writeModel(kTmp + "/pies_sztuczki.b3d");
        writeFile(kTmp + "/rasa.txt", "Jamnik\nOwczarek\nOpis rasy\n");
        // The first two breeds name pies.b3d and PIES.b3d, which the test expects to share one
        // mesh. The third names a missing file.
        writeFile(kTmp + "/rasy.dat", "rasy {\n ilosc = 3\n" + breed(1, "JAMNIK", kTmp + "/pies.b3d", 90) +
                                          breed(2, "OWCZAREK", kTmp + "/PIES.b3d", 45) +
                                          breed(3, "DUCH", kTmp + "/brak.b3d", 0) + "}\n");
        // The keys mix "End" and "end", the trick count key is "i", and COFAJ2 ends before it
        // starts.
        writeFile(
            kTmp + "/animacje.dat",
            "animacje {\n ilosc = 2\n anim1 {\n  id = \"chod\"\n  start = 1\n  End = 20\n  speed = 0.5\n }\n"
            " anim2 {\n  id = \"COFAJ2\"\n  start = 40\n  End = 30\n  speed = 1\n }\n}\n"
            "sztuczki {\n i = 1\n sztuczka1 {\n  id = \"siad\"\n  start = 50\n  end = 60\n  speed = 2\n "
            "}\n}\n");
        // Starts from a fresh manager whose paths point at the scratch files.
        dogManager = TDogManager();
        dogManager.rasyPath = kTmp + "/rasy.dat";
        dogManager.animacjePath = kTmp + "/animacje.dat";
    }
    // Meshes and textures go while the engine's own lists still exist.
    void TearDown() override {
        dogManager = TDogManager();
        ClearWorld();
    }
};

TEST_F(DogLoaders, BreedsShareMeshesAndReadEveryKey) {
    // The loader reports on standard output, which is captured so its messages can be checked.
    testing::internal::CaptureStdout();
    dogManager.loadDogsData();
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(dogManager.dogs.size(), 3u);
    // Three breeds give two meshes, because the two paths that differ only in case share one.
    ASSERT_EQ(dogManager.meshes.size(), 2u);
    auto a = dogManager.dogs[0], b = dogManager.dogs[1];
    EXPECT_EQ(a->_dogMesh, b->_dogMesh);
    EXPECT_EQ(a->_dogMesh->dodajnikKata, 90);
    EXPECT_EQ(a->_dogMesh->_podiumAdd, 10);
    EXPECT_NE(a->mesh, nullptr);
    EXPECT_NE(a->sztuczkiMesh, nullptr);
    EXPECT_EQ(a->name, "Jamnik");
    EXPECT_EQ(b->name, "Owczarek");
    EXPECT_EQ(a->opis, "Opis rasy");
    EXPECT_FLOAT_EQ(b->scale, 1.2f);
    // cecha[4] holds the czujnosc range, 90 to 95.
    EXPECT_EQ(a->cecha[4][0], 90);
    EXPECT_EQ(a->cecha[4][1], 95);
    EXPECT_EQ(a->_pos[2], 3);
    EXPECT_EQ(a->dodajnikCieniaZ, 5);
    EXPECT_EQ(a->cienToruS, 2);
    ASSERT_EQ(a->textures.size(), 1u);
    // The missing texture in slot 0 and the out-of-range slot 5 both give null.
    EXPECT_EQ(a->getTexture(0), nullptr);
    EXPECT_EQ(a->getTexture(5), nullptr);
    // Animations from the shared file, names compared upper-cased.
    auto chod = a->_dogMesh->getAnimByID("CHOD");
    ASSERT_TRUE(chod);
    EXPECT_EQ(chod->endTime, 20);
    EXPECT_EQ(chod->speed, 0.5f);
    EXPECT_TRUE(a->_dogMesh->getSztuczkaAnimByID("Siad"));
    // Trick animations are kept apart from the normal ones, so "siad" is found only among the
    // tricks.
    EXPECT_FALSE(a->_dogMesh->getAnimByID("siad"));
    // Every failure is reported and loading goes on.
    EXPECT_NE(out.find("Can't find texture : " + kTmp + "/brak.png"), std::string::npos);
    EXPECT_NE(out.find("Nie ma mesha : " + kTmp + "/brak.b3d"), std::string::npos);
    EXPECT_NE(out.find("Pies : Jamnik nie ma schematu dźwięków!"), std::string::npos);
    EXPECT_NE(out.find("LOADING MESH... time = "), std::string::npos);
    EXPECT_NE(out.find("FULL MESH LOAD TIME : "), std::string::npos);
    // The breed with a missing mesh is still added, with a null mesh.
    EXPECT_EQ(dogManager.dogs[2]->mesh, nullptr);

    testing::internal::CaptureStdout();
    // An unknown id returns null and prints a message. Ids compare regardless of case, and breed
    // numbers count from 0.
    EXPECT_FALSE(dogManager.getRaseById("kot"));
    EXPECT_NE(
        testing::internal::GetCapturedStdout().find("Bad dog rase identifer! There is no dog rase : kot"),
        std::string::npos);
    EXPECT_EQ(dogManager.getRaseById("owczarek"), b);
    EXPECT_EQ(dogManager.getRaseByNr(0), a);
    EXPECT_FALSE(dogManager.getRaseByNr(3));
    EXPECT_FALSE(dogManager.getRaseByNr(-1));
    int seen[3] = {0, 0, 0};
    // In 3000 picks each breed must come up over 800 times, against 1000 expected for an even
    // draw.
    for (int i = 0; i < 3000; i++) {
        auto r = dogManager.getRandomRase();
        for (int k = 0; k < 3; k++)
            if (r == dogManager.dogs[k]) seen[k]++;
    }
    for (int k : seen)
        EXPECT_GT(k, 800);
}

TEST_F(DogLoaders, DogsOwnTheirMeshCopies) {
    dogManager.loadDogsData();
    for (int i = 0; i <= 360; i++)
        angleSpeedFactor[i] = i == 0 ? 1.0f : (i <= 150 ? (150 - i) * 0.01f : 0);
    auto dog = createDog("jamnik");
    ASSERT_TRUE(dog->rase);
    TDogModel& m = *dog->model;
    ASSERT_TRUE(m.normal_mesh);
    // The dog gets its own copy of the breed mesh, not the shared one.
    EXPECT_NE(m.normal_mesh, dogManager.dogs[0]->mesh);
    EXPECT_EQ(m.mesh, m.normal_mesh);
    // ms comes from the scale of breed 1, which is 1.1.
    EXPECT_FLOAT_EQ(m.ms, 1.1f);
    for (int i = 0; i < 5; i++) {
        EXPECT_GE(dog->wrodzonaCecha[i], dogManager.dogs[0]->cecha[i][0]);
        EXPECT_LE(dog->wrodzonaCecha[i], dogManager.dogs[0]->cecha[i][1]);
        EXPECT_GE(dog->cecha[i], 1);
    }
    m.x = 10, m.y = 2, m.z = -30, m.yr = 45, m.AnimTime = 50;
    m._updateModel(1.0f);
    EXPECT_FLOAT_EQ(m.mesh->EntityX(), 10);
    EXPECT_FLOAT_EQ(m.mesh->EntityZ(), -30);
    // The expected x scale of 0.55 is half of ms 1.1.
    EXPECT_NEAR(m.mesh->EntityScaleX(), 0.55f, 1e-4);
    // Switching to the trick model makes the trick mesh current and hides the normal one.
    m.setSztuczkiModel();
    EXPECT_EQ(m.mesh, m.trick_mesh);
    EXPECT_TRUE(m.normal_mesh->Hidden());
    // The display model keeps the upper-cased id and shares the jamnik mesh data, because both
    // breeds load the same model file.
    auto display = createBreedModel("owczarek");
    EXPECT_EQ(display->_pomId, "OWCZAREK");
    EXPECT_EQ(display->_dogMesh, dogManager.dogs[0]->_dogMesh);
}

TEST_F(DogLoaders, MoodsAndDiseasesFromTheirFiles) {
    writeFile(
        kTmp + "/stany.dat",
        "stany {\n ilosc = 2\n stan1 {\n  img = \"x.png\"\n  name = 1\n  opis = 2\n  id = \"glod\"\n }\n"
        " stan2 {\n  img = \"y.png\"\n  name = 3\n  opis = 4\n  id = \"radosc\"\n }\n}\n");
    std::string lines;
    for (int i = 1; i <= 33; i++)
        lines += "linia" + std::to_string(i) + "\n";
    writeFile(kTmp + "/stany.txt", lines);
    loadStates(kTmp + "/stany.dat", kTmp + "/stany.txt", false);
    ASSERT_EQ(stateDataList.size(), 2u);
    // radosc has name = 3, which gives "linia3", and it is second in the file, so nr is 2. Lookups
    // ignore case.
    EXPECT_EQ(findStateData("RADOSC")->name, "linia3");
    EXPECT_EQ(findStateData("radosc")->nr, 2);
    EXPECT_EQ(stateHoverCaption, "linia33");

    writeFile(kTmp + "/choroby.txt", "A\nB\nC\nD\n");
    // choroby.dat names its own text file, and txt = 4 picks its fourth line, "D".
    writeFile(kTmp + "/choroby.dat", "choroby {\n txtFile = \"" + kTmp +
                                         "/choroby.txt\"\n ilosc = 1\n choroba1 {\n  id = \"zatrucie\"\n"
                                         "  name = 1\n  opis = 2\n  txt = 4\n }\n}\n");
    loadChoroby(kTmp + "/choroby.dat");
    ASSERT_EQ(chorobyList.size(), 1u);
    EXPECT_EQ(findChoroba("ZATRUCIE")->txt, "D");
}

// The game's own content defines the twelve moods and five diseases.
TEST(DogContent, MoodsAndDiseasesAreComplete) {
    const std::string src = MERROW_SOURCE_DIR;
    loadStates(src + "/content/data/stany.dat", src + "/content/txt/stany.txt", false);
    for (const char* id : {"glod", "najedzony", "pragnienie", "napojony", "zmeczenie", "pelnyEnergii",
                           "smutek", "radosc", "brudny", "czysty", "niewyszczotkowana", "blyszczaca"}) {
        auto d = findStateData(id);
        ASSERT_TRUE(d) << id;
        EXPECT_FALSE(d->name.empty());
        EXPECT_NE(d->opis.find_first_not_of(' '), std::string::npos);
    }
    EXPECT_FALSE(stateHoverCaption.empty());
    auto stany = loadCfgFile(src + "/content/data/stany.dat");
    const int n = static_cast<int>(stany->getFloat("stany::ilosc"));
    for (int i = 1; i <= n; i++) {
        const std::string img = stany->getString("stany::stan" + std::to_string(i) + "::img");
        // Each mood image must also exist as an .svg file: the last four characters, such as
        // ".png", are cut and ".svg" is added.
        EXPECT_EQ(FileType(src + "/content/" + img.substr(0, img.size() - 4) + ".svg"), 1) << img;
    }
    const std::string cwd = CurrentDir();
    // The disease file is given as a path relative to the content folder, so the working directory
    // is switched there and restored afterwards.
    ChangeDir(src + "/content");
    loadChoroby("data/choroby.dat");
    ChangeDir(cwd);
    for (const char* id : {"choroba_siersci", "zatrucie", "uraz_lapki", "przeziebienie", "choroba_zakazna"}) {
        auto c = findChoroba(id);
        ASSERT_TRUE(c) << id;
        EXPECT_FALSE(c->name.empty());
        EXPECT_FALSE(c->opis.empty());
        EXPECT_FALSE(c->txt.empty());
    }
    auto time = loadTxtFile(src + "/content/txt/time.txt");
    EXPECT_GE(time->lines(), 20);
    EXPECT_EQ(txtLine(loadTxtFile(src + "/content/txt/potrzeby.txt"), 1).empty(), false);
    EXPECT_GE(loadTxtFile(src + "/content/txt/potrzeby.txt")->lines(), 9);
    EXPECT_GE(loadTxtFile(src + "/content/txt/cechy.txt")->lines(), 6);
}

}  // namespace

namespace {

// The game's breeds (when the game folder has them): every model, texture and
// every animation the behaviours play by name is there.
TEST(DogContent, GameBreedsHaveModelsAndAnimations) {
    // Skipped unless both data files are found relative to the working directory.
    if (FileType("data/rasy.dat") != 1 || FileType("data/animacje.dat") != 1) GTEST_SKIP() << "no breed data";
    SetHeadless(true);
    dogManager = TDogManager();
    testing::internal::CaptureStdout();
    dogManager.loadDogsData();
    const std::string out = testing::internal::GetCapturedStdout();
    // Any missing mesh or texture message fails the test and prints the whole output.
    EXPECT_EQ(out.find("Nie ma mesha"), std::string::npos) << out;
    EXPECT_EQ(out.find("Can't find texture"), std::string::npos) << out;
    ASSERT_FALSE(dogManager.dogs.empty());
    for (const auto& r : dogManager.dogs) {
        EXPECT_TRUE(r->mesh) << r->id;
        EXPECT_TRUE(r->sztuczkiMesh) << r->id;
        EXPECT_FALSE(r->name.empty()) << r->id;
        // These are the same names the fixture gives as stub animations, so the behaviours tested
        // there can also play on every real breed.
        for (const char* a : {"startChodzenia", "chod", "bieg", "eat", "ruchNudy1", "ruchGlowa2", "ogon",
                              "lebWDol", "ruchglowa", "mrugniecie", "oddychanie", "weszenie", "doJedzenia",
                              "szczotkowanie", "kladzSie", "wstan", "podnies", "opusc", "spij"})
            EXPECT_TRUE(r->_dogMesh->getAnimByID(a)) << r->id << " lacks " << a;
    }
    // Resetting the manager and clearing the world leaves nothing behind for later tests.
    dogManager = TDogManager();
    ClearWorld();
}

}  // namespace
