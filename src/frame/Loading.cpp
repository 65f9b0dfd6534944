#include "frame/Loading.h"

#include <algorithm>
#include <optional>

#include "engine3d/Flat2D.h"
#include "frame/Frame.h"
#include "frame/screen.h"
#include "gui/Delta.h"
#include "platform/Graphics.h"

TLoading loading;

void TLoading::setup() {
    counter = 0;  // a fresh bar, also when the content is loaded again
    BeginPlain2D();
    img = loadImageChecked("gfx/gui/loading/img.jpg", -1);
    kropka[0] = loadImageChecked("gfx/gui/loading/kropa.png", -1);
    kropka[1] = loadImageChecked("gfx/gui/loading/kropa-empty.png", -1);
    for (auto& k : kropka)
        if (k) MidHandleImage(k.get());
    draw();
}

void TLoading::addField() {
    ++counter;
    draw();
}

void TLoading::startScreen() {
    SetColor(255, 255, 255);
    SetBlend(2);
    SetBlend(3);
    SetAlpha(1);
    SetRotation(0);
    SetScale(1, 1);
}

void TLoading::draw() {
    TLoopScope scope("TLoading");
    draw2();
    Flip(-1);
    PollSystem();
}

void TLoading::draw2() {
    startScreen();
    Cls();
    DrawImage(img, 0, 0);
    for (int i = 1; i <= fields; ++i) {
        // Mark i shows filled only once more than i steps are done.
        DrawImage(i < counter ? kropka[0] : kropka[1], static_cast<float>(80 + 20 * i), 365);
    }
}

void TLoading::fadeDown() {
    addField();
    // The finished bar stays for 51 frames, then a black cover fades in over it.
    struct TFadeDown {
        TLoading& bar;
        int held = 0;
        float alpha = 0;
        int update() {
            if (held < 51)
                ++held;
            else
                alpha = std::min(1.0f, alpha + 0.05f * delta);
            return 0;
        }
        int draw() {
            bar.draw2();
            drawCover(alpha);
            return 0;
        }
    } screen{*this};
    modalLoop(screen, "TLoading", [&]() -> std::optional<int> {
        if (screen.alpha == 1.0f) return 1;
        return std::nullopt;
    });
}
