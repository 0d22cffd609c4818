#pragma once
// An animator controller: the parameters, layers, states and transitions an Animator plays,
// loaded from content/animators/<id>.json:
//
// {"parameters": [{"name": "Speed", "type": "float", "default": 0}, {"name": "Fire", "type": "trigger"}],
//  "layers": [{"name": "Base", "weight": 1, "defaultState": "Idle", "ikPass": false,
//              "mask": ["Spine", ...],            // bones the layer may move; all when missing
//              "states": [{"name": "Idle", "clip": "idle" | "length": 1.0, "loop": false,
//                          "speed": 1, "speedParameter": "Rate", "tag": "Ground",
//                          "events": [{"time": 0.5, "function": "Footstep", "arg": 1}],
//                          "behaviours": ["ReloadSound"],
//                          "transitions": [{"to": "Walk", "conditions": [{"parameter": "Speed",
//                                           "mode": "greater", "threshold": 0.1}],
//                                           "hasExitTime": false, "exitTime": 0.9,
//                                           "duration": 0.25, "offset": 0}]}],
//              "anyStateTransitions": [...same as transitions, plus "canTransitionToSelf"...]}]}
//
// Condition modes: "if" and "ifNot" (bool, trigger), "greater" and "less" (float, int),
// "equals" and "notEqual" (int). Times in events, exit times and offsets are normalized
// (1 = one pass of the state); durations are seconds.

#include "engine/anim/AnimationClip.h"
#include "engine/anim/HumanBones.h"
#include "engine/core/Asset.h"
#include "engine/core/Message.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The hash animators use for parameter, state and tag names (CRC-32 of the name's bytes).
int animatorHash(std::string_view name);

enum class ParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string   name;
    int           hash = 0;
    ParameterType type = ParameterType::Float;
    float         defaultValue = 0; ///< Also holds int and bool defaults (0 or 1).
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct TransitionCondition {
    int           parameter = 0; ///< Index into the controller's parameters.
    ConditionMode mode      = ConditionMode::If;
    float         threshold = 0;
};

struct StateTransition {
    int                              destination = 0; ///< Index of a state of the same layer.
    std::vector<TransitionCondition> conditions;
    bool                             hasExitTime = false;
    float                            exitTime    = 1;  ///< Normalized time of the source state.
    float                            duration    = 0;  ///< Seconds of cross-fade.
    float                            offset      = 0;  ///< Normalized time the destination starts at.
    bool                             canTransitionToSelf = true; ///< Any-state transitions only.
};

/// A method called by name on the animator's object when its state passes `time` (normalized).
struct AnimationEvent {
    float       time = 0;
    std::string function;
    MessageArg  argument;
};

struct AnimatorState {
    std::string                    name;
    int                            nameHash = 0;
    std::string                    tag;
    int                            tagHash = 0;
    std::shared_ptr<AnimationClip> clip;         ///< Null for a state that only keeps time.
    float                          length = 1;   ///< Seconds of one pass at speed 1.
    bool                           loop   = false;
    float                          speed  = 1;
    int                            speedParameter = -1; ///< Float parameter multiplying the speed, or -1.
    std::vector<AnimationEvent>    events;       ///< In time order.
    std::vector<std::string>       behaviours;   ///< Registered StateBehaviour names.
    std::vector<StateTransition>   transitions;  ///< Tried in order.
};

struct AnimatorLayer {
    std::string                           name;
    float                                 defaultWeight = 1;
    bool                                  ikPass        = false; ///< Calls OnAnimatorIK(layer) after posing.
    std::array<bool, kHumanBoneCount>     mask{};                ///< Bones this layer may move.
    int                                   defaultState  = 0;
    std::vector<AnimatorState>            states;
    std::vector<StateTransition>          anyStateTransitions; ///< Tried before the current state's own.
};

class AnimatorController {
public:
    /// Parses a controller document; throws ContentError naming `file` and the bad field.
    static std::shared_ptr<AnimatorController> fromJson(const nlohmann::json& j, std::string id, const std::string& file);

    const std::string&                    id() const { return mId; }
    const std::vector<AnimatorParameter>& parameters() const { return mParameters; }
    const std::vector<AnimatorLayer>&     layers() const { return mLayers; }
    /// Index of the parameter with this name or hash; -1 when there is none.
    int findParameter(std::string_view name) const { return findParameter(animatorHash(name)); }
    int findParameter(int hash) const;
    /// Index of the state in `layer` with this name; -1 when there is none.
    int findState(int layer, std::string_view name) const;

private:
    std::string                    mId;
    std::vector<AnimatorParameter> mParameters;
    std::vector<AnimatorLayer>     mLayers;
};

/// Controllers load from content/animators/<id>.json.
template <>
struct AssetLoader<AnimatorController> {
    static std::shared_ptr<AnimatorController> load(std::string_view id, std::string& error);
};

} // namespace engine
