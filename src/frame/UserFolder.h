#pragma once
#include <string>

// The per-user folder for options and saves (forward slashes), set at start-up.
extern std::string userFolder;
