#include "platform/Notify.h"

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "platform/Audio.h"
#include "platform/BackgroundWriter.h"
#include "platform/Graphics.h"
#include "platform/GraphicsInternal.h"
#include "platform/Log.h"

void Notify(const std::string& text) {
    Log(text);
    if (Headless()) return;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, gfx::WindowTitle().c_str(), text.c_str(),
                             gfx::Window());
}

void EndProgram(int code) {
    // Files still being written in the background (the saves) are finished first.
    BackgroundWriter::drainAll();
#ifdef __SANITIZE_ADDRESS__
    // _Exit below skips the leak check the sanitizer runs at exit: run it here,
    // while the libraries are still loaded and what they hold can be named.
    __lsan_do_leak_check();
#endif
    CloseAudio();
    EndGraphics();
    std::fflush(nullptr);
    // Skip static destructors: global objects holding textures, fonts and
    // sounds would otherwise be torn down in an order the libraries behind
    // them do not survive.
    std::_Exit(code);
}
