/*
 * Runs the data-file commands: cfg, cfgf and cfg-dump read a definition file, and txt and
 * txt-count read a text table. Each command checks its numeric argument before touching the file.
 * It then opens the file through a helper that returns null on failure, maps null to
 * kExitFileMissing, and prints its single result on standard output. cfg and cfgf share one path
 * and differ only in how the value is turned into text.
 */
#include <iostream>

#include "Commands.h"
#include "datafiles/CfgFile.h"
#include "datafiles/TxtFile.h"
#include "platform/Log.h"
#include "platform/Text.h"

namespace {

// Loads a definition file; null (after the reader's own log line) when it is
// missing or could not be parsed.
std::shared_ptr<TCfgFile> openCfg(const std::string& path) {
    auto file = loadCfgFile(path);
    return file->loaded() ? file : nullptr;
}

std::shared_ptr<TTxtFile> openTxt(const std::string& path) {
    auto file = loadTxtFile(path);
    // On a text table, loaded is a field, not the method used on TCfgFile. This reader gets its
    // own error line here.
    if (!file->loaded) {
        std::cerr << "merrow-tool: cannot read " << path << "\n";
        return nullptr;
    }
    return file;
}

int cfgValue(const ToolArgs& args, bool asFloat) {
    int index = 0;
    // INDEX is optional and stays 0 when absent. It is validated before the file is opened, so a
    // bad index exits with 2 even when the file is also missing.
    if (args.size() > 2 && !parseIndex(args[2], index)) {
        std::cerr << "merrow-tool: INDEX must be a number: " << args[2] << "\n";
        return kExitUsage;
    }
    const auto file = openCfg(args[0]);
    if (!file) return kExitFileMissing;
    // cfgf passes the float through FloatToText, so the printed text follows the game's own float
    // formatting rather than iostream's.
    const std::string value =
        asFloat ? FloatToText(file->getFloat(args[1], index)) : file->getString(args[1], index);
    std::cout << value << "\n";
    return kExitOk;
}

}  // namespace

int cmdCfg(const ToolArgs& args) {
    return cfgValue(args, false);
}

int cmdCfgFloat(const ToolArgs& args) {
    return cfgValue(args, true);
}

int cmdCfgDump(const ToolArgs& args) {
    const auto file = openCfg(args[0]);
    if (!file) return kExitFileMissing;
    // The tree is this command's result: it goes to standard output.
    LogToStandardError(false);
    file->printAll();
    LogToStandardError(true);
    return kExitOk;
}

int cmdTxt(const ToolArgs& args) {
    int n = 0;
    // N is parsed before the file is opened, so a bad N is a usage error whatever the state of the
    // file.
    if (!parseIndex(args[1], n)) {
        std::cerr << "merrow-tool: N must be a number: " << args[1] << "\n";
        return kExitUsage;
    }
    const auto file = openTxt(args[0]);
    if (!file) return kExitFileMissing;
    std::cout << txtLine(file, n) << "\n";
    return kExitOk;
}

int cmdTxtCount(const ToolArgs& args) {
    const auto file = openTxt(args[0]);
    if (!file) return kExitFileMissing;
    std::cout << file->lines() << "\n";
    return kExitOk;
}
