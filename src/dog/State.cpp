/*
 * Loads mood definitions into stateDataList and animates each mood icon. A TState starts at
 * (710,550) in START, rising slowly as its alpha fades in. Once alpha reaches 1, it flies along a
 * curve through (400,0) to its slot and stops. MOVE slides an icon along x to a new slot.
 * Rotation, scale and alpha ease toward their targets in every state, and update returns the hover
 * state so the caller can choose to call drawHover.
 */
#include "dog/State.h"

#include <cmath>

#include "datafiles/CfgFile.h"
#include "datafiles/TxtFile.h"
#include "dog/DogWorld.h"
#include "engine3d/Sprite.h"
#include "frame/Fade.h"
#include "frame/Fonts.h"
#include "frame/MyWindow.h"
#include "gui/Delta.h"
#include "gui/GuiObject.h"
#include "gui/Mouse.h"
#include "gui/Paragraph.h"
#include "platform/Graphics.h"
#include "platform/Text.h"

std::vector<StateDataRef> stateDataList;
ImageRef stateBackImg;
std::string stateHoverCaption;

void freeStates() {
    // Sprites must be freed through FreeEntity; clearing the list then drops the definitions.
    for (const auto& d : stateDataList)
        if (d && d->sprite) FreeEntity(d->sprite);
    stateDataList.clear();
}

void loadStates(const std::string& path, const std::string& txtPath, bool images) {
    // Loaded again (another language), the old moods give back their sprites.
    freeStates();
    auto file = loadCfgFile(path);
    auto txt = loadTxtFile(txtPath);
    stateHoverCaption = txtLine(txt, 33);
    // The count comes from stany::ilosc, and the entries are read as stan1..stanN. Their name and
    // opis values are line numbers into the text file.
    const int n = static_cast<int>(file->getFloat("stany::ilosc"));
    for (int i = 1; i <= n; i++) {
        const std::string p = "stany::stan" + std::to_string(i);
        auto d = std::make_shared<TStateData>();
        d->nr = i;
        d->id = file->getString(p + "::id");
        d->name = txtLine(txt, static_cast<int>(file->getFloat(p + "::name")));
        d->opis = txtLine(txt, static_cast<int>(file->getFloat(p + "::opis")));
        if (images) {
            const std::string img = file->getString(p + "::img");
            // The same file is loaded twice: as a hidden sprite and as a 2D image with a centred
            // handle.
            d->sprite = LoadSprite(img, 1);
            if (d->sprite) d->sprite->HideEntity();
            d->img = LoadImage(img, 6);
            if (d->img) MidHandleImage(d->img.get());
        }
        stateDataList.push_back(d);
    }
    if (images) {
        stateBackImg = LoadImage("gfx/gui/stany/back.png", 6);
        if (stateBackImg) MidHandleImage(stateBackImg.get());
    }
}

// The comparison ignores case and returns the first match, or nullptr when no definition matches.
StateDataRef findStateData(const std::string& id) {
    for (const auto& d : stateDataList)
        if (EqualsNoCase(d->id, id)) return d;
    return nullptr;
}

namespace {}  // namespace

TState::TState(const StateDataRef& data, const TDim& slot) : _stateData(data) {
    dim = TDim(710, 550);
    x = dim.x;
    y = dim.y;
    // The slot is kept in _pomocniczeDim because entering FLY resets dDim from it.
    _pomocniczeDim = slot;
    dDim = slot;
    // Rotation starts at 260 and eases toward 270; draw subtracts 270, so the icon settles
    // upright.
    r = 260;
    s = 1;
    a = 0;
    da = 1;
}

// The hover area is a 40×40 square centred on the icon.
bool TState::hovered() const {
    return mouse.x >= x - 20 && mouse.x < x + 20 && mouse.y >= y - 20 && mouse.y < y + 20;
}

bool TState::update() {
    if (state == "START") {
        if (dogHooks.stateParticle) dogHooks.stateParticle(x, y);
        y -= 0.2f * delta;
        mDim = TDim(400, 0);
        if (s == 1 && a == 1) {
            state = "FLY";
            dim = TDim(x, y);
            xo = x;
            yo = y;
            dDim = _pomocniczeDim;
            // Jumping to 180 at the start of the flight makes the icon turn through 90 degrees as
            // it flies.
            r = 180;
            dr = 270;
            per = 0;
        }
    } else if (state == "FLY") {
        per += 0.02f * delta;
        if (dogHooks.stateParticle) dogHooks.stateParticle(x, y);
        if (per >= 1) {
            per = 1;
            state = "STOP";
            x = dDim.x;
            y = dDim.y;
        } else {
            // This is a quadratic Bézier from the start point through control point mDim to the
            // slot. Example: start (710,500), control (400,0), slot (100,50), per=0.5 gives
            // x=710-310+2.5=402.5 and y=0+137.5=137.5.
            const float p0x = dim.x, p0y = dim.y, p1x = mDim.x, p1y = mDim.y, p2x = dDim.x, p2y = dDim.y;
            x = p0x + 2 * per * (p1x - p0x) + per * per * (p0x - 2 * p1x + p2x);
            y = p0y + 2 * per * (p1y - p0y) + per * per * (p0y - 2 * p1y + p2y);
        }
    } else if (state == "MOVE") {
        // MOVE eases only x; y snaps to the target once x is within 3 pixels.
        x = approach(x, dDim.x, 3 * delta);
        if (std::fabs(x - dDim.x) <= 3) {
            x = dDim.x;
            y = dDim.y;
            state = "STOP";
        }
    }
    r = approach(r, dr, 2 * delta);
    s = approach(s, ds, 0.01f * delta);
    a = approach(a, da, 0.02f * delta);
    return hovered();
}

void TState::draw() const {
    SetAlpha(a);
    SetScale(s, s);
    SetRotation(r - 270);
    SetColor(255, 255, 255);
    if (stateBackImg) DrawImage(stateBackImg, x, y);
    if (_stateData->img) DrawImage(_stateData->img, x, y);
    SetRotation(0);
    SetScale(1, 1);
    SetAlpha(1);
}

void TState::drawHover() const {
    // A dark plaque right of the icon: the mood's name in white, the hint under it
    // in sunflower, both inside the rim whatever their length.
    constexpr float kPadX = 16, kPadY = 10, kGap = 2;
    SetImageFont(bluehigh18);
    const float lineH = static_cast<float>(TextHeight());
    // The plaque is as wide as the longer of the two texts plus 16 pixels on each side. Its height
    // is two lines, a 2-pixel gap and 10 pixels above and below. It sits 30 pixels right of the
    // icon, centred vertically on it.
    const float w =
        static_cast<float>(std::max(TextWidth(_stateData->name), TextWidth(stateHoverCaption))) + 2 * kPadX;
    const float h = 2 * lineH + kGap + 2 * kPadY;
    const float left = x + 30, top = y - h / 2;
    MyWindow::draw(4, left, top, w, h, 1.0f);
    drawOutlinedText(_stateData->name, left + kPadX, top + kPadY, 255, 255, 255);
    drawOutlinedText(stateHoverCaption, left + kPadX, top + kPadY + lineH + kGap, 255, 214, 90);
    SetColor(255, 255, 255);
}
