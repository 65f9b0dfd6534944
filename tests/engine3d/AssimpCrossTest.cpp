// Every well-formed model the tests write is also read by another B3D reader
// (assimp); vertex, triangle and bone counts must agree. Bones are counted as
// those that move at least one vertex.
#include <gtest/gtest.h>

#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <assimp/Importer.hpp>
#include <functional>
#include <set>

#include "Engine3DTest.h"

using namespace fixture;

namespace {

struct Counts {
    unsigned verts = 0, tris = 0, bones = 0;
};

void Walk(TEntity* e, const std::function<void(TEntity*)>& f) {
    f(e);
    for (TEntity* c : e->child_list)
        Walk(c, f);
}

Counts Ours(const std::string& path) {
    Counts c;
    TMesh* root = LoadAnimMesh(path);
    Walk(root, [&](TEntity* e) {
        auto* m = dynamic_cast<TMesh*>(e);
        if (!m) return;
        c.verts += m->CountVertices();
        c.tris += m->CountTriangles();
        // Bones that move at least one vertex (the other reader lists only those).
        std::set<int> used;
        for (const SurfaceRef& a : m->anim_surf_list)
            for (const auto* slot :
                 {&a->vert_bone1_no, &a->vert_bone2_no, &a->vert_bone3_no, &a->vert_bone4_no})
                for (int b : *slot)
                    if (b != 0) used.insert(b);
        c.bones += static_cast<unsigned>(used.size());
    });
    return c;
}

// assimp keeps one vertex per triangle corner; joining identical ones gives the
// indexed count.
Counts Theirs(const std::string& path, std::string& error) {
    Counts c;
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(path, aiProcess_JoinIdenticalVertices);
    if (!scene) {
        error = importer.GetErrorString();
        return c;
    }
    std::set<std::string> bones;
    for (unsigned i = 0; i < scene->mNumMeshes; ++i) {
        const aiMesh* m = scene->mMeshes[i];
        c.verts += m->mNumVertices;
        c.tris += m->mNumFaces;
        for (unsigned b = 0; b < m->mNumBones; ++b)
            if (m->mBones[b]->mNumWeights > 0) bones.insert(m->mBones[b]->mName.C_Str());
    }
    c.bones = static_cast<unsigned>(bones.size());
    return c;
}

}  // namespace

using AssimpCrossTest = Engine3DTest;

TEST_F(AssimpCrossTest, CountsAgreeOnEveryFixture) {
    for (const auto& [name, model] : AllModels()) {
        SCOPED_TRACE(name);
        const std::string path = Save(model, name + ".b3d");
        const Counts ours = Ours(path);
        std::string error;
        const Counts theirs = Theirs(path, error);
        ASSERT_TRUE(error.empty()) << error;
        EXPECT_EQ(ours.verts, theirs.verts);
        EXPECT_EQ(ours.tris, theirs.tris);
        EXPECT_EQ(ours.bones, theirs.bones);
    }
}
