/*
 * Factories for TDogTask. Each sets id to one upper-case kind and fills only the fields that kind
 * reads. The timed kinds store an absolute deadline in game units. obliczKat gives the heading
 * from a point to the task's target.
 */
#include "dog/DogTask.h"

#include <cmath>

#include "dog/GameTime.h"
#include "platform/Text.h"

float TDogTask::obliczKat(float x, float z) const {
    // atan2 of the z then x difference, so +x is 0 degrees and +z is 90, matching the model's
    // cos/sin use of yr; a target straight along +z gives 90.
    return static_cast<float>(std::atan2(dz - z, dx - x) * 180.0 / M_PI);
}

namespace {
std::shared_ptr<TDogTask> make(const std::string& id) {
    auto t = std::make_shared<TDogTask>();
    t->id = id;
    return t;
}
}  // namespace

std::shared_ptr<TDogTask> TDogTask::createEscapeTask() {
    return make("ESCAPE");
}

std::shared_ptr<TDogTask> TDogTask::createRotateTask(float angle) {
    auto t = make("ROTATE");
    t->r = angle;
    return t;
}

// A point task's id is the caller's id upper-cased, not a fixed kind.
std::shared_ptr<TDogTask> TDogTask::createPointTask(const std::string& id, float x, float z) {
    auto t = make(Upper(id));
    t->dx = x;
    t->dz = z;
    return t;
}

// Here time holds the caller's flag, not a deadline.
std::shared_ptr<TDogTask> TDogTask::createAnimTask(const std::string& name, int flag) {
    auto t = make("ANIM");
    t->txt = Upper(name);
    t->time = flag;
    return t;
}

// findSztuczka gets the chain as passed, while txt keeps it upper-cased.
std::shared_ptr<TDogTask> TDogTask::createSpecAnimTask(const std::string& chain) {
    auto t = make("ANIM-SPEC");
    t->txt = Upper(chain);
    t->pomTrick = findSztuczka(chain);
    return t;
}

// The deadline is currentUnit() + n: at unit 1000 with n 600 it is 1600.
std::shared_ptr<TDogTask> TDogTask::createWaitHappyTask(int n) {
    auto t = make("WAIT_HAPPY");
    t->time = currentUnit() + n;
    return t;
}

std::shared_ptr<TDogTask> TDogTask::createSleepTask(int n) {
    auto t = make("SLEEP");
    t->time = currentUnit() + n;
    return t;
}

std::shared_ptr<TDogTask> TDogTask::createRandomMoveTask(int n) {
    auto t = make("WAIT_TO_RANDOM_MOVE");
    t->time = currentUnit() + n;
    return t;
}

std::shared_ptr<TDogTask> TDogTask::createEatTask(std::shared_ptr<void> item) {
    auto t = make("EAT");
    t->obj = std::move(item);
    return t;
}

std::shared_ptr<TDogTask> TDogTask::createDrinkTask(std::shared_ptr<void> item) {
    auto t = make("DRINK");
    t->obj = std::move(item);
    return t;
}

std::shared_ptr<TDogTask> TDogTask::createSetRotationTask(float angle) {
    auto t = make("SET_ROTATION");
    t->r = angle;
    return t;
}

// txt copies the trick's animation chain, and is empty when there is no trick.
std::shared_ptr<TDogTask> TDogTask::createPlayTrickTask(const SztuczkaRef& trick, int flag) {
    auto t = make("PLAY_TRICK");
    t->trick = trick;
    t->txt = trick ? trick->animName : std::string();
    t->switch_ = flag;
    return t;
}
