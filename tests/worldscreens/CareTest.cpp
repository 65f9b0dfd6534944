// The care screens' rules without their rooms: what the bath's tools, brushing,
// the vet's and the beautician's treatments do to the dog, the cash and the
// owned cosmetics, and when they refuse.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "dog/Choroba.h"
#include "dog/Dog.h"
#include "dog/GameTime.h"
#include "gui/Delta.h"
#include "gui/Mouse.h"
#include "progress/Game.h"
#include "support/ScreenDriver.h"
#include "world/CashManager.h"
#include "world/Kapiel.h"
#include "world/Kosmetyczka.h"
#include "world/Particles.h"
#include "world/Szczotkowanie.h"
#include "world/Weterynarz.h"
#include "worldscreens/WorldFixture.h"

namespace {

// Care screens driven directly: a fresh dog for each test, messages captured, a frame step of 1,
// and cosmetics built but not yet owned.
class Care : public WorldScreens {
  protected:
    void SetUp() override {
        WorldScreens::SetUp();
        game.dog = std::make_shared<TDog>();
        // The dog's messages are collected so that tests can compare exactly what was said.
        dogHooks.message = [this](const std::string& text) { messages.push_back(text); };
        // One time unit per frame step, which the frame counts in the tests below assume.
        delta = 1;
        // Cosmetics are only built here; a test has to own() one before the screens can use it.
        zwykle = soap("ZWYKLEMYDLO", "MYDLO");
        zapachowe = soap("MYDLOZAPACHOWE", "MYDLO");
        luksusowe = soap("MYDLOLUKSUSOWE", "MYDLO");
        perfumy = soap("PSIEPERFUMY", "PERFUMY");
        szczotka = soap("szczotka2", "SZCZOTKA");
        // Fixed text ids for the used-up messages, so the bath's finish can be checked by what it
        // said.
        kapiel.mydloZurzyteTxt = "SOAP-GONE";
        kapiel.perfumyZurzyteTxt = "PERFUME-GONE";
    }
    void TearDown() override {
        // Particles are shared state that would otherwise leak into the next test's counts.
        clearParticles();
        game.dog = nullptr;
        WorldScreens::TearDown();
    }
    // Cosmetic of the given id with its typ set; the soap group checks MYDLO, PERFUMY and
    // SZCZOTKA.
    std::shared_ptr<TKosmetyk> soap(const std::string& id, const std::string& typ) {
        auto c = cosmetic(id, 10, 5);
        c->typ = typ;
        return c;
    }
    TDog& dog() { return *game.dog; }

    std::vector<std::string> messages;
    std::shared_ptr<TKosmetyk> zwykle, zapachowe, luksusowe, perfumy, szczotka;
};

// The pointer at the dog's side, where the bath's tools work.
void pointAtDog() {
    // A point beside the dog; _updateXY is called after it so the bath screen uses the new pointer
    // position.
    mouse.x = 420;
    mouse.y = 330;
    kapiel._updateXY();
}

TEST_F(Care, BathWaterSoaksThenRinsesAndStopsAtSixtyCleanliness) {
    kapiel.namoczenie = kapiel.namydlenie = kapiel.zmycie = 0;
    kapiel.zaawansowanie = 0;
    // tryb is set to 1 before woda is stepped.
    kapiel.tryb = 1;
    dog().potrzeba[6] = 20;
    pointAtDog();
    int frames = 0;
    // The frame cap ends the loop even if the soaking flag never gets set.
    while (!kapiel.namoczenie && frames < 2000) {
        kapiel.woda();
        ++frames;
    }
    // 0.2 a frame: just over 500 frames at 60 Hz.
    EXPECT_NEAR(frames, 501, 1);
    EXPECT_NEAR(dog().potrzeba[6], 45, 0.1);
    EXPECT_EQ(kapiel.nrInstrukcji, 1);  // soap next
    // A second full pass of about 501 frames sets the rinse flag.
    for (int i = 0; i < 501; ++i)
        kapiel.woda();
    EXPECT_TRUE(kapiel.zmycie) << "the second pass rinses, soaped or not";
    EXPECT_FLOAT_EQ(dog().potrzeba[6], 60) << "water alone stops at 60";
    // A third, longer pass shows that the water stays capped and sets no further flags.
    for (int i = 0; i < 1000; ++i)
        kapiel.woda();
    EXPECT_EQ(kapiel.namydlenie, 0) << "a third pass changes no flag";
    EXPECT_FLOAT_EQ(dog().potrzeba[6], 60);
}

TEST_F(Care, BathSoapWorksOnlyOnTheDogAndPassesSixty) {
    kapiel.namoczenie = 1;
    kapiel.namydlenie = kapiel.zmycie = 0;
    kapiel.zaawansowanie = 0;
    kapiel.tryb = 0;
    dog().potrzeba[6] = 58;
    pointAtDog();
    // The pointer is beside the dog, but without dogPicked soap has no effect.
    kapiel.dogPicked = false;
    kapiel.mydlo();
    EXPECT_FLOAT_EQ(dog().potrzeba[6], 58) << "soap beside the dog does nothing";
    kapiel.dogPicked = true;
    for (int i = 0; i < 334; ++i)
        kapiel.mydlo();
    EXPECT_EQ(kapiel.namydlenie, 1);
    EXPECT_EQ(kapiel.nrInstrukcji, 2);  // rinse next
    // After 334 frames on the dog the coat rises from 58 to about 91.4, well past the 60 that
    // water alone can reach.
    EXPECT_NEAR(dog().potrzeba[6], 91.4f, 0.05);
    EXPECT_FALSE(particles.empty()) << "bubbles";
}

TEST_F(Care, BathToolsDoNothingOverTheToolColumnOrFarFromTheDog) {
    // One point over the tool column and one far from the dog, both ignored by every tool.
    for (auto [x, y] : {std::pair{50, 300}, std::pair{700, 80}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        mouse.x = x;
        mouse.y = y;
        kapiel._updateXY();
        kapiel.zaawansowanie = 0;
        dog().potrzeba[6] = dog().potrzeba[7] = 10;
        // dogPicked is set, so only the pointer's position is what stops the tools.
        kapiel.dogPicked = true;
        kapiel.woda();
        kapiel.mydlo();
        kapiel.perfumowanie();
        EXPECT_FLOAT_EQ(kapiel.zaawansowanie, 0);
        EXPECT_FLOAT_EQ(dog().potrzeba[6], 10);
        EXPECT_FLOAT_EQ(dog().potrzeba[7], 10);
    }
}

TEST_F(Care, BathPerfumeRaisesFragranceAndTheLastInstructionFollowsThePerfume) {
    dog().potrzeba[7] = 0;
    pointAtDog();
    kapiel._byloPerfumowanie = 0;
    // A single call already marks perfume as used for the bath's finish.
    kapiel.perfumowanie();
    EXPECT_FLOAT_EQ(dog().potrzeba[7], 0.25f);  // five puffs of 0.05
    EXPECT_EQ(kapiel._byloPerfumowanie, 1);

    // With all three bath steps done, the next instruction depends only on owning perfume.
    kapiel.namoczenie = kapiel.namydlenie = kapiel.zmycie = 1;
    kapiel.checkInfo();
    EXPECT_EQ(kapiel.nrInstrukcji, 4) << "finished: no perfume owned";
    // Owning perfume, with the perfume step reset, makes perfume the next instruction.
    own(perfumy, 1);
    kapiel.poperfumowanie = 0;
    kapiel.checkInfo();
    EXPECT_EQ(kapiel.nrInstrukcji, 3) << "perfume next";
    // A full pass of perfume (just over 500 frames) ends the last step.
    for (int i = 0; i < 502; ++i)
        kapiel.perfumowanie();
    EXPECT_EQ(kapiel.poperfumowanie, 1);
    EXPECT_EQ(kapiel.nrInstrukcji, 4);
    EXPECT_FLOAT_EQ(dog().potrzeba[7], 100);
}

TEST_F(Care, BathLeavesEachUsedCosmeticOneUseShorter) {
    struct Case {
        const char* name;
        int zwykle, zapachowe, luksusowe, perfumy;   // used in the bath
        int zwykleLeft, zapachoweLeft, perfumyLeft;  // uses owned before
        std::vector<int> after;                      // counts after, -1 = gone
        std::vector<std::string> said;
    };
    // Each case sets which cosmetics were used, how many uses were owned, the counts expected
    // afterwards and the messages expected. For "first soap used up", ordinary soap with 1 use
    // left is removed and SOAP-GONE is said, while the scented soap stays at 3.
    const Case cases[] = {
        {"nothing used", 0, 0, 0, 0, 3, 3, 3, {3, 3, 3}, {}},
        {"two soaps", 1, 1, 0, 0, 3, 3, 3, {2, 2, 3}, {}},
        {"perfume used up", 0, 0, 0, 1, 3, 3, 1, {3, 3, -1}, {"PERFUME-GONE"}},
        // Once one soap runs out no further soap is taken.
        {"first soap used up", 1, 1, 0, 0, 1, 3, 3, {-1, 3, 3}, {"SOAP-GONE"}},
        {"luxury soap not owned", 0, 0, 1, 0, 3, 3, 3, {3, 3, 3}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Ownership and messages are reset so that each case starts alone.
        game.stuff.clear();
        messages.clear();
        auto s1 = own(zwykle, c.zwykleLeft);
        auto s2 = own(zapachowe, c.zapachoweLeft);
        auto s3 = own(perfumy, c.perfumyLeft);
        kapiel._byloZwykleMydlo = c.zwykle;
        kapiel._byloMydloZapachowe = c.zapachowe;
        kapiel._byloMydloLuksusowe = c.luksusowe;
        kapiel._byloPerfumowanie = c.perfumy;
        // finish uses up the cosmetics and removes any whose uses run out.
        kapiel.finish();
        std::vector<int> after;
        for (const auto& s : {s1, s2, s3}) {
            // A cosmetic counts as gone when its shared pointer is no longer in game.stuff.
            const bool owned = std::find(game.stuff.begin(), game.stuff.end(), s) != game.stuff.end();
            after.push_back(owned ? s->_howMany : -1);
        }
        EXPECT_EQ(after, c.after);
        EXPECT_EQ(messages, c.said);
    }
}

// Perfume alone does not count as soap; owning the luxury soap does, and owning a brush allows
// brushing.
TEST_F(Care, BathAndBrushingNeedTheirCosmetics) {
    EXPECT_TRUE(kapiel._nieMaMydla());
    EXPECT_TRUE(szczotkowanie._nieMaSzczotki());
    own(perfumy, 2);
    EXPECT_TRUE(kapiel._nieMaMydla()) << "perfume is no soap";
    own(luksusowe, 1);
    own(szczotka, 50);
    EXPECT_FALSE(kapiel._nieMaMydla());
    EXPECT_FALSE(szczotkowanie._nieMaSzczotki());
}

TEST_F(Care, BrushingFillsTheCoatThenPutsTheBrushDown) {
    szczotkowanie.piesKoniecTxt = "COAT-DONE";
    struct Case {
        float coat;
        int frames;
    };
    // A coat at 50 fills in about 1000 frames, so about 0.05 a frame; a full coat puts the brush
    // down after one frame.
    for (const Case c : {Case{50, 1000}, Case{100, 1}}) {
        SCOPED_TRACE(c.coat);
        game.stuff.clear();
        auto brush = own(szczotka, 50);
        // Selected by an upper-cased id although the brush's id is lower case, and the assertion
        // requires that it is still found.
        szczotkowanie.wybierzSzczotke("SZCZOTKA2");
        ASSERT_EQ(szczotkowanie.wybrana, brush);
        dog().potrzeba[5] = c.coat;
        clearParticles();
        int frames = 0;
        // The loop runs until the brush is put down, capped at 5000 frames.
        while (szczotkowanie.wybrana && frames < 5000) {
            szczotkowanie.szczotkuj();
            ++frames;
        }
        // Exactly one particle appears, the coat-done text, so no other particles may be produced
        // along the way.
        EXPECT_NEAR(frames, c.frames, 1);
        EXPECT_FLOAT_EQ(dog().potrzeba[5], 100);
        ASSERT_EQ(particles.size(), 1u);
        EXPECT_EQ(std::dynamic_pointer_cast<TTextParticle>(particles.front())->text, "COAT-DONE");
        EXPECT_EQ(brush->_howMany, 50) << "brushes are not used up";
    }
}

TEST_F(Care, BrushRocksBetweenTwentyFiveDegreesEitherWay) {
    own(szczotka, 50);
    szczotkowanie.wybierzSzczotke("szczotka2");
    // With an empty coat brushing cannot finish within 100 frames, so the brush keeps rocking the
    // whole time.
    dog().potrzeba[5] = 0;
    szczotkowanie.rot = 0;
    szczotkowanie.kier = 1;
    float lo = 0, hi = 0;
    for (int i = 0; i < 100; ++i) {
        szczotkowanie.szczotkuj();
        lo = std::min(lo, szczotkowanie.rot);
        hi = std::max(hi, szczotkowanie.rot);
    }
    // The extremes reached are exactly ±25, so the rocking turns back at those angles.
    EXPECT_FLOAT_EQ(hi, 25);
    EXPECT_FLOAT_EQ(lo, -25);
}

// Vet with four treatments at a price of 100 each, and two diseases whose lower-case ids match the
// cure treatments.
class Vet : public Care {
  protected:
    void SetUp() override {
        Care::SetUp();
        weterynarz.items.clear();
        // Two of the treatments match disease ids; BADANIE and SZCZEPIENIE do not.
        for (const char* id : {"BADANIE", "SZCZEPIENIE", "ZATRUCIE", "CHOROBA_ZAKAZNA"}) {
            auto item = std::make_shared<TMedicalItem>();
            item->id = id;
            item->cena = 100;
            weterynarz.items.push_back(item);
        }
        weterynarz.nieStacTxt = "NO-CASH";
        weterynarz.niePotrzebaTxt = "NOT-NEEDED";
        for (const char* id : {"zatrucie", "choroba_zakazna"}) {
            auto c = std::make_shared<TChoroba>();
            c->id = id;
            diseases.push_back(c);
        }
    }
    std::vector<ChorobaRef> diseases;
};

// The check-up and the vaccination stamp their dates with currentUnit(). A cure removes only the
// matching disease, clears zaniedbanie and is refused when the disease is absent. The case
// "exactly the price" shows that cash equal to the price is enough, and leaves 0.
TEST_F(Vet, TreatmentsChargeCureAndRefuse) {
    struct Case {
        const char* name;
        const char* treatment;
        int cash;
        std::vector<int> ill;  // indexes into diseases
        int cashAfter;
        std::vector<std::string> illAfter;
        const char* said;  // "" none
        bool checkUp, vaccination;
    };
    const Case cases[] = {
        {"check-up", "BADANIE", 500, {}, 400, {}, "", true, false},
        {"vaccination", "SZCZEPIENIE", 500, {0}, 400, {"zatrucie"}, "", false, true},
        {"cure", "ZATRUCIE", 500, {0, 1}, 400, {"choroba_zakazna"}, "", true, true},
        {"exactly the price", "CHOROBA_ZAKAZNA", 100, {1}, 0, {}, "", true, true},
        {"cure not needed", "ZATRUCIE", 500, {1}, 500, {"choroba_zakazna"}, "NOT-NEEDED", false, false},
        {"cannot afford", "BADANIE", 99, {}, 99, {}, "NO-CASH", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The popup record is reset so that each case's popups are compared alone.
        driver::reset();
        cashManager.kasa = c.cash;
        dog().choroby.clear();
        for (int i : c.ill)
            dog().choroby.push_back(diseases[static_cast<std::size_t>(i)]);
        dog().ostatnieBadanie = dog().ostatnieSzczepienie = -1;
        dog().zaniedbanie = 900;
        // The picked treatment is found by id; the assertion stops the test if it is missing.
        weterynarz.picked = weterynarz.findItem(c.treatment);
        ASSERT_TRUE(weterynarz.picked);
        weterynarz.buy();
        EXPECT_EQ(cashManager.kasa, c.cashAfter);
        std::vector<std::string> ill;
        for (const auto& d : dog().choroby)
            ill.push_back(d->id);
        EXPECT_EQ(ill, c.illAfter);
        EXPECT_EQ(driver::popups, std::string(c.said).empty() ? std::vector<std::string>{}
                                                              : std::vector<std::string>{c.said});
        EXPECT_EQ(dog().ostatnieBadanie == currentUnit(), c.checkUp);
        EXPECT_EQ(dog().ostatnieSzczepienie == currentUnit(), c.vaccination);
        // Neglect is cleared only by a cure that was actually paid for.
        const bool cured = std::string(c.treatment) != "BADANIE" &&
                           std::string(c.treatment) != "SZCZEPIENIE" && c.cashAfter != c.cash;
        EXPECT_FLOAT_EQ(dog().zaniedbanie, cured ? 0 : 900);
        // picked is cleared exactly when money was taken.
        EXPECT_EQ(weterynarz.picked == nullptr, c.cashAfter != c.cash) << "a bought treatment is put down";
    }
}

TEST_F(Care, BeauticianAddsItsAmountsClampedAndChargesEveryTime) {
    auto zabieg = std::make_shared<TZabieg>();
    zabieg->id = "MASAZ";
    zabieg->cena = 60;
    zabieg->need = {0, 0, 0, 0, 30, 40, -50, 5};
    kosmetyczka.items = {zabieg};
    kosmetyczka.nieStacTxt = "NO-CASH";
    // With the need amounts of the treatment, the first buy clamps to the range 0 to 100. For
    // example, 80 + 30 gives 100, 20 - 50 gives 0 and 99 + 5 gives 100.
    dog().potrzeba = {10, 20, 30, 40, 80, 50, 20, 99};
    cashManager.kasa = 150;
    kosmetyczka.picked = zabieg;
    driver::reset();
    kosmetyczka.buy();
    const std::array<float, 8> once{10, 20, 30, 40, 100, 90, 0, 100};
    EXPECT_EQ(dog().potrzeba, once);
    EXPECT_EQ(cashManager.kasa, 90);
    EXPECT_EQ(kosmetyczka.picked, zabieg) << "the treatment stays picked";
    // The second buy charges again, 90 to 30, even though the needs are already high.
    kosmetyczka.buy();
    EXPECT_EQ(cashManager.kasa, 30) << "no not-needed check";
    kosmetyczka.buy();
    // With 30 left against a price of 60 the buy is refused, one NO-CASH popup is shown, and the
    // needs stay as they were.
    EXPECT_EQ(cashManager.kasa, 30);
    EXPECT_EQ(driver::popups, std::vector<std::string>{"NO-CASH"});
    EXPECT_EQ(dog().potrzeba[5], 100);
}

TEST_F(Care, BeauticianEffectsSprayTheirParticlesOverTime) {
    struct Case {
        const char* id;
        std::size_t particles;
    };
    // Only the perfume and bath treatments spray particles, 600 of them; the others spray none.
    for (const Case c : {Case{"PERFUMOWANIE", 600}, Case{"KAPIEL", 600}, Case{"SZCZOTKOWANIE", 0},
                         Case{"SERWIS", 0}, Case{"MASAZ", 0}}) {
        SCOPED_TRACE(c.id);
        clearParticles();
        auto zabieg = std::make_shared<TZabieg>();
        zabieg->id = c.id;
        kosmetyczka.picked = zabieg;
        cashManager.kasa = 100;
        kosmetyczka.buy();
        EXPECT_EQ(particles.size(), c.particles);
        if (!particles.empty()) {
            // 600 particles spaced 2 apart put the last one 1198 after the first.
            EXPECT_EQ(particles.front()->startTime, particles.back()->startTime - 2 * 599)
                << "one every 2 ms";
        }
    }
}

}  // namespace
