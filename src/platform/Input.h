#pragma once

// Keyboard and mouse, polled once a frame. Keys are Windows virtual-key codes.
constexpr int KEY_BACKSPACE = 8;
constexpr int KEY_TAB = 9;
constexpr int KEY_ENTER = 13;
constexpr int KEY_SHIFT = 16;
constexpr int KEY_CONTROL = 17;
constexpr int KEY_ALT = 18;
constexpr int KEY_ESCAPE = 27;
constexpr int KEY_SPACE = 32;
constexpr int KEY_PAGEUP = 33;
constexpr int KEY_PAGEDOWN = 34;
constexpr int KEY_END = 35;
constexpr int KEY_HOME = 36;
constexpr int KEY_LEFT = 37;
constexpr int KEY_UP = 38;
constexpr int KEY_RIGHT = 39;
constexpr int KEY_DOWN = 40;
constexpr int KEY_DELETE = 46;
constexpr int KEY_0 = 48;  // digits 48-57
constexpr int KEY_A = 65;  // letters 65-90
constexpr int KEY_F1 = 112;

// Presses since the last call (and resets the count); held now.
int KeyHit(int key);
bool KeyDown(int key);
// Buttons 1 left, 2 right, 3 middle.
int MouseHit(int button);
bool MouseDown(int button);
int MouseX();
int MouseY();
int MouseZ();
// Next typed character (a code point) from a 256-entry queue, 0 when empty.
int GetChar();
void FlushKeys();
void FlushMouse();

// Feeding input: the window system's events and the script driver both come in here.
void InputKey(int key, bool down);
void InputChar(int ch);
void InputMouseButton(int button, bool down);
void InputMouseMove(int x, int y);
void InputMouseWheel(int dz);
