#pragma once
// AtlasPacker: places rectangles on shelves in a square texture, largest heights first as they come.
// Rectangles can be added at any time (sprites at start, glyphs as text needs them). Each shelf holds
// one kind of rectangle: the shelves of a kind can be emptied at once (the glyphs, when the texture is
// full) and are then filled again from their start, the other kind's shelves untouched.

#include <vector>

namespace platform {

class AtlasPacker {
public:
    AtlasPacker(int aWidth, int aHeight);

    enum class Kind : int { Sprite = 0, Glyph = 1 };

    // A free spot for aWidth x aHeight pixels (top left corner), or false when the texture is full.
    // A shelf wastes at most a third of its height, unless there is no room left for a new shelf: then
    // any shelf of the kind that is tall enough will do.
    bool Place(int aWidth, int aHeight, int& aX, int& aY, Kind aKind = Kind::Sprite);
    // Empties every shelf of that kind (they keep their place and height). Calls aEach(y, height) per
    // shelf emptied.
    // Shelves of that kind at the bottom of the texture (after the other kind's) are taken away, so the
    // room they leave can hold shelves of any height.
    template <class F>
    void Clear(Kind aKind, F&& aEach) {
        for (Shelf& s : _shelves) {
            if (s.kind != aKind || s.x == 0) continue;
            aEach(s.y, s.height);
            s.x = 0;
        }
        while (!_shelves.empty() && _shelves.back().kind == aKind) {
            _top = _shelves.back().y;
            _shelves.pop_back();
        }
    }
    int width() const { return _width; }
    int height() const { return _height; }
    // Pixels rows used so far from the top.
    int usedHeight() const { return _top; }

private:
    struct Shelf {
        int y;
        int height;
        int x;
        Kind kind;
    };
    int _width;
    int _height;
    int _top = 0;
    std::vector<Shelf> _shelves;
};

}  // namespace platform
