/*
 * GLSL ES 3.00 sources for three programs: lit meshes and sky, world-space effects, and the
 * screen-space overlay. They share attribute locations, 0 position, 1 normal, 2 uv and 3 colour,
 * which must agree with the constants the vertex buffers are set up with. Each string starts with
 * #version straight after the opening bracket, because GLSL allows no line before it but blanks
 * and comments. Uniform names are looked up as text, so renaming one here means renaming it in the
 * renderers.
 */
#include "engine/render/gl/Shaders.h"

namespace engine::render::gl::shaders {

// The world position is passed on because lamps and fog are computed per pixel in world space.
const char* const kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uUvTransform; // xy: scale, zw: offset
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

// Ambient blends by the normal's height: n.y = 0.5 is halfway between sideways and above. Lamp
// light fades as (1 - x²)²: at half the range that is 0.75² = 0.5625, and at the full range 0.
// Linear fog from 10 to 50 is 0.5 at distance 30. uLightCount must not exceed kMaxLights.
const char* const kLitFragment = R"(#version 300 es
precision highp float;
const int kMaxLights = 8;
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform int uUnlit;
uniform int uLightCount;
uniform vec4 uLightPosition[kMaxLights]; // w = 0: direction towards the sun; w = 1: lamp position
uniform vec3 uLightColor[kMaxLights];    // colour times intensity
uniform float uLightRange[kMaxLights];
uniform vec3 uAmbientAbove;
uniform vec3 uAmbientSideways;
uniform vec3 uAmbientBelow;
uniform vec3 uCameraPosition;
uniform int uFogMode; // 0 off, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 uFogColor;
uniform vec3 uFogParams; // density, start, end
out vec4 fragColor;

float fogAmount(float d) {
    if (uFogMode == 1) return clamp((d - uFogParams.y) / max(uFogParams.z - uFogParams.y, 1e-4), 0.0, 1.0);
    if (uFogMode == 2) return 1.0 - exp(-uFogParams.x * d);
    if (uFogMode == 3) { float x = uFogParams.x * d; return 1.0 - exp(-x * x); }
    return 0.0;
}

void main() {
    vec4 albedo = uColor * vColor * texture(uTexture, vUv);
    vec3 light = vec3(1.0);
    if (uUnlit == 0) {
        vec3 n = normalize(vNormal);
        light = n.y >= 0.0 ? mix(uAmbientSideways, uAmbientAbove, n.y) : mix(uAmbientSideways, uAmbientBelow, -n.y);
        for (int i = 0; i < uLightCount; ++i) {
            vec3 toLight = uLightPosition[i].xyz;
            float falloff = 1.0;
            if (uLightPosition[i].w > 0.5) {
                toLight -= vWorldPosition;
                float d = length(toLight);
                toLight /= max(d, 1e-4);
                float x = d / max(uLightRange[i], 1e-4);
                float f = clamp(1.0 - x * x, 0.0, 1.0);
                falloff = f * f;
            }
            light += uLightColor[i] * max(dot(n, toLight), 0.0) * falloff;
        }
    }
    vec3 rgb = mix(albedo.rgb * light, uFogColor, fogAmount(distance(uCameraPosition, vWorldPosition)));
    fragColor = vec4(rgb, albedo.a);
}
)";

// Positions arrive in world space already, so there is no model matrix.
const char* const kEffectVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The batch tint multiplies the vertex colour and texture, alpha included.
const char* const kEffectFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor * vColor * texture(uTexture, vUv); }
)";

// Maps pixels with y running down to clip space with y running up: on a 800 x 600 target, (0, 0)
// becomes (-1, 1) and (400, 300) becomes (0, 0).
const char* const kOverlayVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreenSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreenSize.y * 2.0, 0.0, 1.0);
}
)";

// With the white fallback texture a widget shows its plain vertex colour.
const char* const kOverlayFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

} // namespace engine::render::gl::shaders
