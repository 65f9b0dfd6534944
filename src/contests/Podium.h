#pragma once
// The podium after every contest: the dog on its place with two dogs of
// random breeds; the winner is handed its trophy.
#include <array>
#include <string>

#include "dog/DogModel.h"
#include "dog/DogModelLoan.h"
#include "frame/screen.h"
#include "platform/Image.h"

class TPodium : public TEkran {
  public:
    ImageRef img;
    float fade = 1, dFade = 0;
    int poziom = 0;                    // the contest level shown
    std::array<DogModelRef, 3> model;  // first, second and third place
    TDogModelLoan dogLoan;             // the live dog model, parked and hidden meanwhile
    int place = 0;
    std::string contestName;

    void setup();
    // Returns at once for a place above 3.
    void mainLoop(int place, const std::string& contestName, int level);
    void prepare(int place, const std::string& contestName, int level);
    int update() override;
    int draw() override;
    void finish();
    // Hands over the contest's trophy.
    void ofiaruj(const std::string& contestName);

  private:
    void _freeModels();
};

extern TPodium podium;
