/*
 * Gives components their enable switch and their by-name calls, and forwards routines and delayed
 * calls to the world's scheduler. A name is looked up in the component's registered type, then
 * invokeFound runs the method with its argument, and any Routine it returns is handed to
 * startRoutine. Lookup and argument errors are logged here, not thrown. Most calls reach the world
 * through mObject, so the component must be attached to an object first.
 */
#include "engine/core/Component.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

Component::Component() : mLifeline(std::make_shared<Lifeline>()) {}

// Refs share the lifeline, so it outlives the component and can still tell them that it is gone.
Component::~Component() { mLifeline->alive = false; }

Transform& Component::transform() const { return mObject->transform(); }
World&     Component::world() const { return mObject->world(); }

void Component::setEnabled(bool enabled) {
    if (mEnabled == enabled) return;
    mEnabled = enabled;
    // The flag is kept even when the world is not told. mAwoken is tested first because mObject
    // starts out null.
    if (!mAwoken || !mObject->activeInHierarchy() || mRemoved) return;
    if (enabled) world().enableComponent(*this);
    else world().disableComponent(*this);
}

// Returns an empty handle when the routine is refused.
RoutineHandle Component::startRoutine(Routine routine, std::string name) {
    // Routines belong to live, active objects only, as in the classic engines.
    if (!mObject->activeInHierarchy() || mRemoved || mObject->isDestroying() || !routine.valid()) return {};
    return RoutineHandle(world().scheduler().start(*this, std::move(routine), std::move(name)));
}

RoutineHandle Component::startRoutine(std::string_view method, const MessageArg& arg) {
    const MethodDecl* m = type().findMethod(method);
    // Checked before invoking, so a plain method is not run by mistake.
    if (!m || !m->routine) {
        log::error(logName() + ": no routine '" + std::string(method) + "' to start" +
                   (m ? " (it is a method, not a routine)" : ""));
        return {};
    }
    std::optional<Routine> r = invokeFound(*m, arg);
    return r ? startRoutine(std::move(*r), std::string(method)) : RoutineHandle();
}

void Component::stopRoutine(const RoutineHandle& handle) {
    if (handle.record()) world().scheduler().stop(handle.record());
}
void Component::stopRoutine(std::string_view name) { world().scheduler().stopByName(*this, name); }
void Component::stopAllRoutines() { world().scheduler().stopAll(*this); }

// Only the name is checked here; whether `arg` fits is not.
void Component::invoke(std::string_view method, float delay, MessageArg arg) {
    if (!methodOrError(method, "invoke")) return;
    world().scheduler().invoke(*this, std::string(method), delay, -1.0f, std::move(arg));
}
void Component::invokeRepeating(std::string_view method, float delay, float repeatRate) {
    if (!methodOrError(method, "invoke")) return;
    world().scheduler().invoke(*this, std::string(method), delay, repeatRate, {});
}
void Component::cancelInvoke() { world().scheduler().cancelInvoke(*this, {}); }
void Component::cancelInvoke(std::string_view method) { world().scheduler().cancelInvoke(*this, method); }
bool Component::isInvoking(std::string_view method) const { return world().scheduler().isInvoking(*this, method); }
bool Component::isInvoking() const { return world().scheduler().isInvoking(*this, {}); }

bool Component::call(std::string_view method, const MessageArg& arg) {
    const MethodDecl* m = methodOrError(method, "call");
    return m && callFound(*m, arg);
}

// True means the method was invoked, even if startRoutine then declines its routine because the
// object is inactive.
bool Component::callFound(const MethodDecl& m, const MessageArg& arg) {
    std::optional<Routine> r = invokeFound(m, arg);
    if (!r) return false;
    // A routine called by name (message or delayed call) starts, as routines by name do.
    if (m.routine) startRoutine(std::move(*r), m.name);
    return true;
}

// An empty optional means the argument did not fit and nothing ran; a plain method that ran yields
// an empty Routine instead.
std::optional<Routine> Component::invokeFound(const MethodDecl& m, const MessageArg& arg) {
    std::optional<Routine> r = m.invoke(*this, arg);
    if (!r)
        log::error(logName() + ": method '" + m.name + "' takes " + m.parameter + ", not " + std::string(arg.kind()) +
                   "; not called");
    return r;
}

const MethodDecl* Component::methodOrError(std::string_view method, const char* use) const {
    const MethodDecl* m = type().findMethod(method);
    if (!m) log::error(logName() + ": no method '" + std::string(method) + "' to " + use);
    return m;
}

std::string Component::logName() const { return type().name() + " on '" + objectPathOf(mObject) + "'"; }

} // namespace engine
