/*
 * Drives in-process screens through a frame hook. Each frame, onFrame records the innermost loop,
 * answers an open message box or question when answering is on, and otherwise runs at most one
 * queued step. wait, step, click, clickOn and press only queue steps. reset must come first, since
 * it installs the hook and clears the shared queues and records.
 */
#include "support/ScreenDriver.h"

#include <stdexcept>

#include "frame/Dump.h"
#include "frame/Fonts.h"
#include "frame/MyWindow.h"
#include "frame/PopUp.h"
#include "frame/YesOrNo.h"
#include "frame/screen.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"
#include "platform/Input.h"

namespace driver {

bool openScreens() {
    SetHeadless(true);
    SetFixedStep(true);
    // Headless mode and the fixed step are set before the graphics open. Fonts and frames are set
    // up only after they open.
    if (!Graphics(800, 600, 0, 60)) return false;
    loadFonts();
    MyWindow::setup();
    popUp.setup();
    yesOrNo.setup();
    return true;
}
std::vector<std::string> popups;
std::vector<std::string> questions;
std::deque<int> answers;
std::vector<std::string> loops;

namespace {
std::deque<Step> steps;
int idleFrames = 0;
bool answering = true;

// Press and release in the same frame.
void tap(int key) {
    InputKey(key, true);
    InputKey(key, false);
}

void onFrame() {
    const std::string inner = TLoopScope::innermost();
    loops.push_back(inner);
    if (answering && inner == "TPopUp") {
        popups.push_back(popUp.tekst);
        tap(KEY_ESCAPE);
        return;
    }
    if (answering && inner == "TYesOrNo") {
        questions.push_back(yesOrNo.txt);
        int yes = 0;
        // With no answer queued, the question gets Escape, which means no.
        if (!answers.empty()) {
            yes = answers.front();
            answers.pop_front();
        }
        tap(yes ? KEY_ENTER : KEY_ESCAPE);
        return;
    }
    if (!steps.empty()) {
        Step s = std::move(steps.front());
        steps.pop_front();
        // Running a step resets the idle count, so the 600-frame limit counts frames in a row with
        // nothing queued.
        idleFrames = 0;
        s();
        return;
    }
    // A screen that should have closed by now ends the test instead of hanging it.
    if (++idleFrames > 600) throw std::runtime_error("the screen did not close");
}
}  // namespace

void reset(bool answerPopUps) {
    SetFrameHook(&onFrame);
    answering = answerPopUps;
    steps.clear();
    popups.clear();
    questions.clear();
    answers.clear();
    loops.clear();
    idleFrames = 0;
}

void wait(int frames) {
    for (int i = 0; i < frames; ++i)
        steps.push_back([] {});
}

void step(Step s) {
    steps.push_back(std::move(s));
}

void click(int x, int y) {
    // The press and the release fall on separate frames, followed by two empty frames.
    steps.push_back([x, y] {
        InputMouseMove(x, y);
        InputMouseButton(1, true);
    });
    steps.push_back([] { InputMouseButton(1, false); });
    wait(2);
}

void clickOn(const std::string& id, int n) {
    steps.push_back([id, n] {
        int x = 0, y = 0;
        // The hotspot is looked up when the step runs, not when it is queued, so it must be
        // visible by then.
        if (!findHotspot(id, n, x, y)) throw std::runtime_error("nothing named " + id + " on the screen");
        InputMouseMove(x, y);
        InputMouseButton(1, true);
    });
    steps.push_back([] { InputMouseButton(1, false); });
    wait(2);
}

void press(int key) {
    steps.push_back([key] { InputKey(key, true); });
    steps.push_back([key] { InputKey(key, false); });
    wait(2);
}
}  // namespace driver
