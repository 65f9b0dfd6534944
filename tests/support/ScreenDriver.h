#pragma once
// Plays the player for tests that run screens in the test process: steps run
// one per frame boundary of whatever loop is running, and (unless the test
// answers them itself) every message box or yes/no question that opens is
// read and answered at once.
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace driver {
// Opens what in-process screens need: headless graphics on the virtual clock,
// the game's fonts, window frames, the message box and the yes/no question.
// False when the graphics cannot be opened.
bool openScreens();

using Step = std::function<void()>;

// Message boxes and questions shown since the last reset(), in order.
extern std::vector<std::string> popups;
extern std::vector<std::string> questions;
// Answers to the next questions (1 yes, 0 no); no answer queued means no.
extern std::deque<int> answers;
// The innermost running loop at each frame boundary since the last reset().
extern std::vector<std::string> loops;

// Installs the frame hook and forgets every step, answer and record. With
// `answerPopUps` off, message boxes and questions get the steps like any screen.
void reset(bool answerPopUps = true);

void wait(int frames);
void step(Step s);
// A left press and release at (x, y), then two quiet frames.
void click(int x, int y);
// The same on the n-th visible hotspot with this id (a GUI widget or a scene hotspot).
void clickOn(const std::string& id, int n = 1);
void press(int key);
}  // namespace driver
