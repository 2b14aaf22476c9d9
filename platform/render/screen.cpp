/*
 * Holds one process-wide frame size whose sides stay at least 1, so the height that aspect()
 * divides by is never zero.
 */
#include "platform/render/screen.h"

#include <algorithm>

namespace platform {
namespace {
int gWidth = Screen::kDesignWidth;
int gHeight = Screen::kDesignHeight;
}  // namespace

int Screen::width() {
    return gWidth;
}

int Screen::height() {
    return gHeight;
}

void Screen::SetSize(int aWidth, int aHeight) {
    gWidth = std::max(1, aWidth);
    gHeight = std::max(1, aHeight);
}

void Screen::Reset() {
    gWidth = kDesignWidth;
    gHeight = kDesignHeight;
}

}  // namespace platform
