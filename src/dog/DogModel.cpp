/*
 * Drives one dog's 3D model: which of its two mesh copies is shown, steering towards a task's
 * target point, advancing the current named animation, and writing the resulting pose into the
 * engine. setTaskData sets the target heading and the turning direction. The _updateModelMove
 * variants turn, then step, then report arrival. _updateAnim moves the animation clock and ends
 * the animation, and _updateModel pushes AnimTime, scale, position and rotation to the shown mesh.
 * The createBreedModel functions build a model from a breed's meshes and its texture 0.
 */
#include "dog/DogModel.h"

#include <cmath>

#include "dog/Dog.h"
#include "dog/DogTask.h"
#include "engine3d/Entity.h"
#include "gui/Delta.h"
#include "platform/Text.h"
#include "sound/GlobalSnd.h"

namespace {
constexpr float kDeg = 3.14159265358979f / 180.0f;
}

// Frees normal_mesh, trick_mesh and point; mesh is not freed here because in this file it is only
// ever set to one of the two copies.
TDogModel::~TDogModel() {
    if (normal_mesh) normal_mesh->FreeEntity();
    if (trick_mesh) trick_mesh->FreeEntity();
    if (point) point->FreeEntity();
}

void TDogModel::showModel() {
    if (mesh) mesh->ShowEntity();
}

void TDogModel::hideModel() {
    if (mesh) mesh->HideEntity();
}

// Both copies are hidden before the chosen one is shown, so at most one is visible; _updateModel
// then puts the new mesh at the current pose and frame with factor 1.
void TDogModel::setNormalModel() {
    if (normal_mesh) normal_mesh->HideEntity();
    if (trick_mesh) trick_mesh->HideEntity();
    mesh = normal_mesh;
    showModel();
    _updateModel(1.0f);
}

void TDogModel::setSztuczkiModel() {
    if (normal_mesh) normal_mesh->HideEntity();
    if (trick_mesh) trick_mesh->HideEntity();
    mesh = trick_mesh;
    showModel();
    _updateModel(1.0f);
}

void TDogModel::setupModel() {
    if (!mesh) return;
    mesh->ScaleEntity(scale, scale, scale);
    mesh->EntityPickMode(2, 1);
}

// Shifts the dog, its target and the task's target by the same amount, so the path to the target
// keeps its shape; only the x axis is shifted and the second argument is ignored.
void TDogModel::moveAll(float offsetX, float) {
    x += offsetX;
    dx += offsetX;
    if (_task) _task->dx += offsetX;
}

// obliczKat gives -180..180, and negative headings are moved into 0..360 to match yr. mn picks the
// shorter turn: with yr 350 and dyr 10, diff is 340 > 180 and dyr < yr, so mn is 1 and yr climbs
// past 360 instead of turning back 340 degrees.
void TDogModel::setTaskData(const std::shared_ptr<TDogTask>& task) {
    const float angle = task->obliczKat(x, z);
    _task = task;
    dyr = angle;
    dx = task->dx;
    dz = task->dz;
    if (angle < 0) dyr = angle + 360;
    const float diff = std::fabs(dyr - yr);
    if (diff > 180)
        mn = dyr > yr ? -1 : 1;
    else
        mn = dyr > yr ? 1 : -1;
}

// Turns at 6 per delta within 200 units of the target and at 4 further away. When the integer
// headings differ by 8 degrees or less, yr snaps to dyr and setTaskData recomputes the heading
// from the current position. yr is wrapped into 0..360 before the step, so it can sit outside that
// range by one step until the next call.
void TDogModel::_updateRotation(float f) {
    const float rate = std::hypot(x - dx, z - dz) < 200 ? 6.0f : 4.0f;
    if (std::abs(std::abs(static_cast<int>(dyr)) - std::abs(static_cast<int>(yr))) <= 8) {
        yr = dyr;
        if (_task) setTaskData(_task);
        return;
    }
    if (yr > 360) yr = std::fmod(yr, 360.0f);
    if (yr < 0) yr += 360;
    yr += mn * rate * delta * f;
}

// The step shrinks as the heading error grows: the truncated gap |dyr - yr| indexes the 361-entry
// angleSpeedFactor. The base step is dogBaseSpeed * f truncated, so a base of 4 with f 1.5 gives
// 6.
void TDogModel::_updatePosition(float f) {
    int a = static_cast<int>(std::fabs(dyr - yr));
    if (a > 360) a %= 360;
    const int step = static_cast<int>(dogBaseSpeed * f);
    const float v = step * angleSpeedFactor[a];
    x += std::cos(yr * kDeg) * v * delta;
    z += std::sin(yr * kDeg) * v * delta;
    _actualMoveSpeed = static_cast<int>(v);
}

// Arrival is a square test (each axis within 27), not a distance; _updateModelMove2 uses 150 for a
// looser arrival.
int TDogModel::_updateModelMove(float f) {
    _actualMoveSpeed = 0;
    _updateRotation(f);
    _updatePosition(f);
    isClose = std::fabs(x - dx) <= 27 && std::fabs(z - dz) <= 27;
    return isClose;
}

int TDogModel::_updateModelMove2(float f) {
    _actualMoveSpeed = 0;
    _updateRotation(f);
    _updatePosition(f);
    isClose = std::fabs(x - dx) <= 150 && std::fabs(z - dz) <= 150;
    return isClose;
}

// Starting "SZCZEKAJ" in any case also plays the bark of the breed's sound theme. A null animation
// clears aktAnim and leaves AnimTime as it was.
void TDogModel::startAnimation(const DogAnimationRef& what) {
    aktAnim = what;
    if (what) {
        AnimTime = what->startTime;
        if (Upper(what->id) == "SZCZEKAJ" && _pomRase) globalSnd::pies_szczeka(_pomRase->soundTheme);
    }
}

void TDogModel::startAnimation(const std::string& what) {
    startAnimation(_dogMesh ? _dogMesh->getAnimByID(what) : nullptr);
}

// Same as startAnimation without the bark; the string overload looks the id up in the trick
// animation list instead.
void TDogModel::startSpecAnimation(const DogAnimationRef& what) {
    aktAnim = what;
    if (what) AnimTime = what->startTime;
}

void TDogModel::startSpecAnimation(const std::string& what) {
    startSpecAnimation(_dogMesh ? _dogMesh->getSztuczkaAnimByID(what) : nullptr);
}

void TDogModel::setActTrickAnimTime() {
    if (aktAnim) AnimTime = aktAnim->startTime;
}

// Returns 1 when there is no animation or it has just ended (aktAnim is cleared), and 0 while it
// plays. "COFAJ" walks back 3 per delta between 5 and 30 units into it, and the "KOLKO" ids spin 5
// per delta. "COFAJ2" runs from startTime down to endTime and walks forward while 10 to 35 units
// above endTime: with start 50 and end 10, that is while AnimTime is between 20 and 45.
int TDogModel::_updateAnim(float speedOverride) {
    if (!aktAnim) return 1;
    const std::string id = Upper(aktAnim->id);
    const bool reverse = id == "COFAJ2";
    if (id == "COFAJ") {
        const float t = AnimTime - aktAnim->startTime;
        if (t > 5 && t < 30) {
            x += std::cos(yr * kDeg) * -3 * delta;
            z += std::sin(yr * kDeg) * -3 * delta;
        }
    } else if (id == "KOLKO1") {
        yr -= 5 * delta;
    } else if (id == "KOLKO2") {
        yr += 5 * delta;
    } else if (reverse) {
        const float t = AnimTime - aktAnim->endTime;
        if (t > 10 && t < 35) {
            x += std::cos(yr * kDeg) * 3 * delta;
            z += std::sin(yr * kDeg) * 3 * delta;
        }
    }
    // A nonzero speedOverride replaces the animation's own speed and is always added.
    if (speedOverride != 0)
        AnimTime += speedOverride * delta;
    else if (reverse)
        AnimTime -= aktAnim->speed * delta;
    else
        AnimTime += aktAnim->speed * delta;
    const bool done = reverse ? AnimTime <= aktAnim->endTime : AnimTime >= aktAnim->endTime;
    if (done) {
        aktAnim.reset();
        return 1;
    }
    return 0;
}

// point marks the target on the ground. The scale is 0.5 * f * ms, so f 1.7 with ms 1.2 gives
// 1.02. The mesh file's dodajnikKata is added to the yaw.
void TDogModel::_updateModel(float f) {
    if (point) point->PositionEntity(dx, 0, dz);
    if (zaczep) zaczep->SetAnimTime(AnimTime, 0);
    if (!mesh) return;
    mesh->SetAnimTime(AnimTime, 0);
    const float s = 0.5f * f * ms;
    mesh->ScaleEntity(s, s, s);
    mesh->PositionEntity(x, y, z);
    mesh->RotateEntity(xr, yr + (_dogMesh ? _dogMesh->dodajnikKata : 0), zr);
}

// A null breed gives a model with no meshes. Each model gets its own CopyEntity copies, which the
// destructor frees without touching the breed's meshes. The last step, setNormalModel, shows the
// normal copy at the breed's scale.
DogModelRef createBreedModel(const DogRaseRef& rase) {
    auto m = std::make_shared<TDogModel>();
    if (!rase) return m;
    m->_pos = rase->_pos;
    m->_pomRase = rase;
    if (rase->mesh) m->normal_mesh = rase->mesh->CopyEntity(nullptr);
    if (rase->sztuczkiMesh) m->trick_mesh = rase->sztuczkiMesh->CopyEntity(nullptr);
    if (auto tex = rase->getTexture(0)) {
        if (m->normal_mesh) m->normal_mesh->EntityTexture(tex);
        if (m->trick_mesh) m->trick_mesh->EntityTexture(tex);
    }
    m->_pomId = rase->id;
    m->_pomScale = rase->scale;
    m->_dogMesh = rase->_dogMesh;
    m->ms = rase->scale;
    m->setNormalModel();
    return m;
}

DogModelRef createBreedModel(const std::string& id) {
    return createBreedModel(dogManager.getRaseById(id));
}

DogModelRef createRandomBreedModel() {
    return createBreedModel(dogManager.getRandomRase());
}

DogModelRef createCurrentDogBreedModel() {
    const auto dog = dogHooks.currentDog();
    return createBreedModel(dog ? dog->rase : nullptr);
}
