#pragma once
#include <memory>
#include <vector>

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

    TDeltaTime();
    ~TDeltaTime() { Destroy(); }
    TDeltaTime(const TDeltaTime&) = delete;
    TDeltaTime& operator=(const TDeltaTime&) = delete;

    // Removes the timer from the list of all timers.
    void Destroy();
    static std::unique_ptr<TDeltaTime> Create(float fps);
    // Every live timer, in creation order.
    static const std::vector<TDeltaTime*>& timers();
    void Update();
    int FPS() const { return CurrFps; }
    float CurrDelta() const { return static_cast<float>(ElapsedTime) / dDelta; }
    void SetFPS(float fps);
};

extern TDeltaTime deltaTime;
