/*
 * Checks the global input state by feeding events through the Input* functions and reading them
 * back through KeyHit, KeyDown, MouseHit, MouseDown, MouseX, MouseY, MouseZ and GetChar. That
 * state lives outside any test, so the fixture clears it before each case. Each test then covers
 * one rule: hit counting and reset, range checks, the character queue's order and limit, keys that
 * also type a code, and which flush clears what.
 */
#include <gtest/gtest.h>

#include "platform/Input.h"

namespace {

class InputTest : public ::testing::Test {
  protected:
    // Both flushes are needed because, as the flush tests show, FlushKeys leaves mouse buttons
    // alone and FlushMouse leaves keys alone.
    void SetUp() override {
        FlushKeys();
        FlushMouse();
    }
};

TEST_F(InputTest, KeyHitCountsPressesSinceLastCallAndResets) {
    InputKey(KEY_A, true);
    InputKey(KEY_A, false);
    InputKey(KEY_A, true);
    EXPECT_TRUE(KeyDown(KEY_A));
    // Two presses were seen, and the release between them adds nothing; reading the count resets
    // it, so the next read gives 0.
    EXPECT_EQ(KeyHit(KEY_A), 2);
    EXPECT_EQ(KeyHit(KEY_A), 0);
    EXPECT_TRUE(KeyDown(KEY_A)) << "reading the hits does not release the key";
    InputKey(KEY_A, false);
    EXPECT_FALSE(KeyDown(KEY_A));
    EXPECT_EQ(KeyHit(KEY_A + 1), 0) << "keys count separately";
}

TEST_F(InputTest, KeysOutsideTheCodeRangeAreIgnored) {
    // -1, 0, 256 and 1000 all fall outside the accepted key codes, so none of them is counted or
    // held.
    for (int key : {-1, 0, 256, 1000}) {
        InputKey(key, true);
        EXPECT_EQ(KeyHit(key), 0) << key;
        EXPECT_FALSE(KeyDown(key)) << key;
    }
    // An ignored key also queues no character.
    EXPECT_EQ(GetChar(), 0);
}

TEST_F(InputTest, MouseButtonsCountAndHoldSeparately) {
    InputMouseButton(1, true);
    InputMouseButton(1, false);
    InputMouseButton(1, true);
    InputMouseButton(3, true);
    EXPECT_EQ(MouseHit(1), 2);
    EXPECT_EQ(MouseHit(1), 0);
    EXPECT_EQ(MouseHit(2), 0);
    EXPECT_EQ(MouseHit(3), 1);
    EXPECT_TRUE(MouseDown(1));
    EXPECT_FALSE(MouseDown(2));
    EXPECT_TRUE(MouseDown(3));
    InputMouseButton(1, false);
    EXPECT_FALSE(MouseDown(1));
    // Buttons 1 to 3 are tracked; 0, 4 and -1 are dropped.
    for (int button : {0, 4, -1}) {
        InputMouseButton(button, true);
        EXPECT_EQ(MouseHit(button), 0) << button;
        EXPECT_FALSE(MouseDown(button)) << button;
    }
}

TEST_F(InputTest, MousePositionAndWheelAccumulate) {
    InputMouseMove(120, 340);
    EXPECT_EQ(MouseX(), 120);
    EXPECT_EQ(MouseY(), 340);
    // The wheel is checked against its current value because it accumulates across calls: +2 then
    // -3 moves it by -1 from wherever it started.
    int z = MouseZ();
    InputMouseWheel(2);
    InputMouseWheel(-3);
    EXPECT_EQ(MouseZ(), z - 1);
}

TEST_F(InputTest, GetCharReturnsTypedCharactersInOrder) {
    // 0x105 and 0x17C are above one byte, so the queue holds full code points, not bytes.
    for (int ch : {int('a'), 0x105, 0x17C, int('Z')})
        InputChar(ch);
    EXPECT_EQ(GetChar(), 'a');
    EXPECT_EQ(GetChar(), 0x105);
    EXPECT_EQ(GetChar(), 0x17C);
    EXPECT_EQ(GetChar(), 'Z');
    EXPECT_EQ(GetChar(), 0);
}

TEST_F(InputTest, FullCharQueueDropsNewCharacters) {
    // The queue holds 256 entries: the first 256 of the 300 come out in order, and the last 44 are
    // lost.
    for (int i = 0; i < 300; ++i)
        InputChar(1000 + i);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(GetChar(), 1000 + i) << i;
    EXPECT_EQ(GetChar(), 0);
}

TEST_F(InputTest, BackspaceEnterAndEscapeAlsoTypeTheirCodes) {
    // Presses of Backspace, Enter and Escape queue 8, 13 and 27.
    InputKey(KEY_BACKSPACE, true);
    InputKey(KEY_A, true);  // letters arrive as text input, not from the key
    InputKey(KEY_ENTER, true);
    InputKey(KEY_ESCAPE, true);
    InputKey(KEY_ENTER, false);  // a release types nothing
    EXPECT_EQ(GetChar(), 8);
    EXPECT_EQ(GetChar(), 13);
    EXPECT_EQ(GetChar(), 27);
    EXPECT_EQ(GetChar(), 0);
    // Typing a code does not replace the normal hit count for that key.
    EXPECT_EQ(KeyHit(KEY_ENTER), 1);
}

TEST_F(InputTest, FlushKeysClearsCountsHeldKeysAndQueue) {
    InputKey(KEY_SPACE, true);
    InputChar('x');
    InputMouseButton(1, true);
    FlushKeys();
    EXPECT_EQ(KeyHit(KEY_SPACE), 0);
    EXPECT_FALSE(KeyDown(KEY_SPACE));
    EXPECT_EQ(GetChar(), 0);
    EXPECT_EQ(MouseHit(1), 1) << "the mouse is flushed separately";
}

TEST_F(InputTest, FlushMouseClearsButtonsOnly) {
    InputMouseButton(2, true);
    InputKey(KEY_SPACE, true);
    FlushMouse();
    EXPECT_EQ(MouseHit(2), 0);
    EXPECT_FALSE(MouseDown(2));
    EXPECT_EQ(KeyHit(KEY_SPACE), 1);
}

}  // namespace
