#pragma once
// Tricks: the catalogue of tricks a dog can learn (data/sztuczki.dat), their
// icons, and a lesson in progress.
#include <memory>
#include <string>
#include <vector>

#include "gui/Dim.h"
#include "platform/Image.h"

class TSztuczka {
  public:
    int nr = 0;  // 1-based position in the catalogue
    std::string id;
    ImageRef img;  // the icon, centred handle
    float ds = 1, s = 1;
    std::string title;
    int score = 0;         // the trick's value in the obedience contest
    std::string animName;  // the chain of trick animations, separated by spaces
    TDim dim, dDim;        // the icon's place and the place it moves to

    // The icon at `dim`, scaled by k x s.
    void draw(float k) const;
    // The mouse is inside the icon's box scaled by k, and no trick is being performed.
    bool over(float k) const;
    // The same box, whatever the dog does.
    bool over2(float k) const;
    // One frame of the icon's growth and flight.
    void update();
    // The icon's width and height into `dim`.
    void countDimensions();
};
using SztuczkaRef = std::shared_ptr<TSztuczka>;

// A trick being learned: progress up to 100, where it becomes known.
class TNauka {
  public:
    float poziom = 0;
    SztuczkaRef trick;
};
using NaukaRef = std::shared_ptr<TNauka>;

// Every trick, in catalogue order.
extern std::vector<SztuczkaRef> sztuczki;

// Reads the catalogue (once, at start-up).
void loadSztuczki(const std::string& path = "data/sztuczki.dat");

// The trick whose id matches regardless of letter case, or none; each
// comparison is logged.
SztuczkaRef findSztuczka(const std::string& id);

// The trick commanded by a sequence of command buttons (0 to 5, in click
// order), or "" when the sequence commands none.
std::string trickForCommands(const std::vector<int>& buttons);
