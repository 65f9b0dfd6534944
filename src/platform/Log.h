#pragma once
#include <string>

// The log is standard output, one line per call.
void Log(const std::string& line);
