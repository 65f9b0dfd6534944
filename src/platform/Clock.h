#pragma once
// Time: a monotonic millisecond clock, sleeping, and the virtual clock used by
// deterministic runs (frame n is at floor(n * 1000 / 60) ms and nothing sleeps).

// Milliseconds since the program started (or the virtual time in fixed-step mode).
int ClockMs();
// Sleeps n milliseconds; returns at once in fixed-step mode.
void Delay(int ms);

// Switches the virtual clock on or off. Off by default.
void SetFixedStep(bool on);
bool FixedStep();

// Frames presented so far (each Flip counts one). Drives the virtual clock.
long FrameCount();
// Called by Flip once per presented frame.
void AdvanceFrame();
