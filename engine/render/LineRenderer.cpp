/*
 * Keeps an editable list of points and turns it into a world-space strip, while enabling and
 * disabling move the component in and out of the world's list of lines.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine::render {

void LineRenderer::setPosition(int index, const Vec3& p) {
    if (index < 0) return;
    // Fills the gap with p rather than the origin: setting index 3 on a single point makes points
    // 1 and 2 copies of p as well.
    if (index >= int(positions.size())) positions.resize(size_t(index) + 1, p);
    positions[size_t(index)] = p;
}

std::vector<Vec3> LineRenderer::worldPoints() const {
    std::vector<Vec3> out;
    out.reserve(positions.size() + 1);
    for (const Vec3& p : positions) out.push_back(useWorldSpace ? p : transform().transformPoint(p));
    // Closing two points would only retrace the same segment, so they stay open. Three points give
    // four, which the reserve above has room for.
    if (loop && out.size() > 2) out.push_back(out.front());
    return out;
}

void LineRenderer::OnEnable() { enroll(world().system<RenderSystem>().drawables().lines, this); }

void LineRenderer::OnDisable() {
    if (auto* system = world().findSystem<RenderSystem>()) withdraw(system->drawables().lines, this);
}

BOCAGE_REGISTER(LineRenderer, engine::Component) {
    t.setting("positions", &LineRenderer::positions);
    t.setting("startWidth", &LineRenderer::startWidth);
    t.setting("endWidth", &LineRenderer::endWidth);
    t.setting("startColor", &LineRenderer::startColor);
    t.setting("endColor", &LineRenderer::endColor);
    t.setting("useWorldSpace", &LineRenderer::useWorldSpace);
    t.setting("loop", &LineRenderer::loop);
    t.setting("material", &LineRenderer::material);
}

} // namespace engine::render
