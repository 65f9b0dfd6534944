/*
 * Drives TDog behaviours directly inside the DogTest fixture. The procedures fill the task queue
 * for eating, drinking, petting, sleeping, playing, escaping and tricks. _updateTasks then runs
 * the current task and takes the next one from the queue. Results are read from the queue's task
 * ids, the needs (potrzeba), the traits (cecha), the gameTime flags and the fixture's hook
 * records. Random outcomes are checked as counts within ranges, and these counts repeat because
 * the fixture seeds the generator.
 */
#include "DogFixture.h"

#include "gui/Delta.h"
#include "platform/Random.h"

namespace {

// Every animation task has the id "ANIM", so its txt is added to tell the tasks apart, e.g.
// "ANIM:DOJEDZENIA".
std::vector<std::string> queueIds(const TDog& dog) {
    std::vector<std::string> ids;
    for (const auto& t : dog.tasks)
        ids.push_back(t->id == "ANIM" ? "ANIM:" + t->txt : t->id);
    return ids;
}

// Builds a bowl element with fixed points. Its stack carries the hunger and thirst changes, the
// portion count and klasa. The poisoning cases show klasa 0 food never poisons, while klasa 1 and
// 2 can.
PlaceElementRef bowlWith(const std::string& cls, float glod, float pragnienie, int howMany, int klasa = 0) {
    auto bowl = std::make_shared<TDogPlaceElement>();
    bowl->point = {{{100, -200}, {120, -250}}};
    bowl->_whatsInside = std::make_shared<TMealStack>();
    bowl->_whatsInside->itemClass = cls;
    bowl->_whatsInside->zmianaGlod = glod;
    bowl->_whatsInside->zmianaPragnienie = pragnienie;
    bowl->_whatsInside->_howMany = howMany;
    bowl->_whatsInside->klasa = klasa;
    return bowl;
}

TEST_F(DogTest, EatingQueueAndDayFlag) {
    // byloGlaskanie is cleared so the test can see the eating procedure set it to 1.
    gameTime.byloGlaskanie = 0;
    dog->PROCEDURE_goEat(bowlWith("FOOD", 30, 5, 2), 0);
    EXPECT_EQ(queueIds(*dog),
              (std::vector<std::string>{"GOTO", "GOTO", "ANIM:DOJEDZENIA", "EAT", "ROTATE", "GOTO"}));
    EXPECT_EQ(gameTime.byloGlaskanie, 1);
    dog->clearQueue();
    // Drinking queues no approach animation before DRINK.
    dog->PROCEDURE_goDrink(bowlWith("WATER", 2, 30, 1), 1);
    EXPECT_EQ(queueIds(*dog), (std::vector<std::string>{"GOTO", "GOTO", "DRINK", "ROTATE", "GOTO"}));
}

TEST_F(DogTest, MealEffects) {
    struct Case {
        const char* task;
        const char* cls;
        int howMany;
        bool removed;
    } cases[] = {{"EAT", "FOOD", 2, false}, {"EAT", "FOOD", 1, true}, {"DRINK", "WATER", 1, true}};
    for (const auto& c : cases) {
        std::vector<MealStackRef> removed;
        dogHooks.removeStack = [&](const MealStackRef& s) { removed.push_back(s); };
        auto bowl = bowlWith(c.cls, 20, 15, c.howMany);
        // Needs start from known values. With glod 20 and pragnienie 15 in the bowl, index 0 goes
        // from 40 to 60 and index 1 from 40 to 55, for eating and drinking alike. Indexes 3 and 4
        // are only checked within ranges, because their change is partly random.
        dog->potrzeba = {40, 40, 90, 40, 40, 90, 90, 50};
        dog->cecha[0] = 50;
        dog->tasks.push_back(std::string(c.task) == "EAT" ? TDogTask::createEatTask(bowl->_whatsInside)
                                                          : TDogTask::createDrinkTask(bowl->_whatsInside));
        // The first update makes the pushed task current and gives it its end time in game units.
        dog->_updateTasks(0);
        const int deadline = dog->task->time;
        // Steps game units until the deadline has passed. Through the meal, task and taskObject
        // stay on the bowl's stack.
        while (gameTime.units <= deadline) {
            dog->_updateTasks(0);
            ASSERT_TRUE(dog->task) << c.task;
            EXPECT_EQ(dog->taskObject, bowl->_whatsInside);
            advanceUnits(1);
        }
        // One more update after the deadline ends the meal. It clears task and taskObject, applies
        // the effects and takes one portion.
        dog->_updateTasks(0);
        EXPECT_FALSE(dog->task);
        EXPECT_FALSE(dog->taskObject);
        EXPECT_EQ(dog->potrzeba[0], 60) << c.task;
        EXPECT_EQ(dog->potrzeba[1], 55) << c.task;
        EXPECT_GE(dog->potrzeba[4], 65);
        EXPECT_LE(dog->potrzeba[4], 80);
        EXPECT_GE(dog->potrzeba[3], 45);
        EXPECT_LE(dog->potrzeba[3], 55);
        EXPECT_EQ(dog->cecha[0], 51);
        EXPECT_EQ(bowl->_whatsInside->_howMany, c.howMany - 1);
        // With 2 portions, 1 is left and nothing is removed. With 1 portion, 0 are left and the
        // stack goes to the removeStack hook.
        EXPECT_EQ(removed.size(), c.removed ? 1u : 0u);
    }
}

TEST_F(DogTest, PoisoningChances) {
    struct Case {
        const char* cls;
        int klasa;
        int lo, hi;
    } cases[] = {{"FOOD", 0, 0, 0}, {"FOOD", 1, 60, 140}, {"FOOD", 2, 25, 80}, {"WATER", 1, 0, 0}};
    for (const auto& c : cases) {
        int poisoned = 0;
        // Each case runs 2100 separate meals. With the fixed seed, klasa 1 poisons 60 to 140 times
        // and klasa 2 25 to 80 times, while klasa 0 food and water never poison.
        for (int i = 0; i < 2100; i++) {
            dog->choroby.clear();
            auto stack = std::make_shared<TMealStack>();
            stack->itemClass = c.cls;
            stack->klasa = c.klasa;
            stack->_howMany = 5;
            dog->task = TDogTask::createEatTask(stack);
            // The end time is set one unit in the past, so __updateEating finishes the meal on
            // this call.
            dog->task->time = gameTime.units - 1;
            dog->__updateEating();
            poisoned += static_cast<int>(dog->choroby.size());
        }
        EXPECT_GE(poisoned, c.lo) << c.cls << " " << c.klasa;
        EXPECT_LE(poisoned, c.hi) << c.cls << " " << c.klasa;
    }
    // Nothing is drawn while the main screen fades.
    fade = 0.2f;
    // With fade nonzero, the mainScreenFading hook reports true, and 500 klasa 1 meals must then
    // add no disease.
    for (int i = 0; i < 500; i++) {
        auto stack = std::make_shared<TMealStack>();
        stack->itemClass = "FOOD";
        stack->klasa = 1;
        dog->task = TDogTask::createEatTask(stack);
        dog->task->time = gameTime.units - 1;
        dog->choroby.clear();
        dog->__updateEating();
        ASSERT_TRUE(dog->choroby.empty());
    }
}

TEST_F(DogTest, PettingRaisesObedienceAfter334Frames) {
    // The long end time keeps the brushing animation from finishing during the calls below.
    dog->model->_dogMesh->getAnimByID("szczotkowanie")->endTime = 100000;
    dog->cecha[0] = 50;
    dog->glaskanie = 0;
    gameTime.byloGlaskanie = 0;
    dog->PROCEDURE_glaskanie();  // replaces the task, adds nothing
    EXPECT_EQ(dog->glaskanie, 0);
    ASSERT_EQ(dog->task->txt, "SZCZOTKOWANIE");
    // The first call only started brushing. These 333 calls plus the next one are the 334 counted
    // calls after which obedience rises by one.
    for (int i = 0; i < 333; i++) {
        dog->PROCEDURE_glaskanie();
        dog->_updateTasks(0);
    }
    EXPECT_EQ(dog->cecha[0], 50);
    EXPECT_EQ(gameTime.byloGlaskanie, 0);
    dog->PROCEDURE_glaskanie();
    EXPECT_EQ(dog->cecha[0], 51);
    EXPECT_EQ(dog->glaskanie, 0);
    // The reward also resets glaskanie, sets byloGlaskanie, sends heart particles and brings need
    // 3 to 100.
    EXPECT_EQ(gameTime.byloGlaskanie, 1);
    EXPECT_GT(hearts, 30);
    EXPECT_NEAR(dog->potrzeba[3], 100, 0.01);
}

TEST_F(DogTest, PettingAWalkingDogKeepsTheQueue) {
    // Two moves queue two GOTOs. The update makes the first one current and leaves one GOTO
    // queued.
    dog->TASK_Move(500, 500, 0);
    dog->TASK_Move(0, 0, 0);
    dog->_updateTasks(0);
    ASSERT_EQ(dog->task->id, "GOTO");
    // Petting replaces the current walk but does not keep it as _lastTask, while the queued GOTO
    // stays.
    dog->PROCEDURE_glaskanie();
    EXPECT_EQ(dog->task->txt, "SZCZOTKOWANIE");
    EXPECT_FALSE(dog->_lastTask);
    EXPECT_EQ(queueIds(*dog), std::vector<std::string>{"GOTO"});
    // Eating cannot be petted.
    dog->task = TDogTask::createEatTask(nullptr);
    EXPECT_FALSE(dog->_moznaGlaskac());
}

// A starting position, the expected queue, and the expected current animation, or null when
// nothing should be current.
struct SleepCase {
    float x, z;
    std::vector<std::string> queue;
    const char* current;
};

TEST_F(DogTest, SendingToSleep) {
    auto bedroom = std::make_shared<TDogPlace>();
    bedroom->id = "Sypialnia";
    auto bed = std::make_shared<TDogPlaceElement>();
    bed->point[0] = {300, -400};
    bedroom->elementy.push_back(bed);
    // place is what the currentPlace hook returns, and its single element is the bed at
    // (300,-400).
    place = bedroom;
    // Near the bed the dog lies down at once, with KLADZSIE current and only SLEEP queued. From
    // farther away it walks first: two legs from (-100,0), one from (600,0).
    const SleepCase cases[] = {
        {250, -350, {"SLEEP"}, "KLADZSIE"},
        {-100, 0, {"GOTO", "GOTO", "ANIM:KLADZSIE", "SLEEP"}, nullptr},
        {600, 0, {"GOTO", "ANIM:KLADZSIE", "SLEEP"}, nullptr},
    };
    for (const auto& c : cases) {
        dog->clearQueue();
        dog->task.reset();
        dog->model->x = c.x;
        dog->model->z = c.z;
        dog->model->dx = dog->model->dz = 0;
        dog->PROCEDURE_goToSleep();
        EXPECT_EQ(queueIds(*dog), c.queue);
        if (c.current)
            EXPECT_EQ(dog->task->txt, c.current);
        else
            EXPECT_FALSE(dog->task);
        // In every case, going to sleep leaves wyspanie at 25 or below.
        EXPECT_LE(dog->wyspanie, 25);
        // Only the two-leg route has its waypoints checked: first x 100, then the bed.
        if (c.queue.size() == 4) {
            EXPECT_EQ(dog->tasks[0]->dx, 100);
            EXPECT_EQ(dog->tasks[0]->switch_, 0);  // starts with the start-walking phase
            EXPECT_EQ(dog->tasks[1]->dx, 300);
            EXPECT_EQ(dog->tasks[1]->dz, -400);
        }
    }
    // While walking to the bed a second request changes nothing.
    dog->_updateTasks(0);
    const auto walking = dog->task;
    const auto before = queueIds(*dog);
    dog->PROCEDURE_goToSleep();
    EXPECT_EQ(dog->task, walking);
    EXPECT_EQ(queueIds(*dog), before);
    // Nor does one while asleep.
    dog->clearQueue();
    // SLEEP is set as the current task directly, with an empty queue.
    dog->task = TDogTask::createSleepTask(5);
    dog->model->dx = dog->model->dz = 0;
    dog->PROCEDURE_goToSleep();
    EXPECT_EQ(dog->task->id, "SLEEP");
    EXPECT_TRUE(dog->tasks.empty());

    // The sleepy dog sends itself; the comparison of the place id is exact.
    dog->task.reset();
    // The low energy need and low wyspanie make _updateBehavior choose sleep on its own.
    dog->potrzeba[2] = 20;
    dog->wyspanie = 10;
    dog->model->x = 250, dog->model->z = -350;
    dog->_updateBehavior();
    EXPECT_EQ(dog->task->txt, "KLADZSIE");
    dog->task.reset();
    dog->clearQueue();
    // Upper-casing the id is enough to stop it, so the place id must be exactly "Sypialnia".
    bedroom->id = "SYPIALNIA";
    dog->_updateBehavior();
    EXPECT_FALSE(dog->task);
}

TEST_F(DogTest, ToysWaitingAndFetching) {
    // At (100,-400) the dog only turns and waits. At x 400 a RUN comes first.
    dog->model->x = 100, dog->model->z = -400;
    dog->PROCEDURE_goToPlay();
    EXPECT_EQ(queueIds(*dog), (std::vector<std::string>{"SET_ROTATION", "WAIT_HAPPY"}));
    dog->model->x = 400;
    dog->PROCEDURE_goToPlay();
    EXPECT_EQ(queueIds(*dog), (std::vector<std::string>{"RUN", "SET_ROTATION", "WAIT_HAPPY"}));

    gameTime.bylaZabawa = 0;
    int attached = 0, given = 0, prices = 0;
    dogHooks.podlaczZabawke = [&] { attached++; };
    dogHooks.giveToyBack = [&](float) { given++; };
    dogHooks.givePrice = [&] { prices++; };
    // The toy lands at (-100,-800). The dog runs there, picks it up, runs back, turns, drops it
    // and hands it back.
    dog->PROCEDURE_goAfterToy(-100, -800);
    EXPECT_EQ(queueIds(*dog), (std::vector<std::string>{"RUN2", "ANIM:PODNIES", "RUN", "SET_ROTATION",
                                                        "ANIM:OPUSC", "GIVE_TOY_BACK"}));
    EXPECT_EQ(gameTime.bylaZabawa, 1);
    // Runs at most 2000 updates until WAIT_HAPPY is current. Each of the three hooks must fire
    // exactly once on the way, and the dog must end facing yr 270.
    for (int i = 0; i < 2000 && !(dog->task && dog->task->id == "WAIT_HAPPY"); i++)
        dog->_updateTasks(0);
    EXPECT_EQ(attached, 1);
    EXPECT_EQ(given, 1);
    EXPECT_EQ(prices, 1);
    ASSERT_TRUE(dog->task);
    EXPECT_EQ(dog->task->id, "WAIT_HAPPY");
    EXPECT_EQ(dog->model->yr, 270);
}

TEST_F(DogTest, EscapeRoutes) {
    // High niezadowolenie together with a low need 4 makes _updateEscapeCheck queue an escape.
    dog->niezadowolenie = 900;
    dog->potrzeba[4] = 5;
    dog->TASK_Move(1, 1, 0);
    dog->task = TDogTask::createAnimTask("ogon", 0);
    dog->_updateEscapeCheck();
    // The queued GOTO is dropped in favour of a RUN to x 2000 and ESCAPE, and the lockMainScreen
    // hook sets locked.
    EXPECT_EQ(queueIds(*dog), (std::vector<std::string>{"RUN", "ESCAPE"}));
    EXPECT_EQ(dog->tasks.front()->dx, 2000);
    EXPECT_TRUE(dog->task);  // the current task goes on
    EXPECT_EQ(locked, 1);
    // Locked: nothing more, but the overflow still appends.
    dog->clearQueue();
    dog->_updateEscapeCheck();
    EXPECT_TRUE(dog->tasks.empty());
    // With niezadowolenie at 1000 and all needs low, ___updateNiezadowolenie appends ESCAPE even
    // while the screen is locked.
    dog->niezadowolenie = 1000;
    dog->potrzeba = {0, 0, 50, 0, 0, 50, 50, 50};
    dog->___updateNiezadowolenie(0);
    EXPECT_EQ(queueIds(*dog), std::vector<std::string>{"ESCAPE"});
    locked = 0;
}

TEST_F(DogTest, FinishTrick) {
    // A plain animation task keeps running. Only a trick task is ended, and ending it leaves no
    // _lastTask.
    dog->task = TDogTask::createAnimTask("ogon", 0);
    dog->PROCEDURE_finishTrick();
    EXPECT_TRUE(dog->task);
    dog->task = TDogTask::createPlayTrickTask(trick("siad", "SIAD"), 0);
    dog->PROCEDURE_finishTrick();
    EXPECT_FALSE(dog->task);
    EXPECT_FALSE(dog->_lastTask);
}

}  // namespace
