#pragma once
// A value picked by pressing or dragging along a track. The fill rectangle stretches from the
// start to the value and the handle sits at the value, both by their anchors; the track is the
// fill's parent rectangle, else the handle's, else the slider's own.

#include "engine/core/NamedEnum.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/ValueNotifier.h"

#include <array>

namespace engine::ui {

enum class SliderDirection : uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
constexpr std::array<const char*, 4> enumNames(SliderDirection) {
    return {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
}

class Slider : public Selectable, public IDragHandler {
    BOCAGE_COMPONENT(Slider)
public:
    float              minValue = 0;
    float              maxValue = 1;
    float              value    = 0;
    bool               wholeNumbers = false;
    SliderDirection    direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UiEvent<float>     onValueChanged;

    void  setValue(float v);
    void  setValueWithoutNotify(float v);
    /// The value as 0..1 of the range.
    float normalizedValue() const;

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    bool useDragThreshold() const override { return false; }
    void Start() override;
    void LateUpdate() override;

private:
    float clampValue(float v) const;
    void  setFromPointer(const Vec2& screenPoint);
    void  refresh();
    ValueNotifier<float> mNotifier;
};

} // namespace engine::ui

namespace engine {
template <>
struct SettingCodec<ui::SliderDirection> : NamedEnumCodec<ui::SliderDirection> {};
} // namespace engine
