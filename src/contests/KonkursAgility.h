#pragma once
// The agility contest: the dog runs in place while a course of obstacles
// scrolls under it, with parallax trees and clouds behind. The button of the
// coming obstacle clicked in time makes the dog take it and score.
#include <array>
#include <string>

#include "contests/AgilityRun.h"
#include "frame/screen.h"
#include "gui/Gui.h"

class TKonkursAgility : public TEkran, public TAgilityRun {
  public:
    GuiRef gui1;  // its "ok" starts the race
    float fade = 1, dFade = 0;
    std::string state = "BEGIN";  // BEGIN, PREPARE, START, END, WYNIKI, NIC
    int przeszkody = 0, czas = 0;
    int maxPoints = 0;
    int raceTime = 0, licz = 0;
    std::string txtPunkty, txtHelp;
    std::array<std::string, 4> txtStart;

    void setup();
    // From the locations panel; returns after the results, the podium and the prize.
    void mainLoop();
    void prepare();
    // The ground, trees, clouds and obstacles of a course of the level.
    void prepareCourse(int level);
    int update() override;
    int draw() override;
    void finish();
    // "mm:ss:hh" of the race clock.
    std::string timeText() const;

    void _updateRace();
    void _controlButtons();
};

extern TKonkursAgility konkursAgility;
