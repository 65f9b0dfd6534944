/*
 * Saves a model's pose, its shown mesh and the shared shadow's visibility in take, and restores
 * all three in giveBack, after which the loan ends.
 */
#include "dog/DogModelLoan.h"

#include "dog/DogManager.h"
#include "dog/DogModel.h"
#include "engine3d/Entity.h"

void TDogModelLoan::take(TDogModel& model) {
    model_ = &model;
    x = model.x, y = model.y, z = model.z, xr = model.xr, yr = model.yr, zr = model.zr, scale = model.scale;
    mesh_ = model.mesh;
    shadowShown_ = dogManager.cien && !dogManager.cien->Hidden();
}

void TDogModelLoan::giveBack() {
    if (!model_) return;
    TDogModel& m = *model_;
    model_ = nullptr;
    // The mesh is switched only if it changed, since the switch re-runs _updateModel. The pose is
    // written afterwards, then applied by _updateModel and setupModel.
    if (mesh_ && mesh_ == m.trick_mesh && m.mesh != m.trick_mesh)
        m.setSztuczkiModel();
    else if (mesh_ && mesh_ == m.normal_mesh && m.mesh != m.normal_mesh)
        m.setNormalModel();
    m.x = x, m.y = y, m.z = z, m.xr = xr, m.yr = yr, m.zr = zr, m.scale = scale;
    m._updateModel(1.0f);
    m.setupModel();
    if (dogManager.cien) {
        if (shadowShown_)
            dogManager.cien->ShowEntity();
        else
            dogManager.cien->HideEntity();
    }
}
