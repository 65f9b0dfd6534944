#pragma once
#include <string>
#include <vector>

// The tool's commands. Each command is one function taking the arguments after
// its name and returning the exit code; a new command adds its function here and
// a row to toolCommands().

enum ToolExit { kExitOk = 0, kExitFileMissing = 1, kExitUsage = 2 };

using ToolArgs = std::vector<std::string>;

struct ToolCommand {
    const char* name;
    const char* arguments;  // shown in the usage text
    const char* help;
    int minArgs;
    int maxArgs;
    int (*run)(const ToolArgs& args);
};

const std::vector<ToolCommand>& toolCommands();
std::string usageText();

// Parses a whole argument as a non-negative decimal number; false otherwise.
bool parseIndex(const std::string& text, int& out);

// Data files.
int cmdCfg(const ToolArgs& args);
int cmdCfgFloat(const ToolArgs& args);
int cmdCfgDump(const ToolArgs& args);
int cmdTxt(const ToolArgs& args);
int cmdTxtCount(const ToolArgs& args);

// Saves.
int cmdSaveCheck(const ToolArgs& args);

// Dogs.
int cmdContactSheet(const ToolArgs& args);

// Models.
int cmdB3d(const ToolArgs& args);
int cmdRender(const ToolArgs& args);
