/*
 * Renders notes and post-processes buffers. renderVoice builds per-layer oscillator, noise or
 * plucked-string state from one Rng seeded by the note, then works in blocks of kBlock samples. At
 * the start of each block it recomputes pitch ramps, filter coefficients and gain; for each sample
 * it sums the layers, applies tremolo, drive, formants and filters, and multiplies by an
 * attack/decay/sustain/release envelope. filterBuffer and addReverb work on finished buffers, and
 * for loops they first run one discarded pass so the state at the start matches the state at the
 * end.
 */
#include "Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace content::synth {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kLn1000 = 6.907755278982137;  // 60 dB
// Within a block, oscillator increments are ramped linearly toward the next block's pitch, while
// filter coefficients and the wander-driven gain stay fixed for the whole block.
constexpr int kBlock = 32;                     // samples between updates of pitch and filters

// One period of a sine, looked up with linear interpolation.
struct SineTable {
    // The table holds N+1 entries so that v[i + 1] exists when i is N-1.
    static constexpr int N = 4096;
    std::array<float, N + 1> v;
    SineTable() {
        for (int i = 0; i <= N; ++i)
            v[i] = static_cast<float>(std::sin(kTwoPi * i / N));
    }
    float operator()(double phase) const {  // phase in turns, any value
        // Wrapping into [0, 1) keeps i within 0..N-1. For example, phase 1.25 gives p 0.25, x 1024
        // and v[1024], which is the table's sine peak of 1.
        double p = phase - std::floor(phase);
        const double x = p * N;
        const int i = static_cast<int>(x);
        const float f = static_cast<float>(x - i);
        return v[i] + (v[i + 1] - v[i]) * f;
    }
};
// A single table is built at static initialisation and is shared by every render.
const SineTable sine;

// The correction that takes the step out of a naive saw or square (PolyBLEP).
inline double polyBlep(double t, double dt) {
    // t is the phase in turns and dt is the phase step per sample. Just after the wrap the result
    // rises from -1 to 0, and just before it the result rises from 0 to 1. Everywhere else the
    // result is 0.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// A factor per sample that makes a level fall 60 dB in `seconds`.
inline double fallPerSample(double seconds, int rate) {
    // A zero or negative time returns 1, so the level never falls. For example, with 1 s at 44100
    // Hz the factor is about 0.999843, and 44100 samples of it multiply to 0.001.
    if (seconds <= 0) return 1.0;
    return std::exp(-kLn1000 / (seconds * rate));
}

// Smooth random values in [-1, 1], knots `rate` times a second, cosine between them.
class WanderCurve {
  public:
    WanderCurve(const Wander& w, double seconds, Rng& rng) : rate_(w.rate), depth_(w.depth) {
        // A zero rate or depth leaves knots_ empty, and at() then returns 0.
        if (rate_ <= 0 || depth_ == 0) return;
        // The three extra knots make sure a knot i + 1 exists for every t up to `seconds`. For
        // example, 2 s at rate 1.5 gives 6 knots.
        const int knots = static_cast<int>(seconds * rate_) + 3;
        for (int i = 0; i < knots; ++i)
            knots_.push_back(rng.range(-1, 1));
    }
    double at(double t) const {
        if (knots_.empty()) return 0;
        const double x = t * rate_;
        // i is clamped to size-2 so that knots_[i + 1] stays in range.
        const size_t i = std::min(static_cast<size_t>(x), knots_.size() - 2);
        const double f = x - static_cast<double>(i);
        // A cosine ease from 0 to 1 over one knot interval: f 0.5 gives s 0.5.
        const double s = 0.5 - 0.5 * std::cos(f * kTwoPi / 2);
        return depth_ * (knots_[i] + (knots_[i + 1] - knots_[i]) * s);
    }

  private:
    double rate_, depth_;
    std::vector<double> knots_;
};

// bend is a list of (time, semitones) points taken in order. Before the first point the first
// value holds, after the last point the last value holds, and between points the value is
// interpolated linearly. For example, {(0,0),(0.2,-2)} at t 0.1 gives -1. When two points share a
// time, the later value is used.
double bendAt(const std::vector<std::pair<double, double>>& bend, double t) {
    if (bend.empty()) return 0;
    if (t <= bend.front().first) return bend.front().second;
    for (size_t i = 1; i < bend.size(); ++i) {
        if (t <= bend[i].first) {
            const auto& [t0, s0] = bend[i - 1];
            const auto& [t1, s1] = bend[i];
            return t1 > t0 ? s0 + (s1 - s0) * (t - t0) / (t1 - t0) : s1;
        }
    }
    return bend.back().second;
}

struct LayerState {
    // phase is in turns. level falls by fall each sample, and fmLevel by fmFall.
    double phase = 0, fmPhase = 0, level = 1, fall = 1, fmLevel = 1, fmFall = 1;
    double pink[7] = {0, 0, 0, 0, 0, 0, 0};
    double brown = 0;
    // Plucked string: a delay line fed back through a gentle low-pass.
    std::vector<float> line;
    // write is the next slot written, delay is the fractional distance in samples that reads trail
    // writes, mix weights the current read against last in the loop's low-pass, and last holds the
    // previous read.
    size_t write = 0;
    double delay = 0, feedback = 0, mix = 0.5;
    float last = 0;
};

}  // namespace

// Each call moves the state by a fixed step and scrambles it with shifts and multiplies, so the
// output sequence depends only on the starting state.
uint64_t Rng::next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Rng::unit() {
    // The top 53 bits are scaled into [0, 1); the result never reaches 1.
    return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
}

uint64_t mixSeed(uint64_t a, uint64_t b) {
    // Two seeds are merged by seeding a fresh Rng from both and taking its first value.
    Rng r(a * 0x9E3779B97F4A7C15ull + b);
    return r.next();
}

double dbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}
double gainToDb(double gain) {
    // A zero or negative gain maps to a floor of -200 dB instead of an infinite or undefined
    // logarithm.
    return gain > 0 ? 20.0 * std::log10(gain) : -200.0;
}

float peakOf(const Buffer& samples) {
    float peak = 0;
    for (float s : samples)
        peak = std::max(peak, std::fabs(s));
    return peak;
}

void Biquad::set(FilterType type, double freq, double q, double gainDb, int rate) {
    // Clamping keeps w below pi; at 44100 Hz the top frequency is 19845 Hz. The floor on q keeps
    // alpha finite.
    freq = std::clamp(freq, 10.0, 0.45 * rate);
    q = std::max(q, 0.05);
    const double w = kTwoPi * freq / rate;
    const double cw = std::cos(w), sw = std::sin(w);
    const double alpha = sw / (2 * q);
    double b0, b1, b2, a0, a1, a2;
    switch (type) {
        case FilterType::Lowpass:
            b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
            a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
            break;
        case FilterType::Highpass:
            b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
            a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
            break;
        case FilterType::Bandpass:  // 0 dB at the centre
            b0 = alpha, b1 = 0, b2 = -alpha;
            a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
            break;
        case FilterType::Notch:
            b0 = 1, b1 = -2 * cw, b2 = 1;
            a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
            break;
        case FilterType::Peak:
        // Peak, and any other type, fall through to a peaking filter.
        default: {
            // A is 10^(gainDb/40), so the gain at the centre is A squared, which equals gainDb.
            // For example, 6 dB gives A of about 1.41.
            const double A = std::pow(10.0, gainDb / 40);
            b0 = 1 + alpha * A, b1 = -2 * cw, b2 = 1 - alpha * A;
            a0 = 1 + alpha / A, a1 = -2 * cw, a2 = 1 - alpha / A;
            break;
        }
    }
    // The coefficients are stored already divided by a0, which leaves five values.
    b0_ = static_cast<float>(b0 / a0);
    b1_ = static_cast<float>(b1 / a0);
    b2_ = static_cast<float>(b2 / a0);
    a1_ = static_cast<float>(a1 / a0);
    a2_ = static_cast<float>(a2 / a0);
}

double soundingTime(const Voice& voice, double dur) {
    // For example, dur 0.5, attack 0.01 and release 0.2 give 0.7. If sustain is 0 and decay is
    // 0.3, the time is cut to 0.32.
    double longest = std::max(dur, voice.env.attack) + voice.env.release;
    // Layers that ring out on their own (a struck or plucked sound) may outlast the envelope
    // only while the envelope holds; with no sustain the envelope's decay ends the sound.
    if (voice.env.sustain <= 0) longest = std::min(longest, voice.env.attack + voice.env.decay + 0.01);
    // A floor of 2 ms, so every note yields some samples.
    return std::max(longest, 0.002);
}

Buffer renderVoice(const Voice& voice, const Note& note, int rate) {
    const double seconds = soundingTime(voice, note.dur);
    // The +1 keeps the sample at exactly `seconds`.
    const size_t n = static_cast<size_t>(seconds * rate) + 1;
    Buffer out(n, 0.0f);
    // All random draws below come from this one generator in a fixed order: wander curves, layer
    // phases, pluck bursts, then noise per sample. Reordering them changes the output of every
    // seed.
    Rng rng(note.seed);

    const WanderCurve wanderGain(voice.wanderGain, seconds, rng);
    const WanderCurve wanderCutoff(voice.wanderCutoff, seconds, rng);
    const WanderCurve wanderPitch(voice.wanderPitch, seconds, rng);

    std::vector<LayerState> layers(voice.layers.size());
    for (size_t i = 0; i < layers.size(); ++i) {
        const Layer& l = voice.layers[i];
        LayerState& s = layers[i];
        // A random start phase is drawn for every layer, including layers that never read it.
        s.phase = rng.unit();
        s.fall = fallPerSample(l.decay, rate);
        s.fmFall = fallPerSample(l.fmDecay, rate);
        if (l.wave == Wave::Pluck) {
            // The frequency is either the fixed hz or the note frequency times ratio, shifted by
            // detune in cents.
            const double f = (l.hz > 0 ? l.hz : note.freq * l.ratio) * std::pow(2.0, l.detune / 1200);
            s.mix = 0.5 + 0.45 * std::clamp(l.bright, 0.0, 1.0);
            // The averaging in the loop adds about (1 - mix) samples of delay, so that amount is
            // taken off. For example, at 44100 Hz, f 441 and bright 0, mix is 0.5 and delay is
            // 99.5.
            s.delay = std::max(2.0, rate / f - (1 - s.mix));
            const double ring = l.decay > 0 ? l.decay : 3.0;
            // After ring*f trips round the loop, which takes ring seconds, the feedback has
            // multiplied to 10^-3. A decay of 0 rings for 3 s.
            s.feedback = std::pow(10.0, -3.0 / (ring * f));
            // Three spare slots leave room for the fractional read and its neighbour.
            s.line.assign(static_cast<size_t>(s.delay) + 3, 0.0f);
            // The string starts as a burst of noise, duller for a softer touch.
            float smooth = 0;
            // keep is the smoothing of the noise burst: bright 1 at velocity 1 gives 0.05 and
            // nearly raw noise, while bright 0 gives 0.65 and a duller burst.
            const float keep =
                static_cast<float>(0.65 - 0.6 * std::clamp(l.bright, 0.0, 1.0) * note.velocity);
            for (size_t k = 0; k < s.line.size(); ++k) {
                smooth = keep * smooth + (1 - keep) * static_cast<float>(rng.range(-1, 1));
                s.line[k] = smooth;
            }
            s.write = 0;
            s.fall = 1;  // the string's own feedback does the decay
        }
    }

    // The filters start at their defaults; set() runs at the top of every block before any sample
    // is processed.
    std::vector<Biquad> filters(voice.filters.size());
    std::vector<Biquad> formants(voice.formants.size());
    std::vector<float> formantGain(voice.formants.size());
    for (size_t i = 0; i < formants.size(); ++i) {
        formants[i].set(FilterType::Bandpass, voice.formants[i].freq, voice.formants[i].q, 0, rate);
        formantGain[i] = static_cast<float>(dbToGain(voice.formants[i].gainDb));
    }

    // Envelope.
    const Envelope& env = voice.env;
    const size_t attackEnd = static_cast<size_t>(env.attack * rate);
    // noteEnd is never before attackEnd, so the release never begins inside the attack.
    const size_t noteEnd = std::max(static_cast<size_t>(note.dur * rate), attackEnd);
    const double decayFall = fallPerSample(env.decay, rate);
    const double releaseFall = fallPerSample(env.release, rate);
    double decayLevel = 1;  // the part above sustain, falling
    double released = 1;    // after the note ends
    // A negative value means the level at release has not yet been captured.
    double levelAtRelease = -1;

    const double vel = std::clamp(note.velocity, 0.0, 1.0);
    // voice.velocity sets how much the note's velocity counts. For example, voice.velocity 0.5 and
    // vel 0.4 scale the loudness by 0.7.
    const double loudness = voice.gain * note.gain * (1 - voice.velocity + voice.velocity * vel);
    // Velocity 0.8 leaves the cutoffs unchanged; with voice.velocity 1, velocity 0.3 halves them.
    const double cutoffVel = std::pow(2.0, voice.velocity * (vel - 0.8));
    const double track = note.freq / voice.freq;
    // This normalises drive so that an input of 1 still comes out at 1.
    const double driveNorm = voice.drive > 0 ? 1.0 / std::tanh(voice.drive) : 1.0;

    std::vector<double> inc(layers.size()), incStep(layers.size());
    // The pitch factor combines bend, pitch wander and vibrato; vibrato fades in over 0.3 s after
    // vibDelay.
    auto pitchAt = [&](double t) {
        double semis = bendAt(voice.bend, t) + wanderPitch.at(t);
        if (voice.vibDepth != 0 && t > voice.vibDelay) {
            const double fadeIn = std::min(1.0, (t - voice.vibDelay) / 0.3);
            semis += voice.vibDepth * fadeIn * std::sin(kTwoPi * voice.vibRate * t);
        }
        return std::pow(2.0, semis / 12.0);
    };
    auto layerIncrement = [&](size_t i, double pitch) {
        const Layer& l = voice.layers[i];
        const double f = (l.hz > 0 ? l.hz : note.freq * l.ratio) * std::pow(2.0, l.detune / 1200) * pitch;
        return f / rate;
    };

    double pitchNow = pitchAt(0);
    for (size_t start = 0; start < n; start += kBlock) {
        const size_t end = std::min(n, start + kBlock);
        const double t0 = static_cast<double>(start) / rate;
        const double t1 = static_cast<double>(end) / rate;
        const double pitchNext = pitchAt(t1);
        for (size_t i = 0; i < layers.size(); ++i) {
            inc[i] = layerIncrement(i, pitchNow);
            // The per-sample step that carries each increment from this block's pitch to the next
            // block's pitch, so glides have no steps.
            incStep[i] = (layerIncrement(i, pitchNext) - inc[i]) / static_cast<double>(end - start);
        }
        pitchNow = pitchNext;
        const double cutMove = std::pow(2.0, wanderCutoff.at(t0)) * cutoffVel;
        for (size_t f = 0; f < filters.size(); ++f) {
            const FilterDef& def = voice.filters[f];
            double cutoff = def.freq * cutMove;
            // def.track of 1 makes the cutoff follow the note's ratio to the voice's base
            // frequency.
            if (def.track != 0) cutoff *= std::pow(track, def.track);
            if (def.envOct != 0 && def.envTime > 0)
                cutoff *= std::pow(2.0, def.envOct * std::exp(-3.0 * t0 / def.envTime));
            filters[f].set(def.type, cutoff, def.q, def.gainDb, rate);
        }
        const double blockGain = loudness * dbToGain(wanderGain.at(t0));

        for (size_t k = start; k < end; ++k) {
            const double t = static_cast<double>(k) / rate;
            double x = 0;
            for (size_t i = 0; i < layers.size(); ++i) {
                const Layer& l = voice.layers[i];
                LayerState& s = layers[i];
                const double dt = inc[i];
                inc[i] += incStep[i];
                double v = 0;
                switch (l.wave) {
                    case Wave::Sine: {
                        double p = s.phase;
                        if (l.fmIndex != 0) {
                            // Phase modulation: the modulator's depth in radians is converted to
                            // turns by dividing by kTwoPi, and its depth falls by fmFall each
                            // sample.
                            p += l.fmIndex * s.fmLevel * sine(s.fmPhase) / kTwoPi;
                            s.fmPhase += dt * l.fmRatio;
                            if (s.fmPhase >= 1) s.fmPhase -= std::floor(s.fmPhase);
                            s.fmLevel *= s.fmFall;
                        }
                        v = sine(p);
                        break;
                    }
                    case Wave::Triangle:
                        // Phase 0 gives 1 and phase 0.5 gives -1.
                        v = 4 * std::fabs(s.phase - 0.5) - 1;
                        break;
                    case Wave::Saw:
                        v = 2 * s.phase - 1 - polyBlep(s.phase, dt);
                        break;
                    case Wave::Square:
                    case Wave::Pulse: {
                        // The output is high while the phase is below w. The rise at the wrap is
                        // corrected with +polyBlep, and the fall at w is corrected by shifting the
                        // phase so that the fall lands at 0.
                        const double w = l.wave == Wave::Square ? 0.5 : std::clamp(l.width, 0.05, 0.95);
                        v = s.phase < w ? 1 : -1;
                        v += polyBlep(s.phase, dt);
                        double q = s.phase + (1 - w);
                        if (q >= 1) q -= 1;
                        v -= polyBlep(q, dt);
                        break;
                    }
                    case Wave::Pluck: {
                        const size_t size = s.line.size();
                        // The read position trails write by delay samples, wraps round the line
                        // and is interpolated linearly.
                        double readPos = static_cast<double>(s.write) - s.delay;
                        while (readPos < 0)
                            readPos += static_cast<double>(size);
                        const size_t r0 = static_cast<size_t>(readPos);
                        const float frac = static_cast<float>(readPos - static_cast<double>(r0));
                        const float a = s.line[r0 % size], b = s.line[(r0 + 1) % size];
                        const float y = a + (b - a) * frac;
                        // The low-pass averages this read with the previous one, scales the sum by
                        // feedback and writes it back, so the string dulls and fades each time
                        // round.
                        const float fed = static_cast<float>(s.feedback * (s.mix * y + (1 - s.mix) * s.last));
                        s.last = y;
                        s.line[s.write] = fed;
                        s.write = (s.write + 1) % size;
                        v = y;
                        break;
                    }
                    case Wave::White:
                        v = rng.range(-1, 1);
                        break;
                    case Wave::Pink: {
                        const double w = rng.range(-1, 1);
                        double* b = s.pink;
                        b[0] = 0.99886 * b[0] + w * 0.0555179;
                        b[1] = 0.99332 * b[1] + w * 0.0750759;
                        b[2] = 0.96900 * b[2] + w * 0.1538520;
                        b[3] = 0.86650 * b[3] + w * 0.3104856;
                        b[4] = 0.55000 * b[4] + w * 0.5329522;
                        b[5] = -0.7616 * b[5] - w * 0.0168980;
                        v = (b[0] + b[1] + b[2] + b[3] + b[4] + b[5] + b[6] + w * 0.5362) * 0.2;
                        // b[6] is set after it is used, so its contribution arrives one sample
                        // late.
                        b[6] = w * 0.115926;
                        break;
                    }
                    case Wave::Brown:
                        // Brown noise is a leaky running sum of white noise.
                        s.brown = (s.brown + 0.02 * rng.range(-1, 1)) / 1.02;
                        v = s.brown * 3.5;
                        break;
                }
                // Noise and pluck layers keep no phase.
                if (l.wave != Wave::Pluck && l.wave != Wave::White && l.wave != Wave::Pink &&
                    l.wave != Wave::Brown) {
                    s.phase += dt;
                    if (s.phase >= 1) s.phase -= std::floor(s.phase);
                }
                // A partial pushed above the highest frequency the rate can carry is left out.
                if (dt < 0.45) x += v * l.gain * s.level;
                // The layer's level keeps decaying even while the layer is left out.
                s.level *= s.fall;
            }
            // The added 0.25 turns the sine into a cosine, so the gain starts at 1 and dips to 1 -
            // tremDepth.
            if (voice.tremDepth != 0) x *= 1 - voice.tremDepth * 0.5 * (1 - sine(voice.tremRate * t + 0.25));
            if (voice.drive > 0) x = std::tanh(voice.drive * x) * driveNorm;
            float y = static_cast<float>(x);
            // Formants run in parallel and replace the signal with their weighted sum; the filters
            // after them run in series.
            if (!formants.empty()) {
                float sum = 0;
                for (size_t f = 0; f < formants.size(); ++f)
                    sum += formantGain[f] * formants[f].process(y);
                y = sum;
            }
            for (Biquad& f : filters)
                y = f.process(y);

            // Envelope.
            double level;
            if (k < attackEnd) {
                // The attack is a linear ramp from 0 to 1.
                level = static_cast<double>(k) / static_cast<double>(attackEnd);
            } else {
                // After the attack the level falls from 1 toward sustain. For example, with
                // sustain 0.5 it starts at 1 and tends toward 0.5.
                level = env.sustain + (1 - env.sustain) * decayLevel;
                decayLevel *= decayFall;
            }
            if (k >= noteEnd) {
                // The release starts from the level the envelope had at noteEnd and falls by
                // releaseFall each sample.
                if (levelAtRelease < 0) levelAtRelease = level;
                level = levelAtRelease * released;
                released *= releaseFall;
            }
            out[k] = static_cast<float>(y * level * blockGain);
        }
    }
    // The last few milliseconds fade to nothing, so a note never ends in a step.
    const size_t tail = std::min(n, static_cast<size_t>(0.003 * rate));
    for (size_t k = 0; k < tail; ++k)
        out[n - 1 - k] *= static_cast<float>(k) / static_cast<float>(tail);
    return out;
}

void filterBuffer(Buffer& samples, FilterType type, double freq, double q, int rate, bool loop) {
    Biquad f;
    f.set(type, freq, q, 0, rate);
    // For a loop, one discarded pass leaves the filter state as it would be at the buffer's end,
    // so the start continues from it seamlessly.
    if (loop)
        for (float s : samples)
            f.process(s);
    for (float& s : samples)
        s = f.process(s);
}

namespace {

// A feedback comb whose loop runs through a one-pole low-pass set by damp; the buffer size is at
// least 1.
class Comb {
  public:
    explicit Comb(size_t size) : buf_(std::max<size_t>(size, 1), 0.0f) {}
    float process(float x, float feedback, float damp) {
        const float y = buf_[i_];
        store_ = y * (1 - damp) + store_ * damp;
        buf_[i_] = x + store_ * feedback;
        if (++i_ == buf_.size()) i_ = 0;
        return y;
    }

  private:
    std::vector<float> buf_;
    size_t i_ = 0;
    float store_ = 0;
};

// An allpass-style stage with a fixed feedback of 0.5.
class Allpass {
  public:
    explicit Allpass(size_t size) : buf_(std::max<size_t>(size, 1), 0.0f) {}
    float process(float x) {
        const float b = buf_[i_];
        const float y = -x + b;
        buf_[i_] = x + b * 0.5f;
        if (++i_ == buf_.size()) i_ = 0;
        return y;
    }

  private:
    std::vector<float> buf_;
    size_t i_ = 0;
};

}  // namespace

// The mono input feeds eight parallel combs and then four allpasses in series for each side. The
// right side's delays are 23 samples longer. The result is added onto left and right, which must
// be at least as long as input. Nothing happens if wet is 0 or less or the input is empty.
void addReverb(const Buffer& input, const RoomDef& def, int rate, Buffer& left, Buffer& right, bool loop) {
    if (def.wet <= 0 || input.empty()) return;
    // The delay lengths are in samples at 44100 Hz and are scaled to the actual rate.
    static const int combs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static const int allpasses[] = {556, 441, 341, 225};
    const double scale = rate / 44100.0;
    const int spread = 23;
    std::vector<Comb> cl, cr;
    std::vector<Allpass> al, ar;
    for (int c : combs) {
        cl.emplace_back(static_cast<size_t>(c * scale));
        cr.emplace_back(static_cast<size_t>((c + spread) * scale));
    }
    for (int a : allpasses) {
        al.emplace_back(static_cast<size_t>(a * scale));
        ar.emplace_back(static_cast<size_t>((a + spread) * scale));
    }
    // size maps the feedback into 0.7..0.98, and damp maps into 0..0.4.
    const float feedback = static_cast<float>(0.7 + 0.28 * std::clamp(def.size, 0.0, 1.0));
    const float damp = static_cast<float>(0.4 * std::clamp(def.damp, 0.0, 1.0));
    const size_t n = input.size();
    // The predelay is capped at the buffer length.
    const size_t pre = std::min(n, static_cast<size_t>(def.predelay * rate));
    const float gainIn = 0.015f, gainOut = static_cast<float>(def.wet * 3.0);
    // A loop is played twice: the first time only fills the room.
    for (size_t pass = loop ? 0 : 1; pass < 2; ++pass) {
        for (size_t k = 0; k < n; ++k) {
            float x = 0;
            if (k >= pre)
                x = input[k - pre];
            else if (loop)
                x = input[n - pre + k];
            x *= gainIn;
            float l = 0, r = 0;
            for (size_t c = 0; c < cl.size(); ++c) {
                l += cl[c].process(x, feedback, damp);
                r += cr[c].process(x, feedback, damp);
            }
            for (size_t a = 0; a < al.size(); ++a) {
                l = al[a].process(l);
                r = ar[a].process(r);
            }
            // Only the second pass is written out.
            if (pass == 1) {
                left[k] += l * gainOut;
                right[k] += r * gainOut;
            }
        }
    }
}

}  // namespace content::synth
