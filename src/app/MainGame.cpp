#include "app/MainGame.h"

#include <algorithm>

#include "app/Loading.h"
#include "app/MainMenu.h"
#include "platform/Text.h"

void TMainGame::setup() {
    loading.addField();
}

void TMainGame::prepare() {
    // One frame, then enough timing steps that the first delta is a short frame's.
    Cls();
    draw();
    Flip(-1);
    for (int i = 0; i < 11; ++i)
        updateFrameTiming();
    goExit = 0;
    fade = 1;
    dFade = 0;
    FlushKeys();
    FlushMouse();
}

void TMainGame::mainLoop(const std::string& start) {
    where = Upper(start);
    prepare();
    TLoopScope scope("TMainGame");
    while (goExit == 0) {
        if (where == "START") {
            mainMenu.start();
            where = "";
        }
        Cls();
        updateFrameTiming();
        beginLoopFrame();
        mouse.update();
        update();
        draw();
        if (czyRysowacMysz()) mouse.draw();
        Flip(-1);
    }
}

int TMainGame::update() {
    if (where != "START") _updateFade();
    return 0;
}

int TMainGame::draw() {
    if (where == "START") return 0;
    _drawFade();
    return 0;
}

void TMainGame::_updateFade() {
    const float step = 0.1f * delta;
    if (fade < dFade)
        fade = std::min(dFade, fade + step);
    else if (fade > dFade)
        fade = std::max(dFade, fade - step);
}

void TMainGame::_drawFade() {
    if (fade == 0) return;
    SetBlend(3);
    SetColor(0, 0, 0);
    SetAlpha(fade);
    DrawRect(0, 0, 800, 600);
    resetDrawState();
}
