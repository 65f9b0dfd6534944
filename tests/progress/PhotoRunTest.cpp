// Photos in the built game: taken at noon and refused in the dark, stored as
// JPEGs in the dog's folder, kept across quitting, deleted from the album,
// and one made into a puzzle that a script solves.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "support/GameRun.h"

using nlohmann::json;

namespace {
const std::string kNewGame = "wait 200\nnewgame beagle Reks\nwait 90\n";
const std::string kLoadReks = "wait 200\nclickon play\nwait 30\nclickon Reks\nclickon wybierz\nwait 150\n";
const std::string kSaveFolder = "/user/saves/82-101-107-115";

// A photo at the given hour; a buyer's offer that may follow is refused.
std::string photoAt(int hour, int minute) {
    return "clock " + std::to_string(hour) + " " + std::to_string(minute) +
           "\nwait 2\nclickon foto\nwait 60\ntryclickon anuluj\nwait 5\n";
}

// The width and height a JPEG's frame header gives, {0, 0} when it has none.
std::pair<int, int> jpegSize(const std::string& bytes) {
    // Scanning starts at 2 to skip the start-of-image marker. The i + 9 bound keeps every byte
    // read below inside the string, the furthest being at(8).
    for (std::size_t i = 2; i + 9 < bytes.size();) {
        // Each segment must begin with 0xFF; anything else ends the scan as if there were no frame
        // header.
        if (static_cast<unsigned char>(bytes[i]) != 0xFF) return {0, 0};
        const unsigned char marker = static_cast<unsigned char>(bytes[i + 1]);
        // The big-endian segment length counts its own two bytes but not the marker, which is why
        // the step is 2 + length.
        const int length =
            static_cast<unsigned char>(bytes[i + 2]) * 256 + static_cast<unsigned char>(bytes[i + 3]);
        // Markers 0xC0 to 0xC2 are frame headers. They hold the height at offsets 5 and 6 and the
        // width at 7 and 8, so the result is {width, height}. For example, width bytes 0x03 0x20
        // give 3 * 256 + 32 = 800.
        if (marker >= 0xC0 && marker <= 0xC2) {
            const auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[i + k]); };
            return {at(7) * 256 + at(8), at(5) * 256 + at(6)};
        }
        i += 2 + static_cast<std::size_t>(length);
    }
    return {0, 0};
}

std::vector<std::string> photoFiles(const json& dump) {
    std::vector<std::string> files;
    for (const auto& p : dump["game"]["photos"])
        files.push_back(p["file"]);
    return files;
}
}  // namespace

TEST(PhotoRun, TakenAtNoonRefusedInTheDarkAndKeptAcrossQuitting) {
    const std::string dir = freshDir("photo-run");
    const GameRun run =
        runGame(dir,
                kNewGame + "dump before.json\n" +
                    "clock 7 59\nwait 2\nclickon foto\nwait 5\ndump early.json\nclickon ok\nwait 5\n"
                    "clock 18 0\nwait 2\nclickon foto\nwait 5\ndump late.json\nclickon ok\nwait 5\n" +
                    photoAt(12, 0) + "dump noon.json\n" + photoAt(12, 30) + "dump two.json\n",
                kDeterministic);
    // On failure this prints the last 2000 characters of the output; the ternary starts at 0 when
    // the output is shorter, so the substr start never wraps below zero.
    ASSERT_EQ(run.exitCode, 0) << run.output.substr(run.output.size() > 2000 ? run.output.size() - 2000 : 0);
    // The film count before any photo is the baseline: a refused photo must leave it unchanged,
    // and the noon photo must lower it by exactly one.
    const int film = dumpAt(dir, "before.json")["game"]["film"];
    for (const char* refused : {"early.json", "late.json"}) {
        SCOPED_TRACE(refused);
        const json d = dumpAt(dir, refused);
        EXPECT_EQ(d["screen"], "TPopUp") << "too dark";
        EXPECT_EQ(d["game"]["film"], film);
        EXPECT_TRUE(d["game"]["photos"].empty());
    }
    const json noon = dumpAt(dir, "noon.json");
    EXPECT_EQ(noon["game"]["film"], film - 1);
    ASSERT_EQ(noon["game"]["photos"].size(), 1u);
    EXPECT_EQ(noon["game"]["photos"][0]["file"], "foto1.jpg");
    EXPECT_EQ(noon["game"]["photos"][0]["day"], 1);
    EXPECT_EQ(jpegSize(readFile(dir + kSaveFolder + "/foto1.jpg")), (std::pair{800, 600}));

    // The photos come back with the saved dog.
    const json two = dumpAt(dir, "two.json");
    // A second run in the same directory loads the dog from the saves the first run left behind.
    // Its photos are compared with two.json, the last dump taken, which holds both photos.
    const GameRun again = runGame(dir, kLoadReks + "dump loaded.json\n", kDeterministic);
    ASSERT_EQ(again.exitCode, 0) << again.output.substr(0, 2000);
    const json loaded = dumpAt(dir, "loaded.json");
    // The file names are compared in dump order, so the list must also come back in the same
    // order.
    EXPECT_EQ(photoFiles(loaded), photoFiles(two));
    EXPECT_EQ(loaded["game"]["film"], two["game"]["film"]);
}

TEST(PhotoRun, TheAlbumDeletesAPhotoAndAPuzzleOfAnotherIsSolved) {
    const std::string dir = freshDir("photo-album-run");
    const std::string toTheAlbum =
        kNewGame + photoAt(12, 0) + photoAt(12, 5) +
        "clickon kalendarz\nwait 5\nclickon foto\nwait 5\ndump album.json\nshot album.png\n";
    const std::string toThePuzzle =
        toTheAlbum + "clickon uluz2\nwait 60\ndump puzzle.json\nshot puzzle.png\n";
    // This first run only reads the scrambled order. The solving run replays the same script, so
    // the swaps fit only if kDeterministic gives the same order again.
    const GameRun look = runGame(dir, toThePuzzle, kDeterministic);
    ASSERT_EQ(look.exitCode, 0) << look.output.substr(look.output.size() > 2000 ? look.output.size() - 2000
                                                                                : 0);
    const json album = dumpAt(dir, "album.json");
    EXPECT_EQ(album["screen"], "TAparat");
    EXPECT_EQ(album["album"]["pages"], 1);
    // With two photos there is one page, and photo 1's delete button must be shown for the later
    // click on usun1.
    EXPECT_EQ(visibleIds(album).count("usun1"), 1u);
    const json start = dumpAt(dir, "puzzle.json");
    ASSERT_EQ(start["screen"], "TPuzzle");
    EXPECT_EQ(start["puzzle"]["photo"], 2);
    EXPECT_FALSE(start["puzzle"]["solved"]);

    // Every cell in turn gets its own part: the part is clicked wherever it
    // lies, then the part that fills the cell now.
    std::vector<int> order = start["puzzle"]["order"].get<std::vector<int>>();
    ASSERT_EQ(order.size(), 25u);
    std::string swaps;
    for (int cell = 0; cell < 25; ++cell) {
        // Each cell is fixed at most once and never disturbed again, so at most 24 swaps are
        // needed; once the others are in place the last cell already holds its part.
        if (order[static_cast<std::size_t>(cell)] == cell) continue;
        const auto home = std::find(order.begin(), order.end(), cell);
        // The ids clicked are parts, not cells. For order [2,0,1], cell 0 clicks 0 then 2 and the
        // order becomes [0,2,1]; cell 1 then clicks 1 then 2, which leaves [0,1,2].
        swaps += "clickon " + std::to_string(cell) + "\nwait 2\nclickon " +
                 std::to_string(order[static_cast<std::size_t>(cell)]) + "\nwait 2\n";
        // The local copy is swapped the same way, so later cells see where each part now lies.
        std::iter_swap(home, order.begin() + cell);
    }
    const GameRun solve = runGame(dir,
                                  toThePuzzle + swaps +
                                      "wait 5\ndump solved.json\nshot solved.png\nclickon no\nwait 60\n"
                                      "clickon usun1\nwait 5\ndump question.json\nclickon yes\nwait 5\n"
                                      "dump deleted.json\nshot deleted.png\n",
                                  kDeterministic);
    ASSERT_EQ(solve.exitCode, 0) << solve.output.substr(
        solve.output.size() > 2000 ? solve.output.size() - 2000 : 0);
    const json solved = dumpAt(dir, "solved.json");
    // Answering no to play again returns to the album. There usun1 asks a yes-or-no question, and
    // yes deletes photo 1.
    EXPECT_EQ(solved["screen"], "TYesOrNo") << "play again?";
    EXPECT_TRUE(solved["puzzle"]["solved"]);
    EXPECT_EQ(dumpAt(dir, "question.json")["screen"], "TYesOrNo");
    const json deleted = dumpAt(dir, "deleted.json");
    EXPECT_EQ(deleted["screen"], "TAparat");
    EXPECT_EQ(photoFiles(deleted), std::vector<std::string>{"foto2.jpg"});
    // The test takes an empty read as the deleted photo's file no longer being on disk.
    EXPECT_TRUE(readFile(dir + kSaveFolder + "/foto1.jpg").empty()) << "the deleted photo's file is gone";
    EXPECT_FALSE(readFile(dir + kSaveFolder + "/foto2.jpg").empty());
}
