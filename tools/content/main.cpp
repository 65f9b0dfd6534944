// merrow-content <content folder> <game folder>
//
// Builds the game's content from its sources: only what is missing or out of date, one line
// per file written, nothing when all is current. Exits non-zero naming the broken source.
#include <cstdio>
#include <exception>

#include "Build.h"
#include "Rules.h"

using namespace content;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: merrow-content <content folder> <game folder>\n");
        return 2;
    }
    std::vector<std::string> errors;
    try {
        const fs::path gameDir = argv[2];
        for (const char* folder : {"data", "txt", "gfx", "fonts", "sfx"})
            fs::create_directories(gameDir / folder);
        Plan plan(argv[1], gameDir);
        for (const Rule& rule : contentRules()) {
            try {
                rule.plan(plan);
            } catch (const std::exception& e) {
                plan.error(std::string(rule.name) + ": " + e.what());
            }
        }
        errors = plan.errors();
        std::error_code ec;
        fs::path tool = fs::read_symlink("/proc/self/exe", ec);
        if (ec) tool = argv[0];
        runJobs(plan, tool, errors);
    } catch (const std::exception& e) {
        errors.push_back(e.what());
    }
    for (const std::string& error : errors)
        std::fprintf(stderr, "merrow-content: error: %s\n", error.c_str());
    return errors.empty() ? 0 : 1;
}
