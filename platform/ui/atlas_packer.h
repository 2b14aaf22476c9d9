#pragma once
// AtlasPacker: places rectangles on shelves in a square texture, largest heights first as they come.
// Rectangles can be added at any time (sprites at start, glyphs as text needs them).

#include <vector>

namespace platform {

class AtlasPacker {
public:
    AtlasPacker(int aWidth, int aHeight);

    // A free spot for aWidth x aHeight pixels (top left corner), or false when the texture is full.
    bool Place(int aWidth, int aHeight, int& aX, int& aY);
    int width() const { return _width; }
    int height() const { return _height; }
    // Pixels rows used so far from the top.
    int usedHeight() const { return _top; }

private:
    struct Shelf {
        int y;
        int height;
        int x;
    };
    int _width;
    int _height;
    int _top = 0;
    std::vector<Shelf> _shelves;
};

}  // namespace platform
