#pragma once
// Tricks: the catalogue of tricks a dog can learn, and a lesson in progress.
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

// The trick whose id matches regardless of letter case, or none; each
// comparison is logged.
SztuczkaRef findSztuczka(const std::string& id);
