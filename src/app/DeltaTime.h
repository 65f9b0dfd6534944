/*
 * The frame timer. CurrDelta gives the elapsed milliseconds as a multiple of one frame at the set
 * rate; for example, 33 ms at 60 fps gives about 2.
 */
#pragma once
#include <memory>

// The frame timer behind `delta` and the frames-per-second count.
class TDeltaTime {
  public:
    int OldTime = 0;
    int ElapsedTime = 0;
    float dFps = 60;
    float dDelta = 1000.0f / 60;
    int CurrFps = 0;
    int FPSCounter = 0;
    int CurrTime = 0;
    int CheckTime = 0;

    static std::unique_ptr<TDeltaTime> Create(float fps);
    void Update();
    int FPS() const { return CurrFps; }
    float CurrDelta() const { return static_cast<float>(ElapsedTime) / dDelta; }
    void SetFPS(float fps);
};

extern TDeltaTime deltaTime;
