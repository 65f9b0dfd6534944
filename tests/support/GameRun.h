#pragma once
// Runs the built game as a separate process, the way a player or CI would.
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "support/TempFiles.h"

struct GameRun {
    int exitCode = -1;
    std::string output;  // standard output and error together
};

// Runs build/game/merrow headless with the arguments and a script text, in a
// Polish locale unless another is given (the locale picks the language of a
// first start, so the runs do not depend on the machine's).
GameRun runGame(const std::string& dir, const std::string& script,
                const std::vector<std::string>& extraArgs = {}, const std::string& locale = "pl_PL.UTF-8");

// The arguments that make two runs of one script alike: the virtual clock and a fixed seed.
extern const std::vector<std::string> kDeterministic;
// A state dump the script wrote into the run's folder.
nlohmann::json dumpAt(const std::string& dir, const std::string& file);
// The ids of the hotspots a dump lists as visible.
std::set<std::string> visibleIds(const nlohmann::json& dump);
