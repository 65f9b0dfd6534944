/*
 * Lists the content rules in planning order and implements the font, SVG image, text-and-data and
 * verbatim rules, along with the file helpers they share. Each plan function looks through
 * plan.sources() and skips sources an earlier rule has claimed. It then claims the ones it takes
 * and adds a job: the output paths, the input files read, and a lambda that writes the bytes
 * through Outputs. The lambdas capture their paths by value.
 */
#include "Rules.h"

#include <fstream>
#include <sstream>

#include "Captions.h"
#include "ContentError.h"
#include "Raster.h"

namespace content {

// Order matters because each rule sees only sources that no earlier rule claimed. The verbatim
// rule comes last, so it copies only what none before it took. The vector is built once.
const std::vector<Rule>& contentRules() {
    static const std::vector<Rule> rules = {
        {"fonts", planFonts},                // content/fonts/fonts.txt: fonts taken from Debian packages
        {"window frames", planFrames},       // frames.txt: one SVG per style cut into nine pieces
        {"generators", planGenerators},      // files made by code, registered by output path
        {"english", planEnglishCaptions},    // en/captions.txt: English twins of captioned SVGs and GUIs
        {"svg images", planSvgImages},       // x.svg -> x.png, x.jpg.svg -> x.jpg
        {"text and data", planTextAndData},  // data/**, txt/**: text gets a BOM and LF line ends
        {"verbatim", planVerbatim},          // ready-made pictures, sounds and models under gfx/, sfx/
    };
    return rules;
}

// Binary mode keeps the bytes exactly as they are, line ends included.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(path.string(), "cannot be read");
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool endsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// substr clamps to the text's length, so a text shorter than the prefix simply compares unequal.
bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

std::vector<RuleLine> readRuleFile(const fs::path& path) {
    std::istringstream in(readFile(path));
    std::vector<RuleLine> lines;
    std::string line;
    // Line numbers count every physical line, blank and comment lines included, so errors point at
    // the real line. A '#' anywhere cuts the rest of the line, even inside a word, and lines left
    // with no words are dropped.
    for (int number = 1; std::getline(in, line); ++number) {
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        RuleLine parsed{number, {}};
        for (std::string word; words >> word;)
            parsed.words.push_back(word);
        if (!parsed.words.empty()) lines.push_back(std::move(parsed));
    }
    return lines;
}

namespace {

// Length of the UTF-8 sequence at text[i], or 0 when it is not valid UTF-8.
size_t utf8Length(const std::string& text, size_t i) {
    // Rejects C0, C1 and F5 upward as leads, overlong 3- and 4-byte forms, values past U+10FFFF
    // and surrogates. The size check comes before any continuation byte is read. Example: E2 82 AC
    // gives (2 << 12) | (2 << 6) | 0x2C = 0x20AC, length 3.
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    size_t length;
    unsigned code;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF))) return 0;
    if (code >= 0xD800 && code <= 0xDFFF) return 0;
    return length;
}

}  // namespace

// An existing BOM is skipped so it is not doubled. CR and CRLF each become one LF and count as one
// line, so a\r\nb becomes the BOM, then a\nb. The line count serves only the error message.
std::string gameText(const std::string& source, const std::string& file) {
    static const std::string bom = "\xEF\xBB\xBF";
    size_t i = startsWith(source, bom) ? bom.size() : 0;
    std::string out = bom;
    out.reserve(source.size() + bom.size());
    int line = 1;
    while (i < source.size()) {
        const char c = source[i];
        if (c == '\r') {
            out += '\n';
            ++line;
            i += (i + 1 < source.size() && source[i + 1] == '\n') ? 2 : 1;
            continue;
        }
        const size_t length = utf8Length(source, i);
        if (length == 0) throw ContentError(file + ":" + std::to_string(line), "not valid UTF-8");
        if (c == '\n') ++line;
        out.append(source, i, length);
        i += length;
    }
    return out;
}

// A missing list plans no fonts and is not an error. Bad lines are reported through plan.error and
// skipped, so one run reports all of them. The output name may not contain '/', so the font lands
// directly in fonts/.
void planFonts(Plan& plan) {
    const std::string list = "fonts/fonts.txt";
    if (!fs::exists(plan.source(list))) return;
    plan.claim(list);
    for (const RuleLine& line : readRuleFile(plan.source(list))) {
        const std::string where = (plan.source(list)).string() + ":" + std::to_string(line.number);
        if (line.words.size() < 2 || line.words.size() > 3 || line.words[0].find('/') != std::string::npos ||
            !fs::path(line.words[1]).is_absolute()) {
            plan.error(where + ": expected <font file name> <absolute source path> [<Debian package>]");
            continue;
        }
        const fs::path from = line.words[1];
        if (!fs::is_regular_file(from)) {
            const std::string package = line.words.size() == 3 ? "the Debian package " + line.words[2]
                                                               : "the Debian package that ships it";
            plan.error(where + ": font " + from.string() + " is missing; install " + package +
                       " (and keep it listed in scripts/deps)");
            continue;
        }
        const std::string output = "fonts/" + line.words[0];
        // The job depends on the list as well as on the font. The first four bytes must be a
        // TrueType or OpenType signature; a file shorter than that gives a shorter tag and fails.
        plan.add({{output}, {from, plan.source(list)}, [from, output](Outputs& out) {
                      std::string bytes = readFile(from);
                      const std::string tag = bytes.substr(0, 4);
                      if (tag != std::string("\0\1\0\0", 4) && tag != "true" && tag != "OTTO")
                          throw ContentError(from.string(), "not a TrueType font");
                      out.write(output, std::move(bytes));
                  }});
    }
}

void planSvgImages(Plan& plan) {
    for (const std::string& source : plan.sources()) {
        if (plan.claimed(source) || !endsWith(source, ".svg")) continue;
        plan.claim(source);
        const bool jpeg = endsWith(source, ".jpg.svg");
        // x.svg drops "svg" and gains "png", while x.jpg.svg drops ".svg", so gfx/a.jpg.svg gives
        // gfx/a.jpg. The JPEG path skips gamePng, since encodeJpeg flattens over white and keeps
        // no alpha.
        const std::string output = source.substr(0, source.size() - (jpeg ? 4 : 3)) + (jpeg ? "" : "png");
        const fs::path from = plan.source(source);
        plan.add({{output}, {from}, [from, output, jpeg](Outputs& out) {
                      Raster picture = renderSvg(from);
                      out.write(output, jpeg ? encodeJpeg(picture) : gamePng(std::move(picture)));
                  }});
    }
}

void planTextAndData(Plan& plan) {
    for (const std::string& source : plan.sources()) {
        if (plan.claimed(source) || !(startsWith(source, "data/") || startsWith(source, "txt/"))) continue;
        plan.claim(source);
        // Only .txt, .dat and .gui files pass through gameText. Other files under data/ and txt/
        // are copied byte for byte to the same path.
        const bool text = endsWith(source, ".txt") || endsWith(source, ".dat") || endsWith(source, ".gui");
        const fs::path from = plan.source(source);
        plan.add({{source}, {from}, [from, source, text](Outputs& out) {
                      std::string bytes = readFile(from);
                      out.write(source, text ? gameText(bytes, from.string()) : std::move(bytes));
                  }});
    }
}

void planVerbatim(Plan& plan) {
    // Sources under gfx/ or sfx/ with other extensions stay unclaimed.
    static const char* const kinds[] = {".png", ".jpg", ".jpeg", ".wav", ".ogg", ".b3d"};
    for (const std::string& source : plan.sources()) {
        if (plan.claimed(source) || !(startsWith(source, "gfx/") || startsWith(source, "sfx/"))) continue;
        bool wanted = false;
        for (const char* kind : kinds)
            wanted = wanted || endsWith(source, kind);
        if (!wanted) continue;
        plan.claim(source);
        const fs::path from = plan.source(source);
        plan.add({{source}, {from}, [from, source](Outputs& out) { out.write(source, readFile(from)); }});
    }
}

}  // namespace content
