/*
 * Checks the dog model's walking, turning, arrival tests, animation playback and pose borrowing.
 * Most tests drive the fixture dog's model directly through its internal update calls. Cases
 * inside a loop reset position, heading and task first, because the same model carries over from
 * one case to the next.
 */
#include "DogFixture.h"

#include "dog/DogModelLoan.h"
#include "engine3d/Pivot.h"
#include "gui/Delta.h"

namespace {

TEST_F(DogTest, WalkingFactorByHeadingDifference) {
    struct Case {
        float dyr;
        float step;
    } cases[] = {{0, 9}, {1, 9 * 1.49f}, {50, 9}, {150, 0}, {200, 0}};
    for (const auto& c : cases) {
        TDogModel& m = *dog->model;
        m.x = m.z = 0;
        m.yr = 0;
        m.dyr = c.dyr;
        m._updatePosition(1);
        EXPECT_NEAR(std::hypot(m.x, m.z), c.step, 1e-3) << c.dyr;
        EXPECT_EQ(m._actualMoveSpeed, static_cast<int>(c.step));
    }
}

TEST_F(DogTest, AimingTakesTheShorterWay) {
    struct Case {
        float yr, tx, tz;
        float dyr;
        int mn;
    } cases[] = {{0, 0, 100, 90, 1},
                 {0, 0, -100, 270, -1},
                 {350, 100, 10, 5.71f, 1},
                 {90, 100, 0, 0, -1},
                 {180, 0, -100, 270, 1}};
    // The target heading is atan2(tz, tx) in degrees, wrapped to 0..360. mn is the turn sign along
    // the shorter arc: from 350 to 5.71 the dog turns +1 (about 15.7 degrees) rather than back
    // through about 344.
    for (const auto& c : cases) {
        TDogModel& m = *dog->model;
        m.x = m.z = 0;
        m.yr = c.yr;
        m.setTaskData(TDogTask::createPointTask("GOTO", c.tx, c.tz));
        EXPECT_NEAR(m.dyr, c.dyr, 0.01) << c.yr << " " << c.tx << " " << c.tz;
        EXPECT_EQ(m.mn, c.mn) << c.yr << " " << c.tx << " " << c.tz;
        EXPECT_EQ(m.dx, c.tx);
    }
}

TEST_F(DogTest, ArrivalWithinThreeStepsOrCoarse) {
    TDogModel& m = *dog->model;
    m.setTaskData(TDogTask::createPointTask("GOTO", 100, 0));
    m.x = 60;
    // From x 60 the target is 40 away. The second move routine already counts that as arrived; the
    // first one only does so at 30 away.
    EXPECT_EQ(m._updateModelMove2(1), 1);
    m.x = 60;
    EXPECT_EQ(m._updateModelMove(1), 0);
    m.x = 70;
    EXPECT_EQ(m._updateModelMove(1), 1);
}

TEST_F(DogTest, AnimationDirectionsAndRootMotion) {
    addAnim("COFAJ2", 50, 0, 2);
    addAnim("KOLKO1", 0, 10, 1);
    addAnim("COFAJ", 0, 40, 1);
    TDogModel& m = *dog->model;
    m.startAnimation("cofaj2");
    EXPECT_EQ(m.AnimTime, 50);
    int n = 0;
    // COFAJ2 starts at time 50 and counts down by 2, so the 25th update finishes it and the 24
    // updates before it return 0.
    while (!m._updateAnim(0))
        n++;
    EXPECT_EQ(n, 24);
    EXPECT_LE(m.AnimTime, 0);
    EXPECT_FALSE(m.aktAnim);
    EXPECT_EQ(m._updateAnim(0), 1);  // idle counts as finished

    m.yr = 100;
    m.startAnimation("KOLKO1");
    m._updateAnim(0);
    // KOLKO1 turns the heading by -5 on each update.
    EXPECT_EQ(m.yr, 95);
    // A speed override replaces the animation's own speed.
    EXPECT_EQ(m.AnimTime, 1);
    m._updateAnim(4);
    EXPECT_EQ(m.AnimTime, 5);

    m.x = m.z = 0;
    m.yr = 0;
    m.startAnimation("cofaj");
    for (int i = 0; i < 40; i++)
        m._updateAnim(0);
    EXPECT_NEAR(m.x, -3 * 24, 1e-3);  // backs away while 5 < t < 30
    // Lookup ignores case, since cofaj2 and cofaj found their upper-case entries, but an unknown
    // name leaves no animation running.
    m.startAnimation("nieznana");
    EXPECT_FALSE(m.aktAnim);
}

TEST_F(DogTest, MoveAllShiftsPositionAndTargets) {
    TDogModel& m = *dog->model;
    auto t = TDogTask::createPointTask("GOTO", 10, 10);
    m.setTaskData(t);
    m.x = 5;
    m.moveAll(100, 50);
    EXPECT_EQ(m.x, 105);
    // The task object holds the same target that moveAll shifts, so t->dx follows m.dx.
    EXPECT_EQ(m.dx, 110);
    EXPECT_EQ(t->dx, 110);
    EXPECT_EQ(m.z, 0);
}

TEST_F(DogTest, ABorrowedModelComesBackAsItWas) {
    TDogModel& m = *dog->model;
    m.x = 10, m.y = 20, m.z = 30, m.xr = 1, m.yr = 2, m.zr = 3, m.scale = 0.5f;
    dogManager.cien = CreatePivot();
    dogManager.cien->ShowEntity();
    TDogModelLoan loan;
    // take records the pose and the shadow's visibility; giveBack restores both and clears the
    // borrowed flag.
    loan.take(m);
    EXPECT_TRUE(loan.borrowed());
    m.x = 171, m.y = -163, m.z = 132, m.xr = 7, m.yr = 303, m.zr = -9, m.scale = 1.65f;
    dogManager.cien->HideEntity();
    loan.giveBack();
    EXPECT_FALSE(loan.borrowed());
    EXPECT_EQ(std::vector<float>({m.x, m.y, m.z, m.xr, m.yr, m.zr, m.scale}),
              std::vector<float>({10, 20, 30, 1, 2, 3, 0.5f}));
    EXPECT_FALSE(dogManager.cien->Hidden()) << "the shadow is shown again";
    // Giving back twice changes nothing the second time.
    m.x = 99;
    loan.giveBack();
    EXPECT_EQ(m.x, 99);
    dogManager.cien->FreeEntity();
    dogManager.cien = nullptr;
}

}  // namespace
