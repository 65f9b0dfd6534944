// New dogs made through the breed carousel and the naming panel, left through the
// pause screen, chosen again after a restart and deleted from the list: the built
// game played through scripts the way a player clicks.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/GameRun.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
// Start-up and the menu's fade-in from black take about 160 frames.
const std::string kMenuReady = "wait 200\n";

// From the carousel (already faded in): one step with "next", then the naming
// panel, the name and "ok"; ends on the main screen of the new game.
std::string carouselToGame(const std::string& name) {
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
    return "clickon play\n"
           "wait 30\n"
           "clickon " +
           name +
           "\n"
           "clickon wybierz\n"
           "wait 150\n";
}

std::vector<std::string> hotspotIds(const json& dump, const std::string& kind) {
    std::vector<std::string> ids;
    for (const auto& h : dump["hotspots"])
        if (h["kind"] == kind && h["visible"].get<bool>()) ids.push_back(h["id"].get<std::string>());
    return ids;
}

std::vector<std::string> listedDogs(const json& dump) {
    return hotspotIds(dump, "savedDog");
}

std::vector<std::string> dogFileNames(const json& dump) {
    std::vector<std::string> names;
    for (const auto& f : dump["game"]["dogFiles"])
        names.push_back(f["name"].get<std::string>());
    return names;
}

// The game writes a text file as plain bytes when it is all ASCII and as UTF-16
// (little-endian, with a byte order mark) otherwise.
std::string textOf(const std::string& bytes) {
    if (bytes.size() < 2 || bytes[0] != '\xFF' || bytes[1] != '\xFE') return bytes;
    std::string out;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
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

void replaceOnce(std::string& text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

// The parts of the game a save must bring back, with the needs, the traits and
// the clock compared loosely: they drift while the loaded game runs its first frames.
void expectSameGame(const json& before, const json& after) {
    for (const char* key :
         {"location", "cash", "treats", "film", "stuff", "equipment", "levels", "days", "url"})
        EXPECT_EQ(before[key], after[key]) << key;
    const json& d0 = before["dog"];
    const json& d1 = after["dog"];
    for (const char* key : {"name", "breed", "innate"})
        EXPECT_EQ(d0[key], d1[key]) << key;
    for (std::size_t k = 0; k < 5; ++k)
        EXPECT_NEAR(d0["traits"][k].get<double>(), d1["traits"][k].get<double>(), 0.1) << "trait " << k;
    for (std::size_t k = 0; k < 8; ++k)
        EXPECT_NEAR(d0["needs"][k].get<double>(), d1["needs"][k].get<double>(), 1.0) << "need " << k;
    const json& t0 = before["time"];
    const json& t1 = after["time"];
    for (const char* key : {"day", "hour", "contest", "level", "held", "flags", "upcoming"})
        EXPECT_EQ(t0[key], t1[key]) << "time " << key;
    EXPECT_NEAR(t0["minute"].get<int>(), t1["minute"].get<int>(), 4);
}
}  // namespace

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
    EXPECT_NE(dogsDat.find("i = 1"), std::string::npos) << dogsDat;
    EXPECT_NE(dogsDat.find("\"Burek\""), std::string::npos) << dogsDat;
    EXPECT_EQ(dogsDat.find("Azor"), std::string::npos) << dogsDat;
    // Only the list entry goes; the folder stays on disk.
    EXPECT_TRUE(fs::exists(azorUrl + "/save.dat"));
}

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
    EXPECT_EQ(azor["equipment"], defaults);
    EXPECT_TRUE(azor["stuff"].empty());
    const json kitchen = dumpAt(dir, "kitchen.json")["game"];
    ASSERT_EQ(kitchen["location"], "KUCHNIA");
    EXPECT_EQ(kitchen["bowls"]["MISKA-JEDZENIE"], 0);
    EXPECT_EQ(kitchen["bowls"]["MISKA-PICIE"], 0);
}
