/*
 * Ties bone lifetime, posing and copying to the skinned meshes that use the bone.
 */
#include "engine3d/Bone.h"

#include <algorithm>

#include "engine3d/Mesh.h"

void TBone::FreeEntity() {
    // The bone's slots become nullptr rather than being removed, so other bones keep their 1-based
    // numbers and skinning skips the freed one.
    for (TMesh* mesh : skin_meshes)
        std::replace(mesh->bones.begin(), mesh->bones.end(), this, static_cast<TBone*>(nullptr));
    skin_meshes.clear();
    TEntity::FreeEntity();
}

void TBone::UpdateBoneChildren() {
    for (TEntity* child : child_list) {
        // Bone children are skipped, and every other child gets its matrices refreshed.
        if (dynamic_cast<TBone*>(child)) continue;
        child->UpdateMat();
        child->UpdateChildren();
    }
}

TAnimationKeys& TBone::OwnKeys() {
    // Key tables are copy-on-write. CopyOne shares them, and the first write through here takes a
    // private copy.
    if (keys.use_count() > 1) keys = keys->Copy();
    return *keys;
}

TEntity* TBone::CopyOne(TEntity* newParent) {
    auto* bone = new TBone;
    bone->AddParent(newParent);
    bone->CopyBaseFrom(*this);
    bone->n_px = n_px, bone->n_py = n_py, bone->n_pz = n_pz;
    bone->n_sx = n_sx, bone->n_sy = n_sy, bone->n_sz = n_sz;
    bone->n_rx = n_rx, bone->n_ry = n_ry, bone->n_rz = n_rz;
    bone->n_qw = n_qw, bone->n_qx = n_qx, bone->n_qy = n_qy, bone->n_qz = n_qz;
    bone->keys = keys;
    bone->mat2 = mat2;
    bone->inv_mat = inv_mat;
    bone->tform_mat = tform_mat;
    bone->kx = kx, bone->ky = ky, bone->kz = kz;
    bone->kqw = kqw, bone->kqx = kqx, bone->kqy = kqy, bone->kqz = kqz;
    return bone;
}
