#include "dog/DogOnScreen.h"

#include <algorithm>

#include "dog/DogModel.h"
#include "engine3d/Camera.h"
#include "engine3d/Entity.h"
#include "engine3d/Global.h"
#include "engine3d/Mesh.h"
#include "engine3d/Pick.h"

TCamera* sceneCamera() {
    for (TEntity* e : TGlobal::camera_list)
        if (auto* camera = dynamic_cast<TCamera*>(e)) return camera;
    return nullptr;
}

bool dogUnderPoint(const TDogModel& model, float x, float y) {
    TCamera* camera = sceneCamera();
    if (!camera || !model.mesh || model.mesh->Hidden()) return false;
    model.mesh->EntityPickMode(2, 1);
    TEntity* picked = CameraPick(camera, x, y);
    for (TEntity* e = picked; e; e = e->GetParent())
        if (e == model.mesh) return true;
    return false;
}

bool dogScreenBox(const TDogModel& model, int& x1, int& y1, int& x2, int& y2) {
    TCamera* camera = sceneCamera();
    auto* mesh = dynamic_cast<TMesh*>(model.mesh);
    if (!camera || !mesh || mesh->Hidden()) return false;
    mesh->GetBounds();
    float lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f};
    for (int i = 0; i < 8; ++i) {
        TFormPoint(i & 1 ? mesh->max_x : mesh->min_x, i & 2 ? mesh->max_y : mesh->min_y,
                   i & 4 ? mesh->max_z : mesh->min_z, mesh, nullptr);
        camera->CameraProject(TFormedX(), TFormedY(), TFormedZ());
        lo[0] = std::min(lo[0], ProjectedX());
        lo[1] = std::min(lo[1], ProjectedY());
        hi[0] = std::max(hi[0], ProjectedX());
        hi[1] = std::max(hi[1], ProjectedY());
    }
    const float w = hi[0] - lo[0], h = hi[1] - lo[1];
    x1 = static_cast<int>(lo[0] + w * 0.2f);
    x2 = static_cast<int>(hi[0] - w * 0.2f);
    y1 = static_cast<int>(lo[1] + h * 0.25f);
    y2 = static_cast<int>(hi[1] - h * 0.25f);
    return x2 > x1 && y2 > y1 && x2 > 0 && x1 < 800;
}
