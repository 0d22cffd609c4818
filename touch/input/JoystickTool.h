#pragma once
// The floating movement stick: `JoystickCtrl` turns a drag from the touch-down point into an
// input vector of length at most 1; `JoystickTool`, the HUD's one stick, moves the whole stick
// to where the finger came down and back when it lifts. One finger holds it at a time.

#include "engine/core/ComponentType.h"
#include "engine/core/Types.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

#include <optional>
#include <vector>

namespace touch {

class JoystickCtrl : public engine::Component,
                     public engine::ui::IPointerDownHandler,
                     public engine::ui::IDragHandler,
                     public engine::ui::IPointerUpHandler {
    BOCAGE_COMPONENT(JoystickCtrl)
public:
    engine::Ref<engine::ui::RectTransform> background; ///< The base; half its width is the stick's radius.
    engine::Ref<engine::ui::RectTransform> handle;     ///< The knob.
    float        handleLimit = 1;       ///< How far the knob travels, as a fraction of the radius.
    engine::Vec2 inputVector{0.0f};     ///< Each component in -1..1, length at most 1.

    float        Horizontal() const { return inputVector.x; }
    float        Vertical() const { return inputVector.y; }
    engine::Vec2 Direction() const { return inputVector; }

    // The plain stick reacts to nothing; JoystickTool handles the pointer.
    void OnPointerDown(const engine::ui::PointerEventData&) override {}
    void OnDrag(const engine::ui::PointerEventData&) override {}
    void OnPointerUp(const engine::ui::PointerEventData&) override {}
    /// The knob follows the finger from its first movement, without a drag threshold.
    bool useDragThreshold() const override { return false; }
};

/// One parallax layer: `key` follows the knob, its offset scaled by `value`.
struct StructData {
    engine::Ref<engine::ui::RectTransform> key;
    float                                  value = 0;
};

class JoystickTool : public JoystickCtrl {
    BOCAGE_COMPONENT(JoystickTool)
public:
    engine::Ref<engine::ui::RectTransform> Container; ///< The whole stick, moved to the finger on touch-down.
    engine::Ref<engine::Object>            Frame;     ///< Optional direction indicator, shown while held.
    std::vector<StructData>                datas;     ///< Parallax layers.
    engine::ui::UiEvent<>                  OnTap;     ///< Invoked when the finger lifts.

    engine::Vec3 _containerDefaultPosition{0.0f}; ///< Where Container rests (its anchoredPosition, z 0).
    engine::Vec2 _joystickCenter{0.0f};           ///< Screen position of the touch-down, pixels.

    /// The HUD's stick, found on first use and cached; null when there is none.
    static JoystickTool* Instance();

    void Start() override;
    void OnPointerDown(const engine::ui::PointerEventData& e) override;
    void OnDrag(const engine::ui::PointerEventData& e) override;
    void OnPointerUp(const engine::ui::PointerEventData& e) override;
    /// Lets go of the stick as a release does, for callers that reset it.
    void OnPointerExitRest();
    /// Hidden while held (the soldier's controls close): the stick rests, with no tap, and the
    /// finger's lift, which it will not hear, is not waited for.
    void OnDisable() override;

private:
    void rest();

    /// The finger holding the stick; another one landing on the stick's area is left out, so
    /// two fingers never fight over it.
    std::optional<int> mPointer;
};

} // namespace touch

namespace engine {
template <>
struct SettingCodec<touch::StructData> {
    static void read(const nlohmann::json& j, touch::StructData& v, LoadContext& ctx);
    static void write(nlohmann::json& j, const touch::StructData& v);
};
} // namespace engine
