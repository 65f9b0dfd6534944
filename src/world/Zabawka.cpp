#include "world/Zabawka.h"

#include "dog/Dog.h"
#include "dog/DogModel.h"
#include "engine3d/Entity.h"
#include "gui/Delta.h"
#include "gui/Mouse.h"
#include "world/WorldHooks.h"

namespace {

float dogModelY() {
    const DogRef dog = dogHooks.currentDog();
    return dog && dog->model ? dog->model->y : 0.0f;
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
        holdY = (600 - mouse.y * 0.5f) * 1.2f;
        x = (mouse.x - 400) * 2.5f;
        y = holdY;
        z = 0;
        if (model) PositionEntity(model, x, y, z);
    } else if (state == "FLY") {
        setSmall();
        per += 0.03f * delta;
        if (per >= 1) {
            per = 1;
            state = "LIE1";
        }
        // A quadratic curve from the hand through the control point to the floor.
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
    y1 = holdY;
    z1 = 0;
    my = holdY;
    mz = holdY;
    y2 = dogModelY() - 100;
    z2 = holdY;
    x = (mouse.x - 400) * 2.5f;
    y = holdY;
    z = 0;
    per = 0;
    if (model) PositionEntity(model, x, holdY, 0);
    state = "FLY";
    if (const DogRef dog = dogHooks.currentDog()) dog->PROCEDURE_goAfterToy(x, z2);
}

void TZabawka::lie(float x_, float z_) {
    x = x_;
    z = z_;
    y = dogModelY();
    state = "LIE";
    if (model) PositionEntity(model, x, y, z);
}
