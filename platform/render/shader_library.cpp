/*
 * GLSL source text for three programs: instanced meshes, world-space quads and the screen overlay.
 * Within each pair, the outputs of the vertex stage must match the inputs of the fragment stage in
 * name and type, or the program does not link. Attribute locations and uniform names are likewise
 * a contract with the code that feeds them. Meshes and quads share one fog formula, so a change to
 * it belongs in both; the overlay has no fog.
 */
#include "platform/render/shader_library.h"

namespace platform::detail::shaders {

// The model matrix arrives as four columns. Normals get their own matrix because non-uniform scale
// would tilt them off the surface if they went through the model matrix. With uVertexColors at 0
// the mesh's colours become white and iColor alone counts; at 1 the two multiply.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec3 iNormal0;
layout(location = 9) in vec3 iNormal1;
layout(location = 10) in vec3 iNormal2;
layout(location = 11) in vec4 iColor;

uniform mat4 uViewProjection;
uniform float uVertexColors;

out vec3 vWorldPosition;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;

void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
    vColor = mix(vec4(1.0), aColor, uVertexColors) * iColor;
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

// Light is summed on linear colour, then converted back before fog, so uFogColor mixes in display
// space. Ambient follows n.y: 1 gives sky, -1 ground, 0 an even blend. The 1e-6 keeps normalize
// away from a zero vector when a mesh has no normals. For fog from 25 to 70, uFog.y is 1/45, so a
// point 47.5 away is half fogged. Fog leaves alpha alone.
const char* const kMeshFragment = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;

uniform vec3 uCameraPosition;
// The way sunlight travels; light colours are linear and already scaled by their intensities.
uniform vec3 uSunDirection;
uniform vec3 uSunLight;
uniform vec3 uSkyLight;
uniform vec3 uGroundLight;
uniform vec3 uFogColor;
// Fog start, 1 / (end - start), and 1 when fog is on.
uniform vec3 uFog;
uniform int uLit;
uniform int uFlat;
uniform int uTextured;
uniform sampler2D uTexture;

layout(location = 0) out vec4 oColor;

vec3 ToLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }
vec3 ToGamma(vec3 c) { return pow(max(c, vec3(0.0)), vec3(1.0 / 2.2)); }

void main() {
    vec4 base = vColor;
    if (uTextured != 0) base *= texture(uTexture, vUv);
    vec3 color = base.rgb;
    if (uLit != 0) {
        vec3 n;
        if (uFlat != 0) {
            // The triangle's own normal, turned towards the eye (a visible face always faces it).
            n = normalize(cross(dFdx(vWorldPosition), dFdy(vWorldPosition)));
            if (dot(n, uCameraPosition - vWorldPosition) < 0.0) n = -n;
        } else {
            n = normalize(vNormal + vec3(0.0, 1e-6, 0.0));
            if (!gl_FrontFacing) n = -n;
        }
        float sun = max(dot(n, -uSunDirection), 0.0);
        vec3 ambient = mix(uGroundLight, uSkyLight, n.y * 0.5 + 0.5);
        color = ToGamma(ToLinear(color) * (uSunLight * sun + ambient));
    }
    if (uFog.z > 0.0) {
        float f = clamp((length(vWorldPosition - uCameraPosition) - uFog.x) * uFog.y, 0.0, 1.0);
        color = mix(color, uFogColor, f);
    }
    oColor = vec4(min(color, vec3(1.0)), base.a);
}
)";

// Size is applied before rotation, so an oblong quad turns without skewing. The angle is in
// radians. Corners at plus or minus 0.5 make vLocal run from -1 to 1, the range the fragment
// shapes expect.
const char* const kQuadVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPositionRotation;
layout(location = 2) in vec2 iSize;
layout(location = 3) in vec4 iColor;

uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform int uHorizontal;

out vec2 vLocal;
out vec4 vColor;
out vec3 vWorldPosition;

void main() {
    vec2 c = aCorner * iSize;
    float s = sin(iPositionRotation.w);
    float k = cos(iPositionRotation.w);
    vec2 r = vec2(c.x * k - c.y * s, c.x * s + c.y * k);
    vec3 offset = uHorizontal != 0 ? vec3(r.x, 0.0, r.y) : uCameraRight * r.x + uCameraUp * r.y;
    vec3 world = iPositionRotation.xyz + offset;
    vLocal = aCorner * 2.0;
    vColor = iColor;
    vWorldPosition = world;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// r is 0 at the centre and 1 at the middle of each side, so round shapes fit inside the quad. edge
// is about one pixel in units of r and smooths outlines at any size. Sprite 3 has no branch and
// keeps a at 1. A blob shadow at r = 0.5 has t = 0.75 and a = 0.5625. Nearly invisible fragments
// are discarded before fog.
const char* const kQuadFragment = R"(
in vec2 vLocal;
in vec4 vColor;
in vec3 vWorldPosition;

// 0 soft disc, 1 disc, 2 four-pointed star, 3 rectangle, 4 ring, 5 texture, 6 blob shadow.
uniform int uSprite;
uniform sampler2D uTexture;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec3 uFog;

layout(location = 0) out vec4 oColor;

void main() {
    float r = length(vLocal);
    float edge = max(fwidth(r), 1e-3);
    float a = 1.0;
    vec4 color = vColor;
    if (uSprite == 0) {
        a = 1.0 - smoothstep(0.15, 1.0, r);
        a *= a;
    } else if (uSprite == 1) {
        a = 1.0 - smoothstep(1.0 - edge, 1.0, r);
    } else if (uSprite == 2) {
        vec2 q = abs(vLocal);
        float d = sqrt(q.x) + sqrt(q.y);
        a = max(1.0 - smoothstep(0.8, 1.0, d), 1.0 - smoothstep(0.0, 0.45, r));
    } else if (uSprite == 4) {
        a = smoothstep(0.74 - edge, 0.74, r) * (1.0 - smoothstep(1.0 - edge, 1.0, r));
    } else if (uSprite == 5) {
        color *= texture(uTexture, vec2(vLocal.x * 0.5 + 0.5, vLocal.y * 0.5 + 0.5));
    } else if (uSprite == 6) {
        float t = clamp(1.0 - r * r, 0.0, 1.0);
        a = t * t;
    }
    color.a *= a;
    if (color.a < 0.004) discard;
    vec3 rgb = color.rgb;
    if (uFog.z > 0.0) {
        float f = clamp((length(vWorldPosition - uCameraPosition) - uFog.x) * uFog.y, 0.0, 1.0);
        rgb = mix(rgb, uFogColor, f);
    }
    oColor = vec4(rgb, color.a);
}
)";

// Positions are frame pixels with y growing upwards: on a frame 828 wide, x = 0 maps to -1, 414 to
// 0 and 828 to 1.
const char* const kOverlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;

uniform vec2 uFrameSize;

out vec2 vUv;
out vec4 vColor;

void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uFrameSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// For a premultiplied texture, white at alpha 0.5 becomes a tint of 0.5 in all four channels, so
// colour fades together with alpha. The blend function has to match the flag.
const char* const kOverlayFragment = R"(
in vec2 vUv;
in vec4 vColor;

uniform sampler2D uTexture;
// 1 when the texture's colours are premultiplied: the vertex colour is premultiplied to match.
uniform int uPremultiplied;

layout(location = 0) out vec4 oColor;

void main() {
    vec4 tint = uPremultiplied != 0 ? vec4(vColor.rgb * vColor.a, vColor.a) : vColor;
    oColor = texture(uTexture, vUv) * tint;
}
)";

}  // namespace platform::detail::shaders
