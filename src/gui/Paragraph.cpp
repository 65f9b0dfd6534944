/*
 * Word-wraps text and places it for drawing. layoutParagraph walks the words and breaks a line
 * when the next word would overflow the width. It hands each finished line to placeLine, which
 * yields one piece per line, or one per word on a justified line. drawParagraph supplies the
 * current font's width as the measure and draws the pieces. The clipped and outlined helpers build
 * on these; the outline draws the same layout four times at diagonal one-pixel offsets in the
 * outline colour, then once in the text colour.
 */
#include "gui/Paragraph.h"

#include "gui/Dim.h"
#include "gui/Gui.h"
#include "platform/Graphics.h"
#include "platform/Text.h"

// Any value other than RIGHT, CENTER or JUSTIFY, LEFT included, is named "LEFT".
const char* alignName(TAlign align) {
    switch (align) {
        case TAlign::RIGHT:
            return "RIGHT";
        case TAlign::CENTER:
            return "CENTER";
        case TAlign::JUSTIFY:
            return "JUSTIFY";
        default:
            return "LEFT";
    }
}

TAlign parseAlign(const std::string& name) {
    const std::string a = Upper(Trim(name));
    if (a == "RIGHT") return TAlign::RIGHT;
    if (a == "CENTER") return TAlign::CENTER;
    if (a == "JUSTIFY") return TAlign::JUSTIFY;
    return TAlign::LEFT;
}

namespace {

// Places one line; JUSTIFY spreads a full line's words over the whole width.
void placeLine(std::vector<TTextPiece>& out, const std::string& line, int x, double y, int width,
               TAlign align, bool last, const TextMeasure& measure) {
    switch (align) {
        case TAlign::RIGHT:
            out.push_back({line, static_cast<double>(x) + width - measure(line), y});
            return;
        case TAlign::CENTER:
            out.push_back({line, static_cast<double>(x) + width / 2 - measure(line) / 2, y});
            return;
        case TAlign::JUSTIFY:
            if (!last) {
                const auto words = Split(line, " ");
                std::string joined;
                for (const auto& w : words)
                    joined += w;
                // The width left after the words themselves is split over the k - 1 spaces, and
                // word j goes at x + j gaps + the width of the earlier words run together.
                // Example: width 100 and three words totalling 70 px give gap 15. A one-word line
                // gets gap 8, which j = 0 never uses.
                const double k = static_cast<double>(words.size());
                const double gap =
                    words.size() > 1 ? (static_cast<double>(width) - measure(joined)) / (k - 1) : 8.0;
                std::string before;
                for (std::size_t j = 0; j < words.size(); ++j) {
                    out.push_back({words[j], x + gap * static_cast<double>(j) + measure(before), y});
                    before += words[j];
                }
                return;
            }
            // The last line of a justified paragraph falls through to the left-aligned placement
            // below.
            break;
        default:
            break;
    }
    out.push_back({line, static_cast<double>(x), y});
}

}  // namespace

std::vector<TTextPiece> layoutParagraph(const std::string& text, int x, int y, int width, TAlign align,
                                        int lineHeight, const TextMeasure& measure, int& height) {
    std::vector<TTextPiece> pieces;
    const auto words = splitText(text + " ", " ");
    std::string line;
    // Counts the lines already placed; each line's y is y + lineHeight * index.
    long long index = 0;
    std::size_t i = 0;
    while (i < words.size()) {
        const std::string& w = words[i];
        // A word that does not fit an empty line would never fit: it stays
        // alone on this line and the next word starts a new one.
        if (!line.empty() && measure(line + " " + w) > width) {
            placeLine(pieces, Trim(line), x, y + static_cast<double>(lineHeight) * index, width, align, false,
                      measure);
            line.clear();
            ++index;
            // i is not advanced, so the same word is tried again as the first word of the now
            // empty line, where it is always taken.
            continue;
        }
        if (line.empty())
            line = w;
        else
            line += " " + w;
        ++i;
    }
    // The last line goes out marked last, so JUSTIFY leaves it left-aligned. It is placed even
    // when empty, so the height is at least one lineHeight; three lines of height 20 give index 2
    // and height 60.
    placeLine(pieces, line, x, y + static_cast<double>(lineHeight) * index, width, align, true, measure);
    height = truncInt(static_cast<double>(lineHeight) * static_cast<double>(index + 1));
    return pieces;
}

// Tries tails from the whole text onwards, dropping one character from the front each time. i == n
// tries ".." alone. Even when the whole text fits, the result still starts with "..".
std::string clipTextTail(const std::string& text, int limit, const TextMeasure& measure) {
    const std::size_t n = CharCount(text);
    for (std::size_t i = 0; i <= n; ++i) {
        std::string candidate = ".." + Mid(text, i);
        if (measure(candidate) <= limit) return candidate;
    }
    return "";
}

int drawParagraph(const std::string& text, int x, int y, int width, TAlign align, float reserved,
                  const FontRef& font, int lineGap) {
    // A given font stays current after the call; with none the current font is used. The line
    // height truncates lineGap + TextHeight().
    if (font) SetImageFont(font);
    int height = 0;
    const auto pieces = layoutParagraph(
        text, x, y, width, align, truncInt(static_cast<double>(lineGap) + TextHeight()),
        [](const std::string& s) { return TextWidth(s); }, height);
    for (const auto& p : pieces)
        DrawText(p.text, static_cast<float>(p.x), static_cast<float>(p.y));
    return height;
}

// The alignment name goes through parseAlign, so an unknown name lays out as LEFT.
int drawParagraph(const std::string& text, int x, int y, int width, const std::string& align, float reserved,
                  const FontRef& font, int lineGap) {
    return drawParagraph(text, x, y, width, parseAlign(align), reserved, font, lineGap);
}

// Always draws the ".."-prefixed tail, so TTextEntry::draw calls this only when the whole text is
// too wide.
std::string drawTextClipped(const std::string& text, int x, int y, int limit) {
    const std::string shown = clipTextTail(text, limit, [](const std::string& s) { return TextWidth(s); });
    DrawText(shown, static_cast<float>(x), static_cast<float>(y));
    return shown;
}

void drawOutlinedText(const std::string& text, float x, float y, int r, int g, int b, int outR, int outG,
                      int outB) {
    SetColor(outR, outG, outB);
    DrawText(text, x - 1, y - 1);
    DrawText(text, x + 1, y - 1);
    DrawText(text, x - 1, y + 1);
    DrawText(text, x + 1, y + 1);
    SetColor(r, g, b);
    DrawText(text, x, y);
}

// All five calls lay out the same text at the same width, so the outline lines match the text
// lines; only the last call's height is returned.
int drawOutlinedParagraph(const std::string& text, int x, int y, int width, const std::string& align,
                          const FontRef& font, int lineGap, int r, int g, int b, int outR, int outG,
                          int outB) {
    SetColor(outR, outG, outB);
    drawParagraph(text, x - 1, y - 1, width, align, 0, font, lineGap);
    drawParagraph(text, x + 1, y - 1, width, align, 0, font, lineGap);
    drawParagraph(text, x - 1, y + 1, width, align, 0, font, lineGap);
    drawParagraph(text, x + 1, y + 1, width, align, 0, font, lineGap);
    SetColor(r, g, b);
    return drawParagraph(text, x, y, width, align, 0, font, lineGap);
}
