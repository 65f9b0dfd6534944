/*
 * Runs the beauty contest screen. setup loads the background, ten decoration images, the GUI and
 * the texts. mainLoop calls prepare, which borrows the dog model, poses it large on the stage and
 * creates the level's decorations. It then loops update and draw until fadedOut reports the fade
 * done, shows the podium for places 1 to 3, and lets finish return the model and award the place.
 * Until ok is clicked, update only sprinkles random-coloured particles. After start the
 * decorations fall and spin; clicking one removes it, counts a hit and starts the szczekaj
 * animation. Once none are left, the results screen runs with the hit count.
 */
#include "contests/KonkursPieknosci.h"

#include <algorithm>
#include <optional>

#include "contests/ContestAward.h"
#include "contests/ContestRules.h"
#include "contests/Podium.h"
#include "contests/WynikiKonkursuPieknosci.h"
#include "datafiles/TekstManager.h"
#include "datafiles/TxtFile.h"
#include "dog/Dog.h"
#include "dog/GameTime.h"
#include "frame/Dump.h"
#include "frame/Fade.h"
#include "frame/Fonts.h"
#include "frame/Frame.h"
#include "frame/Loading.h"
#include "frame/MyWindow.h"
#include "frame/PopUp.h"
#include "gui/Delta.h"
#include "gui/Hotspot.h"
#include "gui/Mouse.h"
#include "gui/Paragraph.h"
#include "platform/Graphics.h"
#include "platform/Random.h"
#include "progress/Game.h"
#include "sound/GlobalSnd.h"
#include "world/CashManager.h"
#include "world/Particles.h"

TKonkursPieknosci konkursPieknosci;

void TKonkursPieknosci::setup() {
    back = loadImageChecked("gfx/konkursy/pieknosci/_back.jpg");
    bar = loadImageChecked("gfx/gui/konkurspieknosci/bar.png");
    itemsBase.clear();
    // Images 1.png to 10.png are loaded in order. A failed load still takes its slot, so
    // createItems' index Rand(1, 10) - 1 always falls within the list.
    for (int n = 1; n <= 10; ++n) {
        ImageRef img = loadImageChecked("gfx/konkursy/pieknosci/" + std::to_string(n) + ".png");
        if (img) MidHandleImage(img.get());
        itemsBase.push_back(img);
    }
    gui = loadGui("data/gui_konkurspieknosci.gui");
    auto txt = loadTxtFile("txt/konkurspieknosci.txt");
    txtPrzedmioty = txtLine(txt, 1);
    txtTrafione = txtLine(txt, 2);
    txtStart = txtLine(txt, 3);
    txtTytul = txtLine(txt, 7);
    txtHelp = txtLine(txt, 11);
    // While the contest, its results, the podium or the trophy run.
    addDumpContributor([this](nlohmann::json& j) {
        const std::string screen = TLoopScope::innermost();
        if (screen != "TKonkursPieknosci" && screen != "TWynikiKonkursuPieknosci" && screen != "TPodium" &&
            screen != "TOfiarowanieTrofeum" && screen != "TPopUp")
            return;
        const auto& w = wynikiPieknosci;
        j["contest"] = {{"kind", gameTime.konkurs},
                        {"level", gameTime.rodzaj},
                        {"hits", licznik},
                        {"left", items.size()},
                        {"points", {w.punkty1, w.punkty2, w.punkty3}},
                        {"sum", w.suma},
                        {"place", w.miejsce ? nlohmann::json(w.miejsce) : nlohmann::json(nullptr)},
                        {"opponents", w.opponents}};
    });
    loading.addField();
}

void TKonkursPieknosci::createItems(int level) {
    static const struct {
        int rows, perRow, spacing;
    } levels[4] = {{20, 1, 200}, {30, 1, 150}, {20, 2, 200}, {30, 2, 130}};
    const auto& l = levels[std::clamp(level, 0, 3)];
    items.clear();
    for (int i = 1; i <= l.rows; ++i) {
        for (int k = 0; k < l.perRow; ++k) {
            auto item = std::make_shared<TItem>();
            item->dim.x = static_cast<float>(Rand(30, 500));
            // Row i starts above the screen at -i * spacing, less up to one more spacing. For
            // example, row 1 at level 0 lies between -201 and -400.
            item->dim.y = static_cast<float>(-i * l.spacing - Rand(1, l.spacing));
            item->speed = static_cast<float>(Rnd(2.0, 2.2));
            item->rotSpeed = static_cast<float>(Rnd(1.0, 8.0));
            // With no base images every item gets a null image, and _drawItems skips those.
            item->img = itemsBase.empty() ? nullptr : itemsBase[static_cast<std::size_t>(Rand(1, 10) - 1)];
            items.push_back(item);
        }
    }
    itemCount = static_cast<int>(items.size());
    // Depends only on the row count: 20 rows give (6 + 15) * 0.7 = 14.7, stored as 14, and 30 rows
    // give 17.
    wynikiPieknosci.maxPoints = static_cast<int>((l.rows / 3 + 15) * 0.7);
}

void TKonkursPieknosci::prepare() {
    TDogModel& m = *game.dog->model;
    // The model is borrowed before it is moved and scaled; finish gives it back.
    dogLoan.take(m);
    m.x = 0, m.y = -407, m.z = 820;
    m.xr = 4, m.yr = 222, m.zr = -8;
    m.scale = 4;
    m.setNormalModel();
    m._updateModel(1.0f);
    m.startAnimation("nic");
    game.dog->clearTask();
    game.dog->tasks.clear();
    fade = 1;
    dFade = 0;
    licznik = 0;
    gameStart = 0;
    over = clicked = nullptr;
    // Place 0 lets _updateItems open the results once and keeps mainLoop from showing the podium
    // early.
    wynikiPieknosci.miejsce = 0;
    wynikiPieknosci.opponents.clear();
    globalSnd::playMusic(3);
    createItems(gameTime.rodzaj);
    if (gui)
        if (auto ok = gui->getItem("ok")) ok->setState(1, 1);
    clearParticles();
}

void TKonkursPieknosci::start() {
    if (gui)
        if (auto ok = gui->getItem("ok")) ok->setState(0, 0);
    createTextParticle(txtStart, 400, 300, 0, -0.8f, 1, 0, 0.005f, aklatan42, newRGB(0, 0, 0),
                       newRGB(255, 255, 255));
    // Also stops mainLoop checking ok again, so start runs only once.
    gameStart = 1;
}

void TKonkursPieknosci::mainLoop() {
    if (!game.dog || !game.dog->model) return;
    prepare();
    modalLoop(*this, "TKonkursPieknosci", [this]() -> std::optional<int> {
        if (!gameStart && gui && gui->clickedItem("ok")) start();
        // The loop ends only on the completed fade.
        if (fadedOut(fade, dFade)) return 1;
        return std::nullopt;
    });
    const int place = wynikiPieknosci.miejsce;
    // finish runs for any place and passes it to awardContestPlace, but the podium appears only
    // for places 1 to 3.
    if (place >= 1 && place <= 3) podium.mainLoop(place, "konkursPieknosci", gameTime.rodzaj);
    finish();
}

int TKonkursPieknosci::update() {
    fade = stepFade(fade, dFade, 0.05f, delta);
    updateParticles();
    _updateDog();
    if (!gameStart) {
        // Before the start, one particle per frame appears near the top edge at a random x.
        auto p = createParticle(3, static_cast<float>(Rand(0, 800)), static_cast<float>(Rand(-15, 15)), 5000,
                                0, static_cast<float>(Rnd(1, 3)), 1, 0, 0.5f, 1, 0.005f, 0.02f,
                                newRGB(Rand(0, 255), Rand(0, 255), Rand(0, 255)));
    } else {
        _updateItems();
    }
    if (gui) gui->update();
    return 0;
}

void TKonkursPieknosci::_updateDog() {
    TDog& dog = *game.dog;
    TDogModel& m = *dog.model;
    // Restarts the tail loop whenever an animation ends or none is set, so a bark goes back to
    // ogon by itself.
    if (m._updateAnim(0) == 1 || !m.aktAnim) m.startAnimation("ogon");
    m._updateModel(6.0f);
    dog._updateShadowKonkursPieknosci();
}

void TKonkursPieknosci::_updateItems() {
    over = nullptr;
    for (const auto& item : items) {
        item->rot += item->rotSpeed * delta;
        item->dim.y += item->speed * delta;
        const int w = item->img ? ImageWidth(item->img.get()) : 40,
                  h = item->img ? ImageHeight(item->img.get()) : 40;
        const int x1 = static_cast<int>(item->dim.x) - w / 2, y1 = static_cast<int>(item->dim.y) - h / 2;
        // When items overlap, over ends as the last item in the list under the mouse.
        if (mouse.inRect(x1, y1, w, h)) over = item;
        // Clickable for scripts once its centre is on the screen.
        if (item->dim.y >= 0 && item->dim.y < 600)
            addSceneHotspot("target", "obiekt", x1, y1, x1 + w - 1, y1 + h - 1);
    }
    // Items more than 650 px down have left the screen and are dropped.
    std::erase_if(items, [](const ItemRef& item) { return item->dim.y > 650; });
    // A hovered item dropped this frame must not be clicked.
    if (over && std::find(items.begin(), items.end(), over) == items.end()) over = nullptr;
    if (over && mouse.leftPressed) {
        for (int i = 0; i < 10; ++i)
            createParticle(3, over->dim.x, over->dim.y, 5000, static_cast<float>(Rnd(-1, 1)),
                           static_cast<float>(Rnd(-1, 1)), 1, 0, 0.5f, 2, 0.02f, 0.02f,
                           newRGB(Rand(0, 255), Rand(0, 255), Rand(0, 255)));
        // over is known to be in the list here, so find yields a valid position.
        items.erase(std::find(items.begin(), items.end(), over));
        over = nullptr;
        ++licznik;
        game.dog->model->startAnimation("szczekaj");
    }
    // The last decoration is gone: the results, once.
    if (items.empty() && wynikiPieknosci.miejsce == 0) wynikiPieknosci.mainLoop(licznik, *this);
}

int TKonkursPieknosci::draw() {
    resetDrawState();
    if (back) DrawImage(back, 0, 0);
    renderWorldPass();
    if (gameStart) _drawItems();
    drawParticles();
    resetDrawState();
    _drawBar();
    drawContestHelp(gui, txtHelp, 200, 200);
    resetDrawState();
    drawCover(fade);
    return 0;
}

void TKonkursPieknosci::_drawItems() {
    for (const auto& item : items) {
        if (!item->img) continue;
        // The hovered decoration is drawn 20% larger.
        const float s = item == over ? 1.2f : 1.0f;
        SetScale(s, s);
        SetRotation(item->rot);
        DrawImage(item->img, item->dim.x, item->dim.y);
    }
    // Rotation is put back to 0 so later drawing is not turned.
    SetRotation(0);
    resetDrawState();
}

void TKonkursPieknosci::_drawBar() {
    SetImageFont(aklatan20);
    // Shows the decorations left, at the left, and the hits so far, at the right.
    drawOutlinedText(txtPrzedmioty + ": " + std::to_string(items.size()), 10, 10, 255, 255, 255);
    drawOutlinedText(txtTrafione + ": " + std::to_string(licznik), 630, 10, 255, 255, 255);
    SetImageFont(aklatan24);
    const float x = 400 - TextWidth(txtTytul) / 2.0f;
    SetAlpha(0.6f);
    SetColor(0, 0, 0);
    // The translucent black copy, 2 px down and right, serves as the title's shadow.
    DrawText(txtTytul, x + 2, 7);
    SetAlpha(1);
    drawOutlinedText(txtTytul, x, 5, 0, 255, 255);
    resetDrawState();
}

void TKonkursPieknosci::finish() {
    TDogModel& m = *game.dog->model;
    dogLoan.giveBack();
    m.setNormalModel();
    clearParticles();
    awardContestPlace(wynikiPieknosci.miejsce, 0, gameTime.rodzaj, *this);
}
