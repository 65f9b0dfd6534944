// The shop, the items screen and the locations panel in the built game with its
// own content, played through scripts from a new game, checked in the state dump.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "datafiles/TxtFile.h"
#include "support/ContentChecks.h"
#include "support/GameRun.h"

using nlohmann::json;

namespace {
// The menu is up after about 160 frames; the new game's fade-in takes a little more.
const std::string kNewGame = "wait 200\nnewgame chihuahua Burek\nwait 120\n";

// Collects the id of each inventory stack in the order the dump lists them, one entry per stack,
// so three units bought one by one show as three equal ids.
std::vector<std::string> stackIds(const json& dump) {
    std::vector<std::string> ids;
    for (const auto& s : dump["game"]["stuff"])
        ids.push_back(s["id"].get<std::string>());
    return ids;
}
// The texts of a board's lines, one blank between them.
std::string joined(const json& lines) {
    // Starts empty so the first line gets no leading space; an empty array of lines gives an empty
    // string.
    std::string out;
    for (const auto& l : lines)
        out += (out.empty() ? "" : " ") + l["text"].get<std::string>();
    return out;
}

// Every line inside the box, none over another, each at least `minHeight` pixels high.
void expectTidy(const json& lines, const json& box, int minHeight) {
    // The dump must give the box's four fields as numbers for these int conversions to succeed.
    const int bx = box["x"], by = box["y"], bw = box["w"], bh = box["h"];
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& a = lines[i];
        SCOPED_TRACE(a["text"].get<std::string>());
        const int x = a["x"], y = a["y"], w = a["w"], h = a["h"];
        EXPECT_GE(h, minHeight) << "too small to read";
        // Containment is inclusive: a line at x 100 with w 50 inside a box at x 0 with w 150 ends
        // exactly at 150 and still passes.
        EXPECT_TRUE(x >= bx && y >= by && x + w <= bx + bw && y + h <= by + bh) << "outside its board";
        // Each pair is checked once, with j starting after i, so n lines give n(n-1)/2
        // comparisons.
        for (std::size_t j = i + 1; j < lines.size(); ++j) {
            const auto& b = lines[j];
            // Two rectangles are apart when one lies wholly left of, right of, above or below the
            // other; because the test uses <=, rectangles that only share an edge count as apart.
            const bool apart = x + w <= b["x"].get<int>() || b["x"].get<int>() + b["w"].get<int>() <= x ||
                               y + h <= b["y"].get<int>() || b["y"].get<int>() + b["h"].get<int>() <= y;
            EXPECT_TRUE(apart) << "runs over \"" << b["text"].get<std::string>() << "\"";
        }
    }
}

// Contrast ratio of two brightnesses 0..255, the way WCAG rates text: from linear light.
double contrast(int a, int b) {
    // Each brightness is scaled to 0..1 and raised through the 2.4 power curve; 255 maps to
    // exactly 1.
    auto linear = [](int v) { return std::pow((v / 255.0 + 0.055) / 1.055, 2.4); };
    const double la = linear(a), lb = linear(b);
    // The lighter value always goes over the darker, so argument order does not matter and the
    // ratio is never below 1; two equal brightnesses give exactly 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
}  // namespace

// Plays one script in the built game and then reads back the dumps and screenshots it wrote; each
// dump is named after the point in the script where it was taken.
TEST(ScreensRun, TheShopAndItemsBoardsReadWell) {
    const std::string dir = freshDir("worldscreens-boards");
    const GameRun run = runGame(dir,
                                kNewGame +
                                    "clickon zakupy\nwait 90\ndump shop-prompt.json\nshot shop.png\n"
                                    "clickon SUCHAKARMA\nwait 3\ndump shop-picked.json\n"
                                    "clickon sprzet\nwait 3\ndump shop-furnish.json\n"
                                    "key escape\nwait 40\n"
                                    "clickon przedmioty\nwait 30\nshot items.png\ndump items.json\n"
                                    "key escape\nwait 20\nquit\n",
                                kDeterministic);
    // If the run failed, none of the files read below mean anything, so the test stops here and
    // prints the game's output.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Expected texts are taken by line number from the game's own text files, so the checks follow
    // the content instead of fixed strings.
    const auto texts = loadTxtFile("txt/panel_items.txt");
    const auto food = loadTxtFile("txt/zywnosc.txt");

    const json prompt = dumpAt(dir, "shop-prompt.json")["shop"];
    EXPECT_EQ(joined(prompt["detail"]), txtLine(texts, 22)) << "a prompt on the board before a choice";
    // 18 pixels is the smallest line height accepted on every board checked here.
    expectTidy(prompt["detail"], prompt["board"], 18);

    // The title on its wooden sign keeps to the warm palette: no bright green letters.
    auto shop = loadPicture(dir + "/shop.png");
    ASSERT_TRUE(shop);
    int bright = 0;
    // Scans the title band: rows 10 to 69 and columns 150 to 649 of the screenshot.
    for (int y = 10; y < 70; ++y)
        for (int x = 150; x < 650; ++x) {
            const auto p = shop->ReadPixel(x, y);
            // A pixel counts only when green is above 180 and above each other channel by more
            // than 60; for example (100, 200, 120) counts, but (150, 200, 150) does not.
            if (green(p) > 180 && green(p) > red(p) + 60 && green(p) > blue(p) + 60) ++bright;
        }
    EXPECT_EQ(bright, 0) << "bright green pixels in the title";

    const json picked = dumpAt(dir, "shop-picked.json")["shop"];
    EXPECT_EQ(picked["picked"], "SUCHAKARMA");
    // The expected board reads: price label, price with currency, portions label, count, name
    // label, food name, description label, description; 12 and 5 are the price and portions
    // expected for SUCHAKARMA in the game's content.
    EXPECT_EQ(joined(picked["detail"]), txtLine(texts, 3) + " 12 $ " + txtLine(texts, 1) + " 5 " +
                                            txtLine(texts, 2) + " " + txtLine(food, 1) + " " +
                                            txtLine(texts, 4) + " " + txtLine(food, 2))
        << "price, portions, name and the whole description";
    expectTidy(picked["detail"], picked["board"], 18);

    // Moving to the equipment shelf drops the pick and brings the prompt back; the notice is kept
    // both as one string and as laid-out lines, and both must carry the same text.
    const json furnish = dumpAt(dir, "shop-furnish.json")["shop"];
    EXPECT_EQ(furnish["category"], 1);
    EXPECT_EQ(furnish["picked"], nullptr) << "another shelf clears the board";
    EXPECT_EQ(joined(furnish["detail"]), txtLine(texts, 22));
    EXPECT_EQ(furnish["notice"], txtLine(texts, 24)) << "nothing to furnish in the garden";
    EXPECT_EQ(joined(furnish["noticeLines"]), txtLine(texts, 24));

    // After escape from the shop and opening przedmioty, the items screen has its own board and a
    // treats box.
    const json items = dumpAt(dir, "items.json")["items"];
    EXPECT_EQ(joined(items["detail"]), txtLine(texts, 25)) << "the right half is not left empty";
    expectTidy(items["detail"], items["board"], 18);
    // The treat count sits on the dark drawer: cream text stands out from what is behind it.
    auto shot = loadPicture(dir + "/items.png");
    ASSERT_TRUE(shot);
    const json t = items["treats"];
    // Samples a 6 x 6 patch 2 pixels inside the treat box's left edge, starting 3 pixels above its
    // vertical middle.
    const int tx = t["x"].get<int>() + 2, ty = t["y"].get<int>() + t["h"].get<int>() / 2 - 3;
    const Tone behind = tone(*shot, {tx, ty, tx + 6, ty + 6});
    // The cream tone's brightness, compared with the mean brightness of the patch behind it, must
    // reach a ratio of 4.5.
    EXPECT_GE(contrast(luminance(0xFFF6E7C8u), static_cast<int>(behind.mean)), 4.5);
}

// Three left clicks put three units in the basket and one buy pays 3 x 12; one unit is then sold
// and its answer confirmed with enter, and a second sale is escaped at the question.
TEST(ScreensRun, BuyingThenSellingThroughTheScreens) {
    const std::string dir = freshDir("worldscreens-shop");
    const GameRun run = runGame(dir,
                                kNewGame +
                                    "clickon zakupy\nwait 90\n"
                                    "clickon SUCHAKARMA\nwait 3\nclickon SUCHAKARMA\nwait 3\n"
                                    "clickon SUCHAKARMA\nwait 3\n"
                                    "clickon buy\nwait 90\n"
                                    "dump bought.json\n"
                                    "clickon przedmioty\nwait 30\n"
                                    "clickon SUCHAKARMA 2\nwait 3\nclickon sell\nwait 10\n"
                                    "key enter\nwait 20\n"
                                    "dump sold.json\n"
                                    "clickon SUCHAKARMA\nwait 3\nclickon sell\nwait 10\n"
                                    "key escape\nwait 20\n"
                                    "key escape\nwait 30\n"
                                    "dump closed.json\nquit\n",
                                kDeterministic);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const json bought = dumpAt(dir, "bought.json");
    EXPECT_EQ(stackIds(bought), (std::vector<std::string>{"SUCHAKARMA", "SUCHAKARMA", "SUCHAKARMA"}));
    // 1000 - 36 = 964: each unit is charged the 12 expected for SUCHAKARMA.
    EXPECT_EQ(bought["game"]["cash"], 1000 - 3 * 12);

    const json sold = dumpAt(dir, "sold.json");
    // Selling one unit removes one whole stack, leaving two of the three.
    EXPECT_EQ(stackIds(sold).size(), 2u);
    EXPECT_EQ(sold["game"]["cash"], 1000 - 3 * 12 + 3);  // int(12 x 0.3)

    const json closed = dumpAt(dir, "closed.json");
    EXPECT_EQ(stackIds(closed).size(), 2u) << "no on the question sells nothing";
    // Compared with the earlier dump rather than with a constant, so any change of cash after the
    // refused sale is caught.
    EXPECT_EQ(closed["game"]["cash"], sold["game"]["cash"]);
}

// Escape after picking a place on the panel must not travel; clicking the same place a second time
// confirms the choice and travels there.
TEST(ScreensRun, ThePanelSelectsThenTravelsAndEscapeStaysHome) {
    const std::string dir = freshDir("worldscreens-places");
    const GameRun run =
        runGame(dir,
                kNewGame +
                    "dump home.json\n"
                    "clickon lokacje\nwait 90\n"
                    "clickon spacer\nwait 5\nclickon PARK\nwait 5\n"
                    "key escape\nwait 90\n"
                    "dump stayed.json\n"
                    "clickon lokacje\nwait 90\n"
                    "clickon spacer\nwait 5\nclickon JEZIORO\nwait 5\nclickon JEZIORO\nwait 120\n"
                    "dump travelled.json\nquit\n",
                kDeterministic);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The start location is read from the game, not fixed, so the test does not depend on where a
    // new game begins.
    const std::string home = dumpAt(dir, "home.json")["game"]["location"].get<std::string>();
    EXPECT_EQ(dumpAt(dir, "stayed.json")["game"]["location"], home);
    EXPECT_EQ(dumpAt(dir, "travelled.json")["game"]["location"], "JEZIORO");
}
