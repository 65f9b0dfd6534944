/*
 * Stores one bone's keys as a vector kept sorted by frame. Find and At locate keys by binary
 * search, and At inserts a key where none exists. LastWith and FirstWith search for a flag bit
 * through per-bit position lists that KeysWith builds lazily. Resize and At mark those lists
 * stale, because either may move or change keys.
 */
#include "engine3d/AnimationKeys.h"

#include <algorithm>

namespace {
bool FrameBefore(const TAnimationKeys::Key& k, int frame) {
    return k.frame < frame;
}
}  // namespace

void TAnimationKeys::Resize(int frameCount) {
    // Frames run from 0 to frames inclusive. Keys at frame frameCount stay, and only later ones
    // are erased.
    if (frameCount < 0) frameCount = 0;
    frames = frameCount;
    indexed_ = false;
    keys_.erase(std::upper_bound(keys_.begin(), keys_.end(), frameCount,
                                 [](int f, const Key& k) { return f < k.frame; }),
                keys_.end());
}

const TAnimationKeys::Key* TAnimationKeys::Find(int frame) const {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), frame, FrameBefore);
    return it != keys_.end() && it->frame == frame ? &*it : nullptr;
}

TAnimationKeys::Key& TAnimationKeys::At(int frame) {
    // The index goes stale first, because an insert shifts positions and the caller may change
    // flags through the returned reference.
    indexed_ = false;
    // Keys mostly arrive in frame order: the end is checked first.
    if (keys_.empty() || keys_.back().frame < frame) {
        keys_.push_back(Key{});
        keys_.back().frame = frame;
        return keys_.back();
    }
    if (keys_.back().frame == frame) return keys_.back();
    auto it = std::lower_bound(keys_.begin(), keys_.end(), frame, FrameBefore);
    if (it != keys_.end() && it->frame == frame) return *it;
    Key k;
    k.frame = frame;
    return *keys_.insert(it, k);
}

const std::vector<int>* TAnimationKeys::KeysWith(int bit) const {
    // Only bits 1, 2 and 4 have lists. Any other value returns none, and the callers then walk the
    // keys directly.
    const int slot = bit == 1 ? 0 : bit == 2 ? 1 : bit == 4 ? 2 : -1;
    if (slot < 0) return nullptr;
    if (!indexed_) {
        for (auto& list : withBit_)
            list.clear();
        // The lists are built in key order, so each list is sorted by frame and can be binary
        // searched.
        for (int i = 0; i < static_cast<int>(keys_.size()); ++i)
            for (int s = 0; s < 3; ++s)
                if (keys_[static_cast<std::size_t>(i)].flags & (1 << s))
                    withBit_[static_cast<std::size_t>(s)].push_back(i);
        indexed_ = true;
    }
    return &withBit_[static_cast<std::size_t>(slot)];
}

const TAnimationKeys::Key* TAnimationKeys::LastWith(int bit, int frame, int lo, int hi) const {
    // Example with hi 50 and frame 80: the search looks at frame 50 and below, and a key found
    // below lo is rejected.
    frame = std::min(frame, hi);
    if (frame < lo) return nullptr;
    if (const std::vector<int>* with = KeysWith(bit)) {
        auto it = std::upper_bound(with->begin(), with->end(), frame, [this](int f, int i) {
            return f < keys_[static_cast<std::size_t>(i)].frame;
        });
        if (it == with->begin()) return nullptr;
        const Key& k = keys_[static_cast<std::size_t>(*(it - 1))];
        return k.frame < lo ? nullptr : &k;
    }
    // This walk is used for a bit value with no list. It goes backwards from the last key at or
    // before frame until it passes lo.
    auto it =
        std::upper_bound(keys_.begin(), keys_.end(), frame, [](int f, const Key& k) { return f < k.frame; });
    while (it != keys_.begin()) {
        --it;
        if (it->frame < lo) return nullptr;
        if (it->flags & bit) return &*it;
    }
    return nullptr;
}

const TAnimationKeys::Key* TAnimationKeys::FirstWith(int bit, int frame, int lo, int hi) const {
    // The start is raised to lo. A key found beyond hi counts as none.
    frame = std::max(frame, lo);
    if (frame > hi) return nullptr;
    if (const std::vector<int>* with = KeysWith(bit)) {
        auto it = std::lower_bound(with->begin(), with->end(), frame, [this](int i, int f) {
            return keys_[static_cast<std::size_t>(i)].frame < f;
        });
        if (it == with->end()) return nullptr;
        const Key& k = keys_[static_cast<std::size_t>(*it)];
        return k.frame > hi ? nullptr : &k;
    }
    for (auto it = std::lower_bound(keys_.begin(), keys_.end(), frame, FrameBefore); it != keys_.end();
         ++it) {
        if (it->frame > hi) return nullptr;
        if (it->flags & bit) return &*it;
    }
    return nullptr;
}
