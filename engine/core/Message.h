#pragma once
// The one optional argument of a message or delayed call by method name.

#include <string>
#include <variant>

namespace engine {

class Object;
class Component;

/// No argument, a flag, a number, a text or an object.
using MessageArg = std::variant<std::monostate, bool, int, float, std::string, Object*, Component*>;

} // namespace engine
