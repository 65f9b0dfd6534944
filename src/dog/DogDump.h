#pragma once
// The dog and the clock in the automation state dump.
#include <nlohmann/json.hpp>

// {"dog": ..., "time": ...}
nlohmann::json dogDump();
// Adds them under "game" of every state dump; called once at start-up.
void registerDogDump();
