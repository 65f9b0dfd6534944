#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Pixmap.h"

// Image flags of LoadImage.
constexpr int MASKEDIMAGE = 1;     // pixels of exactly the mask colour (black) become transparent
constexpr int FILTEREDIMAGE = 2;   // linear filtering when scaled
constexpr int MIPMAPPEDIMAGE = 4;  // mipmapped
constexpr int DEFAULT_IMAGE_FLAGS = MASKEDIMAGE | FILTEREDIMAGE;

// An image of one or more frames held as textures.
class TImage {
  public:
    ~TImage();
    int width = 0;
    int height = 0;
    float handleX = 0;
    float handleY = 0;
    int flags = 0;
    // One texture per frame, with its texture-space extent (textures are padded
    // to powers of two where the driver needs it).
    struct Frame {
        unsigned texture = 0;
        float u1 = 1, v1 = 1;
        // Every pixel fully opaque: alpha blending it changes nothing.
        bool opaque = false;
        // The texture samples its nearest texel for now (a filtered picture
        // drawn at its own size on whole pixels, where that is the same).
        bool sampledNearest = false;
    };
    std::vector<Frame> frames;
    // The decoded pixels of every frame. An image read from a file while a
    // graphics context is open keeps neither pixels nor textures until it is
    // first drawn; it decodes the file again whenever it needs the pixels
    // (its first draw, textures to remake after the graphics mode changed,
    // ImagePixels) and lets them go once its frames are textures. An image
    // made from pixels keeps them.
    std::vector<PixmapRef> pixmaps;
    // Decodes the frames again; empty for an image made from pixels.
    std::function<std::vector<PixmapRef>()> source;

    int frameCount() const { return static_cast<int>(frames.size()); }
};

using ImageRef = std::shared_ptr<TImage>;

// Loads an image; flags -1 selects the default (masked and filtered). Nothing
// when the file cannot be read.
ImageRef LoadImage(const std::string& path, int flags = -1);
// Loads a strip or grid of cells, cellCount frames starting at firstCell.
ImageRef LoadAnimImage(const std::string& path, int cellWidth, int cellHeight, int firstCell, int cellCount,
                       int flags = -1);
// Makes an image from a pixel map.
ImageRef LoadImage(const TPixmap& pixmap, int flags = -1);
// The pixels of a frame as drawn (after masking); none for a frame that is not there.
PixmapRef ImagePixels(const TImage& image, int frame = 0);

void SetImageHandle(TImage* image, float x, float y);
void MidHandleImage(TImage* image);
inline int ImageWidth(const TImage* image) {
    return image ? image->width : 0;
}
inline int ImageHeight(const TImage* image) {
    return image ? image->height : 0;
}
