/*
 * Tests drive the dog's task queue one frame at a time through `_updateTasks` and check what each
 * frame leaves in `task`, `tasks` and `_lastTask`. A queued task becomes `task` on one update and
 * runs on the following ones. A finished task is cleared from `task` and, except where a case
 * shows otherwise, recorded in `_lastTask`. The TASK_ helpers are checked for how they queue,
 * replace or keep tasks.
 */
#include "DogFixture.h"

#include "gui/Delta.h"
#include "platform/Random.h"

namespace {

// Restarts each search one past the last hit, so overlapping matches count: "aa" in "aaa" gives 2.
int countInOutput(const std::string& out, const std::string& what) {
    int n = 0;
    for (std::size_t p = out.find(what); p != std::string::npos; p = out.find(what, p + 1))
        n++;
    return n;
}

// A frame with argument 1 and nothing to do queues one idle task without taking it. A frame with 0
// takes the queued task. A frame with 0 and an empty queue queues nothing.
TEST_F(DogTest, IdleTaskPerEmptyFrame) {
    dog->_updateTasks(1);
    EXPECT_FALSE(dog->task);
    ASSERT_EQ(dog->tasks.size(), 1u);
    dog->_updateTasks(0);
    EXPECT_TRUE(dog->task);
    EXPECT_TRUE(dog->tasks.empty());

    dog->task.reset();
    dog->_updateTasks(0);
    EXPECT_FALSE(dog->task);
    EXPECT_TRUE(dog->tasks.empty());
}

TEST_F(DogTest, IdleNeverRepeatsAnAnimationOrWalksTwice) {
    // The idle choice is random, so 300 rounds check that after OGON the new idle task is never
    // OGON again and after a GOTO it is always an animation.
    for (int i = 0; i < 300; i++) {
        dog->_lastTask = TDogTask::createAnimTask("ogon", 0);
        dog->TASK_doNothing(0);
        const auto t = dog->tasks.back();
        EXPECT_FALSE(t->id == "ANIM" && t->txt == "OGON");
        dog->_lastTask = TDogTask::createPointTask("GOTO", 0, 0);
        dog->TASK_doNothing(0);
        EXPECT_EQ(dog->tasks.back()->id, "ANIM");
    }
    // A random walk lands at least 150 from the dog, inside the place's box.
    auto room = std::make_shared<TDogPlace>();
    // The checks below read this box as x from -200 to 200 and z from -400 to -100, so the second
    // and fourth values bound z negated.
    room->moveBox = {-200, 100, 200, 400};
    // `findRandomDestination` reads the fixture's `place`, so it must be set before the loop.
    place = room;
    for (int i = 0; i < 200; i++) {
        float x = 0, z = 0;
        dog->findRandomDestination(x, z);
        EXPECT_GE(std::hypot(x, z), 150);
        EXPECT_GE(x, -200);
        EXPECT_LE(x, 200);
        EXPECT_GE(z, -400);
        EXPECT_LE(z, -100);
    }
}

TEST_F(DogTest, WaitThenRandomMove) {
    // The wait stays current until 3 units have passed. It then ends and leaves a GOTO queued with
    // `switch_` 1.
    dog->tasks.push_back(TDogTask::createRandomMoveTask(3));
    dog->_updateTasks(1);
    ASSERT_EQ(dog->task->id, "WAIT_TO_RANDOM_MOVE");
    dog->_updateTasks(1);
    EXPECT_EQ(dog->task->id, "WAIT_TO_RANDOM_MOVE");
    advanceUnits(3);
    dog->_updateTasks(1);
    EXPECT_FALSE(dog->task);
    ASSERT_EQ(dog->tasks.size(), 1u);
    EXPECT_EQ(dog->tasks.front()->id, "GOTO");
    EXPECT_EQ(dog->tasks.front()->switch_, 1);
}

TEST_F(DogTest, EatDeadlineSetWhenCurrent) {
    auto food = std::make_shared<TMealStack>();
    // The deadline stays 0 while the task is queued. It is set only when the task becomes current:
    // at unit 500 it lands at 530 to 560 in steps of 10.
    dog->TASK_Eat(food);
    EXPECT_EQ(dog->tasks.front()->time, 0);
    advanceUnits(500);
    dog->_updateTasks(1);
    ASSERT_EQ(dog->task->id, "EAT");
    EXPECT_GE(dog->task->time, 530);
    EXPECT_LE(dog->task->time, 560);
    EXPECT_EQ(dog->task->time % 10, 0);
}

TEST_F(DogTest, WalksAndRunsReachTheirTargets) {
    struct Case {
        const char* id;
        int phase;
        float within;
    } cases[] = {{"GOTO", 1, 27}, {"GOTO", 0, 27}, {"RUN", 1, 27}, {"RUN2", 1, 150}};
    for (const auto& c : cases) {
        dog->model->x = dog->model->z = 0;
        dog->model->yr = 0;
        auto t = TDogTask::createPointTask(c.id, 300, -200);
        t->switch_ = c.phase;
        dog->tasks.push_back(t);
        dog->_updateTasks(0);
        int n = 0;
        // The 1000-frame cap turns a task that never ends into a failure instead of a hang.
        while (dog->task && n < 1000) {
            dog->_updateTasks(0);
            n++;
        }
        EXPECT_LT(n, 1000) << c.id;
        EXPECT_NEAR(dog->model->x, 300, c.within) << c.id;
        EXPECT_NEAR(dog->model->z, -200, c.within) << c.id;
        EXPECT_EQ(dog->_lastTask, t);
    }
}

TEST_F(DogTest, RotateOnlyIncreasesHeading) {
    // A target below the heading (50 under 100) is set at once, and the task is dropped without
    // being recorded.
    dog->model->yr = 100;
    dog->TASK_obrocDoKata(50, 1);
    dog->_updateTasks(1);
    dog->_updateTasks(1);
    EXPECT_FALSE(dog->task);
    EXPECT_EQ(dog->model->yr, 50);
    EXPECT_FALSE(dog->_lastTask);  // dropped, not recorded

    dog->TASK_obrocDoKata(110, 1);
    dog->_updateTasks(1);
    int n = 0;
    while (dog->task && n < 100)
        dog->_updateTasks(0), n++;
    EXPECT_EQ(n, 21);  // 50 + 3 per frame passes 110 on the 21st frame
    EXPECT_EQ(dog->model->yr, 110);

    // `TASK_setRotation` needs two frames, one to take the task and one to apply 270.
    dog->TASK_setRotation(270);
    dog->_updateTasks(0);
    dog->_updateTasks(0);
    EXPECT_EQ(dog->model->yr, 270);
    EXPECT_FALSE(dog->task);
}

TEST_F(DogTest, TrickChainWithBarkInTheMiddle) {
    // Each trick word needs its own clip, flagged for the trick model. The chain starts on the
    // first clip's start frame, 100.
    addAnim("siad", 100, 103, 1, true);
    addAnim("dajglos", 110, 112, 1, true);
    addAnim("lapa", 120, 121, 1, true);
    dog->tasks.push_back(TDogTask::createPlayTrickTask(trick("test", "SIAD DAJGLOS LAPA"), 0));
    dog->_updateTasks(1);
    EXPECT_EQ(dog->model->AnimTime, 100);
    std::vector<std::string> played;
    int n = 0;
    while (dog->task && n++ < 100) {
        dog->_updateTasks(0);
        // Only a change of clip is recorded, so the many frames of one clip count once.
        if (dog->model->aktAnim && (played.empty() || played.back() != dog->model->aktAnim->id))
            played.push_back(dog->model->aktAnim->id);
    }
    EXPECT_EQ(played, (std::vector<std::string>{"siad", "dajglos", "lapa"}));
    EXPECT_EQ(dog->_lastTask->id, "PLAY_TRICK");
    // `_lastTask` keeps the chain's last word as its txt.
    EXPECT_EQ(dog->_lastTask->txt, "LAPA");
}

TEST_F(DogTest, MissingAnimationReportedOnceAndTaskEnds) {
    // The name is looked up upper-cased, as the expected message shows. Over five frames the
    // message appears once and the task ends.
    dog->tasks.push_back(TDogTask::createAnimTask("brakujaca", 0));
    testing::internal::CaptureStdout();
    for (int i = 0; i < 5; i++)
        dog->_updateTasks(0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(
        countInOutput(out, "There is no animation called 'BRAKUJACA' for this model.(__updateTaskAnim)"), 1);
    EXPECT_FALSE(dog->task);
}

TEST_F(DogTest, AnimTaskPlaysToItsEnd) {
    dog->tasks.push_back(TDogTask::createAnimTask("ogon", 0));
    int n = 0;
    do {
        dog->_updateTasks(0);
        n++;
    } while (dog->task && n < 100);
    // One frame to take it, one to start, ten frames of speed 1 from 0 to 10.
    EXPECT_EQ(n, 12);
    EXPECT_EQ(dog->_lastTask->txt, "OGON");
}

TEST_F(DogTest, QueueOperations) {
    // Coordinates are truncated toward zero: 10.7 becomes 10 and -20.9 becomes -20.
    dog->TASK_Move(10.7f, -20.9f, 0);
    EXPECT_EQ(dog->tasks.back()->dx, 10);
    EXPECT_EQ(dog->tasks.back()->dz, -20);
    dog->task = TDogTask::createAnimTask("ogon", 0);
    // With last argument 1 the current animation is ended and recorded in `_lastTask`, and the
    // queue keeps one task.
    dog->TASK_Run(1, 2, 1);
    EXPECT_FALSE(dog->task);
    EXPECT_EQ(dog->_lastTask->txt, "OGON");
    ASSERT_EQ(dog->tasks.size(), 1u);
    dog->task = TDogTask::createAnimTask("ogon", 0);
    // Unlike `TASK_Run`, this keeps the current task. It replaces the queued RUN, leaving ESCAPE
    // alone in the queue.
    dog->TASK_escape(1);
    EXPECT_TRUE(dog->task);  // kept
    ASSERT_EQ(dog->tasks.size(), 1u);
    EXPECT_EQ(dog->tasks.front()->id, "ESCAPE");
    dog->task.reset();
    dog->_updateTasks(0);
    EXPECT_TRUE(dog->__dogEscaped());
    // Once taken, ESCAPE stays current through ten more frames.
    for (int i = 0; i < 10; i++)
        dog->_updateTasks(1);
    EXPECT_EQ(dog->task->id, "ESCAPE");
    // `createPointTask` upper-cases its id.
    EXPECT_EQ(TDogTask::createPointTask("run2", 1, 2)->id, "RUN2");
}

}  // namespace
