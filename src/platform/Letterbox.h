#pragma once

// Where the fixed-size frame lands inside a window's drawable area: scaled to
// fit, aspect kept, centred between black bars. Also maps pointer positions
// between window coordinates and frame pixels (window coordinates may differ
// from drawable pixels on high-density displays).
struct TLetterbox {
    int x = 0, y = 0, w = 0, h = 0;  // in drawable pixels

    static TLetterbox fit(int drawableW, int drawableH, int frameW, int frameH);

    // A window point to a frame pixel, clamped to the frame.
    static void windowToFrame(int wx, int wy, int windowW, int windowH, int drawableW, int drawableH,
                              int frameW, int frameH, int& fx, int& fy);
    // The window point at the centre of a frame pixel.
    static void frameToWindow(int fx, int fy, int windowW, int windowH, int drawableW, int drawableH,
                              int frameW, int frameH, int& wx, int& wy);
};
