/*
 * Checks which widget the pointer is over or clicks, using two overlapping SIMPLE_BUTTONs. It also
 * covers shortcut keys, id lookups, the click sound, whole-pixel moves, fade steps and the hotspot
 * list of each frame. Each case sets the global pointer or keys, calls gui->update(), then reads
 * _over, _clicked or the widget flags left behind.
 */
#include "GuiTestSupport.h"
#include "gui/Button.h"
#include "gui/Delta.h"
#include "gui/Mouse.h"
#include "platform/Input.h"

// Two 40 x 20 image buttons overlapping from x = 90 to 120.
class GuiHits : public GuiTest {
  protected:
    void SetUp() override {
        GuiTest::SetUp();
        // A single 40 x 20 cell is centred on each anchor: first spans x 80..120, second spans
        // 90..130, and both span y 90..110.
        const std::string img = writeStrip("hit.png", 40, 20, 1);
        gui = parse("BUTTON first { TYP = SIMPLE_BUTTON GFX = \"" + img +
                    "\" POSITION = \"100 100\" }\n"
                    "BUTTON second { TYP = SIMPLE_BUTTON GFX = \"" +
                    img + "\" POSITION = \"110 100\" }\n");
        first = gui->getItem("first");
        second = gui->getItem("second");
    }
    GuiRef gui;
    GuiObjectRef first, second;
};

TEST_F(GuiHits, BoxIsInclusiveOnEverySide) {
    // first covers 80..120 x 90..110 (the cell centred on its anchor).
    struct Case {
        int x, y;
        const char* over;
    } cases[] = {
        {80, 90, "first"}, {89, 110, "first"},   {79, 100, ""},        {85, 89, ""},
        {85, 111, ""},     {120, 110, "second"}, {130, 100, "second"}, {131, 100, ""},
    };
    // The box includes its edges, so (80, 90) hits first. Where both boxes hold the point, as at
    // (120, 110), second wins.
    for (const auto& c : cases) {
        pointer(c.x, c.y);
        gui->update();
        EXPECT_EQ(gui->_over, c.over) << c.x << "," << c.y;
        EXPECT_EQ(gui->_clicked, "");
    }
    EXPECT_EQ(first->dim.x1, 80);
    EXPECT_EQ(first->dim.y1, 90);
    EXPECT_EQ(first->dim.x2, 120);
    EXPECT_EQ(first->dim.y2, 110);
}

TEST_F(GuiHits, LaterWidgetWinsWhereTheyOverlap) {
    pointer(105, 100, true, true);
    gui->update();
    EXPECT_EQ(gui->_over, "second");
    EXPECT_EQ(gui->_clicked, "second");
    // clickedItem compares ids regardless of letter case.
    EXPECT_TRUE(gui->clickedItem("SECOND"));
    EXPECT_FALSE(gui->clickedItem("first"));
    // Both report; getOvered gives the first in list order.
    EXPECT_TRUE(first->_clicked);
    EXPECT_EQ(gui->getOvered(), first);
    // The click lasts one update.
    pointer(105, 100, false, true);
    gui->update();
    EXPECT_EQ(gui->_clicked, "");
    EXPECT_EQ(gui->_over, "second");
    EXPECT_TRUE(second->_holded);
}

TEST_F(GuiHits, ShortcutsHiddenAndInactiveWidgets) {
    struct Case {
        int visible, active;
        bool mouseClick;  // pointer over with a click, or elsewhere with the key
        const char* clicked;
    } cases[] = {
        {1, 1, false, "first"}, {0, 1, false, "first"},  // a hidden widget's shortcut still fires
        {0, 1, true, ""},                                // but the mouse does not see it
        {1, 0, false, ""},                               // an inactive widget ignores the key
        {1, 0, true, ""},                                // and the mouse
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.visible << c.active << c.mouseClick);
        first->setState(c.visible, c.active);
        first->setKey(KEY_F1);
        // Keeps second hidden and inactive so that only first can react.
        second->setState(0, 0);
        if (c.mouseClick) {
            pointer(85, 100, true);
        } else {
            pointer(500, 500);
            // Press and release are queued before the update that reads them. FlushKeys at the end
            // of the loop keeps them from reaching the next case.
            InputKey(KEY_F1, true);
            InputKey(KEY_F1, false);
        }
        gui->update();
        EXPECT_EQ(gui->_clicked, c.clicked);
        // A shortcut that fires also sets _over to its widget.
        EXPECT_EQ(gui->_over, c.clicked);
        FlushKeys();
    }
}

TEST_F(GuiHits, LookupsIgnoreLetterCase) {
    EXPECT_EQ(gui->getItem("FIRST"), first);
    EXPECT_EQ(gui->getItem("Second"), second);
    EXPECT_EQ(gui->getItem("third"), nullptr);
    auto same = std::make_shared<TButton>();
    same->_id = "First";
    // The added widget comes after first in the list, so a lookup in either spelling still returns
    // first.
    gui->addItem(same);
    EXPECT_EQ(gui->getItem("first"), first);  // the first match
    pointer(85, 100, true);
    gui->update();
    EXPECT_TRUE(gui->clickedItem("First"));
}

TEST_F(GuiHits, ClickPlaysTheClickSound) {
    int clicks = 0;
    setGuiClickSound([&] { ++clicks; });
    pointer(85, 100);
    gui->update();
    EXPECT_EQ(clicks, 0);
    pointer(85, 100, true);
    gui->update();
    EXPECT_EQ(clicks, 1);
    // Clears the callback so it cannot run after clicks, a local of this test, is gone.
    setGuiClickSound(nullptr);
}

TEST_F(GuiHits, MovingKeepsWholePixels) {
    first->setPosition(150.7f, 60.2f);  // moves by int(50.7), int(-39.8)
    EXPECT_EQ(first->dim.x, 150);
    // y becomes 100 + int(-39.8) = 61. The box shifts by the same whole steps: 80 + 50 = 130 and
    // 90 - 39 = 51.
    EXPECT_EQ(first->dim.y, 61);
    EXPECT_EQ(first->dim.x1, 130);
    EXPECT_EQ(first->dim.y1, 51);
    first->move(-0.5f, 0.5f);  // int(dx + x1)
    // x1 becomes int(129.5) = 129 and x2 = 129 + 40, while dim.x keeps the fraction: 150 - 0.5 =
    // 149.5.
    EXPECT_EQ(first->dim.x1, 129);
    EXPECT_EQ(first->dim.x2, 169);
    EXPECT_EQ(first->dim.y1, 51);
    EXPECT_FLOAT_EQ(first->dim.x, 149.5f);
}

TEST_F(GuiHits, FadesApproachTheirTargetsAtWzrPerFrame) {
    struct Case {
        float delta;
        int updates;
    } cases[] = {{1.0f, 34}, {2.0f, 17}};
    for (const auto& c : cases) {
        // Doubling delta halves the updates: 34 at 1.0 and 17 at 2.0 for alpha to fall from 1 to 0
        // while scale rises to 2.
        delta = c.delta;
        first->_alpha = 1;
        first->wygasAlpha();
        first->_dScale = 2;
        int n = 0;
        // The cap of 1000 ends the loop if alpha never reaches 0.
        while (first->_alpha != 0 && n < 1000) {
            first->updateParams();
            ++n;
        }
        EXPECT_EQ(n, c.updates);
        EXPECT_EQ(first->_alpha, 0.0f);
        EXPECT_EQ(first->_scale, 2.0f);  // both stop exactly at the target
        first->_scale = 1;
    }
}

TEST_F(GuiHits, HotspotsOfTheFrame) {
    auto other = parse("TEXT label { POSITION = \"5 6\" VISIBLE = false }");
    // Starts an empty list. Each GUI's update then adds its widgets in list order.
    beginHotspotFrame();
    first->setState(1, 0);
    gui->update();
    gui->update();  // listed once however often it updates
    other->update();
    const auto& spots = hotspotsThisFrame();
    ASSERT_EQ(spots.size(), 3u);
    EXPECT_EQ(spots[0].id, "first");
    EXPECT_EQ(spots[0].kind, "gui");
    EXPECT_EQ(spots[0].widget, "BUTTON");
    EXPECT_FALSE(spots[0].active);
    EXPECT_EQ(spots[1].id, "second");
    EXPECT_EQ(spots[1].x1, 90);
    EXPECT_EQ(spots[1].y1, 90);
    EXPECT_EQ(spots[1].x2, 130);
    EXPECT_EQ(spots[1].y2, 110);
    EXPECT_TRUE(spots[1].visible && spots[1].active);
    EXPECT_EQ(spots[1].gui, gui.get());
    EXPECT_EQ(spots[2].widget, "TEXT");
    EXPECT_FALSE(spots[2].visible);
    other.reset();  // a GUI that goes away leaves the list
    EXPECT_EQ(hotspotsThisFrame().size(), 2u);
    beginHotspotFrame();
    EXPECT_TRUE(hotspotsThisFrame().empty());
}

TEST(GuiDim, NewDimAndUpdate) {
    TDim d = newDim(10.7f, -3.5f);
    EXPECT_EQ(d.x1, 0);  // the hit box waits for update()
    EXPECT_EQ(d.w, 0);
    d = newDim(10.7f, -3.5f, 5, 20);
    d.update();
    EXPECT_EQ(d.x1, 10);
    EXPECT_EQ(d.y1, -3);  // truncated toward zero
    EXPECT_EQ(d.x2, 30);
    EXPECT_EQ(d.y2, 1);
    EXPECT_EQ(*newRGB(1, 2, 3), TRGB(1, 2, 3));
    EXPECT_EQ(TRGB(), TRGB(255, 255, 255));
}
