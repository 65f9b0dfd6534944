/*
 * Nine-piece window frames. setup loads the nine pieces of each of six styles from numbered files.
 * draw places the four corners unscaled, stretches the top and bottom edges across, the side edges
 * down and the centre both ways, so the frame fills the given outer size.
 */
#include "frame/MyWindow.h"

#include <string>

#include "frame/Frame.h"
#include "platform/Graphics.h"

ImageRef MyWindow::lg[6], MyWindow::g[6], MyWindow::pg[6], MyWindow::l[6], MyWindow::s[6], MyWindow::p[6],
    MyWindow::ld[6], MyWindow::d[6], MyWindow::pd[6];

void MyWindow::setup() {
    struct Piece {
        const char* name;
        ImageRef* images;
        int flags;
    };
    // Corners and the top and bottom edges are filtered and mipmapped; the
    // side edges and the centre use the default flags.
    const Piece pieces[] = {{"lg", lg, 6}, {"g", g, 6},   {"pg", pg, 6}, {"l", l, -1}, {"s", s, -1},
                            {"p", p, -1},  {"ld", ld, 6}, {"d", d, 6},   {"pd", pd, 6}};
    for (int i = 0; i < 6; ++i) {
        for (const Piece& piece : pieces) {
            const std::string path =
                "gfx/gui/window/" + std::string(piece.name) + std::to_string(i + 1) + ".png";
            piece.images[i] = loadImageChecked(path, piece.flags);
        }
    }
}

void MyWindow::draw(int style, float x, float y, float w, float h, float alpha) {
    if (style < 0 || style > 5) return;
    const int i = style;
    auto W = [](const ImageRef& im) { return static_cast<float>(ImageWidth(im.get())); };
    auto H = [](const ImageRef& im) { return static_cast<float>(ImageHeight(im.get())); };

    SetColor(255, 255, 255);
    SetAlpha(alpha);
    SetScale(1, 1);
    DrawImage(lg[i], x, y);
    DrawImage(pg[i], x + w - W(pg[i]), y);
    DrawImage(ld[i], x, y + h - H(ld[i]));
    DrawImage(pd[i], x + w - W(pd[i]), y + h - H(pd[i]));

    // Horizontal stretch is the gap between the top corners over the edge's width. A 200-wide
    // frame with 16-wide corners and a 4-wide edge gives (200 - 32) / 4 = 42. An edge of width
    // zero gives 0.
    const float sx = W(g[i]) > 0 ? (w - (W(lg[i]) + W(pg[i]))) / W(g[i]) : 0;
    SetScale(sx, 1);
    DrawImage(g[i], x + W(lg[i]), y);
    DrawImage(d[i], x + W(ld[i]), y + h - H(ld[i]));

    const float sy = H(l[i]) > 0 ? (h - (H(lg[i]) + H(ld[i]))) / H(l[i]) : 0;
    SetScale(1, sy);
    DrawImage(l[i], x, y + H(lg[i]));
    DrawImage(p[i], x + w - W(pg[i]), y + H(pg[i]));

    SetScale(sx, sy);
    DrawImage(s[i], x + W(l[i]), y + H(g[i]));
    SetScale(1, 1);
}
