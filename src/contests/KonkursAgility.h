#pragma once
// The agility contest: the dog runs in place while a course of obstacles
// scrolls under it, with parallax trees and clouds behind. The button of the
// coming obstacle clicked in time makes the dog take it and score.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "contests/ElementTla.h"
#include "dog/DogModelLoan.h"
#include "frame/screen.h"
#include "gui/Gui.h"
#include "platform/Image.h"
#include "progress/TrackObject.h"

// The highlight ring over the button of the coming obstacle.
class TObwodka {
  public:
    static inline ImageRef img;
    int x = 0, y = 0;
    float a = 0, da = 1;
    void update();
    void draw() const;
};
using ObwodkaRef = std::shared_ptr<TObwodka>;

class TKonkursAgility : public TEkran {
  public:
    static constexpr float kDogX = 400;  // where the dog runs on the screen
    static constexpr float kBaseSpeed = 4.0f;

    GuiRef gui;   // the obstacle buttons
    GuiRef gui1;  // its "ok" starts the race
    float fade = 1, dFade = 0;
    std::string state = "BEGIN";                        // BEGIN, PREPARE, START, END, WYNIKI, NIC
    std::vector<ImageRef> teren;                        // ground segments, left to right
    std::array<std::vector<OBElementTlaRef>, 2> layer;  // 0 trees, 1 clouds
    float sx = 0, w = 0, wind = -1;
    ObwodkaRef obwodka;
    TDogModelLoan dogLoan;
    float dogY = 0;                     // the model's height on entry, kept while running
    std::vector<TrackObjectRef> track;  // obstacles in course order
    TrackObjectRef firstObst;
    int obstn = -1;
    TrackObjectRef aktPrzeszkoda;
    float runSpeed = 4, baseSpeed = kBaseSpeed;
    float jumpSpeed = 1, dogRunSpeed = 1, walkOnPlankSpeed = 1, walkOnPlank2Speed = 1, circleSpeed = 1;
    float mnoznik = 1;
    int omijaj = 0, blisko = 0, _maPrzebycPrzeszkode = 0;
    int punkty = 0, przeszkody = 0, przeszkodyOminiete = 0, przeszkodyPrzeskoczone = 0, czas = 0;
    int maxPoints = 0;
    int raceTime = 0, licz = 0;
    std::array<std::string, 3> txtSwietnie;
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
    // The button id answering an obstacle id, "" for another.
    static std::string buttonFor(const std::string& obstacleId);
    // The dog's speed factor from its agility trait: 0.8 at 0 to 1.2 at 100.
    static float speedFactor(float agility);
    // "mm:ss:hh" of the race clock.
    std::string timeText() const;

    void _nextObstacle();
    void _takeObstacle();
    void _passObstacle();
    void _updateRace();
    void _updateSideStep();
    void _updateDogAnim();
    void _updateHighlight();
    void _updateClouds();
    void _scroll(float by);
    void _controlButtons();
    void _drawCourse(bool sideStepping);
};

extern TKonkursAgility konkursAgility;
