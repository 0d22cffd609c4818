/*
 * Turns animation into canvas movement for one badge. SetEf starts a state, the animator moves the
 * carrier child, and LateUpdate adds that child's offset to the home position taken in Awake.
 */
#include "battle/killfeed/MyKLib.h"

#include "engine/anim/Animator.h"
#include "engine/anim/HumanBones.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace battle {

BOCAGE_REGISTER(MyKLib, engine::Component) {
    t.setting("anim", &MyKLib::anim);
    t.setting("moveFade", &MyKLib::moveFade);
    t.method("SetEf", &MyKLib::SetEf);
    t.method("AutoHide", &MyKLib::AutoHide);
    t.method("SetOn", &MyKLib::SetOn);
}

namespace {

constexpr const char* kAppearState = "MK";
constexpr const char* kMoveStatePrefix = "MKMove_";

} // namespace

void MyKLib::Awake() {
    if (!anim)
        if (auto* own = object().getComponent<engine::Animator>()) anim = own->ref<engine::Animator>();
    // Without this child the carrier stays empty and LateUpdate leaves the badge where it is.
    if (engine::Transform* carrier = transform().findDeep(engine::boneName(engine::HumanBone::Hips)))
        mCarrier = carrier->object().ref();
    // Taken once, before any offset is added; reading it later would count the offset twice.
    if (auto* rect = object().getComponent<engine::ui::RectTransform>()) mHome = rect->anchoredPosition;
}

void MyKLib::SetEf(int d) {
    SetOn();
    engine::Animator* animator = anim.get();
    if (!animator) return;
    // The appear state starts at once, while a move blends from the current pose, so a badge
    // shifted mid-move does not jump.
    if (d == 0) animator->play(kAppearState);
    else if (d >= 1 && d <= kBadgeStackPositions) animator->crossFade(kMoveStatePrefix + std::to_string(d), moveFade);
}

void MyKLib::AutoHide() { world().destroy(object()); }

void MyKLib::SetOn() { object().setActive(true); }

void MyKLib::LateUpdate() {
    engine::Object* carrier = mCarrier.get();
    auto*           rect    = object().getComponent<engine::ui::RectTransform>();
    if (!carrier || !rect) return;
    const engine::Vec3 offset = carrier->transform().localPosition();
    rect->anchoredPosition    = mHome + engine::Vec2(offset.x, offset.y);
}

} // namespace battle
