/*
 * Settles a contest place and draws a contest's help window. `awardContestPlace` pays the prize
 * from `contestPrize` and shows it rising. It lets `applyContestPlace` change
 * `game.poziomKonkursu`, and shows a pop-up over the given screen when a message comes back.
 */
#include "contests/ContestAward.h"

#include <string>

#include "contests/ContestRules.h"
#include "datafiles/TekstManager.h"
#include "frame/Fonts.h"
#include "frame/Frame.h"
#include "frame/MyWindow.h"
#include "frame/PopUp.h"
#include "gui/Paragraph.h"
#include "gui/Rgb.h"
#include "platform/Graphics.h"
#include "progress/Game.h"
#include "world/CashManager.h"
#include "world/Particles.h"

void awardContestPlace(int place, int kind, int level, TEkran& screen) {
    if (place < 1 || place > 3) return;
    // A level outside 0 to 3 gives a prize of 0, which is still paid and shown as "+0$".
    const int prize = contestPrize(place, level);
    cashManager.addCash(prize);
    createTextParticle("+" + std::to_string(prize) + "$", 400, 300, 0, -0.8f, 1, 0, 0.005f, aklatan42,
                       newRGB(0, 0, 0), newRGB(255, 255, 0));
    // Message 0 means no pop-up.
    if (const int message = applyContestPlace(place, kind, level, game.poziomKonkursu))
        popUp.mainLoop(tekstManager.getPopUpText(message), screen);
}

void drawContestHelp(const GuiRef& gui, const std::string& text, int x, int y) {
    if (!gui) return;
    auto ok = gui->getItem("ok");
    // The help window is tied to "ok" being shown, but the GUI is drawn in every case.
    if (ok && ok->_v) {
        MyWindow::draw(2, static_cast<float>(x), static_cast<float>(y), 400, 300, 1.0f);
        SetImageFont(bluehigh14);
        SetColor(107, 66, 38);
        drawParagraph(text, 210, 210, 360, "JUSTIFY");
        resetDrawState();
    }
    gui->draw();
}
