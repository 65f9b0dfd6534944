/*
 * Runs the training track. On it the player places bought obstacles on numbered places, demolishes
 * them for a refund, and runs the dog over the result. The string state drives everything: "begin"
 * is idle, "CONSTRUCT" places agObject, "DEMOLISH" removes, "start" is the run, "end" waits for
 * the last animation, and "BACK" fades a grabbed picture of the finished run. update steps the
 * fade, reads input only when fully faded in, then dispatches on state. drawScene layers ground,
 * scenery, places and obstacles around the 3D world pass. Every cash change goes through
 * cashManager and is followed by game.save.
 */
#include "contests/TorCwiczen.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "contests/ElementData.h"
#include "contests/KupnoAgility.h"
#include "datafiles/TxtFile.h"
#include "dog/Dog.h"
#include "dog/DogManager.h"
#include "dog/GameTime.h"
#include "frame/Dump.h"
#include "frame/Fade.h"
#include "frame/Fonts.h"
#include "frame/Frame.h"
#include "frame/Loading.h"
#include "frame/PopUp.h"
#include "gui/Delta.h"
#include "gui/Hotspot.h"
#include "gui/Mouse.h"
#include "gui/Paragraph.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Pixmap.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "progress/Game.h"
#include "world/CashManager.h"
#include "world/Particles.h"

namespace {
// _showButtons makes the obstacle buttons usable only during a run ("start" or "end") and the tool
// buttons only outside one.
const char* const kObstacleButtons[4] = {"poprzeczka", "tunel", "obrecz", "rampa2"};
const char* const kToolButtons[3] = {"go", "zakupy", "buld"};

TDogModel& dogModel() {
    // This assumes the current dog and its model exist; mainLoop checks that before anything calls
    // it.
    return *dogHooks.currentDog()->model;
}

// A button shown but not active is dimmed.
void setButton(const GuiRef& gui, const char* id, bool visible, bool active) {
    if (!gui) return;
    if (auto b = gui->getItem(id)) {
        b->setState(visible ? 1 : 0, active ? 1 : 0);
        // Alpha and its target are set to the same value, so the dimming appears at once instead
        // of fading.
        b->_alpha = b->_dAlpha = active ? 1.0f : 0.45f;
    }
}

// A money figure rising from a place: spent in blue, refunded in green.
void moneyParticle(const std::string& text, float x, const RGBRef& colour) {
    auto p = createTextParticle(text, x, 300, 0, -1, 1, 0, 0.03f, aklatan30, newRGB(255, 255, 0), colour);
    p->s = p->ds = 1;
}

// One entry per place in game.agility order: the obstacle's id, or null for a free or missing
// place.
nlohmann::json placesJson(const std::vector<TrackObjectRef>& places) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& p : places)
        list.push_back(p && p->agilityO ? nlohmann::json(p->agilityO->id) : nlohmann::json(nullptr));
    return list;
}
}  // namespace

const AgilityObjectRef& TTorCwiczen::demolishMarker() {
    // Built once and shared. During demolition it is the active tool, so agObject is non-null and
    // the dump reports "DEMOLISH".
    static const AgilityObjectRef marker = [] {
        auto m = std::make_shared<TAgilityObject>();
        m->id = "DEMOLISH";
        return m;
    }();
    return marker;
}

void TTorCwiczen::setup() {
    gui = loadGui("data/gui_tor.gui");
    markerImg = loadImageChecked("gfx/tor/miejsce.png");
    if (markerImg) MidHandleImage(markerImg.get());
    stakeImg = loadImageChecked("gfx/tor/palik.png");
    // The stake's handle is its bottom centre, 2 pixels up, so drawing at y 382 plants its foot on
    // that line.
    if (stakeImg)
        SetImageHandle(stakeImg.get(), static_cast<float>(ImageWidth(stakeImg.get())) / 2,
                       static_cast<float>(ImageHeight(stakeImg.get()) - 2));
    auto txt = loadTxtFile("txt/tor.txt");
    nieMaPrzeszkod = txtLine(txt, 1);
    stopConstructTxt = txtLine(txt, 2);
    zmeczonyPies = txtLine(txt, 3);
    txtTytul = txtLine(txt, 4);
    txtHelp = txtLine(txt, 5);
    for (int i = 0; i < 3; ++i)
        txtSwietnie[static_cast<std::size_t>(i)] = txtLine(txt, 6 + i);
    txtPunkty = txtLine(txt, 9);
    txtBurzenie = txtLine(txt, 10);
    txtBrakKasy = txtLine(txt, 19);
    txtKasa = txtLine(txt, 20);
    addDumpContributor([this](nlohmann::json& j) {
        const std::string screen = TLoopScope::innermost();
        // Also reports while the shop is open over the track, or while a popup shows and the dog
        // is still borrowed.
        if (screen != "TTorCwiczen" && screen != "TKupnoAgility" &&
            !(dogLoan.borrowed() && screen == "TPopUp"))
            return;
        j["training"] = {{"state", state},
                         {"view", static_cast<int>(sx)},
                         {"tool", agObject ? nlohmann::json(agObject->id) : nlohmann::json(nullptr)},
                         {"points", punkty},
                         {"taken", przeszkodyPrzeskoczone},
                         {"passed", przeszkodyOminiete},
                         {"next", firstObst && firstObst->agilityO ? nlohmann::json(firstObst->agilityO->id)
                                                                   : nlohmann::json(nullptr)},
                         {"near", blisko != 0}};
    });
    addDumpContributor([](nlohmann::json& j) {
        if (game.dog) j["game"]["track"] = placesJson(game.agility);
    });
    loading.addField();
}

void TTorCwiczen::layGround() {
    teren.clear();
    const ElementDataRef ground = findElementOgrodu(kTrackGroundElement);
    const ElementDataRef edgeElement = findElementOgrodu(kTrackEdgeElement);
    edge = edgeElement ? edgeElement->img : nullptr;
    w = 0;
    // kSegments copies of the ground image are laid side by side; a missing image still counts 400
    // pixels. Three 1000-pixel segments give w = 3000.
    for (int i = 0; i < kSegments; ++i) {
        teren.push_back(ground ? ground->img : nullptr);
        w += ground && ground->img ? static_cast<float>(ImageWidth(ground->img.get())) : 400;
    }
    sx = 0;
    scatterScenery();
}

void TTorCwiczen::prepare() {
    fade = 1;
    dFade = 0;
    state = "begin";
    TDog& dog = *dogHooks.currentDog();
    takeAnimSpeeds(dog);
    agObject = nullptr;
    closest = nullptr;
    // Chained assignment zeroes all four counters.
    punkty = przeszkody = przeszkodyOminiete = przeszkodyPrzeskoczone = 0;
    back2 = nullptr;
    _backAlpha = 0;
    layGround();
    track.clear();
    resetRun();
    borrowDog(dog);
    locked = 1;
    _showButtons();
    clearParticles();
}

void TTorCwiczen::mainLoop() {
    const DogRef dog = dogHooks.currentDog();
    // With no dog or model nothing is prepared, so finish and the dog's return are skipped too.
    if (!dog || !dog->model) return;
    prepare();
    modalLoop(*this, "TTorCwiczen", [this]() -> std::optional<int> {
        // The screen ends only when faded fully to black with black as the target.
        if (fade == 1 && dFade == 1) return 1;
        return std::nullopt;
    });
    finish();
    clearParticles();
    FlushMouse();
}

void TTorCwiczen::finish() {
    giveDogBack();
    agObject = nullptr;
    back2 = nullptr;
    mouse.setCursor("normal");
}

// ---- the rules of the track ----

void TTorCwiczen::scrollMap(float d) {
    // sx is kept between -(w - 800) and 0. With w = 3000 that range is -2200..0; a track narrower
    // than 800 gives min(0, positive) = 0 and never scrolls.
    const float target = std::clamp(sx + d, std::min(0.0f, -(w - 800)), 0.0f);
    // d becomes the distance actually moved, so the layers and the dog shift by the same clamped
    // amount.
    d = target - sx;
    if (d == 0) return;
    _scrollLayers(d);
    // Outside a run the dog moves with the map, converted by kModelPerPixel; during a run it stays
    // put while the map scrolls under it.
    if (state != "start") dogModel().x += kModelPerPixel * d;
}

TrackObjectRef TTorCwiczen::placeNear(float px, float py, bool occupied) const {
    for (const auto& p : game.agility) {
        // occupied selects free places (false) or places holding an obstacle (true). The first
        // match in game.agility order within kPlaceReach on both axes wins, measured in screen x.
        // The result is null when none is near.
        if (!p || (p->agilityO != nullptr) != occupied) continue;
        if (std::fabs(p->x + sx - px) < kPlaceReach && std::fabs(p->y - py) < kPlaceReach) return p;
    }
    return nullptr;
}

bool TTorCwiczen::placeObstacle(float px, float py) {
    if (!placing()) return false;
    const TrackObjectRef place = placeNear(px, py, false);
    if (!place) return false;
    // The price is read before placing and then charged. If the remaining cash cannot pay for
    // another of the same, the tool is dropped. With kasa 500 and price 300, 200 is left, so
    // placing stops.
    const int price = agObject->cena;
    place->agilityO = agObject;
    moneyParticle("-" + std::to_string(price) + "$", place->x + sx + 100, newRGB(0, 0, 255));
    cashManager.addCash(-price);
    if (cashManager.kasa < price) {
        // The shortage message appears only when the cash is not negative and the obstacle costs
        // something.
        if (cashManager.kasa >= 0 && price > 0) {
            auto p = createTextParticle(txtBrakKasy, 400, 250, 0, -0.4f, 1, 0, 0.008f, aklatan24,
                                        newRGB(0, 0, 0), newRGB(255, 255, 255));
            p->s = p->ds = 1;
        }
        cancelTool();
    }
    game.save();
    return true;
}

bool TTorCwiczen::demolish(float px, float py) {
    if (state != "DEMOLISH") return false;
    const TrackObjectRef place = placeNear(px, py, true);
    if (!place) return false;
    // The refund is the obstacle's full price.
    const int price = place->agilityO->cena;
    place->agilityO = nullptr;
    moneyParticle("+" + std::to_string(price) + "$", place->x + sx + 100, newRGB(0, 255, 0));
    cashManager.addCash(price);
    // The place just freed no longer qualifies as an occupied target, so the highlight is dropped.
    closest = nullptr;
    game.save();
    return true;
}

bool TTorCwiczen::beginRun() {
    track.clear();
    // The run covers only occupied places, in game.agility order. With none, a popup explains, the
    // state is untouched and false is returned.
    for (const auto& p : game.agility)
        if (p && p->agilityO) track.push_back(p);
    if (track.empty()) {
        popUp.mainLoop(nieMaPrzeszkod, *this);
        return false;
    }
    // Scrolls back to the track's start and resets the dog there before the run.
    scrollMap(-sx);
    TDogModel& m = dogModel();
    m.x = 0;
    m.z = kDogZ;
    m.y = dogY;
    state = "start";
    agObject = nullptr;
    mouse.setCursor("normal");
    const TrackObjectRef& last = track.back();
    const ImageRef& front = last->agilityO->img[1];
    // The finish line is the last place's x plus the width of its front image, plus 600 for a
    // tunnel. x 2000 with a 250-wide front gives 2250, or 2850 for a tunnel.
    endX = static_cast<int>(last->x) + (front ? ImageWidth(front.get()) : 0) +
           (Upper(last->agilityO->id) == "TUNEL" ? 600 : 0);
    punkty = przeszkody = przeszkodyOminiete = przeszkodyPrzeskoczone = 0;
    // Set after the chained reset, so przeszkody holds the number of obstacles on the run.
    przeszkody = static_cast<int>(track.size());
    startRun();
    _showButtons();
    return true;
}

void TTorCwiczen::startPlacing(const AgilityObjectRef& object) {
    if (!object) return;
    agObject = object;
    state = "CONSTRUCT";
    mouse.setCursor("normal");
    _showButtons();
}

void TTorCwiczen::startDemolishing() {
    agObject = demolishMarker();
    state = "DEMOLISH";
    mouse.setCursor("buld");
    _showButtons();
}

void TTorCwiczen::cancelTool() {
    agObject = nullptr;
    closest = nullptr;
    state = "begin";
    mouse.setCursor("normal");
    _showButtons();
}

void TTorCwiczen::_takeObstacle() {
    // The base rule for taking an obstacle runs first; then a one-in-three draw adds to the dog's
    // cecha 2.
    TAgilityRun::_takeObstacle();
    // The trait's label rises above the cheer rather than through it.
    if (Rand(1, 3) == 1) dogHooks.currentDog()->ADD_cecha(2, 1, -45);
}

// ---- the frame ----

void TTorCwiczen::_showButtons() {
    // While running, only the obstacle buttons show. Otherwise the tools show but are dimmed while
    // placing, and "exit" always shows but is dimmed while placing.
    const bool running = state == "start" || state == "end";
    const bool placingNow = placing();
    for (const char* b : kObstacleButtons)
        setButton(gui, b, running, running);
    for (const char* b : kToolButtons)
        setButton(gui, b, !running, !running && !placingNow);
    setButton(gui, "exit", true, !placingNow);
}

void TTorCwiczen::_updateRun() {
    // The map scrolls left by runSpeed per delta unit; the dog keeps its screen position.
    scrollMap(-runSpeed * delta);
    TDogModel& m = dogModel();
    const bool ended = _stepDogAnim();
    const bool running = m.aktAnim && Upper(m.aktAnim->id) == "BIEG";
    // The run ends when the finish line passes kDogX, but only while the "BIEG" animation plays
    // and the dog is not side-stepping.
    if (static_cast<float>(endX) + sx < kDogX && running && omijaj == 0) {
        m.startAnimation("szczekaj");
        state = "end";
        gameTime.bylTor = 1;
        if (obwodka) obwodka->da = 0;
        _showButtons();
    } else if (ended) {
        m.startAnimation("bieg");
    }
    _updateSideStep(kHomeZ);
    _approachObstacle();
    dogHooks.currentDog()->_updateExcercise();
}

void TTorCwiczen::_updateEnd() {
    gameTime.bylTor = 1;
    TDogModel& m = dogModel();
    // Waits for the last animation to finish, and does nothing once a fade-out has begun.
    if (m._updateAnim(0) != 1 || dFade != 0) return;
    // The last picture of the run (without the buttons) fades out over the
    // track back at its start.
    {
        TDrawingForCapture drawn;
        drawScene();
        if (PixmapRef frame = GrabPixmap(0, 0, 800, 600)) back2 = LoadImage(*frame);
    }
    // If the grab failed, state goes straight to "begin" with no overlay.
    _backAlpha = back2 ? 1 : 0;
    state = back2 ? "BACK" : "begin";
    // The reset below happens under the overlay, so the track is back at its start when the
    // picture fades away.
    scrollMap(-sx);
    m.x = 0;
    m.z = kDogZ;
    m.y = dogY;
    m.startAnimation("nic");
    track.clear();
    firstObst = aktPrzeszkoda = nullptr;
    _showButtons();
}

void TTorCwiczen::_controls() {
    // Escape starts the fade-out in any state and skips the rest of the input for that frame.
    if (KeyHit(KEY_ESCAPE)) {
        dFade = 1;
        return;
    }
    if (state != "start" && state != "end") {
        // Edge scrolling works only outside a run: the pointer within 50 pixels of either side, or
        // the arrow keys.
        if (mouse.x < 50 || KeyDown(KEY_LEFT)) scrollMap(kEdgeScroll * delta);
        if (mouse.x > 750 || KeyDown(KEY_RIGHT)) scrollMap(-kEdgeScroll * delta);
    }
    const bool overGui = gui && gui->getOvered();
    if (state == "CONSTRUCT" || state == "DEMOLISH") {
        // Recomputed every frame, so the preview and highlight follow the pointer: free places
        // when constructing, occupied ones when demolishing.
        closest = placeNear(static_cast<float>(mouse.x), static_cast<float>(mouse.y), state == "DEMOLISH");
        if (mouse.rightPressed) {
            cancelTool();
        } else if (mouse.leftPressed && !(overGui && state == "DEMOLISH")) {
            if (state == "CONSTRUCT")
                placeObstacle(static_cast<float>(mouse.x), static_cast<float>(mouse.y));
            else
                demolish(static_cast<float>(mouse.x), static_cast<float>(mouse.y));
        }
    }
    // The places on the screen, for pointing at them by name.
    for (const auto& p : game.agility) {
        // The hotspot spans 260 pixels from 10 left of the place and rows 330..440. It is added
        // only when it overlaps the screen, named "t" plus the number, e.g. "t3".
        const int x1 = static_cast<int>(p->x + sx) - 10, x2 = x1 + 260;
        if (x2 > 0 && x1 < 800) addSceneHotspot("trackPlace", "t" + std::to_string(p->nr), x1, 330, x2, 440);
    }
    _controlObstacleButtons(state == "start");
    if (!gui) return;
    if (gui->clickedItem("exit")) {
        dFade = 1;
    } else if (gui->clickedItem("go")) {
        beginRun();
    } else if (gui->clickedItem("zakupy")) {
        // Demolition is cancelled before shopping. startPlacing ignores the none returned when the
        // shop closes without a buy, so the state is then left as is.
        if (state == "DEMOLISH") cancelTool();
        startPlacing(kupnoAgility.mainLoop());
    } else if (gui->clickedItem("buld")) {
        // "buld" toggles demolition off when it is already on.
        if (state == "DEMOLISH")
            cancelTool();
        else
            startDemolishing();
    }
}

int TTorCwiczen::update() {
    TDog& dog = *dogHooks.currentDog();
    // Trait 2 sets the run speed each frame through speedFactor.
    mnoznik = speedFactor(dog.cecha[2]);
    runSpeed = baseSpeed * mnoznik;
    _updateClouds();
    fade = stepFade(fade, dFade, 0.1f, delta);
    if (gui) gui->update();
    // Input is read only when fully faded in and the BACK overlay is gone.
    if (fade == 0 && _backAlpha == 0) _controls();
    TDogModel& m = dogModel();
    if (state == "begin" || state == "CONSTRUCT" || state == "DEMOLISH") {
        // In the idle states each finished animation is followed by a random bark or fidget.
        if (m._updateAnim(0) == 1) m.startAnimation(Rand(1, 2) == 1 ? "szczekaj" : "ruchnudy1");
    } else if (state == "start") {
        _updateRun();
    } else if (state == "end") {
        _updateEnd();
    } else if (state == "BACK") {
        m._updateAnim(0);
        // Fades 0.02 per delta unit, about 50 frames at delta 1, then drops the picture and
        // returns to "begin".
        _backAlpha = std::max(0.0f, _backAlpha - 0.02f * delta);
        if (_backAlpha == 0) {
            back2 = nullptr;
            state = "begin";
        }
    }
    // A tired dog ends the session. Because dFade is set to 1, this fires only once.
    if (dog._isTired() && dFade == 0) {
        popUp.mainLoop(zmeczonyPies, *this);
        dFade = 1;
        state = "end";
        gameTime.bylTor = 1;
    }
    m._updateModel(1.0f);
    dog._updateShadowTor();
    updateParticles();
    _updateHighlight();
    return 0;
}

void TTorCwiczen::_drawPlaces() const {
    for (const auto& p : game.agility) {
        if (!p) continue;
        const float px = p->x + sx;
        // Places more than 400 pixels off either side of the screen are skipped.
        if (px < -400 || px > 1200) continue;
        if (stakeImg) {
            DrawImage(stakeImg, px - 30, 382);
            SetImageFont(aklatan14);
            const std::string n = std::to_string(p->nr);
            SetColor(107, 66, 38);
            // The number is centred 30 pixels left of the place, near the top of the stake.
            DrawText(n, px - 30 - static_cast<float>(TextWidth(n)) / 2,
                     382 - static_cast<float>(ImageHeight(stakeImg.get())) + 18 -
                         static_cast<float>(TextHeight()) / 2);
            SetColor(255, 255, 255);
        }
        // The place marker appears only on free places.
        if (!p->agilityO && markerImg) DrawImage(markerImg, px + 120, 405);
    }
}

void TTorCwiczen::_drawPreview() const {
    if (state == "CONSTRUCT" && agObject) {
        const TrackObjectRef near = closest;
        // Over the nearest free place a half-transparent ghost shows where the obstacle would go.
        // The copy on the pointer is white there, and red when no place is in reach.
        if (near) {
            SetAlpha(0.5f);
            agObject->draw(near->x + sx, near->y, 0);
            agObject->draw(near->x + sx, near->y, 1);
        }
        SetAlpha(1);
        if (near)
            SetColor(255, 255, 255);
        else
            SetColor(255, 80, 80);
        // The obstacle stands on the pointer, its middle over it.
        const float mx = static_cast<float>(mouse.x - agObject->width / 2),
                    my = static_cast<float>(mouse.y + 20);
        agObject->draw(mx, my, 0);
        agObject->draw(mx, my, 1);
        resetDrawState();
    } else if (state == "DEMOLISH" && closest && closest->agilityO) {
        SetColor(255, 60, 60);
        SetAlpha(0.5f);
        closest->agilityO->draw(closest->x + sx, closest->y, 0);
        closest->agilityO->draw(closest->x + sx, closest->y, 1);
        resetDrawState();
    }
}

void TTorCwiczen::_drawTexts() const {
    const bool running = state == "start" || state == "end";
    SetImageFont(aklatan24);
    // The points replace the title during a run, and the cash is shown only outside one.
    const std::string top = running ? txtPunkty + std::to_string(punkty) : txtTytul;
    drawOutlinedText(top, 400 - static_cast<float>(TextWidth(top)) / 2, 10, 255, 255, 255);
    if (!running) {
        SetImageFont(aklatan20);
        const std::string cash = txtKasa + std::to_string(cashManager.kasa) + "$";
        drawOutlinedText(cash, 785 - static_cast<float>(TextWidth(cash)), 14, 255, 255, 0);
    }
    std::string hint;
    // Placing takes precedence, then demolition, then the idle help; other states show no hint.
    if (placing())
        hint = stopConstructTxt;
    else if (state == "DEMOLISH")
        hint = txtBurzenie;
    else if (state == "begin")
        hint = txtHelp;
    if (hint.empty()) return;
    SetImageFont(state == "begin" ? bluehigh14 : aklatan24);
    // The idle help wraps at 520 pixels; other hints are laid out as one line as wide as the text.
    const int width = state == "begin" ? 520 : TextWidth(hint);
    int h = 0;
    // The layout only measures the paragraph's height into h; the drawing comes after.
    layoutParagraph(
        hint, 0, 0, width, TAlign::CENTER, TextHeight(), [](const std::string& t) { return TextWidth(t); },
        h);
    // Under the buttons, in the lawn's calm strip.
    const float top2 = 572 - static_cast<float>(h) / 2;
    SetColor(0, 0, 0);
    SetAlpha(0.3f);
    // The dark backing box is 10 pixels wider on each side and 4 pixels taller at top and bottom
    // than the text.
    DrawRect(400 - static_cast<float>(width) / 2 - 10, top2 - 4, static_cast<float>(width) + 20,
             static_cast<float>(h) + 8);
    SetAlpha(1);
    if (state == "begin")
        drawOutlinedParagraph(hint, 400 - width / 2, static_cast<int>(top2), width, "CENTER", bluehigh14, 0,
                              255, 255, 255);
    else
        drawOutlinedParagraph(hint, 400 - width / 2, static_cast<int>(top2), width, "CENTER", aklatan24, 0,
                              255, 0, 0);
    resetDrawState();
}

int TTorCwiczen::draw() {
    drawScene();
    if (gui) gui->draw();
    if (obwodka) obwodka->draw();
    resetDrawState();
    _drawTexts();
    drawParticles();
    resetDrawState();
    drawCover(fade);
    return 0;
}

void TTorCwiczen::drawScene() {
    resetDrawState();
    // Scroll is rounded down to whole pixels. Segments are placed left to right, and only those
    // overlapping the 0..800 screen are drawn.
    float x = std::floor(sx);
    for (const auto& segment : teren) {
        const float sw = segment ? static_cast<float>(ImageWidth(segment.get())) : 400;
        if (x + sw > 0 && x < 800) {
            if (segment) DrawImage(segment, x, std::floor(sy));
            if (edge) DrawImage(edge, x, std::floor(sy) + kEdgeY);
        }
        x += sw;
    }
    _drawScenery();
    // The grabbed picture of the last run covers the scenery, but places and obstacles are drawn
    // over it.
    if (back2) {
        SetAlpha(_backAlpha);
        DrawImage(back2, 0, 0);
        SetAlpha(1);
    }
    _drawPlaces();
    // Layer 0 of the obstacles is always behind the dog. Layer 1 goes before the world pass while
    // side-stepping, so the dog shows in front, and after it otherwise.
    const bool sideStepping = omijaj != 0;
    _drawObstacles(game.agility, 0);
    if (sideStepping) _drawObstacles(game.agility, 1);
    resetDrawState();
    renderWorldPass();
    if (!sideStepping) _drawObstacles(game.agility, 1);
    resetDrawState();
    _drawPreview();
}
