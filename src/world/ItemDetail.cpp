/*
 * Lays out an item's detail box or a notice as positioned lines, then draws them or turns them
 * into JSON. Layout measures text only through the functions built by detailFonts. drawDetailLines
 * renders the lines with a colour set, and drawNoticeBoard draws a window frame behind them. Each
 * line is centred horizontally in its area, and its box is kept for overlap checks.
 */
#include "world/ItemDetail.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "frame/Frame.h"
#include "frame/MyWindow.h"
#include "platform/Graphics.h"
#include "platform/Text.h"

// Each set holds the heading, body and outline colours as RGB, in the order drawDetailLines reads
// them.
const TDetailColours kOnDarkWood = {{244, 197, 66}, {246, 231, 200}, {59, 36, 22}};
const TDetailColours kOnHoney = {{59, 36, 22}, {59, 36, 22}, {238, 192, 138}};

namespace {
constexpr int kGap = 6;  // between a field and the next
const char* const kEllipsis = "\xE2\x80\xA6";

std::vector<std::string> wrap(const std::string& text, int width, const TextMeasure& measure) {
    std::vector<std::string> lines;
    // Blank or whitespace-only text gives no lines, so field leaves it out entirely, heading
    // included.
    if (Trim(text).empty()) return lines;
    int height = 0;
    for (const auto& piece : layoutParagraph(text, 0, 0, width, TAlign::LEFT, 1, measure, height))
        lines.push_back(piece.text);
    return lines;
}

// The line shortened word by word until it fits with an ellipsis after it.
std::string withEllipsis(std::string line, int width, const TextMeasure& measure) {
    while (!line.empty() && measure(line + kEllipsis) > width) {
        // The last word is dropped each round; a single word that is too long leaves an empty
        // line, so only the ellipsis remains.
        const auto blank = line.find_last_of(' ');
        line = blank == std::string::npos ? std::string() : line.substr(0, blank);
    }
    // Trailing punctuation before the ellipsis reads badly ("nieświeża,…").
    while (!line.empty() && std::string(",;:.-").find(line.back()) != std::string::npos)
        line.pop_back();
    return line + kEllipsis;
}

void place(std::vector<TDetailLine>& out, const std::string& text, int left, int width, int y, int h,
           bool heading, const TextMeasure& measure) {
    // The width is capped at the area's, so an over-long line starts at the area's left edge; with
    // a width of 100 and text of 80, x is left + 10.
    const int w = std::min(measure(text), width);
    out.push_back({text, left + (width - w) / 2, y, w, h, heading});
}

// A heading and its wrapped text from `y` down, at most `maxLines` text lines;
// returns the y under it.
int field(std::vector<TDetailLine>& out, const TDetailArea& area, const TDetailFonts& f,
          const TDetailField& fd, int y, int maxLines) {
    auto lines = wrap(fd.value, area.w, f.bodyWidth);
    if (static_cast<int>(lines.size()) > maxLines) {
        // The lines are cut to maxLines, with a negative value treated as 0, and the last line
        // kept gets the ellipsis.
        lines.resize(static_cast<std::size_t>(std::max(maxLines, 0)));
        if (!lines.empty()) lines.back() = withEllipsis(lines.back(), area.w, f.bodyWidth);
    }
    if (lines.empty()) return y;  // a heading alone says nothing
    if (!fd.heading.empty()) {
        place(out, fd.heading, area.x, area.w, y, f.headHeight, true, f.headWidth);
        y += f.headHeight;
    }
    for (const auto& line : lines) {
        place(out, line, area.x, area.w, y, f.bodyHeight, false, f.bodyWidth);
        y += f.bodyHeight;
    }
    return y;
}
}  // namespace

std::vector<TDetailLine> layOutDetail(const TDetailArea& area, const TDetailFonts& fonts,
                                      const TDetailField& name, const TDetailField& opis,
                                      const std::vector<TDetailField>& row) {
    std::vector<TDetailLine> out;
    const int bottom = area.y + area.h;

    // The row first: it keeps its place at the bottom whatever the description.
    int rowTop = bottom;
    if (!row.empty()) {
        // The row takes one heading line and one body line at the bottom. Each entry gets an
        // equal, truncated column, so 3 entries in 200 pixels get 66 each.
        rowTop = bottom - fonts.headHeight - fonts.bodyHeight;
        const int columns = static_cast<int>(row.size());
        const int colW = area.w / columns;
        for (int c = 0; c < columns; ++c) {
            const TDetailArea column{area.x + c * colW, rowTop, colW, fonts.headHeight + fonts.bodyHeight};
            // Each column's field is limited to a single body line.
            field(out, column, fonts, row[static_cast<std::size_t>(c)], rowTop, 1);
        }
    }

    // The name takes at most 2 lines, fewer when the space above the row, less a heading, cannot
    // hold them; bodyHeight is clamped to 1 so the division never divides by zero.
    const int nameLimit = std::max(0, (rowTop - area.y - fonts.headHeight) / std::max(fonts.bodyHeight, 1));
    int y = field(out, area, fonts, name, area.y, std::min(2, nameLimit));
    // The gap follows only when the name produced lines.
    if (y > area.y) y += kGap;

    // The description fills what remains above the row, less a gap and its heading. With rowTop
    // 300, y 120, a heading of 20 and a body of 18, room is 154 and 8 lines fit.
    const int room = rowTop - kGap - y - (opis.heading.empty() ? 0 : fonts.headHeight);
    if (room >= fonts.bodyHeight) field(out, area, fonts, opis, y, room / std::max(fonts.bodyHeight, 1));
    return out;
}

std::vector<TDetailLine> layOutNotice(const TDetailArea& area, const TDetailFonts& fonts,
                                      const std::string& text) {
    auto lines = wrap(text, area.w, fonts.bodyWidth);
    const int fit = area.h / std::max(fonts.bodyHeight, 1);
    // Lines beyond what fits are dropped without an ellipsis.
    if (static_cast<int>(lines.size()) > fit) lines.resize(static_cast<std::size_t>(std::max(fit, 0)));
    std::vector<TDetailLine> out;
    // The block is centred vertically: 3 lines of 18 in a height of 100 start 23 below area.y.
    int y = area.y + (area.h - static_cast<int>(lines.size()) * fonts.bodyHeight) / 2;
    for (const auto& line : lines) {
        place(out, line, area.x, area.w, y, fonts.bodyHeight, false, fonts.bodyWidth);
        y += fonts.bodyHeight;
    }
    return out;
}

bool detailBoxesOverlap(const TDetailLine& a, const TDetailLine& b) {
    // Every comparison is strict, so boxes that only touch at an edge do not count as overlapping.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TDetailFonts detailFonts(const FontRef& head, const FontRef& body) {
    TDetailFonts f;
    // Each measurer selects its own font before TextWidth, so the two can be called in any order.
    f.headWidth = [head](const std::string& s) {
        SetImageFont(head);
        return TextWidth(s);
    };
    f.bodyWidth = [body](const std::string& s) {
        SetImageFont(body);
        return TextWidth(s);
    };
    SetImageFont(head);
    f.headHeight = TextHeight();
    // Body lines are set two pixels apart so accents and descenders of
    // neighbouring outlined lines never touch.
    SetImageFont(body);
    f.bodyHeight = TextHeight() + 2;
    return f;
}

void drawDetailLines(const std::vector<TDetailLine>& lines, const FontRef& head, const FontRef& body,
                     const TDetailColours& colours) {
    // Scale and alpha are set first, so each line draws at font size and fully opaque.
    SetScale(1, 1);
    SetAlpha(1);
    for (const auto& line : lines) {
        const int* c = line.heading ? colours.head : colours.body;
        SetImageFont(line.heading ? head : body);
        drawOutlinedText(line.text, static_cast<float>(line.x), static_cast<float>(line.y), c[0], c[1], c[2],
                         colours.outline[0], colours.outline[1], colours.outline[2]);
    }
}

void drawNoticeBoard(const TDetailArea& box, const std::vector<TDetailLine>& lines, const FontRef& font) {
    resetDrawState();
    MyWindow::draw(3, static_cast<float>(box.x), static_cast<float>(box.y), static_cast<float>(box.w),
                   static_cast<float>(box.h), 1);
    // The one font serves both headings and body on the notice board, drawn in the honey colours.
    drawDetailLines(lines, font, font, kOnHoney);
    resetDrawState();
}

nlohmann::json detailLinesJson(const std::vector<TDetailLine>& lines) {
    // Each line becomes an object with its text, box and heading flag; an empty list gives an
    // empty JSON array.
    auto out = nlohmann::json::array();
    for (const auto& l : lines)
        out.push_back(
            {{"text", l.text}, {"x", l.x}, {"y", l.y}, {"w", l.w}, {"h", l.h}, {"heading", l.heading}});
    return out;
}
