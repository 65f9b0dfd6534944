/*
 * Keeps a millisecond target that advances by the frame period each step, spreading the remainder
 * of 1000 divided by the rate over frames.
 */
#include "platform/FrameLimiter.h"

void TFrameLimiter::reset(int rate, int now) {
    rate_ = rate > 0 ? rate : 60;
    period_ = 1000 / rate_;
    remainder_ = 1000 - period_ * rate_;
    accumulated_ = 0;
    target_ = now;
}

int TFrameLimiter::step(int now) {
    target_ += period_;
    accumulated_ += remainder_;
    if (accumulated_ >= rate_) {
        accumulated_ -= rate_;
        target_ += 1;
    }
    if (target_ > now) return target_ - now;
    target_ = now;
    return 0;
}
