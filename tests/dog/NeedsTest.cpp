/*
 * Tests the dog's needs, moods, traits, dissatisfaction, neglect, diseases and mood icons by
 * setting the fixture dog's arrays directly and calling single update steps. Needs are indexed
 * 0..7 and traits 0..4. Expected changes are written as a per-step rate times 0.5, which is the
 * factor seen at delta 1. Tests that call update() or frames() check effects that build up over
 * many frames, while direct calls check the numbers of one step. The announced list, the particles
 * list and the fade level are reset or set between stages so each stage sees only its own effects.
 */
#include "DogFixture.h"

#include "gui/Delta.h"

namespace {

// Need changes of one drift step from needs at 50, trait 3 at 20, innate trait 3 at 40.
TEST_F(DogTest, DriftAwakeAndAsleep) {
    struct Case {
        int sleeping;
        std::array<float, 8> rate;
    } cases[] = {
        {0, {-0.0015f, -0.0015f, -0.002f * 0.8f, -0.0015f, -0.0015f * 0.6f, -0.002f, -0.0015f, -0.002f}},
        {1, {-0.0015f, -0.0015f, 0.2f, 0, 0, -0.002f, -0.0015f, -0.002f}},
    };
    for (const auto& c : cases) {
        dog->potrzeba.fill(50);
        dog->cecha[3] = 20;
        dog->wrodzonaCecha[3] = 40;
        // Awake, need 2 falls at 0.8 of its rate and need 4 at 0.6. Asleep, need 2 rises at 0.2
        // while needs 3 and 4 stay still.
        dog->__updateNeedsGrow(c.sleeping);
        for (int i = 0; i < 8; i++)
            EXPECT_NEAR(dog->potrzeba[i] - 50, c.rate[i] * 0.5f, 1e-5)
                << "sleeping " << c.sleeping << " need " << i;
    }
    // Affection only drifts while a grooming, food or water need is low.
    dog->potrzeba.fill(70);
    dog->__updateNeedsGrow(0);
    EXPECT_FLOAT_EQ(dog->potrzeba[3], 70);
    // Delta scales the drift.
    delta = 2;
    dog->potrzeba.fill(50);
    dog->__updateNeedsGrow(1);
    // 0.2 * 0.5 * 2 = 0.2, so the rise while asleep doubles with delta.
    EXPECT_NEAR(dog->potrzeba[2], 50.2f, 1e-4);
}

TEST_F(DogTest, MoodAdjustmentsOfTheDrift) {
    struct Case {
        const char* mood;
        int need;
        float extra;
    } cases[] = {
        {"glod", 2, -0.00015f},
        {"glod", 4, -0.001f},
        {"najedzony", 2, 0.005f},
        {"najedzony", 4, 0.005f},
        {"napojony", 2, 0.002f},
        {"smutek", 7, -0.0005f},
        {"radosc", 7, 0.0005f},
        {"zmeczenie", 0, -0.0005f},
        {"zmeczenie", 1, -0.0005f},
        {"pelnyEnergii", 7, 0.005f},
        {"pelnyEnergii", 4, 0.0005f},
        {"brudny", 7, -0.001f},
        {"brudny", 4, -0.0005f},
        {"czysty", 7, 0.002f},
        {"czysty", 4, 0.0005f},
        {"niewyszczotkowana", 7, -0.002f},
        {"niewyszczotkowana", 4, -0.0005f},
        {"blyszczaca", 7, 0.001f},
        {"blyszczaca", 4, 0.0005f},
    };
    dog->potrzeba.fill(50);
    dog->__updateNeedsGrow(0);
    // The drift with no moods is the baseline, so each case measures only what one mood adds to
    // one need, again times 0.5.
    const auto base = dog->potrzeba;
    for (const auto& c : cases) {
        dog->listaStanow.clear();
        dog->STATE_addState(c.mood);
        dog->potrzeba.fill(50);
        dog->__updateNeedsGrow(0);
        EXPECT_NEAR(dog->potrzeba[c.need] - base[c.need], c.extra * 0.5f, 1e-5)
            << c.mood << " need " << c.need;
    }
    // Asleep, moods change nothing.
    dog->listaStanow.clear();
    dog->STATE_addState("najedzony");
    dog->potrzeba.fill(50);
    dog->__updateNeedsGrow(1);
    EXPECT_FLOAT_EQ(dog->potrzeba[4], 50);
}

TEST_F(DogTest, DissatisfactionAtTheExtremesAndOverflow) {
    struct Case {
        float need;
        float change;
    } cases[] = {{100, -1.2f}, {0, 1.0f}, {45, -0.16f}};
    // With needs 0, 1, 3 and 4 all at 100, dissatisfaction falls by 1.2. All at 0, it rises by
    // 1.0. At 45 it still falls by 0.16, so the point of no change lies between 0 and 45.
    for (const auto& c : cases) {
        dog->niezadowolenie = 500;
        for (int i : {0, 1, 3, 4})
            dog->potrzeba[i] = c.need;
        dog->___updateNiezadowolenie(0);
        EXPECT_NEAR(dog->niezadowolenie - 500, c.change, 1e-4) << c.need;
    }
    dog->niezadowolenie = 0.5f;
    for (int i : {0, 1, 3, 4})
        dog->potrzeba[i] = 100;
    dog->___updateNiezadowolenie(0);
    // 0.5 - 1.2 is clamped to 0.
    EXPECT_EQ(dog->niezadowolenie, 0);

    dog->niezadowolenie = 999.5f;
    for (int i : {0, 1, 3, 4})
        dog->potrzeba[i] = 0;
    dog->wyspanie = 0.01f;
    dog->___updateNiezadowolenie(0);
    // 999.5 + 1.0 is clamped to 1000. Reaching the cap queues exactly one ESCAPE task and zeroes
    // wyspanie.
    EXPECT_EQ(dog->niezadowolenie, 1000);
    ASSERT_EQ(dog->tasks.size(), 1u);
    EXPECT_EQ(dog->tasks.back()->id, "ESCAPE");
    EXPECT_EQ(dog->wyspanie, 0);
}

TEST_F(DogTest, NeglectBandsAndFurDisease) {
    struct Case {
        float v;
        float change;
    } cases[] = {{50, 0},     {40, 0},     {60, 0},
                 {37, 0.01f}, {70, -0.1f}, {20, 2 * 0.5f * (35.0f / 20 + 1) * 0.01f}};
    // Needs 5 and 6 between 40 and 60 leave neglect unchanged. 37 adds 0.01 and 70 removes 0.1. At
    // 20 the rise grows with the distance: 2 * 0.5 * (35 / 20 + 1) * 0.01 = 0.0275.
    for (const auto& c : cases) {
        dog->zaniedbanie = 100;
        dog->potrzeba[5] = dog->potrzeba[6] = c.v;
        dog->___updateZaniedbanie(0);
        EXPECT_NEAR(dog->zaniedbanie - 100, c.change, 1e-5) << c.v;
    }
    // Not scaled by delta.
    delta = 3;
    dog->zaniedbanie = 100;
    dog->potrzeba[5] = dog->potrzeba[6] = 37;
    dog->___updateZaniedbanie(0);
    EXPECT_NEAR(dog->zaniedbanie, 100.01f, 1e-4);
    // A need of 0 sends neglect to its cap; above 800 the fur disease starts once.
    dog->potrzeba[5] = 0;
    dog->potrzeba[7] = 90;
    dog->___updateZaniedbanie(0);
    // This call only brings neglect to its cap of 1000. The disease starts on the next call, once
    // neglect is above 800.
    EXPECT_EQ(dog->zaniedbanie, 1000);
    dog->___updateZaniedbanie(0);
    ASSERT_EQ(announced, std::vector<std::string>{"choroba_siersci"});
    EXPECT_EQ(dog->choroby.size(), 1u);
    // Need 7 at 90 is cut to 25, the fur disease's cap on that need in the table below.
    EXPECT_EQ(dog->potrzeba[7], 25);
    // Not while the main screen fades.
    dog->choroby.clear();
    announced.clear();
    fade = 0.5f;
    dog->___updateZaniedbanie(0);
    EXPECT_TRUE(announced.empty());
}

TEST_F(DogTest, EnergyMoodNeverShowsBetween50And85) {
    // Need 2 at 70 lies inside the band where the full-energy mood must stay invisible, so its
    // alpha a stays 0 through all 200 frames.
    dog->potrzeba = {70, 70, 70, 90, 70, 70, 70, 50};
    for (int i = 0; i < 200; i++) {
        dog->update();
        for (const auto& s : dog->listaStanow) {
            if (s->_stateData->id == "pelnyEnergii") {
                EXPECT_EQ(s->a, 0) << "frame " << i;
            }
        }
    }
    // At 95 the mood appears and fades in over the 100 frames.
    dog->potrzeba[2] = 95;
    frames(100);
    ASSERT_TRUE(hasMood("pelnyEnergii"));
    for (const auto& s : dog->listaStanow) {
        if (s->_stateData->id == "pelnyEnergii") {
            EXPECT_GT(s->a, 0);
        }
    }
}

TEST_F(DogTest, MoodsFollowNeeds) {
    struct Case {
        int need;
        float value;
        const char* appears;
    } cases[] = {{0, 20, "glod"},       {0, 90, "najedzony"},
                 {1, 20, "pragnienie"}, {1, 90, "napojony"},
                 {2, 20, "zmeczenie"},  {4, 20, "smutek"},
                 {4, 90, "radosc"},     {6, 20, "brudny"},
                 {6, 95, "czysty"},     {5, 20, "niewyszczotkowana"},
                 {5, 90, "blyszczaca"}};
    for (const auto& c : cases) {
        dog->listaStanow.clear();
        dog->potrzeba = {50, 50, 45, 50, 50, 50, 50, 50};
        dog->potrzeba[c.need] = c.value;
        // One pass of the needs-to-moods step adds the mood for a need at 20 or at 90, or at 95
        // for need 6.
        dog->__updateNeedsOnStates(0);
        EXPECT_TRUE(hasMood(c.appears)) << c.appears;
    }
    // Withdrawn moods fade out and are deleted by the icon update.
    dog->listaStanow.clear();
    dog->potrzeba[0] = 90;
    frames(1);
    ASSERT_TRUE(hasMood("najedzony"));
    // At 55 the fed mood is withdrawn, and 200 frames let it fade out and be removed.
    dog->potrzeba[0] = 55;
    frames(200);
    EXPECT_FALSE(hasMood("najedzony"));
    // An unknown mood adds nothing.
    dog->STATE_addState("nieznany");
    EXPECT_FALSE(hasMood("nieznany"));
}

TEST_F(DogTest, SadnessGivesWayToJoy) {
    dog->potrzeba[4] = 30;
    dog->STATE_addState("radosc");
    dog->_updateNeeds(0);
    bool fading = false;
    for (const auto& s : dog->listaStanow)
        if (s->_stateData->id == "smutek") fading = s->da == 0 && s->ds == 0;
    EXPECT_TRUE(fading);
}

TEST_F(DogTest, TraitClampingAndParticles) {
    struct Case {
        float start, amount, result;
        bool particle;
        int g;
    } cases[] = {{100, 0.5f, 100, false, 0},
                 {10, -1, 10, false, 0},
                 {50, 1, 51, true, 255},
                 {50, -1, 49, true, 0},
                 {99.5f, 0.5f, 100, true, 255}};
    // At 100 + 0.5 and at 10 - 1 the trait does not change, so no particle shows. A change shows
    // T<index> with the amount truncated, so 99.5 + 0.5 reads T2 +0. The third argument -30 puts
    // the particle at y 270, green for a gain and red for a loss.
    for (const auto& c : cases) {
        particles.clear();
        dog->cecha[2] = c.start;
        dog->ADD_cecha(2, c.amount, -30);
        EXPECT_FLOAT_EQ(dog->cecha[2], c.result);
        ASSERT_EQ(particles.size(), c.particle ? 1u : 0u) << c.start << " " << c.amount;
        if (c.particle) {
            EXPECT_EQ(particles[0].text, c.amount > 0 ? "T2 +" + std::to_string(int(c.amount)) : "T2 -1");
            EXPECT_EQ(particles[0].y, 270);
            EXPECT_EQ(particles[0].g, c.g);
            EXPECT_EQ(particles[0].r, 255 - c.g);
        }
    }
    // Needs clamp to 0..100 through both operations.
    dog->potrzeba[0] = 95;
    dog->SET_need(0, 10);
    dog->ADD_potrzeba(1, -500);
    // SET_need adds 10 to 95 here and the sum is cut to 100; adding -500 stops at 0.
    EXPECT_EQ(dog->potrzeba[0], 100);
    EXPECT_EQ(dog->potrzeba[1], 0);
}

TEST_F(DogTest, EscapeWish) {
    struct Case {
        float niez, n0, n1, n3, n4;
        bool wants;
    } cases[] = {{800, 50, 50, 50, 5, true},   {800, 50, 50, 20, 50, true}, {800, 20, 20, 50, 50, true},
                 {800, 20, 50, 50, 50, false}, {750, 0, 0, 0, 0, false},    {800, 50, 50, 50, 50, false}};
    // At dissatisfaction 800 the dog wants to escape when need 4 or need 3 is low, or when needs 0
    // and 1 are both low. Need 0 low on its own is not enough, and at 750 even needs all at zero
    // give no wish.
    for (const auto& c : cases) {
        dog->niezadowolenie = c.niez;
        dog->potrzeba[0] = c.n0, dog->potrzeba[1] = c.n1, dog->potrzeba[3] = c.n3, dog->potrzeba[4] = c.n4;
        EXPECT_EQ(dog->__willDogEscape(), c.wants) << c.niez << " " << c.n0 << " " << c.n3 << " " << c.n4;
    }
}

TEST_F(DogTest, CalendarDiseasesAndCaps) {
    dog->potrzeba.fill(90);
    gameTime.units = 73360;
    dog->_updateSick();
    // 73360 is not a disease date. 73361 is, but a nonzero fade holds the check back, and the next
    // call with fade 0 starts przeziebienie.
    EXPECT_TRUE(announced.empty());
    gameTime.units = 73361;
    dog->ostatnieSzczepienie = 73361;
    fade = 0.3f;
    dog->_updateSick();
    EXPECT_TRUE(announced.empty());
    fade = 0;
    dog->_updateSick();
    ASSERT_EQ(announced, std::vector<std::string>{"przeziebienie"});
    EXPECT_EQ(dog->potrzeba[4], 10);
    EXPECT_EQ(dog->__dogSickness(), "name:przeziebienie");
    dog->potrzeba[4] = 90;
    // Once the dog is sick, each call caps need 4 again without announcing again.
    dog->_updateSick();
    EXPECT_EQ(dog->potrzeba[4], 10);
    EXPECT_EQ(announced.size(), 1u);

    // Per-frame caps of each disease.
    struct Case {
        const char* id;
        std::array<float, 8> caps;
    } cases[] = {
        {"choroba_siersci", {90, 90, 90, 90, 50, 25, 90, 25}},
        {"zatrucie", {90, 90, 40, 90, 25, 90, 90, 90}},
        {"uraz_lapki", {90, 90, 90, 90, 10, 90, 90, 90}},
        {"przeziebienie", {90, 90, 90, 90, 10, 90, 90, 90}},
        {"choroba_zakazna", {90, 90, 90, 90, 30, 40, 90, 20}},
    };
    for (const auto& c : cases) {
        dog->potrzeba.fill(90);
        // Each disease's update lowers every need above its cap and leaves the rest at 90.
        findChoroba(c.id)->update();
        for (int i = 0; i < 8; i++)
            EXPECT_EQ(dog->potrzeba[i], c.caps[i]) << c.id << " need " << i;
    }
    // A new dog's check-up and vaccination fall in 10..1680 units.
    for (int i = 0; i < 200; i++) {
        auto d = createDog("none");
        EXPECT_GE(d->ostatnieBadanie, 10);
        EXPECT_LE(d->ostatnieBadanie, 1680);
        EXPECT_GE(d->ostatnieSzczepienie, 10);
        EXPECT_LE(d->ostatnieSzczepienie, 1680);
        EXPECT_EQ(d->niezadowolenie, 600);
        EXPECT_EQ(d->potrzeba[7], 0);
    }
}

TEST_F(DogTest, AlertnessOutdoorsAndExercise) {
    auto room = std::make_shared<TDogPlace>();
    room->id = "LAKA";
    room->walk = 1;
    place = room;
    dog->cecha[4] = 50.999f;
    // On LAKA with walk set, trait 4 grows in small steps. Its particle appears only after eleven
    // calls, once the gain passes a whole point.
    dog->_updateCzujnosc();
    ASSERT_EQ(particles.size(), 0u);
    for (int i = 0; i < 10; i++)
        dog->_updateCzujnosc();
    ASSERT_EQ(particles.size(), 1u);
    EXPECT_EQ(particles[0].text, "T4 +1");
    room->id = "OGROD";
    const float before = dog->cecha[4];
    dog->_updateCzujnosc();
    // In OGROD the same call lowers the trait by 0.0001.
    EXPECT_NEAR(dog->cecha[4], before - 0.0001f, 1e-5);

    dog->cecha[3] = 40;
    dog->wytrenowanie = 0;
    particles.clear();
    // 0.1 per frame in floats reaches 100 on the 1001st frame.
    for (int i = 0; i < 1001; i++)
        dog->_updateExcercise();
    EXPECT_NEAR(dog->cecha[3], 41, 1e-4);
    EXPECT_LT(dog->wytrenowanie, 0.5f);
    // Training falls back below 0.5 once the point is earned, while overtraining gains about 0.2
    // per call.
    EXPECT_NEAR(dog->przetrenowanie, 200.2f, 0.1);
}

TEST_F(DogTest, MidnightLossesStackParticles) {
    gameTime.data.h = 23;
    gameTime.data.m = 59;
    gameTime.units = 9;
    dog->cecha = {50, 50, 50, 50, 50};
    // Going from 23:59 to 0:00 rolls over to day 2. With no activities flagged, every trait loses
    // one point.
    gameTime.addUnit();
    EXPECT_EQ(gameTime.data.h, 0);
    EXPECT_EQ(gameTime.data.day, 2);
    ASSERT_EQ(particles.size(), 5u);
    const char* order[] = {"T4 -1", "T3 -1", "T2 -1", "T0 -1", "T1 -1"};
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(particles[i].text, order[i]);
        // The particles stack upward by 30 from y 300, in the order of traits 4, 3, 2, 0, 1.
        EXPECT_EQ(particles[i].y, 300 - 30 * i);
    }
    for (float c : dog->cecha)
        EXPECT_EQ(c, 49);

    // Only the missed activities cost points; the flags are cleared.
    particles.clear();
    gameTime.bylSpacer = gameTime.byloGlaskanie = gameTime.bylaZabawa = 1;
    // With three of the four flags set, only two traits lose a point, trait 3 first, and
    // resetCechy clears all the flags.
    gameTime.resetCechy();
    ASSERT_EQ(particles.size(), 2u);
    EXPECT_EQ(particles[0].text, "T3 -1");
    EXPECT_EQ(particles[1].y, 270);
    EXPECT_EQ(gameTime.bylSpacer + gameTime.byloGlaskanie + gameTime.bylaZabawa + gameTime.bylTor, 0);
}

}  // namespace

namespace {

TEST_F(DogTest, MoodIconsFlyToTheirSlotsAndCloseRanks) {
    int sparkles = 0;
    // Counts the sparkles the icons give off while flying.
    dogHooks.stateParticle = [&](float, float) { sparkles++; };
    dog->STATE_addState("glod");
    dog->STATE_addState("smutek");
    dog->STATE_addState("brudny");
    ASSERT_EQ(dog->listaStanow.size(), 3u);
    // Slots stack upward by 40 from y 450, so the third icon's slot is at 370.
    EXPECT_EQ(dog->listaStanow[2]->_pomocniczeDim.y, 450 - 2 * 40);
    const auto first = dog->listaStanow[0];
    EXPECT_EQ(first->x, 710);
    EXPECT_EQ(first->state, "START");
    // Alpha reaches 1 after about 50 frames, then the icon takes off and lands about 50 frames later.
    auto framesUntil = [](const StateRef& s, const char* state) {
        int n = 0;
        while (s->state != state && n < 1000)
            s->update(), n++;
        return n;
    };
    const int takeOff = framesUntil(first, "FLY");
    EXPECT_GE(takeOff, 50);
    EXPECT_LE(takeOff, 52);
    const int flight = framesUntil(first, "STOP");
    EXPECT_GE(flight, 50);
    EXPECT_LE(flight, 52);
    // Landing places the icon exactly at its slot, x 25 and y 450.
    EXPECT_EQ(first->x, 25);
    EXPECT_EQ(first->y, 450);
    EXPECT_GT(sparkles, 90);
    // The second lands too; removing the first moves it down to the first slot.
    const auto second = dog->listaStanow[1];
    framesUntil(second, "STOP");
    // Removing a landed icon sends the second one down to the free slot through MOVE. An icon that
    // is still flying is moved to the end of the list and retargeted to 410.
    dog->STATE_removeTotaly(first);
    EXPECT_EQ(second->state, "MOVE");
    EXPECT_EQ(second->dDim.y, 450);
    EXPECT_EQ(dog->listaStanow.back()->_stateData->id, "brudny");  // still flying: goes last
    EXPECT_EQ(dog->listaStanow.back()->dDim.y, 410);
    second->update();
    EXPECT_EQ(second->state, "STOP");
    EXPECT_EQ(second->y, 450);
    // Rotations spread 20 degrees apart for five icons or fewer.
    EXPECT_EQ(dog->listaStanow[0]->dr, 165);
    EXPECT_EQ(dog->listaStanow[1]->dr, 185);
}

}  // namespace
