/*
 * The sleep screen. It borrows the current dog's model, poses it in bed with the sleep animation
 * and advances game time ten units per frame. This lasts until a random wake-up time or until the
 * player wakes the dog; it then fades out and gives the model back. mainLoop runs prepare, then
 * modalLoop with this screen until fadedOut reports the fade finished, then finish. The background
 * picture depends on the item on the bedroom basket slot.
 */
#include "dog/EkranSnu.h"

#include "datafiles/TxtFile.h"
#include "dog/Dog.h"
#include "dog/GameTime.h"
#include "engine3d/Entity.h"
#include "engine3d/Flat2D.h"
#include "frame/Fade.h"
#include "frame/Fonts.h"
#include "frame/Frame.h"
#include "frame/MyWindow.h"
#include "frame/Options.h"
#include "gui/Delta.h"
#include "gui/Paragraph.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Text.h"

TEkranSnu ekranSnu;

void TEkranSnu::setup() {
    img[0] = loadImageChecked("gfx/lokacje/spanie.jpg");
    img[1] = loadImageChecked("gfx/lokacje/spanie1.jpg");
    img[2] = loadImageChecked("gfx/lokacje/spanie2.jpg");
    auto main = loadTxtFile("txt/main.txt");
    txtWyjscie = txtLine(main, 28);
    txtGodzina = txtLine(main, 33);
}

// Matching ignores case; any other id, empty included, gives picture 0.
int TEkranSnu::backgroundFor(const std::string& itemId) {
    const std::string u = Upper(itemId);
    if (u == "KOSZYK1") return 1;
    if (u == "KOSZYK2") return 2;
    return 0;
}

// The loan is taken before the pose changes, so giveBack restores the house pose and the shadow
// hidden here. The wake-up is 7 to 10 times 600 units ahead: Rand giving 8 puts it 4800 units on.
void TEkranSnu::prepare() {
    fade = 1;
    dFade = 0;
    bylJuzZlodziej = 0;
    TDogModel& m = *dogHooks.currentDog()->model;
    dogLoan.take(m);
    m.x = 171.6171875f;
    m.y = -163;
    m.z = 132.148193f;
    m.scale = 1.65f;
    m._updateModel(1.0f);
    m.setupModel();
    m.startAnimation("spij");
    if (dogManager.cien) dogManager.cien->HideEntity();
    time = currentUnit() + Rand(7, 10) * 600;
    n = backgroundFor(dogHooks.basketItem());
}

// dFade 1 starts the fade that ends the loop. The queue is emptied so the wake-up task runs first,
// and it may be followed by an escape.
void TEkranSnu::obudzPsa() {
    dFade = 1;
    TDog& dog = *dogHooks.currentDog();
    dog.clearTask();
    dog.tasks.clear();
    dog.TASK_wakeUp();
    if (dog.__willDogEscape()) dog.TASK_escape(1);
}

// The wake check fires once, since obudzPsa sets dFade to 1.
int TEkranSnu::update() {
    fade = stepFade(fade, dFade, 0.05f, delta);
    for (int i = 0; i < 10; i++)
        gameTime.addUnit();
    TDog& dog = *dogHooks.currentDog();
    dog._updateSleep();
    if (currentUnit() > time && dFade != 1) obudzPsa();
    dog._updateTasks(1);
    dog._updateShadow(1.7f * dog.model->ms);
    dog.model->_updateModel(1.7f);
    return 0;
}

int TEkranSnu::draw() {
    if (img[n]) DrawImage(img[n], 0, 0);
    // The clock's frame centred under its text (at 400, 100).
    MyWindow::draw(1, 250, 70, 300, 60, 1.0f);
    SetImageFont(aklatan24);
    const std::string clock = txtGodzina + gameTime.TimeTXT();
    drawOutlinedText(clock, 400 - TextWidth(clock) / 2.0f, 100 - TextHeight() / 2.0f, 255, 255, 255);
    // The 3D pass comes after the clock and before the exit text and the cover, so the dog is
    // drawn over the background and under the fade.
    renderWorldPass();
    SetImageFont(aklatan24);
    drawOutlinedText(txtWyjscie, 400 - TextWidth(txtWyjscie) / 2.0f, 530, 255, 255, 255);
    drawCover(fade);
    if (options.debugMode) {
        const TDog& dog = *dogHooks.currentDog();
        SetImageFont(bluehigh12a);
        DrawText("Wyspanie : " + FloatToText(dog.wyspanie), 100, 500);
        DrawText("Niezadowolenie : " + FloatToText(dog.niezadowolenie), 100, 530);
        DrawText("Zaniedbanie : " + FloatToText(dog.zaniedbanie), 100, 560);
        dog._drawNeeds(10, 10);
    }
    return 0;
}

void TEkranSnu::mainLoop() {
    prepare();
    modalLoop(*this, "TEkranSnu", [this]() -> std::optional<int> {
        // Escape or a left click wakes the dog; the loop still runs until the fade finishes.
        if (KeyHit(KEY_ESCAPE) || MouseHit(1)) obudzPsa();
        TDogModel& m = *dogHooks.currentDog()->model;
        // While a key is held, it nudges the pose by one unit per frame, and each change is
        // logged.
        const struct {
            int key;
            float* value;
            float step;
        } nudges[] = {{KEY_LEFT, &m.yr, -1}, {KEY_RIGHT, &m.yr, 1}, {KEY_UP, &m.xr, 1}, {KEY_DOWN, &m.xr, -1},
                      {'A', &m.x, 1},        {'Z', &m.x, -1},       {'Y', &m.y, 1},     {'B', &m.y, -1},
                      {'G', &m.z, 1},        {'H', &m.z, -1},       {'U', &m.zr, 1},    {'N', &m.zr, -1}};
        bool moved = false;
        for (const auto& k : nudges)
            if (KeyDown(k.key)) *k.value += k.step, moved = true;
        if (moved)
            Log("ROT : " + FloatToText(m.xr) + " " + FloatToText(m.yr) + " " + FloatToText(m.zr) +
                " POS: " + FloatToText(m.x) + " " + FloatToText(m.y) + " " + FloatToText(m.z));
        if (fadedOut(fade, dFade)) return 1;
        return std::nullopt;
    });
    finish();
}

// Flushing input keeps the waking key or click from reaching the next screen.
void TEkranSnu::finish() {
    dogLoan.giveBack();
    FlushMouse();
    FlushKeys();
}
