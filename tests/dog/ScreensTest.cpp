// The dog's screens with the game's own content in a headless frame.
#include <gtest/gtest.h>

#include "dog/dog.h"
#include "engine3d/Global.h"
#include "frame/Fonts.h"
#include "frame/MyWindow.h"
#include "gui/Delta.h"
#include "gui/Mouse.h"
#include "gui/TextWidget.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"
#include "platform/Pixmap.h"

namespace {

class DogScreens : public ::testing::Test {
  protected:
    // Opens a headless 800 x 600 window once for the suite, only if none is open yet.
    static void SetUpTestSuite() {
        SetHeadless(true);
        if (!GraphicsOpen()) Graphics3D(800, 600, 0, 2);
    }
    void SetUp() override {
        ASSERT_TRUE(GraphicsOpen());
        SetBlend(2);
        delta = 1;
    }
    // Mood data loaded by a test is freed after it.
    void TearDown() override { freeStates(); }
    // Average brightness of a frame area, 0..255.
    static float brightness(int x, int y, int w, int h) {
        // Each pixel is read as packed 0xRRGGBB, so the top byte is ignored. The three channels
        // are summed and the total divided by 3 * w * h.
        auto pm = GrabPixmap(x, y, w, h);
        double sum = 0;
        for (int j = 0; j < h; j++)
            for (int i = 0; i < w; i++) {
                const unsigned c = pm->ReadPixel(i, j);
                sum += ((c >> 16) & 255) + ((c >> 8) & 255) + (c & 255);
            }
        return static_cast<float>(sum / (3.0 * w * h));
    }
};

TEST_F(DogScreens, MoodIconsAndDiseasePanelLoad) {
    loadStates();
    ASSERT_EQ(stateDataList.size(), 12u);
    for (const auto& d : stateDataList) {
        EXPECT_TRUE(d->img) << d->id;
        EXPECT_TRUE(d->sprite) << d->id;
    }
    EXPECT_TRUE(stateBackImg);
    loadChoroby();
    ASSERT_EQ(chorobyList.size(), 5u);

    panelChoroby.setup();
    ASSERT_TRUE(panelChoroby.gui);
    EXPECT_TRUE(panelChoroby.gui->getItem("ok"));
    TEkran behind;
    // A flag of 1 fills the text item with the disease's txt; 0 fills it with its opis.
    panelChoroby.prepare(findChoroba("zatrucie"), behind, 1);
    EXPECT_EQ(panelChoroby.gui->getItemAs<TText>("tekst")->_txt, findChoroba("zatrucie")->txt);
    panelChoroby.prepare(findChoroba("zatrucie"), behind, 0);
    EXPECT_EQ(panelChoroby.gui->getItemAs<TText>("tekst")->_txt, findChoroba("zatrucie")->opis);
    // Ten updates with short delays let the panel run its animation before it is drawn.
    for (int i = 0; i < 10; i++) {
        panelChoroby.update();
        Delay(3);
    }
    Cls();
    Begin2D();
    SetBlend(2);
    panelChoroby.draw();
    // The drawn frame is also saved as a PNG so it can be viewed.
    SavePixmapPNG(*GrabPixmap(0, 0, 800, 600), std::string(MERROW_TEST_TMP) + "/panelchoroby.png");
    // The panel's paper covers the middle of the frame.
    EXPECT_GT(brightness(300, 300, 200, 60), 150);
    Flip(0);
}

TEST_F(DogScreens, SleepScreenBackgrounds) {
    ekranSnu.setup();
    for (const auto& img : ekranSnu.img)
        ASSERT_TRUE(img);
    auto dog = std::make_shared<TDog>();
    dog->model = std::make_shared<TDogModel>();
    // The sleep screen gets the current dog through this hook, so it is given a dog with an empty
    // model, and the hook is cleared at the end.
    dogHooks.currentDog = [dog] { return dog; };
    ekranSnu.prepare();
    ekranSnu.fade = 0;
    for (int n = 0; n < 3; n++) {
        // n selects which of the three backgrounds is drawn.
        ekranSnu.n = n;
        Cls();
        Begin2D();
        ekranSnu.draw();
        // A calm, lamp-lit room: neither black nor washed out.
        const float b = brightness(0, 0, 800, 600);
        EXPECT_GT(b, 60) << n;
        EXPECT_LT(b, 200) << n;
        SavePixmapPNG(*GrabPixmap(0, 0, 800, 600),
                      std::string(MERROW_TEST_TMP) + "/spanie" + std::to_string(n) + ".png");
        Flip(0);
    }
    ekranSnu.finish();
    dogHooks.currentDog = nullptr;
}

}  // namespace
