#pragma once
// One page of the calendar: a remark, the day's number and the photos taken that day.
#include <memory>
#include <string>
#include <vector>

#include "progress/Foto.h"

class TDzienKalendarza {
  public:
    std::string txt;
    int nr = 0;  // 1 for the first day
    std::vector<FotoRef> zdjecia;
};
using DzienKalendarzaRef = std::shared_ptr<TDzienKalendarza>;

// A new calendar page for the game in progress: numbered after the pages lived
// so far, with today's contest taken from the schedule and the opening remark
// on the first day, a random one afterwards.
DzienKalendarzaRef createCalendarDay();
// Moves the schedule on by one day: the first upcoming day becomes today's
// contest and a new day is drawn at the end.
void przyporzadkujKonkurs();
