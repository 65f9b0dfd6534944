#pragma once
// The shop: the item offers in five categories on a 4 x 4 grid. Left clicks put
// one unit each into the basket, right clicks take one out, "buy" pays for the
// whole basket. Storage in the house limits food, cosmetics and toys.
#include <memory>
#include <string>
#include <vector>

#include "frame/screen.h"
#include "gui/Dim.h"
#include "gui/Gui.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "world/ItemDetail.h"
#include "world/Przedmioty.h"

class TStuffItem;
class TInne;
class TSprzet;
class TLokacja;

class TZakupy : public TEkran {
  public:
    GuiRef gui;  // data/gui_zakupy.gui
    float fade = 1;
    float dFade = 0;
    ImageRef back;
    ImageRef secBack;
    std::vector<StuffPanelRef> panele;  // the 16 tiles, drawing order
    StuffPanelRef overed;
    StuffPanelRef picked;
    std::vector<std::shared_ptr<TStuffItem>> zakupy;  // the basket, one entry per unit
    TDim panelDim;                                    // centre of the top-left tile
    int kategoria = 0;  // 0 food and drink, 1 equipment, 2 cosmetics, 4 other, 5 toys
    int sumakosztow = 0;
    std::string porcjetxt, coToTxt, cenaTxt, opisTxt, sumaTxt, tytulTxt, brakKasyTxt, posiadaszTxt,
        chceszSprzedacTxt, zywnoscTxt, inneTxt, sprzetTxt, kosmetykiTxt, zabawkiTxt, txtMaloMiejscaNaZywnosc,
        txtMaloMiejscaNaKosmetyk, txtMaloMiejscaNaZabawke;
    // The side board's prompt before a choice, and the notices of an empty shelf.
    std::string wybierzTxt, pustaPolkaTxt, brakSprzetuTxt;
    // What the side board and the grid show now, laid out in update().
    std::string notice;               // the empty shelf's notice, or ""
    std::vector<TDetailLine> detail;  // the picked item's details, or the prompt
    std::vector<TDetailLine> noticeLines;
    FontRef detailHead, detailBody;  // headings and body text of the board

    int draw() override;
    int update() override;
    // Images, GUI, texts (once, at start-up).
    void setup();
    // A hint box: the text centred on (dim.x, dim.y) over a dark box.
    void DRAW_OVER_TXT(const std::string& text, const TDim& dim);
    void _drawBack();
    void _drawGui();
    void _drawFade();
    void _drawPanels();
    void _drawHowMany(const TStuffPanel& tile);
    void _drawPicked();
    static void _drawSpecText(const std::string& text, int x, int y, int width, const std::string& align,
                              int outR, int outG, int outB, int r, int g, int b);
    void _drawSuma();
    void _drawNotice();
    // Lays out the board for the picked item (or the prompt) when it changed.
    void _prepareDetail();
    void _drawOveredGUI();
    void _updateFade();
    void _updateGui();
    void _updatePanels();
    // Enough money for the basket and the item under the pointer; otherwise a pop-up and false.
    bool canBuyPicked();
    bool haveEquipType(const TStuffItem& item) const;
    bool haveEquip(const TStuffItem& item) const;
    // Asks whether to replace the installed piece; 1 for yes.
    int pytanieOSprzedaz(const TStuffItem& item);
    void removePicked();
    void addPicked();
    // "FOOD", "KOSMETYKI" or "ZABAWKI" when the house has no room for the basket
    // and what it owns of that kind, else "".
    std::string checkIlosc();
    // Basket entries of a class ("FOOD" counts drink too).
    int countStuff(const std::string& klass) const;
    // Owned stacks of a class ("FOOD" counts drink too).
    int countOwnedStuff(const std::string& klass) const;
    void prepare();
    void _createDimensions();
    StuffPanelRef _createSinglePanel(const std::shared_ptr<TStuffItem>& item);
    StuffPanelRef _createEmptyPanel();
    void _createPanelsList(const std::vector<std::shared_ptr<TStuffItem>>& list);
    void setCategory(int c);
    void mainLoop();
    void buy();
    void buyEquipment(const TSprzet& offer);
    void buySpecial(const TInne& item);

    // The equipment offers for the current room (its id names the start of their type).
    static bool offerForRoom(const TSprzet& offer, const std::string& locationId);
    // Capacity of the storage piece of that type installed in that place (0 when missing).
    static int storageCapacity(const std::string& location, const std::string& type);
    // The place the shop was opened from.
    static std::shared_ptr<TLokacja> currentLocation();
    // The board behind the picked item, its picture spot and its text column.
    static const TDetailArea kBoard;
    static const TDetailArea kDetailText;
    static const int kPictureX, kPictureY;
    // The plaque over the grid with an empty shelf's notice.
    static const TDetailArea kNoticeBox;

  private:
    std::shared_ptr<TStuffItem> detailFor;  // the item `detail` was laid out for
    bool detailDone = false;
};

extern TZakupy zakupy;
