#include "engine3d/AnimationKeys.h"

#include <algorithm>

namespace {
bool FrameBefore(const TAnimationKeys::Key& k, int frame) {
    return k.frame < frame;
}
}  // namespace

void TAnimationKeys::Resize(int frameCount) {
    if (frameCount < 0) frameCount = 0;
    frames = frameCount;
    keys_.erase(std::upper_bound(keys_.begin(), keys_.end(), frameCount,
                                 [](int f, const Key& k) { return f < k.frame; }),
                keys_.end());
}

const TAnimationKeys::Key* TAnimationKeys::Find(int frame) const {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), frame, FrameBefore);
    return it != keys_.end() && it->frame == frame ? &*it : nullptr;
}

TAnimationKeys::Key& TAnimationKeys::At(int frame) {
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

const TAnimationKeys::Key* TAnimationKeys::LastWith(int bit, int frame, int lo, int hi) const {
    frame = std::min(frame, hi);
    if (frame < lo) return nullptr;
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
    frame = std::max(frame, lo);
    if (frame > hi) return nullptr;
    for (auto it = std::lower_bound(keys_.begin(), keys_.end(), frame, FrameBefore); it != keys_.end();
         ++it) {
        if (it->frame > hi) return nullptr;
        if (it->flags & bit) return &*it;
    }
    return nullptr;
}
