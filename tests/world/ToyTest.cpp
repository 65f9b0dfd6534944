#include <gtest/gtest.h>

#include "WorldTestSupport.h"
#include "app/MainGame.h"
#include "engine3d/Entity.h"
#include "engine3d/Mesh.h"
#include "gui/Delta.h"
#include "gui/Mouse.h"
#include "progress/Game.h"
#include "world/Zabawka.h"

namespace {

class Toy : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        game.dog.reset();
        toy = std::make_shared<TZabawka>();
        toy->id = "PILKA";
        toy->smallScale = 0.4f;
        toy->model = CreateMesh();
        toy->modelBase = CreateMesh();
        toyList = {toy};
    }
    void TearDown() override {
        FreeEntity(toy->model);
        FreeEntity(toy->modelBase);
        toyList.clear();
    }
    ZabawkaRef toy;
};

TEST_F(Toy, HeldToyFollowsThePointer) {
    mouse.x = 500;
    mouse.y = 200;
    toy->holdMe();
    EXPECT_EQ(toy->state, "HOLD");
    toy->update();
    EXPECT_FLOAT_EQ(toy->holdY, 600);  // (600 - 200 x 0.5) x 1.2
    EXPECT_FLOAT_EQ(EntityX(toy->model), 250);
    EXPECT_FLOAT_EQ(EntityY(toy->model), 600);
    EXPECT_FLOAT_EQ(EntityZ(toy->model), 0);
    EXPECT_FLOAT_EQ(toy->model->sx, 0.4f);
    toy->setNormal();
    EXPECT_FLOAT_EQ(toy->model->sx, 1);
}

TEST_F(Toy, ThrownToyLandsAfterAboutThirtyThreeFrames) {
    mouse.x = 300;
    mouse.y = 200;
    toy->holdMe();
    toy->update();
    toy->throwMe();
    EXPECT_EQ(toy->state, "FLY");
    EXPECT_FLOAT_EQ(toy->x, -250);
    EXPECT_FLOAT_EQ(toy->y2, -100);  // the dog's floor (no dog: 0) - 100
    EXPECT_FLOAT_EQ(toy->z2, 600);
    mainGame._givePrice = 1;
    mouse.x = 700;  // the pointer no longer steers a flying toy
    int frames = 0;
    while (toy->state == "FLY" && frames < 100) {
        toy->update();
        ++frames;
        if (frames == 10) {
            // The quadratic curve from the hand (600, 0) through (600, 600) to (-100, 600).
            const float p = toy->per;
            EXPECT_NEAR(toy->y, 600 + p * p * (600 - 100 - 1200), 1e-3);
            EXPECT_NEAR(toy->z, 2 * p * 600 + p * p * (600 - 1200), 1e-3);
            EXPECT_EQ(mainGame._givePrice, 0);
        }
    }
    EXPECT_GE(frames, 33);
    EXPECT_LE(frames, 34);
    EXPECT_EQ(toy->state, "LIE1");
    EXPECT_FLOAT_EQ(toy->per, 1);
    EXPECT_FLOAT_EQ(EntityX(toy->model), -250);
    EXPECT_FLOAT_EQ(EntityY(toy->model), -100);
    EXPECT_FLOAT_EQ(EntityZ(toy->model), 600);
    // Lying where it fell until the dog fetches it.
    toy->update();
    EXPECT_EQ(toy->state, "LIE1");
}

TEST_F(Toy, TheCurveFollowsDelta) {
    mouse.x = 400;
    mouse.y = 0;
    toy->holdMe();
    toy->update();
    toy->throwMe();
    delta = 2;
    int frames = 0;
    while (toy->state == "FLY" && frames < 100) {
        toy->update();
        ++frames;
    }
    EXPECT_GE(frames, 16);
    EXPECT_LE(frames, 17);
    delta = 1;
}

TEST_F(Toy, BroughtBackToyIsHeldAgain) {
    toy->lie(12, 34);
    EXPECT_EQ(toy->state, "LIE");
    EXPECT_FLOAT_EQ(EntityX(toy->model), 12);
    EXPECT_FLOAT_EQ(EntityY(toy->model), 0);
    EXPECT_FLOAT_EQ(EntityZ(toy->model), 34);
    toy->update();
    EXPECT_EQ(toy->state, "HOLD");
}

TEST_F(Toy, HideAllHidesBothModels) {
    ShowEntity(toy->model);
    ShowEntity(toy->modelBase);
    TZabawka::hideAll();
    EXPECT_TRUE(toy->model->hide);
    EXPECT_TRUE(toy->modelBase->hide);
}

}  // namespace
