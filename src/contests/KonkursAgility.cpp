/*
 * Runs the agility contest screen. setup loads the GUIs, scenery and texts once. mainLoop calls
 * prepare, which builds a course for the level and resets the counters, then runs a modal loop of
 * update and draw until the fade completes; finish then hands the dog back and awards a podium
 * place. update drives a string state machine: BEGIN, a countdown in PREPARE, the race in START,
 * END, then WYNIKI for the results and NIC while fading out. The race clock czas counts whole
 * seconds, advancing each time the millisecond clock passes raceTime.
 */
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
// Passed to awardContestPlace and written to the dump as the contest kind.
constexpr int kKind = 1;  // the agility contest's number
}  // namespace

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
    // Writes contest state only while this screen or its results are innermost. It also writes
    // while the dog is borrowed and a popup, podium or trophy screen is on top of them.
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

std::string TKonkursAgility::timeText() const {
    const auto two = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    // During START, a is the distance from the next whole-second mark at raceTime, in hundredths.
    // In any other state the hundredths show "00".
    const int a = state == "START" ? std::abs(ClockMs() - raceTime) / 10 : 0;
    const std::string hundredths = a < 10 ? "0" + std::to_string(a) : std::to_string(100 - a);
    // Minutes and seconds come from czas; for example, czas 75 gives "01:15".
    return two(czas / 60) + ":" + two(czas % 60) + ":" + (state == "START" ? hundredths : "00");
}

void TKonkursAgility::prepareCourse(int level) {
    // Ground segments per level. The level is clamped, so values outside 0..3 use the first or
    // last entry.
    static const int segments[4] = {16, 28, 36, 44};
    teren.clear();
    track.clear();
    const ElementTlaRef ground = findElementTla(kGroundElement);
    w = 0;
    for (int i = 0; i < segments[std::clamp(level, 0, 3)]; ++i) {
        teren.push_back(ground ? ground->img : nullptr);
        // A missing ground image still counts 400 pixels, the same width draw steps by, so the
        // course width w matches what is drawn.
        w += ground && ground->img ? static_cast<float>(ImageWidth(ground->img.get())) : 400;
    }
    sx = 0;
    scatterScenery();
    // The obstacles, the hoop last; one that would stand past the course's end is left out.
    const int n = static_cast<int>((w - 1600) / 800);
    float x = 800;
    przeszkody = 0;
    maxPoints = 0;
    for (int k = 1; k <= n - 1; ++k) {
        const AgilityObjectRef o = k == n - 1 ? findAgilityObject("OBRECZ") : randomAgilityObject();
        // An unfound object skips its slot without moving x on.
        if (!o) continue;
        maxPoints += o->punkty;
        if (x >= w - 800) break;
        auto place = std::make_shared<TTrackObject>();
        place->agilityO = o;
        place->x = x;
        place->y = kObstacleY;
        place->nr = k;
        track.push_back(place);
        ++przeszkody;
        // The next obstacle stands the current one's width plus 600 px further along.
        x += static_cast<float>(o->width + 600);
    }
}

void TKonkursAgility::prepare() {
    // The cover starts full (fade 1) with target dFade 0. mainLoop leaves only once both are 1
    // again.
    fade = 1;
    dFade = 0;
    state = "BEGIN";
    TDog& dog = *dogHooks.currentDog();
    takeAnimSpeeds(dog);
    punkty = przeszkody = przeszkodyOminiete = przeszkodyPrzeskoczone = czas = 0;
    globalSnd::playMusic(5);
    prepareCourse(gameTime.rodzaj);
    borrowDog(dog);
    if (gui1)
        if (auto ok = gui1->getItem("ok")) ok->setState(1, 1);
    resetRun();
    obstn = -1;
    // Place 0 means no place. finish awards only places 1 to 3, so clearing it here keeps an
    // earlier contest's place from being awarded again.
    wynikiAgility.miejsce = 0;
    wynikiAgility.opponents.clear();
    clearParticles();
}

void TKonkursAgility::mainLoop() {
    const DogRef dog = dogHooks.currentDog();
    // Without a current dog and its model nothing is prepared and finish is not reached.
    if (!dog || !dog->model) return;
    prepare();
    modalLoop(*this, "TKonkursAgility", [this]() -> std::optional<int> {
        _controlButtons();
        // Exits only after WYNIKI has set dFade to 1 and fade has reached 1.
        if (fade == 1 && dFade == 1) return 1;
        return std::nullopt;
    });
    finish();
    clearParticles();
    FlushMouse();
}

void TKonkursAgility::_controlButtons() {
    // The obstacle buttons act only while the race is running.
    _controlObstacleButtons(state == "START");
}

void TKonkursAgility::_updateRace() {
    // The ground and scenery scroll left by runSpeed per delta.
    _scrollLayers(-runSpeed * delta);
    _approachObstacle();
    _updateSideStep(kDogZ);
    TDogModel& m = *dogHooks.currentDog()->model;
    if (_stepDogAnim()) {
        m.startAnimation("bieg");
        // The race ends when an animation step finishes with no next obstacle, the current
        // obstacle more than 600 px from the dog, and no side step under way.
        const bool behind = !aktPrzeszkoda || std::fabs(aktPrzeszkoda->x + sx - kDogX) > 600;
        if (!firstObst && behind && omijaj == 0) state = "END";
    }
    const int now = ClockMs();
    // raceTime is the next whole-second mark. Each pass adds one second to czas, at most one per
    // frame.
    if (now > raceTime) {
        raceTime += 1000;
        ++czas;
    }
}

int TKonkursAgility::update() {
    TDog& dog = *dogHooks.currentDog();
    // The speed factor comes from cecha[2] and is recomputed every frame, so runSpeed follows any
    // change at once.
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
            // The first countdown step comes 300 ms after the click.
            raceTime = now + 300;
        }
    } else if (state == "PREPARE") {
        if (now >= raceTime) {
            ++licz;
            raceTime = now + 1000;
            // licz 1 to 3 shows txtStart[0] to txtStart[2], one per second. The fourth tick starts
            // the race.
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
                startRun();
            }
        }
    } else if (state == "START") {
        _updateRace();
    } else if (state == "END") {
        _scrollLayers(-runSpeed * delta);
        // After the race the layers keep scrolling until the current animation reports 1
        // (finished). The dog then goes still and the results follow.
        if (m._updateAnim(dogRunSpeed * mnoznik) == 1) {
            m.startAnimation("nic");
            state = "WYNIKI";
        }
    } else if (state == "WYNIKI") {
        // The results screen runs modally from inside update. The place it sets is what finish
        // reads.
        wynikiAgility.mainLoop(*this);
        dFade = 1;
        state = "NIC";
    }
    // Outside the running states the animation is advanced at speed 0.
    if (state != "START" && state != "END") m._updateAnim(0);
    m._updateModel(1.0f);
    dog._updateShadowTor();
    updateParticles();
    _updateHighlight();
    if (gui) gui->update();
    if (gui1) gui1->update();
    return 0;
}

int TKonkursAgility::draw() {
    resetDrawState();
    const bool sideStepping = omijaj != 0;
    // The ground is laid at whole-pixel positions from the scroll offset sx.
    float x = std::floor(sx);
    for (const auto& segment : teren) {
        if (segment) DrawImage(segment, x, 0);
        x += segment ? static_cast<float>(ImageWidth(segment.get())) : 400;
    }
    _drawScenery();
    _drawObstacles(track, 0);
    // While side-stepping, the second obstacle pass is drawn before the world pass, so the dog
    // appears over it. Otherwise it is drawn after the dog.
    if (sideStepping) _drawObstacles(track, 1);
    resetDrawState();
    renderWorldPass();
    if (!sideStepping) _drawObstacles(track, 1);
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
    // The clock text is centred on x 400.
    const float tx = 400 - TextWidth(t) / 2.0f;
    SetAlpha(0.3f);
    SetColor(0, 0, 0);
    // The translucent black copy, offset by 5 px, serves as its shadow.
    DrawText(t, tx + 5, 15);
    SetAlpha(1);
    drawOutlinedText(t, tx, 10, 255, 255, 255);
    resetDrawState();
    drawCover(fade);
    return 0;
}

void TKonkursAgility::finish() {
    giveDogBack();
    const int place = wynikiAgility.miejsce;
    // The dog is given back in every case, but only places 1 to 3 bring the award and the podium.
    if (place < 1 || place > 3) return;
    awardContestPlace(place, kKind, gameTime.rodzaj, *this);
    podium.mainLoop(place, "konkursAgility", gameTime.rodzaj);
}
