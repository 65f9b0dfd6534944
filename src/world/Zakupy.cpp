/*
 * Runs the shop screen as a modal loop: the player fills a basket from one category shelf at a
 * time and pays when leaving through "buy". setCategory fills a 16-tile board from one of the item
 * lists. A left click on a tile adds its offer if the cash covers the running total and storage
 * still has room; a right click removes one copy. Each frame, update steps the fade, handles the
 * tiles, refreshes the buy button and lays out the detail text again only when the picked offer
 * changes. buy walks the basket and turns each item into owned stuff, a world-hook effect or
 * installed equipment, charging for it, then empties the basket.
 */
#include "world/Zakupy.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>

#include "datafiles/TxtFile.h"
#include "frame/Dump.h"
#include "frame/Fade.h"
#include "frame/Fonts.h"
#include "frame/Frame.h"
#include "frame/Loading.h"
#include "frame/MyWindow.h"
#include "frame/PopUp.h"
#include "frame/YesOrNo.h"
#include "gui/Delta.h"
#include "gui/Mouse.h"
#include "gui/Paragraph.h"
#include "gui/SkinFont.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "world/CashManager.h"
#include "world/Lokacja.h"
#include "world/StuffItem.h"
#include "world/WorldHooks.h"
#include "world/Wyposarzenie.h"
#include "world/Zabawka.h"

TZakupy zakupy;

// The board: gfx/gui/zakupy/panel.png with its round picture spot near the top.
const TDetailArea TZakupy::kBoard{516, 150, 220, 380};
const TDetailArea TZakupy::kDetailText{528, 258, 194, 252};
const int TZakupy::kPictureX = 626;
const int TZakupy::kPictureY = 208;
// Over the middle of the grid's board.
const TDetailArea TZakupy::kNoticeBox{113, 275, 340, 120};

namespace {
// Food and drink share the fridge.
bool sameStorageClass(const std::string& itemClass, const std::string& klass) {
    // Case is ignored. A "FOOD" query also counts "WATER" items; any other class must match
    // exactly.
    const std::string c = Upper(itemClass);
    const std::string k = Upper(klass);
    if (k == "FOOD") return c == "FOOD" || c == "WATER";
    return c == k;
}

std::string firstLetters(const std::string& text, std::size_t n) {
    // The min keeps short text whole: "SALON" asked for 7 letters stays "SALON".
    return Upper(text.substr(0, std::min(n, text.size())));
}
}  // namespace

void TZakupy::setup() {
    // The screen starts fully covered with target 0; the loop ends only after dFade is set to 1
    // and fade comes back to 1.
    fade = 1;
    dFade = 0;
    back = loadImageChecked("gfx/gui/zakupy/back.jpg", -1);
    secBack = loadImageChecked("gfx/gui/zakupy/panel.png", -1);
    gui = loadGui("data/gui_zakupy.gui");
    _createDimensions();
    auto t = loadTxtFile("txt/panel_items.txt");
    porcjetxt = txtLine(t, 1);
    coToTxt = txtLine(t, 2);
    cenaTxt = txtLine(t, 3);
    opisTxt = txtLine(t, 4);
    sumaTxt = txtLine(t, 5);
    tytulTxt = txtLine(t, 6);
    brakKasyTxt = txtLine(t, 7);
    posiadaszTxt = txtLine(t, 8);
    chceszSprzedacTxt = txtLine(t, 9);
    zywnoscTxt = txtLine(t, 10);
    inneTxt = txtLine(t, 11);
    sprzetTxt = txtLine(t, 12);
    kosmetykiTxt = txtLine(t, 13);
    zabawkiTxt = txtLine(t, 14);
    txtMaloMiejscaNaZywnosc = txtLine(t, 15);
    txtMaloMiejscaNaKosmetyk = txtLine(t, 16);
    txtMaloMiejscaNaZabawke = txtLine(t, 17);
    wybierzTxt = txtLine(t, 22);
    pustaPolkaTxt = txtLine(t, 23);
    brakSprzetuTxt = txtLine(t, 24);
    detailHead = aklatan18;
    auto body = TSkinFont::getByID("zakupyOpis");
    // When the skin font "zakupyOpis" or its font is missing, the description body falls back to
    // bluehigh14.
    detailBody = body && body->_font ? body->_font : bluehigh14;
    addDumpContributor([this](nlohmann::json& j) {
        // The shop state is written only while the shop's loop is the innermost loop scope.
        if (TLoopScope::innermost() != "TZakupy") return;
        auto basket = nlohmann::json::array();
        for (const auto& item : zakupy)
            if (item) basket.push_back(item->id);
        j["shop"] = {
            {"category", kategoria},
            {"picked", picked && picked->offer ? nlohmann::json(picked->offer->id) : nlohmann::json()},
            {"basket", basket},
            {"total", sumakosztow},
            {"board", {{"x", kBoard.x}, {"y", kBoard.y}, {"w", kBoard.w}, {"h", kBoard.h}}},
            {"detail", detailLinesJson(detail)},
            {"notice", notice.empty() ? nlohmann::json() : nlohmann::json(notice)},
            {"noticeLines", detailLinesJson(noticeLines)}};
    });
    loading.addField();
}

void TZakupy::_createDimensions() {
    panelDim = newDim(140, 200);
}

void TZakupy::prepare() {
    fade = 1;
    dFade = 0;
    // Each visit starts with an empty basket, a zero total and no hovered or picked tile, and
    // forces the detail text to be laid out again.
    sumakosztow = 0;
    zakupy.clear();
    overed = nullptr;
    picked = nullptr;
    detailDone = false;
}

std::shared_ptr<TLokacja> TZakupy::currentLocation() {
    return std::dynamic_pointer_cast<TLokacja>(dogHooks.currentPlace());
}

// ---- categories and tiles ----

bool TZakupy::offerForRoom(const TSprzet& offer, const std::string& locationId) {
    // The offer with id DYWANIK is never shown on the equipment shelf.
    if (EqualsNoCase(offer.id, "DYWANIK")) return false;
    const std::string typ = Upper(offer.typ);
    const std::string loc = Upper(locationId);
    // The type's leading letters must equal the whole location id, and only ids of 5, 7, 8 or 9
    // letters can match. For example, "salon" matches "SALON-SZAFKA". An empty id matches nothing.
    for (std::size_t n : {5u, 7u, 8u, 9u})
        if (typ.size() >= n && loc.size() == n && typ.compare(0, n, loc) == 0) return true;
    return false;
}

StuffPanelRef TZakupy::_createSinglePanel(const std::shared_ptr<TStuffItem>& item) {
    auto tile = std::make_shared<TStuffPanel>();
    tile->offer = item;
    return tile;
}

StuffPanelRef TZakupy::_createEmptyPanel() {
    return std::make_shared<TStuffPanel>();
}

void TZakupy::_createPanelsList(const std::vector<std::shared_ptr<TStuffItem>>& list) {
    panele.clear();
    for (const auto& item : list) {
        // At most 16 offers get tiles; any further items in the list are not shown.
        if (panele.size() >= 16) break;
        panele.push_back(_createSinglePanel(item));
    }
    // Empty tiles pad the board, so it always has 16 tiles.
    while (panele.size() < 16)
        panele.push_back(_createEmptyPanel());
    layOutTiles(panele, 4, 16);
}

void TZakupy::setCategory(int c) {
    kategoria = c;
    // The board shows only what the shelf in view offers.
    picked = nullptr;
    overed = nullptr;
    detailDone = false;
    std::vector<std::shared_ptr<TStuffItem>> list;
    // Shelves are 0 food, 1 equipment for the current room, 2 cosmetics, 4 other and 5 toys; any
    // other number gives an empty list.
    switch (c) {
        case 0:
            list.assign(foodList.begin(), foodList.end());
            break;
        case 1: {
            auto loc = currentLocation();
            const std::string id = loc ? loc->id : std::string();
            for (const auto& offer : equipmentOfferList)
                if (offer && offerForRoom(*offer, id)) list.push_back(offer);
            break;
        }
        case 2:
            list.assign(cosmeticList.begin(), cosmeticList.end());
            break;
        case 4:
            list.assign(otherList.begin(), otherList.end());
            break;
        case 5:
            list.assign(toyList.begin(), toyList.end());
            break;
        default:
            break;
    }
    _createPanelsList(list);
    // Outdoors there is no room to furnish; any other shelf is empty only when its list is.
    notice = !list.empty() ? std::string() : c == 1 ? brakSprzetuTxt : pustaPolkaTxt;
    // The notice is laid out inside its box, inset 16 px at the sides and 12 px at the top and
    // bottom.
    noticeLines =
        notice.empty()
            ? std::vector<TDetailLine>()
            : layOutNotice({kNoticeBox.x + 16, kNoticeBox.y + 12, kNoticeBox.w - 32, kNoticeBox.h - 24},
                           detailFonts(aklatan18, aklatan18), notice);
}

// ---- the loop ----

void TZakupy::mainLoop() {
    prepare();
    setCategory(0);
    modalLoop(*this, "TZakupy", [this]() -> std::optional<int> {
        if (gui) {
            // Cancelling starts the closing fade without paying.
            if (gui->clickedItem("anuluj")) dFade = 1;
            // A basket is paid once: clicks on "buy" while the shop closes do nothing.
            if (gui->clickedItem("buy") && dFade != 1) {
                dFade = 1;
                buy();
            }
            if (gui->clickedItem("zywnosc")) setCategory(0);
            if (gui->clickedItem("inne")) setCategory(4);
            if (gui->clickedItem("sprzet")) setCategory(1);
            if (gui->clickedItem("kosmetyki")) setCategory(2);
            if (gui->clickedItem("zabawki")) setCategory(5);
        }
        if (KeyHit(KEY_ESCAPE)) dFade = 1;
        // The loop returns only when closing was requested and the cover is full again.
        if (dFade == 1 && fade == 1) return 1;
        return std::nullopt;
    });
    mouse.clear();
}

int TZakupy::update() {
    // Tiles are handled before the detail is prepared, so a pick made this frame shows its detail
    // in the same frame.
    _updateFade();
    _updatePanels();
    _updateGui();
    _prepareDetail();
    return 0;
}

void TZakupy::_prepareDetail() {
    auto item = picked ? picked->offer : nullptr;
    // The cached layout is reused while the picked offer is unchanged; prepare and setCategory
    // clear detailDone to force a new layout.
    if (detailDone && item == detailFor) return;
    detailFor = item;
    detailDone = true;
    const auto fonts = detailFonts(detailHead ? detailHead : aklatan18, detailBody ? detailBody : bluehigh14);
    // With nothing picked, the board shows the wybierzTxt prompt instead of details.
    if (!item) {
        detail = layOutNotice(kDetailText, fonts, wybierzTxt);
        return;
    }
    // The price row is always shown; the portions row is added only on the food shelf and only for
    // TZywnosc items.
    std::vector<TDetailField> row{{cenaTxt, std::to_string(item->cena) + " $"}};
    auto food = std::dynamic_pointer_cast<TZywnosc>(item);
    if (kategoria == 0 && food) row.push_back({porcjetxt, std::to_string(food->porcje)});
    detail = layOutDetail(kDetailText, fonts, {coToTxt, item->name}, {opisTxt, item->opis}, row);
}

void TZakupy::_updateFade() {
    fade = stepFade(fade, dFade, 0.08f, delta);
}

void TZakupy::_updateGui() {
    if (!gui) return;
    // The buy button is enabled only while the basket holds something.
    const int any = zakupy.empty() ? 0 : 1;
    if (auto b = gui->getItem("buy")) b->setState(any, any);
    gui->update();
}

void TZakupy::_updatePanels() {
    // The hovered tile is found again each frame; empty tiles and gaps ignore clicks.
    overed = updateTiles(panele, panelDim);
    if (!overed || !overed->offer) return;
    if (mouse.leftPressed) {
        // The cash check runs before the tile becomes picked, so a refused click leaves the
        // previous pick and its details in place.
        if (canBuyPicked()) {
            picked = overed;
            addPicked();
        }
    } else if (mouse.rightPressed) {
        picked = overed;
        removePicked();
    }
}

// ---- the basket ----

bool TZakupy::canBuyPicked() {
    if (!overed || !overed->offer) return false;
    // The basket's total counts as already spent. With kasa 100, total 80 and price 30, 110
    // exceeds 100, so a popup appears and nothing is added.
    if (cashManager.kasa >= sumakosztow + overed->offer->cena) return true;
    popUp.mainLoop(brakKasyTxt, *this);
    return false;
}

void TZakupy::addPicked() {
    if (!picked || !picked->offer) return;
    auto item = picked->offer;
    bool stays = true;
    // Equipment allows one piece per seven-letter type prefix in the basket. "KUCHNIA-LODOWKA"
    // gives "KUCHNIA", so a second kitchen piece is ignored and nothing is charged for it.
    if (kategoria == 1) {
        auto offer = std::dynamic_pointer_cast<TSprzet>(item);
        const std::string prefix = firstLetters(offer ? offer->typ : std::string(), 7);
        Log(prefix);
        for (const auto& entry : zakupy) {
            auto other = std::dynamic_pointer_cast<TSprzet>(entry);
            if (other && firstLetters(other->typ, 7) == prefix) {
                stays = false;
                break;
            }
        }
        if (stays) zakupy.push_back(item);
    } else {
        Log("000000000000000000000000000");
        Log(checkIlosc());
        // The item is added on trial and taken out again if any storage would then overflow.
        zakupy.push_back(item);
        const std::string full = checkIlosc();
        if (!full.empty()) {
            zakupy.pop_back();
            stays = false;
            // Each full storage gets its own message; the item stays out of the basket and the
            // total.
            if (full == "FOOD") {
                popUp.mainLoop(txtMaloMiejscaNaZywnosc, *this);
            } else if (full == "ZABAWKI") {
                popUp.mainLoop(txtMaloMiejscaNaZabawke, *this);
            } else if (full == "KOSMETYKI") {
                Log("----------- KOSMETYKI --------------");
                popUp.mainLoop(txtMaloMiejscaNaKosmetyk, *this);
            }
        }
    }
    // The total rises only for an item that stayed in the basket.
    if (stays) sumakosztow += item->cena;
}

void TZakupy::removePicked() {
    if (!picked || !picked->offer) return;
    // Only the first copy is removed; an offer not in the basket changes nothing.
    auto it = std::find(zakupy.begin(), zakupy.end(), picked->offer);
    if (it == zakupy.end()) return;
    zakupy.erase(it);
    sumakosztow -= picked->offer->cena;
}

int TZakupy::storageCapacity(const std::string& location, const std::string& type) {
    // Capacity comes from the piece of that type installed in the named location. A missing
    // location or piece gives 0, so any item of that kind counts as too many.
    auto loc = findLocation(location);
    const std::string id = loc ? loc->getPosiadaneByType(type) : std::string();
    if (id.empty()) {
        Log("Napotkano problem : no " + Upper(type) + " in " + Upper(location));
        return 0;
    }
    auto piece = findEquipment(id);
    return piece ? piece->pojemnosc : 0;
}

std::string TZakupy::checkIlosc() {
    const int maxFood = storageCapacity("kuchnia", "kuchnia-lodowka");
    const int maxCosmetics = storageCapacity("lazienka", "lazienka-szafka");
    const int maxToys = storageCapacity("salon", "salon-szafka");
    Log("MAX ZWYNOSC : " + std::to_string(maxFood));
    Log("MAX KOSMETYKI : " + std::to_string(maxCosmetics));
    Log("MAX ZABAWKI : " + std::to_string(maxToys));
    // The basket and owned items are counted together. With a capacity of 10, 8 owned food items
    // plus 2 food and 1 water in the basket make 11, so "FOOD" is returned.
    const int food = countStuff("FOOD") + countOwnedStuff("FOOD");
    const int cosmetics = countStuff("KOSMETYK") + countOwnedStuff("KOSMETYK");
    const int toys = countStuff("ZABAWKA") + countOwnedStuff("ZABAWKA");
    // The checks run in order (food, cosmetics, toys), and the first storage over capacity is
    // reported.
    if (maxFood < food) return "FOOD";
    if (maxCosmetics < cosmetics) return "KOSMETYKI";
    if (maxToys < toys) return "ZABAWKI";
    return "";
}

int TZakupy::countStuff(const std::string& klass) const {
    int n = 0;
    for (const auto& e : zakupy)
        if (e && sameStorageClass(e->itemClass, klass)) ++n;
    return n;
}

int TZakupy::countOwnedStuff(const std::string& klass) const {
    int n = 0;
    // Owned entries are classified by their _si item; entries without one are not counted.
    for (const auto& s : ownedStuff())
        if (s && s->_si && sameStorageClass(s->_si->itemClass, klass)) ++n;
    return n;
}

bool TZakupy::haveEquipType(const TStuffItem& item) const {
    auto loc = currentLocation();
    return loc && loc->_haveEquipType(item);
}

bool TZakupy::haveEquip(const TStuffItem& item) const {
    auto loc = currentLocation();
    return loc && loc->_haveEquip(item);
}

int TZakupy::pytanieOSprzedaz(const TStuffItem& item) {
    return yesOrNo.mainLoop(chceszSprzedacTxt, this, aklatan14, "JUSTIFY");
}

// ---- paying ----

void TZakupy::buy() {
    // The loop walks a copy, so the basket is emptied only after every item has been handled,
    // including those that open popups.
    const auto basket = zakupy;
    for (const auto& item : basket) {
        if (!item) continue;
        const std::string c = Upper(item->itemClass);
        // Water is handled like food and becomes owned stuff through stuffFromFood.
        if (c == "FOOD" || c == "WATER") {
            if (auto food = std::dynamic_pointer_cast<TZywnosc>(item))
                ownedStuff().push_back(stuffFromFood(food));
            cashManager.addCash(-item->cena);
        } else if (c == "KOSMETYK") {
            if (auto cos = std::dynamic_pointer_cast<TKosmetyk>(item))
                ownedStuff().push_back(stuffFromCosmetic(cos));
            cashManager.addCash(-item->cena);
        } else if (c == "ZABAWKA") {
            if (auto toy = std::dynamic_pointer_cast<TZabawka>(item))
                ownedStuff().push_back(stuffFromToy(toy));
            cashManager.addCash(-item->cena);
        } else if (c == "INNE") {
            // Other items take effect through buySpecial.
            if (auto other = std::dynamic_pointer_cast<TInne>(item)) buySpecial(*other);
            cashManager.addCash(-item->cena);
        } else if (c == "WYPOSARZENIE") {
            // A basket entry that is not a TSprzet is skipped and not charged.
            auto offer = std::dynamic_pointer_cast<TSprzet>(item);
            if (!offer) continue;
            // The very piece already installed is not sold twice.
            if (haveEquip(*offer)) {
                popUp.mainLoop(posiadaszTxt, *this);
            } else if (haveEquipType(*offer)) {
                Log("CZEKANIE NA WYNIK...");
                const int answer = pytanieOSprzedaz(*offer);
                Log("WYNIK : " + std::to_string(answer));
                if (answer) {
                    buyEquipment(*offer);
                    Log("KUPIONO SPRZĘT");
                    cashManager.kasa -= offer->cena;
                }
            } else {
                buyEquipment(*offer);
                cashManager.addCash(-offer->cena);
            }
        }
    }
    // The basket and its total reset after paying, whatever each item's outcome was.
    zakupy.clear();
    sumakosztow = 0;
}

void TZakupy::buySpecial(const TInne& item) {
    const std::string typ = Upper(item.typ);
    // Only FILM and KOSCI have an effect here; other types do nothing, although buy still charges
    // for them.
    if (typ == "FILM")
        worldHooks.addFilm(item.ilosc);
    else if (typ == "KOSCI")
        worldHooks.addTreats(item.ilosc);
}

void TZakupy::buyEquipment(const TSprzet& offer) {
    auto loc = currentLocation();
    // Nothing happens without a current location or the offer's equipment definition.
    if (!loc || !offer.equip) return;
    const std::string typ = Upper(offer.equip->typ);
    auto& pieces = loc->wyposarzenie;
    // Only the first installed piece of the same type is removed before the new one is appended.
    for (auto it = pieces.begin(); it != pieces.end(); ++it) {
        if (*it && (*it)->wyp && Upper((*it)->wyp->typ) == typ) {
            pieces.erase(it);
            break;
        }
    }
    pieces.push_back(newInstalledEquipment(offer.equip->id));
}

// ---- drawing ----

int TZakupy::draw() {
    // Each step draws over the previous ones, so hint labels and the total sit above the tiles and
    // the fade cover is drawn last.
    _drawBack();
    _drawGui();
    _drawPanels();
    _drawNotice();
    _drawPicked();
    _drawOveredGUI();
    _drawSuma();
    _drawFade();
    return 0;
}

void TZakupy::_drawBack() {
    resetDrawState();
    DrawImage(back, 0, 0);
    SetImageFont(aklatan42);
    // Sunflower on the dark wood sign.
    _drawSpecText(tytulTxt, 50, 20, 700, "CENTER", 59, 36, 22, 244, 197, 66);
    resetDrawState();
}

void TZakupy::_drawGui() {
    resetDrawState();
    DrawImage(secBack, static_cast<float>(kBoard.x), static_cast<float>(kBoard.y));
    if (gui) gui->draw();
    resetDrawState();
}

void TZakupy::_drawPanels() {
    for (const auto& tile : panele) {
        resetDrawState();
        tile->draw(panelDim);
        _drawHowMany(*tile);
    }
    resetDrawState();
}

void TZakupy::_drawHowMany(const TStuffPanel& tile) {
    if (!tile.offer) return;
    // The count is the number of copies of this offer in the basket; tiles with none show no
    // number.
    const auto n = std::count(zakupy.begin(), zakupy.end(), tile.offer);
    if (n <= 0) return;
    const std::string text = std::to_string(n);
    SetImageFont(aklatan24);
    SetScale(1, 1);
    SetAlpha(1);
    const int tw = ImageWidth(itemTile.get());
    const int th = ImageHeight(itemTile.get());
    // The number sits at the tile's grid cell, with tile size plus a 5 px gap per step. With an 80
    // px tile at column 2, it starts 85 px right of panelDim.x, plus half the text width.
    const int x = static_cast<int>(panelDim.x + (tile.dim.x - 1) * (tw + 5) + TextWidth(text) / 2);
    const int y = static_cast<int>(panelDim.y + tile.dim.y * (th + 5)) + 5;
    _drawSpecText(text, x, y, 160, "CENTER", 0, 0, 0, 255, 255, 0);
}

void TZakupy::_drawPicked() {
    resetDrawState();
    if (picked && picked->offer) {
        const auto& it = *picked->offer;
        const int iw = ImageWidth(it.img.get());
        const int ih = ImageHeight(it.img.get());
        const int larger = std::max(iw, ih);
        // The larger side is fitted to 80 px: a 160 by 100 picture gets scale 0.5, and smaller
        // pictures keep scale 1.
        const float sc = larger > 80 ? 80.0f / static_cast<float>(larger) : 1.0f;
        SetScale(sc, sc);
        DrawImage(it.img, static_cast<float>(kPictureX), static_cast<float>(kPictureY));
        SetScale(1, 1);
    }
    drawDetailLines(detail, detailHead ? detailHead : aklatan18, detailBody ? detailBody : bluehigh14,
                    kOnDarkWood);
    resetDrawState();
}

void TZakupy::_drawNotice() {
    if (!notice.empty()) drawNoticeBoard(kNoticeBox, noticeLines, aklatan18);
}

void TZakupy::_drawOveredGUI() {
    if (!gui) return;
    // Maps each category button's id to the member holding its hint text.
    static const struct {
        const char* id;
        std::string TZakupy::*text;
    } hints[] = {{"zywnosc", &TZakupy::zywnoscTxt},
                 {"inne", &TZakupy::inneTxt},
                 {"sprzet", &TZakupy::sprzetTxt},
                 {"kosmetyki", &TZakupy::kosmetykiTxt},
                 {"zabawki", &TZakupy::zabawkiTxt}};
    for (const auto& h : hints) {
        auto b = gui->getItem(h.id);
        // Only the first visible hovered button shows its hint, centred 14 px above the button's
        // top.
        if (b && b->_v && b->_over) {
            DRAW_OVER_TXT(this->*h.text, newDim(b->dim.x, static_cast<float>(b->dim.y1 - 14)));
            return;
        }
    }
}

void TZakupy::_drawSuma() {
    SetImageFont(aklatan24);
    _drawSpecText(sumaTxt + " " + std::to_string(sumakosztow), 250, 560, 300, "CENTER", 0, 0, 0, 255, 255,
                  255);
    resetDrawState();
}

void TZakupy::_drawFade() {
    drawCover(fade);
}

void TZakupy::DRAW_OVER_TXT(const std::string& text, const TDim& dim) {
    SetImageFont(aklatan14);
    SetScale(1, 1);
    const int w = TextWidth(text);
    const int h = TextHeight();
    SetColor(0, 0, 0);
    SetAlpha(0.3f);
    // The translucent dark backing reaches 5 px past the text on each side and 3 px above and
    // below it.
    DrawRect(dim.x - (w / 2 + 5), dim.y - (h / 2 + 3), static_cast<float>(w + 10), static_cast<float>(h + 6));
    SetAlpha(1);
    drawOutlinedText(text, dim.x - w / 2, dim.y - h / 2, 255, 255, 255);
    SetColor(255, 255, 255);
}

void TZakupy::_drawSpecText(const std::string& text, int x, int y, int width, const std::string& align,
                            int outR, int outG, int outB, int r, int g, int b) {
    // The outline colour comes before the text colour here, while drawOutlinedParagraph takes the
    // text colour first.
    drawOutlinedParagraph(text, x, y, width, align, GetImageFont(), 0, r, g, b, outR, outG, outB);
}
