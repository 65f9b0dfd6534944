/*
 * Shows a static paragraph declared by a TEXT block. createFromList reads position, optional wrap
 * width, colour, text, font and alignment. draw passes them to drawParagraph offset by the
 * parent's origin and stores the drawn height in dim.h. odczytajTekst resolves a "[file|n]"
 * reference to one line of a text table.
 */
#include "gui/TextWidget.h"

#include "datafiles/TxtFile.h"
#include "platform/Graphics.h"
#include "platform/Text.h"

TText::TText() {
    _class = GUI_CLASS_TEXT;
}

void TText::setAlign(const std::string& name) {
    const std::string a = Upper(Trim(name));
    // Checked here so that an unknown name keeps the current alignment instead of falling back to
    // LEFT.
    if (a == "LEFT" || a == "RIGHT" || a == "CENTER" || a == "JUSTIFY") _align = parseAlign(a);
}

int TText::countW() {
    SetScale(_scale, _scale);
    // Uses dim's position without any parent offset.
    return drawParagraph(_txt, truncInt(dim.x), truncInt(dim.y), dim.w, _align, _adh, _font, truncInt(_adW));
}

void TText::draw(float ox, float oy) {
    setColorRGB(rgb);
    // The colour is set even for fully transparent text, which then skips drawing and leaves dim.h
    // at its last value.
    if (_alpha == 0) return;
    SetAlpha(_alpha);
    SetScale(_scale, _scale);
    dim.h = drawParagraph(_txt, truncInt(ox + dim.x), truncInt(oy + dim.y), dim.w, _align, _adh, _font,
                          truncInt(_adW));
}

std::shared_ptr<TText> TText::createFromList(const std::string& id, const EntryList& entries) {
    auto t = std::make_shared<TText>();
    t->_id = id;
    bool hasPosition = false;
    const auto pos = entryNumbers(entries, "POSITION", 3, &hasPosition);
    // The wrap width is the optional third number of the position.
    int width = 10000000;
    // The raw value is split again to tell a given third number from a missing one: "10 20" keeps
    // the 10000000 width, so no wrapping, while "10 20 300" wraps at 300.
    if (hasPosition && splitText(unquote(findEntry(entries, "POSITION")->_value), " ").size() >= 3)
        width = pos[2];
    t->rgb = entryColour(entries, "RGB", newRGB(255, 255, 255));
    t->_txt = entryText(entries, "TXT");
    t->_font = entryFont(entries, "FONT");
    t->_v = entryFlag(entries, "VISIBLE") ? 1 : 0;
    t->_a = entryFlag(entries, "ACTIVE") ? 1 : 0;
    if (const TSimpleEntry* align = findEntry(entries, "ALIGN")) t->setAlign(align->_value);
    t->dim = newDim(static_cast<float>(pos[0]), static_cast<float>(pos[1]));
    t->dim.w = width;
    return t;
}

std::string TText::odczytajTekst(const std::string& reference) {
    std::string inner = reference;
    if (!inner.empty() && inner.front() == '[') inner.erase(0, 1);
    if (!inner.empty() && inner.back() == ']') inner.pop_back();
    const auto parts = splitText(inner, "|");
    const std::string file = parts.size() > 0 ? parts[0] : std::string();
    const int n = parts.size() > 1 ? TextToInt(parts[1]) : 0;
    return txtLine(loadTxtFile(file), n);
}
