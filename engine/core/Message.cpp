/*
 * Stores pointers as references, a null one keeping its object or component kind, and names kinds
 * for errors.
 */
#include "engine/core/Message.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <iterator>

namespace engine {

MessageArg::MessageArg(Object* o) : mValue(o ? o->ref() : Ref<Object>()) {}
MessageArg::MessageArg(Component* c) : mValue(c ? c->ref() : Ref<Component>()) {}

std::string_view MessageArg::kind() const {
    // Same order as Value's alternatives; the assertion checks only the count.
    static constexpr std::string_view kKinds[] = {"no argument", "true/false", "a whole number", "a number",
                                                  "a text",      "an object",  "a component"};
    static_assert(std::size(kKinds) == std::variant_size_v<Value>);
    return kKinds[mValue.index()];
}

} // namespace engine
