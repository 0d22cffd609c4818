#pragma once
// Weak references to objects and components. Every object and component owns a Lifeline;
// a Ref keeps the lifeline alive, not the target, and reads as empty once the target is
// destroyed, so a stored reference never dangles.

#include <memory>

namespace engine {

/// Shared flag that outlives its owner; cleared when the owner is destroyed.
struct Lifeline {
    bool alive = true;
};

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target, std::shared_ptr<Lifeline> line) : mTarget(target), mLine(std::move(line)) {}

    /// Converting construction from a reference to a derived type.
    template <typename U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : mTarget(other.get()), mLine(other.lifeline()) {}

    /// The target, or nullptr once it is destroyed (or was never set).
    T* get() const { return (mLine && mLine->alive) ? mTarget : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    /// True when this reference was set to something (alive or destroyed since).
    bool wasSet() const { return mLine != nullptr; }
    void reset() { mTarget = nullptr; mLine.reset(); }
    const std::shared_ptr<Lifeline>& lifeline() const { return mLine; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T*                        mTarget = nullptr;
    std::shared_ptr<Lifeline> mLine;
};

} // namespace engine
