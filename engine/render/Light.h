#pragma once
// Lights: the sun (directional, shining along its object's forward axis) and point lamps.

#include "engine/core/ComponentType.h"
#include "engine/core/NamedEnum.h"

namespace engine::render {

enum class LightType { Directional, Point };

constexpr std::array<const char*, 2> enumNames(LightType) { return {"directional", "point"}; }

class Light : public Component {
    BOCAGE_COMPONENT(Light)
public:
    LightType lightType = LightType::Point;
    Color     color{1.0f};
    float     intensity = 1.0f;  ///< Multiplies the colour.
    float     range     = 10.0f; ///< World units a point lamp reaches: (1 - (d / range)^2)^2 of its light at distance d.

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine::render

template <>
struct engine::SettingCodec<engine::render::LightType> : engine::NamedEnumCodec<engine::render::LightType> {};
