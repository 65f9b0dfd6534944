// The main screen played end to end: the real game binary runs a script that
// starts a new game and moves, feeds, pets, plays and asks for refused things,
// and the state dumps show what happened.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "datafiles/CfgFile.h"
#include "datafiles/TxtFile.h"
#include "platform/Text.h"
#include "support/GameRun.h"

using nlohmann::json;

namespace {
// The menu, the new game and the main screen's fade-in from black.
const std::string kInGame =
    "wait 200\n"
    "newgame chihuahua Reks\n"
    "wait 90\n";
// Buys the toy in the shop, then takes it in hand from the toys panel.
std::string buyAndTakeToy(const std::string& id) {
    // The toy is bought from the shop's zabawki tab, then chosen again from the toys panel on the
    // main screen, and "ok" takes it in hand. The waits give each screen time to open. The script
    // ends on that click with no wait, so every caller appends its own wait before dumping.
    return "clickon zakupy\nwait 40\nclickon zabawki\nwait 3\nclickon " + id +
           "\nwait 3\nclickon buy\nwait 60\nclickon zabawki\nwait 5\nclickon " + id +
           "\nwait 3\nclickon ok\n";
}
// From the house to the park through the locations panel.
const std::string kToThePark =
    "clickon lokacje\nwait 40\nclickon spacer\nwait 5\nclickon PARK\nwait 5\nclickon PARK\nwait 60\n";
// One exit: the screen fades to black, the place changes, and it fades back in.
const std::string kCrossing = "wait 40\n";

// One exit of a place: `name` is the hotspot id a script clicks with "clickon", and `to` is the id
// of the place it leads to, upper-cased by exitGraph.
struct Exit {
    std::string name, to;
};

// The exits of every place, as the game reads them from data/lokacje.dat.
std::map<std::string, std::vector<Exit>> exitGraph() {
    // Keyed by the upper-cased place id. Both keys and targets are upper-cased, so looking up an
    // exit's `to` finds its place whatever case the data file spells it in.
    std::map<std::string, std::vector<Exit>> graph;
    auto cfg = loadCfgFile("data/lokacje.dat");
    // The count is stored as a number and read as a float, then truncated. Places are numbered
    // from 1 to that count inclusive.
    const int n = static_cast<int>(cfg->getFloat("lokacje::ilosc"));
    for (int i = 1; i <= n; ++i) {
        const std::string p = "lokacje::lokacja" + std::to_string(i) + "::";
        std::string id = cfg->getString(p + "id");
        for (auto& c : id)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // `graph[id]` creates the entry before any exit is added. A listed place with no exits
        // still has an empty list, so `graph.at` on it does not throw.
        auto& outs = graph[id];
        // Each place's exits are also numbered from 1, under "exitN::name" and "exitN::goto".
        const int exits = static_cast<int>(cfg->getFloat(p + "exits"));
        for (int e = 1; e <= exits; ++e) {
            Exit x{cfg->getString(p + "exit" + std::to_string(e) + "::name"),
                   cfg->getString(p + "exit" + std::to_string(e) + "::goto")};
            for (auto& c : x.to)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            // The garden's right arrow opens the training track instead.
            if (id == "OGROD" && (x.name == "right" || x.name == "RIGHT")) continue;
            outs.push_back(x);
        }
    }
    return graph;
}

// The exit names that lead from `from` to `to` by the shortest way.
std::vector<std::string> pathTo(const std::map<std::string, std::vector<Exit>>& graph,
                                const std::string& from, const std::string& to) {
    // This is a breadth-first search. `prev` maps each reached place to the place it was first
    // reached from and the exit used, so following it back from `to` gives a shortest route.
    std::map<std::string, std::pair<std::string, std::string>> prev;  // place -> (previous, exit)
    std::deque<std::string> queue{from};
    // A place is marked when it is queued, not when it is dequeued. Each place is queued at most
    // once, and its first predecessor, which lies on a shortest path, is never overwritten.
    std::set<std::string> seen{from};
    while (!queue.empty()) {
        const std::string at = queue.front();
        queue.pop_front();
        // The search stops as soon as `to` is dequeued. Its entry in `prev` is final by then.
        if (at == to) break;
        auto it = graph.find(at);
        // A place that is only the target of exits and has no entry of its own has nothing to
        // expand.
        if (it == graph.end()) continue;
        for (const auto& e : it->second)
            if (seen.insert(e.to).second) {
                prev[e.to] = {at, e.name};
                queue.push_back(e.to);
            }
    }
    std::vector<std::string> path;
    // The route is rebuilt backwards by prepending exit names. Example: with A reaching B by "x"
    // and B reaching C by "y", prev[C]=(B,y) and prev[B]=(A,x), so tracing from C gives {y} and
    // then {x,y}.
    for (std::string at = to; at != from;) {
        auto it = prev.find(at);
        // An unreachable `to` yields an empty route. So does `from == to`, because the loop never
        // runs, and callers cannot tell these two cases apart.
        if (it == prev.end()) return {};
        path.insert(path.begin(), it->second.second);
        at = it->second.first;
    }
    return path;
}

// Each exit click is followed by kCrossing's wait, so the next click lands after the fade out and
// back in has finished.
std::string walk(const std::vector<std::string>& exits) {
    std::string s;
    for (const auto& e : exits)
        s += "clickon " + e + "\n" + kCrossing;
    return s;
}
}  // namespace

TEST(MainGamePlay, EveryExitLeadsToItsPlaceAndBack) {
    const auto graph = exitGraph();
    // visit starts from the garden and `graph.at` would throw std::out_of_range without it.
    ASSERT_TRUE(graph.count("OGROD"));
    // Depth-first over the exits from the garden: take each exit, check the
    // place, and come back through the way that leads home.
    std::string script = kInGame + "dump start.json\n";
    // One dump the script will write, paired with the place the game must be in when it is
    // written.
    struct Step {
        std::string file, expected;
    };
    std::vector<Step> steps;
    std::set<std::string> visited{"OGROD"};
    // A std::function is used because the lambda calls itself by name. A plain auto lambda could
    // not capture itself.
    std::function<void(const std::string&)> visit = [&](const std::string& at) {
        for (const auto& e : graph.at(at)) {
            // The way home is computed before the exit is taken, and it runs from the exit's
            // target back to the current place. The ASSERT returns only from this lambda call, so
            // the remaining exits of that place are skipped while the outer calls go on building
            // the script.
            const auto back = pathTo(graph, e.to, at);
            ASSERT_FALSE(back.empty()) << "no way back from " << e.to << " to " << at;
            // Dump files are numbered by the count of steps so far, so every dump in the single
            // script has its own file.
            const std::string there = "at" + std::to_string(steps.size()) + ".json";
            script += "clickon " + e.name + "\n" + kCrossing + "dump " + there + "\n";
            steps.push_back({there, e.to});
            // A place is only explored on its first visit, which ends the recursion on cycles.
            // Every recursive call finishes with the game back at `e.to`, since each exit it takes
            // is followed by the walk back. That makes `walk(back)` from `e.to` valid right after.
            if (visited.insert(e.to).second) visit(e.to);
            const std::string home = "at" + std::to_string(steps.size()) + ".json";
            script += walk(back) + "dump " + home + "\n";
            // After walking back the game must stand where this call started.
            steps.push_back({home, at});
        }
    };
    // The whole tour is only text at this point. Nothing runs until runGame below plays it in one
    // game process.
    visit("OGROD");

    const std::string dir = freshDir("maingame-exits");
    const GameRun run = runGame(dir, script, kDeterministic);
    // On failure only the last 4000 characters of the output are shown, where the error usually
    // lies.
    ASSERT_EQ(run.exitCode, 0) << run.output.substr(run.output.size() > 4000 ? run.output.size() - 4000 : 0);
    // Any place whose background or props failed to load would print this message while the game
    // keeps running.
    EXPECT_EQ(run.output.find("Couldn't load image file"), std::string::npos);
    const json start = dumpAt(dir, "start.json");
    EXPECT_EQ(start["screen"], "TMainGame");
    EXPECT_EQ(start["game"]["location"], "OGROD");
    // Each dump is checked against the place the script expected.
    for (const auto& s : steps) {
        const json d = dumpAt(dir, s.file);
        // Place ids are compared ignoring letter case (the bedroom is spelt "Sypialnia").
        EXPECT_EQ(Upper(d["game"]["location"].get<std::string>()), Upper(s.expected)) << s.file;
        // A null task and a zero fade show that kCrossing's 40 frames are enough for the whole
        // crossing to finish.
        EXPECT_EQ(d["game"]["task"], nullptr) << s.file << ": the fade back in has ended";
        EXPECT_EQ(d["game"]["fade"], 0.0) << s.file;
    }
}

TEST(MainGamePlay, EscapeDuringAFadeDoesNotPause) {
    const auto graph = exitGraph();
    // The first exit of the garden is enough to start a fade. The ASSERT below guards `front()`.
    const auto way = graph.at("OGROD");
    ASSERT_FALSE(way.empty());
    const std::string dir = freshDir("maingame-escape");
    // Escape is pressed 3 frames into the fade. The dump 2 frames later must still show the main
    // screen with a fade above zero. The dump 40 frames on shows the press was dropped, not held
    // for later. A second Escape, after the fade, must open the pause screen.
    const GameRun run = runGame(dir,
                                kInGame + "clickon " + way.front().name +
                                    "\n"
                                    "wait 3\n"
                                    "key escape\n"
                                    "wait 2\n"
                                    "dump fading.json\n"
                                    "wait 40\n"
                                    "dump after.json\n"
                                    "key escape\n"
                                    "wait 3\n"
                                    "dump paused.json\n",
                                kDeterministic);
    // Unlike the other tests, this one reports the start of the output.
    ASSERT_EQ(run.exitCode, 0) << run.output.substr(0, 2000);
    const json fading = dumpAt(dir, "fading.json");
    EXPECT_EQ(fading["screen"], "TMainGame");
    EXPECT_GT(fading["game"]["fade"].get<float>(), 0.0f);
    EXPECT_EQ(dumpAt(dir, "after.json")["screen"], "TMainGame");
    EXPECT_EQ(dumpAt(dir, "paused.json")["screen"], "TPauza") << "once the fade is over Escape pauses";
}

TEST(MainGamePlay, LocationsPanelTravelsToAWalkAndHome) {
    const std::string dir = freshDir("maingame-panel");
    // Each destination in the locations panel is clicked twice with a short wait between. The 60
    // frames after the second click cover the fade into the new place.
    const GameRun run = runGame(dir,
                                kInGame +
                                    "clickon lokacje\n"
                                    "wait 40\n"
                                    "dump panel.json\n"
                                    "clickon spacer\n"
                                    "wait 5\n"
                                    "clickon PARK\n"
                                    "wait 5\n"
                                    "clickon PARK\n"
                                    "wait 60\n"
                                    "dump park.json\n"
                                    "clickon lokacje\n"
                                    "wait 40\n"
                                    "clickon SALON\n"
                                    "wait 5\n"
                                    "clickon SALON\n"
                                    "wait 60\n"
                                    "dump home.json\n",
                                kDeterministic);
    ASSERT_EQ(run.exitCode, 0) << run.output.substr(run.output.size() > 3000 ? run.output.size() - 3000 : 0);
    EXPECT_EQ(dumpAt(dir, "panel.json")["screen"], "TPanelLokacji");
    const json park = dumpAt(dir, "park.json");
    EXPECT_EQ(park["screen"], "TMainGame");
    EXPECT_EQ(park["game"]["location"], "PARK");
    // The day's walk flag is set by travelling to the park through the panel.
    EXPECT_EQ(park["game"]["time"]["flags"]["walk"], 1) << "a walk took place today";
    const json home = dumpAt(dir, "home.json");
    EXPECT_EQ(home["game"]["location"], "SALON");
    EXPECT_EQ(home["game"]["fade"], 0.0);
}

TEST(MainGamePlay, RefusalsShowTheirMessages) {
    const auto graph = exitGraph();
    // The route to the living room comes from the data, so the script follows the exits the game
    // really has.
    const auto toSalon = pathTo(graph, "OGROD", "SALON");
    ASSERT_FALSE(toSalon.empty());
    const std::string dir = freshDir("maingame-refusals");
    // The first pop-up is closed with "ok" before walking, so the second dump shows a new pop-up
    // and not the same one still open.
    const GameRun run = runGame(dir,
                                kInGame +
                                    // In the garden without toys.
                                    "clickon zabawki\n"
                                    "wait 5\n"
                                    "dump notoys.json\n"
                                    "clickon ok\n"
                                    "wait 10\n" +
                                    walk(toSalon) +
                                    // Indoors toys are not for playing.
                                    "clickon zabawki\n"
                                    "wait 5\n"
                                    "dump indoors.json\n",
                                kDeterministic);
    ASSERT_EQ(run.exitCode, 0) << run.output.substr(run.output.size() > 3000 ? run.output.size() - 3000 : 0);
    const json noToys = dumpAt(dir, "notoys.json");
    EXPECT_EQ(noToys["screen"], "TPopUp");
    EXPECT_EQ(noToys["game"]["location"], "OGROD");
    const json indoors = dumpAt(dir, "indoors.json");
    EXPECT_EQ(indoors["screen"], "TPopUp");
    EXPECT_EQ(indoors["game"]["location"], "SALON");
}

TEST(MainGamePlay, PettingRaisesObedience) {
    const std::string dir = freshDir("maingame-petting");
    // The left button held on the dog (the pointer follows it) long enough for
    // the petting accumulator to fill once.
    const GameRun run = runGame(dir,
                                kInGame +
                                    "wait 100\n"
                                    "dump before.json\n"
                                    "holdon DOG 600\n"
                                    "dump after.json\n",
                                kDeterministic);
    ASSERT_EQ(run.exitCode, 0) << run.output.substr(run.output.size() > 3000 ? run.output.size() - 3000 : 0);
    const json before = dumpAt(dir, "before.json");
    const json after = dumpAt(dir, "after.json");
    // The first trait must rise by at least one whole point.
    EXPECT_GE(after["game"]["dog"]["traits"][0].get<float>(),
              before["game"]["dog"]["traits"][0].get<float>() + 1)
        << "obedience rose";
    EXPECT_EQ(after["game"]["time"]["flags"]["petting"], 1);
}

TEST(MainGamePlay, BoughtFoodAndWaterFillTheBowlsAndTheDogEatsAndDrinks) {
    const auto graph = exitGraph();
    const auto toKitchen = pathTo(graph, "OGROD", "KUCHNIA");
    ASSERT_FALSE(toKitchen.empty());
    const std::string dir = freshDir("maingame-feeding");
    // Dry food and water are bought in one shop visit. Then each bowl in the kitchen is clicked
    // and the matching item chosen. Dumps follow 3, 253 and 903 frames after each pour, so they
    // show the task queued, the dog at the bowl, and the bowl emptied.
    const GameRun run = runGame(dir,
                                kInGame +
                                    "clickon zakupy\n"
                                    "wait 40\n"
                                    "clickon SUCHAKARMA\n"
                                    "wait 3\n"
                                    "clickon WODA\n"
                                    "wait 3\n"
                                    "clickon buy\n"
                                    "wait 60\n"
                                    "dump bought.json\n" +
                                    walk(toKitchen) +
                                    "clickon MISKA-JEDZENIE\n"
                                    "wait 5\n"
                                    "clickon SUCHAKARMA\n"
                                    "wait 3\n"
                                    "clickon ok\n"
                                    "wait 3\n"
                                    "dump eating.json\n"
                                    "wait 250\n"
                                    "dump atFood.json\n"
                                    "wait 650\n"
                                    "dump ate.json\n"
                                    "clickon MISKA-PICIE\n"
                                    "wait 5\n"
                                    "clickon WODA\n"
                                    "wait 3\n"
                                    "clickon ok\n"
                                    "wait 3\n"
                                    "dump drinking.json\n"
                                    "wait 250\n"
                                    "dump atWater.json\n"
                                    "wait 650\n"
                                    "dump drank.json\n",
                                kDeterministic);
    ASSERT_EQ(run.exitCode, 0) << run.output.substr(run.output.size() > 3000 ? run.output.size() - 3000 : 0);
    // A missing item counts as zero, so an unbought item fails the ASSERTs below rather than
    // throwing.
    auto count = [](const json& d, const std::string& id) {
        for (const auto& s : d["game"]["stuff"])
            if (s["id"] == id) return s["count"].get<int>();
        return 0;
    };
    // A task counts whether the dog is already doing it or has it waiting in its queue.
    auto queued = [](const json& d, const std::string& task) {
        if (d["game"]["dog"]["task"] == task) return true;
        for (const auto& t : d["game"]["dog"]["queue"])
            if (t == task) return true;
        return false;
    };
    const json bought = dumpAt(dir, "bought.json");
    // The main screen's money reads "1000$" at the start, as TheDumpListsTheTextsOfTheFrameShown
    // checks, so a purchase leaves less.
    EXPECT_LT(bought["game"]["cash"].get<int>(), 1000);
    const int food = count(bought, "SUCHAKARMA"), water = count(bought, "WODA");
    // These are ASSERTs because the later `food - 1` and `water - 1` checks mean nothing if
    // nothing was bought.
    ASSERT_GT(food, 0);
    ASSERT_GT(water, 0);

    const json eating = dumpAt(dir, "eating.json");
    EXPECT_EQ(eating["game"]["location"], "KUCHNIA");
    EXPECT_TRUE(queued(eating, "EAT")) << eating["game"]["dog"].dump();
    EXPECT_GT(eating["game"]["bowls"]["MISKA-JEDZENIE"].get<int>(), 0) << "the bowl holds the food";
    EXPECT_GT(eating["game"]["particles"].get<int>(), 0) << "the pouring can";
    // The bowls stand left of where the dog ends its approach: it eats and
    // drinks with its head over the bowl, seen from the side, not with its
    // back or its face turned to the player beside the bowl.
    auto facesTheBowl = [](const json& d) {
        const float yaw = d["game"]["dog"]["model"]["yr"].get<float>();
        // std::remainder folds the difference from 180 into [-180, 180]. Yaw 170 gives -10 and off
        // 10, which passes. Yaw 530 gives 350, folded to -10, which passes. Yaw 0 gives -180 and
        // off 180, which fails.
        const float off = std::fabs(std::remainder(yaw - 180.0f, 360.0f));
        return off <= 45.0f;
    };
    const json atFood = dumpAt(dir, "atFood.json");
    EXPECT_EQ(atFood["game"]["dog"]["task"], "EAT");
    EXPECT_TRUE(facesTheBowl(atFood)) << atFood["game"]["dog"]["model"].dump();
    const json ate = dumpAt(dir, "ate.json");
    EXPECT_EQ(count(ate, "SUCHAKARMA"), food - 1) << "one portion eaten";
    EXPECT_EQ(ate["game"]["bowls"]["MISKA-JEDZENIE"], 0) << "and the bowl is empty again";
    // The first need must have risen between the start of eating and its end.
    EXPECT_GT(ate["game"]["dog"]["needs"][0].get<float>(), eating["game"]["dog"]["needs"][0].get<float>());

    const json drinking = dumpAt(dir, "drinking.json");
    EXPECT_TRUE(queued(drinking, "DRINK")) << drinking["game"]["dog"].dump();
    const json atWater = dumpAt(dir, "atWater.json");
    EXPECT_EQ(atWater["game"]["dog"]["task"], "DRINK");
    EXPECT_TRUE(facesTheBowl(atWater)) << atWater["game"]["dog"]["model"].dump();
    const json drank = dumpAt(dir, "drank.json");
    EXPECT_EQ(count(drank, "WODA"), water - 1);
    EXPECT_EQ(drank["game"]["bowls"]["MISKA-PICIE"], 0);
    // The same check for the second need after drinking.
    EXPECT_GT(drank["game"]["dog"]["needs"][1].get<float>(),
              drinking["game"]["dog"]["needs"][1].get<float>());
}

TEST(MainGamePlay, AThrownToyIsFetchedAndTheTreatOffered) {
    const std::string dir = freshDir("maingame-toy");
    // The pointer is moved before the throw so the held toy can be checked under it. The lambda
    // appends 40 dumps 20 frames apart, 800 frames in all, to catch the dog on its way back.
    const GameRun run = runGame(
        dir,
        kInGame + buyAndTakeToy("PILKA-GUM") +
            "move 250 330\n"
            "wait 30\n"
            "dump held.json\n"
            "click 300 360\n"
            "wait 5\n"
            "dump thrown.json\n"
            "wait 40\n"
            "dump landed.json\n" +
            // Every 20 frames until the dog is back: carried on the way.
            [] {
                std::string s;
                for (int i = 0; i < 40; ++i)
                    s += "wait 20\ndump back" + std::to_string(i) + ".json\n";
                return s;
            }() +
            "wait 60\n"
            "dump fetched.json\n"
            "rclick 400 250\n"
            "wait 5\n"
            "dump stopped.json\n",
        kDeterministic);
    ASSERT_EQ(run.exitCode, 0) << run.output.substr(run.output.size() > 3000 ? run.output.size() - 3000 : 0);
    const json held = dumpAt(dir, "held.json");
    // This is an ASSERT because the lines after it index into the toy object.
    ASSERT_NE(held["game"]["toy"], nullptr);
    EXPECT_EQ(held["game"]["toy"]["id"], "PILKA-GUM");
    EXPECT_EQ(held["game"]["toy"]["state"], "HOLD");
    // Only the treat button works while a toy is held; the exits are hidden.
    for (const auto& h : held["hotspots"]) {
        if (h["kind"] != "gui") continue;
        if (h["id"] == "left" || h["id"] == "right") {
            EXPECT_FALSE(h["visible"].get<bool>());
        }
        if (h["id"] != "kosc") {
            EXPECT_FALSE(h["active"].get<bool>()) << h["id"];
        }
    }
    // The toy in hand is seen under the pointer.
    EXPECT_NEAR(held["game"]["toy"]["screen"][0].get<int>(), 250, 1);
    EXPECT_NEAR(held["game"]["toy"]["screen"][1].get<int>(), 330, 1);
    const json thrown = dumpAt(dir, "thrown.json");
    EXPECT_EQ(thrown["game"]["toy"]["state"], "FLY");
    // It comes down on the lawn where the pointer showed, in view.
    const json landed = dumpAt(dir, "landed.json");
    // By 45 frames after the click the toy must be lying. The checks after it assume this state.
    ASSERT_EQ(landed["game"]["toy"]["state"], "LIE1");
    EXPECT_FALSE(landed["game"]["toy"]["carried"].get<bool>());
    // The landing is allowed 5 pixels sideways and 15 vertically from the clicked point.
    EXPECT_NEAR(landed["game"]["toy"]["screen"][0].get<int>(), 300, 5);
    EXPECT_NEAR(landed["game"]["toy"]["screen"][1].get<int>(), 360, 15);
    // The dog brings it back in its mouth: on the way the toy is seen with the dog.
    int carried = 0;
    for (int i = 0; i < 40; ++i) {
        const json back = dumpAt(dir, "back" + std::to_string(i) + ".json");
        const json& toy = back["game"]["toy"];
        // Dumps taken before the pickup or after the return are skipped. A null toy is tested
        // first so the "carried" lookup is never made on null.
        if (toy.is_null() || !toy["carried"].get<bool>()) continue;
        ++carried;
        ASSERT_FALSE(toy["screen"].is_null());
        const int x = toy["screen"][0], y = toy["screen"][1];
        // The carried toy must stay inside the 800 by 600 screen, with the edges themselves
        // excluded.
        EXPECT_TRUE(x > 0 && x < 800 && y > 0 && y < 600) << x << "," << y;
    }
    // At least 3 of the 40 dumps must catch the toy being carried.
    EXPECT_GE(carried, 3) << "the toy is carried back, not left behind";
    const json fetched = dumpAt(dir, "fetched.json");
    EXPECT_EQ(fetched["game"]["time"]["flags"]["play"], 1);
    EXPECT_EQ(fetched["game"]["givePrice"], 1) << "a fetch earns the treat button";
    EXPECT_EQ(fetched["game"]["toy"]["state"], "HOLD") << "the toy is back in the hand";
    // A right click lets go of the toy, and the dump then has no toy at all.
    const json stopped = dumpAt(dir, "stopped.json");
    EXPECT_EQ(stopped["game"]["toy"], nullptr);
}

TEST(MainGamePlay, TheDogTugsTheRopeForTheWholeScene) {
    const std::string dir = freshDir("maingame-tug");
    // The dumps fall 90, 340 and 740 frames after the rope is taken, so the tug lasts far past any
    // idle animation's start. Escape then ends the tug scene.
    const GameRun run = runGame(dir,
                                kInGame + buyAndTakeToy("SZNOR") +
                                    "wait 90\n"
                                    "dump tug1.json\n"
                                    "wait 250\n"
                                    "dump tug2.json\n"
                                    "wait 400\n"
                                    "dump tug3.json\n"
                                    "key escape\n"
                                    "wait 60\n"
                                    "dump after.json\n",
                                kDeterministic);
    ASSERT_EQ(run.exitCode, 0) << run.output.substr(run.output.size() > 3000 ? run.output.size() - 3000 : 0);
    // Idle animations must not take over: the dog tugs from start to end.
    for (const char* file : {"tug1.json", "tug2.json", "tug3.json"}) {
        const json tug = dumpAt(dir, file);
        EXPECT_EQ(tug["screen"], "TPanelPrzeciagania") << file;
        EXPECT_EQ(tug["game"]["dog"]["model"]["anim"], "przeciaganie") << file;
        // A null task shows no queued behaviour has replaced the tug.
        EXPECT_EQ(tug["game"]["dog"]["task"], nullptr) << file;
    }
    EXPECT_EQ(dumpAt(dir, "after.json")["screen"], "TMainGame");
}

TEST(MainGamePlay, ANewGameStartsWithNoToyInHand) {
    const std::string dir = freshDir("maingame-toy-new-game");
    const GameRun run = runGame(dir,
                                kInGame + buyAndTakeToy("PILKA-GUM") +
                                    "wait 30\n"
                                    "dump held.json\n"
                                    "key escape\n"
                                    "wait 30\n"
                                    "clickon main\n"
                                    "wait 200\n"
                                    "newgame beagle Burek\n"
                                    "wait 90\n"
                                    "dump next.json\n",
                                kDeterministic);
    ASSERT_EQ(run.exitCode, 0) << run.output.substr(run.output.size() > 3000 ? run.output.size() - 3000 : 0);
    const json held = dumpAt(dir, "held.json");
    // This is an ASSERT so the null toy in the next game proves the held toy was dropped, not that
    // it was never taken.
    ASSERT_NE(held["game"]["toy"], nullptr);
    const json next = dumpAt(dir, "next.json");
    EXPECT_EQ(next["game"]["dog"]["name"], "Burek");
    EXPECT_EQ(next["game"]["toy"], nullptr);
    // The buttons a held toy disables work again.
    std::set<std::string> inactive;
    // Only visible gui hotspots that are inactive are collected. Hidden ones are not judged.
    for (const auto& h : next["hotspots"])
        if (h["kind"] == "gui" && h["visible"].get<bool>() && !h["active"].get<bool>())
            inactive.insert(h["id"]);
    for (const char* id : {"zakupy", "lokacje", "przedmioty", "zabawki"})
        EXPECT_EQ(inactive.count(id), 0u) << id;
}

TEST(MainGamePlay, ATrickIsTaughtToTheEndAndPerformedFromTheHouse) {
    const std::string dir = freshDir("maingame-tricks");
    // A shepherd: innate obedience and intelligence of 70 or more, so "dajGlos"
    // (Uwaga, Daj) is learned by the third attempt.
    std::string attempts;
    // Each attempt clicks two command buttons with no wait between, then leaves 150 frames for the
    // dog to respond.
    for (int i = 0; i < 3; ++i)
        attempts +=
            "clickon polecenie1\n"
            "clickon polecenie2\n"
            "wait 150\n";
    // The recall button in the park opens the tip on this first use. Its exit button and then help
    // are clicked, and Escape leaves help for the teaching panel. Escape after the attempts
    // returns to the main screen.
    const GameRun run = runGame(dir,
                                std::string("wait 200\n"
                                            "newgame owczarek Reks\n"
                                            "wait 90\n") +
                                    kToThePark +
                                    "clickon przywolaj\n"
                                    "wait 80\n"
                                    "dump tip.json\n"
                                    "clickon exit\n"
                                    "wait 5\n"
                                    "clickon help\n"
                                    "wait 5\n"
                                    "dump help.json\n"
                                    "key escape\n"
                                    "wait 5\n"
                                    "dump teaching.json\n" +
                                    attempts +
                                    "dump learned.json\n"
                                    "shot learned.png\n"
                                    "key escape\n"
                                    "wait 80\n"
                                    "dump house.json\n"
                                    "clickon dajGlos\n"
                                    "wait 3\n"
                                    "dump command.json\n",
                                kDeterministic);
    ASSERT_EQ(run.exitCode, 0) << run.output.substr(run.output.size() > 3000 ? run.output.size() - 3000 : 0);
    EXPECT_EQ(dumpAt(dir, "tip.json")["screen"], "TPoradaUczenia") << "the tip opens the first time";
    EXPECT_EQ(dumpAt(dir, "help.json")["screen"], "THelpUczenia");
    const json teaching = dumpAt(dir, "teaching.json");
    EXPECT_EQ(teaching["screen"], "TPanelUczenia");
    // All six command buttons must be offered on the teaching panel.
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(visibleIds(teaching).count("polecenie" + std::to_string(i)), 1u) << i;

    const json learned = dumpAt(dir, "learned.json");
    // Exactly one trick is known and none is left in progress.
    EXPECT_EQ(learned["game"]["dog"]["known"], json::array({"dajGlos"}));
    EXPECT_EQ(learned["game"]["dog"]["learning"], json::array());
    EXPECT_EQ(visibleIds(learned).count("dajGlos"), 1u) << "the learned trick's icon";

    const json house = dumpAt(dir, "house.json");
    EXPECT_EQ(house["screen"], "TMainGame");
    // Leaving the panel keeps the game in the park, where the trick icon must now show.
    EXPECT_EQ(house["game"]["location"], "PARK");
    EXPECT_EQ(visibleIds(house).count("dajGlos"), 1u);
    // A click on the icon: the dog runs to its spot, then performs the trick.
    const json command = dumpAt(dir, "command.json");
    // Only 3 frames after the click the dog is running, with the trick waiting as its only queued
    // task.
    EXPECT_EQ(command["game"]["dog"]["task"], "RUN");
    EXPECT_EQ(command["game"]["dog"]["queue"], json::array({"PLAY_TRICK"}));
}

// A new dog's first day shows the hint card until the first click, which
// still does what it was for; the card is not shown again for that dog.
TEST(MainGamePlay, TheFirstDaysHintShowsOnceAndTheClickThatClosesItStillActs) {
    // The text the cases look for is read from the game's own text file, so the check follows its
    // wording in the language in use. The ASSERT keeps an empty line from being searched for.
    const std::string title = txtLine(loadTxtFile("txt/main.txt"), 34);
    ASSERT_FALSE(title.empty());
    const std::string dir = freshDir("maingame-hint");
    // The dog is left in the living room, then the menu is opened and the same dog is picked again
    // by name. The last dump checks that the next start does not bring the card back.
    const GameRun run = runGame(dir,
                                kInGame +
                                    "shot first.png\ndump first.json\n"
                                    "clickon left\nwait 60\nshot salon.png\ndump salon.json\n"
                                    // Back to the menu and the same dog chosen again.
                                    "key escape\nwait 30\nclickon main\nwait 120\n"
                                    "clickon play\nwait 30\nclickon Reks\nclickon wybierz\nwait 150\n"
                                    "shot again.png\ndump again.json\n",
                                kDeterministic);
    ASSERT_EQ(run.exitCode, 0) << run.output.substr(run.output.size() > 3000 ? run.output.size() - 3000 : 0);
    // The card counts as shown when any drawn text equals the title line exactly.
    auto shows = [&](const json& d) {
        for (const auto& t : d["texts"])
            if (t["text"] == title) return true;
        return false;
    };
    const struct {
        const char* file;
        const char* location;
        bool hint, seen;
    } cases[] = {{"first.json", "OGROD", true, false},
                 {"salon.json", "SALON", false, true},
                 {"again.json", "SALON", false, true}};
    for (const auto& c : cases) {
        const json d = dumpAt(dir, c.file);
        EXPECT_EQ(d["game"]["location"], c.location) << c.file;
        EXPECT_EQ(shows(d), c.hint) << c.file;
        EXPECT_EQ(d["game"]["dayOneHintSeen"], c.seen) << c.file;
    }
}

// The dump lists where the texts of the frame shown were drawn: the clock
// stands inside its pill and the money inside its own.
TEST(MainGamePlay, TheDumpListsTheTextsOfTheFrameShown) {
    const std::string dir = freshDir("maingame-texts");
    const GameRun run = runGame(dir, kInGame + "shot shown.png\ndump shown.json\n", kDeterministic);
    ASSERT_EQ(run.exitCode, 0) << run.output.substr(run.output.size() > 3000 ? run.output.size() - 3000 : 0);
    const json d = dumpAt(dir, "shown.json");
    // A missing hotspot gives a null json, which the ASSERT below reports by name.
    auto box = [&](const std::string& id) {
        for (const auto& h : d["hotspots"])
            if (h["id"] == id) return h;
        return json();
    };
    // Each case pairs a drawn text with the id of the hotspot it must lie inside.
    const struct { std::string text, inside; } cases[] = {{"1000$", "panelKasy"}, {"10:01", "panelZegara"}};
    for (const auto& c : cases) {
        const json pill = box(c.inside);
        ASSERT_FALSE(pill.is_null()) << c.inside;
        int found = 0;
        // Every entry with that text is checked, since the same text can be listed more than once.
        // The edges are compared inclusively, so a text that touches the pill's border passes.
        for (const auto& t : d["texts"]) {
            if (t["text"] != c.text) continue;
            ++found;
            EXPECT_GE(t["x1"].get<int>(), pill["x1"].get<int>()) << c.text;
            EXPECT_LE(t["x2"].get<int>(), pill["x2"].get<int>()) << c.text;
            EXPECT_GE(t["y1"].get<int>(), pill["y1"].get<int>()) << c.text;
            EXPECT_LE(t["y2"].get<int>(), pill["y2"].get<int>()) << c.text;
        }
        // At least one copy must have been drawn, so an empty match cannot pass by checking
        // nothing.
        EXPECT_GT(found, 0) << c.text << " drawn";
    }
}
