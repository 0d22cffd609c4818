#pragma once
// Converts the argument of a call by name to the parameter type of the called method.
// Numbers convert between int, float and bool; an object argument converts to a component
// of the wanted type on it; a mismatch gives the type's default value.

#include "engine/core/Message.h"
#include "engine/core/Object.h"

#include <string>
#include <type_traits>

namespace engine::detail {

template <typename T>
T argAs(const MessageArg& arg) {
    if constexpr (std::is_same_v<T, bool>) {
        if (auto* b = std::get_if<bool>(&arg)) return *b;
        if (auto* i = std::get_if<int>(&arg)) return *i != 0;
        if (auto* f = std::get_if<float>(&arg)) return *f != 0.0f;
        return false;
    } else if constexpr (std::is_arithmetic_v<T>) {
        if (auto* i = std::get_if<int>(&arg)) return T(*i);
        if (auto* f = std::get_if<float>(&arg)) return T(*f);
        if (auto* b = std::get_if<bool>(&arg)) return T(*b ? 1 : 0);
        return T{};
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (auto* s = std::get_if<std::string>(&arg)) return *s;
        return {};
    } else if constexpr (std::is_same_v<T, MessageArg>) {
        return arg;
    } else if constexpr (std::is_same_v<T, Object*>) {
        if (auto* o = std::get_if<Object*>(&arg)) return *o;
        if (auto* c = std::get_if<Component*>(&arg)) return *c ? &(*c)->object() : nullptr;
        return nullptr;
    } else if constexpr (std::is_pointer_v<T> && std::is_base_of_v<Component, std::remove_pointer_t<T>>) {
        using C = std::remove_pointer_t<T>;
        if (auto* c = std::get_if<Component*>(&arg)) return dynamic_cast<C*>(*c);
        if (auto* o = std::get_if<Object*>(&arg)) return *o ? (*o)->template getComponent<C>() : nullptr;
        return nullptr;
    } else {
        static_assert(sizeof(T) == 0, "unsupported parameter type for a call by name");
    }
}

} // namespace engine::detail
