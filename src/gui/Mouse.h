#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Image.h"

class TDim;

// One named pointer image, optionally an animated strip.
class TCursor {
  public:
    std::string _id;
    ImageRef _img;
    int _time = 0;       // clock time of the next frame change
    int _timeDelta = 0;  // milliseconds per frame
    int _frame = 0;
    int _maxFrames = 0;  // index of the last frame; 0 = not animated
    int _hx = 0;
    int _hy = 0;

    void draw(int x, int y);
    // Advances the animation; 1 when the frame changed.
    int update();
};

// The mouse as every screen reads it: refreshed once per frame, and the game's
// own pointer drawn on top of everything.
class TMouse {
  public:
    TMouse();

    std::vector<std::shared_ptr<TCursor>> listaKursorow;
    int x = 0, y = 0;
    int px = 0, py = 0;
    int vx = 0, vy = 0;  // motion since the last frame, positive when moving left / up
    int leftPressed = 0, rightPressed = 0;
    int leftHolded = 0, rightHolded = 0;
    int middleHit = 0, middleHold = 0;
    int _v = 1;
    std::shared_ptr<TCursor> cur;
    ImageRef point;

    void update();
    void draw();
    void show() { _v = 1; }
    void hide() { _v = 0; }
    bool inRect(int rx, int ry, int rw, int rh) const;
    bool inDim(const TDim& dim) const;
    // From an image file: frames < 2 loads it whole, otherwise as a strip of
    // `frames` cells of (width / frames) x height.
    void loadCursor(const std::string& id, const std::string& path, int hx, int hy, int frames,
                    int frameTime);
    // From an image already loaded.
    void loadCursor(const std::string& id, const ImageRef& image, int hx, int hy);
    void setCursor(const std::string& id);
    void clear();

    // The id of the current cursor, "" when none.
    std::string cursorId() const { return cur ? cur->_id : std::string(); }

  private:
    void add(std::shared_ptr<TCursor> c);
};

// The one mouse, created with the other global objects at start-up.
extern TMouse mouse;
