#pragma once

// Translates an SDL key (keycode and scancode) to a Windows virtual-key code,
// 0 for keys the game has no code for. Letters and digits follow the keyboard
// layout (the keycode); every other key its position (the scancode).
int VirtualKeyFromSdl(int keycode, int scancode);
