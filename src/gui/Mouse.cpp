/*
 * Keeps the one global mouse: TMouse::update polls buttons and position once per frame, keeping
 * the previous position to give movement. It also advances the current cursor's animation on the
 * millisecond clock. Cursors are loaded into a list; the one added last, or the one picked by
 * setCursor, is drawn at the pointer with its hot spot set as the image handle. inRect and inDim
 * are inclusive point tests.
 */
#include "gui/Mouse.h"

#include "gui/Dim.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Text.h"

TMouse mouse;

void TCursor::draw(int x, int y) {
    SetColor(255, 255, 255);
    SetScale(1, 1);
    SetAlpha(1);
    // A cursor without animation frames always draws frame 0.
    const int frame = (_frame == 0 || _maxFrames == 0) ? 0 : _frame;
    // The image's handle is the hot spot, so drawing at (x, y) puts the hot spot there.
    DrawImage(_img, static_cast<float>(x), static_cast<float>(y), frame);
}

int TCursor::update() {
    // A static cursor never advances. Otherwise the frame changes only once the clock passes
    // _time, and the next change is set _timeDelta milliseconds later.
    if (_timeDelta <= 0 || _maxFrames <= 0) return 0;
    const int now = ClockMs();
    if (now < _time) return 0;
    _time = now + _timeDelta;
    ++_frame;
    // _maxFrames is the last frame index, so four frames cycle 0, 1, 2, 3, 0.
    if (_frame > _maxFrames) _frame = 0;
    return 1;
}

TMouse::TMouse() = default;

void TMouse::update() {
    leftPressed = MouseHit(1);
    rightPressed = MouseHit(2);
    leftHolded = MouseDown(1) ? 1 : 0;
    rightHolded = MouseDown(2) ? 1 : 0;
    middleHit = MouseHit(3);
    middleHold = MouseDown(3) ? 1 : 0;
    px = x;
    py = y;
    x = MouseX();
    y = MouseY();
    // The movement is previous minus current, so a move from x=100 to x=110 gives vx=-10.
    vx = px - x;
    vy = py - y;
    if (cur) cur->update();
}

void TMouse::draw() {
    if (_v && cur) cur->draw(x, y);
}

bool TMouse::inRect(int rx, int ry, int rw, int rh) const {
    // Inclusive on every side, so a width rw covers rw+1 pixels.
    return rx <= x && x <= rx + rw && ry <= y && y <= ry + rh;
}

bool TMouse::inDim(const TDim& dim) const {
    // This tests the anchor and size, not the integer hit box.
    return dim.x <= x && x <= dim.x + dim.w && dim.y <= y && y <= dim.y + dim.h;
}

void TMouse::add(std::shared_ptr<TCursor> c) {
    // The handle is set once here, and each cursor added becomes the current one.
    if (c->_img) SetImageHandle(c->_img.get(), static_cast<float>(c->_hx), static_cast<float>(c->_hy));
    listaKursorow.push_back(c);
    cur = std::move(c);
}

void TMouse::loadCursor(const std::string& id, const std::string& path, int hx, int hy, int frames,
                        int frameTime) {
    auto c = std::make_shared<TCursor>();
    c->_id = id;
    c->_hx = hx;
    c->_hy = hy;
    if (frames < 2) {
        c->_img = LoadImage(path, -1);
    } else {
        // Measure the strip first, then cut it into equal cells.
        ImageRef whole = LoadImage(path, -1);
        if (whole) {
            // The cell width is the strip width divided by the frame count, rounded down: a
            // 100-pixel strip of 3 frames gives 33-pixel cells. If the strip fails to load, the
            // cursor has no image and is still added.
            c->_img = LoadAnimImage(path, whole->width / frames, whole->height, 0, frames, -1);
            c->_maxFrames = frames - 1;
            c->_timeDelta = frameTime;
        }
    }
    add(std::move(c));
}

void TMouse::loadCursor(const std::string& id, const ImageRef& image, int hx, int hy) {
    auto c = std::make_shared<TCursor>();
    c->_id = id;
    c->_img = image;
    c->_hx = hx;
    c->_hy = hy;
    add(std::move(c));
}

void TMouse::setCursor(const std::string& id) {
    const std::string want = Upper(id);
    // The search runs newest first, so a reloaded id wins. An unknown id leaves the current cursor
    // unchanged.
    for (auto it = listaKursorow.rbegin(); it != listaKursorow.rend(); ++it) {
        if (Upper((*it)->_id) == want) {
            cur = *it;
            return;
        }
    }
}

void TMouse::clear() {
    // Pending hits are flushed as well, so clicks made before clear() do not register on the next
    // update.
    FlushMouse();
    leftPressed = leftHolded = rightPressed = rightHolded = 0;
}
