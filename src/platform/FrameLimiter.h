#pragma once

// Paces windowed frames at a rate without a display to wait for. The period is
// 1000 div rate milliseconds; the remainder (1000 - period * rate) accumulates
// per frame and adds one millisecond each time it reaches the rate, so 60 Hz
// gives 16, 17, 17, 16, 17, 17, ... A frame that is late moves the target to
// the present instead of trying to catch up.
class TFrameLimiter {
  public:
    // Sets the rate (frames per second, 60 when not positive) and starts the
    // target at now.
    void reset(int rate, int now);
    // Advances the target by one frame and returns how long to sleep (0 when the
    // target already lies at or behind now, in which case it becomes now).
    int step(int now);

    int target() const { return target_; }
    int rate() const { return rate_; }

  private:
    int rate_ = 60;
    int period_ = 16;
    int remainder_ = 40;
    int accumulated_ = 0;
    int target_ = 0;
};
