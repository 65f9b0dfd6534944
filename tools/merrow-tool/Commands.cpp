/*
 * Holds the merrow-tool command table, builds the usage text from it, and parses numeric index
 * arguments. toolCommands builds its vector on the first call as a function-local static and
 * returns a reference to it, so usageText and every other caller see the same rows in the same
 * order. Each row's minArgs and maxArgs bound how many arguments may follow the command name.
 */
#include "Commands.h"

#include <climits>

const std::vector<ToolCommand>& toolCommands() {
    // The contact-sheet maximum of 21 leaves room for OUT.png plus twenty more words, such as ten
    // option-value pairs. The render maximum of 10 allows FILE, OUT.png and four option-value
    // pairs.
    static const std::vector<ToolCommand> commands = {
        {"cfg", "FILE PATH [INDEX]", "value INDEX (default 0) of the definition-file entry PATH, as text", 2,
         3, cmdCfg},
        {"cfgf", "FILE PATH [INDEX]", "the same value as a float, in the game's float-to-text form", 2, 3,
         cmdCfgFloat},
        {"cfg-dump", "FILE", "the whole tree of a definition file", 1, 1, cmdCfgDump},
        {"txt", "FILE N", "line N (from 1) of a text table", 2, 2, cmdTxt},
        {"txt-count", "FILE", "the number of lines of a text table", 1, 1, cmdTxtCount},
        {"contact-sheet",
         "OUT.png [--breed ID[,ID...]|all] [--anim NAME] [--screen NAME[,NAME...]|all] [--frames N]",
         "rendered frames of the dogs: every breed standing, one animation over time, or the game's screens",
         1, 21, cmdContactSheet},
        {"save-check", "DIR",
         "whether the dog's save folder DIR holds a loadable save.dat, with its dog, breed, day, cash, items "
         "and photos",
         1, 1, cmdSaveCheck},
        {"b3d", "FILE", "a JSON summary of a B3D model: entities, surfaces, bones, frames", 1, 1, cmdB3d},
        {"render", "FILE OUT.png [--frame F] [--yaw DEG] [--texture PNG] [--size WxH]",
         "renders a B3D model headless into a PNG for review", 2, 10, cmdRender},
    };
    return commands;
}

std::string usageText() {
    std::string text = "usage: merrow-tool COMMAND ARGUMENTS\n\ncommands:\n";
    // Each command takes two lines: its name with its argument pattern, then its help text
    // indented by six spaces.
    for (const auto& c : toolCommands())
        text += std::string("  ") + c.name + " " + c.arguments + "\n      " + c.help + "\n";
    text +=
        "\nexit codes: 0 done, 1 the file is missing or cannot be read or parsed, 2 bad usage\n"
        "Log lines of the game's readers go to standard output before the result.\n";
    return text;
}

bool parseIndex(const std::string& text, int& out) {
    // The empty string is refused. More than nine digits is also refused, so the largest value,
    // 999999999, always fits an int. Leading zeros are accepted: "007" gives 7.
    if (text.empty() || text.size() > 9) return false;
    long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    out = static_cast<int>(value);
    return true;
}
