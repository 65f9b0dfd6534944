/*
 * Owns the single SDL window and OpenGL context and everything drawn into them, with all state
 * held in one process-wide GraphicsState reached through G(). Graphics opens the window, loads the
 * framebuffer entry points and creates an offscreen frame with its own depth and stencil buffer.
 * Each 2D draw goes into that frame, in top-left pixel coordinates, through a Transform built from
 * the current scale and rotation. Flip paces the frame with vsync or the frame limiter, copies the
 * frame letterboxed into the window, swaps the text-box lists and advances the frame. PollSystem
 * reads input events and maps pointer positions into frame coordinates before passing them on.
 */
#include "platform/Graphics.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "platform/Clock.h"
#include "platform/FrameLimiter.h"
#include "platform/GlFramebuffer.h"
#include "platform/GraphicsInternal.h"
#include "platform/Input.h"
#include "platform/Keymap.h"
#include "platform/Letterbox.h"
#include "platform/Text.h"

namespace {

struct GraphicsState {
    // Settings.
    bool headless = false;
    bool drawing = true;  // off: frames are worked out but nothing is drawn
    std::string title = "Merrow";
    FrameHook hook = nullptr;

    // Window and context.
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    TGlFramebufferApi fb;
    // Whether textures may have sizes that are not powers of two; openWindow sets it from the
    // context.
    bool npot = true;
    int maxTextureSize = 2048;
    int swapInterval = -1;  // as last set, -1 unknown
    bool vsyncWorks = true;
    bool fullscreen = false;
    // The frame rate the limiter paces to, 60 when Graphics is given a rate that is not positive.
    int hertz = 60;
    TFrameLimiter limiter;
    bool terminate = false;
    bool pointerHidden = false;

    // The offscreen frame.
    int frameW = 0, frameH = 0;
    int frameTexW = 0, frameTexH = 0;
    GLuint frameBuffer = 0, frameTexture = 0, depthStencil = 0;

    // 2D drawing state.
    int red = 255, green = 255, blue = 255;
    float alpha = 1;
    // Blend mode 1 to 5 as applied by applyBlend. The default of 2 falls through to no blending
    // and no alpha test.
    int blend = 2;
    float scaleX = 1, scaleY = 1;
    float rotation = 0;
    // The viewport in frame pixels, top-left origin; applyScissor turns it into a GL scissor box.
    int viewX = 0, viewY = 0, viewW = 0, viewH = 0;
};

GraphicsState& G() {
    // Allocated and never freed, so the state outlives every static destructor that might still
    // call into graphics.
    static auto* state = new GraphicsState();
    return *state;
}

// Returns the smallest power of two that is at least v: 600 gives 1024, and anything up to 1 gives
// 1.
int nextPowerOfTwo(int v) {
    int p = 1;
    while (p < v)
        p <<= 1;
    return p;
}

void setSwapInterval(int wanted) {
    GraphicsState& g = G();
    // Headless runs and fixed stepping never wait for the display.
    if (g.headless || FixedStep()) wanted = 0;
    // The last interval is cached, so Flip can call this every frame without touching the driver.
    if (wanted == g.swapInterval) return;
    // Only a failure to enable sync disables vsyncWorks. It stays false until openWindow sets it
    // again, so later frames use the limiter.
    if (SDL_GL_SetSwapInterval(wanted) != 0 && wanted != 0) {
        // No display sync to be had: the limiter paces full screen as well.
        g.vsyncWorks = false;
        SDL_GL_SetSwapInterval(0);
        wanted = 0;
    }
    g.swapInterval = wanted;
}

// Mode 1 keeps pixels whose alpha is at least 0.5, without blending; 3 blends by source alpha; 4
// adds alpha-weighted source to the destination; 5 multiplies the destination by the source
// colour; any other mode writes pixels unblended.
void applyBlend() {
    switch (G().blend) {
        case 1:
            glEnable(GL_ALPHA_TEST);
            glAlphaFunc(GL_GEQUAL, 0.5f);
            glDisable(GL_BLEND);
            break;
        case 3:
            glDisable(GL_ALPHA_TEST);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case 4:
            glDisable(GL_ALPHA_TEST);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            break;
        case 5:
            glDisable(GL_ALPHA_TEST);
            glEnable(GL_BLEND);
            glBlendFunc(GL_DST_COLOR, GL_ZERO);
            break;
        default:
            glDisable(GL_ALPHA_TEST);
            glDisable(GL_BLEND);
            break;
    }
}

bool viewportIsWholeFrame() {
    const GraphicsState& g = G();
    // A viewport that reaches past the frame on every side also counts as whole.
    return g.viewX <= 0 && g.viewY <= 0 && g.viewX + g.viewW >= g.frameW && g.viewY + g.viewH >= g.frameH;
}

void applyScissor() {
    const GraphicsState& g = G();
    if (viewportIsWholeFrame()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    // The frame's rows run bottom-up in GL.
    glScissor(g.viewX, g.frameH - g.viewY - std::max(g.viewH, 0), std::max(g.viewW, 0), std::max(g.viewH, 0));
}

// Binds the frame and puts every piece of GL state the 2D layer relies on
// back, whatever another renderer left behind.
void apply2D() {
    GraphicsState& g = G();
    g.fb.bindFramebuffer(GL_FRAMEBUFFER, g.frameBuffer);
    glViewport(0, 0, g.frameW, g.frameH);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Top and bottom are swapped so that y grows downwards from the frame's top-left corner.
    glOrtho(0, g.frameW, g.frameH, 0, -1, 1);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    if (GLEW_VERSION_2_0) glUseProgram(0);
    if (GLEW_VERSION_1_5) {
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
    if (GLEW_VERSION_1_3) {
        GLint units = 1;
        glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
        // Every unit is reset, counting down, so unit 0 is left active for the 2D calls that
        // follow.
        for (GLint unit = units - 1; unit >= 0; --unit) {
            glActiveTexture(GL_TEXTURE0 + unit);
            glDisable(GL_TEXTURE_2D);
            glDisable(GL_TEXTURE_CUBE_MAP);
            glDisable(GL_TEXTURE_GEN_S);
            glDisable(GL_TEXTURE_GEN_T);
            glDisable(GL_TEXTURE_GEN_R);
            glDisable(GL_TEXTURE_GEN_Q);
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        }
        glClientActiveTexture(GL_TEXTURE0);
    } else {
        glDisable(GL_TEXTURE_2D);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_NORMALIZE);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_LINE_SMOOTH);
    glDisable(GL_POLYGON_SMOOTH);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glShadeModel(GL_SMOOTH);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glLineWidth(1.0f);
    applyBlend();
    applyScissor();
}

void destroyFrame() {
    GraphicsState& g = G();
    // Nothing to release if the framebuffer entry points were never loaded.
    if (!g.fb.bindFramebuffer) return;
    // The default framebuffer is bound before deleting so the frame is not deleted while it is
    // still bound.
    g.fb.bindFramebuffer(GL_FRAMEBUFFER, 0);
    if (g.frameBuffer) g.fb.deleteFramebuffers(1, &g.frameBuffer);
    if (g.depthStencil) g.fb.deleteRenderbuffers(1, &g.depthStencil);
    if (g.frameTexture) glDeleteTextures(1, &g.frameTexture);
    g.frameBuffer = g.depthStencil = g.frameTexture = 0;
}

bool createFrame(int w, int h) {
    GraphicsState& g = G();
    destroyFrame();
    g.frameW = w;
    g.frameH = h;
    // Without NPOT support the texture is rounded up: a 640x480 frame gets a 1024x512 texture, and
    // presentFrame samples only the used corner.
    g.frameTexW = g.npot ? w : nextPowerOfTwo(w);
    g.frameTexH = g.npot ? h : nextPowerOfTwo(h);

    glGenTextures(1, &g.frameTexture);
    glBindTexture(GL_TEXTURE_2D, g.frameTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, g.frameTexW, g.frameTexH, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);

    g.fb.genRenderbuffers(1, &g.depthStencil);
    g.fb.bindRenderbuffer(GL_RENDERBUFFER, g.depthStencil);
    // One packed depth-stencil buffer serves as both attachments below.
    g.fb.renderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, g.frameTexW, g.frameTexH);

    g.fb.genFramebuffers(1, &g.frameBuffer);
    g.fb.bindFramebuffer(GL_FRAMEBUFFER, g.frameBuffer);
    g.fb.framebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.frameTexture, 0);
    g.fb.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g.depthStencil);
    g.fb.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, g.depthStencil);
    // An incomplete frame is torn down, so the frame handles go back to 0 and the caller sees
    // false.
    if (g.fb.checkFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        destroyFrame();
        return false;
    }
    // A new frame resets the viewport to the whole frame and starts cleared to black.
    g.viewX = g.viewY = 0;
    g.viewW = w;
    g.viewH = h;
    apply2D();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    return true;
}

void requestContextAttributes(int depth, int stencil) {
    // Resetting first keeps attributes from an earlier attempt in the format loop from carrying
    // over.
    SDL_GL_ResetAttributes();
    // Asks for a GL 2.1 compatibility context, since the drawing code uses the fixed-function
    // pipeline and glBegin.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, stencil);
}

void closeWindow() {
    GraphicsState& g = G();
    if (g.context) {
        // Textures and the frame belong to the context, so they are released before the context is
        // deleted.
        gfx::ForgetImageTextures();
        gfx::ForgetFontTextures();
        destroyFrame();
        SDL_GL_DeleteContext(g.context);
        g.context = nullptr;
    }
    if (g.window) {
        SDL_StopTextInput();
        SDL_DestroyWindow(g.window);
        g.window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // Forces the next context to set its swap interval again.
    g.swapInterval = -1;
}

bool openWindow(int w, int h, bool fullscreen) {
    GraphicsState& g = G();
    if (g.headless) {
        // The last argument 0 leaves driver choices already set in the environment alone.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= g.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    flags |= fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : SDL_WINDOW_RESIZABLE;
    // The game draws into its own frame with depth and stencil, so a window
    // without them still works when the preferred format is not offered.
    const int formats[][2] = {{24, 8}, {16, 0}, {0, 0}};
    // Tries 24-bit depth with 8-bit stencil, then 16-bit depth, then neither, keeping the first
    // window that also gets a context.
    for (const auto& format : formats) {
        requestContextAttributes(format[0], format[1]);
        g.window =
            SDL_CreateWindow(g.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
        if (!g.window) continue;
        g.context = SDL_GL_CreateContext(g.window);
        if (g.context) break;
        SDL_DestroyWindow(g.window);
        g.window = nullptr;
    }
    if (!g.window || !g.context) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_GL_MakeCurrent(g.window, g.context);

    // GLEW's GLX part fails without an X display (offscreen and Wayland use
    // EGL); the GL entry points are loaded before that step, so that error is
    // acceptable once the functions we need are there.
    glewExperimental = GL_TRUE;
    GLenum status = glewInit();
    bool glOk = (status == GLEW_OK || status == GLEW_ERROR_NO_GLX_DISPLAY) &&
                glGetString(GL_VERSION) != nullptr && GLEW_VERSION_1_3 && g.fb.load() &&
                (!g.fb.ext || GLEW_EXT_packed_depth_stencil);
    if (!glOk) {
        closeWindow();
        return false;
    }
    g.npot = GLEW_VERSION_2_0 || GLEW_ARB_texture_non_power_of_two;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &g.maxTextureSize);
    g.fullscreen = fullscreen;
    g.vsyncWorks = true;
    g.swapInterval = -1;
    SDL_StartTextInput();
    SDL_ShowCursor(g.pointerHidden ? SDL_DISABLE : SDL_ENABLE);
    return true;
}

void switchWindowMode(bool fullscreen) {
    GraphicsState& g = G();
    if (fullscreen) {
        SDL_SetWindowFullscreen(g.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowFullscreen(g.window, 0);
        SDL_SetWindowResizable(g.window, SDL_TRUE);
        // Leaving full screen restores a window the size of the frame, centred on the screen.
        SDL_SetWindowSize(g.window, g.frameW, g.frameH);
        SDL_SetWindowPosition(g.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    g.fullscreen = fullscreen;
}

// Settles swap interval, limiter and pointer after a mode was opened or switched.
void modeChanged() {
    GraphicsState& g = G();
    setSwapInterval(g.fullscreen ? 1 : 0);
    g.limiter.reset(g.hertz, ClockMs());
    // The pointer is centred in the frame on entering full screen.
    if (g.fullscreen) MoveMouse(g.frameW / 2, g.frameH / 2);
}

void presentFrame() {
    GraphicsState& g = G();
    int dw = 0, dh = 0;
    // The drawable size can differ from the window size on high-DPI displays, and the copy is laid
    // out in drawable pixels.
    SDL_GL_GetDrawableSize(g.window, &dw, &dh);
    apply2D();  // whatever a 3D pass left enabled must not touch the copy
    g.fb.bindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, dw, dh);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    TLetterbox box = TLetterbox::fit(dw, dh, g.frameW, g.frameH);
    // An exact one-to-one copy samples nearest so that pixels stay sharp; any scaling filters
    // linearly.
    bool exact = box.w == g.frameW && box.h == g.frameH;
    // Black bars only where the frame does not cover the window: with software
    // OpenGL a clear of the whole window costs as much as drawing the frame.
    if (box.x != 0 || box.y != 0 || box.w != dw || box.h != dh) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, dw, dh, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, g.frameTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, exact ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, exact ? GL_NEAREST : GL_LINEAR);
    glColor4f(1, 1, 1, 1);
    // Crops off texture padding: a 640-wide frame in a 1024-wide texture ends at u = 0.625.
    float u1 = float(g.frameW) / g.frameTexW, v1 = float(g.frameH) / g.frameTexH;
    float x0 = float(box.x), y0 = float(box.y), x1 = float(box.x + box.w), y1 = float(box.y + box.h);
    // The frame's first GL row is its bottom line.
    glBegin(GL_QUADS);
    glTexCoord2f(0, v1);
    glVertex2f(x0, y0);
    glTexCoord2f(u1, v1);
    glVertex2f(x1, y0);
    glTexCoord2f(u1, 0);
    glVertex2f(x1, y1);
    glTexCoord2f(0, 0);
    glVertex2f(x0, y1);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    SDL_GL_SwapWindow(g.window);
    // Binds the frame again and restores the 2D state for the next frame's drawing.
    apply2D();
}

void mapPointer(int wx, int wy) {
    GraphicsState& g = G();
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(g.window, &ww, &wh);
    SDL_GL_GetDrawableSize(g.window, &dw, &dh);
    int fx, fy;
    // Window coordinates are scaled by the drawable-to-window ratio, and the letterbox offset and
    // scale are then taken off to get frame pixels.
    TLetterbox::windowToFrame(wx, wy, ww, wh, dw, dh, g.frameW, g.frameH, fx, fy);
    InputMouseMove(fx, fy);
}

int buttonFromSdl(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 1;
        case SDL_BUTTON_RIGHT:
            return 2;
        case SDL_BUTTON_MIDDLE:
            return 3;
        default:
            // Buttons other than left, right and middle become 0.
            return 0;
    }
}

bool isTypedControlKey(int key) {
    return key == KEY_BACKSPACE || key == KEY_ENTER || key == KEY_ESCAPE;
}

void handleEvent(const SDL_Event& e) {
    GraphicsState& g = G();
    switch (e.type) {
        case SDL_QUIT:
            g.terminate = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) g.terminate = true;
            break;
        case SDL_KEYDOWN: {
            const SDL_Keysym& ks = e.key.keysym;
            bool enter = ks.scancode == SDL_SCANCODE_RETURN || ks.scancode == SDL_SCANCODE_KP_ENTER;
            // Alt+Enter toggles full screen and is not passed on as a key press.
            if (enter && (ks.mod & KMOD_ALT)) {
                if (!e.key.repeat) ToggleFullScreen();
                break;
            }
            int key = VirtualKeyFromSdl(ks.sym, ks.scancode);
            if (e.key.repeat) {
                // Held keys repeat only as typed characters.
                if (isTypedControlKey(key)) InputChar(key);
            } else {
                InputKey(key, true);
            }
            break;
        }
        case SDL_KEYUP:
            InputKey(VirtualKeyFromSdl(e.key.keysym.sym, e.key.keysym.scancode), false);
            break;
        case SDL_TEXTINPUT:
            for (char32_t cp : Utf8Decode(e.text.text))
                InputChar(static_cast<int>(cp));
            break;
        case SDL_MOUSEMOTION:
            mapPointer(e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            mapPointer(e.button.x, e.button.y);
            InputMouseButton(buttonFromSdl(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEWHEEL: {
            int dz = e.wheel.y;
            // Flipped wheels are turned back so that positive always means the same direction.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dz = -dz;
            InputMouseWheel(dz);
            break;
        }
        default:
            break;
    }
}

}  // namespace

namespace gfx {

bool ContextReady() {
    return G().context != nullptr;
}
bool Drawing() {
    return G().context != nullptr && G().drawing;
}
SDL_Window* Window() {
    return G().window;
}
const std::string& WindowTitle() {
    return G().title;
}

unsigned CreateTexture(const TPixmap& pm, bool filtered, bool mipmapped, float& u1, float& v1) {
    GraphicsState& g = G();
    // Returns 0 without a context, for an empty pixmap, or when the padded size exceeds the
    // driver's maximum texture size.
    if (!g.context || pm.empty()) return 0;
    int w = pm.width(), h = pm.height();
    int tw = g.npot ? w : nextPowerOfTwo(w);
    int th = g.npot ? h : nextPowerOfTwo(h);
    if (tw > g.maxTextureSize || th > g.maxTextureSize) return 0;

    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint mag = filtered ? GL_LINEAR : GL_NEAREST;
    // Mipmapped textures use a mipmap minifying filter matching the magnifying one; otherwise both
    // filters are the same.
    GLint min = mipmapped ? (filtered ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : mag;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Mipmaps are generated by the driver from level 0 when it is uploaded below.
    if (mipmapped) glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (tw == w && th == h) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pm.pixels());
    } else {
        // Pad to a power of two, repeating the edge pixels so filtering at the
        // border does not pull in the padding.
        std::vector<std::uint8_t> padded(static_cast<std::size_t>(tw) * th * 4);
        for (int y = 0; y < th; ++y) {
            // For a width of 100 padded to 128, columns 100 to 127 repeat column 99, and rows past
            // the height repeat the last row.
            const std::uint8_t* row = pm.pixels() + static_cast<std::size_t>(std::min(y, h - 1)) * w * 4;
            for (int x = 0; x < tw; ++x) {
                const std::uint8_t* p = row + static_cast<std::size_t>(std::min(x, w - 1)) * 4;
                std::copy(p, p + 4, &padded[(static_cast<std::size_t>(y) * tw + x) * 4]);
            }
        }
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tw, th, 0, GL_RGBA, GL_UNSIGNED_BYTE, padded.data());
    }
    // The fraction of the texture the picture covers, which callers use as their far texture
    // coordinates.
    u1 = float(w) / tw;
    v1 = float(h) / th;
    return texture;
}

void DeleteTexture(unsigned texture) {
    if (G().context && texture) glDeleteTextures(1, &texture);
}

namespace {
// Text boxes noted during the frame being drawn, and those of the last frame that was drawn; Flip
// swaps the two lists.
std::vector<TTextBox> textBoxesDrawing, textBoxesDrawn;
}  // namespace

void NoteTextBox(TTextBox box) {
    textBoxesDrawing.push_back(std::move(box));
}

void Transform::vertex(float lx, float ly) const {
    // Maps a local point through the affine transform: origin plus lx along the i axis and ly
    // along the j axis.
    glVertex2f(ox + lx * ix + ly * iy, oy + lx * jx + ly * jy);
}

Transform CurrentTransform(float x, float y) {
    const GraphicsState& g = G();
    Transform t;
    t.ox = x;
    t.oy = y;
    if (g.rotation == 0) {
        t.ix = g.scaleX;
        t.jy = g.scaleY;
    } else {
        // At 90 degrees, c = 0 and s = 1, so a local x step runs down the screen by scaleX and a
        // local y step runs left by scaleY.
        double radians = g.rotation * std::numbers::pi / 180.0;
        float c = float(std::cos(radians)), s = float(std::sin(radians));
        t.ix = c * g.scaleX;
        t.iy = -s * g.scaleY;
        t.jx = s * g.scaleX;
        t.jy = c * g.scaleY;
    }
    return t;
}

void ApplyColor() {
    const GraphicsState& g = G();
    glColor4ub(GLubyte(g.red), GLubyte(g.green), GLubyte(g.blue),
               GLubyte(std::lround(std::clamp(g.alpha, 0.0f, 1.0f) * 255)));
}

}  // namespace gfx

void SetHeadless(bool headless) {
    G().headless = headless;
    if (headless) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
}

bool Headless() {
    return G().headless;
}

void SetWindowTitle(const std::string& title) {
    G().title = title;
    if (G().window) SDL_SetWindowTitle(G().window, title.c_str());
}

bool Graphics(int width, int height, int depth, int hertz) {
    GraphicsState& g = G();
    if (width <= 0 || height <= 0) return false;
    // Any nonzero depth selects full screen.
    bool fullscreen = depth != 0;
    g.hertz = hertz > 0 ? hertz : 60;
    if (!g.window) {
        if (!openWindow(width, height, fullscreen)) return false;
        if (!createFrame(width, height)) {
            closeWindow();
            return false;
        }
    } else {
        // Same window and context, so every texture stays valid.
        if ((width != g.frameW || height != g.frameH) && !createFrame(width, height)) {
            // createFrame has already released the old frame, so a failure here closes graphics
            // entirely.
            EndGraphics();
            return false;
        }
        // The window mode is switched after a resize, so leaving full screen sizes the window to
        // the new frame.
        switchWindowMode(fullscreen);
    }
    modeChanged();
    return true;
}

bool GraphicsOpen() {
    return G().window != nullptr;
}
int GraphicsWidth() {
    return G().frameW;
}
int GraphicsHeight() {
    return G().frameH;
}
bool GraphicsFullScreen() {
    return G().window && G().fullscreen;
}
void EndGraphics() {
    closeWindow();
}

void Cls() {
    if (!gfx::Drawing()) return;
    GraphicsState& g = G();
    g.fb.bindFramebuffer(GL_FRAMEBUFFER, g.frameBuffer);
    glDisable(GL_SCISSOR_TEST);
    // The masks are reset so that state left by another renderer cannot block the clear, and the
    // scissor is off so the whole frame is cleared whatever the viewport. The scissor comes back
    // afterwards.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(~0u);
    glClearColor(0, 0, 0, 1);
    glClearDepth(1.0);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    applyScissor();
}

const std::vector<TTextBox>& DrawnTextBoxes() {
    return gfx::textBoxesDrawn;
}

void MarkTextsBeneath() {
    // Marks only the boxes noted so far in the current frame.
    for (TTextBox& box : gfx::textBoxesDrawing)
        box.beneath = true;
}

void Flip(int sync) {
    GraphicsState& g = G();
    if (g.window) {
        // A negative sync means automatic: vsync in full screen while it works, and none in a
        // window. Otherwise a positive sync asks for vsync and zero turns it off.
        bool display = sync < 0 ? g.fullscreen && g.vsyncWorks : sync > 0;
        setSwapInterval(display ? 1 : 0);
        // The limiter paces automatic frames whenever the display does not.
        if (sync < 0 && g.swapInterval != 1 && !FixedStep()) {
            int now = ClockMs();
            int wait = g.limiter.step(now);
            // At 60 Hz the bound is 2 * 16 + 1 = 33 ms.
            if (wait > 2 * (1000 / g.limiter.rate()) + 1) {
                // Further ahead than pacing ever leaves it: the clock itself
                // jumped back (the virtual clock was switched off). Start afresh.
                g.limiter.reset(g.hertz, now);
                wait = 0;
            }
            if (wait > 0) Delay(wait);
        }
        if (g.drawing) presentFrame();
    }
    // Frames that were not drawn keep the last drawn list of text boxes.
    if (g.drawing) {
        gfx::textBoxesDrawn.swap(gfx::textBoxesDrawing);
        gfx::textBoxesDrawing.clear();
    }
    AdvanceFrame();
    if (g.hook) g.hook();
}

void PollSystem() {
    if (!G().window) return;
    SDL_Event e;
    // Drains every pending event before returning.
    while (SDL_PollEvent(&e))
        handleEvent(e);
}

bool AppTerminate() {
    return G().terminate;
}

void SetFrameHook(FrameHook hook) {
    G().hook = hook;
}

void SetFrameDrawing(bool on) {
    G().drawing = on;
}

bool FrameDrawing() {
    return G().drawing;
}

TDrawingForCapture::TDrawingForCapture() : was_(FrameDrawing()) {
    SetFrameDrawing(true);
}

TDrawingForCapture::~TDrawingForCapture() {
    SetFrameDrawing(was_);
}

void SetColor(int r, int g, int b) {
    G().red = std::clamp(r, 0, 255);
    G().green = std::clamp(g, 0, 255);
    G().blue = std::clamp(b, 0, 255);
}

void GetColor(int& r, int& g, int& b) {
    r = G().red;
    g = G().green;
    b = G().blue;
}

void SetAlpha(float alpha) {
    G().alpha = std::clamp(alpha, 0.0f, 1.0f);
}
float GetAlpha() {
    return G().alpha;
}

void SetBlend(int mode) {
    // Modes outside 1 to 5 are ignored and the current mode stays.
    if (mode < 1 || mode > 5) return;
    G().blend = mode;
    if (gfx::ContextReady()) applyBlend();
}

int GetBlend() {
    return G().blend;
}

void SetScale(float sx, float sy) {
    G().scaleX = sx;
    G().scaleY = sy;
}

void GetScale(float& sx, float& sy) {
    sx = G().scaleX;
    sy = G().scaleY;
}

void SetRotation(float degrees) {
    G().rotation = degrees;
}
float GetRotation() {
    return G().rotation;
}

void SetViewport(int x, int y, int w, int h) {
    GraphicsState& g = G();
    g.viewX = x;
    g.viewY = y;
    g.viewW = w;
    g.viewH = h;
    // Without a context the viewport is only stored; apply2D applies it later.
    if (gfx::ContextReady()) applyScissor();
}

void Begin2D() {
    if (gfx::ContextReady()) apply2D();
}

namespace {
// Blending (or the alpha test) of a fully opaque frame at full alpha leaves
// every pixel as drawn without it; the software rasteriser fills much faster
// without. Off for the one draw, on again after it.
class TOpaqueDraw {
  public:
    TOpaqueDraw(const TImage* image, int frame)
        : skip_((G().blend == 1 || G().blend == 3) && G().alpha >= 1.0f &&
                gfx::ImageFrameOpaque(image, frame)) {
        if (!skip_) return;
        glDisable(G().blend == 1 ? GL_ALPHA_TEST : GL_BLEND);
    }
    ~TOpaqueDraw() {
        if (skip_) glEnable(G().blend == 1 ? GL_ALPHA_TEST : GL_BLEND);
    }
    TOpaqueDraw(const TOpaqueDraw&) = delete;
    TOpaqueDraw& operator=(const TOpaqueDraw&) = delete;

  private:
    bool skip_;
};

bool onWholePixel(float v) {
    return std::floor(v) == v;
}

// At zero alpha the alpha-weighted blends and the alpha test leave every pixel
// as it was: such a draw (a panel faded out, say) is not sent at all.
bool leavesFrameAsItIs() {
    const GraphicsState& g = G();
    // The alpha byte rounds to 0 below about 0.002. Modes 2 and 5 still change pixels at that
    // alpha, so they draw.
    return (g.blend == 1 || g.blend == 3 || g.blend == 4) && std::lround(g.alpha * 255) == 0;
}
}  // namespace

// Pictures and text leave texturing on and the untextured shapes turn it off:
// switching it for every picture made the software driver validate its state
// and copy it again for each of them (600 particles a frame).
void DrawImage(const TImage* image, float x, float y, int frame) {
    unsigned texture;
    float u1, v1;
    if (!gfx::Drawing() || !gfx::ImageFrameTexture(image, frame, texture, u1, v1) || leavesFrameAsItIs())
        return;
    TOpaqueDraw opaque(image, frame);
    gfx::Transform t = gfx::CurrentTransform(x, y);
    // The handle is subtracted, so the image's handle point lands at (x, y).
    float x0 = -image->handleX, y0 = -image->handleY;
    float x1 = x0 + image->width, y1 = y0 + image->height;
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Samples nearest only when there is no scale or rotation and the image's top-left corner
    // falls on a whole pixel.
    gfx::SampleFrameNearest(image, frame, t.plain() && onWholePixel(t.ox + x0) && onWholePixel(t.oy + y0));
    gfx::ApplyColor();
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    t.vertex(x0, y0);
    glTexCoord2f(u1, 0);
    t.vertex(x1, y0);
    glTexCoord2f(u1, v1);
    t.vertex(x1, y1);
    glTexCoord2f(0, v1);
    t.vertex(x0, y1);
    glEnd();
}

void DrawSubImageRect(const TImage* image, float x, float y, float w, float h, float sx, float sy, float sw,
                      float sh, int frame) {
    unsigned texture;
    float u1, v1;
    if (!gfx::Drawing() || !gfx::ImageFrameTexture(image, frame, texture, u1, v1) || image->width <= 0 ||
        image->height <= 0 || leavesFrameAsItIs())
        return;
    TOpaqueDraw opaque(image, frame);
    gfx::Transform t = gfx::CurrentTransform(x, y);
    // Source pixels become texture coordinates within the used fraction: with width 100, u1 = 100
    // / 128 = 0.78125, sx 50 and sw 25, the span runs from 0.390625 to 0.5859375.
    float su0 = sx / image->width * u1, sv0 = sy / image->height * v1;
    float su1 = (sx + sw) / image->width * u1, sv1 = (sy + sh) / image->height * v1;
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    gfx::SampleFrameNearest(image, frame,
                            t.plain() && w == sw && h == sh && onWholePixel(t.ox) && onWholePixel(t.oy) &&
                                onWholePixel(sx) && onWholePixel(sy));
    gfx::ApplyColor();
    glBegin(GL_QUADS);
    glTexCoord2f(su0, sv0);
    t.vertex(0, 0);
    glTexCoord2f(su1, sv0);
    t.vertex(w, 0);
    glTexCoord2f(su1, sv1);
    t.vertex(w, h);
    glTexCoord2f(su0, sv1);
    t.vertex(0, h);
    glEnd();
}

void DrawRect(float x, float y, float w, float h) {
    if (!gfx::Drawing() || leavesFrameAsItIs()) return;
    gfx::Transform t = gfx::CurrentTransform(x, y);
    glDisable(GL_TEXTURE_2D);
    gfx::ApplyColor();
    glBegin(GL_QUADS);
    t.vertex(0, 0);
    t.vertex(w, 0);
    t.vertex(w, h);
    t.vertex(0, h);
    glEnd();
}

void DrawLine(float x1, float y1, float x2, float y2) {
    if (!gfx::Drawing() || leavesFrameAsItIs()) return;
    // Through pixel centres, so a line along whole coordinates hits whole pixels.
    gfx::Transform t = gfx::CurrentTransform(x1 + 0.5f, y1 + 0.5f);
    glDisable(GL_TEXTURE_2D);
    gfx::ApplyColor();
    glBegin(GL_LINES);
    t.vertex(0, 0);
    t.vertex(x2 - x1, y2 - y1);
    glEnd();
}

void DrawOval(float x, float y, float w, float h) {
    if (!gfx::Drawing() || leavesFrameAsItIs()) return;
    gfx::Transform t = gfx::CurrentTransform(x, y);
    float rx = w / 2, ry = h / 2;
    // The number of segments follows the oval's on-screen size, kept between 12 and 360: a 20x20
    // oval at scale 1 gets 40.
    float extent = (std::fabs(w) + std::fabs(h)) * std::max(std::fabs(G().scaleX), std::fabs(G().scaleY));
    int segments = std::clamp(int(extent), 12, 360);
    glDisable(GL_TEXTURE_2D);
    gfx::ApplyColor();
    glBegin(GL_TRIANGLE_FAN);
    // The fan's centre is the middle of the bounding box.
    t.vertex(rx, ry);
    // Runs to i == segments so the fan closes on the first rim point.
    for (int i = 0; i <= segments; ++i) {
        double a = 2 * std::numbers::pi * i / segments;
        t.vertex(rx + rx * float(std::cos(a)), ry + ry * float(std::sin(a)));
    }
    glEnd();
}

PixmapRef GrabPixmap(int x, int y, int w, int h) {
    GraphicsState& g = G();
    if (!g.context || w <= 0 || h <= 0) return nullptr;
    auto pm = std::make_shared<TPixmap>(w, h);
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    // The request is clipped to the frame; the part outside keeps whatever the new pixmap held.
    int x1 = std::min(x + w, g.frameW), y1 = std::min(y + h, g.frameH);
    // A request entirely outside the frame still returns a pixmap of the requested size.
    if (x0 >= x1 || y0 >= y1) return pm;
    int rw = x1 - x0, rh = y1 - y0;
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(rw) * rh * 4);
    g.fb.bindFramebuffer(GL_FRAMEBUFFER, g.frameBuffer);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL rows count from the bottom: with frameH 600, y 100 and h 50, the read starts at row 450,
    // and rows are reversed as they are copied.
    glReadPixels(x0, g.frameH - y1, rw, rh, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL rows run bottom-up; the frame is opaque whatever alpha blending left.
    for (int row = 0; row < rh; ++row) {
        const std::uint8_t* src = &rows[static_cast<std::size_t>(rh - 1 - row) * rw * 4];
        std::uint8_t* dst = pm->pixels() + (static_cast<std::size_t>(y0 - y + row) * w + (x0 - x)) * 4;
        for (int i = 0; i < rw; ++i) {
            dst[i * 4 + 0] = src[i * 4 + 0];
            dst[i * 4 + 1] = src[i * 4 + 1];
            dst[i * 4 + 2] = src[i * 4 + 2];
            dst[i * 4 + 3] = 255;
        }
    }
    return pm;
}

void HideMouse() {
    G().pointerHidden = true;
    if (G().window) SDL_ShowCursor(SDL_DISABLE);
}

void ShowMouse() {
    G().pointerHidden = false;
    if (G().window) SDL_ShowCursor(SDL_ENABLE);
}

void MoveMouse(int x, int y) {
    GraphicsState& g = G();
    if (g.window) {
        int ww = 0, wh = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(g.window, &ww, &wh);
        SDL_GL_GetDrawableSize(g.window, &dw, &dh);
        int wx, wy;
        TLetterbox::frameToWindow(x, y, ww, wh, dw, dh, g.frameW, g.frameH, wx, wy);
        SDL_WarpMouseInWindow(g.window, wx, wy);
    }
    // Input state is updated even without a window, so headless code still sees the move.
    InputMouseMove(x, y);
}

void ToggleFullScreen() {
    GraphicsState& g = G();
    if (!g.window) return;
    switchWindowMode(!g.fullscreen);
    modeChanged();
}

void ResizeWindow(int width, int height) {
    GraphicsState& g = G();
    // Only windowed mode can be resized, and only to a positive size; the frame keeps its size and
    // presentFrame letterboxes it into the window.
    if (!g.window || g.fullscreen || width <= 0 || height <= 0) return;
    SDL_SetWindowSize(g.window, width, height);
}
