#pragma once
// The items screen: a filtered part of the inventory on a 3 x 3 grid of tiles,
// to pick a stack for a purpose (a bowl, the bath, a toy) or to sell one. The
// tile class is shared with the shop's 4 x 4 grid.
#include <memory>
#include <string>
#include <vector>

#include "frame/screen.h"
#include "gui/Dim.h"
#include "gui/Gui.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "world/ItemDetail.h"

class TStuff;
class TStuffItem;

// One grid tile: an owned stack (items screen) or an item on offer (shop).
class TStuffPanel {
  public:
    TDim dim;                           // x = column, y = row
    std::shared_ptr<TStuff> stuff;      // the stack shown (items screen); none for an empty tile
    std::shared_ptr<TStuffItem> offer;  // the item shown (shop); none for an empty tile
    int visible = 1;
    float dPanelSc = 1.0f;
    float panelSc = 1.0f;
    float dImgSc = 1.0f;
    float imgSc = 1.0f;

    // The item the tile shows, whichever screen it is on.
    std::shared_ptr<TStuffItem> item() const;
    // The picture's scale that fits it into the tile.
    static float countScale(const ImageRef& image);
    // Centre of the tile on the screen for a grid whose top-left tile is at origin.
    int centreX(const TDim& origin) const;
    int centreY(const TDim& origin) const;
    void draw(const TDim& origin);
    // Scales toward their targets: larger when this tile is `overTile` and shows an item.
    void update(const TStuffPanel* overTile);
    bool isOver(const TDim& origin) const;
    // Lists the tile as a "tile" hotspot when it shows an item.
    void addHotspot(const TDim& origin) const;
};

using StuffPanelRef = std::shared_ptr<TStuffPanel>;

// The tile grid the items screen and the shop share.
// Places the tiles in reading order on a grid `columns` wide, adding empty
// tiles until there are `size`.
void layOutTiles(std::vector<StuffPanelRef>& tiles, int columns, int size);
// One frame of the grid whose top-left tile is centred at `origin`: the tile
// under the pointer moves to the end of the list (drawn on top, enlarged), the
// others shrink back, and every tile that shows an item is listed as a
// hotspot. Returns the tile under the pointer, or none.
StuffPanelRef updateTiles(std::vector<StuffPanelRef>& tiles, const TDim& origin);

class TPrzedmioty : public TEkran {
  public:
    std::string guiUrl;
    GuiRef gui;
    int start = 0;      // index of the first stack shown
    std::string klasa;  // the filter: ALL, ALL-FOOD, FOOD, WATER, KOSMETYK, ZABAWKA
    int mode = 1;       // 1 offers "ok", 0 only "cancel"
    std::vector<StuffPanelRef> panelDrawingList;
    TDim panelDim;  // centre of the top-left tile
    StuffPanelRef stuffOver;
    StuffPanelRef stuffPicked;
    std::string porcjeTxt, cotoTxt, czySprzedacTxt, sprzedajTxt, wyrzucTxt, nagrodyTxt;
    std::string txtZywnosc, txtWoda, txtKosmetyk, txtZabawka, txtTytul;
    // The board's prompt before anything is pointed at, and the empty grid's notice.
    std::string wskazTxt, pustoTxt;
    ImageRef board;  // gfx/gui/panelPrzedmiotow/szczegoly.png
    FontRef detailHead, detailBody;
    // What the board and the grid show now, laid out in update().
    std::vector<TDetailLine> detail;       // the shown stack's details, or the prompt
    std::vector<TDetailLine> noticeLines;  // the empty grid's notice, or none
    // The screen drawn beneath the window (the main screen).
    TEkran* ekran = nullptr;

    // Texts, GUI, the tile picture (once, at start-up).
    void setup();
    // Returns the chosen stack, or none. `klass` is upper-cased.
    std::shared_ptr<TStuff> mainLoop(const std::string& klass, int mode);
    void prepare(int mode);
    int update() override;
    int draw() override;

    // The stacks of the inventory that pass the filter, in inventory order.
    std::vector<std::shared_ptr<TStuff>> _prepareList();
    void _preparePanels(const std::vector<std::shared_ptr<TStuff>>& list);
    void _prepareTitle();
    void _prepareButtons();
    void _updateGui();
    void _updatePanels();
    // Drops the pick again when it is an empty tile.
    void checkStuffPicked();
    void _drawPicked();
    void _drawTreats();
    void _drawNotice();
    // The stack the board shows: the picked one, else the one under the pointer.
    std::shared_ptr<TStuff> shownStack() const;
    // Lays out the board for the shown stack (or the prompt) when it changed.
    void _prepareDetail();
    static void _drawSpecText(const std::string& text, int x, int y, int width, const std::string& align,
                              int outR, int outG, int outB, int r, int g, int b);
    // Whether the stack shows a portion count (not for toys and cosmetics).
    static bool checkPorcje(const TStuffItem& item);
    // The selling price of an item: 30 % of its price, at least 1.
    static int sellPrice(const TStuffItem& item);
    void sell(int mode);
    void sprzedaj(int mode);
    // Scrolls by `rows` rows of three.
    void scroll(int rows);

    // The board beside the grid, its picture spot and text column; the treat
    // plaque under it; the plaque over the grid with the empty notice.
    static const TDetailArea kBoard;
    static const TDetailArea kDetailText;
    static const int kPictureX, kPictureY;
    static const TDetailArea kTreats;
    static const TDetailArea kNoticeBox;

  private:
    std::shared_ptr<TStuff> detailFor;
    bool detailDone = false;
    int detailCount = -1;  // the stack's count when laid out (selling or eating changes it)
};

extern TPrzedmioty przedmioty;
