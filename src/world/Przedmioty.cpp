/*
 * Runs the items screen: each frame update() handles hovering and picking on the tiles, then lays
 * the board's text out again. draw() then paints the window, board, GUI, treat count, tiles,
 * notice and the shown stack's picture, in that order. mainLoop() upper-cases the filter and calls
 * prepare(), which rebuilds the title, the filtered stack list, the nine tiles and the buttons;
 * scrolling and selling rebuild the tiles from the inventory again. The tile helpers at the top
 * are shared with the shop, where a tile shows an offered item instead of an owned stack. The
 * selection lives in stuffOver and stuffPicked, both tiles taken from panelDrawingList.
 */
#include "world/Przedmioty.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>

#include "datafiles/TxtFile.h"
#include "frame/Dump.h"
#include "frame/Fonts.h"
#include "frame/Frame.h"
#include "frame/Loading.h"
#include "frame/MyWindow.h"
#include "frame/YesOrNo.h"
#include "gui/Delta.h"
#include "gui/Hotspot.h"
#include "gui/Mouse.h"
#include "gui/Paragraph.h"
#include "gui/SkinFont.h"
#include "gui/TextWidget.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "world/CashManager.h"
#include "world/StuffItem.h"
#include "world/WorldHooks.h"
#include "world/Zakupy.h"

TPrzedmioty przedmioty;

// Right of the grid inside the window (140, 50, 590, 470): the board's picture
// spot is the round cream patch near its top, the treats' drawer at its foot.
const TDetailArea TPrzedmioty::kBoard{480, 118, 230, 386};
const TDetailArea TPrzedmioty::kDetailText{494, 250, 202, 146};
const int TPrzedmioty::kPictureX = 595;
const int TPrzedmioty::kPictureY = 188;
// The board's drawer, right of its bone.
const TDetailArea TPrzedmioty::kTreats{550, 414, 150, 76};
// Over the middle of the grid.
const TDetailArea TPrzedmioty::kNoticeBox{183, 213, 280, 110};

// ---- tiles ----

std::shared_ptr<TStuffItem> TStuffPanel::item() const {
    // An owned stack wins over an offer; a tile with neither returns none, and that is what makes
    // it an empty tile.
    if (stuff) return stuff->_si;
    return offer;
}

// Shrinks a too-wide picture to the tile's width, or else a too-tall one to its height, and never
// enlarges: a 160 px wide picture on an 80 px tile gets 0.5. The positive checks keep a zero-sized
// picture from dividing by zero.
float TStuffPanel::countScale(const ImageRef& image) {
    const int tw = ImageWidth(itemTile.get());
    const int th = ImageHeight(itemTile.get());
    const int iw = ImageWidth(image.get());
    const int ih = ImageHeight(image.get());
    float factor = 1.0f;
    if (iw > tw && iw > 0)
        factor = static_cast<float>(tw) / static_cast<float>(iw);
    else if (ih > th && ih > 0)
        factor = static_cast<float>(th) / static_cast<float>(ih);
    return factor;
}

// Tiles sit 5 px apart: with a 100 px tile, column 2 is centred at origin.x + 210. setup() centres
// itemTile's handle, so this point is the tile's middle.
int TStuffPanel::centreX(const TDim& origin) const {
    return static_cast<int>(origin.x + dim.x * (ImageWidth(itemTile.get()) + 5));
}

int TStuffPanel::centreY(const TDim& origin) const {
    return static_cast<int>(origin.y + dim.y * (ImageHeight(itemTile.get()) + 5));
}

// The hit box is the unscaled tile around its centre, so an enlarged tile does not grow its hit
// area.
bool TStuffPanel::isOver(const TDim& origin) const {
    const int tw = ImageWidth(itemTile.get());
    const int th = ImageHeight(itemTile.get());
    return mouse.inRect(centreX(origin) - tw / 2, centreY(origin) - th / 2, tw, th);
}

// Only a hovered tile that shows an item grows, the panel toward 1.2 and its picture toward 1.1;
// every other tile heads back to 1. Each step is 0.03 times delta.
void TStuffPanel::update(const TStuffPanel* overTile) {
    if (overTile == this && item()) {
        dPanelSc = 1.2f;
        dImgSc = 1.1f;
    } else {
        dPanelSc = 1.0f;
        dImgSc = 1.0f;
    }
    panelSc = approach(panelSc, dPanelSc, 0.03f * delta);
    imgSc = approach(imgSc, dImgSc, 0.03f * delta);
}

void TStuffPanel::draw(const TDim& origin) {
    if (!visible) return;
    const float cx = static_cast<float>(centreX(origin));
    const float cy = static_cast<float>(centreY(origin));
    SetAlpha(1);
    SetScale(panelSc, panelSc);
    DrawImage(itemTile, cx, cy);
    if (auto it = item()) {
        // The picture gets its fitting factor times its own enlargement, less 0.05: a factor of 1
        // with imgSc 1.1 draws at 1.05.
        const float sc = countScale(it->img) * imgSc - 0.05f;
        SetScale(sc, sc);
        DrawImage(it->img, cx, cy);
    }
    // Later drawing would otherwise inherit the tile's scale.
    SetScale(1, 1);
}

void TStuffPanel::addHotspot(const TDim& origin) const {
    auto it = item();
    if (!visible || !it) return;
    const int tw = ImageWidth(itemTile.get());
    const int th = ImageHeight(itemTile.get());
    const int x1 = centreX(origin) - tw / 2;
    const int y1 = centreY(origin) - th / 2;
    // The hotspot box is the same rectangle isOver() tests, and it carries the item's id.
    addSceneHotspot("tile", it->id, x1, y1, x1 + tw, y1 + th);
}

// Existing tiles keep their contents; only the shortfall is filled with new empty tiles. With 3
// columns, tile 7 lands at column 1, row 2.
void layOutTiles(std::vector<StuffPanelRef>& tiles, int columns, int size) {
    while (static_cast<int>(tiles.size()) < size)
        tiles.push_back(std::make_shared<TStuffPanel>());
    for (std::size_t n = 0; n < tiles.size(); ++n) {
        tiles[n]->dim.x = static_cast<float>(static_cast<int>(n) % columns);
        tiles[n]->dim.y = static_cast<float>(static_cast<int>(n) / columns);
    }
}

StuffPanelRef updateTiles(std::vector<StuffPanelRef>& tiles, const TDim& origin) {
    StuffPanelRef over;
    // Stops at the first visible tile under the pointer and moves it to the end, so draw() paints
    // it last, above its neighbours. Tiles before it are updated with no hovered tile and shrink.
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        auto tile = tiles[i];
        if (tile->visible && tile->isOver(origin)) {
            // The loop breaks right after, so the shifted indices are never read.
            tiles.erase(tiles.begin() + static_cast<std::ptrdiff_t>(i));
            tiles.push_back(tile);
            over = tile;
            tile->update(tile.get());
            break;
        }
        tile->update(over.get());
    }
    // Hotspots are listed after the reorder, for every tile; each empty tile skips itself.
    for (const auto& tile : tiles)
        tile->addHotspot(origin);
    return over;
}

// ---- the screen ----

void TPrzedmioty::setup() {
    // Each text is a numbered line of its file.
    auto items = loadTxtFile("txt/panel_items.txt");
    porcjeTxt = txtLine(items, 1);
    cotoTxt = txtLine(items, 2);
    czySprzedacTxt = txtLine(items, 18);
    sprzedajTxt = txtLine(items, 19);
    wyrzucTxt = txtLine(items, 20);
    nagrodyTxt = txtLine(items, 21);
    wskazTxt = txtLine(items, 25);
    pustoTxt = txtLine(items, 26);
    auto titles = loadTxtFile("txt/tytuly.txt");
    txtTytul = txtLine(titles, 1);
    txtZywnosc = txtLine(titles, 2);
    txtWoda = txtLine(titles, 3);
    txtKosmetyk = txtLine(titles, 4);
    txtZabawka = txtLine(titles, 5);
    guiUrl = "data/gui_przedmioty.gui";
    gui = loadGui(guiUrl);
    board = loadImageChecked("gfx/gui/panelPrzedmiotow/szczegoly.png", -1);
    detailHead = aklatan18;
    auto body = TSkinFont::getByID("przedmiotyOpis");
    // Falls back to bluehigh14 when the skin font or its font is missing.
    detailBody = body && body->_font ? body->_font : bluehigh14;
    itemTile = loadImageChecked("gfx/gui/panelPrzedmiotow/panelik.png", 6);
    // Centring the tile's handle makes centreX/centreY and DrawImage refer to the same point.
    if (itemTile) MidHandleImage(itemTile.get());
    // The top-left tile's centre is half the tile size plus fixed offsets, truncated: a 100 x 100
    // tile gives (230, 175). This needs itemTile loaded just above.
    panelDim = newDim(static_cast<float>(static_cast<int>(ImageWidth(itemTile.get()) / 2.0f + 120 + 60)),
                      static_cast<float>(static_cast<int>(ImageHeight(itemTile.get()) / 2.0f + 50 + 75)));
    // Adds this screen's state to dumps, but only while its own modal loop is the innermost; empty
    // tiles and tiles without an item dump null.
    addDumpContributor([this](nlohmann::json& j) {
        if (TLoopScope::innermost() != "TPrzedmioty") return;
        auto id = [](const StuffPanelRef& tile) {
            return tile && tile->stuff && tile->stuff->_si ? nlohmann::json(tile->stuff->_si->id)
                                                           : nlohmann::json();
        };
        auto box = [](const TDetailArea& a) {
            return nlohmann::json{{"x", a.x}, {"y", a.y}, {"w", a.w}, {"h", a.h}};
        };
        j["items"] = {{"class", klasa},
                      {"mode", mode},
                      {"picked", id(stuffPicked)},
                      {"over", id(stuffOver)},
                      {"board", box(kBoard)},
                      {"detail", detailLinesJson(detail)},
                      {"treats", box(kTreats)},
                      {"notice", detailLinesJson(noticeLines)}};
    });
    loading.addField();
}

// mainLoop has already upper-cased klasa, and item classes are upper-cased here, so case in the
// data does not matter. ALL takes every stack, ALL-FOOD takes both FOOD and WATER, and any other
// filter takes one exact class.
std::vector<std::shared_ptr<TStuff>> TPrzedmioty::_prepareList() {
    Log("CLASS: " + klasa);
    std::vector<std::shared_ptr<TStuff>> list;
    for (const auto& s : ownedStuff()) {
        if (!s || !s->_si) continue;
        const std::string c = Upper(s->_si->itemClass);
        bool take = false;
        if (klasa == "ALL")
            take = true;
        else if (klasa == "ALL-FOOD")
            take = c == "FOOD" || c == "WATER";
        else
            take = c == klasa;
        if (take) list.push_back(s);
    }
    return list;
}

void TPrzedmioty::_preparePanels(const std::vector<std::shared_ptr<TStuff>>& list) {
    // Both arrows get state 1 only when more than nine stacks pass the filter, that is, more than
    // one screenful.
    const int scrolls = list.size() > 9 ? 1 : 0;
    if (gui) {
        if (auto up = gui->getItem("up")) up->setState(scrolls, scrolls);
        if (auto down = gui->getItem("down")) down->setState(scrolls, scrolls);
    }
    panelDrawingList.clear();
    // A negative start, from scrolling up past the top, reads from index 0. A start at or past the
    // end places no stacks and leaves nine empty tiles.
    for (int i = std::max(start, 0); i < static_cast<int>(list.size()) && panelDrawingList.size() < 9; ++i) {
        auto tile = std::make_shared<TStuffPanel>();
        tile->stuff = list[i];
        panelDrawingList.push_back(tile);
    }
    layOutTiles(panelDrawingList, 3, 9);
    // The notice appears only when the filter leaves nothing at all, inset 16 px and 12 px inside
    // its plaque; scrolling past the end does not show it.
    noticeLines =
        list.empty()
            ? layOutNotice({kNoticeBox.x + 16, kNoticeBox.y + 12, kNoticeBox.w - 32, kNoticeBox.h - 24},
                           detailFonts(aklatan18, aklatan18), pustoTxt)
            : std::vector<TDetailLine>();
}

void TPrzedmioty::_prepareTitle() {
    if (!gui) return;
    auto t = gui->getItemAs<TText>("tytul");
    if (!t) return;
    // ALL-FOOD shares the food title; ALL and any unknown filter get the general title.
    if (klasa == "FOOD" || klasa == "ALL-FOOD")
        t->_txt = txtZywnosc;
    else if (klasa == "WATER")
        t->_txt = txtWoda;
    else if (klasa == "KOSMETYK")
        t->_txt = txtKosmetyk;
    else if (klasa == "ZABAWKA")
        t->_txt = txtZabawka;
    else
        t->_txt = txtTytul;
}

void TPrzedmioty::_prepareButtons() {
    if (!gui) return;
    // Selling starts at state 0 because prepare() clears the pick; _updateGui() switches it each
    // frame.
    if (auto sell = gui->getItem("sell")) sell->setState(0, 0);
    auto ok = gui->getItem("ok");
    auto cancel = gui->getItem("cancel");
    // Mode 1 gives ok state 1 and cancel state 0; mode 0 does the reverse.
    if (ok) ok->setState(mode == 1 ? 1 : 0, mode == 1 ? 1 : 0);
    if (cancel) cancel->setState(mode == 1 ? 0 : 1, mode == 1 ? 0 : 1);
}

// Resets scroll, hover, pick and the cached board, so a new session or a sale starts from the
// first row with nothing chosen.
void TPrzedmioty::prepare(int m) {
    mode = m;
    _prepareTitle();
    start = 0;
    stuffOver = nullptr;
    stuffPicked = nullptr;
    detailDone = false;
    _preparePanels(_prepareList());
    _prepareButtons();
}

// One row is three stacks, so scroll(1) from start 0 moves to 3. stuffPicked keeps pointing at its
// tile from before the rebuild, so the board still shows that stack.
void TPrzedmioty::scroll(int rows) {
    start += 3 * rows;
    _preparePanels(_prepareList());
}

std::shared_ptr<TStuff> TPrzedmioty::mainLoop(const std::string& klass, int m) {
    klasa = Upper(klass);
    prepare(m);
    // An empty optional from the lambda means no decision this frame; a filled one carries the
    // answer, which may be no stack.
    auto result = modalLoop(*this, "TPrzedmioty", [this]() -> std::optional<std::shared_ptr<TStuff>> {
        const bool escape = KeyHit(KEY_ESCAPE) != 0;
        // A press of key 76 reloads the GUI file and rebuilds the title, tiles and buttons on the
        // new GUI.
        if (KeyHit(76)) {
            gui = loadGui(guiUrl);
            _prepareTitle();
            _preparePanels(_prepareList());
            _prepareButtons();
        }
        // Without a GUI, only Escape ends the loop, and it returns no stack.
        if (!gui) return escape ? std::optional<std::shared_ptr<TStuff>>(nullptr) : std::nullopt;
        // Clicking ok with nothing picked still ends the loop, returning none.
        if (gui->clickedItem("ok")) return stuffPicked ? stuffPicked->stuff : nullptr;
        if (gui->clickedItem("cancel") || escape) return std::shared_ptr<TStuff>();
        if (gui->clickedItem("sell")) sell(mode);
        if (gui->clickedItem("up")) scroll(-1);
        if (gui->clickedItem("down")) scroll(1);
        return std::nullopt;
    });
    mouse.clear();
    return result;
}

// The order matters: the board is laid out for the hover and pick that _updatePanels() has just
// set.
int TPrzedmioty::update() {
    _updateGui();
    _updatePanels();
    _prepareDetail();
    return 0;
}

std::shared_ptr<TStuff> TPrzedmioty::shownStack() const {
    // A pick outranks the hover, so once a stack is chosen the board stops following the pointer.
    if (stuffPicked && stuffPicked->stuff && stuffPicked->stuff->_si) return stuffPicked->stuff;
    if (stuffOver && stuffOver->stuff && stuffOver->stuff->_si) return stuffOver->stuff;
    return nullptr;
}

void TPrzedmioty::_prepareDetail() {
    auto stack = shownStack();
    // -1 marks no stack, so a switch between none and a stack is always seen as a change.
    const int count = stack ? stack->_howMany : -1;
    // Lays the board out again only when the stack or its count changed, or when prepare() cleared
    // detailDone. Selling or using portions changes the count without changing the stack.
    if (detailDone && stack == detailFor && count == detailCount) return;
    detailFor = stack;
    detailCount = count;
    detailDone = true;
    const auto fonts = detailFonts(detailHead ? detailHead : aklatan18, detailBody ? detailBody : bluehigh14);
    if (!stack) {
        detail = layOutNotice(kDetailText, fonts, wskazTxt);
        return;
    }
    const auto& it = *stack->_si;
    std::vector<TDetailField> row;
    // The portion count shows for every class except toys and cosmetics.
    if (checkPorcje(it)) row.push_back({porcjeTxt, std::to_string(stack->_howMany)});
    detail = layOutDetail(kDetailText, fonts, {cotoTxt, it.name}, {}, row);
}

void TPrzedmioty::_updateGui() {
    if (!gui) return;
    if (auto sell = gui->getItem("sell")) sell->setState(stuffPicked ? 1 : 0, stuffPicked ? 1 : 0);
    gui->update();
}

void TPrzedmioty::_updatePanels() {
    stuffOver = updateTiles(panelDrawingList, panelDim);
    // A press on an empty tile picks it, and checkStuffPicked() then drops it again.
    if (mouse.leftPressed && stuffOver) {
        stuffPicked = stuffOver;
        checkStuffPicked();
    }
}

void TPrzedmioty::checkStuffPicked() {
    if (stuffPicked && !stuffPicked->stuff) stuffPicked = nullptr;
}

bool TPrzedmioty::checkPorcje(const TStuffItem& item) {
    const std::string c = Upper(item.itemClass);
    return c != "ZABAWKA" && c != "KOSMETYK";
}

int TPrzedmioty::sellPrice(const TStuffItem& item) {
    // The price is 30 % truncated: a price of 10 sells for 3, and a price of 2 would give 0, so it
    // is raised to 1.
    return std::max(1, static_cast<int>(item.cena * 0.3));
}

void TPrzedmioty::sell(int m) {
    if (!stuffPicked || !stuffPicked->stuff || !stuffPicked->stuff->_si) return;
    const auto& it = *stuffPicked->stuff->_si;
    const int price = sellPrice(it);
    const std::string question = it.name + " - " + czySprzedacTxt + " " + std::to_string(price) + " $ ?";
    // Sells only on a yes.
    if (yesOrNo.mainLoop(question, this, aklatan24, "JUSTIFY")) sprzedaj(m);
}

void TPrzedmioty::sprzedaj(int m) {
    if (!stuffPicked || !stuffPicked->stuff || !stuffPicked->stuff->_si) return;
    auto stack = stuffPicked->stuff;
    // The whole stack is removed for one price, whatever its portion count.
    cashManager.addCash(sellPrice(*stack->_si));
    auto& inv = ownedStuff();
    // Removes every inventory entry that is this same stack pointer.
    inv.erase(std::remove(inv.begin(), inv.end(), stack), inv.end());
    stuffPicked = nullptr;
    // prepare() rebuilds the grid without the sold stack and returns to the first row.
    prepare(m);
}

// ---- drawing ----

int TPrzedmioty::draw() {
    // The screen beneath is drawn first; when ekran is unset, that is the main screen.
    drawBeneath(ekran ? ekran : worldHooks.mainScreen());
    resetDrawState();
    MyWindow::draw(1, 140, 50, 590, 470, 1);
    if (board) DrawImage(board, static_cast<float>(kBoard.x), static_cast<float>(kBoard.y));
    if (gui) gui->draw();
    resetDrawState();
    if (gui) {
        auto sell = gui->getItem("sell");
        // The sell label appears 14 px above the button, and only while the button's _v and _over
        // flags are both set.
        if (sell && sell->_v && sell->_over)
            zakupy.DRAW_OVER_TXT(sprzedajTxt, newDim(sell->dim.x, static_cast<float>(sell->dim.y1 - 14)));
    }
    resetDrawState();
    _drawTreats();
    resetDrawState();
    // List order is draw order, so the hovered tile, which updateTiles() moved last, covers its
    // neighbours.
    for (const auto& tile : panelDrawingList)
        tile->draw(panelDim);
    resetDrawState();
    _drawNotice();
    _drawPicked();
    resetDrawState();
    return 0;
}

void TPrzedmioty::_drawTreats() {
    // Cream and sunflower on the board's dark drawer, never on the window's paper.
    const float cx = static_cast<float>(kTreats.x + kTreats.w / 2);
    SetImageFont(aklatan18);
    const int labelH = TextHeight();
    SetImageFont(aklatan24);
    const int countH = TextHeight();
    // Label and count are centred together as one block: with a 76 px drawer, an 18 px label and a
    // 24 px count, the block starts 17 px below the drawer's top.
    const int top = kTreats.y + (kTreats.h - labelH - countH) / 2;
    SetImageFont(aklatan18);
    drawOutlinedText(nagrodyTxt, cx - static_cast<float>(TextWidth(nagrodyTxt)) / 2, static_cast<float>(top),
                     246, 231, 200, 59, 36, 22);
    SetImageFont(aklatan24);
    const std::string treats = std::to_string(worldHooks.treats());
    drawOutlinedText(treats, cx - static_cast<float>(TextWidth(treats)) / 2, static_cast<float>(top + labelH),
                     244, 197, 66, 59, 36, 22);
    resetDrawState();
}

void TPrzedmioty::_drawNotice() {
    if (!noticeLines.empty()) drawNoticeBoard(kNoticeBox, noticeLines, aklatan18);
}

void TPrzedmioty::_drawPicked() {
    resetDrawState();
    if (auto stack = shownStack())
        DrawImage(stack->_si->img, static_cast<float>(kPictureX), static_cast<float>(kPictureY));
    drawDetailLines(detail, detailHead ? detailHead : aklatan18, detailBody ? detailBody : bluehigh14,
                    kOnDarkWood);
    SetColor(255, 255, 255);
}

void TPrzedmioty::_drawSpecText(const std::string& text, int x, int y, int width, const std::string& align,
                                int outR, int outG, int outB, int r, int g, int b) {
    // Draws with the current image font. In this call the fill colour comes before the outline
    // colour, the reverse of this method's parameters.
    drawOutlinedParagraph(text, x, y, width, align, GetImageFont(), 0, r, g, b, outR, outG, outB);
}
