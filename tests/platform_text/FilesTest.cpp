/*
 * Tests the file and text helpers: DecodeText and EncodeText, which pick an encoding from or for a
 * byte-order mark, SaveText/LoadText round trips, folder and file operations, ExecutableFolder,
 * AppDataFolder's environment rules and SaveBytesAtomically. The FilesTest fixture gives each test
 * a fresh scratch folder, and names() checks that no temporary file is left behind. EnvVar changes
 * environment variables for one scope only.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "ScratchFolderTest.h"
#include "platform/Files.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// A fresh scratch folder per test.
class FilesTest : public ScratchFolderTest {
  protected:
    FilesTest() : ScratchFolderTest("platform_files_") {}
    // LoadBytes failing here is reported as a test failure, and an empty string is returned.
    std::string read(const std::string& path) {
        std::string bytes;
        EXPECT_TRUE(LoadBytes(path, bytes)) << path;
        return bytes;
    }
    // Names in the folder, to see that no temporary file was left behind.
    std::vector<std::string> names() {
        // Entries come in directory order, so a comparison with more than one expected name would
        // depend on that order.
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir))
            out.push_back(e.path().filename().string());
        return out;
    }
};

// Each case pairs a file's raw bytes with the UTF-8 text they stand for.
struct Bytes {
    std::string bytes;
    std::string text;
};

TEST(TextFiles, DecodeTextFollowsTheByteOrderMark) {
    // A mark of FE FF means UTF-16 big endian, FF FE means little endian, and EF BB BF means
    // UTF-8. Without a mark the bytes are read as Latin-1. Broken UTF-16 or UTF-8 becomes U+FFFD,
    // while an odd trailing byte is dropped.
    const Bytes cases[] = {
        {std::string("\xFE\xFF\x00"
                     "A\x01\x05",
                     6),
         "Aą"},  // big-endian UTF-16
        {std::string("\xFF\xFE"
                     "A\x00\x05\x01",
                     6),
         "Aą"},                           // little-endian UTF-16
        {"\xEF\xBB\xBFz\xC5\x82", "zł"},  // UTF-8
        {"caf\xE9", "café"},              // Latin-1
        {"\xFE", "þ"},                    // too short for a mark
        {std::string("\xFF\xFE"
                     "A\x00"
                     "B",
                     5),
         "A"},                                        // odd trailing byte dropped
        {"\xFF\xFE\x3D\xD8\x00\xDE"s, "\U0001F600"},  // surrogate pair
        {std::string("\xFF\xFE\x00\xD8"
                     "A\x00",
                     6),
         "\uFFFDA"},                      // unpaired high surrogate
        {"\xFF\xFE\x00\xDC"s, "\uFFFD"},  // unpaired low surrogate
        {"\xFF\xFE\x3D\xD8", "\uFFFD"},   // high surrogate at the end
        {"\xEF\xBB\xBF"
         "a\xFF"
         "b",
         "a\uFFFDb"},  // malformed UTF-8
        {std::string("a\x00"
                     "b",
                     3),
         std::string("a\x00"
                     "b",
                     3)},  // NUL is a character
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeText(c.bytes), c.text) << testing::PrintToString(c.bytes);
}

// EncodeText writes Latin-1 when every character fits in one byte and the result could not be
// mistaken for a mark. Otherwise it writes UTF-16 little endian with an FF FE mark.
TEST(TextFiles, EncodeTextChoosesLatin1OrUtf16) {
    const Bytes cases[] = {
        {"abc", "abc"},
        {"caf\xE9", "café"},
        {std::string("\xFF\xFE"
                     "z\x00\x42\x01",
                     6),
         "zł"},
        {"\xFF\xFE\x3D\xD8\x00\xDE"s, "\U0001F600"},
        // Latin-1 bytes that would read back as a byte-order mark go as UTF-16.
        {std::string("\xFF\xFE\xFF\x00\xFE\x00"
                     "x\x00",
                     8),
         "ÿþx"},
        {std::string("\xFF\xFE\xFE\x00\xFF\x00", 6), "þÿ"},
        {std::string("\xFF\xFE\xEF\x00\xBB\x00\xBF\x00", 8), "ï»¿"},
        {"", ""},
    };
    for (const auto& c : cases) {
        // The first check pins the exact bytes, and the second shows that decoding them gives back
        // the same text.
        EXPECT_EQ(EncodeText(c.text), c.bytes) << c.text;
        EXPECT_EQ(DecodeText(EncodeText(c.text)), c.text) << c.text;
    }
}

TEST_F(FilesTest, SaveTextAndLoadTextRoundTrip) {
    const std::string texts[] = {"opcje {\n\tsound = 0.5\n}\n", "Burek ma łapę", "ÿþ", "naïve café", ""};
    for (const auto& text : texts) {
        const std::string path = dir + "/t.txt";
        ASSERT_TRUE(SaveText(text, path));
        bool ok = false;
        EXPECT_EQ(LoadText(path, &ok), text);
        EXPECT_TRUE(ok);
    }
    // The last text in the loop was empty, so an empty text is saved as an empty file with no
    // mark.
    EXPECT_EQ(read(dir + "/t.txt"), "");
    ASSERT_TRUE(SaveText("ł", dir + "/t.txt"));
    // ł is U+0142, which is above 0xFF, so the text is saved as UTF-16 with the FF FE mark.
    EXPECT_EQ(read(dir + "/t.txt"), "\xFF\xFE\x42\x01");

    // ok starts true so the test can see LoadText set it to false for a missing file.
    bool ok = true;
    EXPECT_EQ(LoadText(dir + "/missing.txt", &ok), "");
    EXPECT_FALSE(ok);
    EXPECT_EQ(LoadText(dir, &ok), "");  // a folder is not a text file
    EXPECT_FALSE(ok);
}

TEST_F(FilesTest, FoldersAndFileTypes) {
    // FileType returns 2 for a folder, 1 for a regular file and 0 when nothing is there.
    EXPECT_EQ(FileType(dir), 2);
    EXPECT_EQ(FileType(dir + "/nothing"), 0);
    EXPECT_EQ(FileType(""), 0);

    // Without the second argument CreateDir does not create missing parents. With true it creates
    // the whole chain.
    EXPECT_FALSE(CreateDir(dir + "/a/b/c"));  // parents missing
    EXPECT_TRUE(CreateDir(dir + "/a/b/c", true));
    EXPECT_EQ(FileType(dir + "/a/b/c"), 2);
    // A folder that already exists counts as success.
    EXPECT_TRUE(CreateDir(dir + "/a"));  // already there

    ASSERT_TRUE(SaveBytesAtomically(dir + "/a/b/f.bin", "xyz"));
    EXPECT_EQ(FileType(dir + "/a/b/f.bin"), 1);
    // DeleteFile refuses folders and, as the next lines show, fails on a file that is already
    // gone.
    EXPECT_FALSE(DeleteFile(dir + "/a"));  // not a file
    EXPECT_TRUE(DeleteFile(dir + "/a/b/f.bin"));
    EXPECT_EQ(FileType(dir + "/a/b/f.bin"), 0);
    EXPECT_FALSE(DeleteFile(dir + "/a/b/f.bin"));

    ASSERT_TRUE(SaveBytesAtomically(dir + "/a/b/c/g.bin", "1"));
    EXPECT_FALSE(DeleteDir(dir + "/nothing"));
    // DeleteDir removes a folder that is not empty, including the nested c/g.bin.
    EXPECT_TRUE(DeleteDir(dir + "/a"));
    EXPECT_EQ(FileType(dir + "/a"), 0);

    const std::string before = CurrentDir();
    ASSERT_TRUE(ChangeDir(dir));
    // The folder is made canonical because CurrentDir returns the resolved path, which can differ
    // from dir.
    EXPECT_EQ(fs::path(CurrentDir()), fs::canonical(dir));
    EXPECT_FALSE(ChangeDir(dir + "/nothing"));
    ASSERT_TRUE(ChangeDir(before));
}

TEST(Folders, ExecutableFolderHoldsTheRunningProgram) {
    const std::string folder = ExecutableFolder();
    ASSERT_FALSE(folder.empty());
    // platform_text_tests is the name of this test program, so it must sit in that folder.
    EXPECT_EQ(FileType(folder + "/platform_text_tests"), 1);
}

// Sets an environment variable for one scope and puts the old value back.
class EnvVar {
  public:
    // The old value is saved before the change. A null value unsets the variable instead of
    // setting it.
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvVar() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    // The name is kept as a pointer, so the string must outlive the EnvVar. The tests pass
    // literals.
    const char* name_;
    // The value is empty when the variable was unset, so the destructor unsets it again instead of
    // setting it to an empty string.
    std::optional<std::string> old_;
};

TEST(Folders, AppDataFolderPrefersAnAbsoluteXdgDataHome) {
    struct Case {
        const char* xdg;
        const char* home;
        std::string folder;
    };
    // An absolute XDG_DATA_HOME wins, with a trailing slash trimmed. A relative or empty one falls
    // back to HOME plus /.local/share. Without a usable HOME the result is empty.
    const Case cases[] = {
        {"/data/xdg/", "/home/u", "/data/xdg"},
        {"relative/xdg", "/home/u", "/home/u/.local/share"},
        {"", "/home/u/", "/home/u/.local/share"},
        {nullptr, "/home/u", "/home/u/.local/share"},
        {nullptr, nullptr, ""},
        {"relative", "", ""},
    };
    for (const auto& c : cases) {
        // Both guards live for one loop pass, so each case starts from the restored environment.
        EnvVar xdg("XDG_DATA_HOME", c.xdg);
        EnvVar home("HOME", c.home);
        EXPECT_EQ(AppDataFolder(), c.folder)
            << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
    }
}

TEST_F(FilesTest, SaveBytesAtomicallyReplacesTheWholeFile) {
    const std::string path = dir + "/save.dat";
    ASSERT_TRUE(SaveBytesAtomically(path, std::string(10000, 'a')));
    // The shorter write must replace the file, not overwrite only its first bytes, and no
    // temporary file may remain.
    ASSERT_TRUE(SaveBytesAtomically(path, "short"));
    EXPECT_EQ(read(path), "short");
    EXPECT_EQ(names(), std::vector<std::string>{"save.dat"});
}

TEST_F(FilesTest, SaveBytesAtomicallyKeepsTheOldFileWhenTheWriteFails) {
    const std::string path = dir + "/save.dat";
    ASSERT_TRUE(SaveBytesAtomically(path, "old contents"));

    // A file-size limit makes the write itself fail part way.
    struct sigaction ignore = {}, previous = {};
    // With SIGXFSZ ignored, going past the size limit makes the write return an error instead of
    // ending the process.
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &previous);
    rlimit old = {};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 4096;
    // A 4096-byte soft limit is below the 100000 bytes written, so the write fails part way.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = SaveBytesAtomically(path, std::string(100000, 'n'));
    // The limit and the signal handler are restored before any assertion, so a failing check
    // cannot leave them in place for later tests.
    setrlimit(RLIMIT_FSIZE, &old);
    sigaction(SIGXFSZ, &previous, nullptr);

    EXPECT_FALSE(saved);
    EXPECT_EQ(read(path), "old contents");
    EXPECT_EQ(names(), std::vector<std::string>{"save.dat"});
}

TEST_F(FilesTest, SaveBytesAtomicallyFailsCleanlyWhereItCannotWrite) {
    EXPECT_FALSE(SaveBytesAtomically(dir + "/no/such/folder/x.dat", "x"));
    // An empty path is rejected.
    EXPECT_FALSE(SaveBytesAtomically("", "x"));

    fs::create_directory(dir + "/sub");
    EXPECT_FALSE(SaveBytesAtomically(dir + "/sub", "x"));  // the target is a folder
    EXPECT_EQ(FileType(dir + "/sub"), 2);
    // A failed save must leave the folder as it was, with no temporary file beside sub.
    EXPECT_EQ(names(), std::vector<std::string>{"sub"});
}

TEST_F(FilesTest, SaveBytesAtomicallyLeavesTheOldFileInAReadOnlyFolder) {
    // The superuser can write into a read-only folder, so the test would not fail the save.
    if (geteuid() == 0) GTEST_SKIP() << "folder permissions do not bind the super-user";
    const std::string path = dir + "/save.dat";
    ASSERT_TRUE(SaveBytesAtomically(path, "old"));
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(SaveBytesAtomically(path, "new"));
    // Permissions are restored before reading, so the check and the fixture's cleanup can work in
    // the folder.
    fs::permissions(dir, fs::perms::owner_all);
    EXPECT_EQ(read(path), "old");
    EXPECT_EQ(names(), std::vector<std::string>{"save.dat"});
}

}  // namespace
