/*
 * Factories for the transition tasks: each sets the id naming the transition and, where one
 * applies, its data.
 */
#include "world/LocationTask.h"

#include "platform/Text.h"

namespace {
LocationTaskRef task(const std::string& id, const std::string& data = "") {
    auto t = std::make_shared<TLocationTask>();
    t->id = id;
    t->data = data;
    return t;
}
}  // namespace

LocationTaskRef TLocationTask::createChangeLocationTask(const LocOutRef& exit, const std::string& suffix) {
    // The suffix is appended to the id; with a null exit, data stays empty and locOut stays null.
    auto t = task("CHANGE_LOC" + suffix);
    if (exit) {
        t->data = exit->whereTo;
        t->locOut = exit;
    }
    return t;
}

LocationTaskRef TLocationTask::createGameLostTask() {
    return task("LOST");
}
LocationTaskRef TLocationTask::createScreenTask(const std::string& name) {
    // The screen name is stored upper-cased in data.
    return task("SCREEN", Upper(name));
}
LocationTaskRef TLocationTask::createLearningTask() {
    return task("LEARN");
}
LocationTaskRef TLocationTask::createWashingTask() {
    return task("WASHING");
}
LocationTaskRef TLocationTask::createPlayingTask() {
    return task("PLAYING");
}
LocationTaskRef TLocationTask::createBrushingTask() {
    return task("BRUSHING");
}
LocationTaskRef TLocationTask::createFotoTask() {
    return task("FOTO");
}
LocationTaskRef TLocationTask::createTrofeaTask() {
    return task("TROFEA");
}
LocationTaskRef TLocationTask::createGoToLearningScreenTask() {
    return task("GO_TO_LEARNING");
}
