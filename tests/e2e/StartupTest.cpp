// Start-up as a player sees it: the progress screen, the fade, the options file.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/GameRun.h"

namespace {}  // namespace

// The loading dump is taken on the first frame, before any wait; the menu dump comes 200 frames
// later, by which time the progress screen has given way to the menu.
TEST(Startup, ProgressScreenThenMenuWithDefaultOptions) {
    const std::string dir = freshDir("startup");
    const GameRun run = runGame(dir,
                                "dump loading.json\n"
                                "wait 200\n"
                                "dump menu.json\n"
                                "shot menu.png\n",
                                kDeterministic);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const auto loading = dumpAt(dir, "loading.json");
    EXPECT_EQ(loading["screen"], "TLoading");
    // Frame 1 is the first frame a script can observe.
    EXPECT_EQ(loading["frame"], 1);

    const auto menu = dumpAt(dir, "menu.json");
    EXPECT_EQ(menu["screen"], "TMainMenu");
    EXPECT_EQ(menu["cursor"], "normal");
    EXPECT_EQ(menu["options"]["mode"], 1);
    EXPECT_FLOAT_EQ(menu["options"]["sound"].get<float>(), 0.5f);
    EXPECT_FLOAT_EQ(menu["options"]["music"].get<float>(), 0.9f);
    // 1 + 200 waited frames = 201.
    EXPECT_EQ(menu["frame"].get<int>(), 201);
    // With the deterministic step the clock advances in sixtieths of a second, so 201 * 1000 / 60
    // = 3350 ms under integer division.
    EXPECT_EQ(menu["ms"].get<int>(), 201 * 1000 / 60);

    // No options file yet: the defaults are written before the window opens.
    EXPECT_EQ(
        readFile(dir + "/user/data/opcje.dat"),
        "opcje { \n\tsound = 0.500000000\n\tmusic = 0.899999976\n\tmode = 1\n\tjezyk = \"pl\"\n\t} \n \n");
    // Music 0.9 is written as 0.899999976 because the float is printed with nine decimals; the
    // saves file is also created on this first start.
    EXPECT_EQ(readFile(dir + "/user/saves/dogs.dat"), "dogs {\n\ti = 0\n} \n\n");

    // Every group of the start-up logs its label with its time.
    for (const char* label :
         {"PROBA STWORZENIA FOLDERU: ", "PIERWSZE DANE : ", "FONTY : ", "Glowna gra : ", "Glowne menu : ",
          "Tematy dzwiekowe : ", "Dog manager : ", "Elementy 1 : ", "Panele : ", "Elementy 2 : ",
          "Konkursy : ", "Higiena : ", "Wyniki konkursow : ", "Pop'upy : ", "Loady (obiekty) : ",
          "Dzwieki i muzyka : "})
        EXPECT_NE(run.output.find(label), std::string::npos) << label;
    // No image failed to load anywhere in start-up.
    EXPECT_EQ(run.output.find("Couldn't load image file"), std::string::npos) << run.output;
}

TEST(Startup, OptionsFileIsReadBack) {
    const std::string dir = freshDir("startup-options");
    writeFile(dir + "/screen.txt", "");
    std::filesystem::create_directories(dir + "/user/data");
    // This file has no jezyk entry; sound, music and mode are still read back.
    writeFile(dir + "/user/data/opcje.dat", "opcje {\n\tsound = 0.2\n\tmusic = 0.7\n\tmode = 2\n}\n");
    const GameRun run = runGame(dir, "wait 150\ndump d.json\n", kDeterministic);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto d = dumpAt(dir, "d.json");
    EXPECT_EQ(d["options"]["mode"], 2);
    EXPECT_FLOAT_EQ(d["options"]["sound"].get<float>(), 0.2f);
    EXPECT_FLOAT_EQ(d["options"]["music"].get<float>(), 0.7f);
}

TEST(Startup, SameScriptGivesIdenticalDumpsAndFrames) {
    // The cursor move between the two shots means the second frame depends on input as well as
    // time.
    const std::string script = "wait 60\nshot a.png\nmove 400 300\nwait 100\nshot b.png\ndump d.json\n";
    const std::string one = freshDir("determinism-1");
    const std::string two = freshDir("determinism-2");
    ASSERT_EQ(runGame(one, script, kDeterministic).exitCode, 0);
    ASSERT_EQ(runGame(two, script, kDeterministic).exitCode, 0);
    for (const char* f : {"a.png", "b.png"}) {
        const std::string a = readFile(one + "/" + f);
        // A size floor keeps two empty or failed shots from passing as equal.
        EXPECT_GT(a.size(), 1000u) << f;
        EXPECT_EQ(a, readFile(two + "/" + f)) << f;
    }
    // The dumps differ only in the user folder's path.
    auto da = dumpAt(one, "d.json"), db = dumpAt(two, "d.json");
    da.erase("userFolder");
    db.erase("userFolder");
    EXPECT_EQ(da, db);
}

TEST(Startup, EscapeInTheMenuEndsTheProgram) {
    const std::string dir = freshDir("startup-escape");
    // The menu takes Escape only once its fade-in from black is over (about frame 160).
    const GameRun run = runGame(dir, "wait 200\nkey escape\nwait 5\ndump never.json\n", kDeterministic);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The dump command after Escape never runs, so the program ended within the five waited
    // frames.
    EXPECT_FALSE(std::filesystem::exists(dir + "/never.json"));
}

struct BadScript {
    const char* script;
    const char* where;
};

TEST(Startup, UnreadableScriptLineEndsWithCode2) {
    const BadScript cases[] = {
        {"wait x\n", "line 1"},     {"wait 1\nclick 10\n", "line 2"}, {"key f13\n", "line 1"},
        {"hold 1 2 0\n", "line 1"}, {"jump 3\n", "line 1"},           {"# c\n\nshot\n", "line 3"},
        {"quit now\n", "line 1"},
    };
    const std::string dir = freshDir("bad-script");
    for (const auto& c : cases) {
        // Without kDeterministic the script is still parsed before it runs, so each bad line gives
        // exit code 2.
        const GameRun run = runGame(dir, c.script);
        EXPECT_EQ(run.exitCode, 2) << c.script;
        EXPECT_NE(run.output.find(c.where), std::string::npos) << c.script << run.output;
    }
}

TEST(Startup, CommandLine) {
    const std::string dir = freshDir("cmdline");
    GameRun help = runGame(dir, "", {"--help"});
    EXPECT_EQ(help.exitCode, 0);
    // The help text lists the fixed-step option.
    EXPECT_NE(help.output.find("--fixed-step"), std::string::npos);
    // A seed that is not a number is rejected with the same code as an unknown option.
    EXPECT_EQ(runGame(dir, "", {"--seed", "abc"}).exitCode, 2);
    EXPECT_EQ(runGame(dir, "", {"--bogus"}).exitCode, 2);
}
