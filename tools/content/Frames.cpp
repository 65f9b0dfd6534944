// Nine-slice window frames. A rule file named frames.txt declares, per style, one SVG and its
// slice margins:
//
//   <style> <source.svg> <left> <top> <right> <bottom>
//
// and the folder of frames.txt receives <piece><style>.png for the nine pieces lg g pg l s p
// ld d pd. Corners are cut at their size; the edges and the centre are stretched by the game,
// so they are made from one column, row or pixel of the source, repeated. The source must
// already be uniform there and its corners must meet the edges: both are checked.
#include <cstdlib>
#include <string>

#include "ContentError.h"
#include "Raster.h"
#include "Rules.h"

namespace content {

namespace {

constexpr int kStretchLength = 16;  // length of edge and centre pieces along their stretch
constexpr int kTolerance = 2;       // per premultiplied channel, for antialiasing noise

struct FrameStyle {
    std::string style;
    fs::path svg;
    int left, top, right, bottom;
};

// Premultiplied distance between two pixels: transparent pixels compare equal whatever colour.
int difference(const std::uint8_t* a, const std::uint8_t* b) {
    int worst = std::abs(a[3] - b[3]);
    for (int c = 0; c < 3; ++c)
        worst = std::max(worst, std::abs(a[c] * a[3] / 255 - b[c] * b[3] / 255));
    return worst;
}

// True when columns x0..x1 of rows y0..y1 all equal column x0.
bool uniformAcross(const Raster& r, int x0, int x1, int y0, int y1) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (difference(r.at(x, y), r.at(x0, y)) > kTolerance) return false;
    return true;
}

// True when rows y0..y1 of columns x0..x1 all equal row y0.
bool uniformDown(const Raster& r, int x0, int x1, int y0, int y1) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (difference(r.at(x, y), r.at(x, y0)) > kTolerance) return false;
    return true;
}

Raster repeatColumn(const Raster& r, int x, int y, int h) {
    Raster out(kStretchLength, h);
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < kStretchLength; ++col)
            std::copy_n(r.at(x, y + row), 4, out.at(col, row));
    return out;
}

Raster repeatRow(const Raster& r, int x, int y, int w) {
    Raster out(w, kStretchLength);
    for (int row = 0; row < kStretchLength; ++row)
        std::copy_n(r.at(x, y), static_cast<size_t>(w) * 4, out.at(0, row));
    return out;
}

void makeFrame(const FrameStyle& f, const std::string& folder, Outputs& out) {
    const Raster src = renderSvg(f.svg);
    const int W = src.width, H = src.height, L = f.left, T = f.top, R = f.right, B = f.bottom;
    const std::string where = f.svg.string();
    if (L + R >= W || T + B >= H)
        throw ContentError(where, "the margins of style " + f.style + " leave no middle to stretch");
    // The middle bands must not vary along their stretch direction, and the corners must
    // continue them: otherwise the stretched window would show a step at the seams.
    if (!uniformAcross(src, L - 1, W - R, 0, T - 1))
        throw ContentError(where, "style " + f.style + ": the top edge is not uniform between the corners");
    if (!uniformAcross(src, L - 1, W - R, H - B, H - 1))
        throw ContentError(where,
                           "style " + f.style + ": the bottom edge is not uniform between the corners");
    if (!uniformDown(src, 0, L - 1, T - 1, H - B))
        throw ContentError(where, "style " + f.style + ": the left edge is not uniform between the corners");
    if (!uniformDown(src, W - R, W - 1, T - 1, H - B))
        throw ContentError(where, "style " + f.style + ": the right edge is not uniform between the corners");
    if (!uniformAcross(src, L, W - R - 1, T, H - B - 1) || !uniformDown(src, L, W - R - 1, T, H - B - 1))
        throw ContentError(where, "style " + f.style + ": the centre is not one flat colour");

    struct Piece {
        const char* name;
        Raster image;
    };
    Piece pieces[] = {
        {"lg", src.crop(0, 0, L, T)},
        {"g", repeatColumn(src, L, 0, T)},
        {"pg", src.crop(W - R, 0, R, T)},
        {"l", repeatRow(src, 0, T, L)},
        {"s", repeatRow(repeatColumn(src, L, T, 1), 0, 0, kStretchLength)},
        {"p", repeatRow(src, W - R, T, R)},
        {"ld", src.crop(0, H - B, L, B)},
        {"d", repeatColumn(src, L, H - B, B)},
        {"pd", src.crop(W - R, H - B, R, B)},
    };
    for (Piece& piece : pieces)
        out.write(folder + piece.name + f.style + ".png", gamePng(std::move(piece.image)));
}

const char* const kPieces[] = {"lg", "g", "pg", "l", "s", "p", "ld", "d", "pd"};

}  // namespace

void planFrames(Plan& plan) {
    for (const std::string& source : plan.sources()) {
        if (!(source == "frames.txt" || endsWith(source, "/frames.txt"))) continue;
        plan.claim(source);
        const std::string folder = source.substr(0, source.size() - std::string("frames.txt").size());
        const fs::path list = plan.source(source);
        for (const RuleLine& line : readRuleFile(list)) {
            const std::string where = list.string() + ":" + std::to_string(line.number);
            // The source belongs to this rule even when its line is wrong.
            if (line.words.size() >= 2) plan.claim(folder + line.words[1]);
            FrameStyle f{};
            try {
                if (line.words.size() != 6) throw std::invalid_argument("word count");
                f.style = line.words[0];
                if (f.style.find_first_not_of("0123456789") != std::string::npos)
                    throw std::invalid_argument("style");
                f.svg = plan.source(folder + line.words[1]);
                int* margins[] = {&f.left, &f.top, &f.right, &f.bottom};
                for (int i = 0; i < 4; ++i) {
                    size_t used = 0;
                    *margins[i] = std::stoi(line.words[2 + i], &used);
                    if (used != line.words[2 + i].size() || *margins[i] < 1)
                        throw std::invalid_argument("margin");
                }
            } catch (const std::exception&) {
                plan.error(where + ": expected <style number> <source.svg> <left> <top> <right> <bottom>");
                continue;
            }
            if (!fs::is_regular_file(f.svg)) {
                plan.error(where + ": " + f.svg.string() + " does not exist");
                continue;
            }
            Job job;
            for (const char* piece : kPieces)
                job.outputs.push_back(folder + piece + f.style + ".png");
            job.inputs = {f.svg, list};
            job.make = [f, folder](Outputs& out) { makeFrame(f, folder, out); };
            plan.add(std::move(job));
        }
    }
}

}  // namespace content
