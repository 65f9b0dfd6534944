#include "world/Weterynarz.h"

#include <nlohmann/json.hpp>

#include "datafiles/TxtFile.h"
#include "dog/Dog.h"
#include "dog/GameTime.h"
#include "frame/Dump.h"
#include "frame/PopUp.h"
#include "gui/Rgb.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "world/CashManager.h"
#include "world/Particles.h"

TWeterynarz weterynarz;

void TWeterynarz::setup() {
    setupTreatments("data/weterynarz.dat", "weterynarz", "lek", 17, 18, 15, 16);
    niePotrzebaTxt = txtLine(txt_, 19);
    addDumpContributor([this](nlohmann::json& j) {
        const std::string screen = TLoopScope::innermost();
        if (screen == "TWeterynarz" || (screen == "TPopUp" && dogLoan.borrowed())) dumpState("weterynarz", j);
    });
}

TreatmentRef TWeterynarz::makeItem(TCfgFile&, const std::string&) {
    return std::make_shared<TMedicalItem>();
}

TTreatmentLayout TWeterynarz::layout() const {
    // The chart left of the table: the dog stands over its right edge.
    return {205, 255, 285, 210, 292, 280, 248, 380, 348, 408};
}

void TWeterynarz::mainLoop() {
    runScreen("TWeterynarz");
}

bool TWeterynarz::potrzebnyZabieg() const {
    if (!picked) return false;
    if (picked->id == "SZCZEPIENIE" || picked->id == "BADANIE") return true;
    const DogRef dog = dogHooks.currentDog();
    if (!dog) return false;
    // A cure is needed only when the dog has a disease whose upper-cased id equals the treatment's
    // id.
    for (const auto& c : dog->choroby)
        if (c && Upper(c->id) == picked->id) return true;
    return false;
}

void TWeterynarz::buy() {
    if (!picked) return;
    if (!mozna()) {
        popUp.mainLoop(nieStacTxt, *this);
        return;
    }
    // A cure the dog does not need costs nothing.
    if (!potrzebnyZabieg()) {
        popUp.mainLoop(niePotrzebaTxt, *this);
        return;
    }
    // The price is taken only after both checks pass, and clearing picked afterwards disables
    // "kup".
    cashManager.addCash(-picked->cena);
    wykonajZabieg();
    picked = nullptr;
}

void TWeterynarz::wykonajZabieg() {
    const DogRef dog = dogHooks.currentDog();
    if (!dog || !picked) return;
    const int now = currentUnit();
    if (picked->id == "SZCZEPIENIE") {
        dog->ostatnieSzczepienie = now;
    } else if (picked->id == "BADANIE") {
        dog->ostatnieBadanie = now;
    } else {
        // Every matching disease is removed, along with null entries; a cure also resets both
        // times and zaniedbanie.
        std::erase_if(dog->choroby, [this](const ChorobaRef& c) { return !c || Upper(c->id) == picked->id; });
        dog->ostatnieBadanie = now;
        dog->ostatnieSzczepienie = now;
        dog->zaniedbanie = 0;
    }
    // Sparkles rise over the dog, starting one by one.
    for (int i = 0; i <= 100; ++i) {
        auto p = createParticle(3, static_cast<float>(Rand(470, 760)), static_cast<float>(Rand(300, 560)),
                                3000, 0, -static_cast<float>(Rnd(0.2, 3.0)), 1, 0, 0.4f, 0.4f, 0.01f, 0.02f,
                                newRGB(255, 255, Rand(150, 255)));
        p->startTime = ClockMs() + Rand(0, 2000);
    }
}
