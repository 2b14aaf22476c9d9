#include "platform/render/render_registry.h"

namespace platform {

RenderRegistry& RenderRegistry::Current() {
    // Never destroyed: components may still leave it while the world is torn down at exit.
    static RenderRegistry* registry = new RenderRegistry();
    return *registry;
}

uint64_t RenderRegistry::NextSerial() {
    static uint64_t serial = 0;
    return ++serial;
}

}  // namespace platform
