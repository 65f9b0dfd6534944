#include "contests/ContestAward.h"

#include <string>

#include "contests/ContestRules.h"
#include "datafiles/TekstManager.h"
#include "frame/Fonts.h"
#include "frame/PopUp.h"
#include "gui/Rgb.h"
#include "progress/Game.h"
#include "world/CashManager.h"
#include "world/Particles.h"

void awardContestPlace(int place, int kind, int level, TEkran& screen) {
    if (place < 1 || place > 3) return;
    const int prize = contestPrize(place, level);
    cashManager.addCash(prize);
    createTextParticle("+" + std::to_string(prize) + "$", 400, 300, 0, -0.8f, 1, 0, 0.005f, aklatan42,
                       newRGB(0, 0, 0), newRGB(255, 255, 0));
    if (const int message = applyContestPlace(place, kind, level, game.poziomKonkursu))
        popUp.mainLoop(tekstManager.getPopUpText(message), screen);
}
