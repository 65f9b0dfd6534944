// New dogs made through the breed carousel and the naming panel, left through the
// pause screen, chosen again after a restart and deleted from the list: the built
// game played through scripts the way a player clicks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "datafiles/CfgFile.h"
#include "platform/Pixmap.h"
#include "support/ContentChecks.h"
#include "support/GameRun.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
// Start-up and the menu's fade-in from black take about 160 frames.
const std::string kMenuReady = "wait 200\n";

// From the carousel (already faded in): one step with "next", then the naming
// panel, the name and "ok"; ends on the main screen of the new game.
std::string carouselToGame(const std::string& name) {
    // Each wait gives the step before it time to finish before the next click. The final 150
    // frames end the script on the new game's main screen, where the callers' next commands or
    // dumps start.
    return "clickon next\n"
           "wait 30\n"
           "clickon ok\n"
           "wait 30\n"
           "type " +
           name +
           "\n"
           "clickon ok\n"
           "wait 150\n";
}

// From the main screen through the pause screen's "main" back to the menu.
const std::string kToMenu =
    "key escape\n"
    "wait 30\n"
    "clickon main\n"
    "wait 120\n";

// From the main menu with saved dogs: the list, the dog, "wybierz", the main screen.
std::string chooseDog(const std::string& name) {
    // Clicking the name selects the dog's row, and wybierz then loads that dog. The 150-frame wait
    // matches the wait after creating a dog, so the script ends on the main screen.
    return "clickon play\n"
           "wait 30\n"
           "clickon " +
           name +
           "\n"
           "clickon wybierz\n"
           "wait 150\n";
}

// Collects the ids of visible hotspots of one kind, in dump order. Hidden ones are skipped, so an
// empty vector means none of that kind is on screen.
std::vector<std::string> hotspotIds(const json& dump, const std::string& kind) {
    std::vector<std::string> ids;
    for (const auto& h : dump["hotspots"])
        if (h["kind"] == kind && h["visible"].get<bool>()) ids.push_back(h["id"].get<std::string>());
    return ids;
}

// The saved-dog rows the list screen currently shows.
std::vector<std::string> listedDogs(const json& dump) {
    return hotspotIds(dump, "savedDog");
}

// Names from the game's own list of dog files, in that list's order; unlike listedDogs, this does
// not depend on which screen is open.
std::vector<std::string> dogFileNames(const json& dump) {
    std::vector<std::string> names;
    for (const auto& f : dump["game"]["dogFiles"])
        names.push_back(f["name"].get<std::string>());
    return names;
}

// The game writes a text file as plain bytes when it is all ASCII and as UTF-16
// (little-endian, with a byte order mark) otherwise.
std::string textOf(const std::string& bytes) {
    // Without the FF FE mark the bytes are returned unchanged. With it, every byte pair after the
    // mark is one little-endian 16-bit unit, converted on its own into one to three UTF-8 bytes.
    // An odd byte left at the end is dropped.
    if (bytes.size() < 2 || bytes[0] != '\xFF' || bytes[1] != '\xFE') return bytes;
    std::string out;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        // Low byte first: the bytes 0x7C 0x01 give c = 0x017C.
        const unsigned c = static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1])
                                                                      << 8;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | c >> 12);
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// The breed ids in the order of the breed file: the carousel's order.
std::vector<std::string> breedOrder() {
    std::vector<std::string> ids;
    const auto rasy = loadCfgFile("data/rasy.dat");
    for (int i = 1;; ++i) {
        const auto id = cfgValues(rasy, "rasy::rasa" + std::to_string(i) + "::id");
        if (id.empty()) break;
        ids.push_back(id[0]);
    }
    return ids;
}

// The breed `steps` places after `id` in the carousel's order ("next" goes forward).
std::string breedAfter(const std::vector<std::string>& order, const std::string& id, int steps) {
    const auto at = std::find(order.begin(), order.end(), id);
    // An id not in the order gives an empty string, which no dumped breed id will equal.
    if (at == order.end()) return "";
    const int n = static_cast<int>(order.size());
    // The double modulo keeps the index in 0..n-1 for any steps. With n = 15, index 0 and steps -1
    // give (-1 % 15 + 15) % 15 = 14, the last breed. Index 14 and steps 1 give 0.
    return order[static_cast<std::size_t>(((at - order.begin() + steps) % n + n) % n)];
}

// The four numbers of a dump's box array go into Box in the same order.
Box boxOf(const json& b) {
    return {b[0].get<int>(), b[1].get<int>(), b[2].get<int>(), b[3].get<int>()};
}

// Before the box is built, x2 and y2 are pushed one pixel further out. A missing or hidden id
// records a test failure but returns an empty box, so the caller's checks go on.
Box hotspotBox(const json& dump, const std::string& id) {
    for (const auto& h : dump["hotspots"])
        if (h["id"] == id && h["visible"].get<bool>())
            return {h["x1"].get<int>(), h["y1"].get<int>(), h["x2"].get<int>() + 1, h["y2"].get<int>() + 1};
    ADD_FAILURE() << "no hotspot " << id;
    return {};
}

// Replaces only the first match. A missing pattern fails through ASSERT_NE, which returns from
// this helper only; the calling test keeps running with the text unchanged.
void replaceOnce(std::string& text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

// The parts of the game a save must bring back, with the needs, the traits and
// the clock compared loosely: they drift while the loaded game runs its first frames.
void expectSameGame(const json& before, const json& after) {
    // Belongings, levels, days and the save folder must match exactly between the two dumps.
    for (const char* key :
         {"location", "cash", "treats", "film", "stuff", "equipment", "levels", "days", "url"})
        EXPECT_EQ(before[key], after[key]) << key;
    const json& d0 = before["dog"];
    const json& d1 = after["dog"];
    for (const char* key : {"name", "breed", "innate"})
        EXPECT_EQ(d0[key], d1[key]) << key;
    // Trait indices 0 to 4 and need indices 0 to 7 are compared, each with its own tolerance.
    for (std::size_t k = 0; k < 5; ++k)
        EXPECT_NEAR(d0["traits"][k].get<double>(), d1["traits"][k].get<double>(), 0.1) << "trait " << k;
    for (std::size_t k = 0; k < 8; ++k)
        EXPECT_NEAR(d0["needs"][k].get<double>(), d1["needs"][k].get<double>(), 1.0) << "need " << k;
    const json& t0 = before["time"];
    const json& t1 = after["time"];
    for (const char* key : {"day", "hour", "contest", "level", "held", "flags", "upcoming"})
        EXPECT_EQ(t0[key], t1[key]) << "time " << key;
    // The clock's minute may be up to 4 apart; the other clock fields listed above must match
    // exactly.
    EXPECT_NEAR(t0["minute"].get<int>(), t1["minute"].get<int>(), 4);
}

// The clip the carousel's dogs breathe, from the animation table.
struct Clip {
    // start and end are frame numbers from the animation table, and length is end minus start.
    // speed is used in the breathing tests as clip frames advanced per waited game frame.
    float start = 0, end = 0, speed = 0;
    float length() const { return end - start; }
};
Clip breathingClip() {
    // Scans animacje::anim1, anim2, and so on until an index has no id, and returns the first
    // entry whose id is oddychanie. The end key is read as "End". If no entry matches, a failure
    // is recorded and an all-zero clip comes back, which the callers' ASSERT_GT on length or speed
    // then stops.
    const auto table = loadCfgFile("data/animacje.dat");
    for (int k = 1;; ++k) {
        const std::string p = "animacje::anim" + std::to_string(k) + "::";
        const auto id = cfgValues(table, p + "id");
        if (id.empty()) break;
        if (id[0] == "oddychanie")
            return {table->getFloat(p + "start"), table->getFloat(p + "End"), table->getFloat(p + "speed")};
    }
    ADD_FAILURE() << "no oddychanie in data/animacje.dat";
    return {};
}

// How far frame b is past frame a in a looped clip.
float loopGap(float a, float b, const Clip& clip) {
    // Adding two lengths before fmod keeps the argument positive for frames inside the clip, so
    // the gap lies in [0, length). Example: clip 10..30 (length 20), a = 28, b = 12 gives fmod(-16
    // + 40, 20) = 4. That is 2 frames up to 30 plus 2 more from 10.
    return std::fmod(b - a + 2 * clip.length(), clip.length());
}
// How far apart two frames of a looped clip are, either way round.
float loopDistance(float a, float b, const Clip& clip) {
    // The shorter way round: with length 20, a forward gap of 17 is a distance of 3.
    const float gap = loopGap(a, b, clip);
    return std::min(gap, clip.length() - gap);
}

// Pixels of the boxes that differ between two pictures of the same size by more than `tolerance`
// (the sum over the colour channels).
int differing(const TPixmap& a, const TPixmap& b, const std::vector<Box>& boxes, int tolerance) {
    // Only pixels touched by at least one box are checked, each counted once even when boxes
    // overlap. Both pictures are read at the same positions, so b must be at least as large as a.
    // The difference is the sum of the absolute differences of the three lowest bytes of the pixel
    // words; the top byte is ignored.
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (std::none_of(boxes.begin(), boxes.end(),
                             [&](const Box& o) { return o.meets(rect(x, y, 1, 1)); }))
                continue;
            const std::uint32_t p = a.ReadPixel(x, y), q = b.ReadPixel(x, y);
            int d = 0;
            for (int shift : {0, 8, 16})
                d += std::abs(static_cast<int>(p >> shift & 255) - static_cast<int>(q >> shift & 255));
            // The comparison adds 1 for each pixel whose difference exceeds the tolerance.
            n += d > tolerance;
        }
    return n;
}

// The boxes' areas added up, with overlaps counted twice; the contact-sheet test allows one
// differing pixel per 200 of this.
int area(const std::vector<Box>& boxes) {
    int n = 0;
    for (const Box& b : boxes)
        n += (b.x2 - b.x1) * (b.y2 - b.y1);
    return n;
}

}  // namespace

// Clicks and arrow presses sent while the ring still turns must all be taken. Counting "next" and
// right as +1, three next, two prev, one right and three left put the front at +3, +1, +2 and -1
// from the starting breed. Each dump comes after the ring has stopped, with nothing turning or
// queued.
TEST(NewGameRun, CarouselTakesEveryClickAndBothArrowKeys) {
    const std::string dir = freshDir("progress-carousel-turns");
    const GameRun run = runGame(dir,
                                kMenuReady +
                                    "clickon play\n"
                                    "wait 70\n"
                                    "dump start.json\n"
                                    // Three quick clicks while the ring is still turning.
                                    "clickon next\n"
                                    "clickon next\n"
                                    "clickon next\n"
                                    "wait 100\n"
                                    "dump next3.json\n"
                                    "clickon prev\n"
                                    "clickon prev\n"
                                    "wait 80\n"
                                    "dump prev2.json\n"
                                    "key right\n"
                                    "wait 40\n"
                                    "dump right.json\n"
                                    "key left\n"
                                    "key left\n"
                                    "key left\n"
                                    "wait 100\n"
                                    "dump left3.json\n"
                                    // "Dalej" while two steps are still to come takes the breed they lead to.
                                    "key right\n"
                                    "key right\n"
                                    "clickon ok\n"
                                    "wait 40\n"
                                    "dump naming.json\n"
                                    // Back on the carousel every dog that comes round is seen.
                                    "clickon anuluj\n"
                                    "wait 60\n"
                                    "key right\n"
                                    "key right\n"
                                    "wait 80\n"
                                    "dump back.json\n",
                                kDeterministic);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto order = breedOrder();
    // The expected positions and the frame test's fifteen presses assume exactly 15 breeds in the
    // data file.
    ASSERT_EQ(order.size(), 15u);
    const auto start = hotspotIds(dumpAt(dir, "start.json"), "dog");
    ASSERT_EQ(start.size(), 1u);
    const struct {
        const char* dump;
        int steps;  // from the start, "next" and the right arrow forward
    } cases[] = {{"next3.json", 3}, {"prev2.json", 1}, {"right.json", 2}, {"left3.json", -1}};
    for (const auto& c : cases) {
        const json d = dumpAt(dir, c.dump);
        EXPECT_EQ(d["screen"], "TPanelNowejGry") << c.dump;
        EXPECT_EQ(hotspotIds(d, "dog"), std::vector<std::string>{breedAfter(order, start[0], c.steps)})
            << c.dump;
        EXPECT_EQ(d["carousel"]["turning"], 0) << c.dump;
        EXPECT_EQ(d["carousel"]["queued"], 0) << c.dump;
    }
    const json naming = dumpAt(dir, "naming.json");
    ASSERT_EQ(naming["screen"], "TPanelEdycjiPsa");
    // From -1, two queued right presses lead to +1. Pressing ok while they are still pending names
    // that breed, not the one in front at the moment of the click.
    EXPECT_EQ(naming["naming"]["breed"], breedAfter(order, start[0], 1));
    const json back = dumpAt(dir, "back.json");
    ASSERT_EQ(back["screen"], "TPanelNowejGry");
    // Cancel returns to the carousel at +1, and two more presses reach +3. Each of the three dogs
    // in view must then have a drawn box.
    EXPECT_EQ(hotspotIds(back, "dog"), std::vector<std::string>{breedAfter(order, start[0], 3)});
    ASSERT_EQ(back["carousel"]["shown"].size(), 3u);
    for (const auto& dog : back["carousel"]["shown"])
        EXPECT_FALSE(dog["box"].is_null()) << dog["id"] << " is in view but not drawn";
}

TEST(NewGameRun, EveryBreedInFrontStandsWholeAndTurnedToThePlayerWithNothingOverlapping) {
    const std::string dir = freshDir("progress-carousel-frame");
    std::string script = kMenuReady + "clickon play\nwait 70\n";
    // Each dump is taken before its press, so dump 0 shows the starting breed and dump 14 the
    // breed after fourteen presses.
    for (int i = 0; i < 15; ++i)
        script += "dump front" + std::to_string(i) + ".json\nkey right\nwait 40\n";
    const GameRun run = runGame(dir, script, kDeterministic);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<std::string> seen;
    for (int i = 0; i < 15; ++i) {
        const json d = dumpAt(dir, "front" + std::to_string(i) + ".json");
        const json& carousel = d["carousel"];
        const std::string front = carousel["front"].get<std::string>();
        SCOPED_TRACE(front);
        seen.push_back(front);
        const json& shown = carousel["shown"];
        ASSERT_EQ(shown.size(), 3u) << "the front dog and one on each side";
        std::vector<Box> dogs;
        for (const auto& dog : shown) {
            ASSERT_FALSE(dog["box"].is_null()) << dog["id"];
            dogs.push_back(boxOf(dog["box"]));
        }
        EXPECT_EQ(shown[1]["id"], front) << "the front dog stands in the middle";
        // Whole: its box on the screen, below the banner with the breed's name.
        EXPECT_TRUE(dogs[1].inside(Box{0, 140, 800, 600})) << dogs[1];
        EXPECT_GT(dogs[1].cy(), 300) << dogs[1];
        EXPECT_LT(std::abs(dogs[1].cx() - 400), 40) << dogs[1];
        // Three-quarters: neither head-on nor from the side, and never from behind.
        for (const auto& dog : shown) {
            EXPECT_GT(dog["turnedAway"].get<double>(), 20) << dog["id"];
            EXPECT_LT(dog["turnedAway"].get<double>(), 60) << dog["id"];
        }
        EXPECT_FALSE(dogs[0].meets(dogs[1])) << dogs[0] << " " << dogs[1];
        EXPECT_FALSE(dogs[1].meets(dogs[2])) << dogs[1] << " " << dogs[2];
        for (const char* button : {"prev", "next", "anuluj", "ok"}) {
            const Box b = hotspotBox(d, button);
            for (const Box& dog : dogs)
                EXPECT_FALSE(dog.meets(b)) << button << " " << b << " " << dog;
        }
        const auto hotspot = hotspotIds(d, "dog");
        ASSERT_EQ(hotspot, std::vector<std::string>{front});
        EXPECT_NEAR(hotspotBox(d, front).cx(), dogs[1].cx(), 1);
    }
    // Both lists are sorted before comparing, so the fifteen fronts must be the fifteen breeds,
    // each exactly once, whatever the starting breed.
    std::sort(seen.begin(), seen.end());
    auto order = breedOrder();
    std::sort(order.begin(), order.end());
    EXPECT_EQ(seen, order) << "the right arrow brings every breed round once";
}

// The ring's dogs are alive: while it rests each goes on through its looped breathing clip at
// the clip's speed, never in step with its neighbours, and the picture changes with them.
TEST(NewGameRun, CarouselDogsBreatheWhileTheRingRests) {
    const std::string dir = freshDir("progress-carousel-breath");
    const GameRun run = runGame(dir,
                                kMenuReady +
                                    "clickon play\n"
                                    "move 0 0\n"
                                    "wait 70\n"
                                    "dump a.json\n"
                                    "shot a.png\n"
                                    "wait 13\n"
                                    "dump b.json\n"
                                    "shot b.png\n"
                                    "wait 60\n"
                                    "dump c.json\n",
                                kDeterministic);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Clip clip = breathingClip();
    ASSERT_GT(clip.length(), 0);
    const json a = dumpAt(dir, "a.json")["carousel"]["shown"], b = dumpAt(dir, "b.json")["carousel"]["shown"],
               c = dumpAt(dir, "c.json")["carousel"]["shown"];
    ASSERT_EQ(a.size(), 3u);
    ASSERT_EQ(b.size(), 3u);
    ASSERT_EQ(c.size(), 3u);
    std::vector<Box> boxes;
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(a[i]["id"].get<std::string>());
        const float fa = a[i]["frame"].get<float>(), fb = b[i]["frame"].get<float>(),
                    fc = c[i]["frame"].get<float>();
        for (float f : {fa, fb, fc}) {
            EXPECT_GE(f, clip.start);
            EXPECT_LT(f, clip.end);
        }
        // A frame's step follows the clock's whole milliseconds: about one frame of the clip each.
        EXPECT_NEAR(loopGap(fa, fb, clip), std::fmod(13 * clip.speed, clip.length()), 0.1f);
        EXPECT_NEAR(loopGap(fb, fc, clip), std::fmod(60 * clip.speed, clip.length()), 0.1f);
        if (i > 0) {
            // Neighbouring dogs must be more than half a frame apart in the first dump.
            EXPECT_GT(std::fabs(fa - a[i - 1]["frame"].get<float>()), 0.5f) << "breathing in step";
        }
        boxes.push_back(boxOf(a[i]["box"]));
    }
    const PixmapRef before = LoadPixmap(dir + "/a.png"), after = LoadPixmap(dir + "/b.png");
    ASSERT_TRUE(before && after);
    // Between the two shots, 13 frames apart, more than 100 pixels inside the dogs' boxes must
    // change by more than 30, summed over the colour channels.
    EXPECT_GT(differing(*before, *after, boxes, 30), 100) << "the dogs stand frozen";
}

// merrow-tool's contact sheet of the carousel shows the ring as the game does when it opens:
// the same dogs in the same places, sizes and turns, at the same moment of their breathing, on
// the same lawn. The game's ring is caught when its breathing has come full circle.
TEST(NewGameRun, CarouselContactSheetShowsTheRingAsTheGameDoes) {
    const Clip clip = breathingClip();
    ASSERT_GT(clip.speed, 0);
    const auto order = breedOrder();
    // A breed's breathing starts at the clip start plus 7 frames for each 1-based place in the
    // breed file, wrapped into the clip. Example: clip 10..30, third breed gives 10 + fmod(21, 20)
    // = 11. An id not in the file gets place order.size() + 1.
    const auto startFrame = [&](const std::string& id) {
        const int n = static_cast<int>(std::find(order.begin(), order.end(), id) - order.begin()) + 1;
        return clip.start + std::fmod(n * 7.0f, clip.length());
    };
    const auto ringAfter = [](int frames, const std::string& then) {
        return kMenuReady + "clickon play\nmove 0 0\nwait " + std::to_string(frames) + "\n" + then;
    };
    // The first look: how far the ring has breathed since it opened.
    const std::string firstDir = freshDir("progress-carousel-sheet-first");
    const GameRun first = runGame(firstDir, ringAfter(70, "dump first.json\n"), kDeterministic);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const json opened = dumpAt(firstDir, "first.json")["carousel"];
    const std::string front = opened["front"].get<std::string>();
    float frontFrame = 0;
    for (const auto& dog : opened["shown"])
        if (dog["id"] == front) frontFrame = dog["frame"].get<float>();
    // breathed is how far the front dog has come from its start frame after 70 frames; more is the
    // number of frames left to close the loop, rounded. Example: length 20, speed 0.5 and breathed
    // 6 give lround(14 / 0.5) = 28 frames.
    const float breathed = loopGap(startFrame(front), frontFrame, clip);
    const int more = static_cast<int>(std::lround((clip.length() - breathed) / clip.speed));

    const std::string dir = freshDir("progress-carousel-sheet");
    // A second run in its own folder waits 70 + more frames, so every shown dog must be within 0.1
    // frames of its start frame. That is the moment the contact sheet draws.
    const GameRun run = runGame(dir, ringAfter(70 + more, "dump ring.json\nshot ring.png\n"), kDeterministic);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const json ring = dumpAt(dir, "ring.json")["carousel"];
    ASSERT_EQ(ring["front"], front);
    std::vector<Box> boxes;
    for (const auto& dog : ring["shown"]) {
        const std::string id = dog["id"].get<std::string>();
        ASSERT_LT(loopDistance(startFrame(id), dog["frame"].get<float>(), clip), 0.1f)
            << id << " is not at the moment it started breathing";
        boxes.push_back(boxOf(dog["box"]));
    }
    ASSERT_EQ(boxes.size(), 3u);
    const std::string sheet = dir + "/sheet.png";
    // merrow-tool runs from the game folder and writes an 800x600 sheet of the carousel screen
    // with the same front breed. A nonzero exit status stops the test.
    const std::string command = "cd '" + std::string(MERROW_GAME_DIR) + "' && ./merrow-tool contact-sheet '" +
                                sheet + "' --screen karuzela --breed " + front + " --cell 800x600 >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const PixmapRef game = LoadPixmap(dir + "/ring.png"), tool = LoadPixmap(sheet);
    ASSERT_TRUE(game && tool);
    // Equal sizes are needed because differing reads both pictures at every position of the first.
    ASSERT_EQ(tool->width(), game->width());
    ASSERT_EQ(tool->height(), game->height());
    // The pictures may differ by a rounding of the colours, not by a dog out of place.
    EXPECT_LT(differing(*game, *tool, boxes, 24), area(boxes) / 200) << "front " << front;
}

// ok with an empty name, clicked or sent by Enter, opens a popup whose naming.refused is EMPTY.
// The popup's ok returns to the naming panel. After 200 more frames the dog's turnedAway must stay
// within 0.5 of its first reading, between 20 and 60. Typing a name and pressing ok then starts
// the game with that name.
TEST(NewGameRun, NamingPanelSaysWhatIsMissingAndItsDogKeepsFacingThePlayer) {
    const std::string dir = freshDir("progress-naming");
    const GameRun run = runGame(dir,
                                kMenuReady +
                                    "clickon play\n"
                                    "wait 70\n"
                                    "clickon ok\n"
                                    "wait 40\n"
                                    "dump naming.json\n"
                                    "clickon ok\n"
                                    "wait 20\n"
                                    "dump empty.json\n"
                                    "clickon ok\n"
                                    "wait 20\n"
                                    "dump back.json\n"
                                    // Enter in the empty field asks the same.
                                    "key enter\n"
                                    "wait 20\n"
                                    "dump enter.json\n"
                                    "clickon ok\n"
                                    "wait 200\n"
                                    "dump later.json\n"
                                    "type Sonia\n"
                                    "clickon ok\n"
                                    "wait 150\n"
                                    "dump game.json\n",
                                kDeterministic);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const json naming = dumpAt(dir, "naming.json");
    ASSERT_EQ(naming["screen"], "TPanelEdycjiPsa");
    // naming.refused is null until a name has been refused.
    EXPECT_TRUE(naming["naming"]["refused"].is_null());
    for (const char* id : {"wpis", "ok", "anuluj"})
        EXPECT_TRUE(visibleIds(naming).count(id)) << id;
    for (const char* file : {"empty.json", "enter.json"}) {
        const json d = dumpAt(dir, file);
        EXPECT_EQ(d["screen"], "TPopUp") << file;
        EXPECT_EQ(d["naming"]["refused"], "EMPTY") << file;
    }
    EXPECT_EQ(dumpAt(dir, "back.json")["screen"], "TPanelEdycjiPsa");
    const double turned = naming["naming"]["turnedAway"].get<double>();
    EXPECT_GT(turned, 20);
    EXPECT_LT(turned, 60);
    EXPECT_NEAR(dumpAt(dir, "later.json")["naming"]["turnedAway"].get<double>(), turned, 0.5)
        << "the dog stays as it stood";
    const json game = dumpAt(dir, "game.json");
    ASSERT_EQ(game["screen"], "TMainGame");
    EXPECT_EQ(game["game"]["dog"]["name"], "Sonia");
}

// Three dogs are made with the script's newgame command, each followed by 60 frames and the pause
// route back to the menu. The list then holds them in creation order, each on day 1 with a
// portrait and no error.
TEST(NewGameRun, SavedDogsListShowsBreedDayAndPortraitAndAsksPlainlyBeforeDeleting) {
    const std::string dir = freshDir("progress-saved-list");
    const std::string toMenu = "wait 60\n" + kToMenu;
    const GameRun run = runGame(dir,
                                kMenuReady + "newgame chihuahua Sonia\n" + toMenu + "newgame beagle Azor\n" +
                                    toMenu + "newgame bernardyn Bernard\n" + toMenu +
                                    "clickon play\n"
                                    "wait 40\n"
                                    "dump list.json\n"
                                    "clickon Azor\n"
                                    "clickon usun\n"
                                    "wait 30\n"
                                    "dump question.json\n"
                                    "clickon no\n"
                                    "wait 30\n"
                                    "dump kept.json\n",
                                kDeterministic);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const json list = dumpAt(dir, "list.json");
    ASSERT_EQ(list["screen"], "TPanelWyboruPsa");
    const struct {
        const char* name;
        const char* breed;
    } rows[] = {{"Sonia", "chihuahua"}, {"Azor", "beagle"}, {"Bernard", "bernardyn"}};
    const json& listed = list["savedDogs"]["rows"];
    ASSERT_EQ(listed.size(), 3u);
    std::vector<Box> boxes;
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(listed[i]["name"], rows[i].name);
        EXPECT_EQ(listed[i]["breed"], rows[i].breed);
        EXPECT_EQ(listed[i]["day"], 1);
        EXPECT_EQ(listed[i]["error"], "");
        EXPECT_TRUE(listed[i]["portrait"].get<bool>());
        boxes.push_back(hotspotBox(list, rows[i].name));
    }
    // Rows one under another, clear of each other and of every button.
    for (std::size_t i = 0; i + 1 < boxes.size(); ++i) {
        // Consecutive rows must not touch and must go strictly downward.
        EXPECT_FALSE(boxes[i].meets(boxes[i + 1])) << boxes[i] << " " << boxes[i + 1];
        EXPECT_LT(boxes[i].y1, boxes[i + 1].y1);
    }
    for (const char* button : {"wybierz", "usun", "nowy", "powrot", "up", "down"})
        for (const Box& row : boxes)
            EXPECT_FALSE(row.meets(hotspotBox(list, button))) << button << " " << row;

    const json question = dumpAt(dir, "question.json");
    ASSERT_EQ(question["screen"], "TYesOrNo");
    // The name stands after "o imieniu", where Polish leaves it as it is.
    EXPECT_EQ(question["savedDogs"]["question"], line("txt/popUpTxt.txt", 8) + " Azor?");
    // Answering no closes the question, which the dump then shows as null.
    EXPECT_TRUE(dumpAt(dir, "kept.json")["savedDogs"]["question"].is_null());
}

// The first run makes a dog with a non-ASCII name, pets it, pauses, goes to the menu and quits
// through exit and yes. The second run picks the dog from the list, which must hold only that dog.
// The loaded game must match the paused dump, the last state before leaving.
TEST(NewGameRun, NewDogIsSavedOnLeavingAndChosenBackAsItWas) {
    const std::string dir = freshDir("progress-new-dog");
    const GameRun first = runGame(dir,
                                  kMenuReady +
                                      // No dog saved yet: "play" opens the carousel itself.
                                      "clickon play\n"
                                      "wait 70\n"
                                      "dump carousel.json\n" +
                                      "clickon next\n"
                                      "wait 30\n"
                                      "dump turned.json\n"
                                      "clickon ok\n"
                                      "wait 30\n"
                                      "type Żółw\n"
                                      "clickon ok\n"
                                      "wait 150\n"
                                      "dump new.json\n"
                                      // Something harmless: pet the dog and let a second pass.
                                      "clickon DOG\n"
                                      "wait 60\n"
                                      "key escape\n"
                                      "wait 30\n"
                                      "dump paused.json\n"
                                      "clickon main\n"
                                      "wait 120\n"
                                      "clickon exit\n"
                                      "wait 30\n"
                                      "clickon yes\n"
                                      "wait 30\n",
                                  kDeterministic);
    ASSERT_EQ(first.exitCode, 0) << first.output;

    const json carousel = dumpAt(dir, "carousel.json");
    ASSERT_EQ(carousel["screen"], "TPanelNowejGry");
    const auto front = hotspotIds(carousel, "dog");
    const auto turned = hotspotIds(dumpAt(dir, "turned.json"), "dog");
    ASSERT_EQ(front.size(), 1u);
    ASSERT_EQ(turned.size(), 1u);
    EXPECT_NE(front[0], turned[0]) << "\"next\" brings another breed to the front";

    const json made = dumpAt(dir, "new.json");
    ASSERT_EQ(made["screen"], "TMainGame");
    const json& g = made["game"];
    EXPECT_EQ(g["dog"]["name"], "Żółw");
    EXPECT_EQ(g["dog"]["breed"], turned[0]) << "the dog is of the breed that stood in front";
    EXPECT_EQ(g["location"], "OGROD");
    EXPECT_EQ(g["time"]["day"], 1);
    EXPECT_EQ(g["time"]["hour"], 10);
    // A new game starts on day 1 at 10:00; the minute may be up to 2 by the time of the dump.
    EXPECT_LE(g["time"]["minute"].get<int>(), 2);
    EXPECT_EQ(g["cash"], 1000);
    EXPECT_EQ(g["treats"], 10);
    EXPECT_EQ(g["film"], 10);
    EXPECT_EQ(g["days"], 1);
    ASSERT_EQ(dogFileNames(made), std::vector<std::string>{"Żółw"});
    const std::string url = g["url"].get<std::string>();
    EXPECT_EQ(fs::path(url).filename(), "379-243-322-119");
    // The save written when the dog was made already holds the new game's belongings.
    const std::string firstSave = textOf(readFile(url + "/save.dat"));
    // readFile returns raw bytes, and textOf makes them searchable as UTF-8 in either encoding the
    // game writes.
    EXPECT_NE(firstSave.find("kasa = 1000"), std::string::npos) << firstSave;

    const json paused = dumpAt(dir, "paused.json");
    ASSERT_EQ(paused["screen"], "TPauza");

    const GameRun second = runGame(dir,
                                   kMenuReady +
                                       "clickon play\n"
                                       "wait 30\n"
                                       "dump list.json\n"
                                       "clickon Żółw\n"
                                       "clickon wybierz\n"
                                       "wait 150\n"
                                       "dump loaded.json\n",
                                   kDeterministic);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const json list = dumpAt(dir, "list.json");
    ASSERT_EQ(list["screen"], "TPanelWyboruPsa");
    EXPECT_EQ(listedDogs(list), std::vector<std::string>{"Żółw"});
    const json loaded = dumpAt(dir, "loaded.json");
    ASSERT_EQ(loaded["screen"], "TMainGame");
    expectSameGame(paused["game"], loaded["game"]);
}

// Cancelling the naming panel returns to the carousel, and cancelling there returns to the menu
// with no dog file. Two dogs are then made, the second through the list's nowy button, and exactly
// two folders must exist under user/saves. A second run first answers no, then yes, to deleting
// the first dog. The list and dogs.dat must then keep only the other dog, while the deleted dog's
// folder stays on disk.
TEST(NewGameRun, CancelledDogLeavesNoTraceAndDeletingAsksFirst) {
    const std::string dir = freshDir("progress-delete");
    const GameRun first = runGame(dir,
                                  kMenuReady +
                                      // Into the naming panel and back out twice: nothing is kept.
                                      "clickon play\n"
                                      "wait 70\n"
                                      "clickon ok\n"
                                      "wait 30\n"
                                      "type Reksio\n"
                                      "clickon anuluj\n"
                                      "wait 60\n"
                                      "dump naming-cancelled.json\n"
                                      "clickon anuluj\n"
                                      "wait 60\n"
                                      "dump carousel-cancelled.json\n"
                                      // Two dogs, the second through the list's "nowy".
                                      "clickon play\n"
                                      "wait 70\n" +
                                      carouselToGame("Azor") + kToMenu +
                                      "clickon play\n"
                                      "wait 30\n"
                                      "clickon nowy\n"
                                      "wait 70\n" +
                                      carouselToGame("Burek") + "dump two.json\n",
                                  kDeterministic);
    ASSERT_EQ(first.exitCode, 0) << first.output;

    const json namingCancelled = dumpAt(dir, "naming-cancelled.json");
    EXPECT_EQ(namingCancelled["screen"], "TPanelNowejGry");
    EXPECT_EQ(hotspotIds(namingCancelled, "dog").size(), 1u)
        << "the carousel is back with its breed in front";
    const json carouselCancelled = dumpAt(dir, "carousel-cancelled.json");
    EXPECT_EQ(carouselCancelled["screen"], "TMainMenu");
    EXPECT_TRUE(carouselCancelled["game"]["dogFiles"].empty());

    const json two = dumpAt(dir, "two.json");
    ASSERT_EQ(dogFileNames(two), (std::vector<std::string>{"Azor", "Burek"}));
    const std::string azorUrl = two["game"]["dogFiles"][0]["url"].get<std::string>();
    // Only the two named dogs have folders.
    int folders = 0;
    // Only directories are counted, so dogs.dat and any other plain files in the saves folder are
    // left out.
    for (const auto& e : fs::directory_iterator(dir + "/user/saves"))
        folders += e.is_directory() ? 1 : 0;
    EXPECT_EQ(folders, 2);

    const GameRun second = runGame(dir,
                                   kMenuReady +
                                       "clickon play\n"
                                       "wait 30\n"
                                       "dump list.json\n"
                                       "clickon Azor\n"
                                       "clickon usun\n"
                                       "wait 30\n"
                                       "dump question.json\n"
                                       "clickon no\n"
                                       "wait 30\n"
                                       "dump kept.json\n"
                                       "clickon Azor\n"
                                       "clickon usun\n"
                                       "wait 30\n"
                                       "clickon yes\n"
                                       "wait 30\n"
                                       "dump gone.json\n",
                                   kDeterministic);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(listedDogs(dumpAt(dir, "list.json")), (std::vector<std::string>{"Azor", "Burek"}));
    EXPECT_EQ(dumpAt(dir, "question.json")["screen"], "TYesOrNo");
    const json kept = dumpAt(dir, "kept.json");
    EXPECT_EQ(kept["screen"], "TPanelWyboruPsa");
    EXPECT_EQ(listedDogs(kept), (std::vector<std::string>{"Azor", "Burek"}));
    EXPECT_EQ(dogFileNames(kept), (std::vector<std::string>{"Azor", "Burek"}));

    const json gone = dumpAt(dir, "gone.json");
    EXPECT_EQ(gone["screen"], "TPanelWyboruPsa");
    EXPECT_EQ(listedDogs(gone), std::vector<std::string>{"Burek"});
    EXPECT_EQ(dogFileNames(gone), std::vector<std::string>{"Burek"});
    const std::string dogsDat = textOf(readFile(dir + "/user/saves/dogs.dat"));
    // After the deletion dogs.dat counts one entry, and that entry is the remaining dog.
    EXPECT_NE(dogsDat.find("i = 1"), std::string::npos) << dogsDat;
    EXPECT_NE(dogsDat.find("\"Burek\""), std::string::npos) << dogsDat;
    EXPECT_EQ(dogsDat.find("Azor"), std::string::npos) << dogsDat;
    // Only the list entry goes; the folder stays on disk.
    EXPECT_TRUE(fs::exists(azorUrl + "/save.dat"));
}

// The first dog's save is edited as text to start in the kitchen, with a different living-room
// cabinet and three portions of dry food. The second run checks that loading takes those values
// and that serving the food fills the bowl with 3. A dog made afterwards must still get the fresh
// default equipment, no stuff, and empty kitchen bowls.
TEST(NewGameRun, NewDogFindsThePlacesAsTheFileFurnishesThem) {
    const std::string dir = freshDir("progress-places");
    const GameRun first =
        runGame(dir, kMenuReady + "clickon play\nwait 70\n" + carouselToGame("Burek") + "dump fresh.json\n",
                kDeterministic);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const json fresh = dumpAt(dir, "fresh.json")["game"];
    const json defaults = fresh["equipment"];
    ASSERT_EQ(defaults["SALON"], json::array({"SZAFKA-ZAB"}));

    // Burek has been in the kitchen with food to serve and a better cabinet in the living room.
    const std::string savePath = fresh["url"].get<std::string>() + "/save.dat";
    std::string save = textOf(readFile(savePath));
    replaceOnce(save, "lokacja = \"OGROD\"", "lokacja = \"KUCHNIA\"");
    replaceOnce(save, "SALON = \"SZAFKA-ZAB\"", "SALON = \"SZAFKA-ZAB3\"");
    // The stuff count changes from 0 to 1 and item1 is inserted, following the tab-indented layout
    // the game writes. replaceOnce fails the test if that layout is not found.
    replaceOnce(save, "\tstuff {\n\t\ti = 0\n", "\tstuff {\n\t\ti = 1\n\t\titem1 = \"FOOD SUCHAKARMA 3\"\n");
    writeFile(savePath, save);  // all ASCII, as the game wrote it

    const GameRun second = runGame(dir,
                                   kMenuReady + chooseDog("Burek") +
                                       // Fill the food bowl from the items screen.
                                       "clickon MISKA-JEDZENIE\n"
                                       "wait 40\n"
                                       "clickon SUCHAKARMA\n"
                                       "wait 3\n"
                                       "clickon ok\n"
                                       "wait 30\n"
                                       "dump burek.json\n" +
                                       kToMenu +
                                       "clickon play\n"
                                       "wait 30\n"
                                       "clickon nowy\n"
                                       "wait 70\n" +
                                       carouselToGame("Azor") +
                                       "dump azor.json\n"
                                       // Garden -> living room -> kitchen.
                                       "clickon left 2\n"
                                       "wait 120\n"
                                       "clickon right 2\n"
                                       "wait 120\n"
                                       "dump kitchen.json\n",
                                   kDeterministic);
    ASSERT_EQ(second.exitCode, 0) << second.output;

    const json burek = dumpAt(dir, "burek.json")["game"];
    ASSERT_EQ(burek["location"], "KUCHNIA");
    ASSERT_EQ(burek["equipment"]["SALON"], json::array({"SZAFKA-ZAB3"}));
    ASSERT_EQ(burek["bowls"]["MISKA-JEDZENIE"], 3);

    const json azor = dumpAt(dir, "azor.json")["game"];
    EXPECT_EQ(azor["dog"]["name"], "Azor");
    // The second dog's equipment equals the first dog's fresh defaults, so the edited cabinet does
    // not carry over to a new game.
    EXPECT_EQ(azor["equipment"], defaults);
    EXPECT_TRUE(azor["stuff"].empty());
    const json kitchen = dumpAt(dir, "kitchen.json")["game"];
    ASSERT_EQ(kitchen["location"], "KUCHNIA");
    // The new dog's kitchen, reached from the garden through the living room, has both bowls
    // empty, unlike the edited dog's food bowl.
    EXPECT_EQ(kitchen["bowls"]["MISKA-JEDZENIE"], 0);
    EXPECT_EQ(kitchen["bowls"]["MISKA-PICIE"], 0);
}
