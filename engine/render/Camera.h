#pragma once
// Cameras. View space is left-handed like the world: X right, Y up, +Z into the screen.
// Screen points are pixels from the bottom-left corner of the screen; their z is the depth
// in world units in front of the camera (negative: behind it).

#include "engine/core/ComponentType.h"
#include "engine/core/NamedEnum.h"
#include "engine/render/Ray.h"

#include <vector>

namespace engine::render {

/// What a camera clears its viewport to before drawing.
enum class ClearFlags { Sky, SolidColor, Depth, Nothing };

constexpr std::array<const char*, 4> enumNames(ClearFlags) { return {"sky", "solidColor", "depth", "nothing"}; }

class Camera : public Component {
    BOCAGE_COMPONENT(Camera)
public:
    float      fieldOfView   = 60.0f;  ///< Vertical, degrees.
    float      nearClipPlane = 0.3f;   ///< World units.
    float      farClipPlane  = 1000.0f; ///< World units.
    Vec4       rect{0, 0, 1, 1};       ///< Viewport x, y, width, height as fractions of the screen from the bottom-left.
    float      depth = 0.0f;           ///< Cameras draw in increasing depth; higher ones draw over lower ones.
    ClearFlags clearFlags = ClearFlags::Sky;
    Color      backgroundColor{0.19f, 0.3f, 0.47f, 1.0f}; ///< With ClearFlags::SolidColor.

    /// The enabled camera on an active object tagged "MainCamera" in the current world, or null.
    static Camera* main();
    /// Every enabled camera of the current world in drawing order.
    static std::vector<Camera*> allCameras();

    /// The viewport in pixels (x, y from the bottom-left, width, height).
    Vec4  pixelRect() const;
    float aspect() const;
    Mat4  viewMatrix() const;       ///< World to view space (scale of the object ignored).
    Mat4  projectionMatrix() const; ///< View to clip space, depth -w..w.

    /// Pixels from the bottom-left of the screen; z = depth in world units in front of the camera.
    /// When z < 0 the point is behind the camera and x, y are mirrored.
    Vec3 worldToScreenPoint(const Vec3& world) const;
    /// The point at screen pixels (x, y) at depth z world units in front of the camera.
    Vec3 screenToWorldPoint(const Vec3& screen) const;
    /// The ray from the near plane through screen pixels (x, y).
    Ray  screenPointToRay(const Vec2& screen) const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine::render

template <>
struct engine::SettingCodec<engine::render::ClearFlags> : engine::NamedEnumCodec<engine::render::ClearFlags> {};
