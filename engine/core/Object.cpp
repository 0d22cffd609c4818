/*
 * Keeps an object's components and active state, and has the world wake, enable, disable or retire
 * them. The object's own flag combined with its parent's state gives mActiveInHierarchy, and
 * changes to it flow down the transform tree. Removal only flags and queues a component, so
 * lookups and messages must skip flagged ones that are still in the list.
 */
#include "engine/core/Object.h"

#include "engine/core/ComponentType.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

Object::Object(World& world, std::string name)
    : mWorld(world), mTransform(*this), mName(std::move(name)), mId(world.mNextId++),
      mLifeline(std::make_shared<Lifeline>()) {}

Object::~Object() {
    // All lifelines end before any member is destroyed, so component destructors already run with
    // the object and its siblings marked dead.
    mLifeline->alive = false;
    for (auto& c : mComponents) c->mLifeline->alive = false;
}

void Object::setTag(std::string tag) {
    if (tag == mTag) return;
    // The world needs the old tag as well as the new one, hence the exchange before retag.
    std::string old = std::exchange(mTag, std::move(tag));
    if (mInWorld) mWorld.retag(*this, old);
}

void Object::setLayer(int layer) {
    layer = std::clamp(layer, 0, 31);
    // Compares the clamped value: asking for layer 40 on an object already at 31 counts as no
    // static change.
    if (layer != mLayer && isStatic()) ++Transform::sStaticChanges;
    mLayer = layer;
}

void Object::setStatic(bool isStatic) {
    mTransform.mStatic = isStatic;
    ++Transform::sStaticChanges;
    for (Transform* child : mTransform.children()) child->object().setStatic(isStatic);
}

void Object::setActive(bool active) {
    if (mActiveSelf == active) return;
    mActiveSelf = active;
    // Outside the world, or once destruction is pending, only the object's own flag changes.
    if (!mInWorld || mDestroying) return;
    Transform* p = mTransform.parent();
    refreshActiveInHierarchy(!p || p->object().activeInHierarchy());
}

void Object::refreshActiveInHierarchy(bool parentActive) {
    bool now = parentActive && mActiveSelf;
    // Activating a child under an inactive parent ends here: its own flag is on, but the combined
    // state is still off.
    if (now == mActiveInHierarchy) return;
    if (now) {
        // The whole subtree is marked before anything wakes, so waking code sees its final active
        // state. References are collected because waking one object may destroy another.
        std::vector<Ref<Object>> activated;
        markActive(true, activated);
        mWorld.wakeActivated(activated);
        return;
    }
    mActiveInHierarchy = false;
    mWorld.deactivate(*this);
    // Iterates over a copy, since the child list may change while the subtree is being
    // deactivated.
    for (Transform* c : std::vector<Transform*>(mTransform.children())) c->object().refreshActiveInHierarchy(false);
}

void Object::markActive(bool parentActive, std::vector<Ref<Object>>& activated) {
    // An object switched off itself keeps its whole branch out: with A over B (off) over C,
    // activating A marks only A.
    if (!parentActive || !mActiveSelf || mActiveInHierarchy) return;
    mActiveInHierarchy = true;
    activated.push_back(ref());
    for (Transform* c : mTransform.children()) c->object().markActive(true, activated);
}

Component* Object::addComponent(const ComponentType& type) {
    std::unique_ptr<Component> c = type.create();
    if (!c) return nullptr;
    Component* raw = c.get();
    // Owner and hooks must be set before the component wakes below.
    raw->mObject   = this;
    raw->mHooks    = type.hooks();
    mComponents.push_back(std::move(c));
    if (mInWorld && mActiveInHierarchy && !mDestroying) {
        mWorld.wakeComponent(*raw);
        // Read again after waking, because the component may have disabled or removed itself
        // meanwhile.
        if (raw->mEnabled && !raw->mRemoved) mWorld.enableComponent(*raw);
    }
    return raw;
}

void Object::removeComponent(Component& c) {
    if (c.mRemoved) return;
    // Disabling comes before the flag is set, so the component is not yet marked removed while it
    // is disabled. The early return above keeps it from being queued twice.
    if (c.mActiveAndEnabled) mWorld.disableComponent(c);
    c.mRemoved = true;
    mWorld.mPendingRemove.push_back(c.ref());
}

Component* Object::getComponent(const ComponentType& type) const {
    for (const auto& c : mComponents)
        if (!c->mRemoved && c->type().isA(type)) return c.get();
    return nullptr;
}

void Object::collect(const ComponentType& type, bool recursive, bool includeInactive, std::vector<Component*>& out) const {
    // Only a recursive search prunes inactive branches; a search of this object alone ignores its
    // active state.
    if (!includeInactive && !mActiveInHierarchy && recursive) return;
    for (const auto& c : mComponents)
        if (!c->mRemoved && c->type().isA(type)) out.push_back(c.get());
    if (!recursive) return;
    for (Transform* t : mTransform.children()) t->object().collect(type, true, includeInactive, out);
}

Component* Object::getComponentInChildren(const ComponentType& type, bool includeInactive) const {
    if (!includeInactive && !mActiveInHierarchy) return nullptr;
    if (Component* c = getComponent(type)) return c;
    for (Transform* t : mTransform.children())
        if (Component* c = t->object().getComponentInChildren(type, includeInactive)) return c;
    return nullptr;
}

Component* Object::getComponentInParent(const ComponentType& type, bool includeInactive) const {
    for (const Object* o = this; o; o = o->parentObject()) {
        // Skips the inactive object but keeps climbing, so an inactive child can still find a
        // component on its active parent.
        if (!includeInactive && !o->mActiveInHierarchy) continue;
        if (Component* c = o->getComponent(type)) return c;
    }
    return nullptr;
}

Object* Object::parentObject() const {
    Transform* p = mTransform.parent();
    return p ? &p->object() : nullptr;
}

Object* Object::findChild(std::string_view path) const {
    Transform* t = mTransform.find(path);
    return t ? &t->object() : nullptr;
}

int Object::sendMessage(std::string_view method, const MessageArg& arg) {
    int received = 0;
    Ref<Object> self = ref();
    // Index loop: a receiver may add components; a removed or destroyed one is skipped. A
    // component that never woke hears nothing, except on an object waking right now, whose
    // components a message from an earlier Awake of the batch reaches.
    for (size_t i = 0; i < mComponents.size() && self; ++i) {
        Component* c = mComponents[i].get();
        if (c->mRemoved || (!c->mAwoken && !mActiveInHierarchy)) continue;
        const MethodDecl* m = c->type().findMethod(method);
        if (m && c->callFound(*m, arg)) ++received;
    }
    return received;
}

int Object::broadcastMessage(std::string_view method, const MessageArg& arg) {
    if (!mActiveInHierarchy) return 0;
    Ref<Object> self = ref();
    int received = sendMessage(method, arg);
    // References to the children are gathered before any of them is called: one destroyed by a
    // sibling's receiver is skipped, and one attached during the loop is not visited.
    std::vector<Ref<Object>> children;
    for (Transform* t : mTransform.children()) children.push_back(t->object().ref());
    for (auto& child : children)
        if (child) received += child->broadcastMessage(method, arg);
    return received;
}

int Object::sendMessageUpwards(std::string_view method, const MessageArg& arg) {
    int received = 0;
    // There is no active test here, unlike in broadcastMessage, so components that have woken on
    // an inactive ancestor still receive the message.
    for (Object* o = this; o; o = o->parentObject()) received += o->sendMessage(method, arg);
    return received;
}

} // namespace engine
