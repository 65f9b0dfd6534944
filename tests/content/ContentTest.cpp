// The game content that the build makes: what the game loads at start-up is there in the
// right form, and the content tool is incremental, deterministic and fails cleanly.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "content/ContentToolRun.h"

namespace fs = std::filesystem;

namespace {

// The built game folder that the GameContent and WindowFrame tests read in place; kContent is the
// source tree that ContentTool copies, and kTmp holds those copies.
const fs::path kGame = MERROW_GAME_DIR;
const fs::path kContent = fs::path(MERROW_SOURCE_DIR) / "content";
const fs::path kTmp = fs::path(MERROW_TEST_TMP) / "content";

// Binary mode keeps every byte as stored, so the BOM and carriage-return checks see CR bytes that
// text mode could otherwise translate.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Parent folders are made first so fixtures can go into nested paths that do not exist yet; the
// temporary stream is closed at the end of the statement, so the bytes are on disk before the tool
// runs.
void writeFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// RGBA bytes in row-major order, four per pixel; width 0 marks a failed read. at() does no bounds
// check: width 800 at (90, 357) gives index (357 * 800 + 90) * 4 = 1142760.
struct Pixels {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    const unsigned char* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    bool valid() const { return width > 0; }
};

// Uses the libpng simplified API; a file that cannot be opened or decoded yields a Pixels with
// width 0, so callers check valid().
Pixels readPng(const fs::path& path) {
    Pixels p;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return p;
    // The format must be set before PNG_IMAGE_SIZE, which sizes the buffer from it; asking for
    // RGBA makes every PNG come out four bytes per pixel, whatever its stored format.
    image.format = PNG_FORMAT_RGBA;
    p.rgba.resize(PNG_IMAGE_SIZE(image));
    // Row stride 0 means tightly packed rows; a failed finish returns a fresh empty Pixels rather
    // than one with a filled buffer and no size.
    if (!png_image_finish_read(&image, nullptr, p.rgba.data(), 0, nullptr)) return Pixels{};
    p.width = static_cast<int>(image.width);
    p.height = static_cast<int>(image.height);
    return p;
}

// Decodes a JPEG into the same RGBA form as readPng, so the pixel tests treat both formats alike.
Pixels readJpeg(const fs::path& path) {
    Pixels p;
    const std::string bytes = readFile(path);
    // The JPEG start-of-image marker is checked first; libjpeg's standard error manager ends the
    // process on a fatal error, so this check turns a wrong file into an invalid result instead.
    if (bytes.size() < 3 || bytes.compare(0, 3, "\xFF\xD8\xFF") != 0) return p;
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    jpeg_read_header(&info, TRUE);
    // Set after the header and before decompression starts, so greyscale sources also come out as
    // three channels, matching the width * 3 row buffer.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    p.width = static_cast<int>(info.output_width);
    p.height = static_cast<int>(info.output_height);
    p.rgba.resize(static_cast<size_t>(p.width) * p.height * 4);
    std::vector<unsigned char> row(static_cast<size_t>(p.width) * 3);
    while (info.output_scanline < info.output_height) {
        // The row number is taken before reading, because jpeg_read_scanlines advances
        // output_scanline.
        const int y = static_cast<int>(info.output_scanline);
        JSAMPROW rows[] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        for (int x = 0; x < p.width; ++x) {
            unsigned char* d = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
            std::copy_n(&row[static_cast<size_t>(x) * 3], 3, d);
            // JPEG has no alpha, so every pixel is marked fully opaque.
            d[3] = 255;
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return p;
}

// Largest premultiplied channel difference: what shows on screen, so invisible colour under
// alpha 0 does not count.
int difference(const unsigned char* a, const unsigned char* b) {
    // Alpha differences count directly; colours are scaled by alpha / 255 with integer division.
    // Example: (255,0,0,128) against (255,0,0,255) gives alpha 127 and red 128 against 255, so the
    // result is 127. Two pixels with alpha 0 always give 0.
    int worst = std::abs(a[3] - b[3]);
    for (int c = 0; c < 3; ++c)
        worst = std::max(worst, std::abs(a[c] * a[3] / 255 - b[c] * b[3] / 255));
    return worst;
}

// Visible pixels of exactly (0, 0, 0): masked loading turns them into holes.
int maskHoles(const Pixels& p) {
    // Checks every pixel: (0,0,0,1) counts, while (0,0,0,0) and (1,0,0,255) do not.
    int holes = 0;
    for (size_t i = 0; i < p.rgba.size(); i += 4)
        holes += p.rgba[i + 3] != 0 && p.rgba[i] == 0 && p.rgba[i + 1] == 0 && p.rgba[i + 2] == 0;
    return holes;
}

// ---------------------------------------------------------------------------------------
// What the game loads

TEST(GameContent, FoldersExist) {
    for (const char* folder : {"data", "txt", "gfx", "fonts", "sfx"})
        EXPECT_TRUE(fs::is_directory(kGame / folder)) << folder;
}

TEST(GameContent, LoadingScreenIsAnOpaque800x600JpegWithACalmProgressBand) {
    // The loading screen must be a real JPEG; a PNG at this path fails the magic check and reads
    // as invalid.
    const Pixels img = readJpeg(kGame / "gfx/gui/loading/img.jpg");
    ASSERT_TRUE(img.valid()) << "not a JPEG";
    ASSERT_EQ(img.width, 800);
    ASSERT_EQ(img.height, 600);
    // The thirty marks are centred at x 100..680, y 365: the strip behind them must be light
    // and even so the marks read.
    double sum = 0, sumSq = 0;
    int n = 0;
    // Rows 357..373 by columns 90..690 form a 17 x 601 strip, n = 10217 samples, reaching 10
    // pixels past the outer mark centres and 8 above and below their row.
    for (int y = 357; y <= 373; ++y)
        for (int x = 90; x <= 690; ++x) {
            const unsigned char* p = img.at(x, y);
            // Brightness uses the BT.601 luma weights.
            const double luma = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
            sum += luma;
            sumSq += luma * luma;
            ++n;
        }
    // Standard deviation computed as the square root of mean(x²) minus mean².
    const double mean = sum / n, deviation = std::sqrt(sumSq / n - mean * mean);
    EXPECT_GT(mean, 200.0);
    EXPECT_LT(deviation, 8.0);
    // Every pixel is opaque after readJpeg, so any pure-black pixel anywhere in the picture fails.
    EXPECT_EQ(maskHoles(img), 0);
}

TEST(GameContent, ProgressMarksUseRealAlphaAndNoMaskBlack) {
    const Pixels full = readPng(kGame / "gfx/gui/loading/kropa.png");
    const Pixels empty = readPng(kGame / "gfx/gui/loading/kropa-empty.png");
    ASSERT_TRUE(full.valid());
    ASSERT_TRUE(empty.valid());
    // Both marks must be square, 12 to 20 pixels wide, with at least one fully clear and one fully
    // solid pixel and no pure black.
    for (const Pixels* mark : {&full, &empty}) {
        EXPECT_GE(mark->width, 12);
        EXPECT_LE(mark->width, 20);
        EXPECT_EQ(mark->width, mark->height);
        int clear = 0, solid = 0;
        // Starting at index 3 and stepping by 4 visits only the alpha bytes.
        for (size_t i = 3; i < mark->rgba.size(); i += 4) {
            clear += mark->rgba[i] == 0;
            solid += mark->rgba[i] == 255;
        }
        EXPECT_EQ(maskHoles(*mark), 0);
        EXPECT_GT(clear, 0);
        EXPECT_GT(solid, 0);
    }
    // The filled and empty marks must differ in at least one byte.
    EXPECT_NE(full.rgba, empty.rgba);
}

TEST(GameContent, CursorsHaveTheirTipAtTheHotSpot) {
    for (const char* name : {"kursor", "kursor_glaszcz", "kursor_lapa", "buld"}) {
        SCOPED_TRACE(name);
        const Pixels c = readPng(kGame / "gfx/kursory" / (std::string(name) + ".png"));
        ASSERT_TRUE(c.valid());
        EXPECT_GE(c.width, 20);
        EXPECT_LE(c.width, 40);
        EXPECT_GE(c.height, 20);
        EXPECT_LE(c.height, 40);
        // The game draws every cursor with its hot spot at (1, 1): the pointer's active part
        // must be there, not somewhere in the middle of the picture.
        double nearest = 1e9;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                if (c.at(x, y)[3] >= 200) nearest = std::min(nearest, std::hypot(x - 1.0, y - 1.0));
        EXPECT_LE(nearest, 5.0);
        int clear = 0;
        for (size_t i = 3; i < c.rgba.size(); i += 4)
            clear += c.rgba[i] == 0;
        // More than a quarter of the pixels must be fully clear: for a 32 x 32 cursor, more than
        // 256.
        EXPECT_GT(clear, c.width * c.height / 4) << "no real transparency";
        EXPECT_EQ(maskHoles(c), 0);
    }
}

TEST(GameContent, FontsAreTrueTypeWithPolishLetters) {
    FT_Library library;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    for (const char* name : {"aklatan.ttf", "bluehigh.ttf"}) {
        SCOPED_TRACE(name);
        const fs::path path = kGame / "fonts" / name;
        const std::string head = readFile(path).substr(0, 4);
        // These four bytes are the sfnt version of TrueType outlines, so a font with CFF outlines
        // fails here.
        EXPECT_EQ(head, std::string("\0\1\0\0", 4));
        FT_Face face;
        ASSERT_EQ(FT_New_Face(library, path.c_str(), 0, &face), 0);
        for (char32_t letter : std::u32string_view(U"ąćęłńóśźżĄĆĘŁŃÓŚŹŻ"))
            EXPECT_NE(FT_Get_Char_Index(face, letter), 0u) << static_cast<unsigned>(letter);
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
}

TEST(GameContent, TextTablesAndDefinitionFilesCarryTheUtf8Bom) {
    for (const char* folder : {"txt", "data"}) {
        // A missing folder is skipped here and reported by FoldersExist instead.
        if (!fs::is_directory(kGame / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(kGame / folder)) {
            const std::string ext = entry.path().extension().string();
            // Only these three extensions are checked; other files in these folders may be binary.
            if (ext != ".txt" && ext != ".dat" && ext != ".gui") continue;
            const std::string bytes = readFile(entry.path());
            EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF") << entry.path();
            EXPECT_EQ(bytes.find('\r'), std::string::npos) << entry.path();
        }
    }
}

// ---------------------------------------------------------------------------------------
// Window frames: the game draws the corners at their size and stretches the rest.

const char* const kPieceNames[] = {"lg", "g", "pg", "l", "s", "p", "ld", "d", "pd"};

// operator[] uses map::at, so a misspelt piece name throws instead of silently inserting an empty
// picture.
struct Frame {
    std::map<std::string, Pixels> piece;
    const Pixels& operator[](const std::string& name) const { return piece.at(name); }
};

// File names join the piece and the style, e.g. lg with style 5 gives gfx/gui/window/lg5.png; a
// missing file becomes an invalid Pixels rather than an error.
Frame loadFrame(int style) {
    Frame f;
    for (const char* name : kPieceNames)
        f.piece[name] =
            readPng(kGame / "gfx/gui/window" / (std::string(name) + std::to_string(style) + ".png"));
    return f;
}

// The parameter is the style number; it is instantiated for styles 1 to 6.
class WindowFrame : public ::testing::TestWithParam<int> {};

TEST_P(WindowFrame, PiecesExistAndFitTogether) {
    const Frame f = loadFrame(GetParam());
    for (const char* name : kPieceNames)
        ASSERT_TRUE(f[name].valid()) << name << GetParam();
    // Corner sizes line up with the edges between them, and the centre with the edges.
    EXPECT_EQ(f["lg"].width, f["l"].width);
    EXPECT_EQ(f["ld"].width, f["l"].width);
    EXPECT_EQ(f["pg"].width, f["p"].width);
    EXPECT_EQ(f["pd"].width, f["p"].width);
    EXPECT_EQ(f["lg"].height, f["g"].height);
    EXPECT_EQ(f["pg"].height, f["g"].height);
    EXPECT_EQ(f["ld"].height, f["d"].height);
    EXPECT_EQ(f["pd"].height, f["d"].height);
    EXPECT_EQ(f["s"].width, f["g"].width);
    EXPECT_EQ(f["d"].width, f["g"].width);
    EXPECT_EQ(f["s"].height, f["l"].height);
    EXPECT_EQ(f["p"].height, f["l"].height);
    // The tests treat lg, pg, ld and pd as the corners, which are drawn unscaled, so their size is
    // bounded to 10..40 pixels.
    for (const char* corner : {"lg", "pg", "ld", "pd"}) {
        EXPECT_GE(f[corner].width, 10) << corner;
        EXPECT_LE(f[corner].width, 40) << corner;
        EXPECT_GE(f[corner].height, 10) << corner;
        EXPECT_LE(f[corner].height, 40) << corner;
    }
}

TEST_P(WindowFrame, StretchedPiecesAreUniformAlongTheirStretch) {
    const Frame f = loadFrame(GetParam());
    // g, d and s must have every column equal to column 0, so stretching them sideways shows no
    // change; s is checked both ways and must be a single colour.
    for (const char* name : {"g", "d", "s"}) {
        const Pixels& p = f[name];
        for (int y = 0; y < p.height; ++y)
            for (int x = 1; x < p.width; ++x)
                ASSERT_EQ(difference(p.at(x, y), p.at(0, y)), 0) << name << " at " << x << "," << y;
    }
    // l, p and s must have every row equal to row 0, so stretching them vertically repeats one
    // row.
    for (const char* name : {"l", "p", "s"}) {
        const Pixels& p = f[name];
        for (int y = 1; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                ASSERT_EQ(difference(p.at(x, y), p.at(x, 0)), 0) << name << " at " << x << "," << y;
    }
}

TEST_P(WindowFrame, CornersMeetTheEdgesAtTheSeams) {
    const Frame f = loadFrame(GetParam());
    struct Seam {
        const char* corner;
        const char* edge;
        bool vertical;     // the seam is a column (corner beside the edge) rather than a row
        bool cornerFirst;  // the corner is left of / above the edge
    };
    const Seam seams[] = {
        {"lg", "g", true, true},  {"pg", "g", true, false},  {"ld", "d", true, true},
        {"pd", "d", true, false}, {"lg", "l", false, true},  {"ld", "l", false, false},
        {"pg", "p", false, true}, {"pd", "p", false, false},
    };
    // Allows small rendering rounding at the joins; seen through premultiplied colour, so a fully
    // clear seam always matches.
    constexpr int kTolerance = 3;
    for (const Seam& s : seams) {
        const Pixels& c = f[s.corner];
        const Pixels& e = f[s.edge];
        if (s.vertical) {
            // For a column seam, the corner's last column meets the edge's first column when the
            // corner comes first, otherwise its first meets the edge's last; for example, lg x =
            // width - 1 is compared with g x = 0 row by row. This relies on the equal heights
            // checked in PiecesExistAndFitTogether.
            const int cx = s.cornerFirst ? c.width - 1 : 0, ex = s.cornerFirst ? 0 : e.width - 1;
            for (int y = 0; y < c.height; ++y)
                EXPECT_LE(difference(c.at(cx, y), e.at(ex, y)), kTolerance)
                    << s.corner << "/" << s.edge << " row " << y;
        } else {
            // For a row seam, the corner's bottom row meets the edge's top row when the corner
            // comes first; for example, pd row 0 is compared with the last row of p.
            const int cy = s.cornerFirst ? c.height - 1 : 0, ey = s.cornerFirst ? 0 : e.height - 1;
            for (int x = 0; x < c.width; ++x)
                EXPECT_LE(difference(c.at(x, cy), e.at(x, ey)), kTolerance)
                    << s.corner << "/" << s.edge << " col " << x;
        }
    }
}

TEST_P(WindowFrame, HasRoundedTransparentOuterCornersAndNoMaskBlack) {
    const Frame f = loadFrame(GetParam());
    for (const char* name : kPieceNames)
        EXPECT_EQ(maskHoles(f[name]), 0) << name;
    // Each corner's outermost pixel must be fully clear, for the rounded outline.
    EXPECT_EQ(f["lg"].at(0, 0)[3], 0);
    EXPECT_EQ(f["pg"].at(f["pg"].width - 1, 0)[3], 0);
    EXPECT_EQ(f["ld"].at(0, f["ld"].height - 1)[3], 0);
    EXPECT_EQ(f["pd"].at(f["pd"].width - 1, f["pd"].height - 1)[3], 0);
}

// Range excludes its end, so the styles tested are 1 to 6.
INSTANTIATE_TEST_SUITE_P(Styles, WindowFrame, ::testing::Range(1, 7));

TEST(WindowFrames, SixDistinctStylesAndOnlyTheFifthIsSeeThrough) {
    std::set<std::vector<unsigned char>> corners;
    for (int style = 1; style <= 6; ++style) {
        const Frame f = loadFrame(style);
        ASSERT_TRUE(f["lg"].valid() && f["s"].valid()) << style;
        // Whole byte vectors go into the set, so a size of 6 means no two styles share an
        // identical top-left corner.
        corners.insert(f["lg"].rgba);
        // Sampling only (0, 0) of s is enough because StretchedPiecesAreUniformAlongTheirStretch
        // requires s to be one colour.
        const int alpha = f["s"].at(0, 0)[3];
        if (style == 5) {
            EXPECT_GT(alpha, 96) << "style 5 centre";
            EXPECT_LT(alpha, 240) << "style 5 centre";
        } else {
            EXPECT_EQ(alpha, 255) << "style " << style << " centre";
        }
    }
    EXPECT_EQ(corners.size(), 6u);
}

// ---------------------------------------------------------------------------------------
// The content tool

ToolRun runTool(const fs::path& content, const fs::path& game) {
    // The tool's own rules are exercised on the interface pictures and the text files; the
    // sounds and models have their own tests and would only make every run slow.
    return runContentTool("--only data/ --only txt/ --only fonts/ --only gfx/gui/ --only gfx/kursory/ ",
                          content, game);
}

// Keys are paths relative to the root in generic form, so they use '/' and compare equal between
// runs.
std::map<std::string, fs::file_time_type> times(const fs::path& root) {
    std::map<std::string, fs::file_time_type> result;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            result[fs::relative(entry.path(), root).generic_string()] = entry.last_write_time();
    return result;
}

// A copy of the real content with a few extra sources that exercise the text and copy
// rules, built once per test program; each test works on its own copy of both trees. CTest
// runs tests as separate processes, possibly at once, so each process has its own folder.
class ContentTool : public ::testing::Test {
  protected:
    // The process id keeps parallel test processes from sharing or deleting each other's folders.
    static fs::path root() { return kTmp / ("run-" + std::to_string(::getpid())); }

    static void SetUpTestSuite() {
        // Suites in this program that derive from ContentTool share one base build; once base-game
        // exists, later suites reuse it.
        if (fs::exists(root() / "base-game")) return;
        fs::remove_all(root());
        fs::create_directories(root());
        fs::copy(kContent, root() / "base-content", fs::copy_options::recursive);
        const fs::path c = root() / "base-content";
        // The probes cover CRLF, a lone CR, a source that already has a BOM, a GUI file and binary
        // bytes containing CR LF and NUL that must pass through untouched.
        writeFile(c / "txt/fixture-probe.txt", "Zażółć gęślą jaźń\r\nPies je z miski.\rKoniec\n");
        writeFile(c / "data/fixture-probe.dat", "\xEF\xBB\xBF[PIES]\r\nIMIE = Łatek\n");
        writeFile(c / "data/gui_fixture-probe.gui", "[PRZYCISK]\nTEKST = Dalej\n");
        writeFile(c / "data/fixture-probe.bin", std::string("\0\xFF\r\n\x89PNG", 8));
        // A frame source with a bump in the middle of its top edge, declared by no style yet.
        writeFile(c / "gfx/gui/window/lumpy.svg",
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"40\">"
                  "<rect width=\"40\" height=\"40\" fill=\"#F6E7C8\"/>"
                  "<circle cx=\"20\" cy=\"3\" r=\"3\" fill=\"#6B4226\"/></svg>");
        // The result is kept for the tests; a failing base build is reported by
        // BuildsEveryOutputWithOneLinePerFile rather than here.
        baseRun = runTool(c, root() / "base-game");
    }

    static void TearDownTestSuite() { fs::remove_all(root()); }

    // Each test gets fresh copies of both trees named after the test, so changes made by one test
    // cannot leak into another.
    void SetUp() override {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir = root() / name;
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy(root() / "base-content", dir / "content", fs::copy_options::recursive);
        fs::copy(root() / "base-game", dir / "game", fs::copy_options::recursive);
        // Fixed times: sources older than the tool, outputs exactly as new as the tool, so
        // the copied game starts up to date and a touched source is newer than its output
        // yet still in the past when the tool rebuilds it.
        const auto tool = fs::last_write_time(MERROW_CONTENT_TOOL);
        setTimes(content(), tool - std::chrono::seconds(1));
        setTimes(game(), tool);
        touchedTime = tool + std::chrono::milliseconds(1);
    }

    fs::path content() const { return dir / "content"; }
    fs::path game() const { return dir / "game"; }

    // Sets the modification time of every regular file under root, leaving folders alone.
    static void setTimes(const fs::path& root, fs::file_time_type time) {
        for (const auto& entry : fs::recursive_directory_iterator(root))
            if (entry.is_regular_file()) fs::last_write_time(entry.path(), time);
    }
    // Makes a source newer than the outputs made from it.
    void touch(const fs::path& path) const { fs::last_write_time(path, touchedTime); }

    // Shared by all ContentTool tests; written only by SetUpTestSuite.
    static ToolRun baseRun;
    fs::path dir;
    fs::file_time_type touchedTime;
};

ToolRun ContentTool::baseRun;

// Every stdout line must be the prefix plus an existing output path, and the line count must equal
// the number of output files.
TEST_F(ContentTool, BuildsEveryOutputWithOneLinePerFile) {
    ASSERT_EQ(baseRun.status, 0) << baseRun.err;
    EXPECT_EQ(baseRun.err, "");
    const auto files = snapshot(root() / "base-game");
    std::istringstream lines(baseRun.out);
    size_t count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        const std::string prefix = "merrow-content: ";
        ASSERT_EQ(line.compare(0, prefix.size(), prefix), 0) << line;
        EXPECT_TRUE(files.count(line.substr(prefix.size()))) << line;
    }
    EXPECT_EQ(count, files.size());
}

TEST_F(ContentTool, TextGetsOneBomAndLfLineEndsOtherFilesAreCopiedAsTheyAre) {
    const fs::path g = root() / "base-game";
    EXPECT_EQ(readFile(g / "txt/fixture-probe.txt"),
              "\xEF\xBB\xBFZażółć gęślą jaźń\nPies je z miski.\nKoniec\n");
    // The .dat source already had a BOM, so this checks that no second one is added.
    EXPECT_EQ(readFile(g / "data/fixture-probe.dat"), "\xEF\xBB\xBF[PIES]\nIMIE = Łatek\n");
    EXPECT_EQ(readFile(g / "data/gui_fixture-probe.gui"), "\xEF\xBB\xBF[PRZYCISK]\nTEKST = Dalej\n");
    // Binary files are copied byte for byte, CR LF and NUL included.
    EXPECT_EQ(readFile(g / "data/fixture-probe.bin"), std::string("\0\xFF\r\n\x89PNG", 8));
    // Sources given to other rules are not copied or converted on their own.
    EXPECT_FALSE(fs::exists(g / "gfx/gui/window/frames.txt"));
    EXPECT_FALSE(fs::exists(g / "gfx/gui/window/paper.png"));
    EXPECT_FALSE(fs::exists(g / "gfx/gui/loading/img.png"));
    EXPECT_FALSE(fs::exists(g / "fonts/fonts.txt"));
}

TEST_F(ContentTool, SecondRunWritesNothing) {
    // Modification times as well as stdout are compared, so an output rewritten with the same
    // bytes also fails.
    const auto before = times(game());
    const ToolRun run = runTool(content(), game());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(times(game()), before);
}

TEST_F(ContentTool, SameSourcesGiveIdenticalBytes) {
    // Builds into an empty folder, then compares with the incrementally prepared copy to show the
    // output is deterministic.
    const ToolRun run = runTool(content(), dir / "fresh");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(snapshot(dir / "fresh"), snapshot(game()));
}

TEST_F(ContentTool, RebuildsOnlyWhatAChangedSourceMakes) {
    touch(content() / "gfx/kursory/kursor.svg");
    touch(content() / "txt/fixture-probe.txt");
    ToolRun run = runTool(content(), game());
    EXPECT_EQ(run.status, 0) << run.err;
    // Only the two touched sources are rebuilt; the exact string also fixes the order of the two
    // lines.
    EXPECT_EQ(run.out, "merrow-content: gfx/kursory/kursor.png\nmerrow-content: txt/fixture-probe.txt\n");

    // One frame source makes all nine pieces of its style.
    touch(content() / "gfx/gui/window/dark.svg");
    run = runTool(content(), game());
    std::set<std::string> lines;
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);)
        lines.insert(line);
    std::set<std::string> expected;
    for (const char* piece : kPieceNames)
        expected.insert("merrow-content: gfx/gui/window/" + std::string(piece) + "5.png");
    EXPECT_EQ(lines, expected);

    // A missing output is made again.
    fs::remove(game() / "gfx/gui/loading/kropa.png");
    run = runTool(content(), game());
    EXPECT_EQ(run.out, "merrow-content: gfx/gui/loading/kropa.png\n");
}

// Broken sources: the tool fails, names the file, and leaves no partial or stale output.
struct BrokenSource {
    const char* name;
    // The name doubles as the test-name suffix through the instantiation's name generator.
    const char* file;          // relative to the content folder
    const char* bytes;         // its new content
    const char* message;       // expected in the error output
    const char* keptOutput;    // an existing output that must stay untouched, or ""
    const char* absentOutput;  // an output that must not appear, or ""
    bool append = false;       // add the bytes to the file instead of replacing it
};

// frameLine gives too few values for a frame line; frameNotUniform appends a style 7 line that
// uses lumpy.svg, whose bump breaks the uniform top edge.
const BrokenSource kBroken[] = {
    {"svg", "gfx/kursory/buld.svg",
     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\"><rect", "buld.svg",
     "gfx/kursory/buld.png", ""},
    {"svgWithoutSize", "gfx/gui/extra.svg",
     "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"4\" height=\"4\"/></svg>", "extra.svg", "",
     "gfx/gui/extra.png"},
    {"notUtf8", "txt/fixture-probe.txt", "dobrze\nź\xB3le\n", "fixture-probe.txt:2", "txt/fixture-probe.txt",
     ""},
    {"missingFont", "fonts/fonts.txt",
     "aklatan.ttf /usr/share/fonts/truetype/none/Missing.ttf fonts-missing-face\n", "fonts-missing-face", "",
     ""},
    {"frameLine", "gfx/gui/window/frames.txt", "1 paper.svg 22 22 22\n", "frames.txt:1",
     "gfx/gui/window/lg1.png", ""},
    {"frameNotUniform", "gfx/gui/window/frames.txt", "7 lumpy.svg 10 10 10 10\n", "lumpy.svg",
     "gfx/gui/window/lg1.png", "gfx/gui/window/lg7.png", true},
};

// Makes gtest print the case name instead of raw struct bytes in failure messages.
void PrintTo(const BrokenSource& b, std::ostream* os) {
    *os << b.name;
}

class BrokenContent : public ContentTool, public ::testing::WithParamInterface<BrokenSource> {};

TEST_P(BrokenContent, FailsNamingTheFileAndKeepsOutputsWhole) {
    const BrokenSource& b = GetParam();
    std::string kept;
    // The kept output is read before the source changes, so any rewrite by the failing run shows
    // up as a difference.
    if (*b.keptOutput) kept = readFile(game() / b.keptOutput);
    writeFile(content() / b.file, (b.append ? readFile(content() / b.file) : "") + b.bytes);
    // Makes the broken source newer than its outputs, so the tool does not skip it as up to date.
    touch(content() / b.file);

    const ToolRun run = runTool(content(), game());
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find(b.message), std::string::npos) << run.err;
    if (*b.keptOutput) {
        EXPECT_EQ(readFile(game() / b.keptOutput), kept);
    }
    if (*b.absentOutput) {
        EXPECT_FALSE(fs::exists(game() / b.absentOutput));
    }
    // Any name containing ".tmp" anywhere under game fails, which catches partial outputs that
    // were not cleaned up.
    for (const auto& entry : fs::recursive_directory_iterator(game()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

// Names the instances after each case, e.g.
// Sources/BrokenContent.FailsNamingTheFileAndKeepsOutputsWhole/svg.
INSTANTIATE_TEST_SUITE_P(Sources, BrokenContent, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
