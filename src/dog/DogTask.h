#pragma once
// One queued action of the dog.
#include <memory>
#include <string>

class TDogTask {
  public:
    std::string id;
    float dx = 0, dz = 0;
    float r = 0;
    float adr = 0;
    std::string txt;
    int switch_ = 0;
    int time = 0;
    std::shared_ptr<void> obj;
    std::shared_ptr<void> pomTrick;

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
    static std::shared_ptr<TDogTask> createPlayTrickTask(std::shared_ptr<void> trick,
                                                         const std::string& animName, int flag);
};
using DogTaskRef = std::shared_ptr<TDogTask>;
