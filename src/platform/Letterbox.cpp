/*
 * Computes the scaled, centred rectangle that a fixed-size frame takes up in the drawable area.
 * Pointer positions are converted both ways in two steps: between window and drawable units, then
 * between that rectangle and frame pixels.
 */
#include "platform/Letterbox.h"

#include <algorithm>
#include <cmath>

TLetterbox TLetterbox::fit(int drawableW, int drawableH, int frameW, int frameH) {
    TLetterbox box;
    if (drawableW <= 0 || drawableH <= 0 || frameW <= 0 || frameH <= 0) return box;
    // The smaller ratio keeps the whole frame visible: for a 1920x1080 drawable and an 800x600
    // frame it is 1.8, giving 1440x1080 at x 240, y 0.
    double scale = std::min(double(drawableW) / frameW, double(drawableH) / frameH);
    // The min keeps rounding from ever making the rectangle larger than the drawable.
    box.w = std::min(drawableW, int(std::lround(frameW * scale)));
    box.h = std::min(drawableH, int(std::lround(frameH * scale)));
    box.x = (drawableW - box.w) / 2;
    box.y = (drawableH - box.h) / 2;
    return box;
}

void TLetterbox::windowToFrame(int wx, int wy, int windowW, int windowH, int drawableW, int drawableH,
                               int frameW, int frameH, int& fx, int& fy) {
    // A missing window size is taken as the drawable size, a 1:1 ratio.
    if (windowW <= 0 || windowH <= 0) {
        windowW = drawableW;
        windowH = drawableH;
    }
    TLetterbox box = fit(drawableW, drawableH, frameW, frameH);
    if (box.w <= 0 || box.h <= 0) {
        fx = fy = 0;
        return;
    }
    double px = double(wx) * drawableW / windowW;
    double py = double(wy) * drawableH / windowH;
    // floor keeps points left of or above the rectangle negative until the clamp; in the example
    // above, drawable x 960 gives (960 - 240) * 800 / 1440 = 400.
    fx = int(std::floor((px - box.x) * frameW / box.w));
    fy = int(std::floor((py - box.y) * frameH / box.h));
    fx = std::clamp(fx, 0, frameW - 1);
    fy = std::clamp(fy, 0, frameH - 1);
}

void TLetterbox::frameToWindow(int fx, int fy, int windowW, int windowH, int drawableW, int drawableH,
                               int frameW, int frameH, int& wx, int& wy) {
    if (windowW <= 0 || windowH <= 0) {
        windowW = drawableW;
        windowH = drawableH;
    }
    TLetterbox box = fit(drawableW, drawableH, frameW, frameH);
    if (box.w <= 0 || box.h <= 0 || drawableW <= 0 || drawableH <= 0) {
        wx = fx;
        wy = fy;
        return;
    }
    // Adding 0.5 aims at the pixel's centre, so mapping the result back lands on the same pixel.
    double px = box.x + (fx + 0.5) * box.w / frameW;
    double py = box.y + (fy + 0.5) * box.h / frameH;
    wx = int(std::floor(px * windowW / drawableW));
    wy = int(std::floor(py * windowH / drawableH));
}
