#pragma once
// The state dump and the hotspot look-up the automation reads: each library
// adds its own keys to the dump.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

using TDumpContributor = std::function<void(nlohmann::json&)>;
// Screens add their section of the dump when they are set up.
void addDumpContributor(TDumpContributor contributor);
// While one lives, new sections are not added: screens set up a second time
// (the content loaded again) keep the sections they added the first time.
class TDumpRegistrationPause {
  public:
    TDumpRegistrationPause();
    ~TDumpRegistrationPause();
    TDumpRegistrationPause(const TDumpRegistrationPause&) = delete;
    TDumpRegistrationPause& operator=(const TDumpRegistrationPause&) = delete;
};
// The screen, frame, clock, cursor, options, user folder and hotspots of the
// last frame, then what every contributor adds.
nlohmann::json stateDump();

// The n-th (from 1) visible hotspot of the last frame whose id matches `id`
// regardless of letter case; false when there is none. (x, y) is its centre.
bool findHotspot(const std::string& id, int n, int& x, int& y);
