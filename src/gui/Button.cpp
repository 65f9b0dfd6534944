/*
 * Builds buttons from a GUI entry list and runs them each frame. CreateFromList reads TYP to
 * choose one of six kinds, loads the image or strip, and sets the hit box. updateMe then moves
 * each kind's scale, alpha, animation or letter wave toward what the pointer state implies, and
 * draw picks the cell or caption to render. The animated kind reads its schema through TAnimData,
 * and sprawdzAnimacje chooses the animation each frame before animUpdate advances its frame.
 */
#include "gui/Button.h"

#include "gui/Delta.h"
#include "gui/FatalError.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"
#include "platform/Text.h"

namespace {

// Button images: masked, filtered and mipmapped.
constexpr int kButtonImageFlags = MASKEDIMAGE | FILTEREDIMAGE | MIPMAPPEDIMAGE;

// Loads a file as `count` equal cells, side by side or stacked, measuring it
// first; the handle goes to the cell centre. None when the file cannot be read
// or is too small to cut.
ImageRef loadStrip(const std::string& path, int count, bool vertical) {
    // A count below 1 becomes 1, so the cell size is never divided by zero.
    if (count < 1) count = 1;
    ImageRef whole = LoadImage(path, kButtonImageFlags);
    if (!whole) return nullptr;
    // The file is loaded whole only to measure it. For example, a horizontal file 300 wide with 3
    // cells gives cells 100 wide and full height.
    const int cw = vertical ? whole->width : whole->width / count;
    const int ch = vertical ? whole->height / count : whole->height;
    // A file smaller than its cell count, such as width 2 for 4 cells, gives zero-sized cells,
    // which cannot be cut.
    if (cw <= 0 || ch <= 0) return nullptr;
    ImageRef strip = LoadAnimImage(path, cw, ch, 0, count, kButtonImageFlags);
    // The handle goes to the cell centre, so the anchor position is the middle of each drawn cell.
    if (strip) MidHandleImage(strip.get());
    return strip;
}

// The box of a cell centred on the anchor, with integer halves.
void centreBox(TDim& d) {
    // Halves use integer division. For example, x 100 and w 51 give x1 75 and x2 125, so an odd
    // width loses one pixel.
    d.x1 = truncInt(static_cast<double>(d.x) - d.w / 2);
    d.y1 = truncInt(static_cast<double>(d.y) - d.h / 2);
    d.x2 = truncInt(static_cast<double>(d.x) + d.w / 2);
    d.y2 = truncInt(static_cast<double>(d.y) + d.h / 2);
}

}  // namespace

TButton::TButton() {
    _class = GUI_CLASS_BUTTON;
    rgb = newRGB(255, 255, 255);
}

void TButton::setDeltaTime(int ms, int index) {
    if (index >= 0 && index < TAnimData::MAX_ANIMS) _animData.frameDelta[index] = ms;
}

void TButton::interpretujSchemat(const std::string& schema, int dir) {
    _dir = dir;
    const auto tokens = dropEmpty(splitText(schema, " ", "[", "]"));
    // The state flags are cleared, so only names present in this schema mark ACTIVE, OVER or
    // UNACTIVE as available.
    _activeFlag = _overFlag = _unactiveFlag = 0;
    int current = -1;
    bool normal = false;
    for (const auto& token : tokens) {
        if (isDigits(token)) {
            // Cells belong to the animation named before them.
            if (current < 0) fatalError("Nieprawidlowy schemat :" + schema);
            _animData.dodajKlatke(current, TextToInt(token), schema);
            continue;
        }
        std::string name = Trim(token);
        // A name without a parenthesised time gets 500 ms per frame, and "OVER(120)" gives the
        // name OVER with 120 ms. With two or more groups, the name keeps its parentheses and the
        // time stays at 500.
        int frameTime = 500;
        const auto groups = extractGroups(name, '(', ')');
        if (groups.size() == 1) {
            frameTime = TextToInt(Trim(groups[0]));
            name = Trim(removeGroups(name, '(', ')'));
        }
        // Repeating a name reuses its slot, so the cells listed after the repeat are appended to
        // the earlier ones.
        const int index = _animData.dodajNazwe(name);
        _animData.frameDelta[index] = frameTime;
        const std::string upper = Upper(name);
        if (upper == "ACTIVE") {
            _activeFlag = 1;
            _animActive = index;
        } else if (upper == "OVER") {
            _overFlag = 1;
            _animOver = index;
        } else if (upper == "UNACTIVE") {
            _unactiveFlag = 1;
            _animUnActive = index;
        } else if (upper == "NORMAL") {
            _animNormal = index;
            normal = true;
        }
        // Unrecognised names are still stored and take the cells that follow; playAnim can start
        // them by name.
        current = index;
    }
    // Without NORMAL there is no resting animation for playAnim("NORMAL") below, so the schema is
    // rejected.
    if (!normal) fatalError("Blad! Nie okreslono znacznika animacji [NORMAL] w schemacie:" + schema);
    // frames becomes the highest cell number used, which decides how many cells the strip is cut
    // into.
    frames = _animData.liczbaKlatek();
    playAnim("NORMAL");
}

void TButton::playAnim(const std::string& name) {
    aktAnim = _animData.getAnimByName(name);
    aktFrame = 0;
    _wykonano = 0;
    // The first frame change is due one frame time after now.
    _animData.animTime = truncInt(static_cast<double>(ClockMs()) + _animData.frameDelta[aktAnim]);
}

void TButton::animUpdate() {
    const int now = ClockMs();
    // The frame advances at most once per call, however late the clock is.
    if (now < _animData.animTime) return;
    _animData.animTime = truncInt(static_cast<double>(now) + _animData.frameDelta[aktAnim]);
    ++aktFrame;
    // Wrapping to frame 0 sets _wykonano, which sprawdzAnimacje uses to end one-shot animations.
    // An animation with no cells wraps on every tick.
    if (aktFrame >= _animData.frames[aktAnim]) {
        aktFrame = 0;
        _wykonano = 1;
    }
}

void TButton::sprawdzAnimacje() {
    bool inactiveCheck = true;
    // ACTIVE plays a full cycle before it falls back to NORMAL, or to OVER when the pointer is
    // still over. If the pointer stays but no OVER exists, ACTIVE keeps looping.
    if (aktAnim == _animActive) {
        if (_wykonano) {
            if (!_over)
                playAnim("NORMAL");
            else if (_overFlag)
                playAnim("OVER");
        }
    } else if (aktAnim == _animOver) {
        if (!_over) playAnim("NORMAL");
        // A click tested after the leave test wins, because the later playAnim call replaces the
        // earlier one.
        if (_clicked && _activeFlag) playAnim("ACTIVE");
    } else if (aktAnim == _animNormal) {
        if (_clicked && _activeFlag) playAnim("ACTIVE");
        if (_over && _overFlag) playAnim("OVER");
    } else if (aktAnim == _animUnActive) {
        if (_wykonano) playAnim(_a ? "NORMAL" : "UNACTIVE");
        // UNACTIVE finishes its cycle before it is replaced, and the final check is skipped so it
        // does not restart every frame.
        inactiveCheck = false;
    } else {
        // An animation a screen started: back to NORMAL once it has played.
        if (_wykonano) playAnim("NORMAL");
    }
    // Any other animation is cut off as soon as the button is inactive and has an UNACTIVE
    // animation.
    if (inactiveCheck && !_a && _unactiveFlag) playAnim("UNACTIVE");
}

void TButton::updateScaleAndAlpha() {
    // The step scales with delta, so the easing speed follows frame time rather than frame count.
    const float step = 0.05f * delta;
    _buttonScale = approach(_buttonScale, _dButtonScale, step);
    _buttonAlpha = approach(_buttonAlpha, _dButtonAlpha, step);
}

void TButton::updateWave() {
    // The caption is decoded from UTF-8, so the wave counts letters rather than bytes.
    const std::u32string letters = [&] {
        const auto cps = Utf8Decode(_txt);
        return std::u32string(cps.begin(), cps.end());
    }();
    const float n = static_cast<float>(letters.size());
    _textScale.fill(1.0f);
    if (!_over) {
        _chrN = 0;
        return;
    }
    // The wave moves 0.08 letters per unit of delta and wraps to the first letter at the caption's
    // end.
    _chrN += 0.08f * delta;
    if (_chrN >= n) _chrN = 0;
    std::size_t i = static_cast<std::size_t>(_chrN);
    // A space is skipped by one letter, so the swell does not sit on a blank.
    if (i < letters.size() && letters[i] == U' ') _chrN += 1;
    i = static_cast<std::size_t>(_chrN);
    // Letters past the end of the scale table are drawn unscaled.
    if (i >= _textScale.size()) return;
    const float d = _chrN - static_cast<float>(i);
    // The fraction d of the way through the current letter sets its scale: rising in the first
    // half, falling in the second. With _bigText 2, d 0.25 gives 1.5 and d 0.75 gives 1.0.
    if (d < 0.5f)
        _textScale[i] = 1 + d * _bigText;
    else if (d == 0.5f)
        _textScale[i] = 1.5f + 0.5f * _bigText;
    else
        _textScale[i] = 1.5f - (d - 0.5f) * _bigText;
}

void TButton::updateMe(int ox, int oy) {
    switch (_typ) {
        case BUTTON_SIMPLE:
            // A pressed simple button snaps back to full size at once, then eases toward 1.1 again
            // while the pointer stays over it.
            _dButtonScale = _over ? 1.1f : 1.0f;
            if (_clicked) _buttonScale = 1.0f;
            break;
        case BUTTON_ANIM:
            sprawdzAnimacje();
            animUpdate();
            break;
        case BUTTON_BLEND:
            _dButtonAlpha = _over ? 1.0f : 0.0f;
            _buttonAlpha = approach(_buttonAlpha, _dButtonAlpha, wzr * delta);
            break;
        case BUTTON_TEXT:
            _dButtonScale = _over ? 1.1f : 1.0f;
            if (_clicked || _holded) _buttonScale = 1.0f;
            break;
        case BUTTON_TEXT_SPEC:
            updateWave();
            break;
        default:
            break;
    }
    updateScaleAndAlpha();
}

void TButton::measureCaption(int& w, int& h) {
    if (_font) SetImageFont(_font);
    w = TextWidth(_txt);
    h = TextHeight();
}

void TButton::countDims() {
    SetScale(1, 1);
    // The text kind's box spans the caption width centred on x, and a full text height both above
    // and below y.
    if (_typ == BUTTON_TEXT) {
        measureCaption(dim.w, dim.h);
        dim.x1 = truncInt(static_cast<double>(dim.x) - dim.w / 2);
        dim.x2 = truncInt(static_cast<double>(dim.x) + dim.w / 2);
        dim.y1 = truncInt(static_cast<double>(dim.y) - dim.h);
        dim.y2 = truncInt(static_cast<double>(dim.y) + dim.h);
    } else if (_typ != BUTTON_TEXT_SPEC && _image) {
        // Image kinds place the box by the image handle, which loadStrip and CreateFromList set to
        // the cell centre.
        dim.x1 = truncInt(static_cast<double>(dim.x) - _image->handleX);
        dim.y1 = truncInt(static_cast<double>(dim.y) - _image->handleY);
        dim.x2 = truncInt(static_cast<double>(dim.x1) + _image->width);
        dim.y2 = truncInt(static_cast<double>(dim.y1) + _image->height);
    }
}

void TButton::countDims2() {
    if (_font) SetImageFont(_font);
    long long w = 0;
    // Each letter is measured alone plus 3 pixels, matching how drawMyTextSpec advances. Three
    // 10-pixel letters give 39, and the box sits one text height above y.
    for (char32_t c : Utf8Decode(_txt))
        w += TextWidth(Utf8Encode(c)) + 3;
    dim.w = truncInt(static_cast<double>(w));
    dim.h = truncInt(_textHeight);
    dim.x1 = truncInt(static_cast<double>(dim.x) - dim.w / 2);
    dim.x2 = truncInt(static_cast<double>(dim.x) + dim.w / 2);
    dim.y1 = truncInt(static_cast<double>(dim.y) - dim.h);
    dim.y2 = truncInt(dim.y);
}

int TButton::cellToDraw() const {
    switch (_typ) {
        case BUTTON_SIMPLE:
        case BUTTON_BLEND:
            return 0;
        case BUTTON_ANIM:
            if (aktAnim < 0 || aktAnim >= TAnimData::MAX_ANIMS || aktFrame < 0 ||
                aktFrame >= TAnimData::MAX_FRAMES)
                return -1;
            // Schema cells count from 1 and strip cells from 0, so cell 1 draws strip cell 0.
            return _animData.frameN[aktAnim][aktFrame] - 1;
        case BUTTON_FSTEP:
            // An inactive widget is never over, so it always shows its grey cell.
            if (!_a) return 3;
            // The pressed cell shows only while the pointer is still over the button.
            if (_over && (_clicked || _holded)) return 2;
            if (_over) return 1;
            return 0;
        default:
            return -1;
    }
}

void TButton::drawCell(float x, float y, int cell) {
    // Cells outside the strip, including -1, draw nothing.
    if (_image && cell >= 0 && cell < _image->frameCount()) DrawImage(_image, x, y, cell);
}

void TButton::drawMyTextSpec(const std::string& text, float x, float y) {
    // Inactive wave captions fade to 30% of their alpha instead of turning grey.
    SetAlpha(_a ? _alpha : 0.3f * _alpha);
    std::size_t i = 0;
    for (char32_t c : Utf8Decode(text)) {
        const float s = i < _textScale.size() ? _textScale[i] : 1.0f;
        SetScale(s, s);
        const std::string letter = Utf8Encode(c);
        const float w = static_cast<float>(TextWidth(letter));
        // Each letter is centred on the pen at its own scale. The pen advances by the unscaled
        // width plus 3, so a swelling letter does not push later letters along.
        DrawText(letter, x - w * s / 2, y - _textHeight * s / 2);
        x += w + 3;
        ++i;
    }
}

void TButton::drawCaption(float ox, float oy, bool wave) {
    // The wave kind keeps the box from countDims2; the plain text kind re-measures on every draw.
    if (!wave) countDims();
    if (_font) SetImageFont(_font);
    SetAlpha(_alpha);
    const float s = _scale * _buttonScale;
    SetScale(s, s);
    const int tw = TextWidth(_txt);
    const int th = TextHeight();
    // The caption is centred on the anchor at the combined scale. With tw 80 and a scale of 1.1,
    // it starts 44 pixels left of x.
    const float tx = static_cast<float>(truncInt(ox + dim.x - (tw / 2) * _buttonScale * _scale));
    const float ty = static_cast<float>(truncInt(oy + dim.y - (th / 2) * _buttonScale * _scale));
    auto text = [&](float x, float y) {
        if (wave)
            drawMyTextSpec(_txt, x, y);
        else
            DrawText(_txt, x, y);
    };
    // The outline is four copies offset one pixel diagonally, drawn before the fill so the fill
    // covers their middle.
    if (outLine) {
        // Plain captions turn grey when inactive; wave captions keep their colours and fade in
        // drawMyTextSpec instead.
        if (!_a && !wave)
            SetColor(150, 150, 150);
        else
            setColorRGB(outLine);
        text(tx - 1, ty - 1);
        text(tx + 1, ty - 1);
        text(tx - 1, ty + 1);
        text(tx + 1, ty + 1);
    }
    if (rgb) {
        if (!_a && !wave)
            SetColor(100, 100, 100);
        else
            setColorRGB(rgb);
        text(tx, ty);
    }
}

void TButton::draw(float ox, float oy) {
    SetAlpha(_alpha * _buttonAlpha);
    const float s = _scale * _buttonScale;
    SetScale(s, s);
    // rgb tints the image cells too; the constructor sets it to white.
    setColorRGB(rgb);
    const float x = dim.x + ox;
    const float y = dim.y + oy;
    switch (_typ) {
        case BUTTON_SIMPLE:
            SetAlpha(_alpha);
            SetScale(s, s);
            drawCell(x, y, 0);
            break;
        case BUTTON_ANIM:
            SetAlpha(_alpha);
            // The animated, blend and stepped kinds draw at _scale alone, so only the simple kind
            // grows under the pointer.
            SetScale(_scale, _scale);
            drawCell(x, y, cellToDraw());
            break;
        case BUTTON_BLEND:
            SetAlpha(_alpha);
            SetScale(_scale, _scale);
            drawCell(x, y, 0);
            // The blend kind draws its base cell, then its hover cell on top at the eased
            // _buttonAlpha.
            SetAlpha(_alpha * _buttonAlpha);
            drawCell(x, y, 1);
            break;
        case BUTTON_FSTEP:
            SetAlpha(_alpha);
            SetScale(_scale, _scale);
            drawCell(x, y, cellToDraw());
            break;
        case BUTTON_TEXT:
            drawCaption(ox, oy, false);
            break;
        case BUTTON_TEXT_SPEC:
            drawCaption(ox, oy, true);
            break;
        default:
            break;
    }
}

std::shared_ptr<TButton> TButton::CreateFromList(const std::string& id, const EntryList& entries) {
    auto b = std::make_shared<TButton>();
    b->_id = id;
    const auto pos = entryNumbers(entries, "POSITION", 2);
    // POSITION gives the anchor, and the hit box is built around it further down.
    b->dim = newDim(static_cast<float>(pos[0]), static_cast<float>(pos[1]));
    RGBRef colour = entryColour(entries, "RGB", newRGB(255, 255, 255));
    RGBRef outline = newRGB(255, 255, 255);
    if (const TSimpleEntry* e = findEntry(entries, "OUTLINE")) {
        const auto parts = splitText(unquote(e->_value), " ");
        // OUTLINE NONE removes the outline, any other value is read as a colour, and with no
        // OUTLINE key the outline is white.
        if (!parts.empty() && Upper(parts[0]) == "NONE")
            outline = nullptr;
        else
            outline = entryColour(entries, "OUTLINE", outline);
    }
    b->_txt = entryText(entries, "TXT");
    b->_font = entryFont(entries, "FONT");
    const std::string schema = entryString(entries, "SCHEMAT");
    b->_v = entryFlag(entries, "VISIBLE") ? 1 : 0;
    b->_a = entryFlag(entries, "ACTIVE") ? 1 : 0;
    const std::string gfx = entryString(entries, "GFX");
    // Any DIR other than H stacks the cells vertically; a missing DIR counts as H.
    const bool vertical = Upper(Trim(entryString(entries, "DIR", "H"))) != "H";
    const std::string typ = entryString(entries, "TYP");
    b->opis = entryText(entries, "DESCRIPTION");

    const std::string kind = Upper(Trim(typ));
    if (kind == "SIMPLE_BUTTON") {
        b->_typ = BUTTON_SIMPLE;
        b->_image = LoadImage(gfx, kButtonImageFlags);
        if (b->_image) MidHandleImage(b->_image.get());
    } else if (kind == "ANIM_BUTTON") {
        b->_typ = BUTTON_ANIM;
        if (Trim(schema).empty()) fatalError("Nieprawidlowy schemat :" + schema);
        b->interpretujSchemat(schema, vertical ? 1 : 0);
        // The strip is cut into as many cells as the highest cell number in the schema.
        b->_image = loadStrip(gfx, b->frames, vertical);
    } else if (kind == "BLEND_BUTTON") {
        b->_typ = BUTTON_BLEND;
        b->_dir = vertical ? 1 : 0;
        b->_image = loadStrip(gfx, 2, vertical);
        // The blend kind starts with its hover cell invisible, so it fades in on the first hover.
        b->_buttonAlpha = 0;
    } else if (kind == "FSTEP_BUTTON") {
        b->_typ = BUTTON_FSTEP;
        // The stepped kind always reads a horizontal strip of four cells, whatever DIR says.
        b->_image = loadStrip(gfx, 4, false);
        b->_buttonAlpha = 0;
    } else if (kind == "TEXT_BUTTON" || kind == "TEXT_SPEC_BUTTON1") {
        b->_typ = kind == "TEXT_BUTTON" ? BUTTON_TEXT : BUTTON_TEXT_SPEC;
        // The caption colour falls back to white when RGB gives none.
        b->rgb = colour ? colour : newRGB(255, 255, 255);
        b->outLine = outline;
    } else {
        fatalError("Nieznany typ przycisku : " + typ);
    }

    // The kind constants order the image kinds before the caption kinds, so anything up to FSTEP
    // has an image.
    if (b->_typ <= BUTTON_FSTEP) {
        // Image kinds: the hit box is the cell centred on the anchor.
        if (b->_image) {
            b->dim.w = b->_image->width;
            b->dim.h = b->_image->height;
        }
        centreBox(b->dim);
    } else {
        SetScale(1, 1);
        if (b->_typ == BUTTON_TEXT) {
            b->countDims();  // the caption measured in its font
        } else {
            if (b->_font) SetImageFont(b->_font);
            // The wave kind stores the width of "O" and the text height, and sets every letter to
            // scale 1, before countDims2 measures its box.
            b->_textWidth = static_cast<float>(TextWidth("O"));
            b->_textHeight = static_cast<float>(TextHeight());
            b->_textScale.fill(1.0f);
            b->countDims2();
        }
    }
    return b;
}
