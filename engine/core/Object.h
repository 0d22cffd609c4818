#pragma once
// A scene object: name, tag, layer, active flag, a transform and its components.

#include "engine/core/Component.h"
#include "engine/core/Message.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;
class ComponentType;

/// Components found by type, as their own type.
template <typename T>
std::vector<T*> downcast(const std::vector<Component*>& found) {
    std::vector<T*> out;
    out.reserve(found.size());
    for (Component* c : found) out.push_back(static_cast<T*>(c));
    return out;
}

class Object {
public:
    Object(World& world, std::string name);
    ~Object();
    Object(const Object&)            = delete;
    Object& operator=(const Object&) = delete;

    World&           world() const { return mWorld; }
    Transform&       transform() { return mTransform; }
    const Transform& transform() const { return mTransform; }
    uint64_t         id() const { return mId; }

    const std::string& name() const { return mName; }
    void               setName(std::string name) { mName = std::move(name); }
    const std::string& tag() const { return mTag; }
    void               setTag(std::string tag);
    bool               compareTag(std::string_view tag) const { return mTag == tag; }
    int                layer() const { return mLayer; }
    void               setLayer(int layer);

    /// Fixed scenery: terrain, hedges, walls, trees. Marks this object and its whole subtree;
    /// objects created later under a static parent are static too. The physics system looks at
    /// static colliders again only when a static object moves or changes layer, so the settings
    /// of a static collider (size, radius, trigger) are expected to stay as they were enabled.
    bool isStatic() const { return mTransform.isStatic(); }
    void setStatic(bool isStatic);

    bool activeSelf() const { return mActiveSelf; }
    bool activeInHierarchy() const { return mActiveInHierarchy; }
    /// Activating wakes components that never woke, enables the enabled ones and queues their start;
    /// deactivating disables them and ends every routine of the subtree.
    void setActive(bool active);

    /// Marked for destruction at the end of this frame.
    bool isDestroying() const { return mDestroying; }
    Ref<Object> ref() const { return Ref<Object>(const_cast<Object*>(this), mLifeline); }

    // Components.
    template <typename T>
    T* addComponent() { return static_cast<T*>(addComponent(T::StaticType())); }
    Component* addComponent(const ComponentType& type);
    /// Removal takes effect at the end of the frame.
    void removeComponent(Component& c);
    const std::vector<std::unique_ptr<Component>>& components() const { return mComponents; }

    Component* getComponent(const ComponentType& type) const;
    template <typename T>
    T* getComponent() const { return static_cast<T*>(getComponent(T::StaticType())); }
    template <typename T>
    std::vector<T*> getComponents() const {
        std::vector<Component*> found;
        collect(T::StaticType(), false, true, found);
        return downcast<T>(found);
    }
    Component* getComponentInChildren(const ComponentType& type, bool includeInactive = false) const;
    template <typename T>
    T* getComponentInChildren(bool includeInactive = false) const {
        return static_cast<T*>(getComponentInChildren(T::StaticType(), includeInactive));
    }
    template <typename T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<Component*> found;
        collect(T::StaticType(), true, includeInactive, found);
        return downcast<T>(found);
    }
    Component* getComponentInParent(const ComponentType& type, bool includeInactive = false) const;
    template <typename T>
    T* getComponentInParent(bool includeInactive = false) const {
        return static_cast<T*>(getComponentInParent(T::StaticType(), includeInactive));
    }

    // Messages by method name; disabled components receive them, components of an object that
    // was never active do not, and no receiver is no error (an argument that does not fit the
    // receiver's parameter is, and that receiver is not called).
    /// To this object's components; returns how many received it.
    int sendMessage(std::string_view method, const MessageArg& arg = {});
    /// To every component of the active subtree.
    int broadcastMessage(std::string_view method, const MessageArg& arg = {});
    /// To this object and its ancestors.
    int sendMessageUpwards(std::string_view method, const MessageArg& arg = {});

    Object* parentObject() const;
    Object* findChild(std::string_view path) const;

private:
    friend class World;
    friend class Component;
    friend class Transform;
    void collect(const ComponentType& type, bool recursive, bool includeInactive, std::vector<Component*>& out) const;
    void refreshActiveInHierarchy(bool parentActive);
    /// Marks the inactive part of this subtree that the new state activates, in document order,
    /// without waking anything yet.
    void markActive(bool parentActive, std::vector<Ref<Object>>& activated);

    World&                                  mWorld;
    Transform                               mTransform;
    std::string                             mName;
    std::string                             mTag = "Untagged";
    int                                     mLayer = 0;
    uint64_t                                mId;
    bool                                    mActiveSelf        = true;
    bool                                    mActiveInHierarchy = false; ///< Set when the object enters the world.
    bool                                    mInWorld           = false;
    bool                                    mDestroying        = false;
    bool                                    mPersistent        = false;
    std::shared_ptr<Lifeline>               mLifeline;
    std::vector<std::unique_ptr<Component>> mComponents;
};

} // namespace engine
