#pragma once
// A sprite or a plain colour filling its rectangle, whole or in part (fillAmount) for bars,
// gauges and timers.

#include "engine/ui/FillGeometry.h"
#include "engine/ui/Graphic.h"
#include "engine/core/NamedEnum.h"
#include "engine/ui/Sprite.h"

#include <array>

namespace engine::ui {

enum class ImageType : uint8_t { Simple, Filled };
constexpr std::array<const char*, 2> enumNames(ImageType) { return {"Simple", "Filled"}; }
constexpr std::array<const char*, 3> enumNames(FillMethod) { return {"Horizontal", "Vertical", "Radial360"}; }

class Image : public Graphic {
    BOCAGE_COMPONENT(Image)
public:
    AssetRef<Sprite> sprite;                          ///< Empty: plain colour.
    ImageType        imageType     = ImageType::Simple; ///< Filled honours the fill settings.
    FillMethod       fillMethod    = FillMethod::Radial360;
    int              fillOrigin    = 0;              ///< See FillOrigin and RadialOrigin.
    bool             fillClockwise = true;
    float            fillAmount    = 1;              ///< 0..1 of the image shown when Filled.

    void draw(MeshBuilder& mesh, const GraphicPlacement& placement) override;
};

} // namespace engine::ui

namespace engine {
template <>
struct SettingCodec<ui::ImageType> : NamedEnumCodec<ui::ImageType> {};
template <>
struct SettingCodec<ui::FillMethod> : NamedEnumCodec<ui::FillMethod> {};
} // namespace engine
