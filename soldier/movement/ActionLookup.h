#pragma once
// The player's input actions by path, for the soldier's input components.

#include <string_view>

namespace engine {
class Component;
}
namespace engine::input {
class Action;
}

namespace soldier {

/// The action at `path` ("Map/Action"); null, with an error naming `owner` and the path, when the
/// action set has none.
engine::input::Action* findPlayerAction(const engine::Component& owner, std::string_view path);

} // namespace soldier
