#pragma once
// Converts the argument of a call by name to the parameter type of the called method.
// Numbers convert between int, float and bool; an object converts to its component of the
// wanted type and a component to its object (null when there is none, or the reference is
// gone). Any other pairing is a mismatch: no value, and the method is not called.

#include "engine/core/Message.h"
#include "engine/core/Object.h"

#include <optional>
#include <string>
#include <type_traits>

namespace engine::detail {

template <typename T>
std::optional<T> argAs(const MessageArg& message) {
    const MessageArg::Value& arg = message.value();
    if constexpr (std::is_same_v<T, bool>) {
        if (auto* b = std::get_if<bool>(&arg)) return *b;
        if (auto* i = std::get_if<int>(&arg)) return *i != 0;
        if (auto* f = std::get_if<float>(&arg)) return *f != 0.0f;
        return std::nullopt;
    } else if constexpr (std::is_arithmetic_v<T>) {
        if (auto* i = std::get_if<int>(&arg)) return T(*i);
        if (auto* f = std::get_if<float>(&arg)) return T(*f);
        if (auto* b = std::get_if<bool>(&arg)) return T(*b ? 1 : 0);
        return std::nullopt;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (auto* s = std::get_if<std::string>(&arg)) return *s;
        return std::nullopt;
    } else if constexpr (std::is_same_v<T, MessageArg>) {
        return message;
    } else if constexpr (std::is_same_v<T, Object*>) {
        if (auto* o = std::get_if<Ref<Object>>(&arg)) return o->get();
        if (auto* c = std::get_if<Ref<Component>>(&arg)) return *c ? &(*c)->object() : nullptr;
        return std::nullopt;
    } else if constexpr (std::is_pointer_v<T> && std::is_base_of_v<Component, std::remove_pointer_t<T>>) {
        using C = std::remove_pointer_t<T>;
        if (auto* c = std::get_if<Ref<Component>>(&arg)) {
            if (!*c) return nullptr;
            if (C* wanted = dynamic_cast<C*>(c->get())) return wanted;
            return std::nullopt; // a component of another type
        }
        if (auto* o = std::get_if<Ref<Object>>(&arg)) return *o ? (*o)->template getComponent<C>() : nullptr;
        return std::nullopt;
    } else {
        static_assert(sizeof(T) == 0, "unsupported parameter type for a call by name");
    }
}

/// What a method with a parameter of type T takes, for error messages.
template <typename T>
std::string parameterKind() {
    if constexpr (std::is_same_v<T, bool>) return "true/false";
    else if constexpr (std::is_arithmetic_v<T>) return "a number";
    else if constexpr (std::is_same_v<T, std::string>) return "a text";
    else if constexpr (std::is_same_v<T, MessageArg>) return "any argument";
    else if constexpr (std::is_same_v<T, Object*>) return "an object";
    else if constexpr (std::is_same_v<T, Component*>) return "a component";
    else return "a " + std::remove_pointer_t<T>::StaticType().name() + " (or its object)";
}

} // namespace engine::detail
