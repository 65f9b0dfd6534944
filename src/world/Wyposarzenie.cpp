/*
 * Loads equipment definitions from a config file into equipmentList and draws them. loadEquipment
 * reads a count and then numbered entries. An entry whose type word names an agility obstacle gets
 * an agility object and a 3D position instead of an image. findEquipment and findEquipmentByNr
 * scan the list in order, show a notice and return null when nothing matches.
 * newInstalledEquipment wraps such a lookup in an installed piece whose draw calls forward to the
 * shared definition.
 */
#include "world/Wyposarzenie.h"

#include "datafiles/CfgFile.h"
#include "datafiles/TxtFile.h"
#include "frame/Fonts.h"
#include "frame/Frame.h"
#include "frame/Loading.h"
#include "gui/Paragraph.h"
#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/Notify.h"
#include "platform/Text.h"

std::vector<WyposarzenieRef> equipmentList;

std::string TWyposarzenie::typWord() const {
    // Only the first dash counts: "KUCHNIA-LODOWKA" gives "LODOWKA", and "A-B-C" gives "B-C".
    const auto dash = typ.find('-');
    if (dash == std::string::npos) return "";
    return Upper(typ.substr(dash + 1));
}

bool TWyposarzenie::isAgilityPiece() const {
    const std::string w = typWord();
    // The whole upper-cased word must match, so a type word like "RAMPA" or "TUNEL2" is treated as
    // an ordinary picture piece.
    return w == "RAMPA2" || w == "POPRZECZKA1" || w == "OBRECZ" || w == "TUNEL";
}

void TWyposarzenie::draw(float ox, float oy) {
    SetColor(255, 255, 255);
    SetScale(1, 1);
    SetAlpha(1);
    // Pictures stand where the file puts them; obstacles move with the view.
    if (img) DrawImage(img, dim.x, dim.y, 0);
    // The obstacle's last argument is 0 here and 1 in draw2, so a caller draws it in two passes.
    if (agilityO) agilityO->draw(dim.x + ox, dim.y + oy, 0);
}

void TWyposarzenie::draw2(float ox, float oy) {
    SetColor(255, 255, 255);
    SetScale(1, 1);
    SetAlpha(1);
    if (agilityO) agilityO->draw(dim.x + ox, dim.y + oy, 1);
}

void TObWyposarzenie::draw(float ox, float oy) {
    if (wyp) wyp->draw(ox, oy);
}

void TObWyposarzenie::draw2(float ox, float oy) {
    // Pieces without an obstacle have nothing for the second pass, so they are skipped.
    if (wyp && wyp->agilityO) wyp->draw2(ox, oy);
}

void TObWyposarzenie::_drawData(float ox, float oy) {
    if (!wyp) return;
    SetImageFont(aklatan24);
    SetScale(1, 1);
    SetAlpha(1);
    const float w = static_cast<float>(TextWidth(wyp->name));
    const float h = static_cast<float>(TextHeight());
    // Truncating to int puts the label on whole pixels; it is centred by subtracting half the text
    // width and height from txtXY.
    drawOutlinedText(wyp->name, static_cast<float>(static_cast<int>(ox + wyp->txtXY.x - w / 2)),
                     static_cast<float>(static_cast<int>(oy + wyp->txtXY.y - h / 2)), 255, 255, 255);
}

void loadEquipment(const std::string& path) {
    // Emptied first, so loading again replaces the definitions instead of adding to them.
    equipmentList.clear();
    auto file = loadCfgFile(path);
    auto txt = loadTxtFile(file->getString("equipment::txtFile"));
    // The count is read as a float and truncated; entries are numbered from 1 through n, so a
    // count of 0 loads nothing.
    const int n = static_cast<int>(file->getFloat("equipment::ilosc"));
    for (int i = 1; i <= n; ++i) {
        const std::string p = "equipment::equip" + std::to_string(i);
        auto w = std::make_shared<TWyposarzenie>();
        w->id = file->getString(p + "::id");
        w->nr = static_cast<int>(file->getFloat(p + "::nr"));
        w->typ = file->getString(p + "::typ");
        w->name = txtLine(txt, static_cast<int>(file->getFloat(p + "::name")));
        w->opis = txtLine(txt, static_cast<int>(file->getFloat(p + "::opis")));
        w->cena = static_cast<int>(file->getFloat(p + "::cena"));
        w->pojemnosc = static_cast<int>(file->getFloat(p + "::pojemnosc"));
        // Agility pieces load no image, so img stays empty and draw skips the picture.
        if (w->isAgilityPiece()) {
            w->agilityO = findAgilityObject(w->typWord());
            if (!w->agilityO) Log("NOT FOUND");
            // Components 0 and 1 of spPos set the position, and the Mem copies keep the loaded
            // values.
            w->pos3DX = w->pos3DXMem = file->getFloat(p + "::spPos", 0);
            w->pos3DY = w->pos3DYMem = file->getFloat(p + "::spPos", 1);
        } else {
            w->img = loadImageChecked(file->getString(p + "::img"));
        }
        w->txtXY = TDim(file->getFloat(p + "::txtXY", 0), file->getFloat(p + "::txtXY", 1));
        w->dim = TDim(file->getFloat(p + "::pozycja", 0), file->getFloat(p + "::pozycja", 1));
        equipmentList.push_back(w);
    }
}

WyposarzenieRef findEquipment(const std::string& id) {
    for (const auto& w : equipmentList)
        if (EqualsNoCase(w->id, id)) return w;
    Notify("Can't find equipment witdh ID: '" + id + "'. Game may crush!");
    return nullptr;
}

WyposarzenieRef findEquipmentByNr(int nr) {
    for (const auto& w : equipmentList)
        if (w->nr == nr) return w;
    Notify("Can't find equipment witdh number: '" + std::to_string(nr) + "'. Game may crush!");
    return nullptr;
}

ObWyposarzenieRef newInstalledEquipment(const std::string& id) {
    auto ob = std::make_shared<TObWyposarzenie>();
    ob->wyp = findEquipment(id);
    return ob;
}
