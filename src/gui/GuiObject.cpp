/*
 * Holds the per-frame behaviour shared by every widget. update hit-tests the pointer against the
 * hit box and applies the keyboard shortcut. It then plays the click sound, runs the kind's
 * updateMe, and finally moves alpha and scale toward their targets at a rate scaled by delta. move
 * and setPosition shift the anchor and the hit box together, so hit tests stay aligned without a
 * call to update().
 */
#include "gui/GuiObject.h"

#include "gui/Delta.h"
#include "gui/Mouse.h"
#include "platform/Graphics.h"
#include "platform/Input.h"

namespace {

std::function<void()>& clickSound() {
    // The sound callback lives in a function-local static, so installing it does not depend on the
    // order in which globals are initialised.
    static std::function<void()> play;
    return play;
}

}  // namespace

void setGuiClickSound(std::function<void()> play) {
    clickSound() = std::move(play);
}

float approach(float value, float target, float step) {
    // A tiny tolerance keeps sums of steps such as 1.0 + 0.05 + 0.05 from
    // missing 1.1 by one rounding error and taking an extra frame.
    constexpr float kSnap = 1e-5f;
    // Example: an alpha of 0.02 fading to 0 with a step of 0.03 lands exactly on 0 instead of
    // -0.01.
    if (value < target) {
        value += step;
        if (value >= target - kSnap) value = target;
    } else if (value > target) {
        value -= step;
        if (value <= target + kSnap) value = target;
    }
    return value;
}

void TGuiObject::move(float dx, float dy) {
    dim.x += dx;
    dim.y += dy;
    // The hit box is shifted by the same amount rather than rebuilt, so a box set by a subclass
    // keeps its shape. The sums are done in double to avoid int overflow.
    dim.x1 = truncInt(static_cast<double>(dx) + dim.x1);
    dim.x2 = truncInt(static_cast<double>(dx) + dim.x2);
    dim.y1 = truncInt(static_cast<double>(dy) + dim.y1);
    dim.y2 = truncInt(static_cast<double>(dy) + dim.y2);
}

void TGuiObject::setPosition(float x, float y) {
    // The offset is truncated to whole pixels. For example, moving to x=10.7 from dim.x=0 moves by
    // 10.
    move(static_cast<float>(truncInt(static_cast<double>(x) - dim.x)),
         static_cast<float>(truncInt(static_cast<double>(y) - dim.y)));
}

void TGuiObject::clear() {
    _v = 1;
    _a = 1;
    _over = 0;
    _clicked = 0;
}

bool TGuiObject::updateMOver(float ox, float oy) {
    // Called first so that a subclass can refresh its box before the test.
    countDims();
    const float mx = static_cast<float>(mouse.x);
    const float my = static_cast<float>(mouse.y);
    // The box is inclusive on every side and shifted by the caller's offset ox, oy.
    return dim.x1 + ox <= mx && mx <= dim.x2 + ox && dim.y1 + oy <= my && my <= dim.y2 + oy;
}

void TGuiObject::update(float ox, float oy) {
    _clicked = 0;
    _over = 0;
    if (_v && _a && updateMOver(ox, oy)) {
        _over = 1;
        _clicked = mouse.leftPressed != 0;
        _holded = mouse.leftHolded != 0;
    }
    // A shortcut works even while the widget is hidden.
    if (_a && _key != 0 && KeyHit(_key) != 0) {
        _clicked = 1;
        _over = 1;
    }
    if (_clicked && clickSound()) clickSound()();
    // The offsets are converted with truncInt, so extreme values saturate instead of overflowing.
    updateClass(truncInt(ox), truncInt(oy));
    updateParams();
}

void TGuiObject::updateClass(int ox, int oy) {
    switch (_class) {
        case GUI_CLASS_BUTTON:
        case GUI_CLASS_TEXT:
        case GUI_CLASS_ANIMATION:
        case GUI_CLASS_TEXT_ENTRY:
            // A subclass whose _class is set to a different code skips its updateMe; the base
            // returns -1 and so never matches.
            if (_class == kindCode()) updateMe(ox, oy);
            break;
        default:
            break;
    }
}

void TGuiObject::updateParams() {
    // Example: wzr 0.03 at delta 2 (30 frames per second) gives a step of 0.06 per frame, so fades
    // last the same time at any frame rate.
    const float step = wzr * delta;
    _scale = approach(_scale, _dScale, step);
    _alpha = approach(_alpha, _dAlpha, step);
}

void TGuiObject::_drawFrame() {
    // The outline is drawn along the integer hit box, and the colour is reset to white afterwards.
    SetColor(255, 0, 0);
    SetAlpha(1);
    SetScale(1, 1);
    const float x1 = static_cast<float>(dim.x1), y1 = static_cast<float>(dim.y1);
    const float x2 = static_cast<float>(dim.x2), y2 = static_cast<float>(dim.y2);
    DrawLine(x1, y1, x2, y1);
    DrawLine(x2, y1, x2, y2);
    DrawLine(x2, y2, x1, y2);
    DrawLine(x1, y2, x1, y1);
    SetColor(255, 255, 255);
}

void TGuiObject::setRGB(int r, int g, int b) {
    // An existing colour is changed in place; a null one, as entryColour gives for -1, is replaced
    // by a new colour.
    if (rgb) {
        rgb->r = r;
        rgb->g = g;
        rgb->b = b;
    } else {
        rgb = newRGB(r, g, b);
    }
}
