#pragma once
#include <string>

// Shows a modal message box (in headless runs it is only logged).
void Notify(const std::string& text);
// Ends the program at once with the exit code, finishing background file writes
// and closing audio and graphics first.
[[noreturn]] void EndProgram(int code);
