#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Text.h"

// Log lines (standard output) written while f runs.
template <typename F>
std::vector<std::string> logLines(F f) {
    testing::internal::CaptureStdout();
    f();
    std::string out = testing::internal::GetCapturedStdout();
    std::vector<std::string> lines = Split(out, "\n");
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

// A fresh scratch folder named after the running test.
inline std::string scratchDir() {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    const std::string dir =
        std::string(MERROW_TEST_TMP) + "/datafiles_" + info->test_suite_name() + "_" + info->name();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}
