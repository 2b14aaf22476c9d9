#pragma once
// The render components that scenes and prefabs can name: Camera, MeshRenderer, ShapeRenderer,
// BlobShadow, SceneLighting and ParticleSystem.
//
// A program that loads authored data calls RegisterRenderComponents() once before loading: it refers to
// every one of those classes, so that the linker keeps their object files out of the static library and
// their types are known by name even where no code of the program uses them directly.

namespace platform {

void RegisterRenderComponents();

}  // namespace platform
