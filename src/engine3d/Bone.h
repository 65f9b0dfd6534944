#pragma once
#include <memory>
#include <vector>

#define MERROW_ENGINE3D_PART
#include "engine3d/Entity.h"
#undef MERROW_ENGINE3D_PART
#include "engine3d/AnimationKeys.h"

class TMesh;

// A bone of a skeleton: its rest pose, its key frames and the matrices skinning
// uses. mat2 is relative to the nearest ancestor that is not a bone.
class TBone : public TEntity {
  public:
    float n_px = 0, n_py = 0, n_pz = 0;
    float n_sx = 1, n_sy = 1, n_sz = 1;
    float n_rx = 0, n_ry = 0, n_rz = 0;
    // The rest rotation as read from the model file.
    float n_qw = 1, n_qx = 0, n_qy = 0, n_qz = 0;
    // Shared by the copies of a bone; copied before a change.
    std::shared_ptr<TAnimationKeys> keys = std::make_shared<TAnimationKeys>();
    TMatrix mat2;
    TMatrix inv_mat;
    TMatrix tform_mat;
    float kx = 0, ky = 0, kz = 0;
    float kqw = 1, kqx = 0, kqy = 0, kqz = 0;
    // Meshes whose skeleton lists this bone.
    std::vector<TMesh*> skin_meshes;

    TBone() { class_name = "Bone"; }
    void FreeEntity() override;
    // Updates the children that are not bones (the skeleton updates its bones).
    void UpdateBoneChildren();
    // Keys this bone alone may change.
    TAnimationKeys& OwnKeys();

  protected:
    TEntity* CopyOne(TEntity* newParent) override;
};
