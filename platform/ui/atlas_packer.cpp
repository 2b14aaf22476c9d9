#include "platform/ui/atlas_packer.h"

namespace platform {

AtlasPacker::AtlasPacker(int aWidth, int aHeight) : _width(aWidth), _height(aHeight) {
    _shelves.reserve(128);
}

bool AtlasPacker::Place(int aWidth, int aHeight, int& aX, int& aY) {
    if (aWidth <= 0 || aHeight <= 0 || aWidth > _width) return false;
    // The lowest shelf that is tall enough without wasting more than a third of its height.
    Shelf* best = nullptr;
    for (Shelf& s : _shelves) {
        if (s.height >= aHeight && s.height * 2 <= aHeight * 3 && s.x + aWidth <= _width) {
            if (!best || s.height < best->height) best = &s;
        }
    }
    if (!best) {
        if (_top + aHeight > _height) return false;
        _shelves.push_back({_top, aHeight, 0});
        _top += aHeight;
        best = &_shelves.back();
    }
    aX = best->x;
    aY = best->y;
    best->x += aWidth;
    return true;
}

}  // namespace platform
