/*
 * Answers questions about component types by walking from a type through its bases, and keeps the
 * registry that maps names to types. Types are compared by address, so each class needs exactly
 * one ComponentType object.
 */
#include "engine/core/ComponentType.h"

namespace engine {

bool ComponentType::isA(const ComponentType& other) const {
    for (const ComponentType* t = this; t; t = t->mBase)
        if (t == &other) return true;
    return false;
}

const SettingDecl* ComponentType::findSetting(std::string_view name) const {
    // The most derived type is searched first, so a setting declared again in a subclass hides the
    // one of its base.
    for (const ComponentType* t = this; t; t = t->mBase)
        for (const SettingDecl& s : t->mSettings)
            if (s.name == name) return &s;
    return nullptr;
}

const MethodDecl* ComponentType::findMethod(std::string_view name) const {
    for (const ComponentType* t = this; t; t = t->mBase)
        if (auto it = t->mMethods.find(name); it != t->mMethods.end()) return &it->second;
    return nullptr;
}

std::vector<const SettingDecl*> ComponentType::allSettings() const {
    std::vector<const SettingDecl*> out;
    // Nothing is merged: a name declared in both base and subclass appears twice, base first. The
    // pointers refer into mSettings and hold only while those vectors stay unchanged.
    if (mBase) out = mBase->allSettings();
    for (const SettingDecl& s : mSettings) out.push_back(&s);
    return out;
}

ComponentRegistry& ComponentRegistry::instance() {
    // Created on first use, so static registrations in other source files can run in any order.
    static ComponentRegistry registry;
    return registry;
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    auto it = mTypes.find(name);
    return it == mTypes.end() ? nullptr : it->second;
}

void ComponentRegistry::add(ComponentType& type) { mTypes[type.name()] = &type; }

std::vector<const ComponentType*> ComponentRegistry::all() const {
    std::vector<const ComponentType*> out;
    for (const auto& [name, t] : mTypes) out.push_back(t);
    return out;
}

} // namespace engine
