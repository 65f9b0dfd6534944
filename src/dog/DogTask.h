#pragma once
// One queued action of the dog.
#include <memory>
#include <string>

#include "dog/Sztuczka.h"

class TDogTask {
  public:
    std::string id;
    float dx = 0, dz = 0;
    float r = 0;
    float adr = 0;
    std::string txt;
    int switch_ = 0;
    int time = 0;
    std::shared_ptr<void> obj;  // the food or drink of "EAT" and "DRINK"
    SztuczkaRef trick;          // the trick of "PLAY_TRICK"
    SztuczkaRef pomTrick;       // the trick whose id an "ANIM-SPEC" task was given

    // Heading from (x, z) to the target, -180..180 degrees.
    float obliczKat(float x, float z) const;

    static std::shared_ptr<TDogTask> createEscapeTask();
    static std::shared_ptr<TDogTask> createRotateTask(float angle);
    static std::shared_ptr<TDogTask> createPointTask(const std::string& id, float x, float z);
    static std::shared_ptr<TDogTask> createAnimTask(const std::string& name, int flag);
    static std::shared_ptr<TDogTask> createSpecAnimTask(const std::string& chain);
    static std::shared_ptr<TDogTask> createWaitHappyTask(int n);
    static std::shared_ptr<TDogTask> createSleepTask(int n);
    static std::shared_ptr<TDogTask> createRandomMoveTask(int n);
    static std::shared_ptr<TDogTask> createEatTask(std::shared_ptr<void> item);
    static std::shared_ptr<TDogTask> createDrinkTask(std::shared_ptr<void> item);
    static std::shared_ptr<TDogTask> createSetRotationTask(float angle);
    // The trick's animation chain, on the trick mesh.
    static std::shared_ptr<TDogTask> createPlayTrickTask(const SztuczkaRef& trick, int flag);
};
using DogTaskRef = std::shared_ptr<TDogTask>;
