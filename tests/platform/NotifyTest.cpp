#include <gtest/gtest.h>

#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/Notify.h"

namespace {

TEST(Log, WritesTheLineToStandardOutput) {
    testing::internal::CaptureStdout();
    Log("LOKACJA : SALON");
    Log("");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "LOKACJA : SALON\n\n");
}

TEST(Notify, HeadlessOnlyLogs) {
    SetHeadless(true);
    testing::internal::CaptureStdout();
    Notify("Couldn't load image file: gfx/x.png - program will probably crash!");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Couldn't load image file: gfx/x.png - program will probably crash!\n");
}

TEST(EndProgram, ExitsWithTheCodeAfterFlushing) {
    // Re-run the program for the child: forking a process that holds a GL
    // context and its driver threads can deadlock.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    SetHeadless(true);
    EXPECT_EXIT(
        {
            Graphics(320, 240, 0);
            Log("last words");
            EndProgram(3);
        },
        testing::ExitedWithCode(3), "");
    GTEST_FLAG_SET(death_test_style, "fast");
}

}  // namespace
