// The dogs as the content build makes them: the breed and animation tables the game reads,
// the model files (through our reader and another one), skin weights and seams, loops and
// trick chains that join, paws that do not slide, the carried toy in the mouth, and a content
// build that is incremental and gives the same bytes twice.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <algorithm>
#include <assimp/Importer.hpp>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "content/ContentToolRun.h"
#include "datafiles/CfgFile.h"
#include "datafiles/TxtFile.h"
#include "engine3d/Entity.h"
#include "platform/Graphics.h"
#include "platform/Pixmap.h"

namespace fs = std::filesystem;

namespace {

const fs::path kGame = MERROW_GAME_DIR;
const fs::path kContent = fs::path(MERROW_SOURCE_DIR) / "content";

std::string upper(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

struct Breed {
    std::string id, mesh, texture, sound, txt;
    float scale = 0;
    int title = 0, description = 0;
};

struct Anim {
    std::string id;
    float start = 0, end = 0, speed = 0;
    bool trick = false;
};

struct Tables {
    std::vector<Breed> breeds;
    std::vector<Anim> anims;
    std::shared_ptr<TCfgFile> rasy;
};

const Tables& tables() {
    static const Tables t = [] {
        Tables out;
        fs::current_path(kGame);
        out.rasy = loadCfgFile("data/rasy.dat");
        const int n = static_cast<int>(out.rasy->getFloat("rasy::ilosc"));
        for (int i = 1; i <= n; ++i) {
            const std::string p = "rasy::rasa" + std::to_string(i) + "::";
            Breed b;
            b.id = out.rasy->getString(p + "id");
            b.mesh = out.rasy->getString(p + "mesh");
            b.texture = out.rasy->getString(p + "tex1");
            b.sound = out.rasy->getString(p + "sound");
            b.txt = out.rasy->getString(p + "txt");
            b.scale = out.rasy->getFloat(p + "scale");
            b.title = static_cast<int>(out.rasy->getFloat(p + "tytul"));
            b.description = static_cast<int>(out.rasy->getFloat(p + "opis"));
            out.breeds.push_back(b);
        }
        auto anims = loadCfgFile("data/animacje.dat");
        const int m = static_cast<int>(anims->getFloat("animacje::ilosc"));
        for (int k = 1; k <= m; ++k) {
            const std::string p = "animacje::anim" + std::to_string(k) + "::";
            out.anims.push_back({anims->getString(p + "id"), anims->getFloat(p + "start"),
                                 anims->getFloat(p + "End"), anims->getFloat(p + "speed"), false});
        }
        const int s = static_cast<int>(anims->getFloat("sztuczki::i"));
        for (int k = 1; k <= s; ++k) {
            const std::string p = "sztuczki::sztuczka" + std::to_string(k) + "::";
            out.anims.push_back({anims->getString(p + "id"), anims->getFloat(p + "start"),
                                 anims->getFloat(p + "end"), anims->getFloat(p + "speed"), true});
        }
        return out;
    }();
    return t;
}

const Anim* findAnim(const std::string& id, bool trick) {
    for (const Anim& a : tables().anims)
        if (upper(a.id) == upper(id) && a.trick == trick) return &a;
    return nullptr;
}

std::string trickPath(const std::string& mesh) {
    return mesh.substr(0, mesh.size() - 4) + "_sztuczki.b3d";
}

// Every distinct model file of the dogs: the normal and trick file of each body.
std::vector<std::string> dogModelFiles() {
    std::set<std::string> files;
    for (const Breed& b : tables().breeds) {
        files.insert(b.mesh);
        files.insert(trickPath(b.mesh));
    }
    return {files.begin(), files.end()};
}

const char* const kPropFiles[] = {"gfx/3d/cien.b3d", "gfx/3d/pilka_gum.b3d", "gfx/3d/frisbee.b3d",
                                  "gfx/3d/kosc.b3d", "gfx/3d/sznur.b3d",     "gfx/3d/szczota.b3d"};

// Lines of content/dogs/animacje.txt: which clips loop.
std::set<std::string> loopingClips() {
    std::set<std::string> loops;
    std::ifstream in(kContent / "dogs/animacje.txt");
    for (std::string line; std::getline(in, line);) {
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string x; words >> x;)
            w.push_back(x);
        if (std::find(w.begin(), w.end(), "petla") != w.end()) loops.insert(w[0]);
    }
    return loops;
}

class LoadedModel {
  public:
    explicit LoadedModel(const std::string& path) { mesh_ = LoadAnimMesh(path); }
    ~LoadedModel() { FreeEntity(mesh_); }
    TMesh* mesh() const { return mesh_; }
    int frames() const { return mesh_->anim_seqs_last[0]; }
    // Skinned vertex positions of every surface at a frame, in the model's own coordinates.
    std::vector<std::array<float, 3>> posed(float frame) const {
        SetAnimTime(mesh_, frame);
        std::vector<std::array<float, 3>> out;
        for (const SurfaceRef& s : mesh_->anim_surf_list)
            for (int v = 0; v < s->no_verts; ++v)
                out.push_back({s->vert_coords[v * 3], s->vert_coords[v * 3 + 1], -s->vert_coords[v * 3 + 2]});
        return out;
    }
    std::vector<std::array<float, 3>> rest() const {
        std::vector<std::array<float, 3>> out;
        for (const SurfaceRef& s : mesh_->surf_list)
            for (int v = 0; v < s->no_verts; ++v)
                out.push_back({s->vert_coords[v * 3], s->vert_coords[v * 3 + 1], -s->vert_coords[v * 3 + 2]});
        return out;
    }

  private:
    TMesh* mesh_;
};

float distance(const std::array<float, 3>& a, const std::array<float, 3>& b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]));
}

float largestMove(const std::vector<std::array<float, 3>>& a, const std::vector<std::array<float, 3>>& b) {
    float worst = 0;
    for (size_t i = 0; i < a.size(); ++i)
        worst = std::max(worst, distance(a[i], b[i]));
    return worst;
}

class DogContentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::current_path(kGame);
        TModel::SetFatalHandler([](const std::string& m) { throw std::runtime_error(m); });
    }
    void TearDown() override {
        TGlobal::ClearWorld(1, 1, 1);
        TModel::SetFatalHandler(nullptr);
    }
};

}  // namespace

// ---------------------------------------------------------------------------------------
// The tables

TEST_F(DogContentTest, BreedTableHasEveryKeyAndItsFiles) {
    const Tables& t = tables();
    ASSERT_EQ(t.breeds.size(), 15u);
    static const char* const kKeys[] = {"txt",
                                        "tytul",
                                        "opis",
                                        "id",
                                        "mesh",
                                        "dodajnikKata",
                                        "podiumAdd",
                                        "tekstury",
                                        "tex1",
                                        "scale",
                                        "pozycja0",
                                        "pozycja1",
                                        "pozycja2",
                                        "dodajnikCieniaY",
                                        "dodajnikCieniaZ",
                                        "cienKapieliX",
                                        "cienKapieliY",
                                        "cienKapieliZ",
                                        "cienKapieliS",
                                        "cienSzczotkowaniaX",
                                        "cienSzczotkowaniaY",
                                        "cienSzczotkowaniaZ",
                                        "cienSzczotkowaniaS",
                                        "cienToruX",
                                        "cienToruY",
                                        "cienToruZ",
                                        "cienToruS",
                                        "cienKonkursuPosluszenstwaX",
                                        "cienKonkursuPosluszenstwaY",
                                        "cienKonkursuPosluszenstwaZ",
                                        "cienKonkursuPosluszenstwaS",
                                        "cienKonkursuPieknosciX",
                                        "cienKonkursuPieknosciY",
                                        "cienKonkursuPieknosciZ",
                                        "cienKonkursuPieknosciS",
                                        "sound"};
    static const char* const kTraits[] = {"posluszenstwo", "inteligencja", "sprawnosc", "wesolosc",
                                          "czujnosc"};
    std::set<std::string> ids, meshes;
    for (size_t i = 0; i < t.breeds.size(); ++i) {
        const Breed& b = t.breeds[i];
        SCOPED_TRACE(b.id);
        const std::string p = "rasy::rasa" + std::to_string(i + 1) + "::";
        for (const char* key : kKeys)
            EXPECT_FALSE(t.rasy->getString(p + key).empty()) << key;
        for (const char* trait : kTraits) {
            const float lo = t.rasy->getFloat(p + "cechy::" + trait, 0),
                        hi = t.rasy->getFloat(p + "cechy::" + trait, 1);
            EXPECT_GE(lo, 10) << trait;
            EXPECT_LE(hi, 100) << trait;
            EXPECT_LE(lo, hi) << trait;
        }
        EXPECT_TRUE(ids.insert(upper(b.id)).second) << "id twice";
        meshes.insert(b.mesh);
        EXPECT_GT(b.scale, 0.3f);
        EXPECT_TRUE(b.sound == "maly" || b.sound == "sredni" || b.sound == "duzy") << b.sound;
        EXPECT_TRUE(fs::is_regular_file(b.mesh)) << b.mesh;
        EXPECT_TRUE(fs::is_regular_file(trickPath(b.mesh))) << trickPath(b.mesh);
        PixmapRef coat = LoadPixmap(b.texture);
        ASSERT_TRUE(coat) << b.texture;
        EXPECT_EQ(coat->width(), 512);
        EXPECT_EQ(coat->height(), 512);
        auto txt = loadTxtFile(b.txt);
        ASSERT_TRUE(txt);
        EXPECT_GE(txt->lines(), std::max(b.title, b.description));
        EXPECT_FALSE(txtLine(txt, b.title).empty());
        EXPECT_GT(txtLine(txt, b.description).size(), 30u);
    }
    // Body types are shared between breeds through the mesh cache.
    EXPECT_GE(meshes.size(), 5u);
    EXPECT_LT(meshes.size(), t.breeds.size());
}

TEST_F(DogContentTest, AnimationTableHoldsEveryNameTheGamePlaysWithinTheTrack) {
    static const char* const kNormal[] = {
        "startChodzenia", "chod",         "bieg",     "eat",       "doJedzenia",
        "szczotkowanie",  "kladzSie",     "spij",     "wstan",     "podnies",
        "opusc",          "ogon",         "nic",      "szczekaj",  "oddychanie",
        "ruchNudy1",      "ruchGlowa2",   "lebWDol",  "ruchglowa", "ruchglowa2",
        "mrugniecie",     "weszenie",     "nieCzaje", "cofaj",     "cofaj2",
        "kolko1",         "kolko2",       "skok",     "rampa2",    "tunel",
        "obrecz",         "przeciaganie", "kapiel"};
    static const char* const kTricks[] = {"dajGlos", "siad",       "podajLewa", "podajPrawa",
                                          "sluzyc",  "waruj",      "dwieLapy",  "chowajSie",
                                          "cofaj",   "zdechlPies", "czolganie"};
    for (const char* name : kNormal)
        EXPECT_TRUE(findAnim(name, false)) << name;
    for (const char* name : kTricks)
        EXPECT_TRUE(findAnim(name, true)) << name;

    for (const std::string& file : dogModelFiles()) {
        SCOPED_TRACE(file);
        LoadedModel model(file);
        ASSERT_EQ(model.mesh()->anim, 1);
        for (const Anim& a : tables().anims) {
            SCOPED_TRACE(a.id);
            EXPECT_GT(a.speed, 0);
            EXPECT_GE(std::min(a.start, a.end), 0);
            EXPECT_LE(std::max(a.start, a.end), model.frames());
            // Only the one clip played backwards ends below its start.
            if (upper(a.id) == "COFAJ2") {
                EXPECT_LT(a.end, a.start);
            } else {
                EXPECT_GT(a.end, a.start);
            }
        }
    }
}

// ---------------------------------------------------------------------------------------
// The model files

namespace {

struct Counts {
    unsigned verts = 0, tris = 0, bones = 0;
};

void walk(TEntity* e, const std::function<void(TEntity*)>& f) {
    f(e);
    for (TEntity* c : e->child_list)
        walk(c, f);
}

}  // namespace

TEST_F(DogContentTest, EveryModelLoadsInOurReaderAndAssimpWithEqualCounts) {
    std::vector<std::string> files = dogModelFiles();
    files.insert(files.end(), std::begin(kPropFiles), std::end(kPropFiles));
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        Counts ours;
        TMesh* root = LoadAnimMesh(file);
        walk(root, [&](TEntity* e) {
            auto* m = dynamic_cast<TMesh*>(e);
            if (!m) return;
            for (const SurfaceRef& s : m->surf_list) {
                ours.verts += s->no_verts;
                ours.tris += s->no_tris;
                // The limits of one surface: 16-bit indices and the triangle budget.
                EXPECT_LE(s->no_verts, 65536);
                EXPECT_LE(s->no_tris, 8000);
            }
            std::set<int> used;
            for (const SurfaceRef& a : m->anim_surf_list)
                for (const auto* slot :
                     {&a->vert_bone1_no, &a->vert_bone2_no, &a->vert_bone3_no, &a->vert_bone4_no})
                    for (int b : *slot)
                        if (b != 0) used.insert(b);
            ours.bones += static_cast<unsigned>(used.size());
        });
        FreeEntity(root);

        Assimp::Importer importer;
        const aiScene* scene = importer.ReadFile((kGame / file).string(), aiProcess_JoinIdenticalVertices);
        ASSERT_TRUE(scene) << importer.GetErrorString();
        Counts theirs;
        std::set<std::string> bones;
        for (unsigned i = 0; i < scene->mNumMeshes; ++i) {
            theirs.verts += scene->mMeshes[i]->mNumVertices;
            theirs.tris += scene->mMeshes[i]->mNumFaces;
            for (unsigned b = 0; b < scene->mMeshes[i]->mNumBones; ++b)
                if (scene->mMeshes[i]->mBones[b]->mNumWeights > 0)
                    bones.insert(scene->mMeshes[i]->mBones[b]->mName.C_Str());
        }
        theirs.bones = static_cast<unsigned>(bones.size());
        EXPECT_EQ(ours.tris, theirs.tris);
        EXPECT_EQ(ours.bones, theirs.bones);
        // The other reader keeps one vertex per distinct corner; ours keeps the file's list,
        // where copies of a vertex at a texture seam stay apart.
        EXPECT_GE(ours.verts, theirs.verts);
        EXPECT_LE(ours.verts, theirs.verts * 12 / 10);
    }
}

TEST_F(DogContentTest, WeightsOfEveryVertexSumToOne) {
    for (const std::string& file : dogModelFiles()) {
        SCOPED_TRACE(file);
        LoadedModel model(file);
        ASSERT_EQ(model.mesh()->no_bones, 37);
        for (const SurfaceRef& a : model.mesh()->anim_surf_list) {
            for (int v = 0; v < a->no_verts; ++v) {
                const float sum =
                    a->vert_weight1[v] + a->vert_weight2[v] + a->vert_weight3[v] + a->vert_weight4[v];
                ASSERT_NEAR(sum, 1.0f, 0.001f) << "vertex " << v;
                ASSERT_NE(a->vert_bone1_no[v], 0) << "vertex " << v;
            }
        }
    }
}

// Copies of a vertex along a texture seam carry the same weights, so the skin stays closed
// in every pose; the body is one closed surface.
TEST_F(DogContentTest, SkinStaysClosedWhenPosed) {
    for (const std::string& file : dogModelFiles()) {
        SCOPED_TRACE(file);
        LoadedModel model(file);
        const auto rest = model.rest();
        std::map<std::array<long, 3>, std::vector<int>> same;
        for (size_t i = 0; i < rest.size(); ++i)
            same[{std::lround(rest[i][0] * 100), std::lround(rest[i][1] * 100),
                  std::lround(rest[i][2] * 100)}]
                .push_back(static_cast<int>(i));
        // Closed: welded by position, every edge belongs to exactly two triangles.
        std::vector<int> weld(rest.size());
        for (const auto& [key, list] : same)
            for (int v : list)
                weld[v] = list.front();
        // The surfaces' vertices follow one another in rest(); triangles index their own surface.
        std::map<std::pair<int, int>, int> edges;
        int first = 0;
        for (const SurfaceRef& s : model.mesh()->surf_list) {
            for (int t = 0; t < s->no_tris; ++t)
                for (int k = 0; k < 3; ++k) {
                    int a = weld[first + s->TriangleVertex(t, k)],
                        b = weld[first + s->TriangleVertex(t, (k + 1) % 3)];
                    ++edges[{std::min(a, b), std::max(a, b)}];
                }
            first += s->no_verts;
        }
        int open = 0;
        for (const auto& [edge, count] : edges)
            open += count != 2;
        EXPECT_EQ(open, 0);
        for (float f = 0; f <= model.frames(); f += model.frames() / 23.0f) {
            const auto posed = model.posed(f);
            float gap = 0;
            for (const auto& [key, list] : same)
                for (int v : list)
                    gap = std::max(gap, distance(posed[v], posed[list.front()]));
            EXPECT_LT(gap, 0.05f) << "frame " << f;
        }
    }
}

// ---------------------------------------------------------------------------------------
// The animations

namespace {

struct Join {
    const char* from;  // clip whose last frame...
    bool fromTrick;
    const char* to;  // ...is the first frame of this one ("" for the standing pose)
    bool toTrick;
};

// The standing pose, and the trick chains' words, join without a jump.
const Join kJoins[] = {
    {"startChodzenia", false, "chod", false}, {"doJedzenia", false, "eat", false},
    {"kladzSie", false, "spij", false},       {"spij", false, "wstan", false},
    {"podnies", false, "opusc", false},       {"wstan", false, "", false},
    {"siad", true, "podajLewa", true},        {"podajLewa", true, "zSiadu", true},
    {"siad", true, "podajPrawa", true},       {"podajPrawa", true, "zSiadu", true},
    {"siad", true, "sluzyc", true},           {"sluzyc", true, "zSiadu", true},
    {"siad", true, "zSiadu", true},           {"zSiadu", true, "", false},
    {"waruj", true, "chowajSie", true},       {"chowajSie", true, "zWaruj", true},
    {"waruj", true, "zdechlPies", true},      {"zdechlPies", true, "zWaruj", true},
    {"waruj", true, "czolganie", true},       {"czolganie", true, "zWaruj", true},
    {"waruj", true, "turlaj", true},          {"turlaj", true, "zWaruj", true},
    {"waruj", true, "zWaruj", true},          {"zWaruj", true, "", false},
    {"uwaga", true, "dajGlos", true},         {"dajGlos", true, "", false},
    {"uwaga", true, "dwieLapy", true},        {"dwieLapy", true, "", false},
    {"uwaga", true, "cofaj", true},           {"cofaj", true, "", false},
};

// Clips that start and end standing.
const char* const kStanding[] = {"nic",       "szczekaj",   "ruchNudy1",     "ruchGlowa2",    "lebWDol",
                                 "ruchglowa", "mrugniecie", "weszenie",      "nieCzaje",      "cofaj",
                                 "cofaj2",    "kolko1",     "kolko2",        "skok",          "obrecz",
                                 "rampa2",    "kapiel",     "szczotkowanie", "startChodzenia"};

}  // namespace

TEST_F(DogContentTest, LoopsCloseAndClipsJoinWithoutAJump) {
    const std::set<std::string> loops = loopingClips();
    ASSERT_FALSE(loops.empty());
    const Anim* nic = findAnim("nic", false);
    ASSERT_TRUE(nic);
    for (const std::string& file : dogModelFiles()) {
        const bool tricks = file.find("_sztuczki") != std::string::npos;
        SCOPED_TRACE(file);
        LoadedModel model(file);
        const auto standing = model.posed(nic->start);
        // A jump is any vertex moving more than 2% of the withers height (500 units).
        const float tolerance = 10;
        for (const Anim& a : tables().anims) {
            if (a.trick != tricks) continue;
            SCOPED_TRACE(a.id);
            if (loops.count(a.id)) {
                EXPECT_LT(largestMove(model.posed(a.start), model.posed(a.end)), tolerance);
            }
            for (const char* s : kStanding) {
                if (a.id != s || a.trick) continue;
                EXPECT_LT(largestMove(model.posed(a.start), standing), tolerance) << "start";
                if (a.id != "startChodzenia") {
                    EXPECT_LT(largestMove(model.posed(a.end), standing), tolerance) << "end";
                }
            }
        }
        for (const Join& j : kJoins) {
            if (j.fromTrick != tricks) continue;
            const Anim* from = findAnim(j.from, j.fromTrick);
            ASSERT_TRUE(from) << j.from;
            std::vector<std::array<float, 3>> next;
            if (*j.to) {
                const Anim* to = findAnim(j.to, j.toTrick);
                ASSERT_TRUE(to) << j.to;
                next = model.posed(to->start);
            } else {
                // Ends standing: the trick model shows the standing pose over the normal clips.
                next = standing;
            }
            EXPECT_LT(largestMove(model.posed(from->end), next), tolerance)
                << j.from << " -> " << (*j.to ? j.to : "standing");
        }
        // Frames just past the end of a clip still show its last pose (or continue its loop).
        for (const Anim& a : tables().anims) {
            if (a.trick != tricks || loops.count(a.id)) continue;
            const float past = a.end + (a.end < a.start ? -2.5f : 2.5f);
            EXPECT_LT(largestMove(model.posed(past), model.posed(a.end)), 0.5f) << a.id;
        }
    }
}

// Walking and running: paws on the ground move back under the dog exactly as fast as the game
// moves the dog forwards (9 world units per frame at the breed's scale of 0.5 x scale).
TEST_F(DogContentTest, PawsDoNotSlideWhenWalkingOrRunning) {
    std::map<std::string, float> scaleOf;
    for (const Breed& b : tables().breeds)
        if (!scaleOf.count(b.mesh)) scaleOf[b.mesh] = b.scale;
    for (const auto& [file, scale] : scaleOf) {
        SCOPED_TRACE(file);
        LoadedModel model(file);
        for (const char* name : {"chod", "bieg"}) {
            SCOPED_TRACE(name);
            const Anim* a = findAnim(name, false);
            ASSERT_TRUE(a);
            const float expected = -9.0f / (0.5f * scale) / a->speed;  // model units per frame
            // The ground: the lowest point of the standing dog (the origin is higher up).
            float ground = 1e9f;
            for (const auto& p : model.posed(findAnim("nic", false)->start))
                ground = std::min(ground, p[1]);
            std::vector<float> moves;
            for (float f = a->start; f + 1 <= a->end; f += 1) {
                const auto p0 = model.posed(f), p1 = model.posed(f + 1);
                for (size_t v = 0; v < p0.size(); ++v)
                    if (p0[v][1] < ground + 4 && p1[v][1] < ground + 4) moves.push_back(p1[v][0] - p0[v][0]);
            }
            ASSERT_GT(moves.size(), 20u);
            std::nth_element(moves.begin(), moves.begin() + moves.size() / 2, moves.end());
            const float median = moves[moves.size() / 2];
            EXPECT_NEAR(median / expected, 1.0f, 0.25f) << "median " << median << " expected " << expected;
        }
    }
}

// A carried toy is a static model around the dogs' carry point; while the dog runs with it,
// holds it still or pulls the rope, its mouth stays there.
TEST_F(DogContentTest, CarriedToyStaysInTheMouth) {
    std::array<float, 3> centre{0, 0, 0};
    float radius = 0;
    {
        LoadedModel ball("gfx/3d/pilka_gum.b3d");
        const auto v = ball.rest();
        ASSERT_FALSE(v.empty());
        for (const auto& p : v)
            for (int k = 0; k < 3; ++k)
                centre[k] += p[k] / v.size();
        for (const auto& p : v)
            radius = std::max(radius, distance(p, centre));
    }
    for (const std::string& file : dogModelFiles()) {
        if (file.find("_sztuczki") != std::string::npos) continue;
        SCOPED_TRACE(file);
        LoadedModel model(file);
        for (const char* name : {"bieg", "opusc", "przeciaganie"}) {
            SCOPED_TRACE(name);
            const Anim* a = findAnim(name, false);
            ASSERT_TRUE(a);
            // The mouth: the vertices held by the head alone (not the lower jaw, which opens, nor
            // the skin over the neck) nearest the toy when the clip begins.
            const auto first = model.posed(a->start);
            std::vector<int> mouth;
            int index = 0;
            for (const SurfaceRef& s : model.mesh()->anim_surf_list)
                for (int v = 0; v < s->no_verts; ++v, ++index) {
                    const int bone = s->vert_bone1_no[v];
                    if (bone > 0 && s->vert_weight1[v] > 0.9f &&
                        model.mesh()->bones[bone - 1]->name == "head")
                        mouth.push_back(index);
                }
            ASSERT_GT(mouth.size(), 12u);
            std::partial_sort(mouth.begin(), mouth.begin() + 12, mouth.end(), [&](int x, int y) {
                return distance(first[x], centre) < distance(first[y], centre);
            });
            mouth.resize(12);
            auto middle = [&](const std::vector<std::array<float, 3>>& p) {
                std::array<float, 3> m{0, 0, 0};
                for (int i : mouth)
                    for (int k = 0; k < 3; ++k)
                        m[k] += p[i][k] / mouth.size();
                return m;
            };
            const auto start = middle(first);
            EXPECT_LT(distance(start, centre), radius + 30);
            for (float f = a->start; f <= a->end; f += 3)
                EXPECT_LT(distance(middle(model.posed(f)), start), 30) << "frame " << f;
        }
        // Picking the toy up ends with the mouth where the toy is held.
        const Anim* podnies = findAnim("podnies", false);
        float nearest = 1e9f;
        for (const auto& p : model.posed(podnies->end))
            nearest = std::min(nearest, distance(p, centre));
        EXPECT_LT(nearest, radius + 20);
    }
}

// ---------------------------------------------------------------------------------------
// Breeds on the game's screens

namespace {

// A body source file's first value for a key ("" when absent).
std::vector<std::string> bodyValues(const std::string& mesh, const std::string& key) {
    const std::string stem = fs::path(mesh).stem().string();
    std::ifstream in(kContent / "dogs/ciala" / (stem + ".txt"));
    for (std::string line; std::getline(in, line);) {
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string x; words >> x;)
            w.push_back(x);
        if (!w.empty() && w[0] == key) return {w.begin() + 1, w.end()};
    }
    return {};
}

// How a screen poses a dog: its place, rotation and mesh scale as a multiple of the breed's
// scale (the screens update the model with a speed factor f: 0.5 x f x scale).
struct ScreenPose {
    const char* shadow;  // key stem of the breed's shadow values, null for none
    float x, y, z, pitch, yaw, roll, factor;
};
const ScreenPose kBath{"cienKapieli", -139, -307, 820, 4, 222, -8, 2};
const ScreenPose kBrushing{"cienSzczotkowania", -103, -307, 292, 3, 310, -19, 2};
const ScreenPose kTrack{"cienToru", 0, 0, -200, 0, 0, -30, 0.5f};
const ScreenPose kObedience{"cienKonkursuPosluszenstwa", 0, -200, -160, 0, 230, 0, 1};
const ScreenPose kBeauty{"cienKonkursuPieknosci", 0, -407, 820, 4, 222, -8, 3};
const ScreenPose kTeaching{nullptr, 42, 167, -114, 7, 303, -9, 1.5f};

struct V3 {
    float x, y, z;
};
V3 rotated(TEntity* pivot, float x, float y, float z) {
    TFormVector(x, y, z, pivot, nullptr);
    return {TFormedX(), TFormedY(), TFormedZ()};
}

// The main camera: at (0, 600, -1000) aimed at the origin, 90 degrees across 800 pixels.
bool onScreen(const V3& p) {
    const float len = std::sqrt(600.f * 600.f + 1000.f * 1000.f);
    const V3 f{0, -600 / len, 1000 / len}, u{0, 1000 / len, 600 / len};
    const V3 v{p.x, p.y - 600, p.z + 1000};
    const float depth = v.y * f.y + v.z * f.z;
    if (depth <= 1) return false;
    const float sx = 400 + 400 * v.x / depth, sy = 300 - 400 * (v.y * u.y + v.z * u.z) / depth;
    return sx >= 0 && sx <= 800 && sy >= 0 && sy <= 600;
}

}  // namespace

// Walking and running are timed for the body's `skala`: a breed far from it would slide its
// paws. A breed of a body with its tail curled carries it over the back.
TEST_F(DogContentTest, BreedsSuitTheirBodies) {
    for (const Breed& b : tables().breeds) {
        SCOPED_TRACE(b.id);
        const auto skala = bodyValues(b.mesh, "skala");
        ASSERT_EQ(skala.size(), 1u);
        EXPECT_NEAR(b.scale / std::stof(skala[0]), 1.0f, 0.05f);
        const auto tail = bodyValues(b.mesh, "ogon");
        ASSERT_FALSE(tail.empty());
        if (tail[0] != "zakrecony") continue;
        LoadedModel model(b.mesh);
        SetAnimTime(model.mesh(), findAnim("nic", false)->start);
        TEntity* root = FindChild(model.mesh(), "tail1");
        TEntity* tip = FindChild(model.mesh(), "tail5");
        ASSERT_TRUE(root && tip);
        // Above the withers (500 units over the ground, the origin 275 over it) and forwards of
        // where the tail leaves the croup.
        EXPECT_GT(EntityY(tip, 1), 225.0f);
        EXPECT_GT(EntityX(tip, 1), EntityX(root, 1));
    }
}

// The close-up screens show every breed whole, the biggest too.
TEST_F(DogContentTest, EveryBreedFitsTheCloseUpScreens) {
    TPivot* pivot = CreatePivot();
    for (const Breed& b : tables().breeds) {
        SCOPED_TRACE(b.id);
        LoadedModel model(b.mesh);
        for (const ScreenPose* s : {&kBeauty, &kTeaching}) {
            RotateEntity(pivot, s->pitch, s->yaw, s->roll);
            const float k = s->factor * b.scale;
            for (const char* anim : {"nic", "ogon"}) {
                const Anim* a = findAnim(anim, false);
                ASSERT_TRUE(a);
                for (float f = a->start; f <= a->end; f += (a->end - a->start) / 4) {
                    int outside = 0;
                    for (const auto& v : model.posed(f)) {
                        const V3 r = rotated(pivot, v[0] * k, v[1] * k, v[2] * k);
                        outside += !onScreen({r.x + s->x, r.y + s->y, r.z + s->z});
                    }
                    EXPECT_EQ(outside, 0) << s->shadow << " " << anim << " frame " << f;
                }
            }
        }
    }
    FreeEntity(pivot);
}

// Every body has two surfaces: the coat, and the glossy eyes, nose leather and tongue with a
// specular highlight. The nose stands out of the muzzle: it is the front of the dog.
TEST_F(DogContentTest, EyesNoseAndTongueAreGlossyAndTheNoseLeadsTheFace) {
    for (const std::string& file : dogModelFiles()) {
        SCOPED_TRACE(file);
        LoadedModel model(file);
        const auto& surfaces = model.mesh()->surf_list;
        ASSERT_EQ(surfaces.size(), 2u);
        const TSurface& coat = *surfaces[0];
        const TSurface& gloss = *surfaces[1];
        EXPECT_EQ(coat.brush.shine, 0.0f);
        EXPECT_GT(gloss.brush.shine, 0.5f);
        // The eyes, the tongue and the nose: small next to the coat.
        EXPECT_GT(gloss.no_tris, 400);
        EXPECT_LT(gloss.no_tris, coat.no_tris / 5);
        // The front-most point of the standing dog.
        float front = -1e9f;
        const TSurface* owner = nullptr;
        for (const TSurface* s : {&coat, &gloss})
            for (int v = 0; v < s->no_verts; ++v)
                if (s->vert_coords[v * 3] > front) front = s->vert_coords[v * 3], owner = s;
        EXPECT_EQ(owner, &gloss) << "the nose is buried in the muzzle";
    }
}

namespace {

using P3 = std::array<float, 3>;
P3 minus(const P3& a, const P3& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
P3 plus(const P3& a, const P3& b, float k = 1) {
    return {a[0] + b[0] * k, a[1] + b[1] * k, a[2] + b[2] * k};
}
float dot(const P3& a, const P3& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
P3 cross(const P3& a, const P3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
P3 unit(const P3& a) {
    const float l = std::sqrt(dot(a, a));
    return {a[0] / l, a[1] / l, a[2] / l};
}

// Whether the ray from o along d meets the triangle (a, b, c) ahead of o.
bool rayHits(const P3& o, const P3& d, const P3& a, const P3& b, const P3& c) {
    const P3 e1 = minus(b, a), e2 = minus(c, a), h = cross(d, e2);
    const float det = dot(e1, h);
    if (std::fabs(det) < 1e-9f) return false;
    const P3 s = minus(o, a);
    const float u = dot(s, h) / det;
    if (u < 0 || u > 1) return false;
    const P3 q = cross(s, e1);
    const float v = dot(d, q) / det;
    if (v < 0 || u + v > 1) return false;
    return dot(e2, q) / det > 0;
}

// The share of an eye (a ball of radius r round c) the coat's triangles cover for a viewer far
// off along `toViewer`: rays from the ball's near side, over its disc as the viewer sees it.
float eyeHiddenFrom(const P3& c, float r, const P3& toViewer, const std::vector<P3>& pos,
                    const std::vector<std::array<int, 3>>& coat) {
    const P3 v = unit(toViewer);
    const P3 side = unit(cross(v, {0, 1, 0}));
    P3 up = cross(side, v);
    if (up[1] < 0) up = {-up[0], -up[1], -up[2]};
    // Only triangles near the bundle of rays can cover the eye.
    std::vector<const std::array<int, 3>*> near;
    for (const auto& t : coat) {
        P3 m{0, 0, 0};
        for (int k : t)
            m = plus(m, pos[k], 1.0f / 3);
        float extent = 0;
        for (int k : t)
            extent = std::max(extent, distance(pos[k], m));
        const float along = dot(minus(m, c), v);
        const P3 across = plus(minus(m, c), v, -along);
        if (along > -r - extent && std::sqrt(dot(across, across)) < r + extent) near.push_back(&t);
    }
    int all = 0, hidden = 0;
    constexpr int kSteps = 10;
    for (int i = -kSteps; i <= kSteps; ++i)
        for (int j = -kSteps; j <= kSteps; ++j) {
            // The inner nine tenths of the disc: its very edge is the eye's outline.
            const float a = 0.9f * r * i / kSteps, b = 0.9f * r * j / kSteps;
            if (a * a + b * b > 0.81f * r * r) continue;
            const P3 p = plus(plus(plus(c, side, a), up, b), v, std::sqrt(r * r - a * a - b * b));
            bool covered = false;
            for (const auto* t : near)
                if (rayHits(p, v, pos[(*t)[0]], pos[(*t)[1]], pos[(*t)[2]])) {
                    covered = true;
                    break;
                }
            ++all;
            hidden += covered;
        }
    return static_cast<float>(hidden) / all;
}

}  // namespace

// The eyes are open: seen a little from above as the player sees a dog, from in front at least
// half of each eye shows (the rest sits in the face, the eyes look up and out), from
// three-quarters all but the rim. An eye set into the crease between the crown and the muzzle
// shows a half-closed lid from both.
TEST_F(DogContentTest, EyesAreOpenFromTheFrontAndThreeQuarters) {
    const float kUp = 0.3f;  // the close-up sheet's camera height over its distance
    const float k40 = 0.6428f, c40 = 0.766f;
    const struct {
        const char* name;
        P3 toViewer;    // dog's axes: it faces +x, y is up
        float covered;  // the most of the eye's disc the coat may cover
    } views[] = {{"front", {1, kUp, 0}, 0.5f},
                 {"three-quarter, one side", {c40, kUp, -k40}, 0.3f},
                 {"three-quarter, other side", {c40, kUp, k40}, 0.3f}};
    std::map<std::string, std::string> bodyOf;
    for (const Breed& b : tables().breeds)
        bodyOf.emplace(b.mesh, b.id);
    for (const auto& [mesh, breed] : bodyOf) {
        SCOPED_TRACE(breed + " (" + mesh + ")");
        LoadedModel model(mesh);
        const float standing = findAnim("nic", false)->start;
        const auto pos = model.posed(standing);
        // The coat's triangles and the eye balls' vertices (the glossy surface's, held by an eye bone).
        const auto& surfaces = model.mesh()->anim_surf_list;
        ASSERT_EQ(surfaces.size(), 2u);
        const TSurface& coatSurface = *model.mesh()->surf_list[0];
        std::vector<std::array<int, 3>> coat;
        for (int t = 0; t < coatSurface.no_tris; ++t)
            coat.push_back({coatSurface.TriangleVertex(t, 0), coatSurface.TriangleVertex(t, 1),
                            coatSurface.TriangleVertex(t, 2)});
        const int glossFirst = surfaces[0]->no_verts;
        for (const char* eyeBone : {"eyeL", "eyeR"}) {
            SCOPED_TRACE(eyeBone);
            TEntity* bone = FindChild(model.mesh(), eyeBone);
            ASSERT_TRUE(bone);
            // The bone's place as it is: posed() mirrors the z the vertices are stored with.
            const P3 c{EntityX(bone, 1), EntityY(bone, 1), EntityZ(bone, 1)};
            float r = 0;
            P3 mean{0, 0, 0};
            int count = 0;
            for (int v = 0; v < surfaces[1]->no_verts; ++v) {
                const int b = surfaces[1]->vert_bone1_no[v];
                if (b <= 0 || model.mesh()->bones[b - 1]->name != eyeBone) continue;
                r = std::max(r, distance(pos[glossFirst + v], c));
                mean = plus(mean, pos[glossFirst + v]);
                ++count;
            }
            ASSERT_GT(count, 100);
            // The bone is the ball's centre (its back half is flattened into the head).
            ASSERT_LT(distance(plus({0, 0, 0}, mean, 1.0f / count), c), 0.5f * r);
            for (const auto& view : views) {
                // From three-quarters the far eye is behind the muzzle.
                if (view.toViewer[2] != 0 && (view.toViewer[2] > 0) != (c[2] > 0)) continue;
                SCOPED_TRACE(view.name);
                EXPECT_LT(eyeHiddenFrom(c, r, view.toViewer, pos, coat), view.covered);
            }
        }
    }
}

// The shadow lies on the ground the dog stands on, under it, about as long as the dog; on the
// podium the paws stand on the steps.
TEST_F(DogContentTest, ShadowsAndPodiumPlacesMeetThePaws) {
    const Tables& t = tables();
    TPivot* pivot = CreatePivot();
    for (size_t i = 0; i < t.breeds.size(); ++i) {
        const Breed& b = t.breeds[i];
        SCOPED_TRACE(b.id);
        const std::string p = "rasy::rasa" + std::to_string(i + 1) + "::";
        // The house: the game reaches down by half the offset.
        EXPECT_NEAR(0.5f * t.rasy->getFloat(p + "dodajnikCieniaY"), -137.5f * b.scale, 3.0f);
        LoadedModel model(b.mesh);
        const auto standing = model.posed(findAnim("nic", false)->start);
        float minX = 1e9f, maxX = -1e9f;
        for (const auto& v : standing)
            minX = std::min(minX, v[0]), maxX = std::max(maxX, v[0]);
        for (const ScreenPose* s : {&kBath, &kBrushing, &kTrack, &kObedience, &kBeauty}) {
            SCOPED_TRACE(s->shadow);
            const std::string stem = p + s->shadow;
            const float k = s->factor * b.scale;
            RotateEntity(pivot, s->pitch, s->yaw, s->roll);
            const V3 ground = rotated(pivot, 0, -275 * k, 0), up = rotated(pivot, 0, 1, 0);
            const V3 d{t.rasy->getFloat(stem + "X") - ground.x, t.rasy->getFloat(stem + "Y") - ground.y,
                       t.rasy->getFloat(stem + "Z") - ground.z};
            const float above = d.x * up.x + d.y * up.y + d.z * up.z;
            EXPECT_GE(above, 0.0f);
            EXPECT_LE(above, 4.0f);
            const float along = std::sqrt(std::max(0.0f, d.x * d.x + d.y * d.y + d.z * d.z - above * above));
            EXPECT_LT(along, 0.3f * (maxX - minX) * k);
            // The picture is 840 units long at scale 1.
            const float size = t.rasy->getFloat(stem + "S") / k;
            EXPECT_GT(size * 840, (maxX - minX) * 0.95f);
            EXPECT_LT(size * 840, (maxX - minX) * 1.6f);
        }
        // Podium places 1 to 3: the model stands at y 100 + offset, pitched 33 and turned 270,
        // on steps at 100, 50 and 20.
        RotateEntity(pivot, 33, 270, 0);
        float lowest = 1e9f;
        for (const auto& v : standing)
            lowest = std::min(lowest, rotated(pivot, v[0] * b.scale, v[1] * b.scale, v[2] * b.scale).y);
        const float steps[3] = {100, 50, 20};
        for (int place = 0; place < 3; ++place)
            EXPECT_NEAR(100 + t.rasy->getFloat(p + "pozycja" + std::to_string(place)) + lowest, steps[place],
                        6.0f)
                << "place " << place + 1;
    }
    FreeEntity(pivot);
}

// Every breed stands lit in its coat colours, seen as the review sheet sees it: the camera's
// place follows the breed's scale, and from none of them may the key and fill lights fall away
// and leave the dog in the ambient light alone.
TEST_F(DogContentTest, EveryBreedIsLitByTheSceneLights) {
    const int w = 240, h = 180;
    SetHeadless(true);
    if (!TGlobal::gl_ready) {
        ASSERT_TRUE(TGlobal::Graphics3D(w, h, 0, 2, 60));
    }
    TGlobal::AntiAlias(0);
    TCamera* cam = CreateCamera();
    CameraClsColor(cam, 150, 170, 140);
    CameraRange(cam, 1, 8000);
    TPivot* target = CreatePivot();
    AmbientLight(140, 140, 140);
    TLight* key = CreateLight(1);
    RotateEntity(key, 60, -90, 0);
    TLight* fill = CreateLight(1);
    RotateEntity(fill, 0, 90, 0);
    // Mean brightness of the dog's pixels (those off the clear colour).
    auto dogBrightness = [&] {
        Cls();
        EndPlain2D();
        RenderWorld();
        BeginPlain2D();
        PixmapRef shot = GrabPixmap(0, 0, w, h);
        double sum = 0;
        int n = 0;
        for (int i = 0; i < w * h; ++i) {
            const unsigned char* p = shot->pixels() + static_cast<size_t>(i) * 4;
            if (std::abs(p[0] - 150) + std::abs(p[1] - 170) + std::abs(p[2] - 140) < 6) continue;
            sum += p[0] + p[1] + p[2];
            ++n;
        }
        return n > 200 ? sum / n : 0.0;
    };
    for (const Breed& b : tables().breeds) {
        SCOPED_TRACE(b.id);
        LoadedModel model(b.mesh);
        EntityTexture(model.mesh(), LoadTexture(b.texture, 1));
        SetAnimTime(model.mesh(), findAnim("nic", false)->start);
        const float k = 0.5f * b.scale, up = 0.5f * b.scale * 230;
        RotateEntity(model.mesh(), 0, -25, 0);
        ScaleEntity(model.mesh(), k, k, k);
        PositionEntity(cam, 60, 200 + up, -760);
        PositionEntity(target, 0, up, 0);
        PointEntity(cam, target);
        CameraZoom(cam, 1.6f);
        ShowEntity(key);
        ShowEntity(fill);
        const double lit = dogBrightness();
        HideEntity(key);
        HideEntity(fill);
        const double ambientOnly = dogBrightness();
        ASSERT_GT(ambientOnly, 0.0) << "the dog is not in view";
        EXPECT_GT(lit, ambientOnly * 1.2);
    }
    FreeEntity(key);
    FreeEntity(fill);
    FreeEntity(target);
    FreeEntity(cam);
}

// The close-up contact sheet: every cell is one head, front then three-quarter, filling most
// of the cell for the smallest and the biggest dogs alike.
TEST_F(DogContentTest, CloseUpSheetFramesTheHeadsLarge) {
    const fs::path out = fs::path(MERROW_TEST_TMP) / ("closeup-" + std::to_string(::getpid()) + ".png");
    const std::string command = std::string("'") + MERROW_TOOL + "' contact-sheet '" + out.string() +
                                "' --closeup --breed chihuahua,bernardyn,jamnik >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    PixmapRef sheet = LoadPixmap(out.string());
    fs::remove(out);
    ASSERT_NE(sheet, nullptr);
    const int cell = 320;
    ASSERT_EQ(sheet->width(), 6 * cell);
    ASSERT_EQ(sheet->height(), cell);
    for (int c = 0; c < 6; ++c) {
        SCOPED_TRACE("cell " + std::to_string(c));
        int dog = 0;
        for (int y = 0; y < cell; ++y)
            for (int x = c * cell; x < (c + 1) * cell; ++x) {
                const unsigned char* p = sheet->pixels() + (static_cast<size_t>(y) * sheet->width() + x) * 4;
                dog += std::abs(p[0] - 150) + std::abs(p[1] - 170) + std::abs(p[2] - 140) >= 6;
            }
        EXPECT_GT(dog, cell * cell * 35 / 100);
        EXPECT_LT(dog, cell * cell * 97 / 100);
    }
}

// ---------------------------------------------------------------------------------------
// The content build

namespace {

std::string readFile(const fs::path& p) {
    return readWholeFile(p);
}

ToolRun runTool(const fs::path& game) {
    return runContentTool(
        "--only gfx/3d/psy/maly --only gfx/psy/buldog.png --only data/animacje.dat --only gfx/3d/cien ",
        kContent, game);
}

}  // namespace

TEST_F(DogContentTest, ContentBuildIsDeterministicAndIncremental) {
    const fs::path base = fs::path(MERROW_TEST_TMP) / "dogs" / std::to_string(::getpid());
    fs::remove_all(base);
    fs::create_directories(base);
    const fs::path first = base / "a", second = base / "b";
    const ToolRun a = runTool(first);
    ASSERT_EQ(a.status, 0) << a.err;
    const ToolRun b = runTool(second);
    ASSERT_EQ(b.status, 0) << b.err;
    const auto filesA = snapshot(first), filesB = snapshot(second);
    for (const char* made : {"gfx/3d/psy/maly.b3d", "gfx/3d/psy/maly_sztuczki.b3d", "gfx/psy/buldog.png",
                             "data/animacje.dat", "gfx/3d/cien.b3d"})
        EXPECT_TRUE(filesA.count(made)) << made;
    EXPECT_TRUE(filesA == filesB) << "the same sources gave different bytes";
    // Nothing changed: nothing is rebuilt.
    const ToolRun again = runTool(first);
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.out, "");
    // The body changed: its two models are rebuilt and so is the coat painted on it.
    {
        const fs::path copy = base / "content";
        fs::create_directories(copy);
        fs::copy(kContent / "dogs", copy / "dogs", fs::copy_options::recursive);
        // The copies keep the sources' times, so only the touched body is newer than its outputs.
        for (const auto& entry : fs::recursive_directory_iterator(copy / "dogs"))
            if (entry.is_regular_file())
                fs::last_write_time(entry.path(),
                                    fs::last_write_time(kContent / fs::relative(entry.path(), copy)));
        const auto later = fs::last_write_time(first / "gfx/3d/psy/maly.b3d") + std::chrono::seconds(5);
        fs::last_write_time(copy / "dogs/ciala/maly.txt", later);
        const std::string command =
            std::string("'") + MERROW_CONTENT_TOOL +
            "' --only gfx/3d/psy/maly --only gfx/psy/buldog.png --only data/animacje.dat '" + copy.string() +
            "' '" + first.string() + "' >'" + (base / "log").string() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
        const std::string log = readFile(base / "log");
        EXPECT_NE(log.find("gfx/3d/psy/maly.b3d"), std::string::npos) << log;
        EXPECT_NE(log.find("gfx/psy/buldog.png"), std::string::npos) << log;
        EXPECT_EQ(log.find("data/animacje.dat"), std::string::npos) << log;
    }
    fs::remove_all(base);
}
