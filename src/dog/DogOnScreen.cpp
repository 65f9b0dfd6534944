/*
 * Screen-space queries on the dog's mesh through the first camera in the engine's camera list: a
 * pick test at a screen point, and a rectangle made by projecting the mesh's bounding box.
 */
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
    // Pick mode is set before each pick so the mesh takes part by its polygons. The pick may
    // return a child entity, so parents are walked up looking for the mesh.
    model.mesh->EntityPickMode(2, 1);
    TEntity* picked = CameraPick(camera, x, y);
    for (TEntity* e = picked; e; e = e->GetParent())
        if (e == model.mesh) return true;
    return false;
}

bool projectedBounds(TEntity* model, TCamera* camera, float& x1, float& y1, float& x2, float& y2) {
    auto* mesh = dynamic_cast<TMesh*>(model);
    if (!camera || !mesh || mesh->Hidden()) return false;
    mesh->GetBounds();
    x1 = y1 = 1e9f;
    x2 = y2 = -1e9f;
    // The bits of i choose min or max on each axis, giving the 8 box corners; each is transformed
    // to world space, projected, and folded into the min/max.
    for (int i = 0; i < 8; ++i) {
        TFormPoint(i & 1 ? mesh->max_x : mesh->min_x, i & 2 ? mesh->max_y : mesh->min_y,
                   i & 4 ? mesh->max_z : mesh->min_z, mesh, nullptr);
        camera->CameraProject(TFormedX(), TFormedY(), TFormedZ());
        x1 = std::min(x1, ProjectedX());
        y1 = std::min(y1, ProjectedY());
        x2 = std::max(x2, ProjectedX());
        y2 = std::max(y2, ProjectedY());
    }
    return true;
}

bool dogScreenBox(const TDogModel& model, int& x1, int& y1, int& x2, int& y2) {
    float lx, ly, hx, hy;
    if (!projectedBounds(model.mesh, sceneCamera(), lx, ly, hx, hy)) return false;
    const float w = hx - lx, h = hy - ly;
    // Trims 20% off each side and 25% off top and bottom: bounds from x 100 to 300 give 140..260.
    // The box counts only if it is non-empty and overlaps the 0..800 width.
    x1 = static_cast<int>(lx + w * 0.2f);
    x2 = static_cast<int>(hx - w * 0.2f);
    y1 = static_cast<int>(ly + h * 0.25f);
    y2 = static_cast<int>(hy - h * 0.25f);
    return x2 > x1 && y2 > y1 && x2 > 0 && x1 < 800;
}
