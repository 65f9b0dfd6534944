/*
 * Keeps program time in file-scope state, either as real milliseconds since static initialisation
 * or, in fixed-step mode, as virtual time derived from the frames advanced.
 */
#include "platform/Clock.h"

#include <chrono>
#include <thread>

namespace {

const std::chrono::steady_clock::time_point programStart = std::chrono::steady_clock::now();
bool fixedStep = false;
long frameCount = 0;

}  // namespace

int ClockMs() {
    // Integer division floors, so frame 1 gives 16 ms and frame 3 gives 50 ms.
    if (fixedStep) return static_cast<int>(frameCount * 1000 / 60);
    auto elapsed = std::chrono::steady_clock::now() - programStart;
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void Delay(int ms) {
    if (fixedStep || ms <= 0) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void SetFixedStep(bool on) {
    fixedStep = on;
}
bool FixedStep() {
    return fixedStep;
}

long FrameCount() {
    return frameCount;
}
void AdvanceFrame() {
    ++frameCount;
}
