#include <gtest/gtest.h>

#include "WorldTestSupport.h"
#include "app/MainGame.h"
#include "engine3d/Camera.h"
#include "engine3d/Entity.h"
#include "engine3d/Mesh.h"
#include "engine3d/Pivot.h"
#include "gui/Delta.h"
#include "gui/Mouse.h"
#include "progress/Game.h"
#include "world/WorldHooks.h"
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
        // Like the real toys: a ball built away from its origin (around the carry point).
        for (TEntity** m : {&toy->model, &toy->modelBase}) {
            TMesh* ball = CreateSphere(8);
            ball->ScaleMesh(40, 40, 40);
            ball->PositionMesh(500, 200, 0);
            *m = ball;
        }
        toyList = {toy};
        // The main screen's camera, looking down at the floor from before the dog.
        camera = CreateCamera();
        CameraViewport(camera, 0, 0, 800, 600);
        PositionEntity(camera, 0, 600, -1000);
        TEntity* target = CreatePivot();
        PointEntity(camera, target, 0);
        FreeEntity(target);
        camera->PrepareMatrices();
        worldHooks.sceneCamera = [this] { return camera; };
    }
    void TearDown() override {
        worldHooks.sceneCamera = nullptr;
        FreeEntity(camera);
        FreeEntity(toy->model);
        FreeEntity(toy->modelBase);
        toyList.clear();
    }
    // Where the middle of the toy's picture is seen on the screen.
    std::pair<float, float> onScreen() const {
        auto* mesh = static_cast<TMesh*>(toy->model);
        mesh->GetBounds();
        TFormPoint((mesh->min_x + mesh->max_x) / 2, (mesh->min_y + mesh->max_y) / 2, 0, mesh, nullptr);
        CameraProject(camera, TFormedX(), TFormedY(), TFormedZ());
        return {ProjectedX(), ProjectedY()};
    }
    float lowestPoint() const {
        auto* mesh = static_cast<TMesh*>(toy->model);
        mesh->GetBounds();
        return EntityY(mesh) + mesh->min_y * mesh->sy;
    }
    ZabawkaRef toy;
    TCamera* camera = nullptr;
};

// The toy in hand is seen under the pointer wherever the pointer goes.
TEST_F(Toy, HeldToyIsSeenUnderThePointer) {
    toy->holdMe();
    EXPECT_EQ(toy->state, "HOLD");
    for (auto [mx, my] : {std::pair{500, 200}, {400, 300}, {30, 570}, {770, 20}}) {
        mouse.x = mx;
        mouse.y = my;
        toy->update();
        const auto [sx, sy] = onScreen();
        EXPECT_NEAR(sx, mx, 0.5f) << mx << "," << my;
        EXPECT_NEAR(sy, my, 0.5f) << mx << "," << my;
        // Nearer the player than the spot where the dog waits for the throw (z -500).
        EXPECT_LT(EntityZ(toy->model), -500);
    }
    EXPECT_FLOAT_EQ(toy->model->sx, 0.4f);
    toy->setNormal();
    EXPECT_FLOAT_EQ(toy->model->sx, 1);
}

// A thrown toy comes down on the floor where the pointer showed it, kept to
// the part of the floor in view, after about 33 frames.
TEST_F(Toy, ThrownToyLandsOnTheFloorInView) {
    const struct {
        int mx, my;          // the pointer at the throw
        float landX, landY;  // where the toy is seen once down
    } throws[] = {
        {300, 350, 300, 350},  // on the lawn: where the pointer is
        {400, 100, 400, 300},  // at the sky: on the far edge of the floor in view
        {790, 590, 720, 430},  // over the panel: on the floor just above it
    };
    for (const auto& t : throws) {
        mouse.x = 400;
        mouse.y = 300;
        toy->holdMe();
        toy->update();
        const float startZ = EntityZ(toy->model);
        mouse.x = t.mx;
        mouse.y = t.my;
        toy->throwMe();
        EXPECT_EQ(toy->state, "FLY");
        mainGame._givePrice = 1;
        mouse.x = 100;  // the pointer no longer steers a flying toy
        int frames = 0;
        float highest = -1e9f;
        while (toy->state == "FLY" && frames < 100) {
            toy->update();
            ++frames;
            highest = std::max(highest, EntityY(toy->model));
            if (frames == 10) EXPECT_EQ(mainGame._givePrice, 0);
        }
        EXPECT_GE(frames, 33);
        EXPECT_LE(frames, 34);
        EXPECT_EQ(toy->state, "LIE1");
        EXPECT_FLOAT_EQ(toy->per, 1);
        const auto [sx, sy] = onScreen();
        EXPECT_NEAR(sx, t.landX, 5) << t.mx << "," << t.my;
        // Seen resting on the floor a little above the point aimed at.
        EXPECT_NEAR(sy, t.landY, 12) << t.mx << "," << t.my;
        EXPECT_NEAR(lowestPoint(), 0, 0.01f) << "the toy rests on the floor (no dog: height 0)";
        EXPECT_GT(EntityZ(toy->model), startZ) << "thrown away from the player";
        EXPECT_GT(highest, EntityY(toy->model) + 100) << "in an arc";
        // Lying where it fell until the dog fetches it.
        toy->update();
        EXPECT_EQ(toy->state, "LIE1");
    }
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
