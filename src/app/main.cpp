// Program entry: reads the command line, then runs start-up and the game.
#include <cstdio>
#include <string>
#include <vector>

#include "app/Automation.h"
#include "app/MainGame.h"
#include "app/Startup.h"
#include "frame/DeltaTime.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Notify.h"

namespace {
// Empty paths and paths starting with '/' come back unchanged. Anything else is joined to `base`,
// so "saves" with base "/srv/run" becomes "/srv/run/saves".
std::string absolute(const std::string& path, const std::string& base) {
    if (path.empty() || path[0] == '/') return path;
    return base + "/" + path;
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string message;
    // A code of 0 or more means the command line has been fully answered. The message goes to
    // stdout for 0 and to stderr otherwise, and the program exits with that code. A negative code
    // means the program goes on.
    const int code = parseCommandLine(args, launch, message);
    if (code >= 0) {
        std::fputs(message.c_str(), code == 0 ? stdout : stderr);
        return code;
    }

    // The start folder is read before the change to the content folder. Relative user, data and
    // script paths are resolved against it, and "screen.txt" is looked for in it.
    launch.startDir = CurrentDir();
    launch.screenTxt = FileType("screen.txt") != 0;
    launch.userDir = absolute(launch.userDir, launch.startDir);
    // With no data folder given, content is read from the executable's folder.
    const std::string dataDir =
        launch.dataDir.empty() ? ExecutableFolder() : absolute(launch.dataDir, launch.startDir);
    if (!ChangeDir(dataDir)) {
        std::fprintf(stderr, "merrow: cannot open the content folder %s\n", dataDir.c_str());
        return 2;
    }

    // The script is read and parsed before any window or audio is set up. An unreadable or invalid
    // script ends the program with code 2.
    std::vector<TScriptCommand> script;
    if (!launch.script.empty()) {
        std::string text, error;
        bool ok = false;
        const std::string path = absolute(launch.script, launch.startDir);
        ok = LoadBytes(path, text);
        if (!ok) {
            std::fprintf(stderr, "merrow: cannot read the script %s\n", path.c_str());
            return 2;
        }
        if (!parseScript(text, script, error)) {
            std::fprintf(stderr, "merrow: %s\n", error.c_str());
            return 2;
        }
    }

    SetHeadless(launch.headless);
    SetFixedStep(launch.fixedStep);
    SetWindowTitle("Merrow");
    deltaTime.SetFPS(60);
    OpenAudio();
    // Automation runs only when a script was given, and it starts before the start-up sequence.
    if (!launch.script.empty()) automationStart(std::move(script));

    // Start-up runs first, and then the game loop from "start". The program ends with code 0 once
    // that loop returns.
    runMainProgram();
    mainGame.mainLoop("start");
    ShowMouse();
    EndProgram(0);
}
