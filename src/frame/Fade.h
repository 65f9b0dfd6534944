#pragma once
// The black (or white) cover of a screen: its alpha moves each frame toward a
// target, and a screen that fades out leaves once the cover is full and meant
// to stay.

// One frame's step of `value` toward `target` by `speed` per standard frame
// (times `d`, the frame's delta), never past the target (see approach()).
float stepFade(float value, float target, float speed, float d);

// The cover is fully drawn and its target is full: the screen may leave.
inline bool fadedOut(float fade, float dFade) {
    return fade == 1 && dFade == 1;
}
