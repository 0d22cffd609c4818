#pragma once
// Base of every game and engine component. The world calls the virtual hooks in the order
// of the frame (see docs/architecture.md); a component overrides only the hooks it needs and
// the world dispatches per-frame hooks only to components that override them.

#include "engine/core/Message.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Object;
class Transform;
class World;
class ComponentType;
struct Collision;
class Collider;
struct MethodDecl;

class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&)            = delete;
    Component& operator=(const Component&) = delete;

    /// The registered type of this component (name, settings, methods by name).
    virtual const ComponentType& type() const = 0;

    Object&    object() const { return *mObject; }
    Transform& transform() const;
    World&     world() const;

    bool enabled() const { return mEnabled; }
    void setEnabled(bool enabled);
    /// Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const { return mActiveAndEnabled; }

    template <typename T = Component>
    Ref<T> ref() { return Ref<T>(static_cast<T*>(this), mLifeline); }
    const std::shared_ptr<Lifeline>& lifeline() const { return mLifeline; }

    // Life cycle.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}

    // Contacts, dispatched by the physics module after each physics step.
    virtual void OnCollisionEnter(const Collision& c) {}
    virtual void OnCollisionStay(const Collision& c) {}
    virtual void OnCollisionExit(const Collision& c) {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnJointBreak(float breakForce) {}

    // Routines: owned by this component, ended when its object is destroyed or deactivated,
    // not when the component is disabled.
    RoutineHandle startRoutine(Routine routine, std::string name = {});
    /// Starts the registered routine method `method` under its own name.
    RoutineHandle startRoutine(std::string_view method, const MessageArg& arg = {});
    void          stopRoutine(const RoutineHandle& handle);
    void          stopRoutine(std::string_view name);
    void          stopAllRoutines();

    // Delayed and repeating calls of a registered method by name, in scaled time.
    void invoke(std::string_view method, float delay, MessageArg arg = {});
    void invokeRepeating(std::string_view method, float delay, float repeatRate);
    void cancelInvoke();
    void cancelInvoke(std::string_view method);
    bool isInvoking(std::string_view method) const;
    bool isInvoking() const;

    /// Calls the registered method `method` of this very component; false, with an error in the
    /// log, when it has none or the argument does not fit its parameter. invoke, invokeRepeating
    /// and startRoutine by name log the same errors.
    bool call(std::string_view method, const MessageArg& arg = {});

private:
    friend class Object;
    friend class World;
    /// "Type on '/Path/To/Object'", as errors name a component.
    std::string logName() const;
    /// The registered method, or an error in the log saying it cannot `use` (invoke, call) it.
    const MethodDecl* methodOrError(std::string_view method, const char* use) const;
    /// Calls a found method, starting it if it is a routine; false, with an error, when the
    /// argument does not fit.
    bool callFound(const MethodDecl& m, const MessageArg& arg);
    std::optional<Routine> invokeFound(const MethodDecl& m, const MessageArg& arg);

    Object*                   mObject = nullptr;
    std::shared_ptr<Lifeline> mLifeline;
    bool                      mEnabled          = true;
    bool                      mActiveAndEnabled = false;
    bool                      mAwoken           = false;
    bool                      mStarted          = false;
    bool                      mStartQueued      = false;
    bool                      mRemoved          = false;
    uint8_t                   mHooks            = 0; ///< Bits of World::Hook this type overrides.
};

} // namespace engine
