/*
 * Runs the obstacle lane that the agility contest and the training track both use. The obstacles
 * in `track` are visited in order through `obstn` and `firstObst`. Each one is either taken, when
 * its button was clicked while it was near, or passed by a side-step whose phases are kept in
 * `omijaj`. The course scrolls by `sx`, with trees and clouds moving at a fraction of that
 * distance. A ring fades in over the coming obstacle's button. The dog's model is borrowed by
 * `borrowDog` for the run and returned by `giveDogBack`.
 */
#include "contests/AgilityRun.h"

#include <cmath>

#include "dog/Dog.h"
#include "dog/DogManager.h"
#include "dog/DogWorld.h"
#include "frame/Fonts.h"
#include "gui/Delta.h"
#include "gui/Hotspot.h"
#include "platform/Graphics.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "world/AgilityObject.h"
#include "world/Particles.h"

namespace {
// Falls back to 1 when the dog has no model, no mesh, or no animation of that name.
float animSpeed(const TDog& dog, const char* name) {
    if (!dog.model || !dog.model->_dogMesh) return 1;
    const auto a = dog.model->_dogMesh->getAnimByID(name);
    return a ? a->speed : 1;
}

// Requires a current dog that has a model, since neither is checked.
TDogModel& dogModel() {
    return *dogHooks.currentDog()->model;
}

// These four buttons are registered as hotspots on every call of `_controlObstacleButtons`.
const char* const kButtons[4] = {"poprzeczka", "tunel", "obrecz", "rampa2"};
}  // namespace

void TObwodka::update() {
    // Moves `a` towards `da` by steps of 0.1 × delta. A `da` of 1 fades the ring in and a `da` of
    // 0 fades it out.
    a = approach(a, da, 0.1f * delta);
}

void TObwodka::draw() const {
    // Nothing is drawn without a picture or when fully faded. Alpha is put back to 1 so later
    // drawing stays opaque.
    if (!img || a <= 0) return;
    SetAlpha(a);
    DrawImage(img, static_cast<float>(x), static_cast<float>(y));
    SetAlpha(1);
}

std::string TAgilityRun::buttonFor(const std::string& obstacleId) {
    // The id is upper-cased, so any letter case matches. Note that the bar obstacle is
    // "POPRZECZKA1", while its button is "poprzeczka".
    const std::string id = Upper(obstacleId);
    if (id == "POPRZECZKA1") return "poprzeczka";
    if (id == "TUNEL") return "tunel";
    if (id == "OBRECZ") return "obrecz";
    if (id == "RAMPA2") return "rampa2";
    return "";
}

float TAgilityRun::speedFactor(float agility) {
    // For example, agility 50 gives 0.8 + 0.5 × 0.4 = 1.0.
    return 0.8f + agility / 100 * 0.4f;
}

void TAgilityRun::borrowDog(TDog& dog) {
    TDogModel& m = *dog.model;
    // The loan keeps the model's state so that `giveDogBack` can restore it.
    dogLoan.take(m);
    dogY = kDogY;
    m.setNormalModel();
    m.x = 0, m.y = dogY, m.z = kDogZ;
    m.xr = 0, m.yr = 0, m.zr = -30;
    m.scale = 0.45f;
    m._updateModel(1.0f);
    m.startAnimation("nic");
    dog.clearTask();
    dog.tasks.clear();
}

void TAgilityRun::giveDogBack() {
    TDog& dog = *dogHooks.currentDog();
    dogLoan.giveBack();
    dog.clearTask();
    dog.model->setNormalModel();
    obwodka = nullptr;
}

void TAgilityRun::resetRun() {
    firstObst = aktPrzeszkoda = nullptr;
    obwodka = nullptr;
    omijaj = blisko = _maPrzebycPrzeszkode = 0;
}

void TAgilityRun::takeAnimSpeeds(const TDog& dog) {
    jumpSpeed = circleSpeed = animSpeed(dog, "skok");
    dogRunSpeed = walkOnPlankSpeed = animSpeed(dog, "bieg");
    walkOnPlank2Speed = animSpeed(dog, "rampa2");
}

void TAgilityRun::scatterScenery() {
    for (auto& l : layer)
        l.clear();
    // The wind blows left or right with equal odds.
    wind = Rand(1, 2) == 1 ? -1.0f : 1.0f;
    const auto scatter = [this](const ElementTlaRef& e) {
        // Each element is placed up to six widths beyond either end of the course. Elements
        // without a picture count as 100 wide. With w 2000 and a picture 50 wide, x falls between
        // -300 and 2300.
        const int iw = e && e->img ? ImageWidth(e->img.get()) : 100;
        return static_cast<float>(Rand(-6 * iw, static_cast<int>(w + 6 * iw)));
    };
    // The counts are truncated: a course 2000 wide gets 10 trees and 20 clouds.
    for (int i = 0; i < static_cast<int>(w / 200); ++i) {
        auto t = std::make_shared<TOBElementTla>();
        t->element = randomElementTla("drzewko");
        t->x = scatter(t->element);
        t->y = kTreeY;
        layer[0].push_back(t);
    }
    for (int i = 0; i < static_cast<int>(w / 100); ++i) {
        auto c = std::make_shared<TOBElementTla>();
        c->element = randomElementTla("chmurka");
        c->x = scatter(c->element);
        c->y = static_cast<float>(Rand(10, 140));
        c->speed = static_cast<float>(Rnd(0.1, 0.3));
        layer[1].push_back(c);
    }
}

void TAgilityRun::startRun() {
    // Starting from -1, the first advance lands on index 0. An empty track leaves `firstObst`
    // null.
    obstn = -1;
    _nextObstacle();
    aktPrzeszkoda = nullptr;
    omijaj = blisko = _maPrzebycPrzeszkode = 0;
    dogModel().startAnimation("bieg");
}

void TAgilityRun::_nextObstacle() {
    ++obstn;
    // Past the last obstacle `firstObst` becomes null, which stops `_approachObstacle` from
    // acting.
    firstObst = obstn < static_cast<int>(track.size()) ? track[static_cast<std::size_t>(obstn)] : nullptr;
}

// Called only from `_approachObstacle`, after `firstObst` and its `agilityO` have been checked.
// The obstacle becomes the one being taken, the ring starts fading out, and the course moves on at
// once.
void TAgilityRun::_takeObstacle() {
    aktPrzeszkoda = firstObst;
    if (obwodka) obwodka->da = 0;
    punkty += firstObst->agilityO->punkty;
    dogModel().startAnimation(firstObst->agilityO->animacja);
    _nextObstacle();
    _maPrzebycPrzeszkode = 0;
    ++przeszkodyPrzeskoczone;
    auto p = createTextParticle(txtSwietnie[static_cast<std::size_t>(Rand(0, 2))], 400, 300, 0, -0.5f, 1, 0,
                                0.01f, aklatan36, newRGB(0, 0, 0), newRGB(255, 255, 0));
    p->s = p->ds = 1;
}

void TAgilityRun::_passObstacle() {
    if (obwodka) obwodka->da = 0;
    // The side-step is started and counted only once per obstacle. `firstObst` is not advanced
    // here; that happens when the side-step ends.
    if (omijaj == 0) {
        omijaj = 1;
        ++przeszkodyOminiete;
    }
    _maPrzebycPrzeszkode = 0;
    aktPrzeszkoda = nullptr;
}

void TAgilityRun::_approachObstacle() {
    // Nothing is near while no obstacle is coming or while the dog is stepping around one.
    if (!firstObst || !firstObst->agilityO || omijaj != 0) {
        blisko = 0;
        return;
    }
    // `d` is the distance from the obstacle's screen x (x + sx) to the dog at 400. With minOd 100,
    // an obstacle at 650 is not near; at 550 it is near and its button counts; at 480 it is taken
    // or passed.
    const float d = std::fabs(firstObst->x + sx - kDogX);
    blisko = d < static_cast<float>(firstObst->agilityO->minOd + 200) ? 1 : 0;
    if (d < static_cast<float>(firstObst->agilityO->minOd)) {
        if (_maPrzebycPrzeszkode)
            _takeObstacle();
        else
            _passObstacle();
    }
}

// Phase 1 lowers z and y by 3 × delta until z reaches -300. Phase 2 waits until the obstacle's
// right edge plus 50 has scrolled left of the dog. Phase 3 rises back to `homeZ`, restores the
// running height, and only then moves on to the next obstacle.
void TAgilityRun::_updateSideStep(float homeZ) {
    TDogModel& m = dogModel();
    if (omijaj == 1) {
        m.z -= 3 * delta;
        m.y -= 3 * delta;
        if (m.z < kSideZ) {
            m.z = kSideZ;
            omijaj = 2;
        }
    } else if (omijaj == 2) {
        if (!firstObst || sx + firstObst->x + static_cast<float>(firstObst->agilityO->width) + 50 < kDogX)
            omijaj = 3;
    } else if (omijaj == 3) {
        m.z += 3 * delta;
        m.y += 3 * delta;
        if (m.z > homeZ) {
            m.z = homeZ;
            m.y = dogY;
            omijaj = 0;
            _nextObstacle();
        }
    }
}

bool TAgilityRun::_stepDogAnim() {
    TDogModel& m = dogModel();
    // Animation ids are compared in upper case. Any other id, such as "nic", gets speed 0. Every
    // speed is scaled by `mnoznik`.
    const std::string id = m.aktAnim ? Upper(m.aktAnim->id) : std::string();
    float speed = 0;
    if (id == "BIEG" || id == "TUNEL")
        speed = dogRunSpeed;
    else if (id == "SKOK")
        speed = jumpSpeed;
    else if (id == "RAMPA2")
        speed = walkOnPlank2Speed;
    else if (id == "OBRECZ")
        speed = circleSpeed;
    return m._updateAnim(speed * mnoznik) == 1;
}

void TAgilityRun::_updateHighlight() {
    // A ring is made only when there is none yet, the dog is not side-stepping, and the coming
    // obstacle has a matching button. It sits at that button's position and starts invisible,
    // fading in.
    if (blisko && firstObst && firstObst->agilityO && !obwodka && omijaj == 0 && gui)
        if (auto b = gui->getItem(buttonFor(firstObst->agilityO->id))) {
            obwodka = std::make_shared<TObwodka>();
            obwodka->x = static_cast<int>(b->dim.x);
            obwodka->y = static_cast<int>(b->dim.y);
            obwodka->a = 0;
            obwodka->da = 1;
        }
    if (obwodka) {
        obwodka->update();
        // The ring is dropped once it has fully faded out after a take or pass set `da` to 0.
        if (obwodka->a == 0 && obwodka->da == 0) obwodka = nullptr;
    }
}

// Clouds drift by wind × their own speed. A cloud that leaves one side past its own width comes
// back in from beyond the other side.
void TAgilityRun::_updateClouds() {
    for (const auto& c : layer[1]) {
        c->x += wind * c->speed;
        const float cw =
            c->element && c->element->img ? static_cast<float>(ImageWidth(c->element->img.get())) : 100;
        if (wind < 0 && c->x < -cw) c->x = w + cw;
        if (wind > 0 && c->x > w + cw) c->x = -cw;
    }
}

void TAgilityRun::_scrollLayers(float by) {
    // Obstacles are drawn at x + sx, so they move the full distance while the scenery lags behind.
    sx += by;
    for (const auto& t : layer[0])
        t->x += by * 0.7f;
    for (const auto& c : layer[1])
        c->x += by * 0.5f;
}

void TAgilityRun::_controlObstacleButtons(bool running) {
    if (!gui) return;
    // Each visible button is registered as an "obstacle" hotspot with its rectangle, whether or
    // not the run is going.
    for (const char* b : kButtons)
        if (auto item = gui->getItem(b); item && item->_v)
            addSceneHotspot("obstacle", b, item->dim.x1, item->dim.y1, item->dim.x2, item->dim.y2);
    // A click counts only while running, near, and on the line. Only the coming obstacle's own
    // button is checked. The mark is acted on later, when `_approachObstacle` reaches the
    // obstacle's distance.
    if (!running || !blisko || !firstObst || omijaj != 0 || !firstObst->agilityO) return;
    if (gui->clickedItem(buttonFor(firstObst->agilityO->id))) _maPrzebycPrzeszkode = 1;
}

void TAgilityRun::_drawScenery() const {
    // Clouds are drawn first, so the trees cover them.
    for (const auto& c : layer[1])
        c->draw(0);
    for (const auto& t : layer[0])
        t->draw(0);
}

void TAgilityRun::_drawObstacles(const std::vector<TrackObjectRef>& obstacles, int n) const {
    // Entries that are null or have no agility object are skipped.
    for (const auto& o : obstacles)
        if (o && o->agilityO) o->agilityO->draw(o->x + sx, o->y, n);
}
