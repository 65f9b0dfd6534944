#pragma once
// The transition in progress on the main screen: a change of place or a visit
// to another screen, carried out at full black.
#include <memory>
#include <string>

#include "world/Lokacja.h"

class TLocationTask;
using LocationTaskRef = std::shared_ptr<TLocationTask>;

class TLocationTask {
  public:
    std::string id;
    std::string data;  // target place id, or the upper-cased screen name
    LocOutRef locOut;

    static LocationTaskRef createChangeLocationTask(const LocOutRef& exit, const std::string& suffix);
    static LocationTaskRef createGameLostTask();
    static LocationTaskRef createScreenTask(const std::string& name);
    static LocationTaskRef createLearningTask();
    static LocationTaskRef createWashingTask();
    static LocationTaskRef createPlayingTask();
    static LocationTaskRef createBrushingTask();
    static LocationTaskRef createFotoTask();
    static LocationTaskRef createTrofeaTask();
    static LocationTaskRef createGoToLearningScreenTask();
};
