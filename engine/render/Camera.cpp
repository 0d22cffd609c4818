/*
 * Turns a camera's settings and transform into a viewport, view and projection matrices, and
 * converts points between world space and screen pixels. The viewport from `pixelRect` sets the
 * aspect ratio, which shapes the projection, and both conversions use these same values so that
 * one undoes the other. Nothing is cached here: each call reads the screen size, transform and
 * settings afresh. Cameras are enrolled with the render system while enabled.
 */
#include "engine/render/Camera.h"

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine::render {

namespace {
constexpr float kMinClipW = 1e-6f; ///< Keeps points on the camera plane from dividing by zero.
}

// The first usable camera in tag lookup order wins; `depth` plays no part.
Camera* Camera::main() {
    World* world = World::currentOrNull();
    if (!world) return nullptr;
    for (Object* o : world->findAllWithTag("MainCamera")) {
        if (!o->activeInHierarchy()) continue;
        for (Camera* c : o->getComponents<Camera>())
            if (c->isActiveAndEnabled()) return c;
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    World*        world  = World::currentOrNull();
    RenderSystem* system = world ? world->findSystem<RenderSystem>() : nullptr;
    return system ? system->sortedCameras() : std::vector<Camera*>{};
}

Vec4 Camera::pixelRect() const {
    const float w = float(screen::width()), h = float(screen::height());
    // Edges are clamped rather than sizes, so an overhanging rect is cut: x = -0.5 with width 1
    // gives edges 0 and 0.5, the left half of the screen.
    const float x0 = math::clamp01(rect.x), y0 = math::clamp01(rect.y);
    const float x1 = math::clamp01(rect.x + rect.z), y1 = math::clamp01(rect.y + rect.w);
    return {x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h};
}

float Camera::aspect() const {
    const Vec4 r = pixelRect();
    return r.w > 0.0f ? r.z / r.w : 1.0f;
}

Mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    // The transform's scale is left out, so view-space z stays a distance in world units.
    const Mat4       cameraToWorld = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(cameraToWorld);
}

Mat4 Camera::projectionMatrix() const {
    return glm::perspectiveLH_NO(fieldOfView * math::kDeg2Rad, aspect(), nearClipPlane, farClipPlane);
}

Vec3 Camera::worldToScreenPoint(const Vec3& world) const {
    const Vec4 view = viewMatrix() * Vec4(world, 1.0f);
    const Vec4 clip = projectionMatrix() * view;
    // `copysign` keeps the sign, so a point just behind the camera stays behind it.
    const float w   = std::abs(clip.w) < kMinClipW ? std::copysign(kMinClipW, clip.w) : clip.w;
    const Vec2 ndc  = Vec2(clip) / w;
    const Vec4 r    = pixelRect();
    // z is the view depth, not the NDC depth, because `screenToWorldPoint` takes it back in that
    // form.
    return {r.x + (ndc.x * 0.5f + 0.5f) * r.z, r.y + (ndc.y * 0.5f + 0.5f) * r.w, view.z};
}

Vec3 Camera::screenToWorldPoint(const Vec3& screen) const {
    const Vec4 r = pixelRect();
    if (r.z <= 0.0f || r.w <= 0.0f) return transform().position();
    const Vec2  ndc     = Vec2((screen.x - r.x) / r.z, (screen.y - r.y) / r.w) * 2.0f - 1.0f;
    const float tanHalf = std::tan(fieldOfView * math::kDeg2Rad * 0.5f);
    // With a 90 degree field of view `tanHalf` is 1, so in a square viewport ndc.x = 0.5 at depth
    // 10 lies 5 units to the side.
    const Vec3  view(ndc.x * tanHalf * aspect() * screen.z, ndc.y * tanHalf * screen.z, screen.z);
    const Transform& t = transform();
    return t.position() + t.rotation() * view;
}

Ray Camera::screenPointToRay(const Vec2& screen) const {
    const Vec3 origin = screenToWorldPoint(Vec3(screen, nearClipPlane));
    // The direction is the offset from the camera to the near-plane point, so `nearClipPlane` must
    // not be zero.
    return {origin, glm::normalize(origin - transform().position())};
}

void Camera::OnEnable() { enroll(world().system<RenderSystem>().drawables().cameras, this); }

void Camera::OnDisable() {
    // Unlike enabling, this accepts a world that has no render system.
    if (auto* system = world().findSystem<RenderSystem>()) withdraw(system->drawables().cameras, this);
}

BOCAGE_REGISTER(Camera, engine::Component) {
    t.setting("fieldOfView", &Camera::fieldOfView);
    t.setting("nearClipPlane", &Camera::nearClipPlane);
    t.setting("farClipPlane", &Camera::farClipPlane);
    t.setting("rect", &Camera::rect);
    t.setting("depth", &Camera::depth);
    t.setting("clearFlags", &Camera::clearFlags);
    t.setting("backgroundColor", &Camera::backgroundColor);
}

} // namespace engine::render
