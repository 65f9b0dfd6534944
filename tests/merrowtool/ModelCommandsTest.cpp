// The model commands of merrow-tool, run in process on models written by the tests.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine3d/Engine3DTest.h"
#include "merrow-tool/Commands.h"
#include "platform/Pixmap.h"

using namespace fixture;

class ModelCommandsTest : public Engine3DTest {
  protected:
    // The command's standard output in out, its standard error in err.
    int Run(const std::vector<std::string>& args, std::string& out, std::string* err = nullptr) {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        // Both streams are captured around cmdB3d, so nothing it prints reaches the test log.
        // stderr is read even when err is null, which ends its capture.
        const int rc = cmdB3d(args);
        out = ::testing::internal::GetCapturedStdout();
        const std::string e = ::testing::internal::GetCapturedStderr();
        if (err) *err = e;
        return rc;
    }
};

// The Arm model is expected to report 2 bones, 30 frames and 3 entities. Brush index 0 is shown by
// its name, and entity 2 is a bone whose parent is reported by name.
TEST_F(ModelCommandsTest, B3dSummary) {
    TB3DModel m = Arm();
    m.brushes = {NamedBrush("skin")};
    m.nodes[0].mesh->tris[0].brush = 0;
    std::string out;
    ASSERT_EQ(Run({Save(m, "arm.b3d")}, out), 0);
    const auto j = nlohmann::json::parse(out);
    EXPECT_EQ(j["bones"], 2);
    EXPECT_EQ(j["frames"], 30);
    ASSERT_EQ(j["entities"].size(), 3u);
    const auto& root = j["entities"][0];
    EXPECT_EQ(root["name"], "arm");
    EXPECT_EQ(root["class"], "Mesh");
    EXPECT_TRUE(root["parent"].is_null());
    ASSERT_EQ(root["surfaces"].size(), 1u);
    EXPECT_EQ(root["surfaces"][0]["verts"], 6);
    EXPECT_EQ(root["surfaces"][0]["tris"], 4);
    EXPECT_EQ(root["surfaces"][0]["brush"], "skin");
    EXPECT_EQ(j["entities"][2]["name"], "upper");
    EXPECT_EQ(j["entities"][2]["class"], "Bone");
    EXPECT_EQ(j["entities"][2]["parent"], "lower");
    EXPECT_TRUE(j["entities"][2]["surfaces"].empty());
}

// A missing file or an unknown version gives code 1 with the message on stderr only; no arguments
// gives code 2.
TEST_F(ModelCommandsTest, B3dErrorsGoToStandardError) {
    std::string out, err;
    EXPECT_EQ(Run({Path("missing.b3d")}, out, &err), 1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "File not found\n");
    TB3DModel m;
    m.version = 100;
    EXPECT_EQ(Run({Save(m, "v.b3d")}, out, &err), 1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "Invalid b3d file version\n");
    EXPECT_EQ(Run({}, out), 2);
}

TEST_F(ModelCommandsTest, ANameThatIsNotUtf8IsShownReplaced) {
    TB3DModel m = Arm();
    // Each invalid byte of the name is expected to come out as one Unicode replacement character,
    // keeping the JSON valid.
    m.nodes[0].name = "arm\xff\xfe";
    std::string out;
    ASSERT_EQ(Run({Save(m, "bad-name.b3d")}, out), 0);
    const auto j = nlohmann::json::parse(out);
    EXPECT_EQ(j["entities"][0]["name"], "arm\xef\xbf\xbd\xef\xbf\xbd");
}

TEST_F(ModelCommandsTest, RenderWritesAPicture) {
    const std::string model = Save(Arm(), "arm.b3d");
    const std::string out = Path("arm.png");
    EXPECT_EQ(cmdRender({model, out, "--frame", "5", "--yaw", "30", "--size", "160x120"}), 0);
    PixmapRef pm = LoadPixmap(out);
    ASSERT_NE(pm, nullptr);
    EXPECT_EQ(pm->width(), 160);
    EXPECT_EQ(pm->height(), 120);
    int background = 0;
    // Pixels matching the background's first two channel values are counted. Between a quarter and
    // all of the frame means the model drew something.
    for (int i = 0; i < 160 * 120; ++i)
        if (pm->pixels()[i * 4] == 96 && pm->pixels()[i * 4 + 1] == 104) ++background;
    EXPECT_GT(background, 160 * 120 / 4);
    EXPECT_LT(background, 160 * 120);
    // A missing output path or a malformed size gives code 2, while an unreadable model gives 1.
    EXPECT_EQ(cmdRender({model}), 2);
    EXPECT_EQ(cmdRender({model, out, "--size", "big"}), 2);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(cmdRender({Path("none.b3d"), out}), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "File not found\n");
}
