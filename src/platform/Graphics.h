#pragma once
#include <string>
#include <vector>

#include "Font.h"
#include "Image.h"
#include "Pixmap.h"

// The window and the 2D drawing layer. The game draws into a fixed frame
// (800 x 600) held offscreen; Flip presents it scaled and letterboxed into the
// window, and mouse positions are mapped back to frame pixels.

// Settings that take effect when the graphics mode is opened.
void SetHeadless(bool headless);  // offscreen video and dummy audio, nothing blocks
bool Headless();
void SetWindowTitle(const std::string& title);

// Opens (or reopens) the graphics mode. Depth 0 opens a window, any other depth
// the desktop's full screen. Returns false when no mode could be opened.
bool Graphics(int width, int height, int depth = 0, int hertz = 60);
bool GraphicsOpen();
int GraphicsWidth();
int GraphicsHeight();
// True when the current mode is full screen.
bool GraphicsFullScreen();
void EndGraphics();

// Clears the frame to black.
void Cls();
// Presents the frame. In a window the 60 Hz software limiter paces it; in full
// screen the display does. Then the frame hooks run.
void Flip(int sync = -1);
// Polls the window system: input, window events, Alt+Enter.
void PollSystem();
// True once the user asked to close the window.
bool AppTerminate();

// Called after every Flip (the script driver uses it).
using FrameHook = void (*)();
void SetFrameHook(FrameHook hook);

// With drawing off, every frame is still worked out (screens update and issue
// their drawing) but nothing reaches the frame: clearing, 2D and 3D drawing and
// presenting do nothing. Headless scripted runs draw only the frames something
// looks at.
void SetFrameDrawing(bool on);
bool FrameDrawing();
// Turns drawing on while it lives, for code that draws a picture and reads it
// back at once (a photo, a snapshot of the screen).
class TDrawingForCapture {
  public:
    TDrawingForCapture();
    ~TDrawingForCapture();
    TDrawingForCapture(const TDrawingForCapture&) = delete;
    TDrawingForCapture& operator=(const TDrawingForCapture&) = delete;

  private:
    bool was_;
};

// 2D state.
void SetColor(int r, int g, int b);
void GetColor(int& r, int& g, int& b);
void SetAlpha(float alpha);
float GetAlpha();
// 1 mask, 2 solid, 3 alpha, 4 light (additive), 5 shade (multiplicative).
void SetBlend(int mode);
int GetBlend();
void SetScale(float sx, float sy);
void GetScale(float& sx, float& sy);
void SetRotation(float degrees);
float GetRotation();
// Restricts drawing to a rectangle of the frame; (0, 0, width, height) lifts it.
void SetViewport(int x, int y, int w, int h);
// The current font, or none for the built-in one.
void SetImageFont(const FontRef& font);
FontRef GetImageFont();
// Restores the 2D projection and state after another renderer used the frame.
void Begin2D();

// Drawing.
void DrawImage(const TImage* image, float x, float y, int frame = 0);
inline void DrawImage(const ImageRef& image, float x, float y, int frame = 0) {
    DrawImage(image.get(), x, y, frame);
}
// Draws part of a frame (source rectangle in image pixels) at a size, its top
// left corner at (x, y) (the image's handle does not apply).
void DrawSubImageRect(const TImage* image, float x, float y, float w, float h, float sx, float sy, float sw,
                      float sh, int frame = 0);
void DrawRect(float x, float y, float w, float h);
void DrawLine(float x1, float y1, float x2, float y2);
void DrawOval(float x, float y, float w, float h);
void DrawText(const std::string& text, float x, float y);
// Where text was drawn in the last frame that was drawn: the box of its ink in
// frame pixels and the alpha it was drawn with (for the layout checks of scripted runs).
struct TTextBox {
    std::string text;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0, alpha = 1;
    bool beneath = false;  // drawn by a screen that another one now covers
};
const std::vector<TTextBox>& DrawnTextBoxes();
// Marks the texts drawn so far in this frame as belonging to a screen beneath
// the one drawn next.
void MarkTextsBeneath();
int TextWidth(const std::string& text);
int TextHeight();

// Reads a rectangle of the frame (always frame pixels, whatever the window size).
PixmapRef GrabPixmap(int x, int y, int w, int h);

// The system pointer.
void HideMouse();
void ShowMouse();
void MoveMouse(int x, int y);

// Switches between window and full screen without reopening the mode.
void ToggleFullScreen();
// Resizes the window (in a window mode); the frame keeps its size and is
// letterboxed into the new window.
void ResizeWindow(int width, int height);
