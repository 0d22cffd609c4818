#pragma once
// The switch between player and AI control of a unit, and the shake of its camera. A computer
// soldier's template lists nothing here: the battle never hands it to the player, so listing
// its AI components or agent would leave it inert from the moment it wakes.

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class CameraShaker;
class Collider;
class Rigidbody;
namespace nav {
class NavMeshAgent;
}
} // namespace engine

namespace infantry {

class GameController;

/// Any component of a unit, named in a template as {"object": "path", "type": "ComponentType"}.
struct ComponentLink {
    engine::Ref<engine::Component> target;
};

class ControlController : public engine::Component {
    BOCAGE_COMPONENT(ControlController)
public:
    int                                    Relationship = -1; ///< The unit's side, set on the side templates.
    engine::Ref<engine::Object>            cameraRig;         ///< The player's camera rig.
    std::vector<ComponentLink>             playerComponents;  ///< On only while the player controls the unit.
    std::vector<ComponentLink>             aiComponents;      ///< Off from wake until AI control starts.
    engine::Ref<engine::Rigidbody>         playerRB;
    engine::Ref<engine::Collider>          playerCollider;
    engine::Ref<engine::nav::NavMeshAgent> agent;             ///< Off from wake until AI control starts.
    engine::Ref<engine::CameraShaker>      cameraShaker;
    std::string                            Author;            ///< Empty: free for the player to take.
    engine::Ref<GameController>            controller;

    /// Disables the AI components and the agent.
    void Awake() override;

    /// Hands the unit to the AI: player rig, components and collider off, AI components and agent
    /// on, the player's body kinematic.
    void CmdSetAIControlled();
    /// A blast nearby: shakes the unit's camera.
    void CameraShake();
    /// Shakes `cameraShaker` once, magnitude 5 times the battle's shake multiplier.
    void RpcShakeCamera();
};

} // namespace infantry

namespace engine {
template <>
struct SettingCodec<infantry::ComponentLink> {
    static void read(const nlohmann::json& j, infantry::ComponentLink& v, LoadContext& ctx);
    static void write(nlohmann::json& j, const infantry::ComponentLink& v);
};
} // namespace engine
