#include "platform/BackgroundWriter.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "ScratchFolderTest.h"
#include "platform/Files.h"

namespace {

namespace fs = std::filesystem;

class BackgroundWriterTest : public ScratchFolderTest {
  protected:
    BackgroundWriterTest() : ScratchFolderTest("platform_writer_") {}
    std::string read(const std::string& path) {
        std::string bytes;
        LoadBytes(path, bytes);
        return bytes;
    }
};

// Many quick writes of one path: the file only ever moves forward, and ends
// with the newest content. Another path written in between keeps its own order.
TEST_F(BackgroundWriterTest, QuickWritesOfOnePathNeverGoBack) {
    const std::string path = dir + "/save.dat", other = dir + "/dogs.dat";
    BackgroundWriter writer;
    int seen = -1;
    for (int k = 0; k < 2000; ++k) {
        ASSERT_TRUE(writer.write(path, std::to_string(k)));
        if (k % 3 == 0) ASSERT_TRUE(writer.write(other, std::to_string(k)));
        // What is on disk now: nothing yet, or a value not older than the last seen.
        const std::string now = read(path);
        if (now.empty()) continue;
        const int value = std::stoi(now);
        ASSERT_GE(value, seen) << "an older write landed after a newer one";
        ASSERT_LE(value, k);
        seen = value;
    }
    EXPECT_TRUE(writer.drain());
    EXPECT_EQ(writer.pending(), 0u);
    EXPECT_EQ(read(path), "1999");
    EXPECT_EQ(read(other), "1998");
    // No temporary file is left behind.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"dogs.dat", "save.dat"}));
}

// Ending the writer, or draining all writers as the program's end does, leaves
// the newest content on disk.
TEST_F(BackgroundWriterTest, EndingAndDrainAllFinishEveryQueuedWrite) {
    const std::string path = dir + "/save.dat";
    {
        BackgroundWriter writer;
        for (int k = 0; k <= 300; ++k)
            writer.write(path, "a" + std::to_string(k));
    }
    EXPECT_EQ(read(path), "a300");

    BackgroundWriter first, second;
    for (int k = 0; k <= 300; ++k) {
        first.write(path, "b" + std::to_string(k));
        second.write(dir + "/other.dat", "c" + std::to_string(k));
    }
    EXPECT_TRUE(BackgroundWriter::drainAll());
    EXPECT_EQ(read(path), "b300");
    EXPECT_EQ(read(dir + "/other.dat"), "c300");
}

// The encoder turns what is queued into the file's bytes on the writer's thread.
TEST_F(BackgroundWriterTest, TheEncoderMakesTheBytes) {
    BackgroundWriter writer({}, [](const std::string& data) { return "[" + data + "]"; });
    writer.write(dir + "/x.dat", "one");
    writer.write(dir + "/x.dat", "two");
    EXPECT_TRUE(writer.drain());
    EXPECT_EQ(read(dir + "/x.dat"), "[two]");
}

// A write that fails is handed to the failure handler once, on the owner's
// thread, by the next write or drain, which return false; the old file stays.
TEST_F(BackgroundWriterTest, AFailedWriteIsReportedOnce) {
    struct Case {
        const char* what;
        std::string path;
        bool readOnlyFolder;
    } cases[] = {
        {"folder missing", dir + "/no/such/folder/save.dat", false},
        {"the target is a folder", dir + "/sub", false},
        {"read-only folder", dir + "/ro/save.dat", true},
    };
    fs::create_directory(dir + "/sub");
    fs::create_directory(dir + "/ro");
    ASSERT_TRUE(SaveBytesAtomically(dir + "/ro/save.dat", "old"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.readOnlyFolder && geteuid() == 0) {
            // Folder permissions do not bind the super-user.
            continue;
        }
        if (c.readOnlyFolder) fs::permissions(dir + "/ro", fs::perms::owner_read | fs::perms::owner_exec);
        std::vector<std::string> reported;
        BackgroundWriter writer([&](const std::string& path) { reported.push_back(path); });
        EXPECT_TRUE(writer.write(c.path, "new"));
        EXPECT_FALSE(writer.drain());
        EXPECT_EQ(reported, std::vector<std::string>{c.path});
        EXPECT_TRUE(writer.drain()) << "reported once";

        // Reported by the next write when nobody drained in between.
        EXPECT_TRUE(writer.write(c.path, "newer"));
        while (writer.pending() != 0)
            std::this_thread::yield();
        EXPECT_FALSE(writer.write(dir + "/fine.dat", "fine"));
        EXPECT_EQ(reported.size(), 2u);
        EXPECT_TRUE(writer.drain());
        EXPECT_EQ(read(dir + "/fine.dat"), "fine");
        if (c.readOnlyFolder) {
            fs::permissions(dir + "/ro", fs::perms::owner_all);
            EXPECT_EQ(read(dir + "/ro/save.dat"), "old");
        }
    }
}

// A forked child has no writer's thread of the parent: it starts its own, and
// does not repeat the parent's queued writes.
TEST_F(BackgroundWriterTest, AForkedChildWritesWithAThreadOfItsOwn) {
    const std::string path = dir + "/save.dat", childPath = dir + "/child.dat";
    BackgroundWriter writer;
    for (int k = 0; k < 200; ++k)
        writer.write(path, "parent" + std::to_string(k));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        alarm(20);                            // a hang fails the test instead of stalling it
        if (writer.pending() != 0) _exit(2);  // the parent's queue stays the parent's
        for (int k = 0; k < 200; ++k)
            writer.write(childPath, "child" + std::to_string(k));
        const bool drained = writer.drain();
        std::string bytes;
        LoadBytes(childPath, bytes);
        _exit(drained && bytes == "child199" ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the child hung or crashed";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(writer.drain());
    EXPECT_EQ(read(path), "parent199");
}

}  // namespace
