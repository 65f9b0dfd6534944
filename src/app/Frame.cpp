/*
 * The per-frame helpers every screen uses: a timer step that sets delta and polls the window,
 * image loading that reports failures, and a reset of the drawing state.
 */
#include "app/Frame.h"

#include "app/DeltaTime.h"
#include "platform/Graphics.h"
#include "platform/Notify.h"

void updateFrameTiming() {
    deltaTime.Update();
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

void resetDrawState() {
    SetBlend(2);
    SetBlend(3);
    SetColor(255, 255, 255);
    SetAlpha(1);
    SetScale(1, 1);
}
