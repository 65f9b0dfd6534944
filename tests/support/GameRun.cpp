/*
 * Runs the built game in a child process through the shell. The script is written into the run's
 * folder first, and the command changes into that folder, sets the locale and sends standard
 * output and error into output.txt, which is read back once the game ends. dumpAt and visibleIds
 * read the JSON dumps the script leaves there.
 */
#include "support/GameRun.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {
// Each single quote becomes '\'' (close, escaped quote, reopen), so "it's" becomes 'it'\''s'.
std::string quote(const std::string& s) {
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}
}  // namespace

GameRun runGame(const std::string& dir, const std::string& script, const std::vector<std::string>& extraArgs,
                const std::string& locale) {
    writeFile(dir + "/script.txt", script);
    // An empty LC_ALL leaves LANG to pick the locale.
    std::string cmd = "cd " + quote(dir) + " && LANG=" + quote(locale) +
                      " LC_ALL= " + quote(std::string(MERROW_GAME_DIR) + "/merrow") +
                      " --headless --user-dir user --script script.txt";
    for (const auto& a : extraArgs)
        cmd += " " + quote(a);
    cmd += " > output.txt 2>&1";
    GameRun run;
    const int status = std::system(cmd.c_str());
    // -1 when the game did not exit normally, for example when a signal killed it.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.output = readFile(dir + "/output.txt");
    return run;
}

const std::vector<std::string> kDeterministic = {"--fixed-step", "--seed", "1"};

nlohmann::json dumpAt(const std::string& dir, const std::string& file) {
    return nlohmann::json::parse(readFile(dir + "/" + file));
}

std::set<std::string> visibleIds(const nlohmann::json& dump) {
    std::set<std::string> ids;
    for (const auto& h : dump["hotspots"])
        if (h["visible"].get<bool>()) ids.insert(h["id"].get<std::string>());
    return ids;
}
