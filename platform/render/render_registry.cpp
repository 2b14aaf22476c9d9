#include "platform/render/render_registry.h"

#include "platform/render/blob_shadow.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/trail_renderer.h"

namespace platform {

RenderRegistry::RenderRegistry()
    : cameras(&Camera::_renderSlot),
      meshRenderers(&MeshRenderer::_renderSlot),
      particleSystems(&ParticleSystem::_renderSlot),
      blobShadows(&BlobShadow::_renderSlot),
      trailRenderers(&TrailRenderer::_renderSlot) {}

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
