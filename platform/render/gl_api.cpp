/*
 * Tracks the open context by number; the last number issued survives EndGpuContext, so a reopened
 * context never repeats it before wraparound.
 */
#include "platform/render/gl_api.h"

namespace platform::detail {
namespace {
unsigned gGeneration = 0;
unsigned gLastGeneration = 0;
bool gIsEs = false;
}  // namespace

unsigned GpuGeneration() {
    return gGeneration;
}

bool GpuIsEs() {
    return gIsEs;
}

void BeginGpuContext(bool aIsEs) {
    gGeneration = ++gLastGeneration;
    gIsEs = aIsEs;
}

void EndGpuContext() {
    gGeneration = 0;
}

}  // namespace platform::detail
