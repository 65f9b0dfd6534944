/*
 * Runs the beautician's treatment screen on the shared treatment-screen base. setup hands that
 * base the data file and text ids, makeItem turns each treatment entry into a TZabieg with eight
 * need amounts, and buy applies the picked one. Buying plays an effect chosen by treatment id,
 * then adds the amounts to the dog's needs and takes the price.
 */
#include "world/Kosmetyczka.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "datafiles/CfgFile.h"
#include "dog/Dog.h"
#include "frame/Dump.h"
#include "frame/PopUp.h"
#include "gui/Rgb.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "world/CashManager.h"
#include "world/Particles.h"

TKosmetyczka kosmetyczka;

void TKosmetyczka::setup() {
    setupTreatments("data/kosmetyczka.dat", "kosmetyczka", "zab", 11, 12, 13, 14);
    addDumpContributor([this](nlohmann::json& j) {
        const std::string screen = TLoopScope::innermost();
        // The state is dumped only while this screen is innermost, or while a pop-up over it is
        // open with a borrowed dog.
        if (screen == "TKosmetyczka" || (screen == "TPopUp" && dogLoan.borrowed()))
            dumpState("kosmetyczka", j);
    });
}

TreatmentRef TKosmetyczka::makeItem(TCfgFile& file, const std::string& prefix) {
    auto item = std::make_shared<TZabieg>();
    for (int i = 0; i < 8; ++i)
        item->need[static_cast<std::size_t>(i)] = file.getFloat(prefix + "::p" + std::to_string(i + 1));
    return item;
}

TTreatmentLayout TKosmetyczka::layout() const {
    return {134, 327, 300, 94, 362, 280, 134, 452, 234, 482};
}

void TKosmetyczka::mainLoop() {
    runScreen("TKosmetyczka");
}

void TKosmetyczka::buy() {
    auto item = std::dynamic_pointer_cast<TZabieg>(picked);
    const DogRef dog = dogHooks.currentDog();
    if (!item || !dog) return;
    // When mozna() is false, the nieStacTxt pop-up shows and nothing is changed or charged.
    if (!mozna()) {
        popUp.mainLoop(nieStacTxt, *this);
        return;
    }
    // An unknown id plays no effect but still adds the needs and charges the price.
    if (item->id == "PERFUMOWANIE")
        perfumowanie();
    else if (item->id == "KAPIEL")
        kapiel();
    else if (item->id == "SZCZOTKOWANIE")
        szczotkowanie();
    else if (item->id == "SERWIS")
        serwis();
    for (int i = 0; i < 8; ++i)
        dog->SET_need(i, item->need[static_cast<std::size_t>(i)]);
    cashManager.addCash(-item->cena);
}

namespace {
void bark() {
    if (const DogRef dog = dogHooks.currentDog(); dog && dog->model) dog->model->startAnimation("szczekaj");
}
}  // namespace

void TKosmetyczka::perfumowanie() {
    // Purple mist gathers around the dog, a little at a time.
    const int now = ClockMs();
    // 600 particles, each starting 2 ms after the one before, so the mist builds over 1.2 s in a
    // disc of radius 150 round (615, 400).
    for (int k = 0; k < 600; ++k) {
        const double angle = Rnd(0, 2 * M_PI), r = Rnd(0, 150);
        auto p = createParticle(0, static_cast<float>(615 + std::cos(angle) * r),
                                static_cast<float>(400 + std::sin(angle) * r), 5000,
                                static_cast<float>(Rnd(-0.5, 0.5)), static_cast<float>(Rnd(-0.5, 0.5)), 0.6f,
                                0, 0.6f, 1.0f, 0.005f, 0.01f, newRGB(Rand(200, 255), 0, Rand(200, 255)));
        p->startTime = now + 2 * k;
    }
    bark();
}

void TKosmetyczka::kapiel() {
    // Water pours down onto the dog from above.
    const int now = ClockMs();
    for (int k = 0; k < 600; ++k) {
        const double angle = Rnd(0, 2 * M_PI), r = Rnd(0, 25);
        // Directions of 60..120 degrees have a positive sine, so, with y growing downward, every
        // drop falls, starting from a disc of radius 25 round (615, 200).
        const double dir = Rnd(60, 120) * M_PI / 180, speed = Rnd(2, 4);
        auto p = createParticle(
            5, static_cast<float>(615 + std::cos(angle) * r), static_cast<float>(200 + std::sin(angle) * r),
            5000, static_cast<float>(std::cos(dir) * speed), static_cast<float>(std::sin(dir) * speed), 0.9f,
            0, 0.5f, 0.5f, 0.01f, 0.02f, newRGB(0, Rand(100, 255), Rand(150, 255)));
        p->startTime = now + 2 * k;
    }
    bark();
}

void TKosmetyczka::szczotkowanie() {
    bark();
}

void TKosmetyczka::serwis() {
    bark();
}
