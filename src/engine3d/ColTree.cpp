/*
 * Keeps a mesh's collision tree in step with its surfaces and rebuilds it only when needed. A
 * rebuild is triggered by a reset flag, a change in the surface list or a change in any surface's
 * geom_version. During a rebuild, vertices of all surfaces are concatenated with z negated, and
 * triangle winding is reversed. Each triangle carries its 1-based surface number and its index
 * within that surface.
 */
#include "engine3d/ColTree.h"

#include "engine3d/Mesh.h"

void TColTree::TreeCheck(TMesh* mesh) {
    TColTree& ct = *mesh->col_tree;
    // Surfaces added, removed or edited since the tree was built also rebuild it.
    bool changed = ct.surfaces_.size() != mesh->surf_list.size();
    for (std::size_t i = 0; !changed && i < mesh->surf_list.size(); ++i)
        changed = ct.surfaces_[i] != mesh->surf_list[i].get() ||
                  ct.versions_[i] != mesh->surf_list[i]->geom_version;
    if (ct.reset_col_tree == 1 || changed) {
        ct.c_col_tree.reset();
        ct.reset_col_tree = 0;
    }
    if (ct.c_col_tree) return;

    std::vector<ck::Vec> verts;
    std::vector<ck::CollisionTree::Triangle> tris;
    ct.surfaces_.clear();
    ct.versions_.clear();
    // Indices shift by the vertex count of earlier surfaces: after a first surface of 24 vertices,
    // the second surface's vertex 0 becomes 24.
    int offset = 0;
    int surfNo = 0;
    for (const SurfaceRef& s : mesh->surf_list) {
        ++surfNo;
        ct.surfaces_.push_back(s.get());
        ct.versions_.push_back(s->geom_version);
        for (int v = 0; v < s->no_verts; ++v)
            verts.emplace_back(s->vert_coords[v * 3], s->vert_coords[v * 3 + 1], -s->vert_coords[v * 3 + 2]);
        for (int t = 0; t < s->no_tris; ++t) {
            // Stored order is reversed; the kernel wants the interface order.
            tris.push_back(
                {{offset + s->tris[t * 3 + 2], offset + s->tris[t * 3 + 1], offset + s->tris[t * 3]},
                 surfNo,
                 t});
        }
        offset += s->no_verts;
    }
    ct.c_col_tree = std::make_shared<ck::CollisionTree>(std::move(verts), std::move(tris));
}
