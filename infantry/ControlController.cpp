/*
 * Switches a unit from the player's control to the AI's and shakes its camera. On waking, the
 * listed AI components and the agent go off, and they stay off until CmdSetAIControlled swaps the
 * two sets; nothing here swaps them back. The lists link to components of differing types, which
 * the codec at the end reads and writes as an object path with a type name.
 */
#include "infantry/ControlController.h"

#include "infantry/BurstShake.h"

#include "infantry/GameController.h"
#include "contracts/BattleManager.h"

#include "engine/core/LoadContext.h"
#include "engine/core/Object.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace infantry {

namespace {

// Links whose component is unset or gone are skipped, so a partly filled list still works.
void setAllEnabled(const std::vector<ComponentLink>& links, bool enabled) {
    for (const ComponentLink& link : links)
        if (engine::Component* c = link.target.get()) c->setEnabled(enabled);
}

} // namespace

BOCAGE_REGISTER(ControlController, engine::Component) {
    t.setting("Relationship", &ControlController::Relationship);
    t.setting("cameraRig", &ControlController::cameraRig);
    t.setting("playerComponents", &ControlController::playerComponents);
    t.setting("aiComponents", &ControlController::aiComponents);
    t.setting("playerRB", &ControlController::playerRB);
    t.setting("playerCollider", &ControlController::playerCollider);
    t.setting("agent", &ControlController::agent);
    t.setting("cameraShaker", &ControlController::cameraShaker);
    t.setting("Author", &ControlController::Author);
    t.setting("controller", &ControlController::controller);
    t.method("CmdSetAIControlled", &ControlController::CmdSetAIControlled);
    t.method("CameraShake", &ControlController::CameraShake);
    t.method("RpcShakeCamera", &ControlController::RpcShakeCamera);
}

void ControlController::Awake() {
    setAllEnabled(aiComponents, false);
    if (engine::nav::NavMeshAgent* a = agent.get()) a->setEnabled(false);
}

void ControlController::CmdSetAIControlled() {
    if (engine::Object* rig = cameraRig.get()) rig->setActive(false);
    setAllEnabled(playerComponents, false);
    setAllEnabled(aiComponents, true);
    // Without a linked agent the one on this object is used. Awake turns off only a linked agent,
    // so this fallback matters for templates that leave the link empty.
    engine::nav::NavMeshAgent* a = agent ? agent.get() : object().getComponent<engine::nav::NavMeshAgent>();
    if (a) a->setEnabled(true);
    if (engine::Collider* c = playerCollider.get()) c->setEnabled(false);
    // A kinematic body ignores forces and gravity, so physics no longer moves the unit against its
    // agent.
    if (engine::Rigidbody* body = playerRB.get()) body->isKinematic = true;
}

void ControlController::CameraShake() { RpcShakeCamera(); }

void ControlController::RpcShakeCamera() {
    engine::CameraShaker*      shaker = cameraShaker.get();
    contracts::BattleManager* holder = contracts::BattleManager::Instance();
    if (!shaker || !holder) return;
    shakeForBurst(*shaker, holder->ShakeMultiplier);
}

} // namespace infantry

namespace engine {

// The component may not exist yet while settings load, so the link is filled by a deferred
// callback. That callback keeps the address of `v`, which must therefore stay in place until it
// runs.
void SettingCodec<infantry::ComponentLink>::read(const nlohmann::json& j, infantry::ComponentLink& v, LoadContext& ctx) {
    if (j.is_null()) {
        v.target.reset();
        return;
    }
    if (!j.is_object() || !j.contains("object") || !j["object"].is_string() || !j.contains("type") || !j["type"].is_string())
        ctx.fail("expected {\"object\": \"path\", \"type\": \"ComponentType\"}");
    const std::string    typeName = j["type"].get<std::string>();
    const ComponentType* type     = ComponentRegistry::instance().find(typeName);
    if (!type) ctx.fail("unknown component type '" + typeName + "'");
    infantry::ComponentLink* target = &v;
    ctx.deferComponent(j["object"].get<std::string>(), *type, [target](Component* c) { target->target = c->ref(); });
}

// An unset or lost target is written as null, which read turns back into an empty link.
void SettingCodec<infantry::ComponentLink>::write(nlohmann::json& j, const infantry::ComponentLink& v) {
    if (const Component* c = v.target.get()) j = {{"object", objectPathOf(&c->object())}, {"type", c->type().name()}};
    else j = nullptr;
}

} // namespace engine
