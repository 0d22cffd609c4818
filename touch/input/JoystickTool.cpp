#include "touch/input/JoystickTool.h"

#include "engine/core/Object.h"
#include "engine/core/Singleton.h"
#include "engine/core/Transform.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace touch {

namespace {

/// The stick's input for a finger `offset` pixels from its centre on a stick of `radius` pixels:
/// the offset in radii, cut to length 1. A stick without size gives none rather than dividing by 0.
engine::Vec2 stickInput(engine::Vec2 offset, float radius) {
    if (!(radius > 0)) return engine::Vec2(0.0f);
    const float length = glm::length(offset);
    return length > radius ? offset / length : offset / radius;
}

/// Where an object shows on screen: its widget's pivot, or its position for a plain object.
engine::Vec2 screenPosition(engine::Object& o) {
    if (auto* rect = o.getComponent<engine::ui::RectTransform>()) {
        const engine::ui::UiRect& r = rect->screenRect();
        return r.min() + r.size() * rect->pivot;
    }
    return engine::Vec2(o.transform().position());
}

/// The indicator's turn about the screen's z axis, in degrees, towards a finger at `toFinger`.
float frameAngle(engine::Vec2 toFinger) {
    // The game's stick has always used this rounded value of pi.
    constexpr float kPi = 3.1415925f;
    return -(std::atan2(toFinger.y, toFinger.x) * -180.0f / kPi + 90.0f);
}

} // namespace

BOCAGE_REGISTER(JoystickCtrl, engine::Component) {
    t.setting("background", &JoystickCtrl::background);
    t.setting("handle", &JoystickCtrl::handle);
    t.setting("handleLimit", &JoystickCtrl::handleLimit, engine::SettingRange{0, 10});
}

BOCAGE_REGISTER(JoystickTool, JoystickCtrl) {
    t.setting("Container", &JoystickTool::Container);
    t.setting("Frame", &JoystickTool::Frame);
    t.setting("datas", &JoystickTool::datas);
    t.setting("OnTap", &JoystickTool::OnTap);
    t.method("OnPointerExitRest", &JoystickTool::OnPointerExitRest);
}

JoystickTool* JoystickTool::Instance() { return engine::lazyInstance<JoystickTool>(); }

void JoystickTool::Start() {
    if (auto* container = Container.get()) _containerDefaultPosition = engine::Vec3(container->anchoredPosition, 0.0f);
}

void JoystickTool::OnPointerDown(const engine::ui::PointerEventData& e) {
    if (mPointer) return;
    mPointer = e.pointerId;
    if (auto* container = Container.get()) container->anchoredPosition = container->anchoredPositionAt(e.position);
    if (auto* knob = handle.get()) knob->anchoredPosition = engine::Vec2(0.0f);
    _joystickCenter = e.position;
    if (engine::Object* frame = Frame.get()) frame->setActive(true);
}

void JoystickTool::OnDrag(const engine::ui::PointerEventData& e) {
    if (mPointer != e.pointerId) return;
    const engine::ui::RectTransform* base = background.get();
    // The finger moves in screen pixels; the knob is placed in the stick's own units.
    const float radiusPixels = base ? base->screenRect().w * 0.5f : 0.0f;
    const float radiusUnits  = base ? base->rect().w * 0.5f : 0.0f;
    inputVector              = stickInput(e.position - _joystickCenter, radiusPixels);
    const engine::Vec2 knobPosition = handleLimit * inputVector * radiusUnits;
    if (auto* knob = handle.get()) knob->anchoredPosition = knobPosition;
    if (engine::Object* frame = Frame.get()) {
        const float degrees = frameAngle(e.position - screenPosition(*frame));
        frame->transform().setRotation(glm::angleAxis(glm::radians(degrees), engine::axis::kForward));
    }
    for (const StructData& layer : datas)
        if (auto* rect = layer.key.get()) rect->anchoredPosition = knobPosition * layer.value;
}

void JoystickTool::OnPointerUp(const engine::ui::PointerEventData& e) {
    if (mPointer == e.pointerId) OnPointerExitRest();
}

void JoystickTool::OnPointerExitRest() {
    rest();
    OnTap.invoke();
}

void JoystickTool::OnDisable() { rest(); }

void JoystickTool::rest() {
    // Only a finger moves the container from its resting place, which is not known before Start.
    if (auto* container = Container.get(); container && mPointer)
        container->anchoredPosition = engine::Vec2(_containerDefaultPosition);
    mPointer.reset();
    if (auto* knob = handle.get()) knob->anchoredPosition = engine::Vec2(0.0f);
    if (engine::Object* frame = Frame.get()) frame->setActive(false);
    for (const StructData& layer : datas)
        if (auto* rect = layer.key.get()) rect->anchoredPosition = engine::Vec2(0.0f);
    inputVector = engine::Vec2(0.0f);
}

} // namespace touch

namespace engine {

void SettingCodec<touch::StructData>::read(const nlohmann::json& j, touch::StructData& v, LoadContext& ctx) {
    if (!j.is_object() || !j.contains("key") || !j.contains("value") || !j["value"].is_number())
        ctx.fail("expected a parallax layer {\"key\": \"path\", \"value\": number}");
    SettingCodec<Ref<ui::RectTransform>>::read(j["key"], v.key, ctx);
    SettingCodec<float>::read(j["value"], v.value, ctx);
}

void SettingCodec<touch::StructData>::write(nlohmann::json& j, const touch::StructData& v) {
    SettingCodec<Ref<ui::RectTransform>>::write(j["key"], v.key);
    SettingCodec<float>::write(j["value"], v.value);
}

} // namespace engine
