/*
 * Frame timers, each listed in a shared registry while it lives. Each Update reads the clock once,
 * stores the milliseconds since the previous call and counts frames in one-second windows.
 */
#include "frame/DeltaTime.h"

#include "platform/Clock.h"

#include <algorithm>

TDeltaTime deltaTime;

namespace {
// Built on first use, so the global deltaTime can register itself during static construction,
// whatever order the globals are built in.
std::vector<TDeltaTime*>& allTimers() {
    static std::vector<TDeltaTime*> list;
    return list;
}
}  // namespace

TDeltaTime::TDeltaTime() {
    allTimers().push_back(this);
}

void TDeltaTime::Destroy() {
    auto& list = allTimers();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

const std::vector<TDeltaTime*>& TDeltaTime::timers() {
    return allTimers();
}

std::unique_ptr<TDeltaTime> TDeltaTime::Create(float fps) {
    auto t = std::make_unique<TDeltaTime>();
    t->SetFPS(fps);
    return t;
}

void TDeltaTime::Update() {
    const int now = ClockMs();
    CurrTime = now;
    ElapsedTime = now - OldTime;
    OldTime = now;
    if (CheckTime < now) {
        // A new second starts: report the frames of the one just finished.
        CheckTime = now + 1000;
        CurrFps = FPSCounter;
        FPSCounter = 0;
    } else {
        ++FPSCounter;
    }
}

void TDeltaTime::SetFPS(float fps) {
    dFps = fps;
    // Target frame length in ms: 60 fps gives 16.67, so a 33 ms frame makes CurrDelta about 2.
    dDelta = 1000.0f / fps;
}
