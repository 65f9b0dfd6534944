/*
 * Builds the DogTest world. It sets headless graphics and a fixed random seed, fills twelve moods
 * and five diseases, and points every hook of the dog into the fixture's fields. It then sets the
 * clock to hour 10 and creates a fresh dog with all traits at 50 and stub animations. TearDown
 * replaces the hooks, so no lambda capturing this fixture outlives it.
 */
#include "DogFixture.h"

#include "gui/Delta.h"
#include "platform/Graphics.h"
#include "platform/Random.h"

// The order sets each mood's nr, from glod as 1 to blyszczaca as 12.
const char* const kMoodIds[12] = {
    "glod",   "najedzony", "pragnienie", "napojony", "zmeczenie",         "pelnyEnergii",
    "smutek", "radosc",    "brudny",     "czysty",   "niewyszczotkowana", "blyszczaca"};
// Each disease gets the name "name:" followed by its id.
const char* const kDiseaseIds[5] = {"choroba_siersci", "zatrucie", "uraz_lapki", "przeziebienie",
                                    "choroba_zakazna"};

void DogTest::SetUp() {
    SetHeadless(true);
    // The fixed seed makes the random ranges checked in the tests repeatable.
    SeedRnd(1234);
    delta = 1;
    fade = 0;
    locked = 0;
    pocketMoney = 0;
    days = 0;
    levels = {0, 0, 0};
    place = nullptr;
    stateDataList.clear();
    for (int i = 0; i < 12; i++) {
        auto d = std::make_shared<TStateData>();
        d->nr = i + 1;
        d->id = kMoodIds[i];
        d->name = kMoodIds[i];
        stateDataList.push_back(d);
    }
    chorobyList.clear();
    for (const char* id : kDiseaseIds) {
        auto c = std::make_shared<TChoroba>();
        c->id = id;
        c->name = std::string("name:") + id;
        chorobyList.push_back(c);
    }
    // The game around the dog is this fixture.
    dogHooks = TDogHooks();
    dogHooks.currentDog = [this] { return dog; };
    dogHooks.currentPlace = [this] { return place; };
    // levels has three entries, so kind must be 0, 1 or 2.
    dogHooks.contestLevel = [this](int kind) { return levels[static_cast<std::size_t>(kind)]; };
    dogHooks.pocketMoneyDue = [this] { pocketMoney = 1; };
    dogHooks.calendarDayAdded = [this] { days++; };
    // Any nonzero fade counts as the main screen fading.
    dogHooks.mainScreenFading = [this] { return fade != 0; };
    dogHooks.mainScreenLocked = [this] { return locked != 0; };
    dogHooks.lockMainScreen = [this] { locked = 1; };
    dogHooks.message = [this](const std::string& text) { messages.push_back(text); };
    dogHooks.announceDisease = [this](const ChorobaRef& c) { announced.push_back(c->id); };
    dogHooks.textParticle = [this](const std::string& text, float x, float y, int r, int g, int b) {
        particles.push_back({text, x, y, r, g, b});
    };
    dogHooks.heartParticle = [this](float, float) { hearts++; };
    for (int i = 0; i < 6; i++)
        traitNames[i] = "T" + std::to_string(i);
    angleSpeedFactor[0] = 1.0f;
    // The turn speed factor is 1 at angle 0, then falls from 1.49 at 1 degree to 0 at 150 and
    // beyond, e.g. 0.5 at 100.
    for (int i = 1; i <= 360; i++)
        angleSpeedFactor[i] = i <= 150 ? (150 - i) * 0.01f : 0.0f;

    gameTime = TGameTime();
    gameTime.data.h = 10;
    // These three texts are what the message hook must record when the needs are low.
    gameTime.glodnyTxt = "glodny";
    gameTime.spragnionyTxt = "spragniony";
    gameTime.kapielTxt = "kapiel";

    dog = std::make_shared<TDog>();
    dog->model = std::make_shared<TDogModel>();
    dog->model->_dogMesh = std::make_shared<TDogMesh>();
    dog->model->ms = 1;
    dog->cecha = {50, 50, 50, 50, 50};
    dog->wrodzonaCecha = {50, 50, 50, 50, 50};
    dog->ostatnieBadanie = 0;
    dog->ostatnieSzczepienie = 0;
    // Every animation spans frames 0 to 10 at speed 1, so animation tasks end quickly.
    for (const char* a : {"startChodzenia", "chod", "bieg", "eat", "ruchNudy1", "ruchGlowa2", "ogon",
                          "lebWDol", "ruchglowa", "mrugniecie", "oddychanie", "weszenie", "doJedzenia",
                          "szczotkowanie", "kladzSie", "wstan", "podnies", "opusc", "spij"})
        addAnim(a, 0, 10, 1);
}

void DogTest::TearDown() {
    dogHooks = TDogHooks();
}

void DogTest::frames(int n) {
    for (int i = 0; i < n; i++)
        dog->update();
}

void DogTest::addAnim(const std::string& id, float start, float end, float speed, bool trick) {
    auto a = std::make_shared<TDogAnimation>();
    a->id = id;
    a->startTime = start;
    a->endTime = end;
    a->speed = speed;
    (trick ? dog->model->_dogMesh->sztuczkiAnim : dog->model->_dogMesh->animations).push_back(a);
}

// Only calls addUnit, with no update, so minelaMinuta stays set until gameTime.update runs.
void DogTest::advanceUnits(int n) {
    for (int i = 0; i < n; i++)
        gameTime.addUnit();
}

// The trick is built on its own and is not added to any list.
SztuczkaRef trick(const std::string& id, const std::string& chain) {
    auto t = std::make_shared<TSztuczka>();
    t->id = id;
    t->animName = chain;
    return t;
}
