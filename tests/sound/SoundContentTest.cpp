// The sound files the build makes: every file the game names is there, decodes, is as
// long as it should be, does not clip, sits at its loudness, and loops join cleanly.
// The table of durations and levels is printed, so the sounds can be judged by numbers.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "datafiles/CfgFile.h"
#include "platform/Text.h"
#include "sound/GlobalSnd.h"

namespace fs = std::filesystem;

namespace {

// Root of the built game; every path below is relative to it, as the game names them.
const fs::path kGame = MERROW_GAME_DIR;

// A decoded file as one float vector per channel, with samples scaled to about -1..1. frames is
// the length of the first channel, and seconds is 0 when no rate was read.
struct Decoded {
    bool ok = false;
    int rate = 0;
    std::vector<std::vector<float>> channels;
    size_t frames() const { return channels.empty() ? 0 : channels[0].size(); }
    double seconds() const { return rate ? static_cast<double>(frames()) / rate : 0; }
};

// Reads the whole file as bytes; a file that cannot be opened yields an empty string.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Little-endian reads. Each byte goes through unsigned char so that values of 0x80 and up do not
// sign-extend; for example, bytes 44 AC 00 00 read as 44100.
uint32_t le32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
uint16_t le16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1])
                                                                         << 8);
}

// 16-bit PCM WAV.
Decoded decodeWav(const fs::path& path) {
    // Walks the RIFF chunks after the 12-byte header. fmt must say format 1 and must come before
    // data, and only 16-bit data is accepted; any other layout returns with ok false.
    Decoded d;
    const std::string b = readFile(path);
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return d;
    int channels = 0, bits = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        const size_t size = le32(b, at + 4);
        // A chunk whose stated size runs past the end of the file fails the decode.
        if (at + 8 + size > b.size()) return d;
        if (id == "fmt ") {
            if (le16(b, at + 8) != 1) return d;
            channels = le16(b, at + 10);
            d.rate = static_cast<int>(le32(b, at + 12));
            bits = le16(b, at + 22);
        } else if (id == "data") {
            if (bits != 16 || channels < 1) return d;
            d.channels.assign(static_cast<size_t>(channels), {});
            // Frames are interleaved, two bytes per channel, and a trailing partial frame is
            // dropped: 10 data bytes in stereo give 2 frames. Each sample is divided by 32768, so
            // -32768 maps to -1 and 16384 to 0.5.
            const size_t frames = size / (2 * static_cast<size_t>(channels));
            for (size_t k = 0; k < frames; ++k)
                for (int c = 0; c < channels; ++c)
                    d.channels[static_cast<size_t>(c)].push_back(
                        static_cast<int16_t>(le16(b, at + 8 + (k * channels + c) * 2)) / 32768.0f);
            d.ok = true;
            return d;
        }
        // Chunks are padded to an even length, so an odd size skips one extra byte.
        at += 8 + size + (size & 1);
    }
    return d;
}

Decoded decodeOgg(const fs::path& path) {
    Decoded d;
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) return d;
    const vorbis_info* info = ov_info(&file, -1);
    d.rate = static_cast<int>(info->rate);
    d.channels.assign(static_cast<size_t>(info->channels), {});
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        // Each call gives up to 4096 frames as one pointer per channel. 0 means the end, and a
        // negative value is a read error that frees the file and returns ok false.
        const long n = ov_read_float(&file, &pcm, 4096, &section);
        if (n < 0) {
            ov_clear(&file);
            return d;
        }
        if (n == 0) break;
        for (size_t c = 0; c < d.channels.size(); ++c)
            d.channels[c].insert(d.channels[c].end(), pcm[c], pcm[c] + n);
    }
    ov_clear(&file);
    d.ok = true;
    return d;
}

Decoded decode(const fs::path& path) {
    return path.extension() == ".ogg" ? decodeOgg(path) : decodeWav(path);
}

// Converts amplitude to decibels: 0.5 gives about -6.02. Zero maps to -200 instead of minus
// infinity.
double toDb(double v) {
    return v > 0 ? 20 * std::log10(v) : -200;
}

struct Levels {
    double peakDb, rmsDb;
    double seam;     // largest step across the loop point, over the channels
    double stepTop;  // the 99.9th percentile of the steps inside the file
    double edge;     // largest magnitude of the first and last samples
};

// Peak and RMS run over all channels together; steps are the absolute differences between
// neighbouring samples within a channel. The caller has already checked frames > 0, which keeps
// count above zero.
Levels measure(const Decoded& d) {
    Levels l{-200, -200, 0, 0, 0};
    double peak = 0, sum = 0;
    size_t count = 0;
    std::vector<float> steps;
    for (const auto& c : d.channels) {
        for (size_t k = 0; k < c.size(); ++k) {
            peak = std::max(peak, static_cast<double>(std::fabs(c[k])));
            sum += static_cast<double>(c[k]) * c[k];
            if (k > 0) steps.push_back(std::fabs(c[k] - c[k - 1]));
        }
        count += c.size();
        // seam is the jump from the last sample back to the first, the step a loop makes when it
        // wraps.
        l.seam = std::max(l.seam, static_cast<double>(std::fabs(c.front() - c.back())));
        l.edge = std::max(
            {l.edge, static_cast<double>(std::fabs(c.front())), static_cast<double>(std::fabs(c.back()))});
    }
    l.peakDb = toDb(peak);
    l.rmsDb = toDb(std::sqrt(sum / static_cast<double>(count)));
    // With 100000 steps, at is 99900. nth_element puts the value of that rank in place without a
    // full sort, so stepTop is the 99.9th percentile.
    const size_t at = steps.size() * 999 / 1000;
    std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(at), steps.end());
    l.stepTop = steps[at];
    return l;
}

enum class Kind { Effect, Loop, Bark, Ambient, Music };

struct Expected {
    std::string path;
    Kind kind;
    double minSeconds, maxSeconds;
};

// Every sound file the game loads: the effects, the dogs' voices, the music, and the
// ambient sounds that data/sounds.dat names (read as the game reads it).
std::vector<Expected> expectedFiles() {
    std::vector<Expected> files;
    // The loops, SHOWER and DRINKING, must last 1.5 to 5 seconds, and the other effects 0.05 to 5.
    for (int i = 0; i < globalSnd::EFFECTS; ++i) {
        const bool loop = i == globalSnd::SHOWER || i == globalSnd::DRINKING;
        files.push_back({globalSnd::effectFiles[i], loop ? Kind::Loop : Kind::Effect, loop ? 1.5 : 0.05, 5});
    }
    // Each dog size has three barks of 0.2 to 2 seconds and one run file of 0.8 to 4 seconds.
    for (const char* size : {"maly", "sredni", "duzy"}) {
        for (int i = 1; i <= 3; ++i)
            files.push_back({std::string("sfx/psy/") + size + "/szczekanie" + std::to_string(i) + ".wav",
                             Kind::Bark, 0.2, 2});
        files.push_back({std::string("sfx/psy/") + size + "/bieg_po_zabawke.wav", Kind::Effect, 0.8, 4});
    }
    for (const char* track : globalSnd::musicFiles)
        files.push_back({track, Kind::Music, 60, 180});
    // The ambient files are read from the game's own themes file through the same keys the game
    // uses: zi themes, and under each z<n> a count s and the paths s1..s<n>.
    auto cfg = loadCfgFile((kGame / globalSnd::themesFile).string());
    const int themes = FloatToInt(cfg->getFloat("sounds::zi"));
    for (int n = 1; n <= themes; ++n) {
        const std::string group = "sounds::z" + std::to_string(n) + "::";
        const int count = FloatToInt(cfg->getFloat(group + "s"));
        for (int k = 1; k <= count; ++k)
            files.push_back({cfg->getString(group + "s" + std::to_string(k)), Kind::Ambient, 6, 30});
    }
    return files;
}

TEST(SoundContent, TheGameHasAllItsAmbientThemes) {
    auto cfg = loadCfgFile((kGame / globalSnd::themesFile).string());
    ASSERT_TRUE(cfg->loaded());
    std::vector<std::string> ids;
    const int themes = FloatToInt(cfg->getFloat("sounds::zi"));
    // The real file must hold these five ids in this order, each with at least three entries.
    for (int n = 1; n <= themes; ++n) {
        ids.push_back(cfg->getString("sounds::z" + std::to_string(n) + "::id"));
        EXPECT_GE(cfg->getFloat("sounds::z" + std::to_string(n) + "::s"), 3) << ids.back();
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"dom", "ogrod", "laka", "park", "jezioro"}));
}

TEST(SoundContent, EveryFileDecodesAndSitsAtItsLevel) {
    const std::vector<Expected> files = expectedFiles();
    // 10 effects, 12 dog files, 6 tracks and 20 ambient entries across the five themes.
    ASSERT_EQ(files.size(), 10u + 12u + 6u + 20u);
    std::printf("%-42s %8s %5s %3s %8s %8s %8s %8s\n", "file", "seconds", "rate", "ch", "peak dB", "rms dB",
                "seam", "step");
    for (const Expected& e : files) {
        SCOPED_TRACE(e.path);
        const fs::path path = kGame / e.path;
        // An ASSERT here ends the whole test, so the files after a missing or undecodable one go
        // unchecked. SCOPED_TRACE names the file in each failure.
        ASSERT_TRUE(fs::is_regular_file(path));
        const Decoded d = decode(path);
        ASSERT_TRUE(d.ok);
        ASSERT_GT(d.frames(), 0u);
        const Levels l = measure(d);
        std::printf("%-42s %8.3f %5d %3zu %8.2f %8.2f %8.4f %8.4f\n", e.path.c_str(), d.seconds(), d.rate,
                    d.channels.size(), l.peakDb, l.rmsDb, l.seam, l.stepTop);

        EXPECT_GE(d.seconds(), e.minSeconds);
        EXPECT_LE(d.seconds(), e.maxSeconds);
        // -0.5 dB is about 0.944 of full scale; a louder peak counts as clipping.
        EXPECT_LT(l.peakDb, -0.5) << "clipping";
        switch (e.kind) {
            case Kind::Effect:
            case Kind::Bark:
            case Kind::Loop:
                EXPECT_TRUE(d.rate == 44100 || d.rate == 22050);
                EXPECT_EQ(d.channels.size(), 1u);
                // Effects and barks must peak at -3 dB and loops at -4 dB, each within 0.6 dB.
                EXPECT_NEAR(l.peakDb, e.kind == Kind::Loop ? -4 : -3, 0.6);
                break;
            case Kind::Ambient:
                EXPECT_TRUE(d.rate == 44100 || d.rate == 22050);
                EXPECT_LE(l.peakDb, -3);
                EXPECT_GE(l.rmsDb, -34);
                EXPECT_LE(l.rmsDb, -20);
                break;
            case Kind::Music:
                EXPECT_EQ(d.rate, 44100);
                EXPECT_EQ(d.channels.size(), 2u);
                // Music must peak between -10 and -7 dB, below the effects, with RMS between -23
                // and -16 dB.
                EXPECT_LE(l.peakDb, -7) << "music sits below the effects";
                EXPECT_GE(l.peakDb, -10);
                EXPECT_GE(l.rmsDb, -23);
                EXPECT_LE(l.rmsDb, -16);
                break;
        }
        // Looping kinds are judged by the seam and one-shot kinds by their edges, where 0.01 is
        // -40 dB.
        if (e.kind == Kind::Loop || e.kind == Kind::Music) {
            // Played round and round: the step from the last sample to the first is an
            // ordinary step of the sound, not a click.
            EXPECT_LE(l.seam, l.stepTop) << "the loop clicks where it joins";
        } else {
            // Played once: it starts and ends in silence.
            EXPECT_LT(l.edge, 0.01) << "the sound starts or ends with a click";
        }
    }
}

#ifdef MERROW_CONTENT_TOOL
// The same recipes give the same bytes, for an effect and for a piece of music (rendered by
// two workers).
TEST(SoundContent, TheToolMakesTheSameBytesTwice) {
    // The three recipes are copied into a fresh scratch tree, which the tool then renders twice,
    // into a and into b.
    const fs::path root = fs::path(MERROW_TEST_TMP) / "sound_content";
    fs::remove_all(root);
    const fs::path source = fs::path(MERROW_SOURCE_DIR) / "content";
    const std::vector<std::string> recipes = {"sfx/dzwieki/petle.sfx", "sfx/music/instrumenty.sfx",
                                              "sfx/music/house.score"};
    for (const std::string& r : recipes) {
        fs::create_directories((root / "content" / r).parent_path());
        fs::copy_file(source / r, root / "content" / r);
    }
    for (const char* out : {"a", "b"}) {
        const std::string command = std::string(MERROW_CONTENT_TOOL) + " " + (root / "content").string() +
                                    " " + (root / out).string() + " > /dev/null 2>&1";
        // The other sounds' recipes are missing, so the run reports errors; these three files
        // are still made.
        std::system(command.c_str());
    }
    // Each output must exist, match byte for byte between the two runs, and match the file in the
    // game's build.
    for (const char* made :
         {"sfx/dzwieki/shower_3.wav", "sfx/dzwieki/pies_pije.wav", "sfx/music/house.ogg"}) {
        SCOPED_TRACE(made);
        const std::string a = readFile(root / "a" / made), b = readFile(root / "b" / made);
        ASSERT_FALSE(a.empty());
        EXPECT_TRUE(a == b);
        EXPECT_TRUE(a == readFile(kGame / made)) << "differs from the game's build";
    }
}
#endif

}  // namespace
