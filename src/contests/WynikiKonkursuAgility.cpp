/*
 * Fills the results window for the agility contest. prepare copies the finished run's counts, time
 * and points out of konkursAgility, draws nineteen opponent scores and asks contestPlace for the
 * player's place. mainLoop then hands the object to runResultsWindow over the contest screen, and
 * drawLines supplies its text. A first place records gameTime.rodzaj + 1 as the current contest's
 * level in game.poziomKonkursu.
 */
#include "contests/WynikiKonkursuAgility.h"

#include <algorithm>
#include <optional>

#include "contests/ContestAward.h"
#include "contests/ContestRules.h"
#include "contests/KonkursAgility.h"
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

TWynikiKonkursuAgility wynikiAgility;

void TWynikiKonkursuAgility::setup() {
    gui = loadGui("data/gui_wyniki.gui");
    auto txt = loadTxtFile("txt/konkursAgility.txt");
    txtPrzeszkody = txtLine(txt, 4);
    txtPrzebyte = txtLine(txt, 5);
    txtOminiete = txtLine(txt, 6);
    txtCzas = txtLine(txt, 11);
    txtTytul = txtLine(txt, 8);
    txtPunkty = txtLine(txt, 9);
    txtMiejsce = txtLine(txt, 10);
    loading.addField();
}

void TWynikiKonkursuAgility::prepare() {
    const TKonkursAgility& k = konkursAgility;
    przeszkody = k.przeszkody;
    przeszkodyPrzebyte = k.przeszkodyPrzeskoczone;
    przeszkodyOminiete = k.przeszkodyOminiete;
    czas = k.czas;
    punkty = k.punkty;
    opponents.clear();
    // The opponents' ceiling is 80 % of the course's points, truncated, but never under the lower
    // bound 2 passed to Rand: maxPoints 30 gives 24, and maxPoints 2 gives 1.6, cut to 1 and
    // raised to 2.
    const int best = std::max(2, static_cast<int>(k.maxPoints * 0.8));
    for (int i = 0; i < 19; ++i)
        opponents.push_back(Rand(2, best));
    miejsce = contestPlace(punkty, opponents);
    if (miejsce == 1) game.poziomKonkursu[static_cast<std::size_t>(gameTime.konkurs)] = gameTime.rodzaj + 1;
}

void TWynikiKonkursuAgility::mainLoop(TEkran& beneath) {
    ekran = &beneath;
    prepare();
    runResultsWindow(*this, "TWynikiKonkursuAgility");
}

void TWynikiKonkursuAgility::drawLines() const {
    SetImageFont(aklatan24);
    drawResultLine(txtTytul, 210, 255, 255, 0);
    SetImageFont(aklatan20);
    drawResultLine(txtPrzeszkody + ": " + std::to_string(przeszkody), 250, 255, 255, 255);
    drawResultLine(txtPrzebyte + ": " + std::to_string(przeszkodyPrzebyte), 280, 255, 255, 255);
    drawResultLine(txtOminiete + ": " + std::to_string(przeszkodyOminiete), 310, 255, 255, 255);
    // The time line is formatted by the contest itself, not from the copied czas.
    drawResultLine(txtCzas + ": " + konkursAgility.timeText(), 340, 255, 255, 255);
    drawResultLine(txtPunkty + ": " + std::to_string(punkty), 370, 255, 255, 255);
    SetImageFont(aklatan24);
    drawResultLine(txtMiejsce + ": " + std::to_string(miejsce), 430, 0, 250, 250);
}
