/*
 * Carries a widget event's binding from scene JSON to a method call and back to JSON. Reading
 * checks the fields at once but leaves the target to a callback that the load context runs later,
 * so a binding has no target until then. Invoking looks the component type and method up by name
 * on each call, and a call that reaches nothing ends in a log warning.
 */
#include "engine/ui/UiEvent.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine::ui {

namespace {

// Integers are tested before numbers in general because is_number() accepts both: 2 becomes an
// int, 2.0 a float.
MessageArg argumentFrom(const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_boolean()) return j.get<bool>();
    if (j.is_number_integer()) return j.get<int>();
    if (j.is_number()) return j.get<float>();
    if (j.is_string()) return j.get<std::string>();
    ctx.fail("\"argument\" must be true/false, a number or a text");
}

} // namespace

void readBinding(const nlohmann::json& j, UiBinding& b, LoadContext& ctx) {
    if (!j.is_object()) ctx.fail("a binding is an object {\"target\", \"method\"}");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "target" && it.key() != "method" && it.key() != "component" && it.key() != "argument")
            ctx.fail("unknown binding field '" + it.key() + "' (target, component, method, argument)");
    if (!j.contains("method") || !j["method"].is_string() || j["method"].get<std::string>().empty())
        ctx.fail("a binding needs \"method\": the name of the method to call");
    b.method = j["method"].get<std::string>();
    if (j.contains("component")) {
        if (!j["component"].is_string()) ctx.fail("\"component\" must be a component type name");
        b.component = j["component"].get<std::string>();
        // With a component named, a wrong method name fails the load; without one, it shows only
        // as a warning when the event fires.
        const ComponentType* type = ComponentRegistry::instance().find(b.component);
        if (!type) ctx.fail("unknown component type '" + b.component + "'");
        if (!type->findMethod(b.method)) ctx.fail(b.component + " has no method '" + b.method + "'");
    }
    if (j.contains("argument")) {
        b.argument    = argumentFrom(j["argument"], ctx);
        // A separate flag, so that an argument of false, 0 or "" still replaces the event's value.
        b.hasArgument = true;
    }
    std::string path = j.contains("target") && j["target"].is_string() ? j["target"].get<std::string>() : ".";
    if (j.contains("target") && !j["target"].is_string()) ctx.fail("\"target\" must be an object path");
    // The callback keeps this address, so the binding must not move before it runs. SettingCodec's
    // read sizes the whole vector before reading the first element for that reason.
    UiBinding* target = &b;
    ctx.deferObject(path, [target](Object* o) { target->target = o ? o->ref() : Ref<Object>(); });
}

void writeBinding(nlohmann::json& j, const UiBinding& b) {
    j = nlohmann::json::object();
    j["target"] = b.target ? nlohmann::json(objectPathOf(b.target.get())) : nlohmann::json();
    if (!b.component.empty()) j["component"] = b.component;
    j["method"] = b.method;
    if (b.hasArgument) {
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                              std::is_same_v<T, std::string>)
                    j["argument"] = v;
            },
            b.argument.value());
    }
}

void invokeBinding(const UiBinding& b, const MessageArg& eventValue) {
    Object* target = b.target.get();
    if (!target) {
        log::warning("ui: the target of a '" + b.method + "' binding is gone");
        return;
    }
    // The binding's own argument wins: with "argument": 2, a slider at 0.5 still passes 2.
    const MessageArg& arg = b.hasArgument ? b.argument : eventValue;
    int received = 0;
    if (b.component.empty()) {
        received = target->sendMessage(b.method, arg);
    } else if (const ComponentType* type = ComponentRegistry::instance().find(b.component)) {
        // A target lacking the component leaves received at 0, which leads to the warning below.
        if (Component* c = target->getComponent(*type)) received = c->call(b.method, arg) ? 1 : 0;
    }
    if (received == 0)
        log::warning("ui: nothing on " + objectPathOf(target) + (b.component.empty() ? "" : " (" + b.component + ")") +
                     " has a method '" + b.method + "'");
}

} // namespace engine::ui
