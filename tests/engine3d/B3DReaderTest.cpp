#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "Engine3DTest.h"
#include "platform/Pixmap.h"

using namespace fixture;

class B3DReaderTest : public Engine3DTest {
  protected:
    // Loads and returns the fatal message, or "" when the load succeeded.
    std::string LoadError(const std::string& path) {
        try {
            TModel::LoadAnimB3D(path);
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(B3DReaderTest, HeaderChecks) {
    TB3DModel m = OneQuad();
    m.version = 99;
    EXPECT_EQ(LoadError(Save(m, "v99.b3d")), "");
    m.version = 100;
    EXPECT_EQ(LoadError(Save(m, "v100.b3d")), "Invalid b3d file version");
    m.version = -100;
    EXPECT_EQ(LoadError(Save(m, "vneg.b3d")), "Invalid b3d file version");
    m.version = 1;
    std::string bytes = TB3DWriter::Write(m);
    bytes.replace(0, 4, "BB3E");
    TB3DWriter w;
    w.WriteBytes(bytes);
    ASSERT_TRUE(w.Save(Path("tag.b3d")));
    EXPECT_EQ(LoadError(Path("tag.b3d")), "Invalid b3d file");
    TB3DWriter empty;
    ASSERT_TRUE(empty.Save(Path("empty.b3d")));
    EXPECT_EQ(LoadError(Path("empty.b3d")), "Invalid b3d file");
    EXPECT_EQ(LoadError(Path("missing.b3d")), "File not found");
}

TEST_F(B3DReaderTest, ReturningFatalHandlerYieldsNothing) {
    std::string seen;
    TModel::SetFatalHandler([&](const std::string& m) { seen = m; });
    EXPECT_EQ(TModel::LoadAnimB3D(Path("missing.b3d")), nullptr);
    EXPECT_EQ(seen, "File not found");
}

TEST_F(B3DReaderTest, LoadAnimMeshOfAMissingFileIsAnEmptyUnattachedMesh) {
    TPivot* parent = CreatePivot();
    TMesh* m = LoadAnimMesh(Path("none.b3d"), parent);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(GetParent(m), nullptr);
    EXPECT_EQ(CountSurfaces(m), 0);
    // A .3ds name is read as the .b3d beside it.
    Save(OneQuad(), "model.b3d");
    TMesh* q = LoadAnimMesh(Path("model.3ds"), parent);
    EXPECT_EQ(GetParent(q), parent);
    EXPECT_EQ(q->CountTriangles(), 2);
}

TEST_F(B3DReaderTest, TrisChunksMakeSurfacesByBrush) {
    TB3DModel m = TwoTris(1);
    TMesh* two = LoadAnimMesh(Save(m, "two.b3d"));
    ASSERT_EQ(CountSurfaces(two), 2);
    for (int i = 1; i <= 2; ++i) {
        TSurface* s = GetSurface(two, i);
        EXPECT_EQ(CountVertices(s), 4);
        EXPECT_EQ(CountTriangles(s), 2);
        EXPECT_EQ(s->vmin, (i - 1) * 4);
        EXPECT_EQ(s->vmax, (i - 1) * 4 + 3);
        EXPECT_FLOAT_EQ(VertexX(s, 0), (i - 1) * 4.0f);
        EXPECT_EQ(TriangleVertex(s, 1, 0), 1);
        EXPECT_EQ(s->brush.name, i == 1 ? "first" : "second");
    }

    TMesh* one = LoadAnimMesh(Save(TwoTris(0), "one.b3d"));
    ASSERT_EQ(CountSurfaces(one), 1);
    EXPECT_EQ(CountVertices(GetSurface(one, 1)), 8);
    EXPECT_EQ(CountTriangles(GetSurface(one, 1)), 4);

    // A surface using vertices 2..5 keeps exactly those, renumbered from 0.
    m.nodes[0].mesh->tris = {TB3DTris{-1, {{2, 3, 5}, {3, 4, 5}}}};
    TMesh* mid = LoadAnimMesh(Save(m, "mid.b3d"));
    TSurface* s = GetSurface(mid, 1);
    EXPECT_EQ(CountVertices(s), 4);
    EXPECT_EQ(TriangleVertex(s, 0, 2), 3);
    EXPECT_FLOAT_EQ(VertexX(s, 0), 2);
}

TEST_F(B3DReaderTest, TrianglesNamingMissingVerticesAreLeftOut) {
    TB3DModel m = OneQuad();
    m.nodes[0].mesh->tris[0].triangles.push_back({0, 1, 99});
    m.nodes[0].mesh->tris[0].triangles.push_back({-1, 1, 2});
    TMesh* q = LoadAnimMesh(Save(m, "bad.b3d"));
    EXPECT_EQ(q->CountTriangles(), 2);
}

// The quad's file ends with its second triangle (0, 2, 3); a file cut inside
// that record reads the missing bytes as zeros.
TEST_F(B3DReaderTest, AFileCutInsideItsLastRecordReadsZerosForTheRest) {
    struct Case {
        std::size_t kept;  // bytes of the last triangle left in the file
        int triangles;
        int corners[3];  // of the second triangle
        int vertices;
    } cases[] = {
        {12, 2, {0, 2, 3}, 4}, {9, 2, {0, 2, 3}, 4}, {6, 2, {0, 2, 0}, 3},
        {4, 2, {0, 0, 0}, 3},  {0, 1, {}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kept);
        std::string bytes = TB3DWriter::Write(OneQuad());
        bytes.resize(bytes.size() - 12 + c.kept);
        TB3DWriter w;
        w.WriteBytes(bytes);
        ASSERT_TRUE(w.Save(Path("cut.b3d")));
        TMesh* q = LoadAnimMesh(Path("cut.b3d"));
        ASSERT_EQ(q->CountSurfaces(), 1);
        TSurface* s = q->GetSurface(1);
        EXPECT_EQ(s->CountTriangles(), c.triangles);
        EXPECT_EQ(s->CountVertices(), c.vertices);
        for (int corner = 0; c.triangles == 2 && corner < 3; ++corner)
            EXPECT_EQ(s->TriangleVertex(1, corner), c.corners[corner]) << "corner " << corner;
        q->FreeEntity();
    }
}

TEST_F(B3DReaderTest, VertexPartsAndTheirDefaults) {
    TB3DModel m = OneQuad();
    TB3DMesh& mesh = *m.nodes[0].mesh;
    mesh.vertex_flags = 2;  // colours, no normals
    mesh.tex_coord_sets = 2;
    mesh.tex_coord_size = 3;
    for (auto& v : mesh.vertices) {
        v.red = 0.2f, v.green = 0.4f, v.blue = 0.6f, v.alpha = 0.5f;
        v.u1 = 0.25f, v.v1 = 0.75f;
        v.z = 3;
    }
    TMesh* q = LoadAnimMesh(Save(m, "parts.b3d"));
    TSurface* s = GetSurface(q, 1);
    EXPECT_NEAR(s->vert_col[0], 0.2f, 1e-6f);
    EXPECT_NEAR(s->vert_col[3], 0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(s->VertexU(0, 1), 0.25f);
    EXPECT_FLOAT_EQ(s->VertexV(0, 1), 0.75f);
    EXPECT_FLOAT_EQ(s->vert_coords[2], -3);
    // Normals were computed: the quad faces the viewer.
    EXPECT_NEAR(s->VertexNZ(0), -1, 1e-5f);

    mesh.vertex_flags = 1;
    TMesh* plain = LoadAnimMesh(Save(m, "plain.b3d"));
    TSurface* p = GetSurface(plain, 1);
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(p->vert_col[i], 0);
    EXPECT_FLOAT_EQ(p->VertexNZ(0), -1);

    // Sets beyond the second are skipped whole: every vertex still starts where it should.
    mesh.tex_coord_sets = 3;
    TMesh* three = LoadAnimMesh(Save(m, "three.b3d"));
    TSurface* t = GetSurface(three, 1);
    ASSERT_EQ(CountVertices(t), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(VertexX(t, i), VertexX(p, i));
        EXPECT_FLOAT_EQ(VertexY(t, i), VertexY(p, i));
        EXPECT_FLOAT_EQ(t->VertexV(i, 1), 0.75f);
    }
}

// A count far beyond what the file holds (texture coordinates per vertex,
// texture layers per brush) is read as far as the file goes, at once.
TEST_F(B3DReaderTest, HugeCountsAreReadAsFarAsTheFileGoes) {
    TB3DModel m = OneQuad();
    m.brushes = {NamedBrush("b")};
    struct Case {
        const char* what;
        const char* tag;
        int value;  // which int after the chunk's size is replaced
        const char* root;
    } cases[] = {
        // The first vertex's coordinates take the rest of the file, triangles included.
        {"coordinate sets", "VRTS", 1, "quad"},
        {"coordinates per set", "VRTS", 2, "quad"},
        // The first brush's layers take the rest of the file, nodes included.
        {"brush layers", "BRUS", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = TB3DWriter::Write(m);
        const std::size_t at = bytes.find(c.tag) + 8 + 4 * static_cast<std::size_t>(c.value);
        bytes.replace(at, 4, "\xff\xff\xff\x7f");
        TB3DWriter w;
        w.WriteBytes(bytes);
        ASSERT_TRUE(w.Save(Path("huge.b3d")));
        TMesh* q = LoadAnimMesh(Path("huge.b3d"));
        ASSERT_NE(q, nullptr);
        EXPECT_EQ(EntityName(q), c.root);
        EXPECT_EQ(q->CountTriangles(), 0);
        q->FreeEntity();
    }
}

// Bones keep a key slot per frame, so an animation is at most TModel::kMaxFrames
// long; a longer one is cut there and its later keys are left out.
TEST_F(B3DReaderTest, LongAnimationsAreCut) {
    const int maxInt = std::numeric_limits<int>::max();
    struct Case {
        int frames, kept;
    } cases[] = {{30, 30},
                 {TModel::kMaxFrames, TModel::kMaxFrames},
                 {TModel::kMaxFrames + 1, TModel::kMaxFrames},
                 {maxInt, TModel::kMaxFrames}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frames);
        TMesh* arm = LoadAnimMesh(Save(Arm(c.frames), "long.b3d"));
        EXPECT_EQ(arm->anim_seqs_last[0], c.kept);
        ASSERT_EQ(arm->no_bones, 2);
        // The lower bone has keys at frame 0 and at the last frame written.
        const TAnimationKeys& lower = *arm->bones[0]->keys;
        EXPECT_EQ(lower.frames, c.kept);
        EXPECT_EQ(lower.flags[0], 5);
        EXPECT_EQ(lower.flags[static_cast<std::size_t>(c.kept)], c.frames == c.kept ? 5 : 0);
        EXPECT_EQ(arm->bones[1]->keys->flags[10], 5);
        arm->FreeEntity();
    }
}

TEST_F(B3DReaderTest, NodesBuildTheHierarchy) {
    TB3DModel m = Tree();
    TPivot* holder = CreatePivot();
    TMesh* r = LoadAnimMesh(Save(m, "tree.b3d"), holder);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(EntityName(r), "root");
    EXPECT_EQ(GetParent(r), holder);
    ASSERT_EQ(CountChildren(r), 2);
    TEntity* ea = GetChild(r, 1);
    TEntity* eb = GetChild(r, 2);
    EXPECT_EQ(EntityName(ea), "a");
    EXPECT_EQ(EntityName(eb), "b");
    // Nodes followed by another node become empty meshes.
    EXPECT_EQ(EntityClass(ea), "Mesh");
    EXPECT_EQ(dynamic_cast<TMesh*>(ea)->CountSurfaces(), 0);
    ASSERT_EQ(CountChildren(ea), 2);
    EXPECT_EQ(EntityName(GetChild(ea, 2)), "a2");
    ASSERT_EQ(CountChildren(eb), 1);
    TEntity* b1e = GetChild(eb, 1);
    EXPECT_EQ(EntityName(b1e), "b1");
    ASSERT_EQ(CountChildren(b1e), 1);
    TEntity* leaf = GetChild(b1e, 1);
    EXPECT_NEAR(EntityY(leaf, 1), 2, 1e-5f);
    EXPECT_NEAR(EntityZ(leaf, 1), 1, 1e-5f);
    // The last node (a leaf with a mesh, no node after it) is a mesh too.
    EXPECT_EQ(EntityClass(leaf), "Mesh");
}

TEST_F(B3DReaderTest, NodeValuesAreConvertedConsistently) {
    // A child turned a quarter turn about y and moved along z.
    TB3DModel m;
    TB3DNode root = QuadNode("root", 0, 0, 0);
    TB3DNode child = QuadNode("child", 1, 2, 3);
    const float s = std::sqrt(0.5f);
    child.rotation[0] = s, child.rotation[2] = s;
    child.scale[0] = 2;
    root.children = {child};
    m.nodes = {root};
    TMesh* r = LoadAnimMesh(Save(m, "conv.b3d"));
    TEntity* c = GetChild(r, 1);
    EXPECT_FLOAT_EQ(c->pz, -3);
    EXPECT_FLOAT_EQ(c->qw, s);
    EXPECT_FLOAT_EQ(c->sx, 2);
    // Its angles rebuild the matrix it was loaded with: moving the root by
    // nothing leaves the child exactly where it was.
    const TMatrix loaded = c->mat;
    PositionEntity(r, 0, 0, 0);
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col)
            EXPECT_NEAR(c->mat.grid[row][col], loaded.grid[row][col], 1e-5f);
}

TEST_F(B3DReaderTest, UnknownBytesBetweenChunksAreSkipped) {
    TB3DModel m = OneQuad();
    std::string bytes = TB3DWriter::Write(m);
    // Junk after the version and at the end.
    bytes.insert(12, "junk\x01\x02\x03");
    bytes += "tail";
    TB3DWriter w;
    w.WriteBytes(bytes);
    ASSERT_TRUE(w.Save(Path("junk.b3d")));
    TMesh* q = LoadAnimMesh(Path("junk.b3d"));
    EXPECT_EQ(q->CountTriangles(), 2);
    EXPECT_EQ(EntityName(q), "quad");
}

TEST_F(B3DReaderTest, FiveWeightsKeepTheFourLargestInFallingOrder) {
    TMesh* q = LoadAnimMesh(Save(FiveWeights(), "five.b3d"));
    ASSERT_EQ(q->anim, 1);
    ASSERT_EQ(q->no_bones, 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(EntityName(q->bones[i]), "b" + std::to_string(i + 1));
    const TSurface& a = *q->anim_surf_list[0];
    EXPECT_EQ(a.vert_bone1_no[0], 2);
    EXPECT_FLOAT_EQ(a.vert_weight1[0], 0.5f);
    EXPECT_EQ(a.vert_bone2_no[0], 5);
    EXPECT_FLOAT_EQ(a.vert_weight2[0], 0.4f);
    EXPECT_EQ(a.vert_bone3_no[0], 3);
    EXPECT_FLOAT_EQ(a.vert_weight3[0], 0.3f);
    EXPECT_EQ(a.vert_bone4_no[0], 1);
    EXPECT_FLOAT_EQ(a.vert_weight4[0], 0.1f);
    // Equal weights keep the earlier bone first.
    EXPECT_EQ(a.vert_bone1_no[1], 1);
    EXPECT_EQ(a.vert_bone2_no[1], 2);
    EXPECT_EQ(a.vert_bone3_no[1], 0);
    EXPECT_EQ(a.vert_bone1_no[2], 4);
    // Bones join the entity list once loaded.
    EXPECT_EQ(TGlobal::entity_list.size(), 6u);
}

TEST_F(B3DReaderTest, KeysAreStoredWithTheSignChanges) {
    TB3DModel m = Arm();
    TB3DKey k = PosKey(5, 1, 2, 3);
    k.rotation[0] = 0.6f, k.rotation[1] = 0.8f, k.rotation[2] = 0, k.rotation[3] = 0.1f;
    k.scale[0] = 4;
    TB3DKeys extra;
    extra.flags = 1 | 2 | 4;
    extra.keys = {k};
    m.nodes[0].children[0].keys.push_back(extra);
    TMesh* arm = LoadAnimMesh(Save(m, "keys.b3d"));
    ASSERT_EQ(arm->no_bones, 2);
    const TAnimationKeys& keys = *arm->bones[0]->keys;
    EXPECT_EQ(keys.frames, 30);
    EXPECT_EQ(keys.flags[5], 7);
    EXPECT_EQ(keys.flags[0], 5);
    EXPECT_EQ(keys.flags[1], 0);
    EXPECT_FLOAT_EQ(keys.pz[5], -3);
    EXPECT_FLOAT_EQ(keys.sx[5], 4);
    EXPECT_FLOAT_EQ(keys.qw[5], -0.6f);
    EXPECT_FLOAT_EQ(keys.qx[5], 0.8f);
    EXPECT_FLOAT_EQ(keys.qz[5], -0.1f);
    EXPECT_EQ(arm->anim_seqs_last[0], 30);
}

TEST_F(B3DReaderTest, TexturesResolveBesideTheModel) {
    std::filesystem::create_directories(dir_ / "models");
    TPixmap pm(4, 4);
    for (int i = 0; i < 16; ++i)
        pm.pixels()[i * 4 + 3] = 255;
    ASSERT_TRUE(SavePixmapPNG(pm, Path("models/skin.png")));
    TB3DModel m = OneQuad();
    m.textures = {TB3DTexture{"C:\\art\\skin.png", 1 | 65536, 3, 0.5f, 0, 2, 2, 3.14159265f},
                  TB3DTexture{"missing.png"}};
    TB3DBrush b;
    b.name = "painted";
    b.red = 0.5f;
    b.textures = {0, 1, -1};
    m.brushes = {b};
    m.nodes[0].mesh->brush = 0;
    const std::filesystem::path before = std::filesystem::current_path();
    TMesh* q = LoadAnimMesh(Save(m, "models/tex.b3d"));
    EXPECT_EQ(std::filesystem::current_path(), before);
    ASSERT_NE(q->brush.tex[0], nullptr);
    const TextureRef& t = q->brush.tex[0];
    EXPECT_EQ(t->coords, 1);
    EXPECT_EQ(t->flags & 65536, 0);
    EXPECT_EQ(t->blend, 3);
    EXPECT_FLOAT_EQ(t->u_pos, 0.5f);
    EXPECT_NEAR(t->angle, 180, 1e-3f);
    EXPECT_EQ(q->brush.tex[1], nullptr);
    EXPECT_EQ(q->brush.no_texs, 3);
    EXPECT_FLOAT_EQ(q->brush.red, 0.5f);
    EXPECT_EQ(q->brush.name, "painted");
}

TEST_F(B3DReaderTest, LoadMeshCollapsesTheHierarchy) {
    TMesh* flat = LoadMesh(Save(Collapse(), "collapse.b3d"));
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(EntityClass(flat), "Mesh");
    EXPECT_EQ(CountChildren(flat), 0);
    EXPECT_EQ(TGlobal::entity_list.size(), 1u);
    ASSERT_EQ(CountSurfaces(flat), 3);
    EXPECT_EQ(flat->CountTriangles(), 6);
    flat->GetBounds();
    EXPECT_NEAR(flat->min_x, 7.5f, 1e-5f);
    EXPECT_NEAR(flat->max_x, 12.5f, 1e-5f);
    EXPECT_NEAR(flat->max_z, 5, 1e-5f);
    EXPECT_FLOAT_EQ(GetSurface(flat, 2)->brush.green, 0.5f);
}

TEST_F(B3DReaderTest, FileWithoutNodesGivesAnEmptyRoot) {
    TB3DModel m;
    TPivot* parent = CreatePivot();
    TMesh* e = LoadAnimMesh(Save(m, "nodes.b3d"), parent);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(CountSurfaces(e), 0);
    EXPECT_EQ(GetParent(e), parent);
}
