/*
 * Saves fixture models as .b3d files, runs the b3d tool command on them with stdout captured, and
 * checks either its JSON summary of bones, frames, entities and surfaces or its error text and
 * exit codes.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Engine3DTest.h"
#include "engine3d/ToolCommands.h"

using namespace fixture;

class ToolCommandsTest : public Engine3DTest {
  protected:
    // Capture starts before the call and GetCapturedStdout ends it, so each Run returns exactly
    // that call's output.
    int Run(const std::vector<std::string>& args, std::string& out) {
        ::testing::internal::CaptureStdout();
        const int rc = engine3dToolB3d(args);
        out = ::testing::internal::GetCapturedStdout();
        return rc;
    }
};

TEST_F(ToolCommandsTest, B3dSummary) {
    TB3DModel m = Arm();
    m.brushes = {NamedBrush("skin")};
    // Triangle 0 uses brush 0, named "skin", which the surface summary then reports by name.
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

TEST_F(ToolCommandsTest, B3dErrors) {
    std::string out;
    EXPECT_EQ(Run({Path("missing.b3d")}, out), 1);
    EXPECT_EQ(out, "File not found\n");
    TB3DModel m;
    m.version = 100;
    EXPECT_EQ(Run({Save(m, "v.b3d")}, out), 1);
    EXPECT_EQ(out, "Invalid b3d file version\n");
    // No arguments returns 2, apart from the 1 of a file error.
    EXPECT_EQ(Run({}, out), 2);
}
