/*
 * Reads the command line and an automation script, then plays the script at frame boundaries by
 * feeding mouse, key and text input, writing screenshots and JSON state dumps, and ending the
 * program when the commands run out. parseCommandLine fills the global launch options, and
 * parseScript turns script text into TScriptCommand records. automationStart hands those records
 * to a single static runner and installs onFrame as the frame hook. Between boundaries the runner
 * keeps the work a started command still owes: a button or key to release, characters left to
 * type, frames to wait. For headless runs it also switches frame drawing on only before a frame a
 * shot will grab. registerWorldDump adds a "game" section to the state dump.
 */
#include "app/Automation.h"

#include <cstdlib>
#include <sstream>

#include "app/MainGame.h"
#include "app/MainMenu.h"
#include "app/Startup.h"
#include "dog/Dog.h"
#include "dog/DogModel.h"
#include "dog/GameTime.h"
#include "engine3d/Camera.h"
#include "engine3d/Mesh.h"
#include "frame/Options.h"
#include "frame/screen.h"
#include "gui/Hotspot.h"
#include "gui/Mouse.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Notify.h"
#include "platform/Pixmap.h"
#include "platform/Text.h"
#include "progress/Aparat.h"
#include "progress/Game.h"
#include "world/CashManager.h"
#include "world/LocationTask.h"
#include "world/Lokacja.h"
#include "world/Particles.h"
#include "world/StuffItem.h"
#include "world/Wyposarzenie.h"
#include "world/Zabawka.h"

// Read by resolve (startDir) and by automationStart (headless, drawAll).
TLaunchOptions launch;

std::string usageText() {
    return "Usage: merrow [options]\n"
           "  --window          play in a window\n"
           "  --headless        no window and no sound device (offscreen rendering)\n"
           "  --user-dir DIR    keep options and saves in DIR (created when missing)\n"
           "  --data-dir DIR    read the game's content from DIR (default: the program's folder)\n"
           "  --seed N          seed the random generator with N instead of the clock\n"
           "  --fixed-step      virtual clock: frame n is at n * 1000 / 60 ms, nothing sleeps\n"
           "  --script FILE     drive the game with the commands in FILE\n"
           "  --lang pl|en      play in Polish or English (instead of the language chosen\n"
           "                    in the options)\n"
           "  --draw-all        with --headless and --script: draw every frame (by default\n"
           "                    only the frames a shot looks at are drawn)\n"
           "  --help            show this text\n"
           "  --version         show the version\n";
}

namespace {
// The whole string must be a decimal number in 32-bit range: "" and "12x" fail, "-5" passes, and
// strtol lets leading whitespace through; out changes only on success.
bool parseInt(const std::string& s, int& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (*end != '\0' || v < -2147483647L - 1 || v > 2147483647L) return false;
    out = static_cast<int>(v);
    return true;
}
}  // namespace

// Returns -1 when every argument was read and the game should start, 0 after --help or --version
// with the text to print in message, and 2 on a bad option with an error plus the usage; a
// repeated option keeps its last value.
int parseCommandLine(const std::vector<std::string>& args, TLaunchOptions& out, std::string& message) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the following argument by advancing i, so the loop does not read it again as an
        // option; fails when the option is the last argument.
        auto value = [&](std::string& dst) {
            if (i + 1 >= args.size()) return false;
            dst = args[++i];
            return true;
        };
        std::string v;
        if (a == "--window") {
            out.window = true;
        } else if (a == "--headless") {
            out.headless = true;
        } else if (a == "--fixed-step") {
            out.fixedStep = true;
        } else if (a == "--draw-all") {
            out.drawAll = true;
        } else if (a == "--user-dir" || a == "--data-dir" || a == "--script") {
            // An empty value, such as --user-dir "", counts as missing.
            if (!value(v) || v.empty()) {
                message = "merrow: " + a + " needs a value\n" + usageText();
                return 2;
            }
            (a == "--user-dir" ? out.userDir : a == "--data-dir" ? out.dataDir : out.script) = v;
        } else if (a == "--lang") {
            if (!value(v) || (v != "pl" && v != "en")) {
                message = "merrow: --lang needs pl or en\n" + usageText();
                return 2;
            }
            out.lang = v;
        } else if (a == "--seed") {
            int seed = 0;
            if (!value(v) || !parseInt(v, seed)) {
                message = "merrow: --seed needs a whole number\n" + usageText();
                return 2;
            }
            out.seed = seed;
        } else if (a == "--help" || a == "-h") {
            message = usageText();
            return 0;
        } else if (a == "--version") {
            message = std::string("merrow ") + MERROW_VERSION + "\n";
            return 0;
        } else {
            message = "merrow: unknown option " + a + "\n" + usageText();
            return 2;
        }
    }
    return -1;
}

// Matches case-insensitively, so "Enter" and "ENTER" both give KEY_ENTER; single letters and
// digits are counted from KEY_A and KEY_0. Returns 0 for any other name, which parseScript
// refuses.
int scriptKeyCode(const std::string& name) {
    static const struct {
        const char* name;
        int code;
    } named[] = {
        {"escape", KEY_ESCAPE}, {"enter", KEY_ENTER},      {"space", KEY_SPACE}, {"backspace", KEY_BACKSPACE},
        {"left", KEY_LEFT},     {"right", KEY_RIGHT},      {"up", KEY_UP},       {"down", KEY_DOWN},
        {"pageup", KEY_PAGEUP}, {"pagedown", KEY_PAGEDOWN}};
    const std::string n = Lower(name);
    for (const auto& k : named)
        if (n == k.name) return k.code;
    if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z') return KEY_A + (n[0] - 'a');
    if (n.size() == 1 && n[0] >= '0' && n[0] <= '9') return KEY_0 + (n[0] - '0');
    return 0;
}

// One command per line; blank and comment-only lines are skipped. The first unreadable line stops
// the parse with an error naming its number and trimmed text, and the commands read before it stay
// in out.
bool parseScript(const std::string& text, std::vector<TScriptCommand>& out, std::string& error) {
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = raw;
        // Drops the carriage return of CRLF files, so the last word is read without it.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto hash = line.find('#');
        // `type` keeps its text whole; elsewhere "#" starts a comment.
        std::istringstream words(line);
        std::string cmd;
        words >> cmd;
        // Everything from '#' on is dropped and the command re-read, so "wait 3 # pause" reads as
        // "wait 3".
        if (cmd != "type" && hash != std::string::npos) {
            line = line.substr(0, hash);
            words = std::istringstream(line);
            words >> cmd;
        }
        // An empty cmd is a blank line; a line that is only a comment reaches here with cmd still
        // holding its first word, which starts with '#'.
        if (cmd.empty() || cmd[0] == '#') continue;

        auto fail = [&]() {
            error = "script line " + std::to_string(lineNo) + ": cannot read \"" + Trim(raw) + "\"";
            return false;
        };
        auto nextInt = [&](int& v) {
            std::string w;
            return static_cast<bool>(words >> w) && parseInt(w, v);
        };
        auto atEnd = [&]() {
            std::string rest;
            return !(words >> rest);
        };

        // Value-initialised, so fields a command does not use are zero or empty.
        TScriptCommand c{};
        c.line = lineNo;
        if (cmd == "wait") {
            c.kind = TScriptCommand::Wait;
            // "wait 0" is allowed and takes no frame.
            if (!nextInt(c.n) || c.n < 0 || !atEnd()) return fail();
        } else if (cmd == "move" || cmd == "click" || cmd == "rclick") {
            c.kind = cmd == "move"    ? TScriptCommand::Move
                     : cmd == "click" ? TScriptCommand::Click
                                      : TScriptCommand::RClick;
            if (!nextInt(c.x) || !nextInt(c.y) || !atEnd()) return fail();
        } else if (cmd == "hold") {
            c.kind = TScriptCommand::Hold;
            if (!nextInt(c.x) || !nextInt(c.y) || !nextInt(c.n) || c.n < 1 || !atEnd()) return fail();
        } else if (cmd == "key") {
            c.kind = TScriptCommand::Key;
            std::string name;
            if (!(words >> name) || !atEnd()) return fail();
            c.key = scriptKeyCode(name);
            if (c.key == 0) return fail();
        } else if (cmd == "type") {
            c.kind = TScriptCommand::Type;
            // The first "type" in the line is the command word, since only whitespace can come
            // before it. One separating space or tab is removed and the rest is kept as is, '#'
            // included: "type  a b" gives " a b".
            const auto at = line.find("type");
            std::string rest = line.substr(at + 4);
            if (!rest.empty() && (rest[0] == ' ' || rest[0] == '\t')) rest.erase(0, 1);
            c.text = rest;
            if (c.text.empty()) return fail();
        } else if (cmd == "shot" || cmd == "dump") {
            c.kind = cmd == "shot" ? TScriptCommand::Shot : TScriptCommand::Dump;
            if (!(words >> c.text) || !atEnd()) return fail();
        } else if (cmd == "clickon" || cmd == "tryclickon") {
            c.kind = cmd == "clickon" ? TScriptCommand::ClickOn : TScriptCommand::TryClickOn;
            c.n = 1;
            if (!(words >> c.text)) return fail();
            std::string w;
            // The optional count picks the n-th hotspot with that name: "clickon ok 2" clicks the
            // second one; a count that is not a positive whole number fails.
            if (words >> w && (!parseInt(w, c.n) || c.n < 1)) return fail();
            if (!atEnd()) return fail();
        } else if (cmd == "holdon") {
            c.kind = TScriptCommand::HoldOn;
            if (!(words >> c.text) || !nextInt(c.n) || c.n < 1 || !atEnd()) return fail();
        } else if (cmd == "newgame") {
            c.kind = TScriptCommand::NewGame;
            if (!(words >> c.text)) return fail();
            // The rest of the line is the dog's name, trimmed, so it may hold spaces.
            std::getline(words, c.name);
            c.name = Trim(c.name);
            if (c.name.empty()) return fail();
        } else if (cmd == "clock") {
            c.kind = TScriptCommand::Clock;
            // Hours 0 to 23 and minutes 0 to 59.
            if (!nextInt(c.x) || !nextInt(c.y) || c.x < 0 || c.x > 23 || c.y < 0 || c.y > 59 || !atEnd())
                return fail();
        } else if (cmd == "quit") {
            c.kind = TScriptCommand::Quit;
            if (!atEnd()) return fail();
        } else {
            return fail();
        }
        out.push_back(c);
    }
    return true;
}

namespace {
// Runs the script at frame boundaries. Commands that take no time run one after
// another at the same boundary; the others hold the script for their frames.
class TScriptRunner {
  public:
    std::vector<TScriptCommand> commands;
    // Index of the first command not yet started.
    std::size_t next = 0;

    // Only the frames something looks at need drawing.
    bool drawOnlyWhatIsSeen = false;

    // In draw-only mode this decides whether the coming frame is drawn, based on whether the next
    // boundary will take a shot.
    void frameBoundary() {
        runBoundary();
        if (drawOnlyWhatIsSeen) SetFrameDrawing(shotAtNextBoundary());
    }

  private:
    // Unfinished work comes first and blocks new commands while it holds. Otherwise commands start
    // in order until one holds, and running past the last ends the program with code 0.
    void runBoundary() {
        if (finishPending()) return;
        while (next < commands.size()) {
            const TScriptCommand& c = commands[next++];
            if (start(c)) return;
        }
        EndProgram(0);
    }

    // Whether the next boundary goes on with the script and reaches a shot
    // before anything that holds it for frames: the frame before it must be drawn.
    bool shotAtNextBoundary() const {
        // Predicts what finishPending will do at the next boundary: a held button is released once
        // waitFrames_ is 1 or less, a key is always released, typing finishes with one character
        // left, and a wait ends at 1.
        bool goesOn = true;
        if (releaseButton_ != 0)
            goesOn = waitFrames_ <= 1;
        else if (releaseKey_ != 0)
            goesOn = true;
        else if (typed_ < typing_.size())
            goesOn = typing_.size() - typed_ <= 1;
        else if (waitFrames_ > 0)
            goesOn = waitFrames_ <= 1;
        if (!goesOn) return false;
        // Zero-time commands are looked past; the first shot means the coming frame must be drawn,
        // and the first command that holds means it need not be.
        for (std::size_t i = next; i < commands.size(); ++i) {
            switch (commands[i].kind) {
                case TScriptCommand::Shot:
                    return true;
                case TScriptCommand::Wait:
                case TScriptCommand::Hold:
                case TScriptCommand::HoldOn:
                case TScriptCommand::Key:
                case TScriptCommand::Type:
                    return false;
                default:
                    break;  // clicks hold a frame too, but looking past them only draws a frame more
            }
        }
        // No shot remains in the script.
        return false;
    }

    // What a started command still has to do at later boundaries.
    int waitFrames_ = 0;
    int releaseButton_ = 0;
    int releaseKey_ = 0;
    std::vector<char32_t> typing_;
    std::size_t typed_ = 0;
    std::string followId_;  // the hotspot a holdon keeps the pointer on

    // Returns true while the started command still holds the script. Example: "hold 10 20 3"
    // presses and sets 3; the boundaries then leave 2 and 1 and hold, and the third reaches 0,
    // releases and returns false, so the next commands start at that same boundary. A click sets 1
    // and is released at the next boundary.
    bool finishPending() {
        // A hold on a hotspot follows it while it moves.
        if (releaseButton_ != 0 && !followId_.empty()) {
            int x = 0, y = 0;
            // If the hotspot is gone, the pointer stays where it last was.
            if (findHotspot(followId_, 1, x, y)) InputMouseMove(x, y);
        }
        if (releaseButton_ != 0 && --waitFrames_ <= 0) {
            followId_.clear();
            InputMouseButton(releaseButton_, false);
            releaseButton_ = 0;
            return false;
        }
        if (releaseButton_ != 0) return true;
        if (releaseKey_ != 0) {
            InputKey(releaseKey_, false);
            releaseKey_ = 0;
            return false;
        }
        if (typed_ < typing_.size()) {
            // One character per boundary.
            InputChar(static_cast<int>(typing_[typed_++]));
            return typed_ < typing_.size();
        }
        if (waitFrames_ > 0) return --waitFrames_ > 0;
        return false;
    }

    // Relative paths resolve against launch.startDir when that is set; absolute and empty paths
    // are left as they are.
    std::string resolve(const std::string& path) const {
        if (path.empty() || path[0] == '/' || launch.startDir.empty()) return path;
        return launch.startDir + "/" + path;
    }

    // Returns true when the command holds the script for later frames.
    bool start(const TScriptCommand& c) {
        switch (c.kind) {
            case TScriptCommand::Wait:
                waitFrames_ = c.n;
                return c.n > 0;
            case TScriptCommand::Move:
                InputMouseMove(c.x, c.y);
                return false;
            case TScriptCommand::Click:
            case TScriptCommand::RClick:
            case TScriptCommand::Hold: {
                // Button 2 for a right click, 1 otherwise.
                const int button = c.kind == TScriptCommand::RClick ? 2 : 1;
                InputMouseMove(c.x, c.y);
                InputMouseButton(button, true);
                releaseButton_ = button;
                // A click or right click holds for one frame, a hold for its count.
                waitFrames_ = c.kind == TScriptCommand::Hold ? c.n : 1;
                return true;
            }
            case TScriptCommand::Key:
                InputKey(c.key, true);
                releaseKey_ = c.key;
                return true;
            case TScriptCommand::Type: {
                // parseScript refuses an empty text, so the first character goes out at once and
                // the rest one per boundary.
                typing_ = Utf8Decode(c.text);
                typed_ = 0;
                InputChar(static_cast<int>(typing_[typed_++]));
                return typed_ < typing_.size();
            }
            case TScriptCommand::Shot: {
                // Grabs a fixed 800 by 600 area; a failed grab or write ends the program with code
                // 2.
                PixmapRef frame = GrabPixmap(0, 0, 800, 600);
                if (!frame || !SavePixmapPNG(*frame, resolve(c.text), 6)) {
                    Log("script line " + std::to_string(c.line) + ": cannot write " + resolve(c.text));
                    EndProgram(2);
                }
                return false;
            }
            case TScriptCommand::Dump: {
                // The dump is indented by two spaces and ends with a newline; a failed write ends
                // the program with code 2.
                if (!SaveBytesAtomically(resolve(c.text), stateDump().dump(2) + "\n")) {
                    Log("script line " + std::to_string(c.line) + ": cannot write " + resolve(c.text));
                    EndProgram(2);
                }
                return false;
            }
            case TScriptCommand::TryClickOn:
            case TScriptCommand::ClickOn: {
                int x = 0, y = 0;
                const bool found = findHotspot(c.text, c.n, x, y);
                // A try that finds nothing goes on with the next line in the same frame.
                if (!found && c.kind == TScriptCommand::TryClickOn) return false;
                // The log names the screen and the visible hotspot ids and ends the program with
                // code 2.
                if (!found) {
                    Log("script line " + std::to_string(c.line) + ": nothing to click on named \"" + c.text +
                        "\"" + (c.n > 1 ? " (number " + std::to_string(c.n) + ")" : std::string()) +
                        " on the screen " + TLoopScope::innermost() + "; visible: " + visibleIds());
                    EndProgram(2);
                }
                InputMouseMove(x, y);
                InputMouseButton(1, true);
                releaseButton_ = 1;
                waitFrames_ = 1;
                return true;
            }
            case TScriptCommand::HoldOn: {
                int x = 0, y = 0;
                // A holdon always takes the first hotspot with that name.
                if (!findHotspot(c.text, 1, x, y)) {
                    Log("script line " + std::to_string(c.line) + ": nothing to hold on named \"" + c.text +
                        "\" on the screen " + TLoopScope::innermost() + "; visible: " + visibleIds());
                    EndProgram(2);
                }
                InputMouseMove(x, y);
                InputMouseButton(1, true);
                releaseButton_ = 1;
                waitFrames_ = c.n;
                // Lets finishPending move the pointer with the hotspot while the button is held.
                followId_ = c.text;
                return true;
            }
            case TScriptCommand::NewGame:
                // Takes no frame, so the next command runs at the same boundary.
                automationNewGame(c.text, c.name);
                return false;
            case TScriptCommand::Clock:
                // Sets the game clock's hour and minute directly.
                gameTime.data.h = c.x;
                gameTime.data.m = c.y;
                return false;
            // Ends with code 0 even when commands follow.
            case TScriptCommand::Quit:
                EndProgram(0);
        }
        return false;
    }

    // The ids of the visible hotspots, each once, in list order.
    static std::string visibleIds() {
        // Skips hidden and unnamed hotspots and compares ids case-insensitively, keeping the first
        // spelling; gives "(none)" when nothing is left.
        std::vector<std::string> ids;
        for (const THotspot& h : hotspotsThisFrame()) {
            if (!h.visible || h.id.empty()) continue;
            bool seen = false;
            for (const auto& id : ids)
                seen = seen || EqualsNoCase(id, h.id);
            if (!seen) ids.push_back(h.id);
        }
        if (ids.empty()) return "(none)";
        std::string out;
        for (const auto& id : ids)
            out += (out.empty() ? "" : ", ") + id;
        return out;
    }
};

// One runner for the whole program, made on first use.
TScriptRunner& runner() {
    static TScriptRunner r;
    return r;
}

void onFrame() {
    runner().frameBoundary();
}
}  // namespace

// Replaces any earlier commands; from here on onFrame runs the script at each frame boundary.
void automationStart(std::vector<TScriptCommand> commands) {
    runner().commands = std::move(commands);
    // Nobody sees a headless run's frames but through its shots.
    runner().drawOnlyWhatIsSeen = launch.headless && !launch.drawAll;
    SetFrameHook(&onFrame);
}

// Makes the dog, starts a new game and sets up its 3D scene; when called from the main menu, it
// also sets the menu's wynik to the name and its fade fields to 1.
void automationNewGame(const std::string& breedId, const std::string& name) {
    newGameWithDog(breedId, name);
    mainGame.startNewGame();
    mainGame.setup3D();
    if (TLoopScope::innermost() == "TMainMenu") {
        mainMenu.wynik = name;
        mainMenu.dFade = 1;
        mainMenu.fade = 1;
    }
}

// Adds a "game" object to the dump's root; the location, task and toy fields are null when there
// is none.
void registerWorldDump() {
    addDumpContributor([](nlohmann::json& root) {
        nlohmann::json& g = root["game"];
        g["location"] = mainGame.lokacja ? nlohmann::json(mainGame.lokacja->id) : nlohmann::json(nullptr);
        g["task"] = mainGame.task ? nlohmann::json(mainGame.task->id) : nlohmann::json(nullptr);
        g["cash"] = cashManager.kasa;
        g["earned"] = cashManager.zarobione;
        g["treats"] = game.Prices;
        g["dayOneHintSeen"] = game.poradaPokazana;
        g["film"] = aparat.klisza;
        nlohmann::json photos = nlohmann::json::array();
        for (const auto& day : game.dni)
            for (const auto& f : day->zdjecia)
                if (f) photos.push_back({{"file", "foto" + IntToText(f->n) + ".jpg"}, {"day", day->nr}});
        g["photos"] = photos;
        nlohmann::json stuff = nlohmann::json::array();
        for (const auto& s : game.stuff)
            if (s && s->_si)
                stuff.push_back({{"class", s->_si->itemClass}, {"id", s->_si->id}, {"count", s->_howMany}});
        g["stuff"] = std::move(stuff);
        nlohmann::json equipment = nlohmann::json::object();
        for (const auto& loc : locations) {
            if (!loc || loc->wyposarzenie.empty()) continue;
            nlohmann::json ids = nlohmann::json::array();
            for (const auto& piece : loc->wyposarzenie)
                if (piece && piece->wyp) ids.push_back(piece->wyp->id);
            equipment[loc->id] = std::move(ids);
        }
        g["equipment"] = std::move(equipment);
        if (mainGame.zabawka) {
            const TZabawka& toy = *mainGame.zabawka;
            nlohmann::json t = {{"id", toy.id}, {"state", toy.state}};
            // Where the player sees it: the middle of the toy in hand or lying on the
            // floor, or the dog's mouth while it carries the toy.
            const TDogModel* m = game.dog ? game.dog->model.get() : nullptr;
            // The toy counts as carried when the dog's model has an attachment entity that is not
            // hidden.
            const bool carried = m && m->zaczep && !m->zaczep->Hidden();
            t["carried"] = carried;
            // With no visible attachment, the toy's own model is used if it exists and is not
            // hidden.
            TEntity* shown = carried ? m->zaczep : (toy.model && !toy.model->Hidden() ? toy.model : nullptr);
            if (shown && mainGame.camera) {
                float cx = 0, cy = 0, cz = 0;
                if (auto* mesh = dynamic_cast<TMesh*>(shown)) {
                    mesh->GetBounds();
                    // For a mesh, the point is the middle of its bounds, with the z middle
                    // negated; any other entity uses its origin.
                    cx = (mesh->min_x + mesh->max_x) / 2, cy = (mesh->min_y + mesh->max_y) / 2;
                    cz = -(mesh->min_z + mesh->max_z) / 2;
                }
                // Transforms the point from the shown entity's space and projects it through the
                // game camera; the screen position is rounded to whole pixels.
                TFormPoint(cx, cy, cz, shown, nullptr);
                mainGame.camera->CameraProject(TFormedX(), TFormedY(), TFormedZ());
                t["screen"] = {std::lround(ProjectedX()), std::lround(ProjectedY())};
            } else {
                // Null when nothing is shown or there is no camera.
                t["screen"] = nullptr;
            }
            g["toy"] = std::move(t);
        } else
            g["toy"] = nullptr;
        g["particles"] = particles.size();
        g["panel"] = mainGame.panel;
        g["panelVisible"] = mainGame._panelVisible;
        g["locked"] = mainGame.locked;
        g["fade"] = mainGame.fade;
        g["givePrice"] = mainGame._givePrice;
        nlohmann::json bowls = nlohmann::json::object();
        // Only the two bowl elements are listed, keyed by their upper-cased id, with 0 for an
        // empty bowl; the object stays empty when there is no location.
        if (mainGame.lokacja)
            for (const auto& e : mainGame.lokacja->elementy)
                if (e && (Upper(e->elementId) == "MISKA-JEDZENIE" || Upper(e->elementId) == "MISKA-PICIE"))
                    bowls[Upper(e->elementId)] = e->_whatsInside ? e->_whatsInside->_howMany : 0;
        g["bowls"] = std::move(bowls);
    });
}
