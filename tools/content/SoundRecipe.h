#pragma once
// Sound recipes: text files that describe voices (how one note sounds), groups (short
// phrases of notes) and sounds (a file's worth of beds and notes placed in time), and the
// drum kits the music uses. The syntax is in content/sfx/README.md.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Synth.h"

namespace content::sound {

namespace fs = std::filesystem;

// A number or a range "low..high" drawn anew for every use.
struct Range {
    double low = 0, high = 0;
    bool given = false;
    double draw(synth::Rng& rng) const { return high > low ? rng.range(low, high) : low; }
};

// One placement of a voice or a group: once (at), spread over a span (scatter: one per
// equal slice, at a random place in it) or at a steady interval (repeat).
struct Placement {
    enum Kind { At, Scatter, Repeat } kind = At;
    std::string target;
    double time = 0;      // at, or the start of a scatter or repeat
    double to = 0;        // end of a scatter
    double interval = 0;  // repeat
    int count = 1;        // scatter, repeat
    Range freq, pitch, dur, gain, vel, jitter;
    std::string where;  // file:line, for messages
};

struct Group {
    std::vector<Placement> events;
};

struct KitPiece {
    std::string voice;
    double freq = 0;  // 0: the voice's own
    double gainDb = 0;
};

struct SoundDef {
    int rate = 44100;
    double length = 1;
    double peakDb = -3;
    double rmsDb =
        0;  // when below 0: the loudness to reach instead of the peak (the peak then stays under -1 dBFS)
    uint64_t seed = 1;
    bool loop = false;
    double crossfade = 0.5;
    double fadeIn = 0.002, fadeOut = 0.01;
    synth::RoomDef reverb;
    double highpass = 0, lowpass = 0;
    std::vector<Placement> beds;
    std::vector<Placement> events;
};

// Everything read from one or more recipe files.
class Bank {
  public:
    // Adds the voices, groups, kits and sounds of a file; throws ContentError naming the
    // file and line of a mistake.
    void read(const fs::path& file);
    void readText(const std::string& text, const std::string& file);

    const synth::Voice& voice(const std::string& name, const std::string& where) const;
    bool hasVoice(const std::string& name) const { return voices_.count(name) != 0; }
    const std::map<std::string, KitPiece>& kit(const std::string& name, const std::string& where) const;
    bool hasKit(const std::string& name) const { return kits_.count(name) != 0; }
    const SoundDef& sound(const std::string& name) const;

    // Renders a sound to mono samples at its rate (peak at its level; loops seamless).
    synth::Buffer render(const std::string& name) const;
    int rateOf(const std::string& name) const { return sound(name).rate; }

  private:
    void place(const Placement& p, double offset, double transpose, double gainDb, int depth, synth::Rng& rng,
               const SoundDef& def, std::vector<std::pair<double, synth::Note>>& notes,
               std::vector<const synth::Voice*>& voices) const;

    std::map<std::string, synth::Voice> voices_;
    std::map<std::string, Group> groups_;
    std::map<std::string, std::map<std::string, KitPiece>> kits_;
    std::map<std::string, SoundDef> sounds_;
    std::string files_;
};

// The shared pieces of the text formats (also used by the scores).
struct TextLine {
    int number;
    std::vector<std::string> words;
};
std::vector<TextLine> splitLines(const std::string& text);
double parseNumber(const std::string& word, const std::string& where);
Range parseRange(const std::string& word, const std::string& where);
// Reads one line of a voice block into the voice.
void readVoiceLine(synth::Voice& voice, const TextLine& line, const std::string& where);

}  // namespace content::sound
