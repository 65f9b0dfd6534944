/*
 * Takes screen grabs as photos and shows every photo of the game in an album of four-photo pages,
 * with a full-screen viewer that zooms in and out. prepare rebuilds kolekcja from
 * createAllPhotosList. Each frame _updateFotos records which photo or label is under the pointer
 * in overed, overUsun and overUluz; the album loop's callback acts on these, and _drawFotos uses
 * them for highlighting. usunImage, uluzImage and showImage each run their own modal loop nested
 * inside the album's. The viewer keeps its photo in ogladane so the dump contributor registered in
 * setup can report it.
 */
#include "progress/Aparat.h"

#include <algorithm>
#include <optional>

#include "datafiles/TxtFile.h"
#include "frame/Dump.h"
#include "frame/Fonts.h"
#include "frame/Frame.h"
#include "frame/YesOrNo.h"
#include "gui/Delta.h"
#include "gui/Hotspot.h"
#include "gui/Mouse.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "progress/Game.h"
#include "progress/Kalendarz.h"
#include "progress/Puzzle.h"
#include "sound/GlobalSnd.h"

TAparat aparat;

namespace {
// Scale factor for thumbnails: an 800 x 600 photo is drawn 240 x 180.
constexpr float kThumb = 0.3f;  // a photo's size on an album page

// Falls back to 800 x 600 when there is no photo or no picture, so the slot and its labels keep
// their layout.
int photoW(const FotoRef& f) {
    return f && f->img ? ImageWidth(f->img.get()) : 800;
}
int photoH(const FotoRef& f) {
    return f && f->img ? ImageHeight(f->img.get()) : 600;
}

// The boxes of a slot's two labels under its photo.
struct TLabels {
    int usunX, uluzX, y, usunW, uluzW, h;
};
// Centres the delete label at a quarter of the thumbnail's width and the puzzle label at w *
// kThumb / 1.25, both 5 pixels below the thumbnail. For example, an 800-wide photo at x = 140
// gives label centres 200 and 332, and y + 185. It also sets aklatan14, which _drawFotos relies on
// when it draws the labels.
TLabels labelsOf(const TAparat& a, const FotoRef& f, int x, int y) {
    SetImageFont(aklatan14);
    const int w = photoW(f), h = photoH(f);
    const int usunW = TextWidth(a.usun), uluzW = TextWidth(a.uluz);
    return {static_cast<int>(x + w * kThumb / 4 - usunW / 2),
            static_cast<int>(x + w * kThumb / 1.25f - uluzW / 2),
            static_cast<int>(y + h * kThumb + 5),
            usunW,
            uluzW,
            TextHeight()};
}
}  // namespace

// Reads the label texts from fixed lines of txt/kalendarz.txt. The dump contributor reports the
// page number (null when none) and the page count while the album loop is innermost, or the open
// photo's number while the viewer is.
void TAparat::setup() {
    img = LoadImage("gfx/gui/galeria/tlo_album.png");
    gui = loadGui("data/gui_album.gui");
    specGUI = loadGui("data/gui_album_podglad.gui");
    auto txt = loadTxtFile("txt/kalendarz.txt");
    title = txtLine(txt, 4);
    usun = txtLine(txt, 8);
    pytanie = txtLine(txt, 9);
    uluz = txtLine(txt, 11);
    addDumpContributor([this](nlohmann::json& j) {
        const std::string screen = TLoopScope::innermost();
        if (screen == "TAparat")
            j["album"] = {{"page", aktStrona ? nlohmann::json(aktStrona->nr) : nlohmann::json(nullptr)},
                          {"pages", kolekcja.size()}};
        if (screen == "TPodgladZdjecia" && ogladane) j["viewer"] = {{"photo", ogladane->n}};
    });
}

// Grabs the whole 800 x 600 frame, and nothing is spent if that fails. The same pixmap becomes the
// in-memory picture and goes to addPhoto, which numbers the photo and writes it as JPEG before the
// game is saved.
void TAparat::makeFoto() {
    PixmapRef pixmap = GrabPixmap(0, 0, 800, 600);
    if (!pixmap) {
        Log("Napotkano problem : no picture could be taken");
        return;
    }
    auto foto = std::make_shared<TFoto>();
    foto->img = LoadImage(*pixmap);
    game.addPhoto(foto, *pixmap);
    klisza -= 1;
    globalSnd::play(0);
    game.save();
}

// Goes through the days in dni order and, within a day, in the order the photos were added.
// Entries with no picture are left out.
std::vector<FotoRef> TAparat::createAllPhotosList() const {
    std::vector<FotoRef> all;
    for (const auto& day : game.dni)
        for (const auto& f : day->zdjecia)
            if (f && f->img) all.push_back(f);
    return all;
}

// Fills slots in the order column 0 row 0, column 1 row 0, column 0 row 1, column 1 row 1 (placed
// % 2 is the column, placed / 2 the row), and starts a new page every four photos. For example, 6
// photos give a full page 0 and a page 1 with only its top two slots filled. The day argument only
// decides whether the first page is selected; with a day, aktStrona stays null unless the caller
// sets it.
void TAparat::prepare(const DzienKalendarzaRef& day) {
    aktStrona = nullptr;
    kolekcja.clear();
    StronaAlbumuRef page;
    int placed = 0;
    for (const auto& f : createAllPhotosList()) {
        if (!page) {
            page = std::make_shared<TStronaAlbumu>();
            page->nr = static_cast<int>(kolekcja.size());
        }
        page->zdjecia[static_cast<std::size_t>(placed % 2)][static_cast<std::size_t>(placed / 2)] = f;
        if (++placed == 4) {
            kolekcja.push_back(page);
            page = nullptr;
            placed = 0;
        }
    }
    if (page) kolekcja.push_back(page);
    if (!day && !kolekcja.empty()) aktStrona = kolekcja.front();
}

// At most one action is taken per frame: the GUI buttons first, then the photo, delete and puzzle
// hits found by update. Escape is checked even in a frame where a click was handled.
void TAparat::mainLoop(const DzienKalendarzaRef& day) {
    prepare(day);
    modalLoop(*this, "TAparat", [this]() -> std::optional<int> {
        if (gui && gui->clickedItem("next")) {
            nextPage();
            globalSnd::pageTurn();
        } else if (gui && gui->clickedItem("prev")) {
            prevPage();
            globalSnd::pageTurn();
        } else if (gui && gui->clickedItem("exit")) {
            return 1;
        } else if (overed && mouse.leftPressed) {
            // 0 draws the zoom over the album rather than the calendar.
            showImage(overed, 0);
        } else if (overUsun && mouse.leftPressed) {
            usunImage(overUsun);
        } else if (overUluz && mouse.leftPressed) {
            uluzImage(overUluz);
        }
        if (KeyHit(KEY_ESCAPE)) return 1;
        return std::nullopt;
    });
}

// _updateGui sets the arrows' states before gui->update runs on them.
int TAparat::update() {
    _updateGui();
    _updateFotos();
    return 0;
}

int TAparat::draw() {
    _drawBack();
    _drawGui();
    _drawFotos();
    return 0;
}

// Both arrows are first set to 1,1, then to 1,0 when there is no page in that direction: both when
// no page is shown, prev on the first page, next on the last. A single page therefore gets both
// set to 1,0.
void TAparat::_updateGui() {
    if (!gui) return;
    auto next = gui->getItem("next"), prev = gui->getItem("prev");
    if (next) next->setState(1, 1);
    if (prev) prev->setState(1, 1);
    if (!aktStrona) {
        if (next) next->setState(1, 0);
        if (prev) prev->setState(1, 0);
    } else {
        if (prev && aktStrona == kolekcja.front()) prev->setState(1, 0);
        if (next && aktStrona == kolekcja.back()) next->setState(1, 0);
    }
    gui->update();
}

// The hover fields are cleared every frame, so a photo is acted on only while the pointer is over
// it; with no page they stay null. Each filled slot also registers scene hotspots named from the
// photo's number, such as "7", "usun7" and "uluz7", over inclusive pixel rectangles (hence the
// -1).
void TAparat::_updateFotos() {
    overed = overUsun = overUluz = nullptr;
    if (!aktStrona) return;
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < 2; ++r) {
            const FotoRef& f = aktStrona->zdjecia[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)];
            if (!f) continue;
            const int x = slotX(c), y = slotY(r);
            // The thumbnail's size comes from the picture's own size: 240 x 180 for an 800 x 600
            // photo.
            const int w = static_cast<int>(photoW(f) * kThumb), h = static_cast<int>(photoH(f) * kThumb);
            const std::string n = IntToText(f->n);
            if (mouse.inRect(x, y, w, h)) overed = f;
            addSceneHotspot("photo", n, x, y, x + w - 1, y + h - 1);
            const TLabels l = labelsOf(*this, f, x, y);
            if (mouse.inRect(l.usunX, l.y, l.usunW, l.h)) overUsun = f;
            if (mouse.inRect(l.uluzX, l.y, l.uluzW, l.h)) overUluz = f;
            addSceneHotspot("photo", "usun" + n, l.usunX, l.y, l.usunX + l.usunW - 1, l.y + l.h - 1);
            addSceneHotspot("photo", "uluz" + n, l.uluzX, l.y, l.uluzX + l.uluzW - 1, l.y + l.h - 1);
        }
}

void TAparat::_drawBack() {
    resetDrawState();
    if (img) DrawImage(img, 0, 0);
}

void TAparat::_drawGui() {
    if (gui) gui->draw();
    resetDrawState();
}

// A hovered thumbnail is tinted 200 grey, and a hovered label is drawn dark grey instead of black.
// The scale goes back to 1 before the labels so the text is not shrunk, and the colour goes back
// to white after each slot so the next photo is not tinted. The title is centred on x = 400, the
// middle of the 800-wide frame.
void TAparat::_drawFotos() {
    if (aktStrona)
        for (int c = 0; c < 2; ++c)
            for (int r = 0; r < 2; ++r) {
                const FotoRef& f =
                    aktStrona->zdjecia[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)];
                if (!f) continue;
                const int x = slotX(c), y = slotY(r);
                SetScale(kThumb, kThumb);
                if (f == overed)
                    SetColor(200, 200, 200);
                else
                    SetColor(255, 255, 255);
                if (f->img) DrawImage(f->img, static_cast<float>(x), static_cast<float>(y));
                SetScale(1, 1);
                const TLabels l = labelsOf(*this, f, x, y);
                if (f == overUsun)
                    SetColor(100, 100, 100);
                else
                    SetColor(0, 0, 0);
                DrawText(usun, static_cast<float>(l.usunX), static_cast<float>(l.y));
                if (f == overUluz)
                    SetColor(100, 100, 100);
                else
                    SetColor(0, 0, 0);
                DrawText(uluz, static_cast<float>(l.uluzX), static_cast<float>(l.y));
                SetColor(255, 255, 255);
            }
    SetScale(1, 1);
    SetImageFont(aklatan24);
    SetColor(0, 0, 0);
    DrawText(title, static_cast<float>(400 - TextWidth(title) / 2), 25);
    resetDrawState();
}

// Does nothing when aktStrona is the last page or is not among the pages, including when it is
// null.
void TAparat::nextPage() {
    auto at = std::find(kolekcja.begin(), kolekcja.end(), aktStrona);
    if (at != kolekcja.end() && at + 1 != kolekcja.end()) aktStrona = *(at + 1);
}

void TAparat::prevPage() {
    auto at = std::find(kolekcja.begin(), kolekcja.end(), aktStrona);
    if (at != kolekcja.end() && at != kolekcja.begin()) aktStrona = *(at - 1);
}

// Used after a deletion, when the old page number may no longer exist. For example, deleting the
// only photo of page 2 leaves pages 0 and 1 and selects page 1. With no pages left, aktStrona
// stays null.
void TAparat::setStronaByNr(int nr) {
    aktStrona = nullptr;
    for (const auto& page : kolekcja)
        if (page->nr == nr) {
            aktStrona = page;
            return;
        }
    if (!kolekcja.empty()) aktStrona = kolekcja.back();
}

// Nothing happens unless the question returns 1. The day is found by scanning every day, and the
// last day holding the photo wins. The page number is read before prepare, which resets aktStrona.
// prepare gets a non-null day so it does not jump to the first page, and setStronaByNr then
// returns to the old page or the nearest one left.
void TAparat::usunImage(const FotoRef& foto) {
    if (!foto) return;
    if (yesOrNo.mainLoop(pytanie, this, aklatan14, "JUSTIFY") != 1) return;
    DzienKalendarzaRef day;
    for (const auto& d : game.dni)
        if (std::find(d->zdjecia.begin(), d->zdjecia.end(), foto) != d->zdjecia.end()) day = d;
    if (!day) return;
    const int nr = aktStrona ? aktStrona->nr : 0;
    std::erase(day->zdjecia, foto);
    // The photo keeps its number (the later ones keep theirs); its picture and file go.
    const std::string path = game.url + "/foto" + IntToText(foto->n) + ".jpg";
    // A failed delete is only logged; the photo is already out of its day and the save still goes
    // ahead.
    if (FileType(path) == 1 && !DeleteFile(path)) Log("Napotkano problem : Nie udalo sie usunac " + path);
    // With img cleared, createAllPhotosList skips this photo even where it is still referenced,
    // for example in wszystkieFoty.
    foto->img = nullptr;
    game.save();
    prepare(day);
    setStronaByNr(nr);
}

// Runs the puzzle's loop to the end before control returns to the album.
void TAparat::uluzImage(const FotoRef& foto) {
    if (!foto) return;
    puzzle.setPhoto(foto);
    puzzle.mainLoop();
}

// Updates the viewer's controls as well as drawing them. Both the viewer and the zoom call this
// from their draw step.
void TAparat::drawSpecGUI() {
    if (!specGUI) return;
    specGUI->update();
    specGUI->draw();
    resetDrawState();
}

// Rebuilds the list across all days on every call, so the viewer can step past the photos of the
// current album page.
FotoRef TAparat::showPrevPhoto(const FotoRef& foto) const {
    const auto all = createAllPhotosList();
    auto at = std::find(all.begin(), all.end(), foto);
    if (at == all.end() || at == all.begin()) return foto;
    return *(at - 1);
}

FotoRef TAparat::showNextPhoto(const FotoRef& foto) const {
    const auto all = createAllPhotosList();
    auto at = std::find(all.begin(), all.end(), foto);
    if (at == all.end() || at + 1 == all.end()) return foto;
    return *(at + 1);
}

void TAparat::drawFoto(const FotoRef& foto) {
    resetDrawState();
    if (foto && foto->img) DrawImage(foto->img, 0, 0);
}

namespace {
// The full-screen photo and its controls.
struct TPodgladZdjecia {
    TAparat& a;
    // The photo on screen; the viewer loop replaces it when prev or next is clicked.
    FotoRef foto;
    int update() { return 0; }
    int draw() {
        a.drawFoto(foto);
        a.drawSpecGUI();
        return 0;
    }
};

// The photo growing from the middle of the screen beneath, or shrinking into it.
struct TZoomZdjecia {
    TAparat& a;
    FotoRef foto;
    // Non-zero draws the calendar beneath instead of the album.
    int overCalendar;
    // Serves as both the photo's scale and its opacity, from 0 to 1.
    float alpha;
    bool in;
    int update() {
        // Moves 0.05 per unit of delta toward 1 when zooming in and toward 0 when zooming out. The
        // clamp makes it land exactly on the end value that _zoom's loop compares against; at
        // delta 1 a zoom takes 20 frames. The viewer's controls fade along with it.
        alpha = std::clamp(alpha + (in ? 0.05f : -0.05f) * delta, 0.0f, 1.0f);
        if (a.specGUI)
            for (const auto& o : a.specGUI->_listaObiektow)
                o->_alpha = o->_dAlpha = alpha;
        return 0;
    }
    int draw() {
        resetDrawState();
        if (overCalendar)
            kalendarz.draw();
        else
            a.draw();
        resetDrawState();
        if (foto && foto->img) {
            SetScale(alpha, alpha);
            SetAlpha(alpha);
            // Keeps the photo centred on (400, 300): at alpha 0.5, an 800 x 600 picture is drawn
            // 400 x 300 from (200, 150).
            DrawImage(foto->img, 400 - ImageWidth(foto->img.get()) * alpha / 2,
                      300 - ImageHeight(foto->img.get()) * alpha / 2);
            resetDrawState();
        }
        a.drawSpecGUI();
        return 0;
    }
    bool czyRysowacMysz() const { return false; }
};
}  // namespace

// alpha starts at the far end (0 for in, 1 for out), and the loop ends once alpha reaches the
// other end. The loop is registered as "TAparat", so the dump keeps reporting the album during a
// zoom.
void TAparat::_zoom(const FotoRef& foto, int overCalendar, bool in) {
    TZoomZdjecia zoom{*this, foto, overCalendar, in ? 0.0f : 1.0f, in};
    modalLoop(zoom, "TAparat", [&zoom, in]() -> std::optional<int> {
        if (zoom.alpha == (in ? 1.0f : 0.0f)) return 1;
        return std::nullopt;
    });
}

void TAparat::alphaIN(const FotoRef& foto, int overCalendar) {
    _zoom(foto, overCalendar, true);
}

void TAparat::alphaOUT(const FotoRef& foto, int overCalendar) {
    _zoom(foto, overCalendar, false);
}

// Photos without a picture are not opened. ogladane is set after the zoom-in and follows prev and
// next every frame. The zoom-out uses the photo shown last, not the one first clicked, and
// ogladane is cleared afterwards. Without a viewer GUI, the loop ends at once.
void TAparat::showImage(FotoRef foto, int overCalendar) {
    if (!foto || !foto->img) return;
    alphaIN(foto, overCalendar);
    TPodgladZdjecia viewer{*this, foto};
    ogladane = foto;
    modalLoop(viewer, "TPodgladZdjecia", [this, &viewer]() -> std::optional<int> {
        if (!specGUI) return 1;
        if (specGUI->clickedItem("prev")) viewer.foto = showPrevPhoto(viewer.foto);
        if (specGUI->clickedItem("next")) viewer.foto = showNextPhoto(viewer.foto);
        ogladane = viewer.foto;
        if (specGUI->clickedItem("exit")) return 1;
        return std::nullopt;
    });
    alphaOUT(viewer.foto, overCalendar);
    ogladane = nullptr;
}
