/*
 * Runs the photo puzzle screen. prepare loads the chosen photo as 25 frames, builds one piece per
 * frame in its home cell, then shuffles the board by swapping cells, and the modal loop updates
 * and draws until the player leaves. A piece knows only its board cell (puzDim), and each update
 * turns that cell into a screen centre, so a swap shows on the next frame. A first click selects a
 * piece and a click on another piece swaps the two; a piece landing home locks with a burst of
 * particles. Once every piece is home the player is asked to play again.
 */
#include "progress/Puzzle.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "datafiles/TxtFile.h"
#include "frame/Dump.h"
#include "frame/Fade.h"
#include "frame/Fonts.h"
#include "frame/Frame.h"
#include "frame/PopUp.h"
#include "frame/YesOrNo.h"
#include "gui/Delta.h"
#include "gui/Hotspot.h"
#include "gui/Mouse.h"
#include "gui/Rgb.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "progress/Game.h"
#include "world/Particles.h"
#include "world/WorldHooks.h"

TPuzzle puzzle;

bool TPuzel::update() {
    // Cells are exactly one scaled piece apart (160 x 0.7 = 112, 120 x 0.7 = 84), so the board
    // tiles edge to edge: column 4 is centred at 177 + 448 = 625 and spans 569 to 681; row 4 is
    // centred at 468 and ends at 510.
    dim.x = static_cast<float>(TPuzzle::cellX(static_cast<int>(puzDim.x)));
    dim.y = static_cast<float>(TPuzzle::cellY(static_cast<int>(puzDim.y)));
    // A locked piece never reports the pointer, so it can never be hovered, selected or swapped
    // again.
    if (state == "OK") return false;
    return mouse.inRect(left(), top(), static_cast<int>(kW * kScale), static_cast<int>(kH * kScale));
}

// An exact float compare is enough, because cells are only ever set from whole numbers or swapped.
bool TPuzel::checkPosition1() const {
    return puzDim.x == wlasciwaPozycja.x && puzDim.y == wlasciwaPozycja.y;
}

void TPuzel::checkPosition() {
    if (!checkPosition1()) return;
    dim.x = static_cast<float>(TPuzzle::cellX(static_cast<int>(puzDim.x)));
    dim.y = static_cast<float>(TPuzzle::cellY(static_cast<int>(puzDim.y)));
    // The lock makes update return false and stops the outline, so this is the point where a piece
    // becomes fixed.
    state = "OK";
    for (int i = 0; i < 16; ++i)
        createParticle(3, static_cast<float>(left() + Rand(0, static_cast<int>(kW * kScale))),
                       static_cast<float>(top() + Rand(0, static_cast<int>(kH * kScale))), 20000,
                       static_cast<float>(Rnd(-0.2, 0.2)), static_cast<float>(Rnd(-0.2, 0.2)), 1, 0, 1, 1,
                       0.02f, 0.02f, newRGB(Rand(1, 255), Rand(1, 255), Rand(1, 255)));
}

void TPuzel::draw(const TPuzzle& owner) const {
    // The piece is matched by raw pointer against the owner's hovered and selected shared
    // pointers.
    const bool isOver = owner.over && owner.over.get() == this;
    const bool isClicked = owner.clicked && owner.clicked.get() == this;
    SetScale(kScale, kScale);
    if (state == "OK")
        SetColor(255, 255, 255);
    else if (isOver)
        SetColor(235, 235, 235);
    else
        SetColor(200, 200, 200);
    SetAlpha(1);
    if (img) DrawImage(img, dim.x, dim.y, frame);
    // Loose pieces that are not selected get a thin dark frame so the cell edges show.
    if (state != "OK" && !isClicked) {
        SetColor(0, 0, 0);
        SetAlpha(0.7f);
        // The scale goes back to 1 so that the frame lines are drawn in screen pixels.
        SetScale(1, 1);
        const float x1 = static_cast<float>(left()), y1 = static_cast<float>(top()),
                    x2 = static_cast<float>(static_cast<int>(dim.x + kW * kScale / 2)),
                    y2 = static_cast<float>(static_cast<int>(dim.y + kH * kScale / 2));
        DrawLine(x1, y1, x2, y1);
        DrawLine(x2, y1, x2, y2);
        DrawLine(x2, y2, x1, y2);
        DrawLine(x1, y2, x1, y1);
    }
    resetDrawState();
}

void TPuzzle::setup() {
    auto txt = loadTxtFile("txt/puzzle.txt");
    txtTytul = txtLine(txt, 1);
    txtCzyJeszczeRaz = txtLine(txt, 2);
    txtCzyWyjsc = txtLine(txt, 3);
    back = loadImageChecked("gfx/gui/puzzle/laka.jpg");
    // With a centred handle the frame can be drawn straight at the selected piece's centre.
    ramka = LoadImage("gfx/gui/puzzle/ramka.png");
    if (ramka) MidHandleImage(ramka.get());
    gui = loadGui("data/gui_puzzle.gui");
    addDumpContributor([this](nlohmann::json& j) {
        const std::string screen = TLoopScope::innermost();
        // The board is dumped only while this screen is innermost, or while its yes/no question is
        // open over a built board with a photo.
        if (screen != "TPuzzle" && !(screen == "TYesOrNo" && foto && puzzle[0][0])) return;
        nlohmann::json order = nlohmann::json::array();
        // The order is row-major by cell, so order[5*r + c] is the frame in cell (c, r); a solved
        // board reads 0 to 24, and an empty cell gives -1.
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 5; ++c) {
                const PuzelRef p = pieceAt(c, r);
                order.push_back(p ? p->frame : -1);
            }
        j["puzzle"] = {{"order", order}, {"solved", solved()}, {"photo", foto ? foto->n : 0}};
    });
}

PuzelRef TPuzzle::pieceAt(int column, int row) const {
    for (const auto& col : puzzle)
        for (const auto& p : col)
            if (p && static_cast<int>(p->puzDim.x) == column && static_cast<int>(p->puzDim.y) == row)
                return p;
    return nullptr;
}

// An empty slot counts as unsolved, so a cleared board is never reported as solved.
bool TPuzzle::solved() const {
    for (const auto& col : puzzle)
        for (const auto& p : col)
            if (!p || !p->checkPosition1()) return false;
    return true;
}

void TPuzzle::_prepareFade() {
    fade = 1;
    dFade = 0;
}

ImageRef TPuzzle::_prepareImg() {
    // Without a photo the path stays empty and no file is tried.
    const std::string path = foto ? game.url + "/foto" + IntToText(foto->n) + ".jpg" : std::string();
    ImageRef image = foto && FileType(path) == 1
                         ? LoadAnimImage(path, TPuzel::kW, TPuzel::kH, 0, 25, FILTEREDIMAGE | MIPMAPPEDIMAGE)
                         : nullptr;
    // On failure a modal NO IMG message is shown and prepare returns false, so mainLoop never
    // enters its loop.
    if (!image) {
        Log("Napotkano problem : NO IMG " + path);
        popUp.mainLoop("NO IMG", *this);
        return nullptr;
    }
    MidHandleImage(image.get());
    return image;
}

void TPuzzle::_preparePuzzles(const ImageRef& image) {
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) {
            auto p = std::make_shared<TPuzel>();
            p->img = image;
            // The frame number encodes the home cell: frame 7 is row 1, column 2.
            p->frame = 5 * r + c;
            p->puzDim = p->wlasciwaPozycja = newDim(static_cast<float>(c), static_cast<float>(r));
            p->state = "";
            p->update();
            // Slots are indexed by home cell, not by the current cell; to find what occupies a
            // cell, use pieceAt.
            puzzle[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] = p;
        }
}

void TPuzzle::changePositionShuffle(const PuzelRef& a, const PuzelRef& b) {
    if (!a || !b) return;
    std::swap(a->puzDim, b->puzDim);
}

// Each slot swaps cells with the piece in a random cell, possibly itself. Every swap keeps exactly
// one piece per cell, so the board stays a full permutation.
void TPuzzle::_prepareShuffle() {
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            changePositionShuffle(puzzle[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)],
                                  pieceAt(Rand(0, 4), Rand(0, 4)));
}

bool TPuzzle::prepare() {
    _prepareFade();
    // Clearing the selection keeps a swap from reaching a piece of the previous board.
    over = clicked = nullptr;
    ImageRef image = _prepareImg();
    if (!image) return false;
    _preparePuzzles(image);
    _prepareShuffle();
    return true;
}

void TPuzzle::mainLoop() {
    clearParticles();
    if (!prepare()) return;
    modalLoop(*this, "TPuzzle", [this]() -> std::optional<int> {
        // Exit is offered only while fade is 0.
        if (fade == 0 && (KeyHit(KEY_ESCAPE) || (gui && gui->clickedItem("EXIT"))))
            if (yesOrNo.mainLoop(txtCzyWyjsc, this, aklatan24, "JUSTIFY") == 1) dFade = 1;
        // The loop ends once an exit was chosen (dFade 1) and fade reads 1 again.
        if (dFade == 1 && fade == 1) return 1;
        return std::nullopt;
    });
    clearParticles();
    // Emptying the board also switches off the dump contributor's yes/no case, which requires
    // puzzle[0][0].
    for (auto& col : puzzle)
        col.fill(nullptr);
}

int TPuzzle::update() {
    _updatePuzzles();
    _updateFade();
    _updateGUI();
    updateParticles();
    return 0;
}

void TPuzzle::_updateFade() {
    fade = stepFade(fade, dFade, 0.05f, delta);
}

void TPuzzle::_updateGUI() {
    if (gui) gui->update();
}

void TPuzzle::_updatePuzzles() {
    // When several pieces are under the pointer, the last one in [column][row] order becomes the
    // hovered piece.
    over = nullptr;
    bool allHome = true;
    for (const auto& col : puzzle)
        for (const auto& p : col) {
            if (!p) continue;
            if (p->update()) over = p;
            if (!p->checkPosition1()) allHome = false;
            // Hotspot corners are inclusive, hence the -1: a piece at left 121 spans 121 to 232.
            if (p->state != "OK")
                addSceneHotspot("piece", IntToText(p->frame), p->left(), p->top(),
                                p->left() + static_cast<int>(TPuzel::kW * TPuzel::kScale) - 1,
                                p->top() + static_cast<int>(TPuzel::kH * TPuzel::kScale) - 1);
        }
    // The question is asked only while no exit is under way, and the early return skips click
    // handling for this frame.
    if (allHome && dFade == 0) {
        if (yesOrNo.mainLoop(txtCzyJeszczeRaz, this, aklatan24, "JUSTIFY") == 1) {
            // Yes builds a fresh shuffle, which also resets the fade; if the photo can no longer
            // be cut, the screen closes instead.
            if (!prepare()) dFade = 1;
        } else {
            dFade = 1;
        }
        return;
    }
    if (over && mouse.leftPressed) clickPuzzel(over);
}

void TPuzzle::clickPuzzel(const PuzelRef& piece) {
    // Clicking the selected piece again keeps it selected; clicking a different piece swaps the
    // two and clears the selection.
    if (clicked && clicked != piece)
        changePosition(clicked, piece);
    else
        clicked = piece;
}

void TPuzzle::changePosition(PuzelRef a, PuzelRef b) {
    // By value: `a` is often `clicked` itself, cleared below.
    std::swap(a->puzDim, b->puzDim);
    clicked = nullptr;
    // Both pieces are checked because a swap can send either one, or both, home.
    a->checkPosition();
    b->checkPosition();
}

// The fade cover is drawn last so that it lies over the pieces, the GUI and the particles.
int TPuzzle::draw() {
    _drawBack();
    _drawPuzzels();
    _drawGUI();
    drawParticles();
    resetDrawState();
    _drawFade();
    return 0;
}

void TPuzzle::_drawBack() {
    resetDrawState();
    if (back) DrawImage(back, 0, 0);
    SetImageFont(aklatan36);
    // The title is centred on x = 400.
    const float x = static_cast<float>(400 - TextWidth(txtTytul) / 2), y = 5;
    SetColor(0, 0, 0);
    SetAlpha(0.5f);
    DrawText(txtTytul, x + 5, y + 5);
    SetAlpha(1);
    // A half-alpha shadow offset by 5, then four black diagonal copies one pixel off, outline the
    // yellow text.
    for (int dx = -1; dx <= 1; dx += 2)
        for (int dy = -1; dy <= 1; dy += 2)
            DrawText(txtTytul, x + dx, y + dy);
    SetColor(255, 255, 0);
    DrawText(txtTytul, x, y);
    resetDrawState();
}

void TPuzzle::_drawPuzzels() {
    for (const auto& col : puzzle)
        for (const auto& p : col)
            if (p) p->draw(*this);
    resetDrawState();
    // The selection frame is drawn after every piece, so it stays on top.
    if (clicked && ramka) DrawImage(ramka, clicked->dim.x, clicked->dim.y);
}

void TPuzzle::_drawGUI() {
    if (gui) gui->draw();
    resetDrawState();
}

void TPuzzle::_drawFade() {
    drawCover(fade);
}
