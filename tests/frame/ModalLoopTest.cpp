// The one modal loop: frame order, leaving, and the flush that keeps a closing
// click from reaching the screen beneath.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "frame/screen.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"

namespace {
// Logs each update with the innermost loop name current at that moment, and each draw, so tests
// can read both call order and nesting.
class Recorder : public TEkran {
  public:
    std::vector<std::string>* log;
    explicit Recorder(std::vector<std::string>* l) : log(l) {}
    int update() override {
        log->push_back("update " + TLoopScope::innermost());
        return 0;
    }
    int draw() override {
        log->push_back("draw");
        return 0;
    }
};

class ModalLoop : public ::testing::Test {
  protected:
    // Headless graphics and a fixed step are set once for the whole suite, before any loop runs.
    static void SetUpTestSuite() {
        SetHeadless(true);
        SetFixedStep(true);
        ASSERT_TRUE(Graphics(800, 600, 0, 60));
    }
};
}  // namespace

TEST_F(ModalLoop, RunsUpdateThenDrawEachFrameUntilLeft) {
    std::vector<std::string> log;
    Recorder screen(&log);
    int frames = 0;
    const long before = FrameCount();
    // The leave check runs once per frame and returns 7 on its third call, so three frames pass
    // and the log holds three update/draw pairs.
    const int result = modalLoop(screen, "TRecorder", [&]() -> std::optional<int> {
        return ++frames == 3 ? std::optional<int>(7) : std::nullopt;
    });
    EXPECT_EQ(result, 7);
    EXPECT_EQ(FrameCount() - before, 3);
    ASSERT_EQ(log.size(), 6u);
    EXPECT_EQ(log[0], "update TRecorder");
    EXPECT_EQ(log[1], "draw");
    EXPECT_EQ(TLoopScope::innermost(), "");
}

TEST_F(ModalLoop, LeavingFlushesTheClickThatClosedIt) {
    std::vector<std::string> log;
    Recorder screen(&log);
    InputMouseButton(1, true);
    InputKey(KEY_ENTER, true);
    const int seen =
        modalLoop(screen, "TRecorder", [&]() -> std::optional<int> { return mouse.leftPressed; });
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(MouseHit(1), 0);
    EXPECT_FALSE(MouseDown(1));
    EXPECT_EQ(KeyHit(KEY_ENTER), 0);
    EXPECT_EQ(GetChar(), 0);
}

TEST_F(ModalLoop, NestedLoopsNameTheInnermost) {
    std::vector<std::string> log;
    Recorder outer(&log), inner(&log);
    bool entered = false;
    modalLoop(outer, "TOuter", [&]() -> std::optional<int> {
        if (!entered) {
            entered = true;
            // The inner loop runs inside the outer's first leave check, so the log reads outer
            // update, draw, inner update, draw, outer update.
            modalLoop(inner, "TInner", [&]() -> std::optional<int> { return 1; });
            return std::nullopt;
        }
        return 1;
    });
    EXPECT_EQ(log[0], "update TOuter");
    EXPECT_EQ(log[2], "update TInner");
    EXPECT_EQ(log[4], "update TOuter");
}
