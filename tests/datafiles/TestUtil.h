#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Text.h"
#include "support/TempFiles.h"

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
    return scratchDir("datafiles_");
}
