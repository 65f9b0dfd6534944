#pragma once
// Runs the content tool as a separate process, the way the build does, and reads
// back what it wrote. The including test target defines MERROW_CONTENT_TOOL.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

struct ToolRun {
    int status;
    std::string out, err;
};

inline std::string readWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The tool over `content` into `game`; `only` holds its --only options (may be empty).
inline ToolRun runContentTool(const std::string& only, const std::filesystem::path& content,
                              const std::filesystem::path& game) {
    const std::filesystem::path out = game.string() + ".out", err = game.string() + ".err";
    const std::string command = std::string("'") + MERROW_CONTENT_TOOL + "' " + only + "'" +
                                content.string() + "' '" + game.string() + "' >'" + out.string() + "' 2>'" +
                                err.string() + "'";
    const int raw = std::system(command.c_str());
    ToolRun run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readWholeFile(out), readWholeFile(err)};
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return run;
}

// Every file of a tree with its bytes, by relative path.
inline std::map<std::string, std::string> snapshot(const std::filesystem::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files[std::filesystem::relative(entry.path(), root).generic_string()] =
                readWholeFile(entry.path());
    return files;
}
