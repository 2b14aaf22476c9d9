#include "platform/ui/atlas_packer.h"

namespace platform {

AtlasPacker::AtlasPacker(int aWidth, int aHeight) : _width(aWidth), _height(aHeight) {
    _shelves.reserve(128);
}

bool AtlasPacker::Place(int aWidth, int aHeight, int& aX, int& aY, Kind aKind) {
    if (aWidth <= 0 || aHeight <= 0 || aWidth > _width) return false;
    // The lowest shelf of the kind that is tall enough without wasting more than a third of its height.
    auto fits = [&](const Shelf& s, bool aTight) {
        return s.kind == aKind && s.height >= aHeight && (!aTight || s.height * 2 <= aHeight * 3) &&
               s.x + aWidth <= _width;
    };
    Shelf* best = nullptr;
    for (Shelf& s : _shelves) {
        if (fits(s, true) && (!best || s.height < best->height)) best = &s;
    }
    if (!best && _top + aHeight <= _height) {
        _shelves.push_back({_top, aHeight, 0, aKind});
        _top += aHeight;
        best = &_shelves.back();
    }
    if (!best) {
        // No room for a new shelf: waste height rather than refuse.
        for (Shelf& s : _shelves) {
            if (fits(s, false) && (!best || s.height < best->height)) best = &s;
        }
        if (!best) return false;
    }
    aX = best->x;
    aY = best->y;
    best->x += aWidth;
    return true;
}

}  // namespace platform
