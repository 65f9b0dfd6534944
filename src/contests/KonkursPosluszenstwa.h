#pragma once
// The obedience contest: trick icons fly from right to left through a target
// circle; while one is inside, clicking the button of the same known trick
// makes the dog perform it and scores the trick's points.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "dog/DogModelLoan.h"
#include "dog/Sztuczka.h"
#include "frame/screen.h"
#include "gui/Dim.h"
#include "gui/Gui.h"
#include "platform/Image.h"

// A flying trick icon.
class TLecacaSztuczka {
  public:
    ImageRef img;
    std::string id;  // the trick's id
    float x = 0, y = 60;
    float a = 0;         // alpha: full in the circle, fading either side
    int sprawdzona = 0;  // answered correctly

    // Flies left by the contest's speed x delta; fully seen in the circle, fading either side.
    void update();
    void draw() const;
};
using LecacaSztuczkaRef = std::shared_ptr<TLecacaSztuczka>;

// A button of a known trick in the row at the bottom.
class TSztuczkaButton {
  public:
    ImageRef img;
    TDim dim;  // centre
    float s = 1;
    SztuczkaRef trick;

    bool over() const;
};
using SztuczkaButtonRef = std::shared_ptr<TSztuczkaButton>;

class TKonkursPosluszenstwa : public TEkran {
  public:
    // The circle's centre and the span in which an icon counts as inside it.
    static constexpr float kCircleX = 400, kCircleY = 60, kInsideFrom = 370, kInsideTo = 430;
    static inline float speed = 1;            // pixels per frame of the flying icons
    static inline LecacaSztuczkaRef wSrodku;  // the icon inside the circle this frame

    ImageRef img, okrag;
    std::string state = "PREPARE";  // PREPARE, GO, WAITING, END
    float fade = 1, dFade = 0;
    GuiRef myGui;  // "exit"
    float txtAlpha = 0;
    int punkty = 0;
    std::vector<SztuczkaRef> tasks;  // tricks the dog is still to perform
    SztuczkaRef aktTrick;
    TDogModelLoan dogLoan;
    std::vector<SztuczkaButtonRef> knownTricks;
    std::vector<LecacaSztuczkaRef> zadania;
    int licznikSztuczek = 0;  // icons not yet past the circle
    int time = 0, counter = 0;
    int trafione = 0;
    int startTime = 0, licz = 0;
    std::string txtDobrze, txtZle, txtStart;
    int help = 1;  // the help is shown at the first contest of a run
    std::array<std::string, 4> txtMaloSztuczek;
    std::string txtNaPewno, txtDoWykonania, txtPunkty, txtPunktyPlus;
    std::array<std::string, 3> txtOdliczanie;  // the countdown before the start
    int maxscore = 0;
    bool wynikiPokazane = false;  // the results were shown (a finished contest, not one left early)

    void setup();
    // From the locations panel; returns after the results, the podium and the prize.
    void mainLoop();
    void prepare();
    // The buttons of the dog's known tricks and the icons of the day's level.
    void prepareTricks(int level);
    int update() override;
    int draw() override;
    void finish();
    // A trick button pressed: right when the icon in the circle is that trick and unanswered.
    void wcisnieto(const TSztuczkaButton& button);
    // The best score an opponent can reach: count draws of 0..2 (level 0), 0..3 (1, 2) or 0..4 (3).
    static int countMaxScore(int count, int level);
    // Icons and speed of a level.
    static int iconsOfLevel(int level);
    static float speedOfLevel(int level);

    void _updateButtons();
    void _updateLecace();
    void _updateAnim();
    void _drawButtons();
    void _drawLecace();
    void _drawCounters();
    void STATE_start();

  private:
    void _rise(const std::string& text, float y, int r, int g, int b, int outR, int outG, int outB,
               float speedY, float scale, float fadeBy);
};

extern TKonkursPosluszenstwa konkursPosluszenstwa;
