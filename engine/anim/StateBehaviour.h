#pragma once
// Code attached to animator states in controller files by name: each animator gets its own
// instance per state, called when the state is entered, on every frame it plays and on exit.
//
//   class ReloadSound : public engine::StateBehaviour {
//       void OnStateEnter(engine::Animator& a, const engine::AnimatorStateInfo&, int) override;
//   };
//   BOCAGE_STATE_BEHAVIOUR(ReloadSound);

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Animator;
struct AnimatorStateInfo;

class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;
    /// The state started playing (a transition into it began, or it was played).
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layer) {}
    /// Once per animator update while the state plays, transitions included.
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int layer) {}
    /// The state stopped playing.
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layer) {}
};

/// Registers a behaviour class under `name`; returns true so it can initialise a static.
bool registerStateBehaviour(std::string name, std::function<std::unique_ptr<StateBehaviour>()> create);
/// A new instance of the behaviour registered as `name`, or null when there is none.
std::unique_ptr<StateBehaviour> createStateBehaviour(std::string_view name);
bool                            isStateBehaviour(std::string_view name);

} // namespace engine

/// In the behaviour's source file: registers it under its class name.
#define BOCAGE_STATE_BEHAVIOUR(Class)                                                            \
    [[maybe_unused]] static const bool bocageBehaviour_##Class = ::engine::registerStateBehaviour( \
        #Class, [] { return std::unique_ptr<::engine::StateBehaviour>(new Class()); })
