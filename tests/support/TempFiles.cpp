/*
 * Test scratch folders under MERROW_TEST_TMP, plus whole-file reads and writes in binary mode.
 */
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/BackgroundWriter.h"

namespace fs = std::filesystem;

std::string freshDir(const std::string& name) {
    const fs::path dir = fs::path(MERROW_TEST_TMP) / name;
    // Anything left from an earlier run is removed, so the folder always starts empty.
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

std::string scratchDir(const std::string& prefix) {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = prefix + info->test_suite_name() + "_" + info->name();
    // Parameterised tests have slashes in their names.
    for (char& c : name)
        if (c == '/') c = '_';
    return freshDir(name);
}

std::string readFile(const std::string& path) {
    // Saves are written in the background; a read sees the newest one.
    BackgroundWriter::drainAll();
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
    const fs::path parent = fs::path(path).parent_path();
    // A bare file name has an empty parent, so no folder is created for it.
    if (!parent.empty()) fs::create_directories(parent);
    std::ofstream(path, std::ios::binary) << bytes;
}
