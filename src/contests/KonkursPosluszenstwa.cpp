/*
 * Runs the obedience contest screen. Trick icons scroll in from the right towards a circle;
 * clicking the button of the trick whose icon is inside the circle scores that trick's points and
 * queues it for the dog to perform. prepare borrows and poses the dog model, builds one button per
 * known trick and a line of random icons for the level, then starts a countdown in PREPARE. Each
 * frame, update handles the buttons, the dog's animation, icon movement and the particles. The run
 * passes from PREPARE to GO to END, and END opens the results. Escape or the exit button can leave
 * after confirmation, which discards the place. finish returns the dog and awards places 1 to 3,
 * but only if the results were shown. speed and kCircleX are static members shared with the icons.
 */
#include "contests/KonkursPosluszenstwa.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>

#include "contests/ContestAward.h"
#include "contests/ContestRules.h"
#include "contests/Podium.h"
#include "contests/WynikiKonkursuPosluszenstwa.h"
#include "datafiles/TekstManager.h"
#include "datafiles/TxtFile.h"
#include "dog/Dog.h"
#include "dog/DogManager.h"
#include "dog/GameTime.h"
#include "frame/Dump.h"
#include "frame/Fade.h"
#include "frame/Fonts.h"
#include "frame/Frame.h"
#include "frame/PopUp.h"
#include "frame/YesOrNo.h"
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
#include "world/CashManager.h"
#include "world/Particles.h"

TKonkursPosluszenstwa konkursPosluszenstwa;

namespace {
constexpr int kKind = 2;         // the obedience contest's number
constexpr float kButtonY = 500;  // the row of trick buttons
}  // namespace

// --- a flying icon ------------------------------------------------------------------

void TLecacaSztuczka::update() {
    // Every icon moves left at the contest's shared speed.
    x -= TKonkursPosluszenstwa::speed * delta;
    const float c = TKonkursPosluszenstwa::kCircleX;
    // Alpha rises linearly within 300 px of the circle's x; for example, 150 px away gives 0.5.
    // Exactly at the centre it is 1, and at 300 px or more it is 0.
    if (x > c && x < c + 300)
        a = (300 - (x - c)) / 300;
    else if (x > c - 300 && x < c)
        a = (300 - (c - x)) / 300;
    else if (x == c)
        a = 1;
    else
        a = 0;
}

void TLecacaSztuczka::draw() const {
    // Icons at zero alpha are not drawn.
    if (!img || a <= 0) return;
    SetAlpha(a);
    DrawImage(img, x, y);
    SetAlpha(1);
}

bool TSztuczkaButton::over() const {
    if (!img) return false;
    const int w = ImageWidth(img.get()), h = ImageHeight(img.get());
    // The hit box is the image's size centred on dim.
    return mouse.inRect(static_cast<int>(dim.x) - w / 2, static_cast<int>(dim.y) - h / 2, w, h);
}

// --- the contest ---------------------------------------------------------------------

void TKonkursPosluszenstwa::setup() {
    img = loadImageChecked("gfx/konkursy/posluszenstwa/back.png");
    okrag = loadImageChecked("gfx/konkursy/posluszenstwa/okrag.png");
    if (okrag) MidHandleImage(okrag.get());
    myGui = loadGui("data/gui_konkursP.gui");
    auto txt = loadTxtFile("txt/konkursPosluszenstwa.txt");
    txtDobrze = txtLine(txt, 1);
    txtZle = txtLine(txt, 2);
    for (int i = 0; i < 4; ++i)
        txtMaloSztuczek[static_cast<std::size_t>(i)] = txtLine(txt, 4 + i);
    txtStart = txtLine(txt, 8);
    txtNaPewno = txtLine(txt, 13);
    txtDoWykonania = txtLine(txt, 15);
    txtPunkty = txtLine(txt, 16);
    txtPunktyPlus = txtLine(txt, 17);
    auto agility = loadTxtFile("txt/konkursAgility.txt");
    for (int i = 0; i < 3; ++i)
        txtOdliczanie[static_cast<std::size_t>(i)] = txtLine(agility, 16 + i);
    addDumpContributor([this](nlohmann::json& j) {
        const std::string screen = TLoopScope::innermost();
        if (screen != "TKonkursPosluszenstwa" && screen != "TWynikiKonkursuPosluszenstwa" &&
            !(dogLoan.borrowed() && (screen == "TPopUp" || screen == "TYesOrNo" || screen == "TPodium" ||
                                     screen == "TOfiarowanieTrofeum")))
            return;
        const auto& w = wynikiPosluszenstwa;
        j["contest"] = {{"kind", kKind},
                        {"level", gameTime.rodzaj},
                        {"state", state},
                        {"points", punkty},
                        {"hits", trafione},
                        {"left", licznikSztuczek},
                        {"inCircle", wSrodku ? nlohmann::json(wSrodku->id) : nlohmann::json(nullptr)},
                        {"sum", punkty},
                        {"place", w.miejsce ? nlohmann::json(w.miejsce) : nlohmann::json(nullptr)},
                        {"opponents", w.opponents}};
    });
}

int TKonkursPosluszenstwa::countMaxScore(int count, int level) {
    // The most one icon can add is 2 at level 0, 4 at level 3 and 3 otherwise. The result is a
    // random sum; for example, 10 icons at level 0 give between 0 and 20.
    const int top = level == 0 ? 2 : level == 3 ? 4 : 3;
    int sum = 0;
    for (int i = 0; i < count; ++i)
        sum += Rand(0, top);
    return sum;
}

int TKonkursPosluszenstwa::iconsOfLevel(int level) {
    // Levels 0 to 3 give 10, 15, 20 or 25 icons.
    return 10 + 5 * std::clamp(level, 0, 3);
}

float TKonkursPosluszenstwa::speedOfLevel(int level) {
    // Levels 0 to 3 give speeds from 1.0 to 1.3.
    return 1.0f + 0.1f * static_cast<float>(std::clamp(level, 0, 3));
}

void TKonkursPosluszenstwa::prepareTricks(int level) {
    knownTricks.clear();
    zadania.clear();
    tasks.clear();
    aktTrick = nullptr;
    wSrodku = nullptr;
    const DogRef dog = dogHooks.currentDog();
    if (!dog) return;
    const auto& known = dog->znaneSztuczki;
    const int n = static_cast<int>(known.size());
    if (n == 0) return;
    // The width of the first trick's image, or 48 without one, spaces both the buttons and the
    // icons.
    const int w = known.front()->img ? ImageWidth(known.front()->img.get()) : 48;
    for (int c = 0; c < n; ++c) {
        auto b = std::make_shared<TSztuczkaButton>();
        b->trick = known[static_cast<std::size_t>(c)];
        b->img = b->trick->img;
        // The buttons form a row centred on x 400; for example, w = 48 and n = 3 give x 352, 400
        // and 448.
        b->dim.x = static_cast<float>(w * c - w * n / 2 + 400 + w / 2);
        b->dim.y = kButtonY;
        knownTricks.push_back(b);
    }
    const int icons = iconsOfLevel(level);
    speed = speedOfLevel(level);
    maxscore = countMaxScore(icons, level);
    for (int i = 0; i < icons; ++i) {
        // Each icon shows a random known trick, so repeats are possible.
        const SztuczkaRef& t = known[static_cast<std::size_t>(Rand(1, n) - 1)];
        auto icon = std::make_shared<TLecacaSztuczka>();
        icon->img = t->img;
        icon->id = t->id;
        // Icons start at the right edge, x 800, each w + 300 px after the one before.
        icon->x = static_cast<float>(800 + i * (w + 300));
        zadania.push_back(icon);
    }
    // The starting count, later recounted every frame in GO.
    licznikSztuczek = icons;
}

void TKonkursPosluszenstwa::prepare() {
    TDog& dog = *dogHooks.currentDog();
    TDogModel& m = *dog.model;
    // The model is borrowed before it is posed; finish gives it back.
    dogLoan.take(m);
    m.setNormalModel();
    m.x = 0, m.y = -200, m.z = -160;
    m.xr = 0, m.yr = 230, m.zr = 0;
    m.scale = 1.4f;
    m._updateModel(1.0f);
    m.startAnimation("nic");
    dog.clearTask();
    dog.tasks.clear();
    punkty = trafione = 0;
    txtAlpha = 0;
    wynikiPokazane = false;
    wynikiPosluszenstwa.miejsce = 0;
    wynikiPosluszenstwa.opponents.clear();
    prepareTricks(gameTime.rodzaj);
    state = "PREPARE";
    counter = 4;
    licz = 0;
    dFade = 0;
    fade = 1;
    // The first countdown step comes one second after prepare.
    startTime = ClockMs() + 1000;
    clearParticles();
    globalSnd::playMusic(4);
}

void TKonkursPosluszenstwa::mainLoop() {
    const DogRef dog = dogHooks.currentDog();
    if (!dog || !dog->model) return;
    prepare();
    bool left = false;
    modalLoop(*this, "TKonkursPosluszenstwa", [this, &left]() -> std::optional<int> {
        // The help popup opens once the fade-in is done, and only while help is set; clearing help
        // keeps it from reopening.
        if (fade == 0 && help) {
            help = 0;
            popUp.mainLoop(tekstManager.getPopUpText(5), *this);
        }
        // The O key ends the run early and opens the results. The state check keeps them from
        // opening twice.
        if (KeyHit('O') && state != "END") {
            state = "END";
            wynikiPokazane = true;
            wynikiPosluszenstwa.mainLoop(*this);
        }
        // Leaving can be asked for only while not fading out, and only a yes answer leaves.
        if (dFade == 0 && (KeyHit(KEY_ESCAPE) || (myGui && myGui->clickedItem("exit"))))
            if (yesOrNo.mainLoop(txtNaPewno, this, aklatan24, "JUSTIFY") == 1) {
                left = true;
                return 1;
            }
        if (fade == 1 && dFade == 1) return 1;
        return std::nullopt;
    });
    // A left contest keeps no place, so finish awards nothing.
    if (left) wynikiPosluszenstwa.miejsce = 0;
    finish();
}

void TKonkursPosluszenstwa::STATE_start() {
    state = "GO";
    time = ClockMs() + 1500;
    // After three, two, one: the start itself.
    _rise(txtStart, 300, 255, 0, 0, 0, 0, 0, -0.5f, 1, 0.03f);
}

void TKonkursPosluszenstwa::_rise(const std::string& text, float y, int r, int g, int b, int outR, int outG,
                                  int outB, float speedY, float scale, float fadeBy) {
    auto p = createTextParticle(text, 400, y, 0, speedY, 1, 0, fadeBy, aklatan36, newRGB(outR, outG, outB),
                                newRGB(r, g, b));
    p->s = p->ds = scale;
}

void TKonkursPosluszenstwa::_updateLecace() {
    const int now = ClockMs();
    if (state == "PREPARE") {
        if (now >= startTime) {
            ++licz;
            startTime = now + 1000;
            // licz 1 to 3 shows txtOdliczanie[0] to txtOdliczanie[2], the agility texts' countdown
            // lines. The fourth tick starts the run.
            if (licz < 4)
                _rise(txtOdliczanie[static_cast<std::size_t>(licz - 1)], 300, 255, 0, 0, 0, 0, 0, -0.5f, 1,
                      0.03f);
            else
                STATE_start();
        }
    } else if (state == "GO") {
        // The counters fade in over about a hundred frames.
        txtAlpha = std::min(1.0f, txtAlpha + 0.01f * delta);
        wSrodku = nullptr;
        // The icons still right of the circle's centre are recounted from zero every frame.
        licznikSztuczek = 0;
        for (const auto& icon : zadania) {
            icon->update();
            // When several icons are inside the circle, the last one in the list wins.
            if (icon->x > kInsideFrom && icon->x < kInsideTo) wSrodku = icon;
            if (icon->x > kCircleX) ++licznikSztuczek;
        }
        // A 48 px wide target hotspot at y 36 to 83 marks the icon in the circle for scripts.
        if (wSrodku)
            addSceneHotspot("target", wSrodku->id, static_cast<int>(wSrodku->x) - 24, 36,
                            static_cast<int>(wSrodku->x) + 23, 83);
        // Icons are spaced in increasing x, so the last one passing x 250 means all have gone by.
        // The results then run modally from inside update.
        if (!zadania.empty() && zadania.back()->x < 250) {
            state = "END";
            wynikiPokazane = true;
            wynikiPosluszenstwa.mainLoop(*this);
        }
    } else if (state == "WAITING") {
        if (now > time) {
            --counter;
            if (counter != 0) {
                _rise(std::to_string(counter), 300, 255, 255, 255, 0, 0, 0, -0.8f, 0.6f, 0.005f);
                time = now + 1000;
            } else {
                _rise(txtStart, 300, 255, 255, 255, 0, 0, 0, -0.8f, 0.6f, 0.005f);
                state = "GO";
            }
        }
    }
}

void TKonkursPosluszenstwa::wcisnieto(const TSztuczkaButton& button) {
    const LecacaSztuczkaRef icon = wSrodku;
    // The ids match regardless of case, and sprawdzona keeps one icon from scoring twice. Any
    // other click, including one with no icon in the circle, shows txtZle.
    if (icon && button.trick && Upper(icon->id) == Upper(button.trick->id) && !icon->sprawdzona) {
        _rise(txtDobrze, 300, 0, 255, 0, 0, 0, 0, -0.8f, 0.6f, 0.005f);
        icon->sprawdzona = 1;
        ++trafione;
        // The trick is queued for _updateAnim to play once the dog is free.
        tasks.push_back(button.trick);
        auto p = createTextParticle(txtPunktyPlus + std::to_string(button.trick->score), 400, 250, 0, -0.5f,
                                    1, 0, 0.02f, aklatan36, newRGB(255, 0, 255), newRGB(255, 255, 0));
        p->s = 1;
        p->ds = 3;
        punkty += button.trick->score;
    } else {
        _rise(txtZle, 300, 255, 0, 0, 0, 0, 0, -0.8f, 0.6f, 0.005f);
    }
}

void TKonkursPosluszenstwa::_updateButtons() {
    for (const auto& b : knownTricks) {
        const bool over = b->over();
        b->s = over ? 1.1f : 1.0f;
        if (b->img) {
            const int w = ImageWidth(b->img.get()), h = ImageHeight(b->img.get());
            addSceneHotspot("trick", b->trick->id, static_cast<int>(b->dim.x) - w / 2,
                            static_cast<int>(b->dim.y) - h / 2, static_cast<int>(b->dim.x) + w / 2 - 1,
                            static_cast<int>(b->dim.y) + h / 2 - 1);
        }
        // Clicks count only after the fade-in and only in GO.
        if (over && mouse.leftPressed && fade == 0 && state == "GO") wcisnieto(*b);
    }
}

void TKonkursPosluszenstwa::_updateAnim() {
    TDog& dog = *dogHooks.currentDog();
    TDogModel& m = *dog.model;
    dog._updateTasks(0);
    // Once the dog is not performing, the next queued trick starts. With an empty queue and no
    // task, the tail animation is set as an idle task.
    if (!dog._isPlayingTrick()) {
        if (aktTrick) {
            // The trick is over: back on the spot.
            aktTrick = nullptr;
            m.x = 0, m.y = -200, m.z = -160, m.yr = 230;
        }
        if (!tasks.empty()) {
            aktTrick = tasks.front();
            tasks.erase(tasks.begin());
            m.aktAnim = nullptr;
            dog.PROCEDURE_playTrick(aktTrick, 1, 1, 1);
        } else if (!dog.task) {
            dog.task = TDogTask::createAnimTask("ogon", 0);
        }
    }
    m._updateModel(2.0f);
    dog._updateShadowKonkursPosluszenstwa();
}

int TKonkursPosluszenstwa::update() {
    _updateButtons();
    if (myGui) myGui->update();
    _updateAnim();
    _updateLecace();
    updateParticles();
    fade = stepFade(fade, dFade, 0.1f, delta);
    return 0;
}

int TKonkursPosluszenstwa::draw() {
    resetDrawState();
    if (img) DrawImage(img, 0, 0);
    renderWorldPass();
    // The time-of-day darkness covers the stage and dog, but it is drawn before the buttons, GUI
    // and icons, which stay unshaded.
    drawCover(gameTime.GetDarkness());
    _drawButtons();
    if (myGui) myGui->draw();
    resetDrawState();
    // The counters appear only while the run is going.
    if (state == "GO") _drawCounters();
    _drawLecace();
    drawParticles();
    resetDrawState();
    drawCover(fade);
    return 0;
}

void TKonkursPosluszenstwa::_drawButtons() {
    for (const auto& b : knownTricks) {
        if (!b->img) continue;
        SetScale(b->s, b->s);
        DrawImage(b->img, b->dim.x, b->dim.y);
    }
    resetDrawState();
}

void TKonkursPosluszenstwa::_drawCounters() {
    SetImageFont(aklatan24);
    SetAlpha(txtAlpha);
    const std::string left = txtDoWykonania + " " + std::to_string(licznikSztuczek);
    drawOutlinedText(left, 400 - TextWidth(left) / 2.0f, 105, 255, 255, 0);
    SetAlpha(txtAlpha);
    const std::string points = txtPunkty + " " + std::to_string(punkty);
    drawOutlinedText(points, 400 - TextWidth(points) / 2.0f, 130, 0, 255, 0);
    resetDrawState();
}

void TKonkursPosluszenstwa::_drawLecace() {
    for (const auto& icon : zadania)
        icon->draw();
    if (okrag) {
        SetAlpha(0.3f);
        // The circle is drawn translucent, over the icons.
        DrawImage(okrag, kCircleX, kCircleY);
    }
    resetDrawState();
}

void TKonkursPosluszenstwa::finish() {
    clearParticles();
    TDog& dog = *dogHooks.currentDog();
    dogLoan.giveBack();
    dog.clearTask();
    dog.tasks.clear();
    dog.model->setNormalModel();
    knownTricks.clear();
    zadania.clear();
    wSrodku = nullptr;
    // The place counts only if the results were shown; leaving has already set it to 0.
    const int place = wynikiPokazane ? wynikiPosluszenstwa.miejsce : 0;
    if (place < 1 || place > 3) return;
    awardContestPlace(place, kKind, gameTime.rodzaj, *this);
    podium.mainLoop(place, "konkursPosluszenstwa", gameTime.rodzaj);
}
