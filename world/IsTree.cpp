/*
 * Fells a tree in one of two ways, by accumulated blast damage or by contact with a tank hull.
 * Both go through fell(), which changes the tree's state and returns the body, and the caller then
 * applies its own torque. Both check fallen() first, so a tree is renamed and given its body once.
 */
#include "world/IsTree.h"

#include "contracts/BattleManager.h"

#include "engine/audio/ClipList.h"
#include "engine/core/EventLog.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace world {

BOCAGE_REGISTER(IsTree, engine::Component) {
    t.setting("th", &IsTree::th, engine::SettingRange{0, 1e6});
    t.method("AddDamage", &IsTree::AddDamage);
}

void IsTree::AddDamage(float d) {
    if (fallen()) return;
    // Damage adds up over blasts: at 2000, three hits of 900 leave 1100, 200 and -700, and the
    // third fells it.
    th -= d;
    if (th > 0) return;
    engine::Rigidbody& body = fell();
    // Toppled about one of four horizontal world axes, so it falls forward, back, left or right.
    static const engine::Vec3 kFallAxes[] = {engine::axis::kForward, -engine::axis::kForward, -engine::axis::kRight,
                                             engine::axis::kRight};
    // The upper bound is excluded, so the index runs from 0 to 3 and stays inside the array.
    body.addTorque(kFallAxes[engine::random::rangeExclusive(0, 4)] * kBlastTorque, engine::ForceMode::Impulse);
}

void IsTree::OnCollisionEnter(const engine::Collision& c) {
    // Only the hull layer counts; contact with other layers leaves the tree standing.
    if (fallen() || !c.object || c.object->layer() != engine::layer::kTankHull) return;
    const engine::Vec3 pushedAlong = c.object->transform().forward();
    engine::Rigidbody& body        = fell();
    if (const contracts::BattleManager* holder = contracts::BattleManager::Instance()) {
        const engine::Component* player = holder->playerCtr.get();
        engine::AudioSource*     source = holder->hitEf.get();
        // Without a player near is false, and the tree falls silently.
        const bool near = player && engine::math::distance(player->transform().position(), transform().position()) <= kHearFall;
        if (near && source && !holder->TreeDown.empty()) source->playOneShot(engine::randomClip(holder->TreeDown));
    }
    body.addTorque(pushedAlong * kRamTorque, engine::ForceMode::Impulse);
}

engine::Rigidbody& IsTree::fell() {
    // A rammed tree may still have strength left; zero makes fallen() true for it as well.
    th = 0;
    // Sent before the renaming, so the log carries the name the tree had while standing.
    engine::events::emit("tree_down", {{"name", object().name()}, {"position", engine::events::point(transform().position())}});
    object().setName(object().name() + "Die");
    object().setLayer(engine::layer::kFallenTrees);
    // Scenery stands still; a falling tree no longer does.
    object().setStatic(false);
    engine::Rigidbody* body = object().getComponent<engine::Rigidbody>();
    // A body already on the tree is reused, and its mass and drag are overwritten below.
    if (!body) body = object().addComponent<engine::Rigidbody>();
    body->mass        = kFallenMass;
    body->drag        = kFallDrag;
    body->angularDrag = kFallDrag;
    return *body;
}

} // namespace world
