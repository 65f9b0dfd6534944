/*
 * Turns a line-based text score into a looping stereo Music. parseScore reads the score's
 * settings, its tracks bound to voices or kits of the Bank, its step patterns, its parts with
 * chord bars and written notes, and a form listing parts in playing order, checking bar lengths as
 * it goes. renderScore walks the form and turns notes and pattern steps over each part's chords
 * into Jobs, drawing jitter from one seeded Rng in a fixed order. Two threads render the Jobs into
 * buffers that wrap at the end. Reverb, a high-pass, the limiter and normalisation to peakDb
 * follow.
 */
#include "Score.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <map>
#include <thread>

#include "ContentError.h"

namespace content::sound {

using synth::Buffer;

namespace {

// Marked noreturn, so callers such as trackNamed need no return after it.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw ContentError(where, what);
}

// Tolerance for beat positions and bar sums, which can be inexact fractions such as thirds of a
// bar.
constexpr double kEps = 1e-6;

// none is true for the symbol N and for a default Chord. tones holds semitones above root.
struct Chord {
    bool none = true;
    int root = 0;  // pitch class
    std::vector<int> tones;
    int bass = -1;  // pitch class after a slash
};

// beat and len are in beats from the start of the part.
struct ChordSlot {
    double beat, len;
    Chord chord;
};

// beat and dur are in beats from the part start. vel is the dynamic in force when the note was
// written, and tie joins the note to an equal next one.
struct NoteEvent {
    double beat, dur;
    std::vector<int> midi;  // empty: a rest
    double vel;
    bool tie;
};

// One cell of a pattern: '.' is a rest, '-' holds the sound before it, and otherwise items holds
// the '+'-separated names. A trailing '!' sets accent to 1.25 and '?' sets it to 0.55.
struct Step {
    bool rest = false, hold = false;
    std::vector<std::string> items;
    double accent = 1;
};

struct Pattern {
    int steps = 8, bars = 1;
    std::vector<Step> cells;
};

// A track's content in one part, either a pattern with its options or written notes. inherited
// marks content copied by 'like', and the first line for the track in the new part replaces it
// whole. beats and barFill let the parser check bar lengths. dyn applies to the following notes
// and is mf by default.
struct TrackPart {
    bool inherited = false;
    bool isPattern = false;
    std::string pattern;
    int oct = -100;  // -100: the track's
    int from = -1;   // lowest note of a close voicing, or -1
    double vel = 1;
    std::vector<NoteEvent> notes;
    double beats = 0;    // written so far
    double barFill = 0;  // beats in the bar being written
    double dyn = 0.8;
    std::string where;
};

// bars counts the bars written on chords lines and sets the part's length for every track.
// chordsInherited works for the chords as TrackPart::inherited does for a track.
struct Part {
    std::vector<ChordSlot> chords;
    int bars = 0;
    double chordFill = 0;
    bool chordsInherited = false;
    std::map<std::string, TrackPart> tracks;
    std::string where;
};

// Track settings from a track line. kit is true when the instrument names a kit of the bank rather
// than a voice.
struct Track {
    std::string name, instrument;
    bool kit = false;
    double gainDb = 0, pan = 0, send = 0.2, gate = 0.92, vel = 0.85, human = 0.006;
    int oct = 4;
};

// Defaults apply when the score leaves a line out. Each entry of form pairs a part name with the
// line that named it, for error messages.
struct Score {
    double tempo = 100;
    int meter = 4;
    double swing = 0;
    uint64_t seed = 1;
    double peakDb = -8;
    double limitDb = 0;
    double quality = 0.4;
    synth::RoomDef reverb;
    std::vector<Track> tracks;
    std::map<std::string, Pattern> patterns;
    std::map<std::string, Part> parts;
    std::vector<std::pair<std::string, std::string>> form;  // part, where
};

// Natural pitch classes for lower-case letters only, and -1 for anything else.
int pitchClass(char letter) {
    switch (letter) {
        case 'c':
            return 0;
        case 'd':
            return 2;
        case 'e':
            return 4;
        case 'f':
            return 5;
        case 'g':
            return 7;
        case 'a':
            return 9;
        case 'b':
            return 11;
        default:
            return -1;
    }
}

// "c5", "f#4", "bb3", "eb5" -> MIDI note (c4 = 60).
int parsePitch(const std::string& s, const std::string& where) {
    // A pitch is a letter, an optional '#' or 'b', then a whole octave from 0 to 8. f#4 gives 12 *
    // 5 + 5 + 1 = 66, and eb5 gives 72 + 4 - 1 = 75.
    if (s.empty()) fail(where, "empty note");
    const int pc = pitchClass(static_cast<char>(std::tolower(static_cast<unsigned char>(s[0]))));
    if (pc < 0) fail(where, "not a note: '" + s + "'");
    size_t i = 1;
    int accidental = 0;
    if (i < s.size() && s[i] == '#')
        accidental = 1, ++i;
    else if (i + 1 < s.size() && s[i] == 'b')
        accidental = -1, ++i;
    if (i >= s.size()) fail(where, "note '" + s + "' needs an octave");
    const double octave = parseNumber(s.substr(i), where);
    if (octave != std::floor(octave) || octave < 0 || octave > 8) fail(where, "bad octave in '" + s + "'");
    return 12 * (static_cast<int>(octave) + 1) + pc + accidental;
}

Chord parseChord(const std::string& symbol, const std::string& where) {
    // The root must be an upper-case A to G with an optional # or b, and the rest must be a listed
    // quality. A bass after '/' takes either case and one optional # or b; any other second
    // character adds 100, which the pc > 20 check rejects. Example: Bbm7/F gives root 10, tones 0
    // 3 7 10 and bass 5.
    Chord c;
    if (symbol == "N") return c;
    c.none = false;
    std::string s = symbol;
    if (const auto slash = s.find('/'); slash != std::string::npos) {
        const std::string bass = s.substr(slash + 1);
        s = s.substr(0, slash);
        if (bass.empty()) fail(where, "chord '" + symbol + "' has nothing after '/'");
        int pc = pitchClass(static_cast<char>(std::tolower(static_cast<unsigned char>(bass[0]))));
        if (pc < 0 || bass.size() > 2) fail(where, "bad bass note in '" + symbol + "'");
        if (bass.size() == 2) pc += bass[1] == '#' ? 1 : bass[1] == 'b' ? -1 : 100;
        if (pc > 20) fail(where, "bad bass note in '" + symbol + "'");
        c.bass = (pc + 12) % 12;
    }
    if (s.empty() || s[0] < 'A' || s[0] > 'G') fail(where, "chord '" + symbol + "' must start with A to G");
    c.root = pitchClass(static_cast<char>(std::tolower(static_cast<unsigned char>(s[0]))));
    size_t i = 1;
    if (i < s.size() && s[i] == '#')
        c.root += 1, ++i;
    else if (i < s.size() && s[i] == 'b')
        c.root -= 1, ++i;
    c.root = (c.root + 12) % 12;
    // Intervals are in semitones above the root; 14 is the ninth, an octave above 2.
    static const std::map<std::string, std::vector<int>> qualities = {
        {"", {0, 4, 7}},
        {"m", {0, 3, 7}},
        {"7", {0, 4, 7, 10}},
        {"maj7", {0, 4, 7, 11}},
        {"m7", {0, 3, 7, 10}},
        {"dim", {0, 3, 6}},
        {"dim7", {0, 3, 6, 9}},
        {"aug", {0, 4, 8}},
        {"sus2", {0, 2, 7}},
        {"sus4", {0, 5, 7}},
        {"6", {0, 4, 7, 9}},
        {"m6", {0, 3, 7, 9}},
        {"add9", {0, 4, 7, 14}},
        {"madd9", {0, 3, 7, 14}},
        {"9", {0, 4, 7, 10, 14}},
        {"m9", {0, 3, 7, 10, 14}},
        {"maj9", {0, 4, 7, 11, 14}},
        {"7sus4", {0, 5, 7, 10}},
        {"m7b5", {0, 3, 6, 10}},
    };
    const auto q = qualities.find(s.substr(i));
    if (q == qualities.end()) fail(where, "unknown chord '" + symbol + "'");
    c.tones = q->second;
    return c;
}

// The MIDI notes of a chord for a pattern, lowest first.
std::vector<int> chordNotes(const Chord& c, int oct, int from) {
    // Without from, the tones stack on the root in octave oct, so C major in oct 4 gives 60, 64,
    // 67. With from, each tone's pitch class takes the lowest MIDI note at or above from, so C
    // major from 64 gives 72, 64, 67, sorted to 64, 67, 72.
    std::vector<int> notes;
    const int root = 12 * (oct + 1) + c.root;
    for (int t : c.tones) {
        if (from < 0) {
            notes.push_back(root + t);
        } else {
            const int pc = (c.root + t) % 12;
            int m = from + ((pc - from % 12) + 12) % 12;
            notes.push_back(m);
        }
    }
    std::sort(notes.begin(), notes.end());
    notes.erase(std::unique(notes.begin(), notes.end()), notes.end());
    return notes;
}

const Track& trackNamed(const Score& score, const std::string& name, const std::string& where) {
    for (const Track& t : score.tracks)
        if (t.name == name) return t;
    fail(where, "no track named '" + name + "'");
}

void readChords(Part& part, const std::vector<std::string>& words, int meter, const std::string& where) {
    // The first chords line of a 'like' part drops the inherited chords, and later chords lines in
    // the same part append bars. Bars are separated by '|', and each bar is split evenly among its
    // symbols. '.' lengthens the chord before it, even across a bar line. With meter 4, 'C . G Am'
    // gives C at beat 0 for 2 beats, G at 2 and Am at 3. A '|' with nothing before it makes an
    // empty bar and fails.
    if (part.chordsInherited) {
        part.chords.clear();
        part.bars = 0;
        part.chordFill = 0;
        part.chordsInherited = false;
    }
    std::vector<std::string> bar;
    auto flush = [&]() {
        if (bar.empty()) fail(where, "an empty bar of chords");
        const double len = static_cast<double>(meter) / static_cast<double>(bar.size());
        for (size_t i = 0; i < bar.size(); ++i) {
            const double beat = part.bars * meter + static_cast<double>(i) * len;
            if (bar[i] == ".") {
                if (part.chords.empty()) fail(where, "'.' continues a chord, but none came before");
                part.chords.back().len += len;
            } else {
                part.chords.push_back({beat, len, parseChord(bar[i], where)});
            }
        }
        ++part.bars;
        bar.clear();
    };
    for (const std::string& w : words) {
        if (w == "|")
            flush();
        else
            bar.push_back(w);
    }
    if (!bar.empty()) flush();
}

void readNotes(TrackPart& tp, const std::vector<std::string>& words, int meter, const std::string& where) {
    static const std::map<std::string, double> dynamics = {{"!pp", 0.35}, {"!p", 0.5},  {"!mp", 0.65},
                                                           {"!mf", 0.8},  {"!f", 0.92}, {"!ff", 1.0}};
    // A token is pitches joined by '+' (or 'r' for a rest), then an optional ':beats', then an
    // optional trailing '~'. Without ':beats' the length repeats the last one, carried over from
    // earlier lines of the same track. With meter 4, 'c4:3 e4:1~ | e4:4' writes C for 3 beats and
    // a single E of 5 beats across the bar line.
    double lastDur = 1;
    if (!tp.notes.empty()) lastDur = tp.notes.back().dur;
    for (const std::string& w : words) {
        if (w == "|") {
            if (std::fabs(tp.barFill - meter) > kEps)
                fail(where,
                     "a bar of " + std::to_string(tp.barFill) + " beats instead of " + std::to_string(meter));
            tp.barFill = 0;
            continue;
        }
        if (w[0] == '!') {
            const auto d = dynamics.find(w);
            if (d == dynamics.end()) fail(where, "unknown dynamic '" + w + "' (!pp !p !mp !mf !f !ff)");
            tp.dyn = d->second;
            continue;
        }
        std::string token = w;
        bool tie = false;
        if (token.back() == '~') tie = true, token.pop_back();
        std::string pitches = token;
        double dur = lastDur;
        if (const auto colon = token.find(':'); colon != std::string::npos) {
            pitches = token.substr(0, colon);
            dur = parseNumber(token.substr(colon + 1), where);
            if (dur <= 0) fail(where, "a note must last longer than 0 beats");
        }
        lastDur = dur;
        NoteEvent e{tp.beats, dur, {}, tp.dyn, tie};
        if (pitches != "r") {
            size_t start = 0;
            while (start <= pitches.size()) {
                size_t plus = pitches.find('+', start);
                if (plus == std::string::npos) plus = pitches.size();
                e.midi.push_back(parsePitch(pitches.substr(start, plus - start), where));
                start = plus + 1;
            }
        }
        // A tie from the note before lengthens it instead of striking again.
        if (!tp.notes.empty() && tp.notes.back().tie && !e.midi.empty() && tp.notes.back().midi == e.midi) {
            tp.notes.back().dur += dur;
            tp.notes.back().tie = tie;
        } else {
            tp.notes.push_back(e);
        }
        tp.beats += dur;
        tp.barFill += dur;
        // The check comes after counting, so a note that ends past the bar line fails. A tie split
        // at the bar is the way across.
        if (tp.barFill > meter + kEps)
            fail(where, "a note runs over the bar line ('" + w + "'); tie it with '~'");
    }
}

Score parseScore(const std::string& text, const std::string& file, const Bank& bank) {
    Score score;
    std::string partName;
    // Lines are read in order, so tracks and patterns must be defined before a part line uses
    // them. A line whose key ends in ':' belongs to the most recent 'part' line.
    for (const TextLine& line : splitLines(text)) {
        const std::string where = file + ":" + std::to_string(line.number);
        const std::string& key = line.words[0];
        auto num = [&](size_t i) {
            if (i >= line.words.size()) fail(where, "'" + key + "' needs more values");
            return parseNumber(line.words[i], where);
        };
        if (key.back() == ':') {
            if (partName.empty()) fail(where, "'" + key + "' outside a part");
            Part& part = score.parts[partName];
            const std::string name = key.substr(0, key.size() - 1);
            const std::vector<std::string> rest(line.words.begin() + 1, line.words.end());
            if (name == "chords") {
                readChords(part, rest, score.meter, where);
                continue;
            }
            const Track& track = trackNamed(score, name, where);
            TrackPart& tp = part.tracks[name];
            // The first line for an inherited track replaces the copy, and later lines for the
            // same track in this part add to it.
            if (tp.inherited) tp = TrackPart{};
            tp.where = where;
            if (!rest.empty() && rest[0] == "pattern") {
                if (rest.size() < 2)
                    fail(where, "expected: pattern <name> [oct <n>] [from <note>] [vel <v>]");
                if (!score.patterns.count(rest[1])) fail(where, "no pattern named '" + rest[1] + "'");
                tp.isPattern = true;
                tp.pattern = rest[1];
                // Options follow the pattern name as name-value pairs. A name without a value
                // fails before it is read.
                for (size_t i = 2; i < rest.size(); i += 2) {
                    if (i + 1 >= rest.size()) fail(where, "'" + rest[i] + "' needs a value");
                    if (rest[i] == "oct")
                        tp.oct = static_cast<int>(parseNumber(rest[i + 1], where));
                    else if (rest[i] == "from")
                        tp.from = parsePitch(rest[i + 1], where);
                    else if (rest[i] == "vel")
                        tp.vel = parseNumber(rest[i + 1], where);
                    else
                        fail(where, "unknown pattern option '" + rest[i] + "'");
                }
            } else {
                if (track.kit) fail(where, "drum tracks play patterns");
                if (tp.isPattern) fail(where, "this track already plays a pattern in this part");
                readNotes(tp, rest, score.meter, where);
            }
        } else if (key == "tempo") {
            score.tempo = num(1);
            if (score.tempo < 20 || score.tempo > 300) fail(where, "tempo out of range");
        } else if (key == "meter") {
            score.meter = static_cast<int>(num(1));
            if (score.meter < 1 || score.meter > 12) fail(where, "meter out of range");
        } else if (key == "swing") {
            score.swing = num(1);
        } else if (key == "seed") {
            score.seed = static_cast<uint64_t>(num(1));
        } else if (key == "peak") {
            score.peakDb = num(1);
        } else if (key == "limit") {
            score.limitDb = num(1);
        } else if (key == "quality") {
            score.quality = num(1);
        } else if (key == "reverb") {
            score.reverb.wet = num(1), score.reverb.size = num(2), score.reverb.damp = num(3);
        } else if (key == "track") {
            if (line.words.size() < 3) fail(where, "expected: track <name> <instrument> [options]");
            Track t;
            t.name = line.words[1];
            t.instrument = line.words[2];
            t.kit = bank.hasKit(t.instrument);
            if (!t.kit && !bank.hasVoice(t.instrument))
                fail(where, "no voice or kit named '" + t.instrument + "'");
            // Options come in pairs. A trailing name without a value fails inside num.
            for (size_t i = 3; i < line.words.size(); i += 2) {
                const std::string& o = line.words[i];
                const double v = num(i + 1);
                if (o == "gain")
                    t.gainDb = v;
                else if (o == "pan")
                    t.pan = v;
                else if (o == "send")
                    t.send = v;
                else if (o == "gate")
                    t.gate = v;
                else if (o == "vel")
                    t.vel = v;
                else if (o == "human")
                    t.human = v;
                else if (o == "oct")
                    t.oct = static_cast<int>(v);
                else
                    fail(where, "unknown track option '" + o + "'");
            }
            for (const Track& other : score.tracks)
                if (other.name == t.name) fail(where, "track '" + t.name + "' is defined twice");
            score.tracks.push_back(t);
        } else if (key == "pattern") {
            // pattern <name> <steps per bar> [bars <n>] : <steps...>
            const auto colon = std::find(line.words.begin(), line.words.end(), ":");
            // words[3] is either 'bars', with the count in words[4], or already the ':'.
            if (line.words.size() < 4 || colon == line.words.end())
                fail(where, "expected: pattern <name> <steps per bar> [bars <n>] : <steps>");
            Pattern p;
            p.steps = static_cast<int>(num(2));
            if (line.words[3] == "bars") p.bars = static_cast<int>(num(4));
            if (p.steps < 1 || p.steps > 64 || p.bars < 1 || p.bars > 16)
                fail(where, "pattern size out of range");
            for (auto it = colon + 1; it != line.words.end(); ++it) {
                Step s;
                std::string w = *it;
                // '|' may separate bars for the reader but is not a step. The cell count must come
                // to steps * bars.
                if (w == "|") continue;
                if (w == ".")
                    s.rest = true;
                else if (w == "-")
                    s.hold = true;
                else {
                    if (w.back() == '!')
                        s.accent = 1.25, w.pop_back();
                    else if (w.back() == '?')
                        s.accent = 0.55, w.pop_back();
                    size_t start = 0;
                    while (start <= w.size()) {
                        size_t plus = w.find('+', start);
                        if (plus == std::string::npos) plus = w.size();
                        s.items.push_back(w.substr(start, plus - start));
                        if (s.items.back().empty()) fail(where, "empty step item in '" + *it + "'");
                        start = plus + 1;
                    }
                }
                p.cells.push_back(s);
            }
            if (static_cast<int>(p.cells.size()) != p.steps * p.bars)
                fail(where, "pattern has " + std::to_string(p.cells.size()) + " steps instead of " +
                                std::to_string(p.steps * p.bars));
            if (!score.patterns.emplace(line.words[1], p).second) fail(where, "pattern defined twice");
        } else if (key == "part") {
            if (line.words.size() != 2 && !(line.words.size() == 4 && line.words[2] == "like"))
                fail(where, "expected: part <name> [like <part>]");
            partName = line.words[1];
            if (score.parts.count(partName)) fail(where, "part '" + partName + "' is defined twice");
            Part part;
            // 'like' copies the base part's chords, bars and tracks and marks them inherited, so a
            // line in the new part replaces only what it names.
            if (line.words.size() == 4) {
                const auto base = score.parts.find(line.words[3]);
                if (base == score.parts.end())
                    fail(where, "no part named '" + line.words[3] + "' before this");
                part = base->second;
                part.chordsInherited = true;
                for (auto& [name, tp] : part.tracks)
                    tp.inherited = true;
            }
            part.where = where;
            score.parts[partName] = part;
        } else if (key == "form") {
            for (size_t i = 1; i < line.words.size(); ++i)
                score.form.push_back({line.words[i], where});
        } else {
            fail(where, "unknown score line '" + key + "'");
        }
    }
    if (score.form.empty()) fail(file, "the score has no form");
    // Only parts named in the form are checked. Each needs a chords line, and each track with
    // written notes must end on a bar line and fill exactly the part's bars. Pattern tracks are
    // skipped, since they repeat to fill the part.
    for (const auto& [name, where] : score.form) {
        const auto it = score.parts.find(name);
        if (it == score.parts.end()) fail(where, "no part named '" + name + "'");
        const Part& part = it->second;
        if (part.bars == 0) fail(part.where, "part '" + name + "' has no chords line (use N for none)");
        for (const auto& [track, tp] : part.tracks) {
            if (tp.isPattern) continue;
            if (std::fabs(tp.barFill) > kEps)
                fail(tp.where, "track '" + track + "' ends in the middle of a bar");
            if (std::fabs(tp.beats - part.bars * score.meter) > kEps)
                fail(tp.where, "track '" + track + "' has " + std::to_string(tp.beats / score.meter) +
                                   " bars in part '" + name + "' of " + std::to_string(part.bars));
        }
    }
    return score;
}

// One note to render: voice points into the bank, and track indexes both score.tracks and the pan
// gains.
struct Job {
    const synth::Voice* voice;
    synth::Note note;
    double time;  // seconds from the start of the loop
    size_t track;
};

// Slots are half-open, [beat, beat + len), with kEps tolerance. A beat after the last chord gets
// nullptr.
const Chord* chordAt(const Part& part, double beat) {
    for (const ChordSlot& s : part.chords)
        if (beat >= s.beat - kEps && beat < s.beat + s.len - kEps) return &s.chord;
    return nullptr;
}

// Equal temperament with MIDI 69 at 440 Hz, so 60 gives about 261.6 Hz.
double midiToHz(double m) {
    return 440.0 * std::pow(2.0, (m - 69.0) / 12.0);
}

// Peaks above the level `limitDb` below the highest are pulled down smoothly (a look-ahead
// limiter). It runs round the loop once before the pass that counts, so that it joins.
void limit(Buffer& left, Buffer& right, double limitDb, int rate) {
    // A limitDb of 0 or less turns the limiter off. The threshold is limitDb below the louder
    // channel's peak, so a peak of 0.8 and limitDb 6 give about 0.4. At 44100 Hz the look-ahead is
    // 176 samples, half is 88, and the gain recovers toward 1 with a time constant of 0.12 s.
    if (limitDb <= 0) return;
    const size_t n = left.size();
    const float peak = std::max(synth::peakOf(left), synth::peakOf(right));
    const float threshold = static_cast<float>(peak * synth::dbToGain(-limitDb));
    const size_t look = std::max<size_t>(2, static_cast<size_t>(0.004 * rate));
    const size_t half = look / 2;
    const double recover = 1 - std::exp(-1.0 / (0.12 * rate));
    // The gain a sample needs, for positions counted on past the end of the loop.
    auto need = [&](size_t k) {
        const size_t i = k % n;
        const float a = std::max(std::fabs(left[i]), std::fabs(right[i]));
        return a > threshold ? threshold / a : 1.0f;
    };
    std::vector<float> out(n, 1.0f);
    // The deque keeps needs in rising order, so its front is the smallest need in the window
    // ahead. g drops straight to that minimum, which lowers the gain before a peak arrives, and
    // otherwise recovers toward 1.
    std::deque<std::pair<size_t, float>> window;  // smallest need in [k, k + look]
    std::vector<float> recent(look, 1.0f);        // the last `look` gains
    double g = 1, sum = static_cast<double>(look);
    size_t next = 0;  // next position pushed into the window
    // k runs twice round the loop plus half a window, and only the second lap is written. The
    // state at the seam therefore matches the state at the start of the lap.
    for (size_t k = 0; k < 2 * n + half; ++k) {
        for (; next <= k + look; ++next) {
            const float v = need(next);
            while (!window.empty() && window.back().second >= v)
                window.pop_back();
            window.push_back({next, v});
        }
        while (window.front().first < k)
            window.pop_front();
        g = std::min<double>(window.front().second, g + (1 - g) * recover);
        sum += g - recent[k % look];
        recent[k % look] = static_cast<float>(g);
        // The average of the last `look` gains is centred half a window back.
        if (k >= n + half && k - half < 2 * n) {
            const size_t j = k - half;
            // Taking the min with the gain at j keeps the smoothed gain no higher than what sample
            // j needs, since that gain is at most need(j).
            out[j - n] = std::min(static_cast<float>(sum / static_cast<double>(look)), recent[j % look]);
        }
    }
    for (size_t k = 0; k < n; ++k) {
        left[k] *= out[k];
        right[k] *= out[k];
    }
}

}  // namespace

Music renderScore(const std::string& text, const std::string& file, const Bank& bank) {
    // Jobs are made in a fixed order (form order, then score.tracks order, then notes or steps),
    // and every random draw follows that order, so one seed always gives the same jobs.
    const Score score = parseScore(text, file, bank);
    Music music;
    const int rate = music.rate;
    const double beatSeconds = 60.0 / score.tempo;

    // Every note of the piece, in a fixed order.
    std::vector<Job> jobs;
    synth::Rng rng(score.seed);
    double partStart = 0;  // beats
    for (const auto& [name, where] : score.form) {
        const Part& part = score.parts.at(name);
        for (size_t ti = 0; ti < score.tracks.size(); ++ti) {
            const Track& track = score.tracks[ti];
            const auto found = part.tracks.find(track.name);
            if (found == part.tracks.end()) continue;
            const TrackPart& tp = found->second;
            // beat is counted from the part start. A note exactly on a half beat is delayed by
            // swing halves of a beat, so swing 0.33 at 100 bpm moves it 0.33 * 0.5 * 0.6 = 0.099
            // s. A random shift within plus or minus human seconds follows. The length is
            // shortened by gate to at least 10 ms, and the velocity is jittered by 5 percent
            // either way and clamped to 0.05 to 1.
            auto emit = [&](const synth::Voice& voice, double beat, double beats, double freq, double vel,
                            double gainDb) {
                double t = (partStart + beat) * beatSeconds;
                const double inBeat = beat - std::floor(beat + kEps);
                if (std::fabs(inBeat - 0.5) < kEps) t += score.swing * 0.5 * beatSeconds;
                t += rng.range(-track.human, track.human);
                synth::Note note;
                note.freq = freq;
                note.dur = std::max(0.01, beats * beatSeconds * track.gate);
                note.velocity = std::clamp(vel * track.vel * rng.range(0.95, 1.05), 0.05, 1.0);
                note.gain = synth::dbToGain(track.gainDb + gainDb);
                note.seed = rng.next();
                jobs.push_back({&voice, note, t, ti});
            };
            if (!tp.isPattern) {
                const synth::Voice& voice = bank.voice(track.instrument, tp.where);
                for (const NoteEvent& e : tp.notes)
                    for (int m : e.midi)
                        emit(voice, e.beat, e.dur, midiToHz(m), e.vel, 0);
                continue;
            }
            const Pattern& pat = score.patterns.at(tp.pattern);
            // Each step covers meter / steps beats, and the pattern's cells repeat, wrapping, over
            // all the part's bars.
            const double stepBeats = static_cast<double>(score.meter) / pat.steps;
            const int totalSteps = part.bars * pat.steps;
            const int oct = tp.oct != -100 ? tp.oct : track.oct;
            for (int s = 0; s < totalSteps; ++s) {
                const Step& step = pat.cells[static_cast<size_t>(s % (pat.steps * pat.bars))];
                if (step.rest || step.hold) continue;
                // The '-' cells that follow lengthen this step's sound, even into the next repeat
                // of the pattern, but never past the part's end.
                int length = 1;
                while (s + length < totalSteps &&
                       pat.cells[static_cast<size_t>((s + length) % (pat.steps * pat.bars))].hold)
                    ++length;
                const double beat = s * stepBeats;
                const double inBar = std::fmod(beat, score.meter);
                // Bar downbeats keep full velocity, other whole beats get 0.9 and the rest 0.8.
                // With meter 4 and 8 steps, step 0 gets 1.0, step 2 gets 0.9 and step 1 gets 0.8.
                const double metric = inBar < kEps                                  ? 1.0
                                      : std::fabs(inBar - std::round(inBar)) < kEps ? 0.9
                                                                                    : 0.8;
                const double vel = tp.vel * step.accent * metric;
                if (track.kit) {
                    // Kit items name pieces of the kit. Each piece has its own voice, an optional
                    // fixed frequency (the voice's own otherwise) and a gain in dB.
                    const auto& kit = bank.kit(track.instrument, tp.where);
                    for (const std::string& item : step.items) {
                        const auto piece = kit.find(item);
                        if (piece == kit.end())
                            fail(tp.where, "kit '" + track.instrument + "' has no '" + item + "'");
                        const synth::Voice& voice = bank.voice(piece->second.voice, tp.where);
                        emit(voice, beat, length * stepBeats,
                             piece->second.freq > 0 ? piece->second.freq : voice.freq, vel,
                             piece->second.gainDb);
                    }
                    continue;
                }
                const Chord* chord = chordAt(part, beat);
                // Steps where no chord, or N, is in force make no sound.
                if (!chord || chord->none) continue;
                const std::vector<int> notes = chordNotes(*chord, oct, tp.from);
                const synth::Voice& voice = bank.voice(track.instrument, tp.where);
                for (const std::string& item : step.items) {
                    std::string base = item;
                    int shift = 0;
                    // Each trailing ' raises the item an octave, and each ',' lowers it one.
                    while (!base.empty() && (base.back() == '\'' || base.back() == ',')) {
                        shift += base.back() == '\'' ? 12 : -12;
                        base.pop_back();
                    }
                    std::vector<int> midi;
                    // 'c' plays the whole chord, and 'b' plays its bass (the slash bass, or else
                    // the root) in the track's octave. A number n plays the nth chord note,
                    // counting up through octaves, so with three notes '4' is the first note plus
                    // 12.
                    if (base == "c") {
                        midi = notes;
                    } else if (base == "b") {
                        const int pc = chord->bass >= 0 ? chord->bass : chord->root;
                        midi.push_back(12 * (oct + 1) + pc);
                    } else {
                        const double index = parseNumber(base, tp.where);
                        if (index < 1 || index > 16 || index != std::floor(index))
                            fail(tp.where, "pattern '" + tp.pattern + "' has a bad step '" + item + "'");
                        const size_t i = static_cast<size_t>(index) - 1;
                        midi.push_back(notes[i % notes.size()] + 12 * static_cast<int>(i / notes.size()));
                    }
                    for (int m : midi)
                        emit(voice, beat, length * stepBeats, midiToHz(m + shift), vel, 0);
                }
            }
        }
        // partStart is in beats, so each part starts where the previous one ended.
        partStart += part.bars * score.meter;
    }
    music.seconds = partStart * beatSeconds;
    music.quality = score.quality;
    // n is the loop length in samples. Every buffer below has n samples, and sound that runs past
    // the end wraps to the start.
    const size_t n = static_cast<size_t>(std::lround(music.seconds * rate));

    // Two workers, each mixing its notes into its own left, right and room-send buffers;
    // notes are dealt out by index and the workers' buffers added in a fixed order, so the
    // same score always gives the same samples.
    struct Gains {
        float left, right, send;
    };
    std::vector<Gains> gains;
    for (const Track& track : score.tracks) {
        // Constant-power pan: pan -1 to 1 maps to an angle of 0 to π/2. The scale by √2 makes the
        // centre give gain 1 on both sides, while hard left gives √2 and 0.
        const double angle = (std::clamp(track.pan, -1.0, 1.0) + 1) * 0.7853981633974483;
        gains.push_back({static_cast<float>(std::cos(angle) * 1.41421356),
                         static_cast<float>(std::sin(angle) * 1.41421356), static_cast<float>(track.send)});
    }
    const size_t workers = 2;
    std::vector<std::array<Buffer, 3>> partial(workers);
    std::vector<std::thread> threads;
    for (size_t w = 0; w < workers; ++w) {
        threads.emplace_back([&, w] {
            std::array<Buffer, 3>& out = partial[w];
            for (Buffer& b : out)
                b.assign(n, 0.0f);
            // Worker w renders jobs w, w + 2 and so on. Each worker writes only its own buffers;
            // jobs and gains are only read.
            for (size_t j = w; j < jobs.size(); j += workers) {
                const Job& job = jobs[j];
                const Gains& g = gains[job.track];
                const Buffer b = synth::renderVoice(*job.voice, job.note, rate);
                // The start wraps into the loop, so a negative time from the humanising shift
                // lands near the end.
                long long at = std::llround(job.time * rate) % static_cast<long long>(n);
                if (at < 0) at += static_cast<long long>(n);
                size_t i = static_cast<size_t>(at);
                for (float v : b) {
                    out[0][i] += v * g.left;
                    out[1][i] += v * g.right;
                    out[2][i] += v * g.send;
                    if (++i == n) i = 0;
                }
            }
        });
    }
    for (std::thread& t : threads)
        t.join();

    music.left = std::move(partial[0][0]);
    music.right = std::move(partial[0][1]);
    Buffer send = std::move(partial[0][2]);
    // Worker buffers are added in index order, which keeps the float sums the same on every run.
    // partial[w] = {} frees each buffer once it has been added.
    for (size_t w = 1; w < workers; ++w) {
        for (size_t k = 0; k < n; ++k) {
            music.left[k] += partial[w][0][k];
            music.right[k] += partial[w][1][k];
            send[k] += partial[w][2][k];
        }
        partial[w] = {};
    }
    // The room, run round the loop so its tail continues into the start.
    synth::addReverb(send, score.reverb, rate, music.left, music.right, true);
    send = {};
    // No rumble below the music.
    synth::filterBuffer(music.left, synth::FilterType::Highpass, 28, 0.707, rate, true);
    synth::filterBuffer(music.right, synth::FilterType::Highpass, 28, 0.707, rate, true);
    limit(music.left, music.right, score.limitDb, rate);
    const float peak = std::max(synth::peakOf(music.left), synth::peakOf(music.right));
    // An all-zero mix cannot be scaled to a peak, so it fails.
    if (peak <= 0) fail(file, "the music is silent");
    // Scales the louder channel's peak to peakDb, so the default of -8 dB puts it at about 0.398.
    const float scale = static_cast<float>(synth::dbToGain(score.peakDb)) / peak;
    for (size_t k = 0; k < n; ++k) {
        music.left[k] *= scale;
        music.right[k] *= scale;
    }
    return music;
}

}  // namespace content::sound
