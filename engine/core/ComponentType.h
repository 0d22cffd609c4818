#pragma once
// The registry of component types. Each component class declares, next to its definition,
// its settings (by the names scenes and templates use; the default is the member's initial
// value; a numeric one may give the range its values must lie in) and the methods that can be called by name (messages, delayed calls, routines).
//
//   class Lamp : public engine::Component {
//       BOCAGE_COMPONENT(Lamp)
//   public:
//       float intensity = 1.0f;
//       void  Flash(float seconds);
//   };
//   BOCAGE_REGISTER(Lamp, engine::Component) {
//       t.setting("intensity", &Lamp::intensity, engine::SettingRange{0, 1e3});
//       t.method("Flash", &Lamp::Flash);
//   }

#include "engine/core/Component.h"
#include "engine/core/MessageArgCast.h"
#include "engine/core/SettingCodec.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class LoadContext;

/// One setting a component exposes to scene files, templates and tests.
struct SettingDecl {
    std::string                                                             name;
    std::function<void(Component&, const nlohmann::json&, LoadContext&)>     read;
    std::function<void(const Component&, nlohmann::json&)>                  write;
};

/// One operation callable by name; `routine` ones return a Routine that the caller starts.
/// `invoke` gives nothing, without calling, when the argument does not fit the parameter.
struct MethodDecl {
    std::string                                                          name;
    std::function<std::optional<Routine>(Component&, const MessageArg&)> invoke;
    bool                                                                 routine = false;
    std::string parameter; ///< What the parameter takes ("a number"), for errors; empty without one.
};

/// Bits naming the hooks a type overrides: the per-frame ones, and the trigger calls (any of
/// them), which tell the physics system whose triggers someone listens to.
enum HookBit : uint8_t { kHookFixedUpdate = 1, kHookUpdate = 2, kHookLateUpdate = 4, kHookTrigger = 8 };

class ComponentType {
public:
    ComponentType(std::string name, const ComponentType* base) : mName(std::move(name)), mBase(base) {}

    const std::string&   name() const { return mName; }
    const ComponentType* base() const { return mBase; }
    bool                 isAbstract() const { return !mCreate; }
    bool                 isA(const ComponentType& other) const;
    uint8_t              hooks() const { return mHooks; }
    std::unique_ptr<Component> create() const { return mCreate ? mCreate() : nullptr; }

    /// Lookups include the settings and methods of base types.
    const SettingDecl* findSetting(std::string_view name) const;
    const MethodDecl*  findMethod(std::string_view name) const;
    /// All settings, base types first, in declaration order.
    std::vector<const SettingDecl*> allSettings() const;

    // Filled by the registration helpers below.
    std::function<std::unique_ptr<Component>()> mCreate;
    std::vector<SettingDecl>                    mSettings;
    std::map<std::string, MethodDecl, std::less<>> mMethods;
    uint8_t                                     mHooks = 0;

private:
    std::string          mName;
    const ComponentType* mBase;
};

/// Every registered type by name.
class ComponentRegistry {
public:
    static ComponentRegistry& instance();
    const ComponentType*      find(std::string_view name) const;
    void                      add(ComponentType& type);
    std::vector<const ComponentType*> all() const;

private:
    std::map<std::string, ComponentType*, std::less<>> mTypes;
};

/// Fluent declaration of one class's settings and methods.
template <typename C>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& t) : mType(t) {}

    template <typename B, typename F>
        requires std::is_base_of_v<B, C>
    TypeBuilder& setting(const char* name, F B::*member) {
        mType.mSettings.push_back(SettingDecl{
            name,
            [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
                SettingCodec<F>::read(j, static_cast<C&>(c).*member, ctx);
            },
            [member](const Component& c, nlohmann::json& j) {
                SettingCodec<F>::write(j, static_cast<const C&>(c).*member);
            }});
        return *this;
    }

    /// A numeric setting whose values must lie in `range` (each component of a vector).
    template <typename B, typename F>
        requires std::is_base_of_v<B, C>
    TypeBuilder& setting(const char* name, F B::*member, SettingRange range) {
        setting(name, member);
        mType.mSettings.back().read = [member, range](Component& c, const nlohmann::json& j, LoadContext& ctx) {
            F& value = static_cast<C&>(c).*member;
            SettingCodec<F>::read(j, value, ctx);
            detail::checkRange(value, range, ctx);
        };
        return *this;
    }

    template <typename B, typename R, typename... A>
        requires std::is_base_of_v<B, C> && (sizeof...(A) <= 1)
    TypeBuilder& method(const char* name, R (B::*fn)(A...)) {
        MethodDecl decl{name, {}, std::is_same_v<R, Routine>, {}};
        if constexpr (sizeof...(A) == 1) decl.parameter = detail::parameterKind<std::decay_t<A>...>();
        decl.invoke = [fn](Component& c, const MessageArg& arg) -> std::optional<Routine> {
            auto& self = static_cast<C&>(c);
            // A method without a parameter ignores the argument.
            auto call = [&](auto&&... value) -> Routine {
                if constexpr (std::is_same_v<R, Routine>) return (self.*fn)(std::move(value)...);
                else {
                    (self.*fn)(std::move(value)...);
                    return Routine();
                }
            };
            if constexpr (sizeof...(A) == 0) return call();
            else {
                auto value = detail::argAs<std::decay_t<A>...>(arg);
                if (!value) return std::nullopt;
                return call(std::move(*value));
            }
        };
        mType.mMethods.insert_or_assign(name, std::move(decl));
        return *this;
    }

private:
    ComponentType& mType;
};

template <typename C>
uint8_t overriddenHooks() {
    uint8_t h = 0;
    if (!std::is_same_v<decltype(&C::FixedUpdate), void (Component::*)()>) h |= kHookFixedUpdate;
    if (!std::is_same_v<decltype(&C::Update), void (Component::*)()>) h |= kHookUpdate;
    if (!std::is_same_v<decltype(&C::LateUpdate), void (Component::*)()>) h |= kHookLateUpdate;
    using TriggerCall = void (Component::*)(Collider&);
    if (!std::is_same_v<decltype(&C::OnTriggerEnter), TriggerCall> || !std::is_same_v<decltype(&C::OnTriggerStay), TriggerCall> ||
        !std::is_same_v<decltype(&C::OnTriggerExit), TriggerCall>)
        h |= kHookTrigger;
    return h;
}

template <typename C, typename Base>
ComponentType& registerComponent(const char* name, void (*describe)(TypeBuilder<C>&)) {
    const ComponentType* base = nullptr;
    if constexpr (!std::is_same_v<Base, Component>) base = &Base::StaticType();
    static ComponentType type(name, base);
    if constexpr (!std::is_abstract_v<C>) type.mCreate = [] { return std::unique_ptr<Component>(new C()); };
    type.mHooks = overriddenHooks<C>();
    TypeBuilder<C> builder(type);
    describe(builder);
    ComponentRegistry::instance().add(type);
    return type;
}

} // namespace engine

/// Inside a component class: declares its registered type.
#define BOCAGE_COMPONENT(Class)                                                      \
public:                                                                              \
    static const ::engine::ComponentType& StaticType();                              \
    const ::engine::ComponentType&        type() const override { return StaticType(); } \
                                                                                     \
private:

/// In the class's source file: registers it, followed by the body that declares its
/// settings and methods through `t`.
#define BOCAGE_REGISTER(Class, Base)                                                     \
    static void bocageDescribe_##Class(::engine::TypeBuilder<Class>& t);                 \
    const ::engine::ComponentType& Class::StaticType() {                                 \
        static ::engine::ComponentType& type =                                           \
            ::engine::registerComponent<Class, Base>(#Class, &bocageDescribe_##Class);   \
        return type;                                                                     \
    }                                                                                    \
    [[maybe_unused]] static const bool bocageRegistered_##Class = (Class::StaticType(), true); \
    static void bocageDescribe_##Class([[maybe_unused]] ::engine::TypeBuilder<Class>& t)
