// Content read in a language: a file's twin under "<folder>/<code>/" when it exists.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ScratchFolderTest.h"
#include "platform/ContentLanguage.h"
#include "platform/Files.h"

namespace {
class ContentLanguageTest : public ScratchFolderTest {
  protected:
    ContentLanguageTest() : ScratchFolderTest("content-language-") {}
    void SetUp() override {
        ScratchFolderTest::SetUp();
        previous_ = CurrentDir();
        ASSERT_TRUE(ChangeDir(dir));
        for (const char* f : {"txt/main.txt", "txt/en/main.txt", "txt/menu.txt", "gfx/gui/ok.png",
                              "gfx/en/gui/ok.png", "data/gui_a.gui", "readme.txt"}) {
            std::filesystem::create_directories(std::filesystem::path(f).parent_path().empty()
                                                    ? "."
                                                    : std::filesystem::path(f).parent_path());
            std::ofstream(f) << f;
        }
        // A folder where a twin file would be is not a twin.
        std::filesystem::create_directories("data/en/gui_a.gui");
    }
    void TearDown() override {
        SetContentLanguage("pl");
        ChangeDir(previous_);
        ScratchFolderTest::TearDown();
    }

  private:
    std::string previous_;
};
}  // namespace

TEST_F(ContentLanguageTest, TwinIsReadWhereItExistsAndTheFileItselfElsewhere) {
    const struct {
        const char* language;
        const char* path;
        const char* read;
    } cases[] = {
        {"pl", "txt/main.txt", "txt/main.txt"},         // the base language has no twins
        {"en", "txt/main.txt", "txt/en/main.txt"},      // a translated table
        {"en", "gfx/gui/ok.png", "gfx/en/gui/ok.png"},  // a picture with a caption, deeper down
        {"en", "txt/menu.txt", "txt/menu.txt"},         // no twin: the same in every language
        {"en", "data/gui_a.gui", "data/gui_a.gui"},     // the twin's name is a folder
        {"en", "readme.txt", "readme.txt"},             // not in a content folder
        {"en", "../txt/main.txt", "../txt/main.txt"},   // never outside the content root
        {"en", "/txt/main.txt", "/txt/main.txt"},       // absolute paths are the player's files
        {"en", "", ""},
        {"", "txt/main.txt", "txt/main.txt"},  // no language is the base language
    };
    for (const auto& c : cases) {
        SetContentLanguage(c.language);
        EXPECT_EQ(LocalizedPath(c.path), c.read) << c.language << " " << c.path;
    }
    SetContentLanguage("");
    EXPECT_EQ(ContentLanguage(), "pl");
}

TEST(ContentLanguage, LocaleNamesStartingWithPlArePolish) {
    const struct {
        const char* locale;
        const char* language;
    } cases[] = {{"pl_PL.UTF-8", "pl"}, {"pl", "pl"}, {"PL_pl", "pl"}, {"en_GB.UTF-8", "en"},
                 {"de_DE", "en"},       {"C", "en"},  {"", "en"},      {"p", "en"}};
    for (const auto& c : cases)
        EXPECT_EQ(LanguageOfLocale(c.locale), c.language) << c.locale;
}
