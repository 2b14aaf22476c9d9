#include "platform/render/render_components.h"

#include "platform/render/blob_shadow.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/scene_lighting.h"
#include "platform/render/shape_renderer.h"

namespace platform {

void RegisterRenderComponents() {
    // Taking each description is enough: it registers the type by name.
    (void)Camera::StaticType();
    (void)MeshRenderer::StaticType();
    (void)ShapeRenderer::StaticType();
    (void)BlobShadow::StaticType();
    (void)SceneLighting::StaticType();
    (void)ParticleSystem::StaticType();
}

}  // namespace platform
