#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A pixel map in memory: RGBA, 8 bits a channel, rows top to bottom.
class TPixmap {
  public:
    TPixmap() = default;
    TPixmap(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }

    // Packed 0xAARRGGBB; reads outside the map give 0, writes are ignored.
    std::uint32_t ReadPixel(int x, int y) const;
    void WritePixel(int x, int y, std::uint32_t argb);

    std::uint8_t* pixels() { return data_.data(); }
    const std::uint8_t* pixels() const { return data_.data(); }

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> data_;
};

using PixmapRef = std::shared_ptr<TPixmap>;

// Decodes PNG, JPEG, BMP or TGA; nothing when the file cannot be read.
PixmapRef LoadPixmap(const std::string& path);
// Bilinear resize to a new size.
PixmapRef ResizePixmap(const TPixmap& src, int width, int height);
// Writes the map as JPEG at quality 1-100 or as PNG at compression level 0-9.
bool SavePixmapJPeg(const TPixmap& pm, const std::string& path, int quality = 75);
bool SavePixmapPNG(const TPixmap& pm, const std::string& path, int level = 5);
