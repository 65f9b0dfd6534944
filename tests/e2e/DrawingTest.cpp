// A headless scripted run draws only the frames its shots look at (and the
// pictures the game itself reads back, such as a photo); everything it shows
// must be exactly what a run that draws every frame shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/GameRun.h"
#include "support/TempFiles.h"

namespace {

TEST(HeadlessDrawing, ShotsAndPhotosAreThoseOfARunThatDrawsEveryFrame) {
    // Shots after waits, after a click (held a frame) and after the photo, and the photo itself.
    const std::string script =
        "wait 120\nshot menu.png\nwait 80\nnewgame beagle Reks\nwait 90\nshot house.png\n"
        "click 400 300\nshot clicked.png\nclickon foto\nwait 60\nshot photo.png\n";
    const std::string seen = freshDir("drawing-seen"), all = freshDir("drawing-all");
    ASSERT_EQ(runGame(seen, script, kDeterministic).exitCode, 0);
    std::vector<std::string> drawAll = kDeterministic;
    drawAll.push_back("--draw-all");
    ASSERT_EQ(runGame(all, script, drawAll).exitCode, 0);
    for (const char* file :
         {"menu.png", "house.png", "clicked.png", "photo.png", "user/saves/82-101-107-115/foto1.jpg"}) {
        SCOPED_TRACE(file);
        const std::string picture = readFile(seen + "/" + file);
        ASSERT_FALSE(picture.empty());
        EXPECT_TRUE(picture == readFile(all + "/" + file))
            << "the picture differs from the one drawn every frame";
    }
}

}  // namespace
