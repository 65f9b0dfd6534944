#include <iostream>
#include <string>

#include "Commands.h"

int main(int argc, char** argv) {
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
        const int code = command.run(args);
        std::cout.flush();
        return code;
    }
    std::cerr << "merrow-tool: unknown command " << name << "\n\n" << usageText();
    return kExitUsage;
}
