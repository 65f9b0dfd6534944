/*
 * Runs a one-line text field. updateMe takes at most one typed character per call and toggles the
 * cursor phase on the clock. draw shows the text, or its ".."-clipped tail when too wide, with the
 * block cursor after what was shown. create measures the height and cursor in the entry's font,
 * then restores the previous font.
 */
#include "gui/TextEntry.h"

#include <algorithm>

#include "gui/Paragraph.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Text.h"

TTextEntry::TTextEntry() {
    _class = GUI_CLASS_TEXT_ENTRY;
}

bool TTextEntry::_properChar(int code) {
    // ASCII codes only: 65-90, 97-122 and 32.
    return (code >= 65 && code <= 90) || (code >= 97 && code <= 122) || code == 32;
}

void TTextEntry::updateMe(int ox, int oy) {
    const int c = GetChar();
    if (c == KEY_BACKSPACE) {
        const std::size_t n = CharCount(_txt);
        // Drops the last character; an empty text stays empty.
        if (n > 0) _txt = Mid(_txt, 0, static_cast<long>(n - 1));
    } else if (c == KEY_ENTER) {
        // Enter is not added to the text, and _clicked is not cleared here.
        _clicked = 1;
    } else if (_properChar(c) && CharCount(_txt) < static_cast<std::size_t>(std::max(_maxZnakow, 0))) {
        _txt += static_cast<char>(c);
    }
    const int now = ClockMs();
    // A late call still flips the phase only once.
    if (now > _czas) {
        _czas = now + _interwal;
        _trigger = _trigger ? 0 : 1;
    }
}

void TTextEntry::draw(float ox, float oy) {
    SetScale(_scale, _scale);
    SetAlpha(_alpha);
    setColorRGB(rgb);
    SetImageFont(_font);
    const float x = ox + dim.x;
    const float y = oy + dim.y;
    std::string shown = _txt;
    // The cursor follows the part actually shown, so it stays inside the box when the text is
    // clipped.
    if (TextWidth(_txt) < dim.w)
        DrawText(_txt, x, y);
    else
        shown = drawTextClipped(_txt, truncInt(x), truncInt(y), dim.w);
    if (_trigger) DrawRect(x + TextWidth(shown) + 2, y, _curWidth, _curHeight);
}

std::shared_ptr<TTextEntry> TTextEntry::create(const std::string& id, const FontRef& font, int x, int y,
                                               int width, int maxZnakow, int visible, int active) {
    auto e = std::make_shared<TTextEntry>();
    e->_id = id;
    e->_font = font;
    e->_maxZnakow = maxZnakow;
    e->_v = visible;
    e->_a = active;
    e->dim = newDim(static_cast<float>(x), static_cast<float>(y));
    // The previous font is put back so creating an entry leaves the drawing font as it was.
    const FontRef previous = GetImageFont();
    SetImageFont(font);
    e->dim.h = TextHeight();
    e->dim.w = width;
    e->_curWidth = static_cast<float>(TextWidth("A"));
    e->_curHeight = static_cast<float>(TextHeight());
    SetImageFont(previous);
    // The cursor starts shown, and its first blink comes one interval after creation.
    e->_trigger = 1;
    e->_czas = ClockMs() + e->_interwal;
    e->rgb = newRGB(255, 255, 255);
    return e;
}
