/*
 * Turns the clip list into one frame track and the poses that fill it. readAnimationList parses
 * and checks the list, layoutAnimations gives each clip a padded frame range (normal clips first,
 * then tricks), animationDataFile writes those ranges out, and animateBody fills one normal and
 * one trick pose track per rig over the same ranges. Nothing after the reader depends on a body's
 * shape except the poses, so every model shares one layout.
 */
#include "DogAnimation.h"

#include <cmath>
#include <sstream>

#include "ContentError.h"

namespace content::dog {

// Linear search by name only; a name used both as a normal and a trick clip returns the normal
// one, since layoutAnimations places normal clips first.
const PlacedClip* AnimationLayout::find(const std::string& name) const {
    for (const PlacedClip& c : clips)
        if (c.info.name == name) return &c;
    return nullptr;
}

std::vector<ClipInfo> readAnimationList(const std::filesystem::path& file) {
    std::vector<ClipInfo> clips;
    // Set by a line holding only the word sztuczki; every clip after it is a trick clip.
    bool tricks = false;
    for (const SourceLine& line : readSourceLines(file)) {
        const std::string where = file.string() + ":" + std::to_string(line.number);
        const auto& w = line.words;
        if (w.size() == 1 && w[0] == "sztuczki") {
            tricks = true;
            continue;
        }
        ClipInfo c;
        c.name = w[0];
        c.trick = tricks;
        // Names must be unique within their own group only, so one name may appear once as a
        // normal clip and once as a trick.
        for (const ClipInfo& other : clips)
            if (other.name == c.name && other.trick == c.trick)
                throw ContentError(where, "clip '" + c.name + "' twice");
        // An alias line (name jak other) must name an earlier clip of the same group and takes no
        // frame count, speed or flags, nor the hasClip check.
        if (w.size() == 3 && w[1] == "jak") {
            c.sameAs = w[2];
            bool found = false;
            for (const ClipInfo& other : clips)
                if (other.name == c.sameAs && other.trick == c.trick) found = true;
            if (!found) throw ContentError(where, "'" + c.sameAs + "' is not listed above");
            clips.push_back(c);
            continue;
        }
        if (w.size() < 3) throw ContentError(where, "expected: name frames speed [petla] [wstecz]");
        try {
            size_t used = 0;
            c.frames = std::stoi(w[1], &used);
            // used catches partial parses such as 12x; a clip needs at least two frames and a
            // positive speed.
            if (used != w[1].size() || c.frames < 2) throw std::invalid_argument(w[1]);
            c.speed = std::stod(w[2], &used);
            if (used != w[2].size() || c.speed <= 0) throw std::invalid_argument(w[2]);
        } catch (const std::exception&) {
            throw ContentError(where, "bad frame count or speed");
        }
        for (size_t k = 3; k < w.size(); ++k) {
            if (w[k] == "petla")
                c.loop = true;
            else if (w[k] == "wstecz")
                c.reverse = true;
            else
                throw ContentError(where, "unknown flag '" + w[k] + "'");
        }
        if (!hasClip(c.name)) throw ContentError(where, "no motion is written for '" + c.name + "'");
        clips.push_back(c);
    }
    return clips;
}

AnimationLayout layoutAnimations(const std::vector<ClipInfo>& clips) {
    AnimationLayout layout;
    int cursor = 0;
    // Normal clips first, trick clips after them: each model file shows its own clips and
    // stands at rest over the other file's frames.
    for (int pass = 0; pass < 2; ++pass) {
        for (const ClipInfo& s : clips) {
            if (s.trick != (pass == 1)) continue;
            PlacedClip p;
            p.info = s;
            // An alias copies the placement of its earlier clip, already placed in this same pass,
            // so it adds no frames; only its name and sameAs are its own.
            if (!s.sameAs.empty()) {
                for (const PlacedClip& other : layout.clips)
                    if (other.info.name == s.sameAs && other.info.trick == s.trick) {
                        p = other;
                        p.info.name = s.name;
                        p.info.sameAs = s.sameAs;
                    }
                layout.clips.push_back(p);
                continue;
            }
            // Example: a 30-frame clip with the cursor at 0 gets regionFirst 0, first 4, last 34
            // and regionLast 38, and the next clip starts at 39.
            p.regionFirst = cursor;
            p.first = cursor + kClipPad;
            p.last = p.first + s.frames;
            p.regionLast = p.last + kClipPad;
            cursor = p.regionLast + 1;
            layout.clips.push_back(p);
        }
    }
    // One past the last region; animateBody sizes each track to frames + 1.
    layout.frames = cursor;
    return layout;
}

std::string animationDataFile(const AnimationLayout& layout) {
    // Default stream formatting, so 1.0 prints as 1 and values keep at most six significant
    // digits.
    auto number = [](double v) {
        std::ostringstream o;
        o << v;
        return o.str();
    };
    std::string out;
    int normal = 0, trick = 0;
    // Counts include aliases, since each is written as its own entry with the shared start and
    // end.
    for (const PlacedClip& c : layout.clips)
        (c.info.trick ? trick : normal)++;
    out += "animacje {\n\tilosc = " + std::to_string(normal) + "\n";
    int k = 0;
    for (const PlacedClip& c : layout.clips) {
        if (c.info.trick) continue;
        out += "\tanim" + std::to_string(++k) + " {\n";
        out += "\t\tid = \"" + c.info.name + "\"\n";
        out += "\t\tstart = " + std::to_string(c.start()) + "\n";
        out += "\t\tEnd = " + std::to_string(c.end()) + "\n";
        out += "\t\tspeed = " + number(c.info.speed) + "\n";
        out += "\t}\n";
    }
    out += "}\nsztuczki {\n\ti = " + std::to_string(trick) + "\n";
    k = 0;
    for (const PlacedClip& c : layout.clips) {
        if (!c.info.trick) continue;
        out += "\tsztuczka" + std::to_string(++k) + " {\n";
        out += "\t\tid = \"" + c.info.name + "\"\n";
        out += "\t\tstart = " + std::to_string(c.start()) + "\n";
        out += "\t\tend = " + std::to_string(c.end()) + "\n";
        out += "\t\tspeed = " + number(c.info.speed) + "\n";
        out += "\t}\n";
    }
    out += "}\n";
    return out;
}

AnimationSet animateBody(const Rig& rig, const AnimationLayout& layout) {
    AnimationSet set;
    set.layout = layout;
    // Each file stands over the other file's frames (where the game may show it for a frame
    // while it switches between the two), in the standing pose every chain ends in.
    const ClipInfo standInfo{"nic", 60, 1, false, false, false, ""};
    // With a nic clip the standing pose is its frame at time zero; otherwise the rig's solved rest
    // pose.
    const Pose standing = hasClip("nic") ? clipPose(rig, "nic", 0, standInfo) : rig.solve(rig.rest());
    set.normal.assign(static_cast<size_t>(layout.frames) + 1, standing);
    set.tricks.assign(static_cast<size_t>(layout.frames) + 1, standing);
    for (const PlacedClip& c : layout.clips) {
        if (!c.info.sameAs.empty()) continue;
        std::vector<Pose>& track = c.info.trick ? set.tricks : set.normal;
        const int length = c.info.frames;
        for (int f = c.regionFirst; f <= c.regionLast; ++f) {
            // Pad frames before first hold time 0; those after last hold the end time or, for
            // looping clips, wrap around, e.g. length 30 and t 33 gives 3.
            double t = f - c.first;
            if (t < 0) t = 0;
            if (t > length) t = c.info.loop ? std::fmod(t, static_cast<double>(length)) : length;
            track[f] = clipPose(rig, c.info.name, t, c.info);
        }
    }
    return set;
}

}  // namespace content::dog
