// The pop-ups the main menu does not lead to yet (the pause screen, the mood
// information) and the message box's layout, run in-process through their real
// modal loops: a frame hook plays the player, one step per frame boundary.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Pauza.h"
#include "app/Startup.h"
#include "app/StatePopUp.h"
#include "frame/Fonts.h"
#include "frame/MyWindow.h"
#include "frame/Options.h"
#include "frame/PopUp.h"
#include "frame/YesOrNo.h"
#include "frame/screen.h"
#include "gui/Button.h"
#include "gui/Paragraph.h"
#include "gui/TextWidget.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "support/ScreenDriver.h"

namespace {
using driver::clickOn;
using driver::press;
using driver::wait;

// The screen beneath a pop-up: drawn as its frozen background, never updated.
class TBeneath : public TEkran {
  public:
    // The counts let tests tell that a pop-up drew the screen beneath without updating it.
    int draws = 0;
    int updates = 0;
    int draw() override {
        ++draws;
        return 0;
    }
    int update() override {
        ++updates;
        return 0;
    }
};

class PopUps : public testing::Test {
  protected:
    // Runs once for the whole suite. The pop-ups are set up once and shared, so a change one test
    // makes, such as the sound volume, stays for the tests after it.
    static void SetUpTestSuite() {
        SetHeadless(true);
        SetFixedStep(true);
        ASSERT_TRUE(Graphics(800, 600, 0, 60));
        // The user folder sits under the test scratch folder, with its data subfolder created
        // ahead.
        userFolder = std::string(MERROW_TEST_TMP) + "/popups-user";
        std::filesystem::create_directories(userFolder + "/data");
        loadFonts();
        MyWindow::setup();
        popUp.setup();
        options.setup("data/gui_opcje.gui");
        yesOrNo.setup();
        statePopUp.setup();
        pauza.setup();
    }
    // The pop-ups under test take the steps themselves.
    void SetUp() override { driver::reset(false); }
    // Searches the screen names recorded in driver::loops for the given one.
    bool saw(const std::string& screen) const {
        return std::find(driver::loops.begin(), driver::loops.end(), screen) != driver::loops.end();
    }

    TBeneath beneath;
};

// One pause scenario: the steps to queue and the value mainLoop must return.
struct PauseCase {
    const char* name;
    std::function<void()> play;
    int result;
};

TEST_F(PopUps, PauseEndsWithTheChoiceOverTheFrozenScreen) {
    const PauseCase cases[] = {
        {"continue", [] { clickOn("continue"); }, 0},
        {"Escape", [] { press(KEY_ESCAPE); }, 0},
        {"main menu", [] { clickOn("main"); }, 1},
        // Saving needs a game with a dog; without one the pause simply stays.
        {"save without a dog",
         [] {
             clickOn("save");
             clickOn("continue");
         },
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs again for each case, and a new TBeneath gives each case its own draw and
        // update counts.
        SetUp();
        TBeneath screen;
        // The steps are queued before mainLoop is called and play out at frame boundaries inside
        // it.
        wait(1);
        c.play();
        // Going to the main menu returns 1; the other endings return 0.
        EXPECT_EQ(pauza.mainLoop(screen), c.result);
        EXPECT_GT(screen.draws, 0);
        EXPECT_EQ(screen.updates, 0);
        // No message box may appear, even when save is clicked without a dog.
        EXPECT_FALSE(saw("TPopUp"));
    }
}

TEST_F(PopUps, OptionsOpenedFromThePauseReturnToThePause) {
    wait(1);
    clickOn("options");
    driver::step([] { EXPECT_EQ(TLoopScope::innermost(), "TOptions"); });
    clickOn("plus2");
    press(KEY_ESCAPE);
    driver::step([] { EXPECT_EQ(TLoopScope::innermost(), "TPauza"); });
    clickOn("continue");
    // Read after the steps are queued but before the loop runs them, so it is the volume going in.
    const float before = options.soundVolume;
    EXPECT_EQ(pauza.mainLoop(beneath), 0);
    // One plus2 raises the sound by 0.1, capped at 1.0: from 0.5 it ends at 0.6, and from 1.0 it
    // stays. Escape from the options keeps the change.
    EXPECT_FLOAT_EQ(options.soundVolume, std::min(1.0f, before + 0.1f));
    EXPECT_TRUE(saw("TOptions"));
}

TEST_F(PopUps, YesOrNoAnswersWithOrWithoutAScreenBeneath) {
    struct Case {
        const char* name;
        std::function<void()> play;
        int answer;
    } cases[] = {
        {"yes", [] { clickOn("yes"); }, 1},
        {"no", [] { clickOn("no"); }, 0},
        {"Enter", [] { press(KEY_ENTER); }, 1},
        {"Escape", [] { press(KEY_ESCAPE); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each answer is checked over the counting screen and over nullptr, so the question must
        // also work with no screen beneath.
        for (TEkran* screen : {static_cast<TEkran*>(&beneath), static_cast<TEkran*>(nullptr)}) {
            SetUp();
            wait(1);
            c.play();
            // The alignment is given by name, and the text item must end up with TAlign::JUSTIFY.
            EXPECT_EQ(yesOrNo.mainLoop("Czy na pewno?", screen, aklatan24, "JUSTIFY"), c.answer);
            auto tekst = yesOrNo.gui->getItemAs<TText>("tekst");
            ASSERT_TRUE(tekst);
            EXPECT_EQ(tekst->_txt, "Czy na pewno?");
            EXPECT_EQ(tekst->_align, TAlign::JUSTIFY);
        }
    }
}

TEST_F(PopUps, MessageWindowGrowsWithTheTextAndTakesOkAlong) {
    SetImageFont(aklatan14);
    const int line = TextHeight();
    popUp.prepare("Krótko.", beneath);
    // One short line gives a window of one line height plus 100. The ok button sits 160 below that
    // height: with 20-pixel lines, winH is 120 and ok's y is 280.
    EXPECT_EQ(popUp.winH, line + 100);
    auto ok = popUp.gui->getItem("ok");
    ASSERT_TRUE(ok);
    EXPECT_EQ(static_cast<int>(ok->dim.y), popUp.winH + 160);

    std::string longText;
    for (int i = 0; i < 40; ++i)
        longText += "Pies lubi długie spacery. ";
    popUp.prepare(longText, beneath);
    // Forty sentences must wrap to more than five lines, and the height stays a whole number of
    // lines plus 100.
    EXPECT_GT(popUp.winH, 5 * line + 100);
    EXPECT_EQ((popUp.winH - 100) % line, 0);
    EXPECT_EQ(static_cast<int>(ok->dim.y), popUp.winH + 160);
    // The hit box follows the button.
    EXPECT_LE(ok->dim.y1, popUp.winH + 160);
    EXPECT_GE(ok->dim.y2, popUp.winH + 160);

    // The window is prepared again inside mainLoop; ok ends it.
    wait(1);
    clickOn("ok");
    popUp.mainLoop(longText, beneath);
    EXPECT_TRUE(saw("TPopUp"));
}

TEST_F(PopUps, MoodInformationNamesTheDiseaseOfTheIllnessState) {
    // Both views carry the same last field, but only the ill view's text gets it appended, as the
    // two descriptions below show.
    TStateView ill{"chory", "Chory", "Twój pies jest chory: ", nullptr, "grypa"};
    TStateView hungry{"glod", "Głodny", "Twój pies jest głodny.", nullptr, "grypa"};
    statePopUp.state = ill;
    EXPECT_EQ(statePopUp.description(), "Twój pies jest chory: grypa");
    statePopUp.state = hungry;
    EXPECT_EQ(statePopUp.description(), "Twój pies jest głodny.");

    // Each pop-up gets its own wait before its action: ok ends the first and Escape the second.
    wait(1);
    clickOn("ok");
    statePopUp.mainLoop(ill, beneath);
    wait(1);
    press(KEY_ESCAPE);
    statePopUp.mainLoop(hungry, beneath);
    EXPECT_TRUE(saw("TStatePopUp"));
    EXPECT_GT(beneath.draws, 0);
    EXPECT_EQ(beneath.updates, 0);
}
}  // namespace
