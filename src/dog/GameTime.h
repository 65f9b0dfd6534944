#pragma once
// Game time and the daily cycle: the calendar date, the clock that counts game
// units (ten per game minute), the day's activity flags and the next contest days.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "frame/Loading.h"

// The date and time of day.
class TData {
  public:
    int day = 1;
    int m = 0;   // minute 0..59
    int h = 12;  // hour 0..23

    // One minute on; returns 1 when a day ended.
    int addMinute();
    int addHour();
    void addDay();
    // "hh:mm"
    std::string time() const;
    // 0 by day, 0.7 at night, linear at dusk (18..20) and dawn (4..6).
    float getDarkness() const;
    static float obliczh(float v) { return 0.7f * v / 2.0f; }
};

// One upcoming contest day.
class TDzien {
  public:
    std::vector<int> fotki;
    int konkurs = 0;  // kind 0..2
    int rodzaj = 0;   // level 0..3
    int n = 0;
};

class TGameTime {
  public:
    TData data;
    int konkurs = 0, rodzaj = 0;
    int bylKonkurs = 0;
    std::vector<std::shared_ptr<TDzien>> najblizsze;
    int units = 0;
    float wahadelko = 0, wsgn = 1;
    int time = 0;
    int minelaMinuta = 0;
    std::array<std::string, 4> dTxt;
    std::string glodnyTxt, spragnionyTxt, kapielTxt;
    int bylSpacer = 0, bylTor = 0, byloGlaskanie = 0, bylaZabawa = 0;

    void setup();
    void startNewGame();
    // Once per frame of the main screen: the sway, and one unit when its moment came.
    void update();
    void addUnit();
    void dodajMinute();
    float GetDarkness() const { return data.getDarkness(); }
    std::string TimeTXT() const { return data.time(); }
    std::string dzisiejszyKonkurs() const;
    void resetCechy();
    void _updateWahadelko();
    std::shared_ptr<TDzien> _stworzPrzyszly() const;
    void _stworzNajblizsze();
};

extern TGameTime gameTime;
// Month names (lines 1..12 of txt/time.txt) and their first three letters.
extern std::array<std::string, 12> monthNames;
extern std::array<std::string, 12> monthShort;
// Level and kind names used by dzisiejszyKonkurs; the contest panel fills them.
extern std::array<std::string, 4> contestLevelNames;
extern std::array<std::string, 3> contestKindNames;

// The current game unit.
inline int currentUnit() {
    return gameTime.units;
}
