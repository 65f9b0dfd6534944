#pragma once
// Opens the 800 x 600 frame headless (offscreen video, real OpenGL through
// Mesa) once per test program and resets the 2D state before every test.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Graphics.h"
#include "platform/Input.h"

class GraphicsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        SetHeadless(true);
        if (!GraphicsOpen()) Graphics(800, 600, 0);
        keepDriverLoaded();
    }

    // Closing the graphics unloads the OpenGL driver; what it allocated and kept
    // would then show up under the leak checker as blocks of an unknown module.
    // Kept loaded, the driver's blocks stay named and its suppressions apply.
    static void keepDriverLoaded() {
        std::vector<std::string> driver;
        dl_iterate_phdr(
            [](dl_phdr_info* info, size_t, void* out) {
                const std::string name = info->dlpi_name ? info->dlpi_name : "";
                for (const char* part : {"_dri.so", "libgallium", "_mesa.so", "libglapi.so"})
                    if (name.find(part) != std::string::npos)
                        static_cast<std::vector<std::string>*>(out)->push_back(name);
                return 0;
            },
            &driver);
        for (const auto& lib : driver)
            dlopen(lib.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }

    void SetUp() override {
        ASSERT_TRUE(GraphicsOpen()) << "no headless graphics mode";
        if (GraphicsWidth() != 800 || GraphicsHeight() != 600 || GraphicsFullScreen()) {
            ASSERT_TRUE(Graphics(800, 600, 0));
        }
        ResizeWindow(800, 600);
        PollSystem();
        SetBlend(2);
        SetColor(255, 255, 255);
        SetAlpha(1);
        SetScale(1, 1);
        SetRotation(0);
        SetViewport(0, 0, 800, 600);
        SetImageFont(nullptr);
        Cls();
        FlushKeys();
        FlushMouse();
    }

    // The colour of one frame pixel as 0xRRGGBB.
    static std::uint32_t rgbAt(int x, int y) {
        PixmapRef pm = GrabPixmap(x, y, 1, 1);
        return pm ? pm->ReadPixel(0, 0) & 0xFFFFFF : 0xDEADBEEF;
    }

    static std::string hex(std::uint32_t rgb) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%06X", rgb);
        return buf;
    }

    // Channel by channel within a tolerance.
    static bool near(std::uint32_t rgb, int r, int g, int b, int tolerance = 2) {
        int pr = (rgb >> 16) & 0xFF, pg = (rgb >> 8) & 0xFF, pb = rgb & 0xFF;
        return std::abs(pr - r) <= tolerance && std::abs(pg - g) <= tolerance &&
               std::abs(pb - b) <= tolerance;
    }

    // The smallest box holding every pixel of a colour family in a grabbed region
    // (pixels whose value passes the predicate); false when none does.
    template <typename Pred>
    static bool inkBox(const TPixmap& pm, Pred pred, int& x0, int& y0, int& x1, int& y1) {
        x0 = y0 = 1 << 30;
        x1 = y1 = -1;
        for (int y = 0; y < pm.height(); ++y) {
            for (int x = 0; x < pm.width(); ++x) {
                if (!pred(pm.ReadPixel(x, y) & 0xFFFFFF)) continue;
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
        return x1 >= 0;
    }

    static PixmapRef solidPixmap(int w, int h, std::uint32_t argb) {
        auto pm = std::make_shared<TPixmap>(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                pm->WritePixel(x, y, argb);
        return pm;
    }
};
