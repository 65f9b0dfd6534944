#pragma once
// Scratch folders, fixture files and captured log lines for the world tests.
#include <gtest/gtest.h>

#include <string>

class WorldTest : public ::testing::Test {
  protected:
    // A scratch folder named after the running test, emptied for each case.
    std::string dir;

    void SetUp() override;
    // Writes text to dir + "/" + name and returns the full path.
    std::string write(const std::string& name, const std::string& text) const;
    // A w x h PNG in the scratch folder; returns its full path.
    std::string png(const std::string& name, int w, int h) const;
    // Runs f with standard output captured and returns what was written.
    template <class F>
    static std::string captured(F&& f) {
        testing::internal::CaptureStdout();
        f();
        return testing::internal::GetCapturedStdout();
    }
};

// True when the log holds the line exactly.
bool hasLine(const std::string& log, const std::string& line);
