// Screens without layout faults: the built game shows the breed ring, the naming
// panel, the main screen of every house place, the items screen, the shop and the
// pause screen with a small, a medium and a giant dog, in Polish and in English,
// and no two texts or icons of the interface may overlap. A text may sit inside an
// icon (a caption on its button, a figure in its pill) and an icon inside another
// (a pill on the panel); anything else that touches is a fault a player sees.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "datafiles/CfgFile.h"
#include "support/GameRun.h"

using nlohmann::json;

namespace {

struct Box {
    std::string what;
    int x1, y1, x2, y2;  // half-open: x1 <= x < x2
};

bool overlaps(const Box& a, const Box& b) {
    return a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2;
}

bool inside(const Box& a, const Box& in) {
    return a.x1 >= in.x1 && a.x2 <= in.x2 && a.y1 >= in.y1 && a.y2 <= in.y2;
}

std::string show(const Box& b) {
    std::ostringstream o;
    o << '"' << b.what << "\" (" << b.x1 << ',' << b.y1 << ")-(" << b.x2 << ',' << b.y2 << ')';
    return o.str();
}

// The texts of the shown frame, one box each: outlined texts are drawn once per
// outline pass a pixel or two apart, so boxes of one text that close are one ink.
std::vector<Box> textBoxes(const json& dump) {
    std::vector<Box> out;
    for (const auto& t : dump["texts"]) {
        if (t.value("beneath", false)) continue;  // the screen a modal one covers
        Box b{t["text"].get<std::string>(), t["x1"].get<int>(), t["y1"].get<int>(), t["x2"].get<int>() + 1,
              t["y2"].get<int>() + 1};
        auto same = std::find_if(out.begin(), out.end(), [&](const Box& o) {
            return o.what == b.what && std::abs(o.x1 - b.x1) <= 2 && std::abs(o.y1 - b.y1) <= 2 &&
                   std::abs(o.x2 - b.x2) <= 2 && std::abs(o.y2 - b.y2) <= 2;
        });
        if (same == out.end()) {
            out.push_back(b);
            continue;
        }
        same->x1 = std::min(same->x1, b.x1);
        same->y1 = std::min(same->y1, b.y1);
        same->x2 = std::max(same->x2, b.x2);
        same->y2 = std::max(same->y2, b.y2);
    }
    return out;
}

// The interface's icons: buttons, mood and trick icons, exits, tiles and rows.
// The dog and the furniture are the scene, which the interface may cover.
std::vector<Box> iconBoxes(const json& dump) {
    static const std::set<std::string> kScene = {"dog", "element", "equipment", "target", "piece"};
    std::vector<Box> out;
    for (const auto& h : dump["hotspots"]) {
        if (!h["visible"].get<bool>() || kScene.count(h["kind"].get<std::string>())) continue;
        Box b{h["kind"].get<std::string>() + ":" + h["id"].get<std::string>(), h["x1"].get<int>(),
              h["y1"].get<int>(), h["x2"].get<int>() + 1, h["y2"].get<int>() + 1};
        // A hotspot listed twice (an exit is both a button and an exit) is one icon.
        const bool again = std::any_of(out.begin(), out.end(), [&](const Box& o) {
            return o.x1 == b.x1 && o.y1 == b.y1 && o.x2 == b.x2 && o.y2 == b.y2;
        });
        if (!again) out.push_back(b);
    }
    return out;
}

// Every pair that overlaps without one lying inside the other.
std::vector<std::string> layoutFaults(const json& dump) {
    const auto texts = textBoxes(dump);
    const auto icons = iconBoxes(dump);
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            if (overlaps(texts[i], texts[j]))
                faults.push_back("text " + show(texts[i]) + " over text " + show(texts[j]));
    for (const auto& t : texts)
        for (const auto& ic : icons)
            if (overlaps(t, ic) && !inside(t, ic))
                faults.push_back("text " + show(t) + " over icon " + show(ic));
    for (std::size_t i = 0; i < icons.size(); ++i)
        for (std::size_t j = i + 1; j < icons.size(); ++j)
            if (overlaps(icons[i], icons[j]) && !inside(icons[i], icons[j]) && !inside(icons[j], icons[i]))
                faults.push_back("icon " + show(icons[i]) + " over icon " + show(icons[j]));
    return faults;
}

TEST(LayoutCheck, FindsPartialOverlapsAndAllowsNesting) {
    auto text = [](const std::string& s, int x1, int y1, int x2, int y2) {
        return json{{"text", s}, {"x1", x1}, {"y1", y1}, {"x2", x2}, {"y2", y2}};
    };
    auto hot = [](const std::string& id, const std::string& kind, int x1, int y1, int x2, int y2) {
        return json{{"id", id}, {"kind", kind}, {"visible", true}, {"x1", x1},
                    {"y1", y1}, {"x2", x2},     {"y2", y2}};
    };
    const struct {
        const char* what;
        json texts, hotspots;
        std::size_t faults;
    } cases[] = {
        {"outline passes of one text are one ink",
         json::array({text("Salon", 74, 333, 144, 351), text("Salon", 76, 335, 146, 353)}), json::array(), 0},
        {"two texts that share pixels",
         json::array({text("10", 629, 486, 646, 502), text("Jedzenie", 645, 498, 695, 509)}), json::array(),
         1},
        {"texts side by side",
         json::array({text("Picie", 658, 523, 683, 532), text("Sierść", 684, 523, 700, 532)}), json::array(),
         0},
        {"a figure inside its pill, a pill inside the panel",
         json::array({text("10:01", 562, 510, 604, 526)}),
         json::array(
             {hot("panel", "gui", 490, 462, 799, 599), hot("panelZegara", "gui", 545, 504, 625, 536)}),
         0},
        {"a label across a button", json::array({text("Do domu", 75, 320, 186, 351)}),
         json::array({hot("left", "gui", 46, 274, 98, 326)}), 1},
        {"two buttons that share an edge strip", json::array(),
         json::array({hot("a", "gui", 0, 0, 50, 50), hot("b", "gui", 40, 0, 90, 50)}), 1},
        {"the dog and furniture may lie under the interface",
         json::array({text("Do domu", 75, 320, 186, 351)}),
         json::array({hot("DOG", "dog", 70, 300, 120, 360), hot("STOL", "equipment", 60, 300, 200, 400)}), 0},
        {"texts of the screen beneath a modal one do not count",
         json::array({text("Salon", 74, 333, 144, 351), json{{"text", "Twoje rzeczy"},
                                                             {"x1", 70},
                                                             {"y1", 330},
                                                             {"x2", 200},
                                                             {"y2", 350},
                                                             {"beneath", true}}}),
         json::array(), 0},
        {"hidden buttons do not count", json::array(),
         json::array({hot("a", "gui", 0, 0, 50, 50), json{{"id", "b"},
                                                          {"kind", "gui"},
                                                          {"visible", false},
                                                          {"x1", 40},
                                                          {"y1", 0},
                                                          {"x2", 90},
                                                          {"y2", 50}}}),
         0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(layoutFaults(json{{"texts", c.texts}, {"hotspots", c.hotspots}}).size(), c.faults)
            << c.what;
}

// The breed ids in the carousel's order.
std::vector<std::string> breedOrder() {
    std::vector<std::string> ids;
    const auto rasy = loadCfgFile("data/rasy.dat");
    const int n = static_cast<int>(rasy->getFloat("rasy::ilosc"));
    for (int i = 1; i <= n; ++i)
        ids.push_back(rasy->getString("rasy::rasa" + std::to_string(i) + "::id"));
    return ids;
}

// A breed and the language the interface is read in.
class ScreenLayout : public ::testing::TestWithParam<std::tuple<const char*, const char*>> {};

TEST_P(ScreenLayout, NoTextOrIconOfTheInterfaceOverlapsAnother) {
    const std::string breed = std::get<0>(GetParam());
    const std::string language = std::get<1>(GetParam());
    const auto order = breedOrder();
    const auto at = std::find(order.begin(), order.end(), breed);
    ASSERT_NE(at, order.end()) << breed;
    // The ring opens with the tenth breed in front; it turns the shorter way round.
    const int n = static_cast<int>(order.size());
    int steps = (static_cast<int>(at - order.begin()) - 9 + n) % n;
    const std::string turn = steps <= n / 2 ? "next" : "prev";
    if (steps > n / 2) steps = n - steps;

    // Each screen is shown with the pointer parked where no button or hint is,
    // after its fade and the mood icons' arrival are over.
    const struct {
        std::string name, reach;
    } screens[] = {
        {"carousel", "clickon play\nwait 70\n"},
        {"naming", "clickon ok\nwait 40\ntype Reks\nwait 5\n"},
        {"OGROD", "clickon ok\nwait 250\n"},
        {"SALON", "clickon left\nwait 60\n"},
        {"KUCHNIA", "clickon right\nwait 60\n"},
        {"SYPIALNIA", "clickon left\nwait 60\nclickon left\nwait 60\n"},
        {"LAZIENKA", "clickon left\nwait 60\n"},
        {"items", "clickon przedmioty\nwait 40\n"},
        {"shop", "clickon ok\nwait 40\nclickon zakupy\nwait 40\n"},
        {"pause", "clickon anuluj\nwait 40\nkey escape\nwait 40\n"},
    };
    std::string script = "wait 200\n";
    for (const auto& s : screens) {
        script += s.reach;
        if (s.name == "carousel") {
            for (int i = 0; i < steps; ++i)
                script += "clickon " + turn + "\nwait 2\n";
            script += "wait " + std::to_string(40 + 30 * steps) + "\n";
        }
        script += "move 400 12\nwait 2\nshot " + s.name + ".png\ndump " + s.name + ".json\n";
    }
    const std::string dir = freshDir("layout-" + breed + "-" + language);
    std::vector<std::string> args = kDeterministic;
    args.insert(args.end(), {"--lang", language});
    const GameRun run = runGame(dir, script, args);
    ASSERT_EQ(run.exitCode, 0) << run.output.substr(run.output.size() > 3000 ? run.output.size() - 3000 : 0);

    EXPECT_EQ(dumpAt(dir, "carousel.json")["carousel"]["front"], breed);
    EXPECT_EQ(dumpAt(dir, "naming.json")["naming"]["breed"], breed);
    for (const auto& s : screens) {
        const json d = dumpAt(dir, s.name + ".json");
        EXPECT_FALSE(d["texts"].empty()) << s.name << ": nothing drawn";
        for (const auto& f : layoutFaults(d))
            ADD_FAILURE() << breed << ", " << language << ", " << s.name << ": " << f;
    }
}

// A small, a medium and a giant breed (the dog's size moves what follows it), in
// both languages (the texts' lengths differ).
INSTANTIATE_TEST_SUITE_P(Breeds, ScreenLayout,
                         ::testing::Combine(::testing::Values("chihuahua", "beagle", "bernardyn"),
                                            ::testing::Values("pl", "en")),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param);
                         });

}  // namespace
