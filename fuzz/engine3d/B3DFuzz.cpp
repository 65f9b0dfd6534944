// The B3D model reader on arbitrary bytes, without a window. A file the reader
// refuses (its fatal errors, thrown here) is a normal outcome. A loaded model
// must hold together: every surface's arrays match its vertex count, every
// triangle names vertices of its surface, every bone of a skeleton exists. It
// is then walked, posed at a few frames of its animation, played for a few
// updates and freed; the sanitizers catch the rest.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "engine3d/Entity.h"
#include "platform/Files.h"
#include "platform/Pixmap.h"

namespace {

const std::string kFolder = "/tmp/merrow-b3d-fuzz";
const std::string kModel = kFolder + "/model.b3d";

void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz_b3d: %s\n", what);
    std::abort();
}

void checkSurface(const TSurface& s) {
    const auto verts = static_cast<std::size_t>(s.no_verts);
    check(s.no_verts >= 0 && s.no_verts <= TSurface::kMaxVerts, "a surface's vertex count is out of range");
    check(s.vert_coords.size() == verts * 3 && s.vert_norm.size() == verts * 3 &&
              s.vert_col.size() == verts * 4 && s.vert_tex_coords0.size() == verts * 2 &&
              s.vert_tex_coords1.size() == verts * 2,
          "a surface's vertex arrays do not match its vertex count");
    check(s.no_tris >= 0 && s.tris.size() == static_cast<std::size_t>(s.no_tris) * 3,
          "a surface's triangle array does not match its triangle count");
    for (std::uint16_t v : s.tris)
        check(v < verts, "a triangle names a vertex its surface does not have");
}

// e and every entity below it, each checked.
void walk(TEntity* e) {
    check(!e->class_name.empty(), "an entity has no class");
    if (auto* mesh = dynamic_cast<TMesh*>(e)) {
        for (const SurfaceRef& s : mesh->surf_list)
            checkSurface(*s);
        check(mesh->no_bones == static_cast<int>(mesh->bones.size()), "a mesh miscounts its bones");
        for (TBone* b : mesh->bones)
            check(b != nullptr, "a mesh lists a bone that does not exist");
        (void)mesh->CountTriangles();
        (void)mesh->MeshWidth();
    }
    for (TEntity* child : e->child_list) {
        check(child->parent == e, "a child names another parent");
        walk(child);
    }
}

// Poses every animated mesh at its first, middle and last frame and between two.
void animate(TEntity* e) {
    if (e->anim == 1 && !e->anim_seqs_last.empty()) {
        const float last = static_cast<float>(e->AnimLength());
        for (float t : {0.0f, 0.5f, last / 2, last})
            e->SetAnimTime(t);
        e->Animate(1, 0.75f);
    }
    for (TEntity* child : e->child_list)
        animate(child);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    TModel::SetFatalHandler([](const std::string& m) { throw std::runtime_error(m); });
    TGlobal::width = 800;
    TGlobal::height = 600;
    // A texture the seeds name, beside the model; other names are missing files.
    CreateDir(kFolder, true);
    TPixmap pm(4, 4);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
            pm.WritePixel(x, y, 0xFF000000u | (x * 0x40u) | (y * 0x4000u));
    SavePixmapPNG(pm, kFolder + "/skin.png");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    check(SaveBytesAtomically(kModel, bytes), "the input cannot be written");
    TMesh* root = nullptr;
    try {
        root = TModel::LoadAnimB3D(kModel);
    } catch (const std::runtime_error&) {
        TGlobal::ClearWorld(1, 1, 1);
        return 0;
    }
    check(root != nullptr && root->parent == nullptr, "a loaded model has no root of its own");
    walk(root);
    animate(root);
    for (int i = 0; i < 3; ++i)
        TGlobal::UpdateWorld(1);
    walk(root);
    root->FreeEntity();
    // Nodes outside the root's hierarchy (a file may have several roots).
    TGlobal::ClearWorld(1, 1, 1);
    return 0;
}
