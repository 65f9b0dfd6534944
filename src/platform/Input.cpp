/*
 * Keeps one shared record of keyboard, mouse and typed-character state. The Input* functions fill
 * it from incoming events, and the query functions read it. Presses are counted until KeyHit or
 * MouseHit reads and clears them. Held flags follow the latest down or up event, and typed
 * characters wait in a bounded first-in first-out queue for GetChar.
 */
#include "platform/Input.h"

#include <array>
#include <deque>

namespace {

constexpr int KEY_COUNT = 256;
// Index 0 is left unused, so the valid buttons are 1 to 3.
constexpr int BUTTON_COUNT = 4;  // 1 left, 2 right, 3 middle
constexpr std::size_t CHAR_QUEUE_SIZE = 256;

struct InputState {
    std::array<int, KEY_COUNT> keyHits{};
    std::array<bool, KEY_COUNT> keyHeld{};
    std::array<int, BUTTON_COUNT> mouseHits{};
    std::array<bool, BUTTON_COUNT> mouseHeld{};
    int mouseX = 0, mouseY = 0, mouseZ = 0;
    std::deque<int> chars;
};

// A function-local static is built on first use, so feeding and polling may begin in any order.
InputState& state() {
    static InputState s;
    return s;
}

bool validKey(int key) {
    return key > 0 && key < KEY_COUNT;
}
bool validButton(int button) {
    return button > 0 && button < BUTTON_COUNT;
}

}  // namespace

int KeyHit(int key) {
    // Codes out of range, 0 included, report no presses instead of indexing past the arrays.
    if (!validKey(key)) return 0;
    int hits = state().keyHits[key];
    state().keyHits[key] = 0;
    return hits;
}

bool KeyDown(int key) {
    return validKey(key) && state().keyHeld[key];
}

int MouseHit(int button) {
    if (!validButton(button)) return 0;
    int hits = state().mouseHits[button];
    state().mouseHits[button] = 0;
    return hits;
}

bool MouseDown(int button) {
    return validButton(button) && state().mouseHeld[button];
}
int MouseX() {
    return state().mouseX;
}
int MouseY() {
    return state().mouseY;
}
int MouseZ() {
    return state().mouseZ;
}

int GetChar() {
    auto& chars = state().chars;
    if (chars.empty()) return 0;
    int ch = chars.front();
    chars.pop_front();
    return ch;
}

void FlushKeys() {
    auto& s = state();
    s.keyHits.fill(0);
    // Held flags are cleared too, so a key kept down across the flush reads as up until its next
    // down event.
    s.keyHeld.fill(false);
    s.chars.clear();
}

void FlushMouse() {
    auto& s = state();
    s.mouseHits.fill(0);
    s.mouseHeld.fill(false);
}

void InputKey(int key, bool down) {
    if (!validKey(key)) return;
    auto& s = state();
    if (down) {
        ++s.keyHits[key];
        s.keyHeld[key] = true;
        // These keys type a control character as well, as they do on Windows.
        if (key == KEY_BACKSPACE || key == KEY_ENTER || key == KEY_ESCAPE) InputChar(key);
    } else {
        s.keyHeld[key] = false;
    }
}

void InputChar(int ch) {
    // 0 is GetChar's answer for an empty queue, so 0 and negative values are never queued.
    if (ch <= 0) return;
    auto& chars = state().chars;
    if (chars.size() >= CHAR_QUEUE_SIZE) return;  // a full queue drops new characters
    chars.push_back(ch);
}

void InputMouseButton(int button, bool down) {
    if (!validButton(button)) return;
    auto& s = state();
    if (down) {
        ++s.mouseHits[button];
        s.mouseHeld[button] = true;
    } else {
        s.mouseHeld[button] = false;
    }
}

void InputMouseMove(int x, int y) {
    state().mouseX = x;
    state().mouseY = y;
}

void InputMouseWheel(int dz) {
    // The wheel total keeps accumulating; FlushMouse does not reset it.
    state().mouseZ += dz;
}
