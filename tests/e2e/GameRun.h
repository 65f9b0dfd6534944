#pragma once
// Runs the built game as a separate process, the way a player or CI would.
#include <string>
#include <vector>

struct GameRun {
    int exitCode = -1;
    std::string output;  // standard output and error together
};

// A fresh, empty folder under the test scratch folder.
std::string freshDir(const std::string& name);
// Runs build/game/merrow headless with the arguments and a script text.
GameRun runGame(const std::string& dir, const std::string& script,
                const std::vector<std::string>& extraArgs = {});
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& text);
