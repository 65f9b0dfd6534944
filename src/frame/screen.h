#pragma once
// Screens and the one modal loop that runs every screen and pop-up.
#include <optional>
#include <string>
#include <type_traits>

#include "frame/Frame.h"
#include "gui/Mouse.h"
#include "platform/Graphics.h"
#include "platform/Input.h"

// Base of every full-screen state. A pop-up receives the screen beneath as a
// TEkran and draws it first, so that screen stays visible, frozen.
class TEkran {
  public:
    virtual ~TEkran() = default;
    virtual int draw() { return 0; }
    virtual int update() { return 0; }
};

// Draws the screen a modal one opens over (nothing when there is none); the
// texts it draws are marked as beneath, so layout checks read only the top screen's.
void drawBeneath(TEkran* screen);

// Names the innermost running loop for as long as it runs (the call stack is
// the screen stack; this mirrors it for diagnostics and the state dump).
class TLoopScope {
  public:
    explicit TLoopScope(const char* className);
    ~TLoopScope();
    TLoopScope(const TLoopScope&) = delete;
    TLoopScope& operator=(const TLoopScope&) = delete;

    // Class name of the innermost running loop, "" when none runs.
    static std::string innermost();
};

// Work done at the start of every frame of every loop, before the screen updates.
void beginLoopFrame();

namespace detail {
template <class S>
bool drawsMouse(S& screen) {
    if constexpr (requires { screen.czyRysowacMysz(); }) {
        return screen.czyRysowacMysz();
    } else {
        return true;
    }
}
}  // namespace detail

// Runs `screen` until `leave()` returns a result: each frame Cls, frame timing,
// mouse update, the screen's update and draw, the pointer, Flip; then the exit
// test. On leaving, keys and mouse are flushed so the click or key that closed
// the screen does not act on the screen beneath.
template <class Screen, class Leave>
auto modalLoop(Screen& screen, const char* className, Leave&& leave) {
    TLoopScope scope(className);
    for (;;) {
        Cls();
        updateFrameTiming();
        beginLoopFrame();
        mouse.update();
        screen.update();
        screen.draw();
        if (detail::drawsMouse(screen)) mouse.draw();
        Flip(-1);
        if (auto result = leave()) {
            FlushMouse();
            FlushKeys();
            return *result;
        }
    }
}
