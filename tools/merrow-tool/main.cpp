/*
 * Dispatches the first command-line word to the matching entry of toolCommands() and passes the
 * remaining words as ToolArgs. A help word prints usage to standard output and succeeds. A missing
 * or unknown command, or an argument count outside the command's minArgs..maxArgs, prints usage to
 * standard error with kExitUsage. The command's return value becomes the exit status, and any
 * exception it throws becomes a message and kExitFileMissing.
 */
#include <iostream>
#include <string>

#include "Commands.h"
#include "platform/Log.h"

int main(int argc, char** argv) {
    // Standard output carries results only; diagnostics go to standard error.
    LogToStandardError(true);
    if (argc < 2) {
        std::cerr << usageText();
        return kExitUsage;
    }
    const std::string name = argv[1];
    if (name == "help" || name == "--help" || name == "-h") {
        std::cout << usageText();
        return kExitOk;
    }
    const ToolArgs args(argv + 2, argv + argc);
    for (const auto& command : toolCommands()) {
        if (name != command.name) continue;
        const int n = static_cast<int>(args.size());
        if (n < command.minArgs || n > command.maxArgs) {
            std::cerr << "usage: merrow-tool " << command.name << " " << command.arguments << "\n";
            return kExitUsage;
        }
        try {
            const int code = command.run(args);
            std::cout.flush();
            return code;
        } catch (const std::exception& e) {
            // Whatever the file holds, the answer is a named error, never an abort.
            std::cout.flush();
            std::cerr << "merrow-tool: " << command.name << ": " << e.what() << "\n";
            return kExitFileMissing;
        }
    }
    std::cerr << "merrow-tool: unknown command " << name << "\n\n" << usageText();
    return kExitUsage;
}
