#include <gtest/gtest.h>

#include <cmath>

#include "Engine3DTest.h"

using namespace fixture;

class AnimationTest : public Engine3DTest {
  protected:
    // Skinned position of a vertex of the first surface (interface coordinates).
    static void Skinned(const TMesh* m, int v, float& x, float& y, float& z) {
        const TSurface& a = *m->anim_surf_list[0];
        x = a.vert_coords[v * 3];
        y = a.vert_coords[v * 3 + 1];
        z = -a.vert_coords[v * 3 + 2];
    }
    static void ExpectVertex(const TMesh* m, int v, float ex, float ey, float ez = 0) {
        float x, y, z;
        Skinned(m, v, x, y, z);
        EXPECT_NEAR(x, ex, 1e-4f) << "vertex " << v;
        EXPECT_NEAR(y, ey, 1e-4f) << "vertex " << v;
        EXPECT_NEAR(z, ez, 1e-4f) << "vertex " << v;
    }
};

TEST_F(AnimationTest, SkinningFollowsTheKeys) {
    TMesh* arm = LoadAnimMesh(Save(Arm(), "arm.b3d"));
    ASSERT_EQ(arm->no_bones, 2);
    SetAnimTime(arm, 0);
    EXPECT_EQ(arm->anim_render, 1);
    const float rest[6][2] = {{-1, 0}, {1, 0}, {-1, 2}, {1, 2}, {-1, 4}, {1, 4}};
    for (int v = 0; v < 6; ++v)
        ExpectVertex(arm, v, rest[v][0], rest[v][1]);
    // Frame 10: the upper bone has turned half a turn about its joint at (0, 2).
    SetAnimTime(arm, 10);
    ExpectVertex(arm, 0, -1, 0);
    ExpectVertex(arm, 2, 0, 2);  // half on each bone
    ExpectVertex(arm, 4, 1, 0);
    ExpectVertex(arm, 5, -1, 0);
    // Frame 5: a quarter turn (anticlockwise as seen by a camera looking along +z).
    SetAnimTime(arm, 5);
    ExpectVertex(arm, 4, -2, 1);
    ExpectVertex(arm, 5, -2, 3);
    // The rest arrays are untouched.
    EXPECT_FLOAT_EQ(GetSurface(arm, 1)->vert_coords[4 * 3 + 1], 4);
}

TEST_F(AnimationTest, SetAnimTimeWrapsIntoTheSequence) {
    TMesh* arm = LoadAnimMesh(Save(Arm(), "arm.b3d"));
    struct Case {
        float time, frame;
    };
    for (const Case& c : {Case{35, 5}, Case{-5, 25}, Case{65, 5}, Case{30, 30}, Case{0, 0}}) {
        SetAnimTime(arm, c.time);
        EXPECT_FLOAT_EQ(arm->anim_time, c.frame) << c.time;
        EXPECT_EQ(arm->anim_mode, -1);
        EXPECT_EQ(arm->anim_update, 0);
    }
    SetAnimTime(arm, 35);
    ExpectVertex(arm, 4, -2, 1);  // the pose of frame 5
    EXPECT_FLOAT_EQ(AnimTime(arm), 5);
    EXPECT_EQ(AnimLength(arm), 30);
}

TEST_F(AnimationTest, ASingleKeyHoldsAtEveryFrame) {
    TMesh* arm = LoadAnimMesh(Save(ArmSingleKey(), "single.b3d"));
    for (float f : {0.0f, 5.0f, 9.5f, 10.0f, 10.5f, 20.0f, 29.0f, 30.0f}) {
        SCOPED_TRACE(f);
        SetAnimTime(arm, f);
        ExpectVertex(arm, 4, -1, 5);
        ExpectVertex(arm, 0, -1, 0);
    }
}

TEST_F(AnimationTest, KeysBetweenTheLastKeyAndTheLoopEndBlendTowardsTheFirst) {
    TB3DModel m = Arm();
    TB3DNode& upper = m.nodes[0].children[0].children[0];
    upper.keys.clear();
    TB3DKeys k;
    k.flags = 1;
    k.keys = {PosKey(10, 0, 2, 0), PosKey(20, 0, 4, 0)};
    upper.keys.push_back(k);
    TMesh* arm = LoadAnimMesh(Save(m, "loop.b3d"));
    SetAnimTime(arm, 15);
    ExpectVertex(arm, 4, -1, 5);
    // From frame 20 the next key is frame 10 one loop (30 frames) on: frame 25
    // is a quarter of the way there, frame 5 three quarters.
    SetAnimTime(arm, 25);
    ExpectVertex(arm, 4, -1, 5.5f);
    SetAnimTime(arm, 5);
    ExpectVertex(arm, 4, -1, 4.5f);
}

TEST_F(AnimationTest, BonesWithoutKeysKeepTheirRestPose) {
    TB3DModel m = Arm();
    TB3DNode& upper = m.nodes[0].children[0].children[0];
    upper.keys.clear();
    const float s = std::sqrt(0.5f);
    upper.rotation[0] = s, upper.rotation[2] = s;  // a quarter turn about y at rest
    TB3DNode& lower = m.nodes[0].children[0];
    lower.rotation[0] = s, lower.rotation[3] = s;
    lower.keys.clear();
    TMesh* arm = LoadAnimMesh(Save(m, "rest.b3d"));
    for (float f : {0.0f, 12.0f}) {
        SetAnimTime(arm, f);
        const float rest[6][2] = {{-1, 0}, {1, 0}, {-1, 2}, {1, 2}, {-1, 4}, {1, 4}};
        for (int v = 0; v < 6; ++v)
            ExpectVertex(arm, v, rest[v][0], rest[v][1]);
    }
}

TEST_F(AnimationTest, BonesFollowTheMeshInTheWorld) {
    TMesh* arm = LoadAnimMesh(Save(Arm(), "arm.b3d"));
    PositionEntity(arm, 10, 0, 0);
    SetAnimTime(arm, 10);
    TEntity* upper = FindChild(arm, "upper");
    ASSERT_NE(upper, nullptr);
    EXPECT_EQ(EntityClass(upper), "Bone");
    EXPECT_NEAR(EntityX(upper, 1), 10, 1e-4f);
    EXPECT_NEAR(EntityY(upper, 1), 2, 1e-4f);
    EXPECT_NEAR(std::fabs(EntityRoll(upper, 1)), 180, 1e-3f);
    // Skinning stays in the mesh's own space.
    ExpectVertex(arm, 4, 1, 0);
}

TEST_F(AnimationTest, CopiesShareGeometryButAnimateIndependently) {
    TMesh* src = LoadAnimMesh(Save(Arm(), "arm.b3d"));
    auto* a = dynamic_cast<TMesh*>(CopyEntity(src));
    auto* b = dynamic_cast<TMesh*>(CopyEntity(src));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(a->no_bones, 2);
    EXPECT_NE(a->bones[0], src->bones[0]);
    EXPECT_NE(a->bones[0], b->bones[0]);
    EXPECT_EQ(a->bones[1]->parent, a->bones[0]);
    EXPECT_EQ(a->surf_list[0], b->surf_list[0]);
    EXPECT_NE(a->anim_surf_list[0], b->anim_surf_list[0]);
    SetAnimTime(a, 10);
    SetAnimTime(b, 0);
    ExpectVertex(a, 4, 1, 0);
    ExpectVertex(b, 4, -1, 4);
    ExpectVertex(src, 4, -1, 4);
    // Repainting a surface of one copy shows on the other.
    GetSurface(a, 1)->brush.red = 0.25f;
    EXPECT_FLOAT_EQ(GetSurface(b, 1)->brush.red, 0.25f);
    // Freeing the source leaves the copies working.
    FreeEntity(src);
    SetAnimTime(b, 10);
    ExpectVertex(b, 4, 1, 0);
}

TEST_F(AnimationTest, AutomaticPlaybackModes) {
    TMesh* arm = LoadAnimMesh(Save(Arm(), "arm.b3d"));
    struct Step {
        int mode;
        float speed;
        int updates;
        float time;
        int modeAfter;
    };
    const Step steps[] = {
        {1, 4, 8, 2, 1},   // 32 frames of a 30-frame loop
        {2, 4, 8, 28, 2},  // out to 30 and two back
        {3, 4, 9, 30, 0},  // stops at the end
        {0, 4, 3, 0, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.mode);
        Animate(arm, s.mode, s.speed);
        EXPECT_EQ(Animating(arm), s.mode > 0 ? 1 : 0);
        for (int i = 0; i < s.updates; ++i)
            UpdateWorld(1);
        EXPECT_NEAR(arm->anim_time, s.time, 1e-4f);
        EXPECT_EQ(arm->anim_mode, s.modeAfter);
    }
    EXPECT_EQ(arm->anim_update, 0);
}

TEST_F(AnimationTest, TransitionsBlendBeforePlaying) {
    TMesh* arm = LoadAnimMesh(Save(Arm(), "arm.b3d"));
    SetAnimTime(arm, 10);
    Animate(arm, 1, 1, 0, 4);
    EXPECT_EQ(Animating(arm), 1);
    EXPECT_FLOAT_EQ(AnimTime(arm), 0);
    UpdateWorld(1);
    EXPECT_EQ(arm->anim_trans, 3);
    // Part of the way from the half-turned pose back to the rest pose: still
    // turning about the joint, at neither end.
    float x, y, z;
    Skinned(arm, 4, x, y, z);
    EXPECT_NEAR(std::hypot(x, y - 2), std::sqrt(5.0f), 1e-4f);
    EXPECT_GT(std::hypot(x - 1, y), 0.1f);
    EXPECT_GT(std::hypot(x + 1, y - 4), 0.1f);
    for (int i = 0; i < 3; ++i)
        UpdateWorld(1);
    EXPECT_EQ(arm->anim_trans, 0);
    EXPECT_FLOAT_EQ(arm->anim_time, 0);
    ExpectVertex(arm, 4, -1, 4);  // reached the first keys
}

TEST_F(AnimationTest, ExtractAnimSeqOffsetsBySequence) {
    TMesh* arm = LoadAnimMesh(Save(Arm(), "arm.b3d"));
    EXPECT_EQ(ExtractAnimSeq(arm, 10, 20), 1);
    EXPECT_EQ(ExtractAnimSeq(arm, 0, 5, 1), 2);
    EXPECT_EQ(arm->anim_seqs_first[2], 10);
    EXPECT_EQ(arm->anim_seqs_last[2], 15);
    SetAnimTime(arm, 0, 1);
    ExpectVertex(arm, 4, 1, 0);  // frame 10
    SetAnimTime(arm, 5, 1);
    ExpectVertex(arm, 4, -2, 1);  // frame 15, a quarter turn back
    EXPECT_EQ(AnimSeq(arm), 1);
    EXPECT_EQ(AnimLength(arm), 10);
    SetAnimTime(arm, 12, 2);  // frame 10 + 12 wraps back twice by 5 to frame 12
    EXPECT_FLOAT_EQ(arm->anim_time, 12);
    // Keys are searched within the sequence only: a sequence starting between
    // keys holds the nearest key inside it.
    ExtractAnimSeq(arm, 5, 15);
    SetAnimTime(arm, 0, 3);
    ExpectVertex(arm, 4, 1, 0);
}

TEST_F(AnimationTest, LoadAnimSeqAppendsAnotherFilesKeys) {
    TMesh* arm = LoadAnimMesh(Save(Arm(), "arm.b3d"));
    // The second file turns the upper bone a half turn at frame 4 of 8.
    TB3DModel other = Arm(8);
    auto& keys = other.nodes[0].children[0].children[0].keys[0].keys;
    keys[1].frame = 4;
    keys[2].frame = 8;
    const int seq = LoadAnimSeq(arm, Save(other, "other.b3d"));
    EXPECT_EQ(seq, 1);
    EXPECT_EQ(arm->anim_seqs_first[1], 31);
    EXPECT_EQ(arm->anim_seqs_last[1], 39);
    EXPECT_EQ(arm->anim_seqs_last[0], 39);
    SetAnimTime(arm, 4, seq);
    ExpectVertex(arm, 4, 1, 0);
    SetAnimTime(arm, 10, 0);  // the first animation is still there
    ExpectVertex(arm, 4, 1, 0);
    SetAnimTime(arm, 5, 0);
    ExpectVertex(arm, 4, -2, 1);
    // The loaded file is gone again.
    EXPECT_EQ(TGlobal::entity_list.size(), 3u);
}

// Keys are kept only for the frames that carry one; every other frame reads as
// the defaults, and the copy of a bone's keys is its own.
TEST(AnimationKeysTest, OnlyKeyedFramesAreStored) {
    TAnimationKeys k(1000);
    k.flags[500] |= 1;
    k.px[500] = 2;
    k.flags[20] |= 4;
    k.qw[20] = -1;
    k.flags[500] |= 4;
    ASSERT_EQ(k.Keys().size(), 2u);
    EXPECT_EQ(k.Keys()[0].frame, 20);
    EXPECT_EQ(k.Keys()[1].flags, 5);
    const TAnimationKeys& read = k;
    struct Case {
        int frame, flags;
        float px, sx, qw;
    };
    for (const Case& c :
         {Case{0, 0, 0, 1, 1}, Case{20, 4, 0, 1, -1}, Case{500, 5, 2, 1, 1}, Case{999, 0, 0, 1, 1}}) {
        SCOPED_TRACE(c.frame);
        EXPECT_EQ(read.flags[c.frame], c.flags);
        EXPECT_EQ(read.px[c.frame], c.px);
        EXPECT_EQ(read.sx[c.frame], c.sx);
        EXPECT_EQ(read.qw[c.frame], c.qw);
    }
    EXPECT_EQ(k.Keys().size(), 2u) << "reading adds nothing";
    EXPECT_EQ(k.LastWith(1, 499, 0, 1000), nullptr);
    EXPECT_EQ(k.LastWith(4, 499, 0, 1000)->frame, 20);
    EXPECT_EQ(k.FirstWith(1, 21, 0, 1000)->frame, 500);
    EXPECT_EQ(k.FirstWith(4, 21, 0, 400), nullptr) << "past the upper bound";

    std::shared_ptr<TAnimationKeys> copy = k.Copy();
    copy->px[500] = 7;
    EXPECT_EQ(read.px[500], 2);
    EXPECT_EQ((*copy).Keys()[1].px, 7);
    k.Resize(100);
    EXPECT_EQ(k.frames, 100);
    EXPECT_EQ(k.Keys().size(), 1u) << "keys past the new end go";
    EXPECT_EQ(copy->Keys().size(), 2u);
}

// Searches by flag stay right when keys are added, flagged or cut between them.
TEST(AnimationKeysTest, SearchesFollowChangesMadeBetweenThem) {
    TAnimationKeys k(100);
    for (int f = 0; f <= 100; f += 10)
        k.flags[f] |= 4;
    EXPECT_EQ(k.LastWith(1, 55, 0, 100), nullptr) << "rotation keys only";
    EXPECT_EQ(k.LastWith(4, 55, 0, 100)->frame, 50);
    EXPECT_EQ(k.FirstWith(4, 55, 0, 100)->frame, 60);
    k.flags[53] |= 1;  // a new key between two others
    k.flags[60] |= 1;  // a flag added to a key already there
    EXPECT_EQ(k.LastWith(1, 55, 0, 100)->frame, 53);
    EXPECT_EQ(k.LastWith(4, 55, 0, 100)->frame, 50);
    EXPECT_EQ(k.FirstWith(1, 54, 0, 100)->frame, 60);
    EXPECT_EQ(k.LastWith(1, 55, 54, 100), nullptr) << "below the lower bound";
    EXPECT_EQ(k.FirstWith(4, 55, 0, 59), nullptr) << "past the upper bound";
    EXPECT_EQ(k.LastWith(5, 55, 0, 100)->frame, 53) << "either of two bits";
    k.Resize(55);
    EXPECT_EQ(k.FirstWith(1, 54, 0, 100), nullptr) << "the key at 60 went";
    EXPECT_EQ(k.LastWith(4, 100, 0, 100)->frame, 50);
    TAnimationKeys other(10);
    other.flags[2] |= 2;
    EXPECT_EQ(other.LastWith(2, 10, 0, 10)->frame, 2);
    other = k;
    EXPECT_EQ(other.LastWith(2, 10, 0, 100), nullptr) << "an assigned copy searches its new keys";
    EXPECT_EQ(other.LastWith(1, 55, 0, 100)->frame, 53);
}
