#pragma once
#include <functional>
#include <memory>
#include <string>

#include "gui/Dim.h"
#include "gui/Rgb.h"

// Kind codes of the widgets; the code selects the per-frame behaviour.
constexpr int GUI_CLASS_BUTTON = 0;
constexpr int GUI_CLASS_TEXT = 3;
constexpr int GUI_CLASS_ANIMATION = 7;
constexpr int GUI_CLASS_TEXT_ENTRY = 9;

// The base of every widget of a GUI definition.
class TGuiObject {
  public:
    TGuiObject() = default;
    virtual ~TGuiObject() = default;

    std::string _id;  // compared case-insensitively
    int _v = 1;       // visible
    int _a = 1;       // active: reacts to the mouse and its shortcut
    int _class = 0;   // kind code (see above)
    TDim dim;
    float _alpha = 1.0f;
    float _dAlpha = 1.0f;
    float _scale = 1.0f;
    float _dScale = 1.0f;
    RGBRef rgb = newRGB(255, 255, 255);
    int _over = 0;      // pointer over it this frame
    int _clicked = 0;   // clicked this frame
    int _holded = 0;    // left button held while over it
    float wzr = 0.03f;  // per-frame rate of the alpha and scale fades
    int _key = 0;       // keyboard shortcut (virtual-key code), 0 = none
    std::string opis;   // description (tooltip text)

    virtual int isOveredLong() { return 1; }
    virtual void move(float dx, float dy);
    virtual void setPosition(float x, float y);
    virtual void clear();
    virtual bool updateMOver(float ox, float oy);
    virtual void update(float ox, float oy);
    virtual void updateClass(int ox, int oy);
    virtual void updateParams();
    virtual void wygasAlpha() { _dAlpha = 0; }
    virtual void wygasScale() { _dScale = 0; }
    virtual void _drawFrame();
    virtual void draw(float ox, float oy) {}
    virtual void setKey(int key) { _key = key; }
    virtual void setRGB(int r, int g, int b);
    virtual void setState(int visible, int active) {
        _v = visible;
        _a = active;
    }
    // Recomputes the hit box before a hit test; the base keeps it as it is.
    virtual void countDims() {}
    // The kind's own per-frame step, run by updateClass when the kind code is one of the table.
    virtual void updateMe(int ox, int oy) {}

    // The kind code of the object's own class (-1 for the base): updateClass
    // runs updateMe only while _class names it.
    virtual int kindCode() const { return -1; }
    // "BUTTON", "TEXT", "ANIM", "ENTRY"; "OBJECT" for the base.
    virtual const char* widgetName() const { return "OBJECT"; }
};

using GuiObjectRef = std::shared_ptr<TGuiObject>;

// Plays the interface click sound when a widget is clicked; the sound
// subsystem installs it (none = silent).
void setGuiClickSound(std::function<void()> play);

// Moves value toward target by step, stopping exactly at the target.
float approach(float value, float target, float step);
