/*
 * Reads scenery element definitions into elementList and builds placed copies that draw, label
 * themselves and test the pointer. loadElements has to run before findElement or newPlacedElement,
 * which search that list. A placed element keeps a link to its definition and copies its id and
 * both waypoints.
 */
#include "world/Element.h"

#include "datafiles/CfgFile.h"
#include "datafiles/TxtFile.h"
#include "frame/Fonts.h"
#include "frame/Frame.h"
#include "frame/Loading.h"
#include "gui/Mouse.h"
#include "gui/Paragraph.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Notify.h"
#include "platform/Text.h"

std::vector<ElementRef> elementList;

void TObElement::draw() {
    if (!_element) return;
    // A bowl shows what is in it: empty until food or water is put in.
    const ImageRef& img = _whatsInside && _element->imgFull ? _element->imgFull : _element->img;
    if (img) DrawImage(img, x, y, 0);
}

void TObElement::drawName() {
    if (!_element) return;
    SetImageFont(aklatan20);
    SetScale(1, 1);
    drawOutlinedText(_element->name, x + _element->tx, y + _element->ty, 255, 255, 255);
}

bool TObElement::isOver() const {
    // The sleeping place answers to the bed's area whatever its picture.
    if (_element && Upper(_element->id) == "SPANIE") return mouse.inRect(450, 265, 232, 72);
    const TImage* img = _element ? _element->img.get() : nullptr;
    // Every other element is hit-tested against its image's rectangle from the placement's
    // top-left corner.
    return mouse.inRect(static_cast<int>(x), static_cast<int>(y), ImageWidth(img), ImageHeight(img));
}

void loadElements(const std::string& path) {
    elementList.clear();
    auto file = loadCfgFile(path);
    auto txt = loadTxtFile(file->getString("elementy::txt"));
    const int n = static_cast<int>(file->getFloat("elementy::ilosc"));
    for (int i = 1; i <= n; ++i) {
        const std::string p = "elementy::elem" + std::to_string(i);
        auto e = std::make_shared<TElement>();
        for (int k = 0; k < 2; ++k) {
            const std::string key = p + "::point" + std::to_string(k + 1);
            // Coordinates are truncated to whole numbers before being stored as floats, so 12.7
            // becomes 12.0.
            e->point[k].x = static_cast<float>(static_cast<int>(file->getFloat(key, 0)));
            e->point[k].y = static_cast<float>(static_cast<int>(file->getFloat(key, 1)));
        }
        e->id = file->getString(p + "::id");
        e->nr = static_cast<int>(file->getFloat(p + "::nr"));
        e->ady = static_cast<int>(file->getFloat(p + "::ady"));
        e->name = txtLine(txt, static_cast<int>(file->getFloat(p + "::name")));
        e->opis = txtLine(txt, static_cast<int>(file->getFloat(p + "::opis")));
        const std::string img = file->getString(p + "::img");
        e->img = loadImageChecked(img);
        // Only a path ending exactly in ".png" gets a full variant: "a/bowl.png" looks for
        // "a/bowl_pelna.png", which is loaded when FileType returns 1 for it.
        if (const auto dot = img.rfind(".png"); dot != std::string::npos && dot + 4 == img.size()) {
            const std::string full = img.substr(0, dot) + "_pelna.png";
            if (FileType(full) == 1) e->imgFull = loadImageChecked(full);
        }
        e->tx = static_cast<int>(file->getFloat(p + "::txtxy", 0));
        e->ty = static_cast<int>(file->getFloat(p + "::txtxy", 1));
        elementList.push_back(e);
    }
    // Adds one progress step to the loading screen once the whole list has been read.
    loading.addField();
}

ElementRef findElement(const std::string& id) {
    for (const auto& e : elementList)
        if (EqualsNoCase(e->id, id)) return e;
    return nullptr;
}

ElementRef findElementByNr(int nr) {
    for (const auto& e : elementList)
        if (e->nr == nr) return e;
    return nullptr;
}

ObElementRef newPlacedElement(const std::string& id) {
    auto ob = std::make_shared<TObElement>();
    ob->_element = findElement(id);
    // An unknown id still returns a placed element, with a null _element, after the message box;
    // draw, drawName and isOver all allow for that.
    if (!ob->_element) {
        Notify("There is no element with id " + id + "!");
        return ob;
    }
    ob->elementId = ob->_element->id;
    for (int k = 0; k < 2; ++k) {
        // The waypoints are copied, so later changes to the placed element leave the definition
        // untouched.
        ob->point[k][0] = ob->_element->point[k].x;
        ob->point[k][1] = ob->_element->point[k].y;
    }
    return ob;
}
