#pragma once
#include <string>

// The log is standard output, one line per call.
void Log(const std::string& line);
// Sends the log to standard error instead (for tools whose standard output
// carries their results), or back to standard output.
void LogToStandardError(bool on);
