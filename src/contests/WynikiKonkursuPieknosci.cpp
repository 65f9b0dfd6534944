/*
 * Scores the beauty contest once its play is over. prepare turns three of the dog's needs and the
 * hit count into three partial scores, sums them and places the sum among nineteen random opponent
 * scores. mainLoop shows the result over the contest screen and then, through finish, sets the
 * contest's dFade to 1 once the window has closed. A first place stores gameTime.rodzaj + 1 for
 * the current contest in game.poziomKonkursu.
 */
#include "contests/WynikiKonkursuPieknosci.h"

#include <optional>

#include "contests/ContestAward.h"
#include "contests/ContestRules.h"
#include "contests/KonkursPieknosci.h"
#include "datafiles/TxtFile.h"
#include "dog/Dog.h"
#include "dog/GameTime.h"
#include "frame/Fonts.h"
#include "frame/Frame.h"
#include "frame/Loading.h"
#include "frame/MyWindow.h"
#include "frame/screen.h"
#include "gui/Paragraph.h"
#include "platform/Graphics.h"
#include "platform/Random.h"
#include "progress/Game.h"

TWynikiKonkursuPieknosci wynikiPieknosci;

void TWynikiKonkursuPieknosci::setup() {
    gui = loadGui("data/gui_wyniki.gui");
    auto txt = loadTxtFile("txt/konkurspieknosci.txt");
    txtPunkty1 = txtLine(txt, 4);
    txtPunkty2 = txtLine(txt, 5);
    txtPunkty3 = txtLine(txt, 6);
    txtTytul = txtLine(txt, 8);
    txtSuma = txtLine(txt, 9);
    txtMiejsce = txtLine(txt, 10);
    loading.addField();
}

void TWynikiKonkursuPieknosci::prepare(int hits) {
    licznik = hits;
    opponents.clear();
    for (int i = 0; i < 19; ++i)
        opponents.push_back(Rand(2, maxPoints));
    const DogRef dog = game.dog;
    // Without a dog every need reads as 0, so only the hits score.
    const auto need = [&](int i) {
        return dog ? static_cast<int>(dog->potrzeba[static_cast<std::size_t>(i)]) : 0;
    };
    // Integer division throughout: needs 7, 5 and 6 at 85, 70 and 55 with 10 hits give 8, (7 + 5)
    // / 2 = 6 and 3, a sum of 17.
    punkty1 = need(7) / 10;
    punkty2 = (need(5) / 10 + need(6) / 10) / 2;
    punkty3 = hits / 3;
    suma = punkty1 + punkty2 + punkty3;
    miejsce = contestPlace(suma, opponents);
    if (miejsce == 1) game.poziomKonkursu[static_cast<std::size_t>(gameTime.konkurs)] = gameTime.rodzaj + 1;
}

void TWynikiKonkursuPieknosci::mainLoop(int hits, TEkran& beneath) {
    ekran = &beneath;
    prepare(hits);
    runResultsWindow(*this, "TWynikiKonkursuPieknosci");
    finish();
}

void TWynikiKonkursuPieknosci::drawLines() const {
    SetImageFont(aklatan24);
    drawResultLine(txtTytul, 210, 255, 255, 0);
    SetImageFont(aklatan20);
    drawResultLine(txtPunkty1 + ": " + std::to_string(punkty1), 265, 255, 255, 255);
    drawResultLine(txtPunkty2 + ": " + std::to_string(punkty2), 300, 255, 255, 255);
    drawResultLine(txtPunkty3 + ": " + std::to_string(punkty3), 335, 255, 255, 255);
    drawResultLine(txtSuma + ": " + std::to_string(suma), 380, 255, 255, 255);
    SetImageFont(aklatan24);
    drawResultLine(txtMiejsce + ": " + std::to_string(miejsce), 430, 0, 255, 255);
}

void TWynikiKonkursuPieknosci::finish() {
    konkursPieknosci.dFade = 1;
}
