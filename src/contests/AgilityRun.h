#pragma once
// What the agility contest and the garden's training track share: obstacles
// scrolling under the dog, who runs in place, with parallax trees and clouds
// behind; the obstacle buttons with the ring over the coming one; the dog
// taking an obstacle whose button was clicked in time, or stepping around it.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "contests/ElementTla.h"
#include "dog/DogModelLoan.h"
#include "gui/Gui.h"
#include "platform/Image.h"
#include "progress/TrackObject.h"

class TDog;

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

class TAgilityRun {
  public:
    static constexpr float kDogX = 400;  // where the dog runs on the screen
    static constexpr float kDogZ = -200, kSideZ = -300;
    static constexpr float kDogY = -60;  // the dog's feet on the lane's middle
    static constexpr float kBaseSpeed = 4.0f;
    static constexpr float kObstacleY = 410;
    static constexpr int kTreeY = 271;

    GuiRef gui;                                         // holds the obstacle buttons
    std::vector<ImageRef> teren;                        // ground segments, left to right
    std::array<std::vector<OBElementTlaRef>, 2> layer;  // 0 trees, 1 clouds
    float sx = 0, w = 0, wind = -1;
    ObwodkaRef obwodka;
    TDogModelLoan dogLoan;
    float dogY = kDogY;                 // the model's height on its running line
    std::vector<TrackObjectRef> track;  // the obstacles of a run in course order
    TrackObjectRef firstObst;           // the coming one, none after the last
    int obstn = -1;
    TrackObjectRef aktPrzeszkoda;  // the one being taken
    float runSpeed = 4, baseSpeed = kBaseSpeed;
    float jumpSpeed = 1, dogRunSpeed = 1, walkOnPlankSpeed = 1, walkOnPlank2Speed = 1, circleSpeed = 1;
    float mnoznik = 1;
    int omijaj = 0;  // side-step phase: 0 on the line, 1 out, 2 alongside, 3 back
    int blisko = 0;  // the coming obstacle is near enough for its button
    int _maPrzebycPrzeszkode = 0;
    int punkty = 0, przeszkodyOminiete = 0, przeszkodyPrzeskoczone = 0;
    std::array<std::string, 3> txtSwietnie;  // cheers for a taken obstacle

    virtual ~TAgilityRun() = default;

    // The button id answering an obstacle id, "" for another.
    static std::string buttonFor(const std::string& obstacleId);
    // The dog's speed factor from its agility trait: 0.8 at 0 to 1.2 at 100.
    static float speedFactor(float agility);

    // Borrows the dog's model and stands it at the start of the lane, small and
    // side-on, still; the dog's tasks are dropped.
    void borrowDog(TDog& dog);
    // Puts the dog's model back as it was and drops the ring.
    void giveDogBack();
    // No obstacle coming, none being taken, no ring, the dog on its line.
    void resetRun();
    // The animation speeds of the dog's breed.
    void takeAnimSpeeds(const TDog& dog);
    // Trees (w / 200, standing at y 271) and clouds (w / 100, y 10 to 140 with
    // their own speed) scattered along the course; the wind blows either way.
    void scatterScenery();
    // Starts the run from the first obstacle of `track`.
    void startRun();

    void _nextObstacle();
    // The dog takes the coming obstacle: points, its animation, a cheer.
    virtual void _takeObstacle();
    void _passObstacle();
    // Near the coming obstacle its button counts; at its distance the dog
    // takes it (button clicked) or steps around it.
    void _approachObstacle();
    // The side-step: out beside the obstacle, along it, back to the line at homeZ.
    void _updateSideStep(float homeZ);
    // Plays the dog's animation at the speed of its kind; true when it ended.
    bool _stepDogAnim();
    void _updateHighlight();
    void _updateClouds();
    // Moves the ground, the trees (0.7) and the clouds (0.5) with the view.
    void _scrollLayers(float by);
    // The obstacle buttons as hotspots; the right one clicked in time marks the obstacle.
    void _controlObstacleButtons(bool running);
    void _drawScenery() const;
    // Picture n of each obstacle on the list, at its place on the course.
    void _drawObstacles(const std::vector<TrackObjectRef>& obstacles, int n) const;
};
