#pragma once
// Command-line options and the automation interface: scripts that drive the
// game through its own input state, screenshots and state dumps.
#include <optional>
#include <string>
#include <vector>

#include "frame/Dump.h"

struct TLaunchOptions {
    bool window = false;     // windowed, as "screen.txt" does
    bool screenTxt = false;  // "screen.txt" exists in the folder the game was started from
    bool headless = false;
    bool fixedStep = false;
    bool drawAll = false;  // a headless script run draws every frame, not only those it looks at
    std::optional<int> seed;
    std::string userDir;
    std::string dataDir;
    std::string script;
    std::string lang;      // "pl" or "en" from --lang; empty: the stored choice
    std::string startDir;  // the folder the game was started from; script paths are relative to it
};

extern TLaunchOptions launch;

// Parses the command line into `out`. Returns -1 to go on, otherwise the exit
// code to end with at once (after --help, --version or a bad option); `message`
// is what to print then.
int parseCommandLine(const std::vector<std::string>& args, TLaunchOptions& out, std::string& message);
std::string usageText();

// One script command.
struct TScriptCommand {
    enum Kind {
        Wait,
        Move,
        Click,
        RClick,
        Hold,
        Key,
        Type,
        Shot,
        Dump,
        Quit,
        ClickOn,
        TryClickOn,
        NewGame,
        HoldOn,
        Clock
    } kind;
    int x = 0, y = 0, n = 0;  // n: frames, or which of the hotspots with an id (from 1)
    int key = 0;
    std::string text;  // file name, the characters to type, a hotspot's id, or a breed id
    std::string name;  // the new dog's name (newgame)
    int line = 0;
};

// Parses a script. On a line it cannot read returns false with a message
// naming the line.
bool parseScript(const std::string& text, std::vector<TScriptCommand>& out, std::string& error);
// The virtual-key code for a key name of the `key` command, 0 when unknown.
int scriptKeyCode(const std::string& name);

// Installs the script (if any) so it runs at frame boundaries.
void automationStart(std::vector<TScriptCommand> commands);
// The script command `newgame BREED NAME`: a new game with a new dog of the
// breed in the garden on calendar day 1, entered as the new-dog screens do.
// When the main menu is running, its loop ends as if the dog had been created there.
void automationNewGame(const std::string& breedId, const std::string& name);
// The world's part of the state dump: place, task, money, belongings, toy, particles.
void registerWorldDump();
