#pragma once
// GLSL ES 3.00 sources of the renderer's programs.

namespace engine::render::gl::shaders {

/// Meshes: per-pixel sun and lamps, ambient from above, sideways and below, fog.
extern const char* const kLitVertex;
extern const char* const kLitFragment;
/// Effects (particles, trails, lines): textured, vertex-coloured, blended.
extern const char* const kEffectVertex;
extern const char* const kEffectFragment;
/// Widgets: screen pixels from the top-left, textured, vertex-coloured, blended.
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;

/// Vertex attribute slots shared by every program.
enum Attribute { kPosition = 0, kNormal = 1, kUv = 2, kColor = 3 };

} // namespace engine::render::gl::shaders
