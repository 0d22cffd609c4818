#pragma once
// The look of a scene: sky, ambient light, fog and how many lamps light each surface. A scene
// sets them with one RenderSettings component; without one the defaults below apply.

#include "engine/core/ComponentType.h"
#include "engine/render/Material.h"
#include "engine/core/NamedEnum.h"

namespace engine::render {

/// Where the ambient light comes from.
enum class AmbientMode {
    Sky,      ///< The sky colour from above, half of it from below.
    Gradient, ///< ambientColor from above, ambientEquatorColor sideways, ambientGroundColor from below.
    Flat,     ///< ambientColor from every side.
};

/// How fog thickens with distance d from the camera.
enum class FogMode {
    Linear,             ///< From none at fogStartDistance to full at fogEndDistance.
    Exponential,        ///< 1 - exp(-density * d).
    ExponentialSquared, ///< 1 - exp(-(density * d)^2).
};

constexpr std::array<const char*, 3> enumNames(AmbientMode) { return {"sky", "gradient", "flat"}; }
constexpr std::array<const char*, 3> enumNames(FogMode) { return {"linear", "exponential", "exponentialSquared"}; }

inline constexpr int kMaxPixelLights = 8; ///< Lamps a surface can be lit by at once, the sun included.

struct Environment {
    Color              skyColor{0.55f, 0.7f, 0.86f, 1.0f};
    AssetRef<Material> skyMaterial; ///< Drawn on a sphere around the camera instead of the plain colour.
    AmbientMode        ambientMode = AmbientMode::Sky;
    Color              ambientColor{0.4f, 0.4f, 0.4f, 1.0f};
    Color              ambientEquatorColor{0.3f, 0.3f, 0.3f, 1.0f};
    Color              ambientGroundColor{0.2f, 0.2f, 0.2f, 1.0f};
    float              ambientIntensity = 1.0f;
    bool               fog              = false;
    Color              fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    FogMode            fogMode          = FogMode::ExponentialSquared;
    float              fogDensity       = 0.01f;  ///< Per world unit, for the exponential modes.
    float              fogStartDistance = 0.0f;   ///< World units, for the linear mode.
    float              fogEndDistance   = 300.0f; ///< World units, for the linear mode.
    int                pixelLightCount  = 4;      ///< Point lamps per surface, at most kMaxPixelLights.

    /// The ambient light from straight above, sideways and straight below, intensity applied.
    void ambientLight(Vec3& fromAbove, Vec3& sideways, Vec3& fromBelow) const;
};

/// A world's look: its first enabled RenderSettings (RenderSystem::environment()).
class RenderSettings : public Component, public Environment {
    BOCAGE_COMPONENT(RenderSettings)
public:
    /// The look of `world` to change at run time: its first enabled RenderSettings, or one made
    /// on a new scene object (with the defaults) when the scene has none, so the change goes
    /// with the scene.
    static RenderSettings& ofScene(World& world);

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine::render

template <>
struct engine::SettingCodec<engine::render::AmbientMode> : engine::NamedEnumCodec<engine::render::AmbientMode> {};
template <>
struct engine::SettingCodec<engine::render::FogMode> : engine::NamedEnumCodec<engine::render::FogMode> {};
