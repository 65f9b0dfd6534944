// The options file: defaults, exact text, reading back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "frame/Options.h"
#include "frame/UserFolder.h"
#include "platform/Files.h"

namespace {
class OptionsFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // CTest runs the cases in parallel processes: each gets its own folder.
        dir = std::string(MERROW_TEST_TMP) + "/options-file-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Removing first clears what a previous run left; the data subfolder is made before
        // userFolder points here.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir + "/data");
        userFolder = dir;
    }
    std::string read() {
        // Reads the options file whole in binary, so the tests compare its exact bytes.
        std::ifstream in(TOptions::filePath(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string dir;
};
}  // namespace

TEST_F(OptionsFile, MissingFileIsWrittenWithTheDefaultsFirst) {
    setenv("LANG", "pl_PL.UTF-8", 1);
    TOptions o;
    // These preset values must all be replaced: a missing file loads the defaults, writes them,
    // and resets debugMode, which is not written.
    o.soundVolume = 0.1f;
    o.mode = 2;
    o.debugMode = 1;
    o.LoadOptions();
    // Floats are written with nine decimals, so 0.9f appears as 0.899999976; the language comes
    // from LANG.
    EXPECT_EQ(
        read(),
        "opcje { \n\tsound = 0.500000000\n\tmusic = 0.899999976\n\tmode = 1\n\tjezyk = \"pl\"\n\t} \n \n");
    EXPECT_FLOAT_EQ(o.soundVolume, 0.5f);
    EXPECT_FLOAT_EQ(o.musicVolume, 0.9f);
    EXPECT_EQ(o.mode, 1);
    EXPECT_EQ(o.debugMode, 0);
}

TEST_F(OptionsFile, SavedValuesReadBackAndDeveloperSwitchesAreNotStored) {
    TOptions o;
    o.defaultData();
    o.musicVolume = 0.4f;
    o.soundVolume = 1.0f;
    o.mode = 2;
    o.aa = 1;
    o.saveOptions();
    // 0.4f is stored as 0.400000006 at nine decimals.
    EXPECT_NE(read().find("\tmusic = 0.400000006\n"), std::string::npos);

    TOptions back;
    back.LoadOptions();
    EXPECT_FLOAT_EQ(back.musicVolume, 0.4f);
    EXPECT_FLOAT_EQ(back.soundVolume, 1.0f);
    EXPECT_EQ(back.mode, 2);
    // aa was set to 1 but is not stored, so the reloaded value is 0.
    EXPECT_EQ(back.aa, 0);
}

TEST_F(OptionsFile, ModeIsTruncatedToAWholeNumber) {
    // A mode of 2.9 in the file loads as 2, while the other values load as written.
    std::ofstream(TOptions::filePath()) << "opcje {\n\tsound = 0.3\n\tmusic = 0.6\n\tmode = 2.9\n}\n";
    TOptions o;
    o.LoadOptions();
    EXPECT_EQ(o.mode, 2);
    EXPECT_FLOAT_EQ(o.soundVolume, 0.3f);
}

// The language: a first start follows LANG; a stored choice wins over LANG; a
// file from before the choice existed is Polish; anything but "en" reads as Polish.
TEST_F(OptionsFile, LanguageComesFromTheFileOrOnAFirstStartFromTheLocale) {
    const struct {
        const char* name;
        const char* file;  // nullptr: no options file yet
        const char* lang;  // LANG; nullptr: unset
        const char* expected;
    } cases[] = {
        {"first start, Polish locale", nullptr, "pl_PL.UTF-8", "pl"},
        {"first start, English locale", nullptr, "en_GB.UTF-8", "en"},
        {"first start, C locale", nullptr, "C", "en"},
        {"first start, no locale", nullptr, nullptr, "en"},
        {"stored English, Polish locale",
         "opcje {\n\tsound = 0.5\n\tmusic = 0.5\n\tmode = 1\n\tjezyk = \"en\"\n}\n", "pl_PL.UTF-8", "en"},
        {"stored Polish, English locale",
         "opcje {\n\tsound = 0.5\n\tmusic = 0.5\n\tmode = 1\n\tjezyk = \"pl\"\n}\n", "en_US.UTF-8", "pl"},
        {"old file without a language", "opcje {\n\tsound = 0.5\n\tmusic = 0.5\n\tmode = 1\n}\n",
         "en_US.UTF-8", "pl"},
        {"unknown language", "opcje {\n\tsound = 0.5\n\tmusic = 0.5\n\tmode = 1\n\tjezyk = \"de\"\n}\n",
         "en_US.UTF-8", "pl"},
        {"letter case ignored", "opcje {\n\tsound = 0.5\n\tmusic = 0.5\n\tmode = 1\n\tjezyk = \"EN\"\n}\n",
         "pl_PL.UTF-8", "en"},
    };
    for (const auto& c : cases) {
        // Each case starts without an options file and writes one only if it has text, so the
        // cases do not leak into each other.
        std::filesystem::remove(TOptions::filePath());
        if (c.file) std::ofstream(TOptions::filePath()) << c.file;
        if (c.lang)
            setenv("LANG", c.lang, 1);
        else
            unsetenv("LANG");
        TOptions o;
        o.LoadOptions();
        EXPECT_EQ(o.language, c.expected) << c.name;
        // On a first start the language chosen from LANG is also written to the new file.
        if (!c.file)
            EXPECT_NE(read().find(std::string("\tjezyk = \"") + c.expected + "\"\n"), std::string::npos)
                << c.name;
    }
}

TEST_F(OptionsFile, ChosenLanguageIsStoredAndReadBack) {
    TOptions o;
    o.defaultData();
    o.language = "en";
    o.saveOptions();
    TOptions back;
    back.LoadOptions();
    EXPECT_EQ(back.language, "en");
}
