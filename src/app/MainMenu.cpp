/*
 * Runs the title screen as a modal loop: start() resets the per-showing values, each frame
 * update() steps the GUI, the opening animation, the paw trail and the black cover, draw() paints
 * them back to front, and _afterFrame() reads the buttons once the cover is off. The state string
 * moves START, ALPHA, ALPHA2, OK, and alpha2 drives both the logo's spin and the buttons'
 * transparency. Choosing or creating a dog sets goExit, which ends the loop with wynik.
 */
#include "app/MainMenu.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/Automation.h"
#include "app/Autorzy.h"
#include "app/MainGame.h"
#include "datafiles/TxtFile.h"
#include "dog/Dog.h"
#include "frame/Fade.h"
#include "frame/Fonts.h"
#include "frame/Frame.h"
#include "frame/Loading.h"
#include "frame/Options.h"
#include "frame/PopUp.h"
#include "frame/YesOrNo.h"
#include "gui/Delta.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Notify.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "progress/Game.h"
#include "progress/PanelNowejGry.h"
#include "progress/PanelWyboruPsa.h"
#include "sound/GlobalSnd.h"

TMainMenu mainMenu;

ImageRef lapaImage;
std::vector<TLapa> lapy;

namespace {
constexpr double kDegrees = std::numbers::pi / 180.0;
}  // namespace

// ---- TLapa ----

bool TLapa::update() {
    // With delta 1 a print loses 0.01 a frame, so one starting at 1 stays visible for about 100
    // frames before update() reports it gone.
    a -= 0.01f * delta;
    return a >= 0;
}

void TLapa::draw() const {
    // Prints above 1 are still queued: a trail's i-th print starts at 1 + 0.3*(i-1), so the fourth
    // (1.9) stays hidden for 90 frames at delta 1.
    if (a > 1) return;
    SetColor(0, 0, 0);
    SetAlpha(a);
    SetScale(1, 1);
    SetRotation(rot);
    DrawImage(lapaImage, static_cast<float>(x), static_cast<float>(y));
    SetRotation(0);
    SetColor(255, 255, 255);
}

// ---- TMainMenu ----

void TMainMenu::setup() {
    gui = loadGui("data/gui_mainMenu.gui");
    img = loadImageChecked("gfx/gui/mainmenu/back.jpg", -1);
    tytul = loadImageChecked("gfx/gui/mainmenu/logo.png", -1);
    // Centring the handle makes the logo's spin and scale in _drawAnim turn about its middle at
    // (400, 90).
    if (tytul) MidHandleImage(tytul.get());
    podklad = loadImageChecked("gfx/gui/mainmenu/podklad.png", -1);
    back = loadImageChecked("gfx/gui/mainmenu/pod_logo.png", -1);
    if (back) MidHandleImage(back.get());
    const auto texts = loadTxtFile("txt/mainMenu.txt");
    txtPytanie = txtLine(texts, 1);
    txtGraj = txtLine(texts, 2);
    lapaImage = loadImageChecked("gfx/gui/mainmenu/lapa.png", FILTEREDIMAGE | MIPMAPPEDIMAGE);
    if (lapaImage) MidHandleImage(lapaImage.get());
    addDumpContributor([this](nlohmann::json& j) {
        nlohmann::json trail = nlohmann::json::array();
        for (const TLapa& p : lapy)
            trail.push_back({p.x, p.y});
        j["mainMenu"] = {{"state", state},
                         {"fade", fade},
                         {"alpha2", alpha2},
                         {"pawPrints", lapy.size()},
                         {"pawTrail", std::move(trail)}};
    });
    loading.addField();
    draw();
}

void TMainMenu::prepare() {
    globalSnd::stopMusic();
    globalSnd::playMusic(globalSnd::MENU);
    goExit = 0;
    alpha = 0;
    alpha2 = 0;
    speed = 0.01f;
    y = minY;
    state = "START";
    wynik = "NIC";
    fade = 1;
    dFade = 0;
    // The model is hidden while the menu shows and start() shows it again after the loop. per is
    // not reset, so after the first showing START finishes in one frame.
    if (game.dog && game.dog->model) game.dog->model->hideModel();
}

int TMainMenu::Psy() {
    return dogFiles.empty() ? 0 : 1;
}

std::string TMainMenu::start() {
    prepare();
    const std::string result = modalLoop(*this, "TMainMenu", [this] { return _afterFrame(); });
    if (game.dog && game.dog->model) game.dog->model->showModel();
    return result;
}

std::optional<std::string> TMainMenu::_afterFrame() {
    // Escape is read every frame so that a press during the fade-in is dropped
    // rather than acted on once the fade is over.
    const bool escape = KeyHit(KEY_ESCAPE) != 0;
    // The buttons and Escape act only once the cover is fully off, so nothing can be clicked
    // during the fade-in.
    if (fade == 0) {
        if (escape) EndProgram(0);
        if (gui->clickedItem("opcje"))
            options.mainLoop(*this, true);
        else if (gui->clickedItem("play"))
            play();
        else if (gui->clickedItem("autorzy"))
            autorzy.mainLoop();
        else if (gui->clickedItem("exit"))
            wyjscie();
    }
    // Either a finished fade-out or play() setting goExit ends the loop in this same frame.
    if (fadedOut(fade, dFade)) goExit = 1;
    if (goExit) return wynik;
    return std::nullopt;
}

void TMainMenu::play() {
    const auto newDog = [this] {
        // Nothing changes unless the new-game panel returns GAME and a dog exists; then the dog's
        // name becomes the result and a fresh game starts.
        if (panelNowejGry.mainLoop(*this) != "GAME" || !game.dog) return;
        wynik = game.dog->name;
        fade = 0;
        dFade = 1;
        mainGame.startNewGame();
        goExit = 1;
    };
    if (!Psy()) {
        newDog();
        return;
    }
    const int chosen = panelWyboruPsa.mainLoop(*this);
    // Result 1 leaves the menu with wynik still NIC from prepare(), 2 opens the new-game panel,
    // and any other value stays in the menu.
    if (chosen == 1) {
        fade = 0;
        dFade = 1;
        goExit = 1;
    } else if (chosen == 2) {
        newDog();
    }
}

void TMainMenu::wyjscie() {
    // Only an answer of 1 ends the program; any other answer returns to the menu.
    if (yesOrNo.mainLoop(txtPytanie, this, aklatan24, "CENTER") == 1) endGame();
}

void TMainMenu::endGame() {
    if (game.isPlayable()) game.save();
    EndProgram(0);
}

int TMainMenu::update() {
    gui->update();
    _updateState();
    _spawnLapy();
    _updateLapy();
    _updateFade();
    return 0;
}

void TMainMenu::_updateState() {
    if (state == "START") {
        // per grows by a speed that itself rises 0.001 a frame, so at delta 1 per is 0.01n +
        // 0.0005n(n-1) and is clamped to 1 at n = 37, when y reaches -200 + 290 = 90.
        per = std::min(1.0f, per + speed * delta);
        y = minY + std::fabs(90 - minY) * per;
        speed += 0.001f * delta;
        // Clamping to 1 is what lets this exact comparison become true; the next two phases rely
        // on the same clamp.
        if (per == 1) state = "ALPHA";
    } else if (state == "ALPHA") {
        alpha2 = std::min(1.0f, alpha2 + 0.02f * delta);
        if (alpha2 == 1) state = "ALPHA2";
    } else if (state == "ALPHA2") {
        alpha = std::min(1.0f, alpha + 0.05f * delta);
        if (alpha == 1) state = "OK";
    }
}

void TMainMenu::_spawnLapy() {
    // A trail is drawn only when the last print is gone; if all eight tries hit a kept-clear box,
    // lapy stays empty and the next frame tries again.
    if (!lapy.empty()) return;
    // The trail walks across the lawn, never over the puppy or the sign with the
    // buttons; a draw that would is thrown away and another one tried.
    struct Area {
        int x1, y1, x2, y2;
    };
    static constexpr Area kKeepClear[] = {{45, 390, 235, 600}, {265, 205, 545, 600}};
    constexpr int kTries = 8;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        const int angle = Rand(0, 359);
        const int startX = Rand(0, 800);
        const int startY = Rand(300, 600);
        const int count = Rand(4, 7);
        int foot = Rand(0, 1);
        const double a = angle * kDegrees;
        std::vector<TLapa> trail;
        bool clear = true;
        for (int i = 1; i <= count && clear; ++i) {
            // The feet step to either side of the walking line, 40 degrees off it.
            const double side = (foot == 0 ? angle + 40 : angle - 40) * kDegrees;
            // Example: angle 0 and foot 0 give a side angle of 40 degrees, so the offset is (22,
            // 19) after truncation; the next print, foot 1, is 30 px further along and offset (22,
            // -19).
            const int footX = static_cast<int>(std::cos(side) * 30);
            const int footY = static_cast<int>(std::sin(side) * 30);
            TLapa p;
            p.rot = static_cast<float>(angle);
            p.x = static_cast<int>(std::cos(a) * 30 * (i - 1) + startX + footX);
            p.y = static_cast<int>(std::sin(a) * 30 * (i - 1) + startY + footY);
            // Each later print starts 0.3 higher, so the prints appear one after another, 30
            // frames apart at delta 1.
            p.a = 1.0f + 0.3f * static_cast<float>(i - 1);
            for (const Area& k : kKeepClear)
                if (p.x >= k.x1 && p.x <= k.x2 && p.y >= k.y1 && p.y <= k.y2) clear = false;
            trail.push_back(p);
            foot = 1 - foot;
        }
        if (clear) {
            lapy = std::move(trail);
            return;
        }
    }
}

void TMainMenu::_updateLapy() {
    std::erase_if(lapy, [](TLapa& p) { return !p.update(); });
}

void TMainMenu::_updateFade() {
    fade = stepFade(fade, dFade, 0.02f, delta);
}

int TMainMenu::draw() {
    // Back to front: background, prints, buttons, logo, then the black cover over everything.
    _drawBack();
    _drawLapy();
    _drawGui();
    _drawAnim();
    _drawFade();
    return 0;
}

void TMainMenu::_drawBack() {
    SetColor(255, 255, 255);
    SetScale(1, 1);
    SetAlpha(1);
    SetRotation(0);
    SetBlend(2);
    SetBlend(3);
    DrawImage(img, 0, 0);
}

void TMainMenu::_drawLapy() {
    for (const TLapa& p : lapy)
        p.draw();
}

void TMainMenu::_drawGui() {
    for (const auto& w : gui->_listaObiektow)
        w->_alpha = alpha2;
    SetColor(0, 0, 0);
    // The board is drawn twice: black at 40% and offset by 5 px as a shadow, then plain on top.
    SetAlpha(0.4f);
    DrawImage(podklad, 285, 238);
    SetColor(255, 255, 255);
    SetAlpha(1);
    DrawImage(podklad, 280, 233);
    gui->draw();
}

void TMainMenu::_drawAnim() {
    SetColor(255, 255, 255);
    SetAlpha(alpha2);
    // At alpha2 0.5 the logo is at half size and turned 180 degrees; at 1 it has made a full turn
    // and is at full size.
    SetRotation(alpha2 * 360);
    SetScale(alpha2, alpha2);
    DrawImage(tytul, 400, 90);
    SetRotation(0);
    SetScale(1, 1);
    SetAlpha(1);
}

void TMainMenu::_drawFade() {
    drawCover(fade);
}
