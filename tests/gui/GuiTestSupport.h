#pragma once
#include <gtest/gtest.h>

#include <string>

#include "gui/FatalError.h"
#include "gui/Gui.h"
#include "platform/Font.h"

// A scratch folder for the files a test writes.
std::string testDir();
// Writes a file (folders must exist) and returns its path.
std::string writeFile(const std::string& name, const std::string& contents);
// A PNG strip of `cells` cells of w x h, each filled with its own colour
// (cellColour(i)), side by side or stacked.
std::string writeStrip(const std::string& name, int w, int h, int cells, bool vertical = false);
unsigned cellColour(int i);  // 0xRRGGBB, never black
// A TrueType file for the tests.
std::string testFontPath();

// Clears the input state, the mouse, the fonts and the clock, makes fatal
// errors throw, and runs the clock in fixed steps.
class GuiTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Parses a definition from text into a new GUI.
    GuiRef parse(const std::string& text);
    // The message of the fatal error the call raises, or "<none>".
    template <class F>
    std::string fatalOf(F&& f) {
        try {
            f();
        } catch (const TFatalError& e) {
            return e.what();
        }
        return "<none>";
    }
    // Places the pointer and the button state for the next update.
    void pointer(int x, int y, bool pressed = false, bool held = false);
    // Advances the fixed-step clock by whole frames.
    void frames(int n);

    FatalErrorHandler previousHandler;
};
