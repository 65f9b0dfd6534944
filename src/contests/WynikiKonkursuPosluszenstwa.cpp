/*
 * Shows the obedience contest's outcome. prepare reads the points and hit count straight from
 * konkursPosluszenstwa, draws nineteen opponent scores and gets the place from contestPlace.
 * mainLoop runs the results window over the contest and sets the contest's dFade to 1 after it
 * closes. drawLines reads the contest's figures again each time it draws. A first place stores
 * gameTime.rodzaj + 1 as the contest's level in game.poziomKonkursu.
 */
#include "contests/WynikiKonkursuPosluszenstwa.h"

#include <optional>

#include "contests/ContestAward.h"
#include "contests/ContestRules.h"
#include "contests/KonkursPosluszenstwa.h"
#include "datafiles/TxtFile.h"
#include "dog/GameTime.h"
#include "frame/Fonts.h"
#include "frame/Frame.h"
#include "frame/Loading.h"
#include "frame/MyWindow.h"
#include "frame/screen.h"
#include "platform/Graphics.h"
#include "platform/Random.h"
#include "progress/Game.h"

TWynikiKonkursuPosluszenstwa wynikiPosluszenstwa;

void TWynikiKonkursuPosluszenstwa::setup() {
    gui = loadGui("data/gui_wyniki.gui");
    auto txt = loadTxtFile("txt/konkursPosluszenstwa.txt");
    txtTrafione = txtLine(txt, 9);
    txtNieTrafione = txtLine(txt, 10);
    txtTytul = txtLine(txt, 11);
    txtMiejsce = txtLine(txt, 12);
    txtPunkty = txtLine(txt, 16);
    loading.addField();
}

void TWynikiKonkursuPosluszenstwa::prepare() {
    const TKonkursPosluszenstwa& k = konkursPosluszenstwa;
    licznik = k.trafione;
    opponents.clear();
    for (int i = 0; i < 19; ++i)
        opponents.push_back(Rand(0, k.maxscore));
    miejsce = contestPlace(k.punkty, opponents);
    if (miejsce == 1) game.poziomKonkursu[static_cast<std::size_t>(gameTime.konkurs)] = gameTime.rodzaj + 1;
}

void TWynikiKonkursuPosluszenstwa::mainLoop(TEkran& beneath) {
    ekran = &beneath;
    prepare();
    runResultsWindow(*this, "TWynikiKonkursuPosluszenstwa");
    konkursPosluszenstwa.dFade = 1;
}

void TWynikiKonkursuPosluszenstwa::drawLines() const {
    const TKonkursPosluszenstwa& k = konkursPosluszenstwa;
    SetImageFont(aklatan24);
    drawResultLine(txtTytul, 210, 255, 255, 0);
    SetImageFont(aklatan20);
    drawResultLine(txtPunkty + ": " + std::to_string(k.punkty), 270, 255, 255, 255);
    drawResultLine(txtTrafione + ": " + std::to_string(k.trafione), 315, 255, 255, 255);
    // Missed tricks are the set tasks less the ones hit: 8 tasks with 5 hit show 3.
    drawResultLine(txtNieTrafione + ": " + std::to_string(static_cast<int>(k.zadania.size()) - k.trafione),
                   350, 255, 255, 255);
    SetImageFont(aklatan24);
    drawResultLine(txtMiejsce + ": " + std::to_string(miejsce), 430, 0, 255, 255);
}
