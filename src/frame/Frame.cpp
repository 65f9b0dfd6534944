/*
 * Frame helpers shared by the screens: per-frame timing and window polling, image loading with a
 * message on failure, opening the 800 x 600 mode, and the reset drawing state that the world pass
 * and the cover return to.
 */
#include "frame/Frame.h"

#include "engine3d/Flat2D.h"
#include "engine3d/Global.h"
#include "frame/DeltaTime.h"
#include "frame/Options.h"
#include "platform/Graphics.h"
#include "platform/Notify.h"

void updateFrameTiming() {
    deltaTime.Update();
    // delta is taken from the timer just updated, so everything this frame steps by the same
    // value.
    delta = deltaTime.CurrDelta();
    PollSystem();
    // Closing the window ends the game like the menu's exit does.
    if (AppTerminate()) EndProgram(0);
}

ImageRef loadImageChecked(const std::string& path, int flags) {
    ImageRef image = LoadImage(path, flags);
    if (!image) Notify("Couldn't load image file: " + path + " - program will probably crash!");
    return image;
}

void openGraphics(int mode) {
    // Only modes 0 and 1 ask for a depth of 32; any other mode passes 0.
    const int depth = (mode == 0 || mode == 1) ? 32 : 0;
    if (!Graphics3D(800, 600, depth, mode, 60)) {
        Notify("Nie udało się otworzyć okna gry (800 x 600, OpenGL 2.1).");
        EndProgram(1);
    }
    PollSystem();
    SetBlend(3);
}

void resetDrawState() {
    SetBlend(2);
    SetBlend(3);
    SetColor(255, 255, 255);
    SetAlpha(1);
    SetScale(1, 1);
}

void renderWorldPass() {
    EndPlain2D();
    if (options.aa)
        RenderWorldAA();
    else
        RenderWorld();
    BeginPlain2D();
    resetDrawState();
}

void drawCover(float alpha, int r, int g, int b) {
    if (alpha <= 0) return;
    SetScale(1, 1);
    SetAlpha(alpha);
    SetColor(r, g, b);
    DrawRect(0, 0, 800, 600);
    resetDrawState();
}
