#pragma once
// The names of the contest kinds and levels that every text about a contest uses.
#include <array>
#include <string>

class TPanelKonkursu {
  public:
    std::array<std::string, 3> konkursTxt;  // kinds 0 beauty, 1 agility, 2 obedience
    std::array<std::string, 4> rodzajTxt;   // levels 0 to 3

    // Reads txt/konkursy.txt and hands the names to the game clock's contest line.
    void setup();
    // The level name, a blank and the kind name; "" for a kind or level out of range.
    std::string contestName(int kind, int level) const;
};

extern TPanelKonkursu panelKonkursu;
