/*
 * Builds a flat quad once at start, then moves, turns, shows or hides it and repaints its vertex
 * colours. Start has to run first: until then SetHitEf does nothing and CheckDoesHit reports no
 * hit. The active flag of the spot object doubles as the hit state that CheckDoesHit reads back.
 * Both setters keep m_LaserColour.a equal to m_Brightness before they repaint.
 */
#include "soldier/weapons/WieldableLaserPointer.h"

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>

namespace soldier {

BOCAGE_REGISTER(WieldableLaserPointer, engine::Component) {
    t.setting("m_LaserColour", &WieldableLaserPointer::m_LaserColour);
    t.setting("m_LaserSource", &WieldableLaserPointer::m_LaserSource);
    t.setting("m_FlareSize", &WieldableLaserPointer::m_FlareSize, engine::SettingRange{0, 100});
    t.setting("m_FlareOffset", &WieldableLaserPointer::m_FlareOffset, engine::SettingRange{-10, 10});
    t.setting("m_FlareMaterial", &WieldableLaserPointer::m_FlareMaterial);
    t.setting("m_Brightness", &WieldableLaserPointer::m_Brightness, engine::SettingRange{0, 1});
}

namespace {

constexpr const char* kFlareName = "LaserFlare";

} // namespace

// Resolved on each call, so a source changed after start alters which way the spot faces, while
// the spot object stays under the parent it was built with.
engine::Transform& WieldableLaserPointer::source() {
    engine::Object* s = m_LaserSource.get();
    return s ? s->transform() : transform();
}

void WieldableLaserPointer::Start() {
    // Clamped before buildFlare bakes the size into the vertices: a setting of 5 gives a quad of
    // side 1. Brightness comes last and overwrites the alpha set in m_LaserColour.
    m_FlareSize = std::clamp(m_FlareSize, kMinFlareSize, kMaxFlareSize);
    buildFlare();
    setBrightness(m_Brightness);
}

void WieldableLaserPointer::buildFlare() {
    engine::Object* flare = world().createObject(kFlareName, &source());
    flare->setLayer(object().layer());
    // The offset goes into the vertices, not the transform, so the object's position stays the
    // exact hit point for CheckDoesHit. Size 0.2 and offset 0.05 put the corners at +-0.1 with z
    // 0.05.
    const float h = m_FlareSize * 0.5f, z = m_FlareOffset;
    mFlareMesh    = std::make_shared<engine::render::Mesh>();
    // Facing +z, which the spot turns toward the source; wound so that side is the front.
    mFlareMesh->vertices  = {{-h, -h, z}, {h, -h, z}, {h, h, z}, {-h, h, z}};
    mFlareMesh->normals   = std::vector<engine::Vec3>(4, engine::axis::kForward);
    mFlareMesh->uv        = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    mFlareMesh->colors    = std::vector<engine::Color>(4, m_LaserColour);
    mFlareMesh->triangles = {0, 1, 2, 0, 2, 3};
    mFlareMesh->recalculateBounds();
    // The renderer draws no shadows, probes or occlusion, so the spot needs no flags to skip them.
    auto* renderer     = flare->addComponent<engine::render::MeshRenderer>();
    renderer->setMesh(mFlareMesh);
    renderer->material = m_FlareMaterial;
    flare->setActive(false);
    mFlare = flare->ref();
}

void WieldableLaserPointer::SetHitEf(const engine::Vec3& endPoint, bool hited) {
    engine::Object* flare = mFlare.get();
    if (!flare) return;
    if (hited) {
        flare->transform().setPosition(endPoint);
        flare->transform().setRotation(engine::math::lookRotation(source().position() - endPoint));
    }
    flare->setActive(hited);
}

bool WieldableLaserPointer::CheckDoesHit(engine::Vec3& point) const {
    const engine::Object* flare = mFlare.get();
    const bool            shown = flare && flare->activeSelf();
    point                       = shown ? flare->transform().position() : engine::Vec3(0.0f);
    return shown;
}

void WieldableLaserPointer::setBrightness(float value) {
    m_Brightness     = std::clamp(value, 0.0f, 1.0f);
    m_LaserColour.a  = m_Brightness;
    paintFlare();
}

void WieldableLaserPointer::setLaserColor(const engine::Color& colour) {
    m_LaserColour = colour;
    // The given alpha replaces the brightness: 1.5 is stored as 1 in both fields.
    m_Brightness  = std::clamp(colour.a, 0.0f, 1.0f);
    m_LaserColour.a = m_Brightness;
    paintFlare();
}

void WieldableLaserPointer::paintFlare() {
    // Before start there is no mesh; the fields keep the new values and buildFlare reads them.
    if (!mFlareMesh) return;
    std::fill(mFlareMesh->colors.begin(), mFlareMesh->colors.end(), m_LaserColour);
    mFlareMesh->markChanged();
}

} // namespace soldier
