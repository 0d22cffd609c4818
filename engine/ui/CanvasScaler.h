#pragma once
// How many screen pixels a canvas unit is: a fixed factor, or scaled so that the layout made
// for a reference resolution fits the actual screen, matching its width, its height, or a blend.

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/NamedEnum.h"

#include <array>

namespace engine::ui {

enum class ScaleMode : uint8_t { ConstantPixelSize, ScaleWithScreenSize };
constexpr std::array<const char*, 2> enumNames(ScaleMode) { return {"ConstantPixelSize", "ScaleWithScreenSize"}; }

class CanvasScaler : public Component {
    BOCAGE_COMPONENT(CanvasScaler)
public:
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float     scaleFactor = 1;                     ///< ConstantPixelSize: pixels per unit.
    Vec2      referenceResolution{800.0f, 600.0f}; ///< ScaleWithScreenSize: the layout's design size.
    float     matchWidthOrHeight = 0;              ///< 0 matches width, 1 height, between blends.

    /// Pixels per canvas unit on a screen of `width` by `height` pixels.
    float scaleFor(int width, int height) const;
};

} // namespace engine::ui

namespace engine {
template <>
struct SettingCodec<ui::ScaleMode> : NamedEnumCodec<ui::ScaleMode> {};
} // namespace engine
