#include "world/Zabawka.h"

#include <algorithm>

#include "dog/Dog.h"
#include "dog/DogModel.h"
#include "engine3d/Camera.h"
#include "engine3d/Entity.h"
#include "engine3d/Mesh.h"
#include "gui/Delta.h"
#include "gui/Mouse.h"
#include "world/WorldHooks.h"

namespace {

// The toy is held in this plane, nearer the player than the spot where the dog waits.
constexpr float kHoldZ = -700;
// How far a throw rises above the higher of its two ends.
constexpr float kArc = 320;
// Where on the screen a throw may come down: on the lawn or floor in view, never
// behind the panel or beyond the far edge of the floor.
constexpr float kLandLeft = 80, kLandRight = 720, kLandTop = 300, kLandBottom = 430;

float dogModelY() {
    const DogRef dog = dogHooks.currentDog();
    return dog && dog->model ? dog->model->y : 0.0f;
}

// The floor the dog stands on: where its shadow lies.
float floorY() {
    const DogRef dog = dogHooks.currentDog();
    if (!dog || !dog->model) return 0;
    return dog->model->y + (dog->rase ? dog->model->scale * dog->rase->dodajnikCieniaY : 0);
}

// The toy's pictures are built around the dog's carry point, away from their origin:
// the middle and the lowest point of the picture, relative to the origin at scale s.
struct Extent {
    float cx = 0, cy = 0, bottom = 0;
};
Extent extentOf(TEntity* model, float s) {
    auto* mesh = dynamic_cast<TMesh*>(model);
    if (!mesh) return {};
    mesh->GetBounds();
    return {(mesh->min_x + mesh->max_x) / 2 * s, (mesh->min_y + mesh->max_y) / 2 * s, mesh->min_y * s};
}

}  // namespace

void TZabawka::hideAll() {
    for (const auto& t : toyList) {
        if (t->model) HideEntity(t->model);
        if (t->modelBase) HideEntity(t->modelBase);
    }
}

void TZabawka::setSmall() {
    if (model) ScaleEntity(model, smallScale, smallScale, smallScale);
}

void TZabawka::setNormal() {
    if (model) ScaleEntity(model, 1, 1, 1);
}

void TZabawka::update() {
    if (state == "HOLD") {
        setSmall();
        // The toy's middle under the pointer, in the hold plane.
        float px = 0, py = 0;
        TCamera* camera = worldHooks.sceneCamera();
        if (camera && camera->ScreenToPlaneZ(static_cast<float>(mouse.x), static_cast<float>(mouse.y), kHoldZ,
                                             px, py)) {
            const Extent e = extentOf(model, smallScale);
            x = px - e.cx;
            holdY = py - e.cy;
            z = kHoldZ;
        } else {
            holdY = (600 - mouse.y * 0.5f) * 1.2f;
            x = (mouse.x - 400) * 2.5f;
            z = 0;
        }
        y = holdY;
        if (model) PositionEntity(model, x, y, z);
    } else if (state == "FLY") {
        setSmall();
        per += 0.03f * delta;
        if (per >= 1) {
            per = 1;
            state = "LIE1";
        }
        // A quadratic curve from the hand through the control point to the floor;
        // sideways the toy moves evenly.
        x = x1 + (x2 - x1) * per;
        y = y1 + 2 * per * (my - y1) + per * per * (y1 + y2 - 2 * my);
        z = z1 + 2 * per * (mz - z1) + per * per * (z1 + z2 - 2 * mz);
        if (model) PositionEntity(model, x, y, z);
        worldHooks.withdrawTreat();
    } else if (state == "LIE") {
        state = "HOLD";
        setSmall();
    }
}

void TZabawka::holdMe() {
    state = "HOLD";
    if (const DogRef dog = dogHooks.currentDog()) dog->PROCEDURE_goToPlay();
}

void TZabawka::throwMe() {
    state = "THROW";
    // It lands where the pointer shows the floor, kept to the part of the floor in view.
    const float sx = std::clamp(static_cast<float>(mouse.x), kLandLeft, kLandRight);
    const float sy = std::clamp(static_cast<float>(mouse.y), kLandTop, kLandBottom);
    const float floor = floorY();
    const Extent e = extentOf(model, smallScale);
    float lx = 0, lz = 0;
    TCamera* camera = worldHooks.sceneCamera();
    if (camera && camera->ScreenToPlaneY(sx, sy, floor, lx, lz)) {
        x1 = x;
        y1 = y;
        z1 = z;
        x2 = lx - e.cx;
        y2 = floor - e.bottom;
        z2 = lz;
        my = std::max(y1, y2) + kArc;
        mz = (z1 + z2) / 2;
    } else {
        y1 = holdY;
        z1 = 0;
        my = holdY;
        mz = holdY;
        y2 = dogModelY() - 100;
        z2 = holdY;
        x1 = x2 = x = (mouse.x - 400) * 2.5f;
        y = holdY;
        z = 0;
    }
    per = 0;
    if (model) PositionEntity(model, x, y, z);
    state = "FLY";
    if (const DogRef dog = dogHooks.currentDog()) dog->PROCEDURE_goAfterToy(x2 + e.cx, z2);
}

void TZabawka::lie(float x_, float z_) {
    x = x_;
    z = z_;
    y = dogModelY();
    state = "LIE";
    if (model) PositionEntity(model, x, y, z);
}
