/*
 * Builds one ANIM item from a SCHEMAT text and an optional GFX strip. It then checks how the
 * schema is read, which animation starts, which cell shows at each step of the virtual clock, and
 * how many cells the strip gets. step() runs frames until the clock is past the animation's
 * _animTime, then updates the gui once, the earliest moment a step can happen.
 */
#include "GuiTestSupport.h"
#include "gui/SkinAnimation.h"
#include "platform/Clock.h"

class GuiFrameAnimation : public GuiTest {
  protected:
    std::shared_ptr<TSkinAnimation> make(const std::string& schema, const std::string& gfx = "") {
        // Each call replaces gui, so only the newest item exists; it is placed at 30 40.
        gui = parse("ANIM a { POSITION = \"30 40\" SCHEMAT = \"" + schema + "\" GFX = \"" + gfx + "\" }");
        return gui->getItemAs<TSkinAnimation>("a");
    }
    // Runs frames until the animation takes its next step.
    void step(const std::shared_ptr<TSkinAnimation>& a) {
        const int due = a->_animTime;
        // The loop continues at equality because a step needs the clock strictly past due.
        while (ClockMs() <= due)
            frames(1);
        gui->update();
    }
    GuiRef gui;
};

TEST_F(GuiFrameAnimation, SchemaDeclarations) {
    // First declaration: name, LOOP flag and 100 ms. Second: the uppercased last name word and 50
    // ms, with the repeated 3 counted. Third: no name, looping.
    auto a = make("  [NORMAL LOOP 100] 0 1 2 [blink 50 other] 3  3 4 [loop]");
    ASSERT_EQ(a->animsList.size(), 3u);
    const auto& n = *a->animsList[0];
    EXPECT_EQ(n.id, "NORMAL");
    EXPECT_EQ(n.loop, 1);
    EXPECT_EQ(n.interwal, 100);
    EXPECT_EQ(n.maxFrames, 3);
    EXPECT_EQ(n.frame[2], 2);
    const auto& b = *a->animsList[1];
    EXPECT_EQ(b.id, "OTHER");  // the last name word counts
    EXPECT_EQ(b.loop, 0);
    EXPECT_EQ(b.interwal, 50);
    EXPECT_EQ(b.maxFrames, 3);
    EXPECT_EQ(a->animsList[2]->id, "");
    EXPECT_EQ(a->animsList[2]->loop, 1);
    EXPECT_EQ(a->allFrames, 5);  // distinct frame words: 0 1 2 3 4
    EXPECT_EQ(a->aktAnim, a->animsList[0]);
    EXPECT_EQ(a->_class, GUI_CLASS_ANIMATION);
    EXPECT_EQ(a->dim.x, 30);
    EXPECT_EQ(a->dim.y, 40);
    EXPECT_EQ(a->dim.w, 0);
    // Splitting keeps each bracket with the words after it and trims the spaces around them.
    EXPECT_EQ(TSkinAnimation::_pobierzDeklaracje("[A] 1 [B]  [C] 2 3 "),
              (std::vector<std::string>{"[A] 1", "[B]", "[C] 2 3"}));
}

TEST_F(GuiFrameAnimation, TheLastNormalPlays) {
    auto a = make("[NORMAL] 1 [NORMAL 20] 2 3");
    EXPECT_EQ(a->aktAnim, a->animsList[1]);
    EXPECT_EQ(a->_maxFrames, 2);
    // playAnim ignores letter case and picks the first NORMAL, while construction started the
    // last.
    a->playAnim("normal");
    EXPECT_EQ(a->aktAnim, a->animsList[0]);
    EXPECT_EQ(fatalOf([&] { a->playAnim(""); }), "Animacja ktora chcesz wyswietlic, nie istnieje!");
    EXPECT_EQ(fatalOf([&] { a->playAnim("jump"); }), "Animacja ktora chcesz wyswietlic, nie istnieje!");
}

TEST_F(GuiFrameAnimation, LoopingCycleShowsNothingAtPositionZero) {
    auto a = make("[NORMAL LOOP 100] 0 1 2");
    std::vector<int> shown{a->currentCell()};
    for (int i = 0; i < 5; ++i) {
        step(a);
        shown.push_back(a->currentCell());
    }
    // Nothing, cell 1, cell 2, then the entry after the last (cell 0), then nothing again.
    EXPECT_EQ(shown, (std::vector<int>{-1, 1, 2, 0, -1, 1}));
}

TEST_F(GuiFrameAnimation, OneShotStaysOnCellZero) {
    // Without LOOP the steps show 6, then cell 0 for good, and _wykonano turns 1 from the third
    // step.
    auto a = make("[NORMAL 100] 5 6");
    std::vector<int> shown, done;
    for (int i = 0; i < 5; ++i) {
        step(a);
        shown.push_back(a->currentCell());
        done.push_back(a->_wykonano);
    }
    EXPECT_EQ(shown, (std::vector<int>{6, 0, 0, 0, 0}));
    EXPECT_EQ(done, (std::vector<int>{0, 0, 1, 1, 1}));
}

TEST_F(GuiFrameAnimation, StepsOnlyAfterItsTimeHasPassed) {
    auto a = make("[NORMAL LOOP 100] 0 1");
    const int due = a->_animTime;
    while (ClockMs() < due)
        frames(1);
    if (ClockMs() == due) {
        gui->update();
        EXPECT_EQ(a->_frame, 0);  // strictly later
    }
    frames(1);
    gui->update();
    EXPECT_EQ(a->_frame, 1);
}

TEST_F(GuiFrameAnimation, StripHasOneCellPerDistinctFrame) {
    const std::string strip = writeStrip("anim.png", 16, 8, 3);
    auto a = make("[NORMAL LOOP 10] 0 2 1 2", strip);
    ASSERT_TRUE(a->gfx);
    EXPECT_EQ(a->allFrames, 3);
    EXPECT_EQ(a->gfx->frameCount(), 3);
    EXPECT_EQ(a->gfx->width, 16);
    EXPECT_EQ(a->gfx->height, 8);
    // A schema without frames still loads the picture as one cell.
    auto b = make("[NORMAL]", strip);
    ASSERT_TRUE(b->gfx);
    EXPECT_EQ(b->gfx->frameCount(), 1);
}
