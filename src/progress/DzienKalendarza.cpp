/*
 * Makes a calendar day numbered after the days in game.dni, with the next scheduled contest and
 * either the start remark (first day) or a random one.
 */
#include "progress/DzienKalendarza.h"

#include "datafiles/TekstManager.h"
#include "dog/GameTime.h"
#include "progress/Game.h"

// Takes the schedule's first entry as today's contest and kind, refilling the schedule if it is
// empty before and after removing that entry.
void przyporzadkujKonkurs() {
    if (gameTime.najblizsze.empty()) gameTime._stworzNajblizsze();
    const auto today = gameTime.najblizsze.front();
    gameTime.najblizsze.erase(gameTime.najblizsze.begin());
    gameTime._stworzNajblizsze();
    gameTime.konkurs = today->konkurs;
    gameTime.rodzaj = today->rodzaj;
}

DzienKalendarzaRef createCalendarDay() {
    auto day = std::make_shared<TDzienKalendarza>();
    day->nr = static_cast<int>(game.dni.size()) + 1;
    przyporzadkujKonkurs();
    day->txt = game.dni.empty() ? tekstManager.getKalendarzStartTxt() : tekstManager.getKalendarzRandomTxt();
    return day;
}
