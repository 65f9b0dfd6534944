#pragma once
// A small synthesiser for the game's sounds: oscillators (band-limited saw and square,
// FM, plucked strings, noises), envelopes, pitch bends, filters and formants, slow random
// wander, a room reverb and a limiter. Everything is seeded, so the same recipe always
// gives the same samples.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace content::synth {

using Buffer = std::vector<float>;

// A small, fast, seeded generator (splitmix64); the same seed gives the same numbers.
class Rng {
  public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t next();
    double unit();  // [0, 1)
    double range(double low, double high) { return low + (high - low) * unit(); }

  private:
    uint64_t state_;
};
uint64_t mixSeed(uint64_t a, uint64_t b);

enum class Wave { Sine, Triangle, Saw, Square, Pulse, Pluck, White, Pink, Brown };

// One sound source of a voice.
struct Layer {
    Wave wave = Wave::Sine;
    double ratio = 1;     // frequency as a multiple of the note's
    double hz = 0;        // a fixed frequency instead, when above 0
    double gain = 1;      // linear
    double detune = 0;    // cents
    double decay = 0;     // seconds to fall 60 dB on its own; 0 keeps it
    double width = 0.5;   // pulse width
    double fmRatio = 0;   // sine modulator at this multiple of the layer's frequency
    double fmIndex = 0;   // modulation depth in radians
    double fmDecay = 0;   // seconds for the depth to fall 60 dB; 0 keeps it
    double bright = 0.5;  // plucked string: 0 dull .. 1 bright
};

enum class FilterType { Lowpass, Highpass, Bandpass, Peak, Notch };

struct FilterDef {
    FilterType type = FilterType::Lowpass;
    double freq = 1000;
    double q = 0.707;
    double track = 0;   // follows the note: cutoff x (note / reference) ^ track
    double envOct = 0;  // starts this many octaves off and settles in envTime
    double envTime = 0;
    double gainDb = 0;  // peak filter
};

struct Formant {
    double freq, q, gainDb;
};

struct Envelope {
    double attack = 0.005;  // seconds, linear
    double decay = 0.2;     // seconds to fall 60 dB towards the sustain level
    double sustain = 1;     // level held until the note ends
    double release = 0.1;   // seconds to fall 60 dB after the note ends
};

// Slow random movement of one quantity.
struct Wander {
    double rate = 0;   // new targets per second
    double depth = 0;  // dB, octaves or semitones
};

struct Voice {
    std::string name;
    std::vector<Layer> layers;
    std::vector<FilterDef> filters;
    std::vector<Formant> formants;
    Envelope env;
    std::vector<std::pair<double, double>> bend;  // (seconds, semitones), straight lines between
    double vibRate = 0, vibDepth = 0, vibDelay = 0;
    double tremRate = 0, tremDepth = 0;
    Wander wanderGain, wanderCutoff, wanderPitch;
    double gain = 1;        // linear
    double drive = 0;       // soft saturation
    double freq = 440;      // the note when none is given, and the reference for tracking
    double dur = 0.2;       // the length when none is given
    double velocity = 0.5;  // how much loudness follows the velocity
    double pan = 0;
};

struct Note {
    double freq = 440;
    double dur = 0.2;
    double gain = 1;      // linear
    double velocity = 1;  // 0..1
    uint64_t seed = 1;
};

// Seconds the voice sounds for a note of this length (its release included).
double soundingTime(const Voice& voice, double dur);
// Renders one note, mono, at `rate`.
Buffer renderVoice(const Voice& voice, const Note& note, int rate);

// Biquad filter (RBJ cookbook), direct form I.
class Biquad {
  public:
    void set(FilterType type, double freq, double q, double gainDb, int rate);
    float process(float x) {
        const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }
    void reset() { x1_ = x2_ = y1_ = y2_ = 0; }

  private:
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A stereo room (parallel combs into series allpasses, slightly different per side).
struct RoomDef {
    double wet = 0;     // level of the room
    double size = 0.5;  // 0..1
    double damp = 0.5;  // 0..1, more takes the highs out of the tail
    double predelay = 0.012;
};
// Adds the room of `input` (mono or the sum of a send) to left and right. With `loop` the
// input is a loop: the room first runs once round it, so the tail of the end rings on at
// the start and the result joins itself.
void addReverb(const Buffer& input, const RoomDef& def, int rate, Buffer& left, Buffer& right,
               bool loop = false);

// Filters a whole buffer in place; with `loop` the filter is run round the loop once first.
void filterBuffer(Buffer& samples, FilterType type, double freq, double q, int rate, bool loop = false);

double dbToGain(double db);
double gainToDb(double gain);
float peakOf(const Buffer& samples);

}  // namespace content::synth
