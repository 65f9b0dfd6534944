/*
 * Holds the game's places and draws them. loadLocations reads every place from one config file
 * into the global list, each with its background parts, exits, placed elements and installed
 * equipment, and loads the shared exit label and arrow pictures. A place draws its background
 * parts side by side at (x, y), then its equipment, then its elements. update refreshes the main
 * GUI's exit buttons and the ambient sound, while wysrodkuj and moveMBox shift the view's bounds,
 * the exit boxes and the garden pieces that move with the view.
 */
#include "world/Lokacja.h"

#include "datafiles/CfgFile.h"
#include "datafiles/TxtFile.h"
#include "dog/GameTime.h"
#include "frame/Fonts.h"
#include "frame/Frame.h"
#include "frame/Loading.h"
#include "frame/Options.h"
#include "gui/Paragraph.h"
#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "sound/GlobalSnd.h"
#include "world/Element.h"
#include "world/StuffItem.h"
#include "world/WorldHooks.h"
#include "world/Wyposarzenie.h"

std::vector<LokacjaRef> locations;
std::array<ImageRef, 4> exitArrows;
std::array<ImageRef, 3> exitLabelParts;
ImageRef panelTileBack;

namespace {

// The garden's agility pieces that move with the view.
bool movesWithView(const TWyposarzenie& w) {
    // Pieces numbered 8 to 11.
    return w.nr >= 8 && w.nr <= 11;
}

const char* const kAlignNames[3] = {"LEFT", "RIGHT", "CENTER"};

}  // namespace

// ---- TLocOut ----

void TLocOut::draw() {
    // The label is a left cap, a middle part stretched to the text width, and a right cap; lx is
    // where the left cap starts.
    SetImageFont(aklatan24);
    const int tw = TextWidth(txt);
    const int th = TextHeight();
    int lx = tx - 15;
    // tAlign 1 is right and 2 is centre. Example: with tx 300 and a text 100 wide, centred, lx =
    // 265, the middle starts at 280 stretched to 100, and the right cap sits at 380.
    if (tAlign == 1) lx = tx - tw + 15;
    if (tAlign == 2) lx = tx - tw / 2 + 15;
    const float ly = static_cast<float>(ty - 3);
    SetColor(255, 255, 255);
    SetAlpha(1);
    SetScale(1, 1);
    DrawImage(exitLabelParts[0], static_cast<float>(lx), ly);
    if (const TImage* mid = exitLabelParts[1].get(); mid && mid->width > 0) {
        SetScale(static_cast<float>(tw) / static_cast<float>(mid->width), 1);
        DrawImage(mid, static_cast<float>(lx + 15), ly);
        SetScale(1, 1);
    }
    DrawImage(exitLabelParts[2], static_cast<float>(lx + 15 + tw), ly);

    // An out-of-range tAlign or kier falls back to entry 0.
    const char* align = kAlignNames[(tAlign >= 0 && tAlign <= 2) ? tAlign : 0];
    drawOutlinedParagraph(txt, tx, ty, 250, align, aklatan24, 0, 255, 255, 255);

    const float w = gameTime.wahadelko;
    const ImageRef& arrow = exitArrows[(kier >= 0 && kier <= 3) ? kier : 0];
    SetColor(255, 255, 255);
    // kier 1 and 3 put the arrow under the label, swinging sideways by up to 25 × wahadelko; other
    // values put it past the label's right end, bobbing up and down, in opposite senses for kier 2
    // and the rest.
    if (kier == 1 || kier == 3) {
        const float ax = static_cast<float>(static_cast<int>(tx + tw / 2 + 25 * w));
        const float ay = static_cast<float>(ty + ImageHeight(exitLabelParts[0].get()) +
                                            ImageHeight(exitArrows[3].get()) / 2 + 3);
        DrawImage(arrow, ax, ay);
    } else {
        const float ax = static_cast<float>(tx + tw + 15 + ImageWidth(arrow.get()) / 2);
        const float bob = kier == 2 ? 25 * w : -25 * w;
        DrawImage(arrow, ax, static_cast<float>(static_cast<int>(ty + th / 2 + bob)));
    }
}

void TLocOut::drawDebug() {
    SetColor(255, 0, 0);
    // The box is x, y, width, height.
    const float x1 = static_cast<float>(box[0]), y1 = static_cast<float>(box[1]);
    const float x2 = x1 + box[2], y2 = y1 + box[3];
    DrawLine(x1, y1, x2, y1);
    DrawLine(x2, y1, x2, y2);
    DrawLine(x2, y2, x1, y2);
    DrawLine(x1, y2, x1, y1);
    SetColor(255, 255, 255);
}

// ---- TTlo ----

int TTlo::getWidth() const {
    if (img.empty()) return 0;
    // The width is the part count times the first part's width, the same step draw uses to place
    // the parts.
    return static_cast<int>(img.size()) * ImageWidth(img[0].get());
}

void TTlo::draw(float x, float y) {
    const int w = img.empty() ? 0 : ImageWidth(img[0].get());
    for (std::size_t i = 0; i < img.size(); ++i)
        DrawImage(img[i], x + static_cast<float>(i) * w, y);
    for (const auto& e : elementy)
        e->draw(x, y);
}

void TTlo::loadTlo(int index, const std::string& file) {
    if (index < 0) return;
    // The vector grows to fit the index, leaving any gaps empty; a negative index is ignored.
    if (static_cast<int>(img.size()) <= index) img.resize(index + 1);
    img[index] = loadImageChecked(file);
}

// ---- TLokacja ----

std::shared_ptr<TObElement> TLokacja::element(std::size_t i) const {
    // An index out of range, or an element that is not a TObElement, gives null.
    if (i >= elementy.size()) return nullptr;
    return std::dynamic_pointer_cast<TObElement>(elementy[i]);
}

void TLokacja::_drawBackground() {
    tlo.draw(static_cast<float>(static_cast<int>(x)), static_cast<float>(static_cast<int>(y)));
}

void TLokacja::_drawAgain(float dogY) {
    for (std::size_t i = 0; i < elementy.size(); ++i) {
        auto e = element(i);
        // Only elements whose id is WANNA, compared upper-cased.
        if (!e || !e->_element || Upper(e->_element->id) != "WANNA") continue;
        // A bathtub is drawn again when the dog's y is less than the tub's y plus its ady offset.
        if (dogY < e->y + e->_element->ady) e->draw();
    }
}

void TLokacja::_drawElements() {
    for (std::size_t i = 0; i < elementy.size(); ++i)
        if (auto e = element(i)) e->draw();
}

void TLokacja::_drawWyposarzenie() {
    for (const auto& w : wyposarzenie)
        if (w) w->draw(x, y);
}

void TLokacja::_drawWyposarzenie2() {
    for (const auto& w : wyposarzenie)
        if (w) w->draw2(x, y);
}

void TLokacja::draw() {
    resetDrawState();
    _drawBackground();
    _drawWyposarzenie();
    _drawElements();
}

void TLokacja::update() {
    tlo.update();
    if (const GuiRef mainGui = worldHooks.mainGui()) {
        // The three direction buttons are reset to state 0 first; each exit's named button is then
        // turned on with its label as description, unless worldHooks.toy() is set.
        for (const char* name : {"left", "right", "up"})
            if (auto b = mainGui->getItem(name)) b->setState(0, 0);
        if (!worldHooks.toy()) {
            for (const auto& out : outs) {
                if (auto b = mainGui->getItem(out->name)) {
                    b->setState(1, 1);
                    b->opis = out->txt;
                }
            }
        }
    }
    const std::string up = Upper(id);
    // A meadow, park or lake counts as a walk here; the garden, though spacer() includes it, does
    // not set the flag.
    if (up == "LAKA" || up == "PARK" || up == "JEZIORO") gameTime.bylSpacer = 1;
    if (soundTheme) globalSnd::playEnv(soundTheme);
}

void TLokacja::moveMBox(float dx, float dy) {
    // moveBox holds two corners (x1, y1, x2, y2), unlike an exit box, which is x, y, width,
    // height.
    moveBox[0] += dx;
    moveBox[2] += dx;
    moveBox[1] += dy;
    moveBox[3] += dy;
    for (const auto& w : equipmentList)
        if (movesWithView(*w)) w->pos3DX += dx;
}

void TLokacja::printAll() const {
    Log("DANE LOKACJI:");
    Log("=============");
    Log("ID    : " + id);
    Log("XY    : " + FloatToText(x) + ", " + FloatToText(y));
    Log("Tytul : " + tytul);
    Log("Opis  : " + opis);
    Log("BOX poruszania: " + FloatToText(moveBox[0]) + " - " + FloatToText(moveBox[1]) + ", " +
        FloatToText(moveBox[2]) + " - " + FloatToText(moveBox[3]));
    Log(!tlo.img.empty() && tlo.img[0] ? "TLO ZALADOWANE!" : "TLO NULL!");
}

bool TLokacja::_isNormal() const {
    // Only the vet, the beautician and the three contests are not normal.
    const std::string up = Upper(id);
    return !(up == "WETERYNARZ" || up == "KOSMETYCZKA" || up == "KONKURSPIEKNOSCI" ||
             up == "KONKURSPOSLUSZENSTWA" || up == "KONKURSAGILITY");
}

bool TLokacja::_haveEquipType(const TStuffItem& item) const {
    // Only equipment offers (TSprzet) that carry an equip can match; anything else gives false.
    const auto* offer = dynamic_cast<const TSprzet*>(&item);
    if (!offer || !offer->equip) return false;
    for (const auto& w : wyposarzenie)
        if (w && w->wyp && EqualsNoCase(w->wyp->typ, offer->equip->typ)) return true;
    return false;
}

bool TLokacja::_haveEquip(const TStuffItem& item) const {
    const auto* offer = dynamic_cast<const TSprzet*>(&item);
    if (!offer || !offer->equip) return false;
    for (const auto& w : wyposarzenie)
        if (w && w->wyp && EqualsNoCase(w->wyp->id, offer->equip->id)) return true;
    return false;
}

void TLokacja::wysrodkuj() {
    // moveBox and the agility pieces are restored from their loaded copies, undoing every
    // moveMBox.
    moveBox = moveBoxMem;
    const float oldX = x;
    // Centres the background on an 800-wide screen: a background 1600 wide gives newX = -400.
    const int newX = 400 - tlo.getWidth() / 2;
    // The shift is measured from the current x and added to each exit's loaded box.
    const int shift = FloatToInt(static_cast<float>(newX) - oldX);
    for (const auto& out : outs) {
        // Box is x, y, width, height: moving x moves the right edge with it.
        out->box[0] = out->BoxMem[0] + shift;
        out->box[2] = out->BoxMem[2];
    }
    for (const auto& w : equipmentList)
        if (movesWithView(*w)) w->pos3DX = w->pos3DXMem;
    x = static_cast<float>(newX);
}

std::shared_ptr<TObElement> TLokacja::_getMiskaJedzenie() const {
    for (std::size_t i = 0; i < elementy.size(); ++i) {
        auto e = element(i);
        if (e && e->_element && Upper(e->_element->id) == "MISKA-JEDZENIE") return e;
    }
    return nullptr;
}

std::shared_ptr<TObElement> TLokacja::_getMiskaPicie() const {
    for (std::size_t i = 0; i < elementy.size(); ++i) {
        auto e = element(i);
        if (e && e->_element && Upper(e->_element->id) == "MISKA-PICIE") return e;
    }
    return nullptr;
}

bool TLokacja::spacer() const {
    const std::string up = Upper(id);
    return up == "PARK" || up == "LAKA" || up == "OGROD" || up == "JEZIORO";
}

std::string TLokacja::getPosiadaneByType(const std::string& type) const {
    for (const auto& w : wyposarzenie)
        if (w && w->wyp && EqualsNoCase(w->wyp->typ, type)) return w->wyp->id;
    return "";
}

// ---- globals ----

LokacjaRef findLocation(const std::string& id) {
    for (const auto& l : locations)
        if (EqualsNoCase(l->id, id)) return l;
    return nullptr;
}

void loadLocations(const std::string& path) {
    for (int i = 0; i < 4; ++i) {
        exitArrows[i] = loadImageChecked("gfx/gui/strzalka" + std::to_string(i) + ".png");
        // Mid-handled, so each arrow is drawn centred on the point given.
        MidHandleImage(exitArrows[i].get());
    }
    exitLabelParts[0] = loadImageChecked("gfx/gui/bok1.png");
    exitLabelParts[1] = loadImageChecked("gfx/gui/srodek.png");
    exitLabelParts[2] = loadImageChecked("gfx/gui/bok2.png");
    if (options.debugMode) {
        Log("-------------------------------");
        Log("Wczytywanie lokacji...");
        Log("-------------------------------");
    }
    // Cleared, so a second call replaces the list rather than appending to it.
    locations.clear();
    auto file = loadCfgFile(path);
    // Reads a float and truncates it toward zero, so 2.9 becomes 2.
    auto num = [&](const std::string& key, int i = 0) { return static_cast<int>(file->getFloat(key, i)); };
    const int n = num("lokacje::ilosc");
    // Places are numbered from 1: lokacja1 to lokacjaN.
    for (int li = 1; li <= n; ++li) {
        const std::string p = "lokacje::lokacja" + std::to_string(li);
        auto l = std::make_shared<TLokacja>();
        auto txt = loadTxtFile(file->getString(p + "::txt"));
        const int parts = num(p + "::imgParts");
        for (int k = 1; k <= parts; ++k)
            l->tlo.loadTlo(k - 1, file->getString(p + "::img" + std::to_string(k)));
        l->x = file->getFloat(p + "::startPosition", 0);
        l->y = file->getFloat(p + "::startPosition", 1);
        l->cx = num(p + "::centrum", 0);
        l->cy = num(p + "::centrum", 1);
        l->id = file->getString(p + "::id");
        l->soundTheme = globalSnd::getEnvSoundTheme(file->getString(p + "::sounds"));
        l->tytul = txtLine(txt, num(p + "::tytul"));
        l->opis = txtLine(txt, num(p + "::opis"));
        for (int k = 0; k < 4; ++k)
            l->moveBox[k] = l->moveBoxMem[k] = file->getFloat(p + "::Box", k);
        l->walk = l->spacer() ? 1 : 0;
        const int exits = num(p + "::exits");
        for (int e = 1; e <= exits; ++e) {
            const std::string q = p + "::exit" + std::to_string(e);
            auto out = std::make_shared<TLocOut>();
            for (int k = 0; k < 4; ++k)
                out->box[k] = out->BoxMem[k] = num(q + "::box", k);
            out->kier = num(q + "::kier");
            out->tx = num(q + "::tekstPos", 0);
            out->ty = num(q + "::tekstPos", 1);
            out->tAlign = num(q + "::tekstPos", 2);
            out->txt = txtLine(txt, num(q + "::tekst"));
            out->name = file->getString(q + "::name");
            out->whereTo = file->getString(q + "::goto");
            for (int k = 0; k < 3; ++k)
                out->newPos[k] = file->getFloat(q + "::przerzuc", k);
            l->outs.push_back(out);
        }
        const int elements = num(p + "::elements");
        for (int k = 1; k <= elements; ++k) {
            // Each entry is "id x y", separated by spaces; missing coordinates keep the element's
            // own defaults.
            const auto parts3 = Split(file->getString(p + "::elem" + std::to_string(k)), " ");
            auto el = newPlacedElement(parts3.empty() ? std::string() : parts3[0]);
            if (parts3.size() > 1) el->x = static_cast<float>(TextToInt(parts3[1]));
            if (parts3.size() > 2) el->y = static_cast<float>(TextToInt(parts3[2]));
            l->elementy.push_back(el);
        }
        const int equip = num(p + "::equip");
        for (int k = 1; k <= equip; ++k)
            l->wyposarzenie.push_back(newInstalledEquipment(file->getString(p + "::eq" + std::to_string(k))));
        if (options.debugMode) l->printAll();
        locations.push_back(l);
    }
    loading.addField();
}

int bathtubNumber() {
    const auto bathroom = findLocation("lazienka");
    if (!bathroom) return 0;
    // The first bathtub piece found decides, case-insensitively: WANNA2 gives 1; WANNA, or no
    // bathtub at all, gives 0.
    for (const auto& piece : bathroom->wyposarzenie) {
        if (!piece || !piece->wyp) continue;
        const std::string id = Upper(piece->wyp->id);
        if (id == "WANNA2") return 1;
        if (id == "WANNA") return 0;
    }
    return 0;
}
