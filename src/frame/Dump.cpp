/*
 * Builds the JSON state dump from the current screen, frame, clock, cursor, options, user folder,
 * this frame's hotspots and its readable texts, then lets each registered contributor add keys in
 * registration order. Contributors join through addDumpContributor unless a TDumpRegistrationPause
 * is alive. findHotspot scans the same hotspot list to give a hotspot's centre.
 */
#include "frame/Dump.h"

#include <vector>

#include "frame/Options.h"
#include "frame/UserFolder.h"
#include "frame/screen.h"
#include "gui/Hotspot.h"
#include "gui/Mouse.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"
#include "platform/Text.h"

namespace {
std::vector<TDumpContributor>& contributors() {
    static std::vector<TDumpContributor> list;
    return list;
}
}  // namespace

// Hidden hotspots are skipped before counting, so n counts only visible matches, and an n of 0 or
// less never matches. The centre uses integer division: x1 10 and x2 15 give x 12.
bool findHotspot(const std::string& id, int n, int& x, int& y) {
    int seen = 0;
    for (const THotspot& h : hotspotsThisFrame()) {
        if (!h.visible || !EqualsNoCase(h.id, id)) continue;
        if (++seen == n) {
            x = (h.x1 + h.x2) / 2;
            y = (h.y1 + h.y2) / 2;
            return true;
        }
    }
    return false;
}

namespace {
// A counter rather than a flag, so with nested pauses registration resumes only when the last of
// them ends.
int registrationPauses = 0;
}

TDumpRegistrationPause::TDumpRegistrationPause() {
    ++registrationPauses;
}

TDumpRegistrationPause::~TDumpRegistrationPause() {
    --registrationPauses;
}

void addDumpContributor(TDumpContributor contributor) {
    if (registrationPauses > 0) return;
    contributors().push_back(std::move(contributor));
}

nlohmann::json stateDump() {
    nlohmann::json j;
    j["screen"] = TLoopScope::innermost();
    j["frame"] = FrameCount();
    j["ms"] = ClockMs();
    j["cursor"] = mouse.cursorId();
    j["options"] = {{"mode", options.mode},
                    {"sound", options.soundVolume},
                    {"music", options.musicVolume},
                    {"language", options.language}};
    j["userFolder"] = userFolder;
    nlohmann::json hotspots = nlohmann::json::array();
    for (const THotspot& h : hotspotsThisFrame())
        hotspots.push_back({{"id", h.id},
                            {"kind", h.kind},
                            {"x1", h.x1},
                            {"y1", h.y1},
                            {"x2", h.x2},
                            {"y2", h.y2},
                            {"visible", h.visible},
                            {"active", h.active}});
    j["hotspots"] = std::move(hotspots);
    // The texts of the last drawn frame that a player can read (faint ones left out).
    nlohmann::json texts = nlohmann::json::array();
    for (const TTextBox& t : DrawnTextBoxes())
        if (t.alpha >= 0.3f)
            texts.push_back({{"text", t.text},
                             {"x1", std::lround(t.x1)},
                             {"y1", std::lround(t.y1)},
                             {"x2", std::lround(t.x2)},
                             {"y2", std::lround(t.y2)},
                             {"beneath", t.beneath}});
    j["texts"] = std::move(texts);
    // Contributors run after the built-in keys, so a key they set replaces a built-in value of the
    // same name.
    for (const auto& c : contributors())
        c(j);
    return j;
}
