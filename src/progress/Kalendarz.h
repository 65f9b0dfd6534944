#pragma once
// The calendar over the frozen main screen: today's page with its remark and
// photos, leafing through the past days, today's contest and the next four,
// and the summary of the levels reached in each kind of contest.
#include <array>
#include <string>

#include "frame/screen.h"
#include "gui/Gui.h"
#include "progress/DzienKalendarza.h"

class TKalendarz : public TEkran {
  public:
    GuiRef gui;  // data/gui_kalendarz.gui: "ok", "prev", "next", "foto", "konkursy"
    FotoRef overFoto;
    float overAlpha = -1;
    std::string tytul, konkursyTxt, dniZycia, dzisiejszyKonkurs, fotyDzisiaj;
    std::array<std::string, 4> dTxt;  // the four upcoming days' labels
    DzienKalendarzaRef aktDay;        // the page shown
    TEkran* ekran = nullptr;          // the screen beneath (the main screen)

    // Texts and the GUI (once, at start-up).
    void setup();
    // A new page for the game in progress: numbered after the pages lived so
    // far, with today's contest from the schedule and the opening remark on
    // the first day, a random remark afterwards.
    DzienKalendarzaRef createNewDay();
    // The schedule moves on by a day: the first upcoming day becomes today's
    // contest and a new one is drawn at the end. Returns `day` as it was.
    DzienKalendarzaRef przyporzadkujKonkurs(const DzienKalendarzaRef& day);
    void prepare();
    // Over `beneath` until "ok" or Escape.
    void mainLoop(TEkran& beneath);
    void nextDay();
    void prevDay();
    // The remark with the dog's name and breed filled in.
    static std::string przetworz(const std::string& text);
    int update() override;
    int draw() override;

    void _updateGui();
    void _updateOver();
    void _drawNajblizsze();
    void _drawAktualny();
    void _drawDzisiejszy();
    void _drawAktualnyFoty();
    void _drawOverFoto();

    // The page's first four photos' thumbnail boxes: x = 210 + 50 i, y = 300, 40 x 30.
    static int thumbnailX(int i) { return 210 + 50 * i; }

  private:
    int _pageIndex() const;
};

extern TKalendarz kalendarz;

// The page's day count: `text` with "#DZIEN#" replaced by the day, or, for a
// text without it, the day, ". " and the text.
std::string dayCountText(int day, const std::string& text);
