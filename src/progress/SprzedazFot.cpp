/*
 * Offers to buy the photo just taken. check rolls one chance in fifty; on success mainloop takes
 * the newest photo of the current day and runs a modal screen over the main screen. The ok button
 * sells the photo for kCena: the photo is removed from every day, its file is deleted, its image
 * is dropped and the game is saved. Both buttons set goExit, which ends the loop.
 */
#include "progress/SprzedazFot.h"

#include <algorithm>
#include <optional>

#include "datafiles/TxtFile.h"
#include "frame/Fonts.h"
#include "frame/Frame.h"
#include "frame/Loading.h"
#include "frame/MyWindow.h"
#include "gui/Mouse.h"
#include "gui/Paragraph.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "progress/Game.h"
#include "world/CashManager.h"
#include "world/WorldHooks.h"

TSprzedazFot sprzedazFot;

void TSprzedazFot::setup() {
    pytanieTxt = txtLine(loadTxtFile("txt/kalendarz.txt"), 6);
    gui = loadGui("data/gui_sprzedazFot.gui");
    loading.addField();
}

bool TSprzedazFot::offerComes() {
    // One roll from 1 to 50, so an offer comes about once in fifty photos.
    return Rand(1, 50) == 1;
}

void TSprzedazFot::check() {
    if (offerComes()) mainloop();
}

void TSprzedazFot::mainloop() {
    // This is the last photo of the current day; with no day or no photos, nothing happens.
    foto = game.dzien && !game.dzien->zdjecia.empty() ? game.dzien->zdjecia.back() : nullptr;
    if (!foto || !foto->img) return;
    // goExit is reset so that a sale from an earlier offer does not close this one at once.
    goExit = 0;
    modalLoop(*this, "TSprzedazFot", [this]() -> std::optional<int> {
        _controlGui();
        // Space runs setup again, reloading the question and the GUI.
        if (KeyHit(KEY_SPACE)) setup();
        if (KeyHit(KEY_ESCAPE) || goExit) return 1;
        return std::nullopt;
    });
    // The mouse is flushed so the closing click does not carry over to the screen beneath.
    FlushMouse();
}

void TSprzedazFot::_controlGui() {
    if (!gui) return;
    if (gui->clickedItem("ok"))
        buy();
    else if (gui->clickedItem("anuluj"))
        cancel();
}

void TSprzedazFot::buy() {
    cashManager.addCash(kCena);
    // The buyer takes the photo: out of its day, its picture and its file gone.
    for (const auto& d : game.dni)
        std::erase(d->zdjecia, foto);
    const std::string path = game.url + "/foto" + IntToText(foto->n) + ".jpg";
    // The file is deleted only if FileType reports 1 for it; a failed delete is logged and the
    // sale still goes ahead.
    if (FileType(path) == 1 && !DeleteFile(path)) Log("Napotkano problem : Nie udalo sie usunac " + path);
    foto->img = nullptr;
    game.save();
    goExit = 1;
}

void TSprzedazFot::cancel() {
    goExit = 1;
}

int TSprzedazFot::update() {
    if (gui) gui->update();
    return 0;
}

int TSprzedazFot::draw() {
    _drawBack();
    _drawGui();
    _drawFoto();
    return 0;
}

void TSprzedazFot::_drawBack() {
    drawBeneath(worldHooks.mainScreen());
    resetDrawState();
}

void TSprzedazFot::_drawGui() {
    MyWindow::draw(1, 175, 80, 450, 440, 1.0f);
    if (gui) gui->draw();
    resetDrawState();
}

void TSprzedazFot::_drawFoto() {
    if (foto && foto->img) {
        const float w = static_cast<float>(ImageWidth(foto->img.get())),
                    h = static_cast<float>(ImageHeight(foto->img.get()));
        float s = 1;
        // Landscape photos are fitted to 300 wide and others to 200 high. For example, 640x480
        // gives s = 0.46875 and is drawn at 300x225; 480x640 gives s = 0.3125 and is drawn at
        // 150x200; both are centred on (400, 220).
        if (w > h && w > 300)
            s = 300 / w;
        else if (h >= w && h > 200)
            s = 200 / h;
        SetScale(s, s);
        DrawImage(foto->img, 400 - w * s / 2, 220 - h * s / 2);
        SetScale(1, 1);
    }
    SetImageFont(aklatan14);
    SetColor(0, 0, 0);
    drawParagraph(pytanieTxt, 250, 348, 300, "CENTER", -1.0f, nullptr, 1);
    resetDrawState();
}
