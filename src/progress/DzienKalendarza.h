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
