#pragma once
// The one optional argument of a message or delayed call by method name.

#include "engine/core/Ref.h"

#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Object;
class Component;

/// No argument, a flag, a number, a text, or an object or component. Objects and components are
/// held as references, so a delayed call whose argument was destroyed meanwhile passes null
/// instead of a dangling pointer.
class MessageArg {
public:
    using Value = std::variant<std::monostate, bool, int, float, std::string, Ref<Object>, Ref<Component>>;

    MessageArg() = default;
    MessageArg(bool v) : mValue(v) {}
    MessageArg(int v) : mValue(v) {}
    MessageArg(float v) : mValue(v) {}
    MessageArg(std::string v) : mValue(std::move(v)) {}
    MessageArg(const char* v) : mValue(std::string(v)) {}
    MessageArg(Object* o);
    MessageArg(Component* c);

    const Value& value() const { return mValue; }
    bool         empty() const { return std::holds_alternative<std::monostate>(mValue); }
    /// What it holds, for error messages: "no argument", "a text", "an object"...
    std::string_view kind() const;

private:
    Value mValue;
};

} // namespace engine
