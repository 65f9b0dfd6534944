#include "contests/KonkursAgility.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "contests/ContestAward.h"
#include "contests/ContestRules.h"
#include "contests/Podium.h"
#include "contests/WynikiKonkursuAgility.h"
#include "datafiles/TekstManager.h"
#include "datafiles/TxtFile.h"
#include "dog/Dog.h"
#include "dog/DogManager.h"
#include "dog/GameTime.h"
#include "engine3d/Entity.h"
#include "frame/Dump.h"
#include "frame/Fade.h"
#include "frame/Fonts.h"
#include "frame/Frame.h"
#include "frame/MyWindow.h"
#include "frame/PopUp.h"
#include "gui/Delta.h"
#include "gui/Hotspot.h"
#include "gui/Mouse.h"
#include "gui/Paragraph.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "progress/Game.h"
#include "sound/GlobalSnd.h"
#include "world/AgilityObject.h"
#include "world/CashManager.h"
#include "world/Particles.h"

TKonkursAgility konkursAgility;

namespace {
constexpr int kKind = 1;  // the agility contest's number
constexpr float kDogZ = -200, kSideZ = -300;
const char* const kButtons[4] = {"poprzeczka", "tunel", "obrecz", "rampa2"};

float animSpeed(const TDog& dog, const char* name) {
    if (!dog.model || !dog.model->_dogMesh) return 1;
    const auto a = dog.model->_dogMesh->getAnimByID(name);
    return a ? a->speed : 1;
}
}  // namespace

void TObwodka::update() {
    a = approach(a, da, 0.1f * delta);
}

void TObwodka::draw() const {
    if (!img || a <= 0) return;
    SetAlpha(a);
    DrawImage(img, static_cast<float>(x), static_cast<float>(y));
    SetAlpha(1);
}

void TKonkursAgility::setup() {
    gui = loadGui("data/gui_agility.gui");
    gui1 = loadGui("data/gui_konkurspieknosci.gui");
    TObwodka::img = loadImageChecked("gfx/gui/konkursAgility/obwodka.png");
    if (TObwodka::img) MidHandleImage(TObwodka::img.get());
    loadElementyTla();
    auto txt = loadTxtFile("txt/konkursAgility.txt");
    for (int i = 0; i < 3; ++i)
        txtSwietnie[static_cast<std::size_t>(i)] = txtLine(txt, 12 + i);
    txtPunkty = txtLine(txt, 15);
    txtHelp = txtLine(txt, 7);
    for (int i = 0; i < 4; ++i)
        txtStart[static_cast<std::size_t>(i)] = txtLine(txt, 16 + i);
    addDumpContributor([this](nlohmann::json& j) {
        const std::string screen = TLoopScope::innermost();
        if (screen != "TKonkursAgility" && screen != "TWynikiKonkursuAgility" &&
            !(dogLoan.borrowed() &&
              (screen == "TPopUp" || screen == "TPodium" || screen == "TOfiarowanieTrofeum")))
            return;
        const auto& w = wynikiAgility;
        j["contest"] = {{"kind", kKind},
                        {"level", gameTime.rodzaj},
                        {"state", state},
                        {"points", punkty},
                        {"obstacles", przeszkody},
                        {"taken", przeszkodyPrzeskoczone},
                        {"passed", przeszkodyOminiete},
                        {"next", firstObst && firstObst->agilityO ? nlohmann::json(firstObst->agilityO->id)
                                                                  : nlohmann::json(nullptr)},
                        {"near", blisko != 0},
                        {"time", timeText()},
                        {"sum", punkty},
                        {"place", w.miejsce ? nlohmann::json(w.miejsce) : nlohmann::json(nullptr)},
                        {"opponents", w.opponents}};
    });
    loading.addField();
}

std::string TKonkursAgility::buttonFor(const std::string& obstacleId) {
    const std::string id = Upper(obstacleId);
    if (id == "POPRZECZKA1") return "poprzeczka";
    if (id == "TUNEL") return "tunel";
    if (id == "OBRECZ") return "obrecz";
    if (id == "RAMPA2") return "rampa2";
    return "";
}

float TKonkursAgility::speedFactor(float agility) {
    return 0.8f + agility / 100 * 0.4f;
}

std::string TKonkursAgility::timeText() const {
    const auto two = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    const int a = state == "START" ? std::abs(ClockMs() - raceTime) / 10 : 0;
    const std::string hundredths = a < 10 ? "0" + std::to_string(a) : std::to_string(100 - a);
    return two(czas / 60) + ":" + two(czas % 60) + ":" + (state == "START" ? hundredths : "00");
}

void TKonkursAgility::prepareCourse(int level) {
    static const int segments[4] = {16, 28, 36, 44};
    teren.clear();
    track.clear();
    for (auto& l : layer)
        l.clear();
    const ElementTlaRef ground = findElementTla(kGroundElement);
    w = 0;
    for (int i = 0; i < segments[std::clamp(level, 0, 3)]; ++i) {
        teren.push_back(ground ? ground->img : nullptr);
        w += ground && ground->img ? static_cast<float>(ImageWidth(ground->img.get())) : 400;
    }
    sx = 0;
    wind = Rand(1, 2) == 1 ? -1.0f : 1.0f;
    const auto scatter = [this](const ElementTlaRef& e) {
        const int iw = e && e->img ? ImageWidth(e->img.get()) : 100;
        return static_cast<float>(Rand(-6 * iw, static_cast<int>(w + 6 * iw)));
    };
    for (int i = 0; i < static_cast<int>(w / 200); ++i) {
        auto t = std::make_shared<TOBElementTla>();
        t->element = randomElementTla("drzewko");
        t->x = scatter(t->element);
        t->y = 271;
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
    // The obstacles, the hoop last; one that would stand past the course's end is left out.
    const int n = static_cast<int>((w - 1600) / 800);
    float x = 800;
    przeszkody = 0;
    maxPoints = 0;
    for (int k = 1; k <= n - 1; ++k) {
        const AgilityObjectRef o = k == n - 1 ? findAgilityObject("OBRECZ") : randomAgilityObject();
        if (!o) continue;
        maxPoints += o->punkty;
        if (x >= w - 800) break;
        auto place = std::make_shared<TTrackObject>();
        place->agilityO = o;
        place->x = x;
        place->y = 410;
        place->nr = k;
        track.push_back(place);
        ++przeszkody;
        x += static_cast<float>(o->width + 600);
    }
}

void TKonkursAgility::prepare() {
    fade = 1;
    dFade = 0;
    state = "BEGIN";
    TDog& dog = *dogHooks.currentDog();
    jumpSpeed = circleSpeed = animSpeed(dog, "skok");
    dogRunSpeed = walkOnPlankSpeed = animSpeed(dog, "bieg");
    walkOnPlank2Speed = animSpeed(dog, "rampa2");
    punkty = przeszkody = przeszkodyOminiete = przeszkodyPrzeskoczone = czas = 0;
    globalSnd::playMusic(5);
    prepareCourse(gameTime.rodzaj);
    TDogModel& m = *dog.model;
    dogLoan.take(m);
    dogY = m.y;
    m.setNormalModel();
    m.x = 0, m.z = kDogZ;
    m.xr = 0, m.yr = 0, m.zr = -30;
    m.scale = 0.45f;
    m._updateModel(1.0f);
    m.startAnimation("nic");
    dog.clearTask();
    dog.tasks.clear();
    if (gui1)
        if (auto ok = gui1->getItem("ok")) ok->setState(1, 1);
    firstObst = aktPrzeszkoda = nullptr;
    obwodka = nullptr;
    omijaj = blisko = _maPrzebycPrzeszkode = 0;
    obstn = -1;
    wynikiAgility.miejsce = 0;
    wynikiAgility.opponents.clear();
    clearParticles();
}

void TKonkursAgility::mainLoop() {
    const DogRef dog = dogHooks.currentDog();
    if (!dog || !dog->model) return;
    prepare();
    modalLoop(*this, "TKonkursAgility", [this]() -> std::optional<int> {
        _controlButtons();
        if (fade == 1 && dFade == 1) return 1;
        return std::nullopt;
    });
    finish();
    clearParticles();
    FlushMouse();
}

void TKonkursAgility::_controlButtons() {
    if (!gui) return;
    for (const char* b : kButtons)
        if (auto item = gui->getItem(b); item && item->_v)
            addSceneHotspot("obstacle", b, item->dim.x1, item->dim.y1, item->dim.x2, item->dim.y2);
    if (state != "START" || !blisko || !firstObst || omijaj != 0 || !firstObst->agilityO) return;
    if (gui->clickedItem(buttonFor(firstObst->agilityO->id))) _maPrzebycPrzeszkode = 1;
}

void TKonkursAgility::_nextObstacle() {
    ++obstn;
    firstObst = obstn < static_cast<int>(track.size()) ? track[static_cast<std::size_t>(obstn)] : nullptr;
}

void TKonkursAgility::_takeObstacle() {
    aktPrzeszkoda = firstObst;
    if (obwodka) obwodka->da = 0;
    punkty += firstObst->agilityO->punkty;
    TDogModel& m = *dogHooks.currentDog()->model;
    m.startAnimation(firstObst->agilityO->animacja);
    _nextObstacle();
    _maPrzebycPrzeszkode = 0;
    ++przeszkodyPrzeskoczone;
    auto p = createTextParticle(txtSwietnie[static_cast<std::size_t>(Rand(0, 2))], 400, 300, 0, -0.5f, 1, 0,
                                0.01f, aklatan36, newRGB(0, 0, 0), newRGB(255, 255, 0));
    p->s = p->ds = 1;
}

void TKonkursAgility::_passObstacle() {
    if (obwodka) obwodka->da = 0;
    if (omijaj == 0) {
        omijaj = 1;
        ++przeszkodyOminiete;
    }
    _maPrzebycPrzeszkode = 0;
    aktPrzeszkoda = nullptr;
}

void TKonkursAgility::_scroll(float by) {
    sx += by;
    for (const auto& t : layer[0])
        t->x += by * 0.7f;
    for (const auto& c : layer[1])
        c->x += by * 0.5f;
}

void TKonkursAgility::_updateClouds() {
    for (const auto& c : layer[1]) {
        c->x += wind * c->speed;
        const float cw =
            c->element && c->element->img ? static_cast<float>(ImageWidth(c->element->img.get())) : 100;
        if (wind < 0 && c->x < -cw) c->x = w + cw;
        if (wind > 0 && c->x > w + cw) c->x = -cw;
    }
}

void TKonkursAgility::_updateSideStep() {
    TDogModel& m = *dogHooks.currentDog()->model;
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
        if (m.z > kDogZ) {
            m.z = kDogZ;
            m.y = dogY;
            omijaj = 0;
            _nextObstacle();
        }
    }
}

void TKonkursAgility::_updateDogAnim() {
    TDogModel& m = *dogHooks.currentDog()->model;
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
    if (m._updateAnim(speed * mnoznik) == 1) {
        m.startAnimation("bieg");
        const bool behind = !aktPrzeszkoda || std::fabs(aktPrzeszkoda->x + sx - kDogX) > 600;
        if (!firstObst && behind && omijaj == 0) state = "END";
    }
}

void TKonkursAgility::_updateRace() {
    _scroll(-runSpeed * delta);
    if (firstObst && firstObst->agilityO && omijaj == 0) {
        const float d = std::fabs(firstObst->x + sx - kDogX);
        blisko = d < static_cast<float>(firstObst->agilityO->minOd + 200) ? 1 : 0;
        if (d < static_cast<float>(firstObst->agilityO->minOd)) {
            if (_maPrzebycPrzeszkode)
                _takeObstacle();
            else
                _passObstacle();
        }
    } else {
        blisko = 0;
    }
    _updateSideStep();
    _updateDogAnim();
    const int now = ClockMs();
    if (now > raceTime) {
        raceTime += 1000;
        ++czas;
    }
}

void TKonkursAgility::_updateHighlight() {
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
        if (obwodka->a == 0 && obwodka->da == 0) obwodka = nullptr;
    }
}

int TKonkursAgility::update() {
    TDog& dog = *dogHooks.currentDog();
    mnoznik = speedFactor(dog.cecha[2]);
    runSpeed = baseSpeed * mnoznik;
    _updateClouds();
    fade = stepFade(fade, dFade, 0.1f, delta);
    TDogModel& m = *dog.model;
    const int now = ClockMs();
    if (state == "BEGIN") {
        if (gui1 && gui1->clickedItem("ok")) {
            if (auto ok = gui1->getItem("ok")) ok->setState(0, 0);
            state = "PREPARE";
            licz = 0;
            raceTime = now + 300;
        }
    } else if (state == "PREPARE") {
        if (now >= raceTime) {
            ++licz;
            raceTime = now + 1000;
            if (licz <= 3) {
                auto p = createTextParticle(txtStart[static_cast<std::size_t>(licz - 1)], 400, 300, 0, -0.5f,
                                            1, 0, 0.03f, aklatan42, newRGB(0, 0, 0), newRGB(255, 0, 0));
                p->s = p->ds = 1;
            } else {
                state = "START";
                // The start itself after three, two, one.
                auto p = createTextParticle(txtStart[3], 400, 300, 0, -0.5f, 1, 0, 0.03f, aklatan42,
                                            newRGB(0, 0, 0), newRGB(255, 0, 0));
                p->s = p->ds = 1;
                obstn = -1;
                _nextObstacle();
                m.startAnimation("bieg");
                omijaj = blisko = _maPrzebycPrzeszkode = 0;
            }
        }
    } else if (state == "START") {
        _updateRace();
    } else if (state == "END") {
        _scroll(-runSpeed * delta);
        if (m._updateAnim(dogRunSpeed * mnoznik) == 1) {
            m.startAnimation("nic");
            state = "WYNIKI";
        }
    } else if (state == "WYNIKI") {
        wynikiAgility.mainLoop(*this);
        dFade = 1;
        state = "NIC";
    }
    if (state != "START" && state != "END") m._updateAnim(0);
    m._updateModel(1.0f);
    dog._updateShadowTor();
    updateParticles();
    _updateHighlight();
    if (gui) gui->update();
    if (gui1) gui1->update();
    return 0;
}

void TKonkursAgility::_drawCourse(bool sideStepping) {
    float x = std::floor(sx);
    for (const auto& segment : teren) {
        if (segment) DrawImage(segment, x, 0);
        x += segment ? static_cast<float>(ImageWidth(segment.get())) : 400;
    }
    for (const auto& c : layer[1])
        c->draw(0);
    for (const auto& t : layer[0])
        t->draw(0);
    for (const auto& o : track) {
        if (!o->agilityO) continue;
        o->agilityO->draw(o->x + sx, o->y, 0);
        if (sideStepping) o->agilityO->draw(o->x + sx, o->y, 1);
    }
}

int TKonkursAgility::draw() {
    resetDrawState();
    const bool sideStepping = omijaj != 0;
    _drawCourse(sideStepping);
    resetDrawState();
    renderWorldPass();
    if (!sideStepping)
        for (const auto& o : track)
            if (o->agilityO) o->agilityO->draw(o->x + sx, o->y, 1);
    resetDrawState();
    if (gui) gui->draw();
    if (obwodka) obwodka->draw();
    resetDrawState();
    drawContestHelp(gui1, txtHelp, 190, 180);
    resetDrawState();
    drawParticles();
    resetDrawState();
    SetImageFont(aklatan24);
    const std::string t = timeText();
    const float tx = 400 - TextWidth(t) / 2.0f;
    SetAlpha(0.3f);
    SetColor(0, 0, 0);
    DrawText(t, tx + 5, 15);
    SetAlpha(1);
    drawOutlinedText(t, tx, 10, 255, 255, 255);
    resetDrawState();
    drawCover(fade);
    return 0;
}

void TKonkursAgility::finish() {
    TDog& dog = *dogHooks.currentDog();
    dogLoan.giveBack();
    dog.clearTask();
    dog.model->setNormalModel();
    obwodka = nullptr;
    const int place = wynikiAgility.miejsce;
    if (place < 1 || place > 3) return;
    awardContestPlace(place, kKind, gameTime.rodzaj, *this);
    podium.mainLoop(place, "konkursAgility", gameTime.rodzaj);
}
