#pragma once
// Lazily found singletons: the first call searches the current world for the one active
// component of the type and caches it until it is destroyed; then the next call searches again.

#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace engine {

template <typename T>
T* lazyInstance() {
    static Ref<T> cached;
    if (T* t = cached.get(); t && &t->world() == World::currentOrNull()) return t;
    World* w = World::currentOrNull();
    T*     t = w ? w->template findFirst<T>() : nullptr;
    cached   = t ? t->template ref<T>() : Ref<T>();
    return t;
}

} // namespace engine
