#pragma once
// Internal: the OpenGL entry points, through libepoxy (desktop GL 3.3 core or OpenGL ES 3.0 alike).
// Only the renderer's source files include this; public headers stay free of GL.

#include <epoxy/gl.h>

namespace platform::detail {

// 0 while no GL context is open; a fresh value for every context opened, so that meshes and textures
// uploaded under an earlier context know to upload again.
unsigned GpuGeneration();
// The context just made current is an OpenGL ES one (shaders then get the ES version line).
bool GpuIsEs();
// Called by the window around the life of its context.
void BeginGpuContext(bool aIsEs);
void EndGpuContext();

}  // namespace platform::detail
