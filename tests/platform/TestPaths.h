#pragma once
// Scratch file names for the platform tests. Every test runs in its own
// process and ctest runs them side by side, so the names carry the process
// id: two suites writing "long.wav" at once would otherwise read each
// other's half-written files.
#include <unistd.h>

#include <string>

inline std::string tmpPath(const std::string& name) {
    return std::string(MERROW_TEST_TMP) + "/platform_" + std::to_string(::getpid()) + "_" + name;
}
