/*
 * Records where an object has been as timestamped points, once per late update, and lists itself
 * with the render system's drawables while enabled.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine::render {

void TrailRenderer::record(double now) {
    // Expiry comes before the emitting check, so a trail that stopped emitting still loses its old
    // points.
    std::erase_if(mPoints, [&](const Point& p) { return now - p.born >= double(time); });
    if (!emitting) return;
    const Vec3 here = transform().position();
    // Distance is taken from the last kept point, so slow movement adds up: at a spacing of 0.1,
    // steps of 0.04 add a point on the third.
    if (mPoints.empty() || math::distance(mPoints.back().position, here) >= minVertexDistance) mPoints.push_back({here, now});
}

void TrailRenderer::LateUpdate() { record(engine::time().time); }

void TrailRenderer::OnEnable() { enroll(world().system<RenderSystem>().drawables().trails, this); }

void TrailRenderer::OnDisable() {
    // Looks the system up without requiring it, since there is nothing to withdraw from when it is
    // absent.
    if (auto* system = world().findSystem<RenderSystem>()) withdraw(system->drawables().trails, this);
}

BOCAGE_REGISTER(TrailRenderer, engine::Component) {
    t.setting("time", &TrailRenderer::time);
    t.setting("startWidth", &TrailRenderer::startWidth);
    t.setting("endWidth", &TrailRenderer::endWidth);
    t.setting("startColor", &TrailRenderer::startColor);
    t.setting("endColor", &TrailRenderer::endColor);
    t.setting("minVertexDistance", &TrailRenderer::minVertexDistance);
    t.setting("emitting", &TrailRenderer::emitting);
    t.setting("material", &TrailRenderer::material);
    t.method("Clear", &TrailRenderer::clear);
}

} // namespace engine::render
