#pragma once
#include <array>
#include <cstddef>
#include <memory>
#include <vector>

// Key frames of one bone over frames 0..frames. Only the frames that carry a
// key are stored (a model's keys are sparse over its long timeline); a frame
// without a key reads as no flags, position 0, scale 1 and the identity
// rotation.
class TAnimationKeys {
  public:
    struct Key {
        int frame = 0;
        // Bit 1 position key, bit 2 scale key, bit 4 rotation key.
        int flags = 0;
        float px = 0, py = 0, pz = 0;
        float sx = 1, sy = 1, sz = 1;
        float qw = 1, qx = 0, qy = 0, qz = 0;
    };

    // One value of every frame: reading a frame without a key gives the
    // default; writing one adds a key (with no flags) at that frame.
    template <typename T, T Key::*Member>
    class Column {
      public:
        explicit Column(TAnimationKeys* owner) : owner_(owner) {}
        Column(const Column&) = delete;
        Column& operator=(const Column&) = delete;
        T operator[](std::size_t frame) const {
            const Key* k = owner_->Find(static_cast<int>(frame));
            return k ? k->*Member : Key{}.*Member;
        }
        T& operator[](std::size_t frame) { return owner_->At(static_cast<int>(frame)).*Member; }

      private:
        TAnimationKeys* owner_;
    };

    int frames = 0;
    Column<int, &Key::flags> flags{this};
    Column<float, &Key::px> px{this};
    Column<float, &Key::py> py{this};
    Column<float, &Key::pz> pz{this};
    Column<float, &Key::sx> sx{this};
    Column<float, &Key::sy> sy{this};
    Column<float, &Key::sz> sz{this};
    Column<float, &Key::qw> qw{this};
    Column<float, &Key::qx> qx{this};
    Column<float, &Key::qy> qy{this};
    Column<float, &Key::qz> qz{this};

    TAnimationKeys() = default;
    explicit TAnimationKeys(int frameCount) { Resize(frameCount); }
    TAnimationKeys(const TAnimationKeys& other) : frames(other.frames), keys_(other.keys_) {}
    TAnimationKeys& operator=(const TAnimationKeys& other) {
        frames = other.frames;
        keys_ = other.keys_;
        indexed_ = false;
        return *this;
    }
    // Sets the frame count; keys past the new last frame go.
    void Resize(int frameCount);
    std::shared_ptr<TAnimationKeys> Copy() const { return std::make_shared<TAnimationKeys>(*this); }

    // The stored keys, in frame order.
    const std::vector<Key>& Keys() const { return keys_; }
    // The key at frame, or none.
    const Key* Find(int frame) const;
    // The key at frame, added (with no flags) when there is none. What is
    // written through the reference is written before the next search.
    Key& At(int frame);
    // The last key at or before / the first key at or after frame within
    // [lo, hi] whose flags have bit; none when there is no such key.
    const Key* LastWith(int bit, int frame, int lo, int hi) const;
    const Key* FirstWith(int bit, int frame, int lo, int hi) const;

  private:
    std::vector<Key> keys_;
    // Per flag bit (1, 2, 4), the positions in keys_ of the keys that have it,
    // made at the first search after a change: a bone animated by rotation
    // alone is searched for position and scale keys every frame, and walking
    // its keys for them cost more than the rest of its animation.
    mutable std::array<std::vector<int>, 3> withBit_;
    mutable bool indexed_ = false;
    const std::vector<int>* KeysWith(int bit) const;
};
