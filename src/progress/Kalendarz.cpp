/*
 * A calendar screen that pages through the game's days, lists the next contests and shows the
 * current day's photos. setup loads the layout and texts once, and createNewDay builds a page and
 * moves the contest queue on by one day. mainLoop opens the screen on the latest page and runs a
 * modal loop. In each frame, update enables the page buttons and tracks the thumbnail under the
 * mouse, and draw paints the screen beneath, the upcoming contests and the current page. aktDay
 * (the page shown) and overFoto and overAlpha (the hovered photo and its fade) are the state these
 * calls share.
 */
#include "progress/Kalendarz.h"

#include <algorithm>
#include <optional>

#include "datafiles/TekstManager.h"
#include "datafiles/TxtFile.h"
#include "dog/GameTime.h"
#include "frame/Dump.h"
#include "frame/Fonts.h"
#include "frame/Frame.h"
#include "frame/Loading.h"
#include "gui/Delta.h"
#include "gui/Hotspot.h"
#include "gui/Mouse.h"
#include "gui/Paragraph.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Text.h"
#include "progress/Aparat.h"
#include "progress/DaneKonkursow.h"
#include "progress/Game.h"
#include "progress/PanelKonkursu.h"
#include "sound/GlobalSnd.h"

TKalendarz kalendarz;

namespace {
const char* const kGuiPath = "data/gui_kalendarz.gui";
// A thumbnail is 40 by 30, which is an 800 by 600 picture drawn at the 0.05 scale used for
// thumbnails; _drawOverFoto frames the same picture size at 0.3.
constexpr int kThumbY = 300, kThumbW = 40, kThumbH = 30;
}  // namespace

void TKalendarz::setup() {
    gui = loadGui(kGuiPath);
    auto txt = loadTxtFile("txt/kalendarz.txt");
    tytul = txtLine(txt, 1);
    konkursyTxt = txtLine(txt, 2);
    dniZycia = txtLine(txt, 3);
    dzisiejszyKonkurs = txtLine(txt, 5);
    fotyDzisiaj = txtLine(txt, 7);
    auto time = loadTxtFile("txt/time.txt");
    for (int i = 0; i < 4; ++i)
        dTxt[static_cast<std::size_t>(i)] = txtLine(time, 13 + i);
    // While the calendar or its summary is open: the page shown, and the summary's fade.
    addDumpContributor([this](nlohmann::json& j) {
        const std::string screen = TLoopScope::innermost();
        // Nothing is added while another screen is innermost. The summary's alpha is written only
        // while TDaneKonkursow is open; otherwise it is null.
        if (screen != "TKalendarz" && screen != "TDaneKonkursow") return;
        j["calendar"] = {
            {"page", aktDay ? aktDay->nr : 0},
            {"pages", game.dni.size()},
            {"summary", screen == "TDaneKonkursow" ? nlohmann::json(daneKonkursow.alpha) : nullptr}};
    });
    loading.addField();
}

// Takes the first queued day as today's contest and kind, then tops the queue up again. An empty
// queue is filled before front is read, and day is returned untouched.
DzienKalendarzaRef TKalendarz::przyporzadkujKonkurs(const DzienKalendarzaRef& day) {
    if (gameTime.najblizsze.empty()) gameTime._stworzNajblizsze();
    const auto today = gameTime.najblizsze.front();
    gameTime.najblizsze.erase(gameTime.najblizsze.begin());
    gameTime._stworzNajblizsze();
    gameTime.konkurs = today->konkurs;
    gameTime.rodzaj = today->rodzaj;
    return day;
}

DzienKalendarzaRef TKalendarz::createNewDay() {
    auto day = std::make_shared<TDzienKalendarza>();
    // nr is one past the current page count, so it is right only if the day is appended to
    // game.dni after this call. The first page gets the start text and does not become aktDay.
    day->nr = static_cast<int>(game.dni.size()) + 1;
    przyporzadkujKonkurs(day);
    if (game.dni.empty()) {
        day->txt = tekstManager.getKalendarzStartTxt();
    } else {
        day->txt = tekstManager.getKalendarzRandomTxt();
        aktDay = day;
    }
    return day;
}

std::string TKalendarz::przetworz(const std::string& text) {
    return tekstManager.przetworzTekst2(text);
}

void TKalendarz::prepare() {
    aktDay = game.dzien;
    overFoto = nullptr;
    // overAlpha starts at -1, so a hovered photo's enlargement appears only once the fade has
    // climbed above 0.
    overAlpha = -1;
}

int TKalendarz::_pageIndex() const {
    const auto it = std::find(game.dni.begin(), game.dni.end(), aktDay);
    // Returns -1 when aktDay is null or not among the pages; nextDay and prevDay then leave the
    // page unchanged.
    return it == game.dni.end() ? -1 : static_cast<int>(it - game.dni.begin());
}

void TKalendarz::nextDay() {
    const int i = _pageIndex();
    if (i >= 0 && i + 1 < static_cast<int>(game.dni.size()))
        aktDay = game.dni[static_cast<std::size_t>(i + 1)];
}

void TKalendarz::prevDay() {
    const int i = _pageIndex();
    if (i > 0) aktDay = game.dni[static_cast<std::size_t>(i - 1)];
}

void TKalendarz::mainLoop(TEkran& beneath) {
    ekran = &beneath;
    prepare();
    modalLoop(*this, "TKalendarz", [this]() -> std::optional<int> {
        if (KeyHit(KEY_ESCAPE) || (gui && gui->clickedItem("ok"))) return 1;
        if (gui && gui->clickedItem("next")) {
            nextDay();
            globalSnd::pageTurn();
        }
        if (gui && gui->clickedItem("prev")) {
            prevDay();
            globalSnd::pageTurn();
        }
        if (gui && gui->clickedItem("konkursy")) daneKonkursow.mainLoop(*this);
        if (gui && gui->clickedItem("foto")) aparat.mainLoop(nullptr);
        // overFoto is set only for thumbnails that have a picture, so this click shows an image
        // that is loaded.
        if (overFoto && mouse.leftPressed) {
            aparat.showImage(overFoto, 1);
            mouse.clear();
        }
        if (KeyHit('L')) gui = loadGui(kGuiPath);
        // A developer shortcut that scripts use to reach any contest day.
        if (KeyHit(KEY_RIGHT)) {
            game.dodajDzien();
            aktDay = game.dzien;
        }
        return std::nullopt;
    });
}

int TKalendarz::update() {
    _updateGui();
    _updateOver();
    return 0;
}

void TKalendarz::_updateGui() {
    if (!gui) return;
    const int pages = static_cast<int>(game.dni.size());
    const int i = _pageIndex();
    // A button is enabled only when its neighbouring page exists. With 3 pages and the last one
    // shown (index 2), prev is 1 and next is 0; a single page or an unknown aktDay disables both.
    const int prev = pages >= 2 && i > 0 ? 1 : 0;
    const int next = pages >= 2 && i >= 0 && i + 1 < pages ? 1 : 0;
    if (auto b = gui->getItem("prev")) b->setState(prev, prev);
    if (auto b = gui->getItem("next")) b->setState(next, next);
    if (auto b = gui->getItem("foto")) b->setState(1, 1);
    gui->update();
}

void TKalendarz::_updateOver() {
    FotoRef hovered;
    if (aktDay) {
        // Only the first four photos get a thumbnail slot. A photo without a picture gets no
        // hotspot but keeps its slot index, which leaves a gap; the -1 makes each hotspot exactly
        // 40 by 30.
        const int n = std::min<int>(4, static_cast<int>(aktDay->zdjecia.size()));
        for (int i = 0; i < n; ++i) {
            if (!aktDay->zdjecia[static_cast<std::size_t>(i)]->img) continue;
            addSceneHotspot("photo", std::to_string(aktDay->zdjecia[static_cast<std::size_t>(i)]->n),
                            thumbnailX(i), kThumbY, thumbnailX(i) + kThumbW - 1, kThumbY + kThumbH - 1);
            if (mouse.inRect(thumbnailX(i), kThumbY, kThumbW, kThumbH))
                hovered = aktDay->zdjecia[static_cast<std::size_t>(i)];
        }
    }
    // While the same photo stays hovered, overAlpha rises by 0.02 per delta unit: from -1 it
    // passes 0 after 50 units and reaches full opacity at 100. A new photo, or none, restarts the
    // fade at -1.
    if (!hovered) {
        overFoto = nullptr;
        overAlpha = -1;
    } else if (hovered == overFoto) {
        overAlpha += 0.02f * delta;
    } else {
        overFoto = hovered;
        overAlpha = -1;
    }
}

int TKalendarz::draw() {
    drawBeneath(ekran);
    resetDrawState();
    if (gui) gui->draw();
    resetDrawState();
    SetImageFont(bluehigh12a);
    SetColor(0, 0, 0);
    drawParagraph(tytul, 400 - 200, 110 - TextHeight() / 2, 400, "CENTER");
    _drawNajblizsze();
    _drawAktualny();
    resetDrawState();
    return 0;
}

void TKalendarz::_drawNajblizsze() {
    SetImageFont(bluehigh10d);
    SetColor(0, 0, 0);
    drawParagraph(konkursyTxt, 560 - 100, 150 - TextHeight() / 2, 200, "CENTER");
    DrawLine(470, 175, 650, 175);
    SetImageFont(bluehigh10b);
    // At most four upcoming days are listed, 60 pixels apart, each labelled from dTxt and named by
    // panelKonkursu.
    for (int i = 0; i < 4 && i < static_cast<int>(gameTime.najblizsze.size()); ++i) {
        const auto& day = *gameTime.najblizsze[static_cast<std::size_t>(i)];
        SetColor(0, 0, 0);
        DrawText(dTxt[static_cast<std::size_t>(i)] + ":", 490, static_cast<float>(180 + 60 * i));
        SetColor(100, 100, 100);
        drawParagraph(panelKonkursu.contestName(day.konkurs, day.rodzaj), 490, 204 + 60 * i, 150, "CENTER");
    }
}

void TKalendarz::_drawDzisiejszy() {
    SetImageFont(bluehigh10b);
    SetColor(60, 60, 60);
    drawParagraph(dzisiejszyKonkurs + panelKonkursu.contestName(gameTime.konkurs, gameTime.rodzaj), 190, 340,
                  240, "CENTER");
}

std::string dayCountText(int day, const std::string& text) {
    // Where the number goes differs between languages ("3. dzień razem", "Day 3
    // together"): a text with "#DZIEN#" places it; a plain one follows "N. ".
    if (text.find("#DZIEN#") != std::string::npos) return Replace(text, "#DZIEN#", std::to_string(day));
    return std::to_string(day) + ". " + text;
}

void TKalendarz::_drawAktualny() {
    _drawDzisiejszy();
    SetColor(0, 0, 0);
    DrawLine(190, 337, 428, 337);
    if (!aktDay) return;
    SetImageFont(bluehigh10d);
    drawParagraph(dayCountText(aktDay->nr, dniZycia), 310 - 120, 150 - TextHeight() / 2, 240, "CENTER");
    SetImageFont(bluehigh10b);
    SetColor(100, 100, 100);
    drawParagraph(przetworz(tekstManager.kalendarzTxtToShow(aktDay->txt)), 200, 180, 230, "LEFT");
    _drawAktualnyFoty();
}

void TKalendarz::_drawAktualnyFoty() {
    if (!aktDay || aktDay->zdjecia.empty()) return;
    SetImageFont(bluehigh10a);
    drawOutlinedParagraph(fotyDzisiaj, 200, 285, 240, "CENTER", bluehigh10a, 0, 255, 255, 255);
    const int n = std::min<int>(4, static_cast<int>(aktDay->zdjecia.size()));
    for (int i = 0; i < n; ++i) {
        const auto& foto = aktDay->zdjecia[static_cast<std::size_t>(i)];
        if (!foto->img) continue;
        // Each thumbnail is drawn twice: first a black copy at 40% alpha, offset by 3 pixels as a
        // shadow, then the picture itself, dimmed to 200 when it is hovered.
        SetScale(0.05f, 0.05f);
        SetColor(0, 0, 0);
        SetAlpha(0.4f);
        DrawImage(foto->img, static_cast<float>(thumbnailX(i) + 3), kThumbY + 3);
        SetAlpha(1);
        if (foto == overFoto)
            SetColor(200, 200, 200);
        else
            SetColor(255, 255, 255);
        DrawImage(foto->img, static_cast<float>(thumbnailX(i)), kThumbY);
    }
    resetDrawState();
    _drawOverFoto();
}

void TKalendarz::_drawOverFoto() {
    if (!overFoto || !overFoto->img || overAlpha <= 0) return;
    int i = 0;
    // The hovered photo's slot index places the enlargement 50 pixels above and to the left of its
    // thumbnail.
    while (i < 4 && aktDay->zdjecia[static_cast<std::size_t>(i)] != overFoto)
        ++i;
    const float x = static_cast<float>(thumbnailX(i) - 50), y = kThumbY - 50;
    // The frame matches the picture drawn at 0.3: 800 × 0.3 = 240 wide and 600 × 0.3 = 180 high.
    // Alpha is capped at 1 while overAlpha keeps rising.
    const float w = 800 * 0.3f, h = 600 * 0.3f;
    SetScale(0.3f, 0.3f);
    SetAlpha(std::min(1.0f, overAlpha));
    DrawImage(overFoto->img, x, y);
    SetScale(1, 1);
    SetColor(0, 0, 0);
    DrawLine(x, y, x + w, y);
    DrawLine(x + w, y, x + w, y + h);
    DrawLine(x + w, y + h, x, y + h);
    DrawLine(x, y + h, x, y);
    resetDrawState();
}
