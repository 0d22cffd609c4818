#include "engine/ui/CanvasScaler.h"

#include "engine/core/Math.h"

#include <cmath>

namespace engine::ui {

BOCAGE_REGISTER(CanvasScaler, engine::Component) {
    t.setting("uiScaleMode", &CanvasScaler::uiScaleMode);
    t.setting("scaleFactor", &CanvasScaler::scaleFactor);
    t.setting("referenceResolution", &CanvasScaler::referenceResolution);
    t.setting("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

float CanvasScaler::scaleFor(int width, int height) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || width <= 0 || height <= 0) return 1.0f;
    // Blending in log space keeps a half-way match fair: twice as wide and half as tall gives 1.
    float logWidth  = std::log2(float(width) / referenceResolution.x);
    float logHeight = std::log2(float(height) / referenceResolution.y);
    return std::exp2(math::lerp(logWidth, logHeight, matchWidthOrHeight));
}

} // namespace engine::ui
