/*
 * Reads sound recipes into a Bank and renders a named sound from it. The text is split into
 * numbered word lines, and readText walks them as a small state machine over voice, group, kit and
 * sound blocks. It hands each inner line to readVoiceLine, readPlacement or the sound settings,
 * while Options, parseNumber and parseRange check arguments and cite "file:line" on failure. Every
 * file read into one bank fills the same maps, and voice and group names are resolved only while
 * rendering. render mixes beds with placed notes, which place expands through groups, then applies
 * filters, reverb and fades, and finally scales the mix to its target level.
 */
#include "SoundRecipe.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "ContentError.h"

namespace content::sound {

using synth::Buffer;
using synth::dbToGain;

namespace {

// Binary mode keeps the bytes unchanged. A file that cannot be opened throws with its path as the
// location.
std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(file.string(), "cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Being noreturn lets lookups such as waveNamed end without a return after the call.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw ContentError(where, what);
}

// Key/value options after the positional words of a line: each key takes `arity` values.
class Options {
  public:
    // Walks the words from `first` as key and value groups. From word 2, "osc saw gain -6 fm 2 3"
    // stores gain {"-6"} and fm {"2","3"}. An unlisted key fails, and a key given twice keeps its
    // later values. Values stay as strings until number or range parses them.
    Options(const TextLine& line, size_t first, const std::string& where,
            std::initializer_list<std::pair<const char*, int>> keys)
        : where_(where) {
        size_t i = first;
        while (i < line.words.size()) {
            const std::string& key = line.words[i];
            int arity = -1;
            for (const auto& [name, n] : keys)
                if (key == name) arity = n;
            if (arity < 0) fail(where, "unknown option '" + key + "'");
            // For arity n the values sit at i+1 to i+n, so i+n must be a valid index. The extra 1
            // for arity 0 makes flags always pass.
            if (i + static_cast<size_t>(arity) >= line.words.size() + (arity == 0 ? 1 : 0))
                fail(where, "option '" + key + "' needs " + std::to_string(arity) + " value(s)");
            std::vector<std::string> values(line.words.begin() + static_cast<std::ptrdiff_t>(i + 1),
                                            line.words.begin() + static_cast<std::ptrdiff_t>(i + 1 + arity));
            values_[key] = values;
            i += 1 + static_cast<size_t>(arity);
        }
    }
    bool has(const std::string& key) const { return values_.count(key) != 0; }
    // `index` picks one value of a multi-value option, such as the second number of "fm" or "env".
    // An absent key returns the fallback without parsing anything.
    double number(const std::string& key, double fallback, size_t index = 0) const {
        auto it = values_.find(key);
        return it == values_.end() ? fallback : parseNumber(it->second.at(index), where_);
    }
    Range range(const std::string& key) const {
        auto it = values_.find(key);
        return it == values_.end() ? Range{} : parseRange(it->second.at(0), where_);
    }

  private:
    std::string where_;
    std::map<std::string, std::vector<std::string>> values_;
};

// Checks only a minimum word count. Words past it are left to the caller, usually to Options.
void needWords(const TextLine& line, size_t count, const std::string& where, const char* form) {
    if (line.words.size() < count) fail(where, std::string("expected: ") + form);
}

synth::Wave waveNamed(const std::string& name, const std::string& where) {
    static const std::pair<const char*, synth::Wave> waves[] = {
        {"sine", synth::Wave::Sine},     {"triangle", synth::Wave::Triangle}, {"saw", synth::Wave::Saw},
        {"square", synth::Wave::Square}, {"pulse", synth::Wave::Pulse},       {"pluck", synth::Wave::Pluck},
        {"white", synth::Wave::White},   {"pink", synth::Wave::Pink},         {"brown", synth::Wave::Brown},
    };
    for (const auto& [n, w] : waves)
        if (name == n) return w;
    fail(where, "unknown wave '" + name + "'");
}

synth::FilterType filterNamed(const std::string& name, const std::string& where) {
    static const std::pair<const char*, synth::FilterType> types[] = {
        {"lp", synth::FilterType::Lowpass},  {"hp", synth::FilterType::Highpass},
        {"bp", synth::FilterType::Bandpass}, {"peak", synth::FilterType::Peak},
        {"notch", synth::FilterType::Notch},
    };
    for (const auto& [n, t] : types)
        if (name == n) return t;
    fail(where, "unknown filter '" + name + "' (lp, hp, bp, peak, notch)");
}

// Callers pass only lines that start with at, bed, scatter or repeat, so any other first word is
// read as repeat. "bed" has no time and is stored as an At placement. The options are kept as
// ranges and drawn for each note at render time.
Placement readPlacement(const TextLine& line, const std::string& where) {
    Placement p;
    p.where = where;
    const std::string& kind = line.words[0];
    size_t first;
    if (kind == "at") {
        needWords(line, 3, where, "at <seconds> <voice or group> [options]");
        p.kind = Placement::At;
        p.time = parseNumber(line.words[1], where);
        p.target = line.words[2];
        first = 3;
    } else if (kind == "bed") {
        needWords(line, 2, where, "bed <voice> [options]");
        p.kind = Placement::At;
        p.target = line.words[1];
        first = 2;
    } else if (kind == "scatter") {
        needWords(line, 5, where, "scatter <voice or group> <count> <from> <to> [options]");
        p.kind = Placement::Scatter;
        p.target = line.words[1];
        // The count is truncated toward zero, so "2.7" gives 2.
        p.count = static_cast<int>(parseNumber(line.words[2], where));
        p.time = parseNumber(line.words[3], where);
        p.to = parseNumber(line.words[4], where);
        // A scatter needs a forward span, so "scatter x 4 2 1" fails.
        if (p.to < p.time) fail(where, "scatter ends before it starts");
        first = 5;
    } else {  // repeat
        needWords(line, 5, where, "repeat <voice or group> <from> <interval> <count> [options]");
        p.kind = Placement::Repeat;
        p.target = line.words[1];
        p.time = parseNumber(line.words[2], where);
        p.interval = parseNumber(line.words[3], where);
        p.count = static_cast<int>(parseNumber(line.words[4], where));
        first = 5;
    }
    // Bounds how many notes a scatter or repeat can expand into.
    if (p.count < 0 || p.count > 100000) fail(where, "count out of range");
    Options o(line, first, where,
              {{"freq", 1}, {"pitch", 1}, {"dur", 1}, {"gain", 1}, {"vel", 1}, {"jitter", 1}});
    p.freq = o.range("freq");
    p.pitch = o.range("pitch");
    p.dur = o.range("dur");
    p.gain = o.range("gain");
    p.vel = o.range("vel");
    p.jitter = o.range("jitter");
    return p;
}

}  // namespace

// Line numbers count every line, including blank and comment-only ones, so `number` matches the
// file in messages. Lines left with no words are dropped.
std::vector<TextLine> splitLines(const std::string& text) {
    std::vector<TextLine> lines;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // A comment is a word starting with '#' and the rest of the line ("f#4" is a note).
        std::istringstream words(line);
        TextLine parsed{number, {}};
        for (std::string word; words >> word;) {
            // Only a word's first character marks a comment, so "f#4" is kept while "#note" ends
            // the line.
            if (word[0] == '#') break;
            parsed.words.push_back(word);
        }
        if (!parsed.words.empty()) lines.push_back(std::move(parsed));
    }
    return lines;
}

double parseNumber(const std::string& word, const std::string& where) {
    const char* begin = word.c_str();
    char* end = nullptr;
    double v;
    // Splits at the first slash, so fractions nest from the right: "1/2/4" is 1 / (2/4) = 2. A
    // leading slash is not taken as a fraction and fails below.
    if (const auto slash = word.find('/'); slash != std::string::npos && slash > 0) {
        // A fraction such as 1/3, for triplets.
        const double a = parseNumber(word.substr(0, slash), where);
        const double b = parseNumber(word.substr(slash + 1), where);
        if (b == 0) fail(where, "division by zero in '" + word + "'");
        return a / b;
    }
    v = std::strtod(begin, &end);
    // strtod must consume the whole word, so "3x" fails, and so does the empty denominator of
    // "1/". Infinite and NaN results are rejected.
    if (end == begin || *end != '\0' || !std::isfinite(v)) fail(where, "not a number: '" + word + "'");
    return v;
}

// "a..b" gives that span, with reversed ends swapped ("5..2" becomes 2 to 5). A single number
// gives a span of zero width. `given` marks the range as written in the text.
Range parseRange(const std::string& word, const std::string& where) {
    Range r;
    r.given = true;
    if (const auto dots = word.find(".."); dots != std::string::npos) {
        r.low = parseNumber(word.substr(0, dots), where);
        r.high = parseNumber(word.substr(dots + 2), where);
        if (r.high < r.low) std::swap(r.low, r.high);
    } else {
        r.low = r.high = parseNumber(word, where);
    }
    return r;
}

// Each line of a voice block changes one part of a synth::Voice. osc, noise, filter and formant
// lines each add an entry in order, while the other keys overwrite the earlier value.
void readVoiceLine(synth::Voice& v, const TextLine& line, const std::string& where) {
    const std::string& key = line.words[0];
    auto num = [&](size_t i) { return parseNumber(line.words.at(i), where); };
    if (key == "osc" || key == "noise") {
        needWords(line, 2, where,
                  key == "osc" ? "osc <wave> [options]" : "noise <white|pink|brown> [options]");
        synth::Layer l;
        l.wave = waveNamed(line.words[1], where);
        const bool noise =
            l.wave == synth::Wave::White || l.wave == synth::Wave::Pink || l.wave == synth::Wave::Brown;
        // The wave must match the line's kind, so "osc pink" and "noise saw" both fail.
        if (noise != (key == "noise"))
            fail(where, "'" + line.words[1] + "' belongs on a " + (noise ? "noise" : "osc") + " line");
        Options o(line, 2, where,
                  {{"ratio", 1},
                   {"hz", 1},
                   {"gain", 1},
                   {"detune", 1},
                   {"decay", 1},
                   {"width", 1},
                   {"fm", 2},
                   {"fmdecay", 1},
                   {"bright", 1}});
        l.ratio = o.number("ratio", 1);
        l.hz = o.number("hz", 0);
        // Gains are written in dB and stored as linear factors through dbToGain.
        l.gain = dbToGain(o.number("gain", 0));
        l.detune = o.number("detune", 0);
        l.decay = o.number("decay", 0);
        l.width = o.number("width", 0.5);
        l.fmRatio = o.number("fm", 0, 0);
        // fm takes a ratio and an index. Without it both stay 0.
        l.fmIndex = o.has("fm") ? o.number("fm", 0, 1) : 0;
        l.fmDecay = o.number("fmdecay", 0);
        l.bright = o.number("bright", 0.5);
        v.layers.push_back(l);
    } else if (key == "env") {
        needWords(line, 5, where, "env <attack> <decay> <sustain> <release>");
        v.env = {num(1), num(2), num(3), num(4)};
    } else if (key == "bend") {
        // After the key, bend words come in pairs of seconds and semitones, so the count must be
        // odd and at least 3: "bend 0 0 0.2 -2" has five words.
        if (line.words.size() < 3 || line.words.size() % 2 == 0)
            fail(where, "expected: bend <seconds> <semitones> ...");
        // A later bend line replaces the earlier one, and its times must not decrease.
        v.bend.clear();
        for (size_t i = 1; i + 1 < line.words.size(); i += 2) {
            const double t = num(i);
            if (!v.bend.empty() && t < v.bend.back().first) fail(where, "bend times must not go back");
            v.bend.push_back({t, num(i + 1)});
        }
    } else if (key == "vibrato") {
        needWords(line, 3, where, "vibrato <rate> <semitones> [delay <seconds>]");
        Options o(line, 3, where, {{"delay", 1}});
        v.vibRate = num(1), v.vibDepth = num(2), v.vibDelay = o.number("delay", 0);
    } else if (key == "tremolo") {
        needWords(line, 3, where, "tremolo <rate> <depth>");
        v.tremRate = num(1), v.tremDepth = num(2);
    } else if (key == "filter") {
        needWords(line, 3, where, "filter <lp|hp|bp|peak|notch> <hz> [options]");
        synth::FilterDef f;
        f.type = filterNamed(line.words[1], where);
        f.freq = num(2);
        Options o(line, 3, where, {{"q", 1}, {"track", 1}, {"env", 2}, {"gain", 1}});
        // The default q is 1.0 for bandpass and 0.707 for the other types.
        f.q = o.number("q", f.type == synth::FilterType::Bandpass ? 1.0 : 0.707);
        f.track = o.number("track", 0);
        // "env" carries two numbers, stored as envOct and envTime. Without it both are 0.
        f.envOct = o.number("env", 0, 0);
        f.envTime = o.has("env") ? o.number("env", 0, 1) : 0;
        f.gainDb = o.number("gain", 0);
        v.filters.push_back(f);
    } else if (key == "formant") {
        needWords(line, 4, where, "formant <hz> <q> <gain dB>");
        v.formants.push_back({num(1), num(2), num(3)});
    } else if (key == "wander") {
        needWords(line, 4, where, "wander <gain|cutoff|pitch> <rate> <depth>");
        synth::Wander w{num(2), num(3)};
        // A later wander line for the same target replaces the earlier one.
        if (line.words[1] == "gain")
            v.wanderGain = w;
        else if (line.words[1] == "cutoff")
            v.wanderCutoff = w;
        else if (line.words[1] == "pitch")
            v.wanderPitch = w;
        else
            fail(where, "wander what? gain, cutoff or pitch");
    } else if (key == "gain" || key == "drive" || key == "freq" || key == "dur" || key == "velocity" ||
               key == "pan") {
        // Only "gain" is converted from dB. The other settings are stored as written.
        needWords(line, 2, where, "<setting> <value>");
        const double x = num(1);
        if (key == "gain") v.gain = dbToGain(x);
        if (key == "drive") v.drive = x;
        if (key == "freq") v.freq = x;
        if (key == "dur") v.dur = x;
        if (key == "velocity") v.velocity = x;
        if (key == "pan") v.pan = x;
    } else {
        fail(where, "unknown voice setting '" + key + "'");
    }
}

void Bank::read(const fs::path& file) {
    readText(readAll(file), file.string());
}

// Outside a block, a line must open one as "<kind> <name>". Inside, lines go to that block's
// reader until "end". files_ collects every file name read, for errors that have no line of their
// own.
void Bank::readText(const std::string& text, const std::string& file) {
    enum { None, InVoice, InGroup, InKit, InSound } block = None;
    std::string name, opened;
    files_ += (files_.empty() ? "" : ", ") + file;
    for (const TextLine& line : splitLines(text)) {
        const std::string where = file + ":" + std::to_string(line.number);
        const std::string& key = line.words[0];
        if (block == None) {
            if (key != "voice" && key != "group" && key != "kit" && key != "sound")
                fail(where, "expected voice, group, kit or sound, found '" + key + "'");
            if (line.words.size() != 2) fail(where, "expected: " + key + " <name>");
            name = line.words[1];
            opened = where;
            bool taken = false;
            if (key == "voice") {
                block = InVoice;
                // Names are unique for each kind across all files read into this bank, so reading
                // one file twice fails. A group and a voice may share a name, and place then uses
                // the group.
                taken = !voices_.emplace(name, synth::Voice{}).second;
                voices_[name].name = name;
            } else if (key == "group") {
                block = InGroup;
                taken = !groups_.emplace(name, Group{}).second;
            } else if (key == "kit") {
                block = InKit;
                taken = !kits_.emplace(name, std::map<std::string, KitPiece>{}).second;
            } else {
                block = InSound;
                taken = !sounds_.emplace(name, SoundDef{}).second;
            }
            if (taken) fail(where, key + " '" + name + "' is defined twice");
            continue;
        }
        // "end" is tested before the block's reader runs, so no block can use it as a setting.
        if (key == "end") {
            if (line.words.size() != 1) fail(where, "'end' stands alone");
            block = None;
            continue;
        }
        if (block == InVoice) {
            readVoiceLine(voices_[name], line, where);
        } else if (block == InGroup) {
            if (key != "at" && key != "scatter" && key != "repeat")
                fail(where, "a group holds at, scatter and repeat lines");
            groups_[name].events.push_back(readPlacement(line, where));
        } else if (block == InKit) {
            needWords(line, 2, where, "<key> <voice> [freq <hz>] [gain <dB>]");
            Options o(line, 2, where, {{"freq", 1}, {"gain", 1}});
            // A kit maps a line's first word to a voice with an optional freq and gain in dB.
            // Repeating a key replaces its entry.
            kits_[name][key] = {line.words[1], o.number("freq", 0), o.number("gain", 0)};
        } else {
            SoundDef& s = sounds_[name];
            auto num = [&](size_t i) { return parseNumber(line.words.at(i), where); };
            if (key == "at" || key == "scatter" || key == "repeat") {
                s.events.push_back(readPlacement(line, where));
            } else if (key == "bed") {
                s.beds.push_back(readPlacement(line, where));
            } else if (key == "rate") {
                needWords(line, 2, where, "rate <44100 or 22050>");
                s.rate = static_cast<int>(num(1));
                if (s.rate != 44100 && s.rate != 22050) fail(where, "rate is 44100 or 22050");
            } else if (key == "length") {
                needWords(line, 2, where, "length <seconds>");
                s.length = num(1);
                // A length must lie in (0, 600] seconds.
                if (s.length <= 0 || s.length > 600) fail(where, "length out of range");
            } else if (key == "peak") {
                needWords(line, 2, where, "peak <dBFS>");
                s.peakDb = num(1);
            } else if (key == "rms") {
                needWords(line, 2, where, "rms <dBFS>");
                s.rmsDb = num(1);
                // render aims at rms only when rmsDb is below 0, which every rms line ensures.
                if (s.rmsDb >= 0) fail(where, "rms is below 0 dBFS");
            } else if (key == "seed") {
                needWords(line, 2, where, "seed <number>");
                s.seed = static_cast<uint64_t>(num(1));
            } else if (key == "loop") {
                s.loop = true;
                Options o(line, 1, where, {{"crossfade", 1}});
                // Without a value, crossfade keeps its current setting.
                s.crossfade = o.number("crossfade", s.crossfade);
            } else if (key == "fade") {
                needWords(line, 3, where, "fade <in seconds> <out seconds>");
                s.fadeIn = num(1), s.fadeOut = num(2);
            } else if (key == "reverb") {
                needWords(line, 4, where, "reverb <wet> <size> <damping>");
                s.reverb.wet = num(1), s.reverb.size = num(2), s.reverb.damp = num(3);
            } else if (key == "highpass") {
                needWords(line, 2, where, "highpass <hz>");
                s.highpass = num(1);
            } else if (key == "lowpass") {
                needWords(line, 2, where, "lowpass <hz>");
                s.lowpass = num(1);
            } else {
                fail(where, "unknown sound setting '" + key + "'");
            }
        }
    }
    // A block still open at the end of the text fails at the line that opened it.
    if (block != None) fail(opened, "'" + name + "' has no 'end'");
}

// Reports a missing voice at the placement that named it.
const synth::Voice& Bank::voice(const std::string& name, const std::string& where) const {
    auto it = voices_.find(name);
    if (it == voices_.end()) fail(where, "no voice named '" + name + "'");
    return it->second;
}

const std::map<std::string, KitPiece>& Bank::kit(const std::string& name, const std::string& where) const {
    auto it = kits_.find(name);
    if (it == kits_.end()) fail(where, "no kit named '" + name + "'");
    return it->second;
}

// A sound has no line of its own, so the error names every file read into the bank.
const SoundDef& Bank::sound(const std::string& name) const {
    auto it = sounds_.find(name);
    if (it == sounds_.end()) throw ContentError(files_, "no sound named '" + name + "'");
    return it->second;
}

void Bank::place(const Placement& p, double offset, double transpose, double gainDb, int depth,
                 synth::Rng& rng, const SoundDef& def, std::vector<std::pair<double, synth::Note>>& notes,
                 std::vector<const synth::Voice*>& voices) const {
    if (depth > 8) fail(p.where, "groups nest too deep (a group inside itself?)");
    std::vector<double> times;
    if (p.kind == Placement::At) {
        times.push_back(p.time);
    } else if (p.kind == Placement::Scatter) {
        // Scatter splits [time, to] into count equal slices and puts one note at a random point in
        // each, so "scatter x 4 0 2" places one note in each half second. A count of 0 gives no
        // notes.
        const double slice = p.count > 0 ? (p.to - p.time) / p.count : 0;
        for (int i = 0; i < p.count; ++i)
            times.push_back(p.time + (i + rng.unit()) * slice);
    } else {
        for (int i = 0; i < p.count; ++i)
            times.push_back(p.time + i * p.interval);
    }
    // The group lookup comes first, so a group shadows a voice with the same name.
    const auto group = groups_.find(p.target);
    for (double t : times) {
        // Jitter can pull a time below 0, so it is clamped to the start.
        const double at = std::max(0.0, offset + t + p.jitter.draw(rng));
        const double semis = transpose + p.pitch.draw(rng);
        const double db = gainDb + p.gain.draw(rng);
        if (group != groups_.end()) {
            for (const Placement& inner : group->second.events)
                place(inner, at, semis, db, depth + 1, rng, def, notes, voices);
            continue;
        }
        const synth::Voice& v = voice(p.target, p.where);
        synth::Note note;
        // Semitones scale the frequency by 2^(semis/12): +12 doubles it and -12 halves it.
        note.freq = (p.freq.given ? p.freq.draw(rng) : v.freq) * std::pow(2.0, semis / 12.0);
        note.dur = p.dur.given ? p.dur.draw(rng) : v.dur;
        note.gain = dbToGain(db);
        note.velocity = p.vel.given ? p.vel.draw(rng) : 1.0;
        // Each note draws its seed from the shared rng in placement order. Editing or reordering a
        // line therefore changes the randomness of every later note, while the same text and seed
        // render the same sound.
        note.seed = rng.next();
        notes.push_back({at, note});
        voices.push_back(&v);
    }
}

// Sizes the sound as n = round(length × rate) samples, so 2.5 s at 22050 gives 55125. For a loop,
// `fade` is the crossfade length in samples, capped at n.
Buffer Bank::render(const std::string& name) const {
    const SoundDef& def = sound(name);
    const int rate = def.rate;
    const size_t n = static_cast<size_t>(std::lround(def.length * rate));
    const size_t fade = def.loop ? std::min(n, static_cast<size_t>(def.crossfade * rate)) : 0;
    synth::Rng rng(def.seed);
    Buffer mix(n, 0.0f);

    // Beds run the whole length; a loop's bed runs on past the end and is crossfaded into
    // its own start.
    Buffer bed(n + fade, 0.0f);
    for (const Placement& p : def.beds) {
        const synth::Voice& v = voice(p.target, p.where);
        synth::Note note;
        note.freq = (p.freq.given ? p.freq.draw(rng) : v.freq) * std::pow(2.0, p.pitch.draw(rng) / 12.0);
        // A bed note lasts the whole bed buffer, including a loop's tail.
        note.dur = static_cast<double>(bed.size()) / rate;
        note.gain = dbToGain(p.gain.draw(rng));
        note.velocity = p.vel.given ? p.vel.draw(rng) : 1.0;
        note.seed = rng.next();
        const Buffer b = synth::renderVoice(v, note, rate);
        for (size_t k = 0; k < bed.size() && k < b.size(); ++k)
            bed[k] += b[k];
    }
    for (size_t k = 0; k < n; ++k)
        mix[k] = bed[k];
    // An equal-power crossfade: the tail past n fades out by cosine while the start fades in by
    // sine, so near k=0 the sound mostly continues from its own end. The half-sample offset keeps
    // both gains off exactly 0 and 1.
    for (size_t k = 0; k < fade; ++k) {
        const double x = (static_cast<double>(k) + 0.5) / static_cast<double>(fade);
        const double in = std::sin(x * 1.5707963267948966), out = std::cos(x * 1.5707963267948966);
        mix[k] = static_cast<float>(bed[k] * in + bed[n + k] * out);
    }

    // Notes; a loop's notes that ring past the end carry on at its start.
    std::vector<std::pair<double, synth::Note>> notes;
    std::vector<const synth::Voice*> voices;
    for (const Placement& p : def.events)
        place(p, 0, 0, 0, 0, rng, def, notes, voices);
    for (size_t i = 0; i < notes.size(); ++i) {
        const Buffer b = synth::renderVoice(*voices[i], notes[i].second, rate);
        const size_t start = static_cast<size_t>(std::lround(notes[i].first * rate));
        for (size_t k = 0; k < b.size(); ++k) {
            size_t at = start + k;
            // A loop wraps notes modulo n into its start. Other sounds cut a note off at the end.
            if (def.loop) {
                at %= n;
            } else if (at >= n) {
                break;
            }
            mix[at] += b[k];
        }
    }

    // The whole sound: filters and the room (round the loop for a loop).
    if (def.highpass > 0)
        synth::filterBuffer(mix, synth::FilterType::Highpass, def.highpass, 0.707, rate, def.loop);
    if (def.lowpass > 0)
        synth::filterBuffer(mix, synth::FilterType::Lowpass, def.lowpass, 0.707, rate, def.loop);
    // The room's left and right outputs are averaged and added to the dry mix, so the sound stays
    // mono.
    if (def.reverb.wet > 0) {
        Buffer left(n, 0.0f), right(n, 0.0f);
        synth::addReverb(mix, def.reverb, rate, left, right, def.loop);
        for (size_t k = 0; k < n; ++k)
            mix[k] += 0.5f * (left[k] + right[k]);
    }

    // Only sounds that don't loop get raised-cosine fades. The gain is 0 on the first sample, and
    // the fade-out mirrors it so the last sample is 0.
    if (!def.loop) {
        const size_t in = std::min(n, static_cast<size_t>(def.fadeIn * rate));
        const size_t out = std::min(n, static_cast<size_t>(def.fadeOut * rate));
        for (size_t k = 0; k < in; ++k)
            mix[k] *= static_cast<float>(0.5 - 0.5 * std::cos(3.141592653589793 * k / in));
        for (size_t k = 0; k < out; ++k)
            mix[n - 1 - k] *= static_cast<float>(0.5 - 0.5 * std::cos(3.141592653589793 * k / out));
    }
    const float peak = synth::peakOf(mix);
    // A silent mix fails here instead of dividing by a zero peak.
    if (peak <= 0) throw ContentError(files_, "sound '" + name + "' is silent");
    float scale = static_cast<float>(dbToGain(def.peakDb)) / peak;
    // With an rms target, peakDb is ignored, and the scale aims at the rms target but is capped so
    // the peak stays at -1 dBFS. If the rms target asks for ×2 and the ceiling allows only ×1.5,
    // the mix is scaled by 1.5.
    if (def.rmsDb < 0) {
        double sum = 0;
        for (float v : mix)
            sum += static_cast<double>(v) * v;
        const double rms = std::sqrt(sum / static_cast<double>(mix.size()));
        scale = static_cast<float>(std::min(dbToGain(def.rmsDb) / rms, dbToGain(-1.0) / peak));
    }
    for (float& s : mix)
        s *= scale;
    return mix;
}

}  // namespace content::sound
