/*
 * Makes English versions of SVG pictures and GUI definitions by swapping each Polish text for the
 * one a caption table gives. The table is parsed from tab-separated lines into a map. englishSvg
 * walks the SVG markup by markup and translates only character data inside <text> elements;
 * englishGui tokenises a GUI file as the game does, groups tokens into blocks and replaces each
 * literal TXT or DESCRIPTION value in place. planEnglishCaptions loads the table once to decide
 * which sources change and adds a job for each; every job reloads the table, which is also one of
 * its inputs.
 */
#include "Captions.h"

#include <cstdlib>
#include <sstream>
#include <string_view>
#include <vector>

#include "ContentError.h"
#include "Raster.h"
#include "Rules.h"

namespace content {

namespace {

// Relative to the content folder; the rule claims it so the generic rules leave the table alone.
const std::string kTable = "en/captions.txt";

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string trimmed(std::string_view text) {
    // Only space, tab, LF and CR are stripped, from both ends: " \tTak \r" gives "Tak".
    size_t b = 0, e = text.size();
    while (b < e && isSpace(text[b]))
        ++b;
    while (e > b && isSpace(text[e - 1]))
        --e;
    return std::string(text.substr(b, e - b));
}

// Text as an SVG renderer lays it out by default: whitespace runs read as one space, none at
// the ends.
std::string collapsed(std::string_view text) {
    std::string out;
    // A gap is remembered only once something was written and is written only before the next
    // word: "  Nowa \n  gra " gives "Nowa gra".
    bool gap = false;
    for (char c : text) {
        if (isSpace(c)) {
            gap = !out.empty();
            continue;
        }
        if (gap) out += ' ';
        gap = false;
        out += c;
    }
    return out;
}

void appendUtf8(std::string& out, unsigned long code) {
    // UTF-8 in one to four bytes by range; example 0x105: 0xC0|(261>>6) gives C4, 0x80|(261&0x3F)
    // gives 85. Callers pass only code points up to 0x10FFFF outside the surrogates.
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// XML character data with its references replaced by the characters they stand for.
std::string xmlDecoded(std::string_view raw, const std::string& file) {
    std::string out;
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '&') {
            out += raw[i];
            continue;
        }
        // With no ';' after the '&', the name is taken as empty, matches nothing and throws below.
        const size_t semicolon = raw.find(';', i);
        const std::string name(
            raw.substr(i + 1, semicolon == std::string_view::npos ? 0 : semicolon - i - 1));
        static const std::pair<const char*, const char*> named[] = {
            {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}};
        bool known = false;
        for (const auto& [entity, text] : named)
            if (name == entity) {
                out += text;
                known = true;
            }
        // Numeric references, decimal "#233" or hex "#xE9", must use every digit and be a nonzero
        // code point up to 0x10FFFF outside the surrogates.
        if (!known && name.size() > 1 && name[0] == '#') {
            const bool hex = name[1] == 'x' || name[1] == 'X';
            const std::string digits = name.substr(hex ? 2 : 1);
            char* end = nullptr;
            const unsigned long code = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
            known = !digits.empty() && *end == '\0' && code > 0 && code <= 0x10FFFF &&
                    !(code >= 0xD800 && code <= 0xDFFF);
            if (known) appendUtf8(out, code);
        }
        if (!known) throw ContentError(file, "unknown character reference in <text>: &" + name + ";");
        // Moves to the ';'; the loop's increment then steps past it.
        i = semicolon;
    }
    return out;
}

std::string xmlEscaped(std::string_view text) {
    // Only &, < and > are escaped, which is enough for character data; quotes need escaping only
    // in attribute values.
    std::string out;
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

// Index just past the markup (tag, comment, CDATA section, declaration) that starts at `lt`.
size_t markupEnd(const std::string& svg, size_t lt, const std::string& file) {
    // Comments and CDATA sections end at their own closing sequence, which may hold '>' and
    // quotes.
    for (const auto& [open, close] : {std::pair{"<!--", "-->"}, std::pair{"<![CDATA[", "]]>"}}) {
        const std::string_view o = open, c = close;
        if (svg.compare(lt, o.size(), o) != 0) continue;
        const size_t end = svg.find(c, lt + o.size());
        if (end == std::string::npos) throw ContentError(file, std::string("unclosed ") + open);
        return end + c.size();
    }
    char quote = 0;
    int brackets = 0;  // a DOCTYPE's internal subset holds markup of its own
    // Quotes are tracked so a '>' inside an attribute value does not end the tag.
    for (size_t i = lt + 1; i < svg.size(); ++i) {
        const char c = svg[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '[') {
            ++brackets;
        } else if (c == ']') {
            --brackets;
        } else if (c == '>' && brackets <= 0) {
            return i + 1;
        }
    }
    throw ContentError(file, "unclosed tag");
}

// The local name of the tag at svg[lt, end): "text" for <text ...>, </text> and <svg:text>.
std::string_view tagName(const std::string& svg, size_t lt, size_t end) {
    size_t i = lt + 1;
    if (i < end && svg[i] == '/') ++i;
    const size_t begin = i;
    while (i < end && !isSpace(svg[i]) && svg[i] != '>' && svg[i] != '/')
        ++i;
    std::string_view name(svg.data() + begin, i - begin);
    // For "<svg:text x='1'>" the scan stops at the space with "svg:text", and the part after the
    // last colon is kept.
    if (const size_t colon = name.rfind(':'); colon != std::string_view::npos) name.remove_prefix(colon + 1);
    return name;
}

// One run of character data inside a <text>: the words in English, the whitespace round them
// as it was.
std::string englishRun(std::string_view raw, const CaptionTable& table, const std::string& file) {
    // The whitespace at the ends is kept as it was; only the words between are looked up.
    size_t b = 0, e = raw.size();
    while (b < e && isSpace(raw[b]))
        ++b;
    while (e > b && isSpace(raw[e - 1]))
        --e;
    // A run of whitespace alone, such as the indentation between <tspan> tags, is passed through
    // with no lookup.
    if (b == e) return std::string(raw);
    // The key is decoded and collapsed, so "Nowa&#10;  gra" and "Nowa gra" both look up "Nowa
    // gra".
    const std::string polish = collapsed(xmlDecoded(raw.substr(b, e - b), file));
    const std::string& english = table.english(polish, file);
    // Returning the raw run keeps references and line breaks of an unchanged text exactly as
    // written.
    if (english == polish) return std::string(raw);
    return std::string(raw.substr(0, b)) + xmlEscaped(english) + std::string(raw.substr(e));
}

// A GUI definition token with where it stands in the file: `begin` is its first character
// (an opening quote included) and `end` is just past its last (a closing quote included).
struct GuiToken {
    std::string text;
    size_t begin, end;
};

// The game's tokeniser: a double quote toggles quoting and is dropped; outside quotes a line
// feed, space or tab ends a token; tokens are trimmed of control characters and spaces and
// empty ones are dropped.
std::vector<GuiToken> guiTokens(const std::string& gui) {
    std::vector<GuiToken> tokens;
    // begin at npos means no character of this token has been seen yet.
    GuiToken current{"", std::string::npos, 0};
    bool quoted = false;
    auto finish = [&] {
        std::string& t = current.text;
        size_t b = 0, e = t.size();
        // Bytes below 33 are space and control characters; they are trimmed only at the ends of
        // the token text.
        while (b < e && static_cast<unsigned char>(t[b]) < 33)
            ++b;
        while (e > b && static_cast<unsigned char>(t[e - 1]) < 33)
            --e;
        if (b < e) tokens.push_back({t.substr(b, e - b), current.begin, current.end});
        current = {"", std::string::npos, 0};
    };
    // A UTF-8 byte order mark is skipped by index, so token positions still index the original
    // string.
    const size_t start = gui.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    for (size_t i = start; i < gui.size(); ++i) {
        const char c = gui[i];
        // Separators end a token only outside quotes, so a quoted value may hold spaces.
        if (!quoted && (c == '\n' || c == ' ' || c == '\t')) {
            finish();
            continue;
        }
        if (current.begin == std::string::npos) current.begin = i;
        if (c == '"') {
            quoted = !quoted;
            current.end = i + 1;
            continue;
        }
        current.text += c;
        // end advances only past characters kept after trimming or anything quoted, so unquoted
        // trailing control characters lie outside [begin, end) and are copied unchanged when the
        // value is replaced.
        if (quoted || static_cast<unsigned char>(c) >= 33) current.end = i + 1;
    }
    finish();
    return tokens;
}

std::string upper(std::string text) {
    // ASCII only: keys are compared upper-cased, so "txt" and "Txt" both count as TXT.
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

}  // namespace

CaptionTable CaptionTable::parse(const std::string& text, const std::string& file) {
    CaptionTable table;
    table.file_ = file;
    // Checked for UTF-8 and given LF line ends like any text of the game; the mark is dropped.
    std::istringstream in(gameText(text, file).substr(3));
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        const std::string where = file + ":" + std::to_string(number);
        const std::string whole = trimmed(line);
        // A comment is a line whose first character after leading whitespace is '#'; blank lines
        // are skipped too.
        if (whole.empty() || whole[0] == '#') continue;
        // The TAB is searched in the untrimmed line and everything after the first one, trimmed,
        // is the English: "Tak\tYes" maps "Tak" to "Yes", while "Tak" alone throws.
        const size_t tab = line.find('\t');
        const std::string polish = tab == std::string::npos ? whole : trimmed(line.substr(0, tab));
        const std::string english = tab == std::string::npos ? "" : trimmed(line.substr(tab));
        if (polish.empty() || english.empty())
            throw ContentError(where, "expected the Polish text, a TAB and the English text");
        // emplace keeps the first entry and reports false for a repeated Polish text, which fails
        // the table.
        if (!table.entries_.emplace(polish, english).second)
            throw ContentError(where, "\"" + polish + "\" is in the table twice");
    }
    return table;
}

CaptionTable CaptionTable::load(const fs::path& file) {
    if (!fs::exists(file)) {
        // The empty table keeps the path, so lookup errors still name the file to add lines to.
        CaptionTable empty;
        empty.file_ = file.string();
        return empty;
    }
    return parse(readFile(file), file.string());
}

const std::string& CaptionTable::english(const std::string& polish, const std::string& where) const {
    const auto found = entries_.find(polish);
    if (found == entries_.end())
        throw ContentError(where, "no English for \"" + polish + "\" in " + file_ +
                                      " (add a line: the text, a TAB, its English)");
    return found->second;
}

std::string englishPath(const std::string& gamePath) {
    // Example: "gfx/gui/buttons/tak.png" gives "gfx/en/gui/buttons/tak.png"; a path with no folder
    // gets "en/" in front.
    const size_t slash = gamePath.find('/');
    return slash == std::string::npos ? "en/" + gamePath
                                      : gamePath.substr(0, slash + 1) + "en/" + gamePath.substr(slash + 1);
}

std::string englishSvg(const std::string& svg, const CaptionTable& table, const std::string& file) {
    std::string out;
    out.reserve(svg.size());
    size_t i = 0;
    bool inText = false;
    while (i < svg.size()) {
        const size_t lt = svg.find('<', i);
        const size_t stop = lt == std::string::npos ? svg.size() : lt;
        // Tags inside <text>, such as <tspan>, leave inText set, so each run between tags is
        // looked up on its own.
        if (inText)
            out += englishRun(std::string_view(svg).substr(i, stop - i), table, file);
        else
            out.append(svg, i, stop - i);
        if (lt == std::string::npos) break;
        // Checked before markupEnd, which would otherwise copy the section untranslated.
        if (inText && svg.compare(lt, 9, "<![CDATA[") == 0)
            throw ContentError(file, "CDATA inside <text> is not supported; write the text as it is");
        const size_t end = markupEnd(svg, lt, file);
        out.append(svg, lt, end - lt);
        // '!' and '?' start comments, CDATA, declarations and processing instructions, which are
        // copied but never taken as <text>.
        const bool element = std::string_view("!?").find(svg[lt + 1]) == std::string_view::npos;
        if (element && tagName(svg, lt, end) == "text") {
            const bool closing = svg[lt + 1] == '/';
            // A self-closing "<text .../>" has '/' just before '>' and opens no content.
            const bool empty = svg[end - 2] == '/';
            if (closing)
                inText = false;
            else if (!empty)
                inText = true;
        }
        i = end;
    }
    if (inText) throw ContentError(file, "unclosed <text>");
    return out;
}

std::string englishGui(const std::string& gui, const CaptionTable& table, const std::string& file) {
    const std::vector<GuiToken> tokens = guiTokens(gui);
    // Blocks as the game builds them: KIND id { KEY = VALUE ... }, where a '}' closes the block
    // only at depth 1.
    std::vector<std::vector<const GuiToken*>> blocks(1);
    int depth = 0;
    for (const GuiToken& token : tokens) {
        // The '}' that ends a top-level block is not stored and starts a new block, so each block
        // begins with its kind, id and '{'.
        if (token.text == "}" && depth == 1) {
            depth = 0;
            blocks.emplace_back();
            continue;
        }
        if (token.text == "{") ++depth;
        if (token.text == "}") --depth;
        blocks.back().push_back(&token);
    }
    std::string out;
    size_t copied = 0;
    for (const auto& block : blocks) {
        // The body's KEY = VALUE triples; the game stops at a key not followed by '='.
        for (size_t k = 3; k + 2 < block.size() && block[k + 1]->text == "="; k += 3) {
            const std::string key = upper(block[k]->text);
            if (key != "TXT" && key != "DESCRIPTION") continue;
            const GuiToken& value = *block[k + 2];
            // Bracketed values such as "[txt/menu|3]" are table references and stay untouched.
            if (value.text.size() >= 2 && value.text.front() == '[' && value.text.back() == ']') continue;
            const std::string& english = table.english(value.text, file);
            // An English equal to the Polish leaves the file bytes as they were.
            if (english == value.text) continue;
            // The tokeniser has no escape for a quote, and a bracketed English would be read as a
            // reference.
            if (english.find('"') != std::string::npos ||
                (english.size() >= 2 && english.front() == '[' && english.back() == ']'))
                throw ContentError(file, "the English for \"" + value.text +
                                             "\" cannot stand in a GUI definition: " + english);
            // Blocks keep file order, so copied only moves forward; the value's range includes its
            // quotes, which are written back around the English.
            out.append(gui, copied, value.begin - copied);
            out += "\"" + english + "\"";
            copied = value.end;
        }
    }
    out.append(gui, copied, std::string::npos);
    return out;
}

void planEnglishCaptions(Plan& plan) {
    const fs::path tablePath = plan.source(kTable);
    plan.claim(kTable);
    CaptionTable table;
    try {
        // A broken table is reported once and no English files are planned.
        table = CaptionTable::load(tablePath);
    } catch (const ContentError& e) {
        plan.error(e.what());
        return;
    }
    for (const std::string& source : plan.sources()) {
        const fs::path from = plan.source(source);
        try {
            if (endsWith(source, ".svg")) {
                const bool jpeg = endsWith(source, ".jpg.svg");
                const std::string output =
                    englishPath(source.substr(0, source.size() - (jpeg ? 4 : 3)) + (jpeg ? "" : "png"));
                if (!plan.wanted(output)) continue;
                const std::string svg = readFile(from);
                // Sources with no "<text", or whose translation is identical, get no job;
                // translating here also makes a missing entry fail at planning.
                if (svg.find("<text") == std::string::npos || englishSvg(svg, table, from.string()) == svg)
                    continue;
                // The plain SVG rule runs next and claims what is left; a picture that code makes
                // from an SVG has no English version, so its captions must read the same.
                if (plan.claimed(source)) {
                    plan.error(from.string() +
                               ": its captions change in English, but the picture is made by code that has "
                               "no English version");
                    continue;
                }
                // The table is an input, so editing it reruns the job; the lambda reloads it
                // because the planning table is not captured.
                plan.add({{output}, {from, tablePath}, [from, tablePath, output, jpeg](Outputs& out) {
                              const CaptionTable table = CaptionTable::load(tablePath);
                              const std::string svg = englishSvg(readFile(from), table, from.string());
                              Raster picture = renderSvg(svg, from);
                              out.write(output, jpeg ? encodeJpeg(picture) : gamePng(std::move(picture)));
                          }});
            } else if (startsWith(source, "data/") && endsWith(source, ".gui")) {
                const std::string output = englishPath(source);
                if (!plan.wanted(output)) continue;
                const std::string gui = gameText(readFile(from), from.string());
                if (englishGui(gui, table, from.string()) == gui) continue;
                plan.add({{output}, {from, tablePath}, [from, tablePath, output](Outputs& out) {
                              const CaptionTable table = CaptionTable::load(tablePath);
                              const std::string gui = gameText(readFile(from), from.string());
                              out.write(output, englishGui(gui, table, from.string()));
                          }});
            }
        } catch (const ContentError& e) {
            // The other sources are still looked at, so one run names every missing text.
            plan.error(e.what());
        }
    }
}

}  // namespace content
