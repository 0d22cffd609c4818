/*
 * Gives the concrete motions their shared plumbing: subscription to an applier, lookups of the
 * soldier's parts, and the two springs that smooth location and rotation. Lookups chain from the
 * character to his movement, animator and inventory and pass null on when a link is absent, so a
 * Tick tests what it got before use. Character, movement, animator and feel manager are kept in
 * references once found. A Tick ends in drive, which moves the springs whose values the applier
 * then reads.
 */
#include "soldier/motion/Motion.h"

#include "soldier/CharacterBehaviour.h"
#include "soldier/Inventory.h"
#include "soldier/motion/FeelManager.h"
#include "soldier/motion/ItemAnimationData.h"
#include "soldier/motion/MotionApplier.h"
#include "soldier/movement/ArmsAnimator.h"
#include "soldier/movement/MovementBehaviour.h"
#include "soldier/weapons/WeaponAttachments.h"
#include "soldier/weapons/WeaponBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace soldier {

BOCAGE_REGISTER(Motion, engine::Component) {
    t.setting("alpha", &Motion::alpha, engine::SettingRange{-100, 100});
    t.setting("motionType", &Motion::motionType);
    t.setting("motionApplier", &Motion::motionApplier);
    t.setting("characterAnimator", &Motion::characterAnimator);
}

void Motion::Awake() {
    // An applier set beforehand wins; with neither that nor one on this object, the motion is not
    // subscribed and no applier ticks it.
    if (!motionApplier)
        if (auto* found = object().getComponent<MotionApplier>()) motionApplier = found->ref<MotionApplier>();
    if (MotionApplier* applier = motionApplier.get()) applier->Subscribe(*this);
}

void Motion::OnDestroy() {
    if (MotionApplier* applier = motionApplier.get()) applier->Unsubscribe(*this);
}

CharacterBehaviour* Motion::character() {
    if (!mCharacter) {
        // A soldier above this object comes first; the player's character stands in when there is
        // none.
        CharacterBehaviour* found = object().getComponentInParent<CharacterBehaviour>(true);
        if (!found) found = playerCharacter();
        if (found) mCharacter = found->ref<CharacterBehaviour>();
    }
    return mCharacter.get();
}

MovementBehaviour* Motion::movement() {
    if (!mMovement)
        if (CharacterBehaviour* c = character())
            if (auto* found = c->object().getComponent<MovementBehaviour>()) mMovement = found->ref<MovementBehaviour>();
    return mMovement.get();
}

engine::Animator* Motion::arms() {
    if (!characterAnimator)
        if (CharacterBehaviour* c = character()) characterAnimator = armsAnimator(*c, characterAnimator);
    return characterAnimator.get();
}

// The weapon is looked up on each call instead of being cached, so a weapon change shows at the
// next one.
WeaponBehaviour* Motion::equippedWeapon() {
    CharacterBehaviour* c         = character();
    Inventory*          inventory = c ? c->GetInventory() : nullptr;
    return inventory ? inventory->GetEquipped() : nullptr;
}

ItemAnimationData* Motion::itemAnimation() {
    WeaponBehaviour* weapon = equippedWeapon();
    return weapon ? weapon->object().getComponent<ItemAnimationData>() : nullptr;
}

Scope* Motion::scope() {
    WeaponBehaviour*         weapon      = equippedWeapon();
    WeaponAttachmentManager* attachments = weapon ? weapon->GetAttachmentManager() : nullptr;
    return attachments ? attachments->GetEquippedScope() : nullptr;
}

FeelManager* Motion::feelManager() {
    if (!mFeelManager)
        if (auto* found = object().getComponentInParent<FeelManager>(true)) mFeelManager = found->ref<FeelManager>();
    return mFeelManager.get();
}

// Returns shared ownership, so a caller that keeps a pointer into the preset past its Tick, as
// JumpMotion does, can keep the preset alive too.
std::shared_ptr<const FeelPreset> Motion::preset() {
    FeelManager* manager = feelManager();
    return manager ? manager->preset.asset : nullptr;
}

// The result points into the preset and is not owned. It is also null when the preset has no feel
// for this motion type.
const FeelState* Motion::feelState() {
    FeelManager*      manager    = feelManager();
    const FeelPreset* feelPreset = manager ? manager->preset.get() : nullptr;
    engine::Animator* animator   = arms();
    if (!feelPreset || !animator) return nullptr;
    const Feel* feel = feelPreset->GetFeel(motionType);
    return feel ? &feel->GetState(*animator) : nullptr;
}

bool Motion::typeIsValid() {
    if (motionType == MotionType::Camera || motionType == MotionType::Item) return true;
    // The test fails again on every frame, so the flag limits the log to one line per motion.
    if (!mReportedType)
        engine::log::error(std::string(type().name()) + " on '" + object().name() + "': motion type " + motionTypeName(motionType) +
                           " is neither Camera nor Item; the motion stays still");
    mReportedType = true;
    return false;
}

float  Motion::deltaTime() const { return world().time().deltaTime; }
double Motion::now() const { return world().time().time; }

void Motion::drive(const engine::Vec3& location, const SpringSettings& locationSettings, const engine::Vec3& rotation,
                   const SpringSettings& rotationSettings) {
    // Targets go in first, so this frame's step already heads for them.
    springLocation.UpdateEndValue(location);
    springRotation.UpdateEndValue(rotation);
    springLocation.Evaluate(locationSettings, deltaTime());
    springRotation.Evaluate(rotationSettings, deltaTime());
}

} // namespace soldier
