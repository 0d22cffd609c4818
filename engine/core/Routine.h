#pragma once
// Resumable routines on C++20 coroutines.
//
// A routine is a member function of a component that returns `Routine` and suspends with
// `co_await` on one of the waits below. The component starts it with startRoutine; the world's
// scheduler resumes it when its wait is over, and destroys it when it finishes, when it is
// stopped, or when its object is destroyed or deactivated.
//
// Lifetime rules that keep routines safe:
// - Write routines as member functions (or free functions) and take parameters BY VALUE. A
//   coroutine frame copies its parameters; a reference parameter would point at the caller's
//   temporary, which is gone after the first suspension.
// - Never make a capturing lambda a coroutine: the frame keeps a pointer to the lambda object,
//   and the lambda is usually a temporary destroyed before the routine resumes. Use a member
//   function instead; `this` stays valid because the routine ends with its component.
// - A routine may refer to other objects only through Ref<>, and must re-check them after
//   every wait: anything may have been destroyed meanwhile.
// - A routine may `co_await` another Routine: the inner one runs at once, and the outer one
//   resumes when it finishes. Stopping the outer one destroys the inner one too.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace engine {

class Component;
class Scheduler;
struct RoutineRecord;

class Routine {
public:
    struct promise_type {
        RoutineRecord*          record = nullptr;      ///< Set when the routine is started.
        std::coroutine_handle<> continuation;          ///< Outer routine awaiting this one.

        Routine             get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto                final_suspend() noexcept { return FinalAwaiter{}; }
        void                return_void() {}
        void                unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : mHandle(h) {}
    Routine(Routine&& other) noexcept : mHandle(std::exchange(other.mHandle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    Handle release() { return std::exchange(mHandle, {}); }
    bool   valid() const { return bool(mHandle); }

    // Awaiting a routine from inside another runs it as a nested step.
    bool                    await_ready() const noexcept { return !mHandle || mHandle.done(); }
    std::coroutine_handle<> await_suspend(Handle outer) noexcept;
    void                    await_resume() const noexcept {}

private:
    struct FinalAwaiter {
        bool                    await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void                    await_resume() noexcept {}
    };
    Handle mHandle;
};

/// Refers to a started routine; reads as not running once it has ended or was stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineRecord> r) : mRecord(std::move(r)) {}
    bool running() const;
    explicit operator bool() const { return running(); }
    const std::shared_ptr<RoutineRecord>& record() const { return mRecord; }

private:
    std::shared_ptr<RoutineRecord> mRecord;
};

/// What a suspended routine waits for.
enum class WaitKind : uint8_t { None, Seconds, RealSeconds, NextFrame, EndOfFrame, FixedStep, Condition };

struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

/// Resumes on the first frame at or after `seconds` of scaled time (never while time scale is 0).
struct WaitSeconds : WaitBase {
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const;
};

/// Resumes after `seconds` of unscaled time; runs on while the time scale is 0.
struct WaitRealSeconds : WaitBase {
    float seconds;
    explicit WaitRealSeconds(float s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const;
};

/// Resumes in the next frame's routine phase.
struct WaitNextFrame : WaitBase {
    void await_suspend(Routine::Handle h) const;
};

/// Resumes at the end of this frame, after rendering.
struct WaitEndOfFrame : WaitBase {
    void await_suspend(Routine::Handle h) const;
};

/// Resumes after the next physics step.
struct WaitFixedStep : WaitBase {
    void await_suspend(Routine::Handle h) const;
};

/// Resumes in the first frame's routine phase in which `condition` returns true.
///
/// The awaiter only refers to the condition, which must outlive the wait: a named local of the
/// routine, or a temporary lambda that captures nothing but pointers, references or `this`.
/// GCC 12 can destroy temporaries of a co_await expression twice, so a temporary that owns
/// something (a captured shared_ptr, a std::function) is refused at compile time; keep such a
/// condition in a named local instead.
struct WaitUntil : WaitBase {
    template <typename F>
    explicit WaitUntil(F&& condition)
        : mTarget(const_cast<void*>(static_cast<const void*>(std::addressof(condition)))),
          mCall([](void* target) { return bool((*static_cast<std::remove_reference_t<F>*>(target))()); }) {
        static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_reference_t<F>>,
                      "a temporary condition must not own anything; keep it in a named local");
    }
    void await_suspend(Routine::Handle h) const;

private:
    void* mTarget;
    bool (*mCall)(void*);
};

} // namespace engine
