// merrow-content [--only PREFIX]... <content folder> <game folder>
//
// Builds the game's content from its sources: only what is missing or out of date, one line
// per file written, nothing when all is current. Exits non-zero naming the broken source.
#include <cstdio>
#include <exception>
#include <string>

#include "Build.h"
#include "Rules.h"

using namespace content;

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig (under the SVG renderer) keeps its caches until the process ends;
// the leak checker of sanitizer builds is told so.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
// Standard error is for broken sources only: no table of the suppressions used.
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
#endif

int main(int argc, char** argv) {
    // --only limits a run to the outputs under a prefix (tests build small parts).
    std::vector<std::string> only;
    int arg = 1;
    while (arg + 1 < argc && std::string(argv[arg]) == "--only") {
        only.push_back(argv[arg + 1]);
        arg += 2;
    }
    if (argc - arg != 2) {
        std::fprintf(stderr, "usage: merrow-content [--only PREFIX]... <content folder> <game folder>\n");
        return 2;
    }
    std::vector<std::string> errors;
    try {
        const fs::path gameDir = argv[arg + 1];
        for (const char* folder : {"data", "txt", "gfx", "fonts", "sfx"})
            fs::create_directories(gameDir / folder);
        Plan plan(argv[arg], gameDir);
        plan.restrictTo(only);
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
