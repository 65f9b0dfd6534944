// Tricks: the command sequences, learning progress, performing, and the
// teaching screen's clicks with their 3-second expiry.
#include "DogFixture.h"

#include "dog/PanelUczenia.h"
#include "gui/Button.h"
#include "platform/Clock.h"

namespace {

// Fixture with eleven tricks whose command text is "uwaga <id>". Each starts with the `uwaga`
// clip. A hook counts particle bursts, and both innate traits are set to 60, which fixes the
// learning steps below.
class Tricks : public DogTest {
  protected:
    int bursts = 0;

    void SetUp() override {
        DogTest::SetUp();
        // `sztuczki` outlives a test, so it is emptied here and again in TearDown.
        sztuczki.clear();
        for (const char* id : {"dajGlos", "siad", "podajLewa", "podajPrawa", "sluzyc", "waruj", "dwieLapy",
                               "chowajSie", "cofaj", "zdechlPies", "czolganie"})
            sztuczki.push_back(trick(id, std::string("uwaga ") + id));
        addAnim("uwaga", 100, 110, 1, true);
        dogHooks.trickParticle = [this](float, float, float, float) { bursts++; };
        dog->wrodzonaCecha[0] = 60;
        dog->wrodzonaCecha[1] = 60;
    }
    void TearDown() override {
        sztuczki.clear();
        DogTest::TearDown();
    }
    // Returns the lesson's level, or -1 when the dog is not learning the trick (never started or
    // already known).
    float progress(const std::string& id) const {
        const NaukaRef lesson = dog->__dogIsLearningTrick(findSztuczka(id));
        return lesson ? lesson->poziom : -1;
    }
};

// Button indices map to a trick only as a whole sequence. Prefixes of a longer sequence, the empty
// sequence and unknown orders all give "".
TEST(TrickCommands, EverySequenceOfTheTableAndNothingElse) {
    const struct {
        std::vector<int> clicks;
        const char* trick;
    } cases[] = {
        {{0, 1}, "dajGlos"},
        {{5, 2}, "siad"},
        {{3, 1}, "podajLewa"},
        {{4, 1}, "podajPrawa"},
        {{2, 1}, "sluzyc"},
        {{0, 2}, "waruj"},
        {{3, 4, 1}, "dwieLapy"},
        {{0, 5, 2}, "chowajSie"},
        {{2, 0, 5}, "cofaj"},
        {{2, 3, 0}, "zdechlPies"},
        {{1, 5, 0, 2}, "czolganie"},
        // Prefixes wait for more; other sequences command nothing.
        {{3, 4}, ""},
        {{0, 5}, ""},
        {{1, 5, 0}, ""},
        {{0}, ""},
        {{}, ""},
        {{1, 0}, ""},
        {{0, 1, 2}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(trickForCommands(c.clicks), c.trick) << ::testing::PrintToString(c.clicks);
}

TEST_F(Tricks, TheSixtySixtyDogLearnsOnTheThirdAttempt) {
    // Traits of 60 and 60 give 40 per attempt: 40, then 80, then the third attempt completes the
    // lesson.
    const float before = dog->cecha[1];
    dog->SET_trick("siad", 1);
    EXPECT_FLOAT_EQ(progress("siad"), 40);
    dog->SET_trick("siad", 1);
    EXPECT_FLOAT_EQ(progress("siad"), 80);
    EXPECT_FALSE(dog->__dogKnowTrick("siad"));
    dog->SET_trick("siad", 1);
    EXPECT_TRUE(dog->__dogKnowTrick("siad"));
    EXPECT_FLOAT_EQ(progress("siad"), -1) << "the lesson ends";
    EXPECT_FLOAT_EQ(dog->cecha[1], before + 1) << "learning makes the dog cleverer";
    // Completing the lesson fires 45 bursts and arms one treat in `_givePrice`.
    EXPECT_EQ(bursts, 45);
    EXPECT_EQ(panelUczenia._givePrice, 1);
    // A known trick gets no more progress, and is still performed.
    dog->SET_trick("siad", 1);
    EXPECT_FLOAT_EQ(progress("siad"), -1);
    ASSERT_TRUE(dog->_isPlayingTrick());
    EXPECT_EQ(dog->task->trick, findSztuczka("siad"));
    // `panelUczenia` outlives the test, so the armed treat is cleared here, as in the tests below.
    panelUczenia._givePrice = 0;
}

TEST_F(Tricks, EvenAHugeStepNeedsTwoAttempts) {
    // With traits of 200 one attempt already passes 100, yet the trick is known only after a
    // second.
    dog->wrodzonaCecha[0] = dog->wrodzonaCecha[1] = 200;
    dog->SET_trick("waruj", 1);
    EXPECT_FALSE(dog->__dogKnowTrick("waruj"));
    EXPECT_GT(progress("waruj"), 100);
    dog->SET_trick("waruj", 1);
    EXPECT_TRUE(dog->__dogKnowTrick("waruj"));
    panelUczenia._givePrice = 0;
}

TEST_F(Tricks, ACommandIsPerformedAtOnceOnTheTrickMeshButNotWhileEating) {
    dog->SET_trick("dajGlos", 1);
    ASSERT_TRUE(dog->_isPlayingTrick());
    EXPECT_EQ(dog->task->txt, "uwaga dajGlos");
    // Performing swaps to the trick mesh, starts with `uwaga` and marks `gameTime.bylaZabawa`.
    EXPECT_EQ(dog->model->mesh, dog->model->trick_mesh);
    ASSERT_TRUE(dog->model->aktAnim);
    EXPECT_EQ(dog->model->aktAnim->id, "uwaga");
    EXPECT_EQ(gameTime.bylaZabawa, 1);

    // While EAT is current, a trick command leaves it in place.
    dog->task = TDogTask::createEatTask(nullptr);
    dog->PROCEDURE_playTrick(findSztuczka("siad"), 1, 1, 1);
    EXPECT_EQ(dog->task->id, "EAT");
}

TEST_F(Tricks, FromTheHouseTheDogRunsToItsSpotFirst) {
    dog->tasks.push_back(TDogTask::createAnimTask("ogon", 0));
    // With second argument 0 the queued `ogon` is dropped. The queue becomes a RUN to (0, -600)
    // followed by the trick.
    dog->PROCEDURE_playTrickSpec(findSztuczka("cofaj"), 0, 1, 1);
    ASSERT_EQ(dog->tasks.size(), 2u);
    EXPECT_EQ(dog->tasks[0]->id, "RUN");
    EXPECT_EQ(dog->tasks[0]->dx, 0);
    EXPECT_EQ(dog->tasks[0]->dz, -600);
    EXPECT_EQ(dog->tasks[1]->id, "PLAY_TRICK");
    EXPECT_EQ(dog->tasks[1]->trick, findSztuczka("cofaj"));
}

TEST_F(Tricks, KnownIconsLineUpAlongTheTop) {
    for (const char* id : {"siad", "waruj", "cofaj"})
        dog->PROCEDURE_trickLearnReady(findSztuczka(id));
    ASSERT_EQ(dog->znaneSztuczki.size(), 3u);
    // k x 40 - n x 40 / 2 + 430 for k = 0, 1, 2 of n = 3.
    const float xs[] = {370, 410, 450};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(dog->znaneSztuczki[static_cast<std::size_t>(k)]->dDim.x, xs[k]);
        EXPECT_EQ(dog->znaneSztuczki[static_cast<std::size_t>(k)]->dDim.y, 35);
    }
    // A new icon starts in the middle, unscaled, and flies to its place.
    TSztuczka& last = *dog->znaneSztuczki.back();
    EXPECT_EQ(last.dim.x, 400);
    EXPECT_EQ(last.s, 0);
    for (int i = 0; i < 200; ++i)
        last.update();
    EXPECT_EQ(last.dim.x, 450);
    EXPECT_EQ(last.dim.y, 35);
    EXPECT_FLOAT_EQ(last.s, 1);
    panelUczenia._givePrice = 0;
}

TEST_F(Tricks, TheTreatAfterASuccessAndOnlyThen) {
    int treats = 2;
    // The hooks stand in for the player's treats, so each case sets the count and watches it fall.
    dogHooks.treats = [&] { return treats; };
    dogHooks.takeTreat = [&] { treats--; };
    panelUczenia.txtNoPrices = "brak";
    const struct {
        int givePrice, treatsBefore, treatsAfter;
        bool barks;
        std::vector<std::string> messages;
    } cases[] = {
        {0, 2, 2, false, {}},        // no trick succeeded since the last treat
        {1, 2, 1, true, {}},         // a treat: one fewer, and the dog barks for joy
        {1, 0, 0, false, {"brak"}},  // none left: the no-treats message
    };
    for (const auto& c : cases) {
        treats = c.treatsBefore;
        messages.clear();
        dog->tasks.clear();
        panelUczenia._givePrice = c.givePrice;
        panelUczenia.PROCEDURE_givePrice();
        EXPECT_EQ(treats, c.treatsAfter);
        // The joy bark shows as a queued task whose txt is SZCZEKAJ.
        EXPECT_EQ(!dog->tasks.empty() && dog->tasks.back()->txt == "SZCZEKAJ", c.barks);
        EXPECT_EQ(messages, c.messages);
        if (c.barks) {
            EXPECT_EQ(panelUczenia._givePrice, 0);
        }
    }
    panelUczenia._givePrice = 0;
}

// Fixture that builds six bare learn buttons and empties the clicked sequence. `_clickTime` starts
// at -1, and the clock runs in fixed steps so the waits below are exact.
class TeachingClicks : public Tricks {
  protected:
    void SetUp() override {
        Tricks::SetUp();
        SetFixedStep(true);
        panelUczenia.learnButtons.clear();
        for (int i = 0; i < 6; ++i) {
            auto panel = std::make_shared<TLearnPanel>();
            panel->button = std::make_shared<TButton>();
            panelUczenia.learnButtons.push_back(panel);
        }
        panelUczenia.uczenie.clear();
        panelUczenia._clickTime = -1;
    }
    void TearDown() override {
        panelUczenia.learnButtons.clear();
        panelUczenia.uczenie.clear();
        SetFixedStep(false);
        Tricks::TearDown();
    }
    // One frame of the screen's clicks with button i clicked.
    void click(int i) {
        // `_clicked` is raised for one `_updateLearning` call only, so each call is one click.
        panelUczenia.learnButtons[static_cast<std::size_t>(i)]->button->_clicked = 1;
        panelUczenia._updateLearning();
        panelUczenia.learnButtons[static_cast<std::size_t>(i)]->button->_clicked = 0;
    }
    // Advances whole frames until the clock passes `ms`. The final `_updateLearning` is what
    // notices an expired sequence.
    static void passMs(int ms) {
        const int until = ClockMs() + ms;
        while (ClockMs() < until)
            AdvanceFrame();
        panelUczenia._updateLearning();
    }
    // Gives the id of the trick being performed, or "" when none is.
    std::string performing() const { return dog->_isPlayingTrick() ? dog->task->trick->id : ""; }
};

TEST_F(TeachingClicks, APrefixWaitsAndTheWholeSequenceCommands) {
    // 3 then 4 is a prefix of dwieLapy's sequence, so nothing is performed yet and both clicks
    // stay in `uczenie`.
    click(3);
    click(4);
    EXPECT_EQ(performing(), "");
    EXPECT_EQ(panelUczenia.uczenie.size(), 2u);
    EXPECT_EQ(panelUczenia.learnButtons[3]->button->rgb->g, 255);
    EXPECT_EQ(panelUczenia.learnButtons[3]->button->rgb->b, 0) << "a clicked button glows yellow";
    // The final 1 completes the sequence: the trick is performed and `uczenie` is emptied.
    click(1);
    EXPECT_EQ(performing(), "dwieLapy");
    EXPECT_TRUE(panelUczenia.uczenie.empty());
    EXPECT_EQ(panelUczenia.learnButtons[3]->button->rgb->b, 255) << "a command clears the glow";
    panelUczenia._givePrice = 0;
}

TEST_F(TeachingClicks, ClicksAreIgnoredWhileATrickIsPerformed) {
    click(0);
    click(1);
    ASSERT_EQ(performing(), "dajGlos");
    // While dajGlos plays, clicks are dropped rather than collected, so 5 then 2 does not command
    // siad.
    click(5);
    click(2);
    EXPECT_EQ(performing(), "dajGlos");
    EXPECT_TRUE(panelUczenia.uczenie.empty());
}

TEST_F(TeachingClicks, AThreeSecondPauseDiscardsTheSequence) {
    click(0);
    // 2900 ms is under the 3-second expiry, so the second click still completes dajGlos.
    passMs(2900);
    click(1);
    EXPECT_EQ(performing(), "dajGlos") << "under three seconds between clicks still counts";
    // The trick must be ended first, or the next clicks would be ignored.
    dog->clearTask();

    click(0);
    // 3100 ms passes the expiry, so the lone click is discarded and the following 1 commands
    // nothing.
    passMs(3100);
    EXPECT_TRUE(panelUczenia.uczenie.empty());
    EXPECT_EQ(panelUczenia.learnButtons[0]->button->rgb->b, 255) << "the glow fades with it";
    click(1);
    EXPECT_EQ(performing(), "");
}

}  // namespace
