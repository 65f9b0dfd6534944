#pragma once
#include <memory>
#include <vector>

// Key frames of one bone, indexed by frame number 0..frames.
class TAnimationKeys {
  public:
    int frames = 0;
    // Per frame: bit 1 position key, bit 2 scale key, bit 4 rotation key.
    std::vector<int> flags;
    std::vector<float> px, py, pz;
    std::vector<float> sx, sy, sz;
    std::vector<float> qw, qx, qy, qz;

    TAnimationKeys() = default;
    explicit TAnimationKeys(int frameCount) { Resize(frameCount); }
    // Grows (or shrinks) the arrays to frames + 1 entries; new frames carry no keys.
    void Resize(int frameCount);
    std::shared_ptr<TAnimationKeys> Copy() const { return std::make_shared<TAnimationKeys>(*this); }
};
