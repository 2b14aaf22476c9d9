#pragma once
// Internal: the renderer's shaders, written once in the subset shared by GLSL 3.30 core and GLSL ES 3.00
// (WebGL2): layout locations on vertex inputs and fragment outputs, `texture`, explicit precision, no
// built-ins beyond ES 3.00 (its derivatives and inverse are fine). GpuProgram puts the right version
// line in front; a test builds every program on an ES 3.0 context too.

namespace platform::detail::shaders {

// Meshes: instanced, with a model matrix, a normal matrix and a colour per instance.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// Camera-facing or flat quads: particles and blob shadows.
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;
// Screen-space overlay quads.
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;

}  // namespace platform::detail::shaders
