/*
 * Runs a world's frames and takes its objects through their life cycle. An object is built outside
 * the world, enters the root list and tag index, wakes, is enabled, and gets Start before its
 * first frame hook. step() fixes the order of each frame: systems, fixed steps, Update, routines,
 * LateUpdate, rendering, then destruction. Hooks may create or destroy objects at nearly any
 * point, so starts and ordinary destruction are queued, queues hold Refs instead of pointers, and
 * hook lists keep null gaps until the frame's hooks are done.
 */
#include "engine/core/World.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"

#include <algorithm>

namespace engine {

namespace {
// Follows the newest or last stepped world. Destroying that world leaves null, not the world that
// was current before it.
World* gCurrent = nullptr;

// LateUpdate is the default branch, so a new hook bit needs its own case here and its own list in
// dispatch().
void callHook(Component& c, uint8_t hook) {
    switch (hook) {
    case kHookFixedUpdate: c.FixedUpdate(); break;
    case kHookUpdate: c.Update(); break;
    default: c.LateUpdate(); break;
    }
}
} // namespace

World::World() : mScheduler(*this), mScenes(*this) { gCurrent = this; }

World::~World() {
    // Objects are destroyed in the destructor body, while the scheduler and the subsystems still
    // exist, because teardown calls the scheduler and OnDestroy may reach the systems.
    mShuttingDown = true;
    destroyAll(true);
    if (gCurrent == this) gCurrent = nullptr;
}

// Needs a living current world; code that may run without one uses currentOrNull().
World& World::current() { return *gCurrent; }
World* World::currentOrNull() { return gCurrent; }
void   World::makeCurrent() { gCurrent = this; }

// ---------------------------------------------------------------------------------------------
// Objects

Object* World::createObject(std::string name, Transform* parent) {
    // The parent is set before the object enters the world, since enterWorld() lists every object
    // without a parent as a root. The local pose is kept, so the new object sits at its parent's
    // origin, and a child of fixed scenery becomes static too.
    Object* o = makeObject(std::move(name));
    if (parent) o->transform().setParent(parent, false);
    if (parent && parent->isStatic()) o->setStatic(true);
    enterWorld(*o, !parent || parent->object().activeInHierarchy());
    return o;
}

// The object is only owned by id here. Without an entry in the roots or the tag index, searches
// from the roots or by tag can't reach it until it enters the world.
Object* World::makeObject(std::string name) {
    auto    owned = std::make_unique<Object>(*this, std::move(name));
    Object* o     = owned.get();
    mObjects.emplace(o->id(), std::move(owned));
    return o;
}

void World::discard(Object& o) {
    // An object that never entered the world: free its tree without any life-cycle call.
    for (Transform* c : std::vector<Transform*>(o.transform().children())) discard(c->object());
    // The children above are walked over a copy, so the loop doesn't depend on what detaching does
    // to the original list. The erase frees the object, so it comes last.
    o.transform().detachFromParent();
    mObjects.erase(o.id());
}

void World::attachRoot(Object& o) { mRoots.push_back(&o); }

// Erasing keeps the order of the remaining roots, which decides the result order of find() and
// findAll().
void World::detachRoot(Object& o) {
    auto it = std::find(mRoots.begin(), mRoots.end(), &o);
    if (it != mRoots.end()) mRoots.erase(it);
}

void World::enterWorld(Object& o, bool parentActive) {
    if (!o.transform().parent()) attachRoot(o);
    markInWorld(o);
    o.refreshActiveInHierarchy(parentActive);
}

// Must run once per object: a second pass would list it twice under its tag, and teardown() takes
// out only one entry.
void World::markInWorld(Object& o) {
    o.mInWorld = true;
    mTagIndex[o.mTag].push_back(&o);
    for (Transform* c : o.transform().children()) markInWorld(c->object());
}

void World::adoptLoaded(const std::vector<Object*>& roots) {
    // Everything enters the world and is marked active first, then the whole batch wakes, so
    // that every object of a loaded scene or template wakes before any starts and can find the
    // others (and start their routines) while waking.
    for (Object* r : roots) {
        if (!r->transform().parent()) attachRoot(*r);
        markInWorld(*r);
    }
    // Holds Refs because an Awake in this batch can destroy an object that is still waiting for
    // its turn.
    std::vector<Ref<Object>> activated;
    for (Object* r : roots) {
        Transform* p = r->transform().parent();
        r->markActive(!p || p->object().activeInHierarchy(), activated);
    }
    wakeActivated(activated);
}

void World::wakeActivated(const std::vector<Ref<Object>>& activated) {
    // In document order; an Awake may have destroyed or deactivated a later object meanwhile.
    for (const Ref<Object>& r : activated)
        if (Object* o = r.get(); o && o->mActiveInHierarchy) activate(*o);
}

// The last entry fills the gap, so removal moves nothing else but changes the order: taking A from
// [A, B, C] leaves [C, B]. The object is added to the new list even if the old one lacked it, so
// only objects already in the world may be retagged.
void World::retag(Object& o, const std::string& oldTag) {
    auto& list = mTagIndex[oldTag];
    auto  it   = std::find(list.begin(), list.end(), &o);
    if (it != list.end()) {
        *it = list.back();
        list.pop_back();
    }
    mTagIndex[o.mTag].push_back(&o);
}

void World::activate(Object& o) {
    // Goes by index and reads the size each time, because an Awake may add components and
    // reallocate the vector.
    for (size_t i = 0; i < o.mComponents.size(); ++i) {
        Component& c = *o.mComponents[i];
        if (c.mRemoved) continue;
        if (!c.mAwoken) wakeComponent(c);
        // Everything is tested again after Awake, which may have disabled or removed the
        // component, deactivated the object, or caused it to be enabled already.
        if (c.mEnabled && !c.mRemoved && o.mActiveInHierarchy && !c.mActiveAndEnabled) enableComponent(c);
        if (!o.mActiveInHierarchy) return; // an Awake or OnEnable deactivated it again
    }
}

void World::deactivate(Object& o) {
    for (size_t i = 0; i < o.mComponents.size(); ++i) {
        Component& c = *o.mComponents[i];
        if (c.mActiveAndEnabled) disableComponent(c);
        // Routines stop for disabled components as well, since disableComponent() alone leaves
        // them running.
        mScheduler.stopAll(c);
    }
}

void World::wakeComponent(Component& c) {
    // Set before Awake, so that a nested activation doesn't wake the component twice. It joins the
    // hook lists once, in wake order, which is therefore the order of its hooks; later disabling
    // only changes the flags that dispatch() tests.
    c.mAwoken = true;
    if (c.mHooks & kHookFixedUpdate) mFixedList.push_back(&c);
    if (c.mHooks & kHookUpdate) mUpdateList.push_back(&c);
    if (c.mHooks & kHookLateUpdate) mLateList.push_back(&c);
    c.Awake();
}

void World::enableComponent(Component& c) {
    c.mActiveAndEnabled = true;
    c.OnEnable();
    // Queued even if OnEnable has just disabled the component; runPendingStarts() then skips it,
    // and the next enable queues it again.
    if (!c.mStarted) queueStart(c);
}

void World::disableComponent(Component& c) {
    c.mActiveAndEnabled = false;
    c.OnDisable();
}

void World::queueStart(Component& c) {
    // Disabling and enabling again before the first Start must not queue it twice.
    if (c.mStartQueued) return;
    c.mStartQueued = true;
    mPendingStart.push_back(c.ref());
}

void World::runPendingStarts() {
    // A Start may create objects that queue further starts. Swapping the batch out keeps this loop
    // valid, and the outer loop runs the new ones in the same call.
    while (!mPendingStart.empty()) {
        std::vector<Ref<Component>> batch;
        batch.swap(mPendingStart);
        for (auto& r : batch) {
            Component* c = r.get();
            if (!c) continue;
            // Cleared before the test below, so a component skipped because it is disabled can be
            // queued again later.
            c->mStartQueued = false;
            if (c->mStarted || !c->mActiveAndEnabled || c->mRemoved) continue;
            c->mStarted = true;
            c->Start();
        }
    }
}

void World::dispatch(uint8_t hook) {
    std::vector<Component*>& list = hook == kHookFixedUpdate ? mFixedList : hook == kHookUpdate ? mUpdateList : mLateList;
    // Components added during the loop are appended and get the hook once started.
    for (size_t i = 0; i < list.size(); ++i) {
        // Null marks a component forgotten since the last compaction. One woken during Update
        // isn't started yet, so its first LateUpdate comes in the next frame, after step() has run
        // the pending starts.
        Component* c = list[i];
        if (c && c->mActiveAndEnabled && c->mStarted) {
            if (mProfile) profiled(mProfile, &c->type(), c->type().name().c_str(), false, [&] { callHook(*c, hook); });
            else callHook(*c, hook);
        }
    }
}

void World::destroy(Object& o, float delay) {
    if (o.mDestroying) return;
    if (delay > 0) {
        // Due in scaled time, so a time scale of 0 holds it back: at time 10 with a delay of 2 it
        // is due at 12. The sequence number keeps call order among equal due times. Until then the
        // object isn't marked as destroying, and searches still find it.
        mDelayedDestroy.push(DelayedDestroy{mTime.time + delay, mDestroySeq++, o.ref()});
        return;
    }
    o.mDestroying = true;
    mPendingDestroy.push_back(o.ref());
}

void World::destroyImmediate(Object& o) { destroyNow(o); }

// The flag goes on the root because destroyAll() tests only roots; one call on a child therefore
// keeps the whole tree.
void World::dontDestroyOnLoad(Object& o) { o.transform().root().object().mPersistent = true; }

void World::forget(Component& c) {
    // Slots are set to null, not erased, because dispatch() may be walking the list by index, and
    // a shift would make it skip a component.
    for (auto* list : {&mFixedList, &mUpdateList, &mLateList}) {
        auto it = std::find(list->begin(), list->end(), &c);
        if (it != list->end()) {
            *it         = nullptr;
            mListsDirty = true;
        }
    }
    mScheduler.stopAll(c);
    mScheduler.cancelInvoke(c, {});
}

void World::teardown(Object& o) {
    // Children first are disabled and destroyed with their parent, deepest last, as a unit.
    if (o.mActiveInHierarchy)
        for (auto& c : o.mComponents)
            if (c->mActiveAndEnabled) disableComponent(*c);
    // Runs after every OnDisable of this object and before the children are torn down. Components
    // that never woke get no OnDestroy.
    for (auto& c : o.mComponents)
        if (c->mAwoken && !c->mRemoved) c->OnDestroy();
    for (Transform* t : std::vector<Transform*>(o.transform().children())) teardown(t->object());
    // Done only after the hooks of the whole subtree, so that an OnDestroy can still use its
    // siblings and children. No memory is freed until release().
    for (auto& c : o.mComponents) {
        forget(*c);
        c->mLifeline->alive = false;
    }
    o.mLifeline->alive = false;
    if (o.mInWorld) {
        auto& list = mTagIndex[o.mTag];
        auto  it   = std::find(list.begin(), list.end(), &o);
        if (it != list.end()) {
            *it = list.back();
            list.pop_back();
        }
    }
}

// Frees the subtree from the bottom up, cutting the links first so that nothing can follow them to
// a freed object.
void World::release(Object& o) {
    for (Transform* t : std::vector<Transform*>(o.transform().children())) release(t->object());
    o.transform().mChildren.clear();
    o.transform().mParent = nullptr;
    mObjects.erase(o.id());
}

void World::destroyNow(Object& o) {
    if (!o.mLifeline->alive) return;
    // Makes a destroy() call from one of the hooks below do nothing. Teardown comes before
    // detaching, so the hooks still see the object in its place in the hierarchy.
    o.mDestroying = true;
    teardown(o);
    o.transform().detachFromParent();
    release(o);
}

void World::flushDestruction() {
    // Repeats until both queues are empty, since an OnDestroy may queue more. Removed components
    // go first in each round, so one whose object is also doomed gets its OnDestroy here and is
    // gone before teardown().
    while (!mPendingRemove.empty() || !mPendingDestroy.empty()) {
        std::vector<Ref<Component>> removals;
        removals.swap(mPendingRemove);
        for (auto& r : removals) {
            Component* c = r.get();
            if (!c) continue;
            if (c->mAwoken) c->OnDestroy();
            forget(*c);
            c->mLifeline->alive = false;
            auto& comps = c->mObject->mComponents;
            comps.erase(std::find_if(comps.begin(), comps.end(), [c](const auto& p) { return p.get() == c; }));
        }
        std::vector<Ref<Object>> doomed;
        doomed.swap(mPendingDestroy);
        for (auto& r : doomed)
            if (Object* o = r.get()) destroyNow(*o);
    }
}

void World::compactLists() {
    if (!mListsDirty) return;
    // Erasing shifts the entries, so this must not run while dispatch() walks a list.
    for (auto* list : {&mFixedList, &mUpdateList, &mLateList}) std::erase(*list, nullptr);
    mListsDirty = false;
}

void World::destroyAll(bool includePersistent) {
    const bool wasUnloading = mUnloading;
    mUnloading              = true;
    // Collected first, because destroying changes the root list and one object's hooks may destroy
    // another root.
    std::vector<Ref<Object>> doomed;
    for (Object* r : mRoots)
        if (includePersistent || !r->mPersistent) doomed.push_back(r->ref());
    for (auto& r : doomed)
        if (Object* o = r.get()) destroyNow(*o);
    if (includePersistent) {
        // Objects never woken (a half-built document) have no roots entry.
        mObjects.clear();
    }
    mPendingStart.clear();
    compactLists();
    mUnloading = wasUnloading;
}

void World::destroyScene() { destroyAll(false); }

// ---------------------------------------------------------------------------------------------
// Finding

Object* World::find(std::string_view name) const {
    // Depth-first over active objects, roots in order.
    std::vector<Transform*> stack;
    // Pushed in reverse so that the stack pops in scene order: roots A, B go in as B, A and come
    // out as A, B.
    for (auto it = mRoots.rbegin(); it != mRoots.rend(); ++it) stack.push_back(&(*it)->transform());
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        Object& o = t->object();
        // Skips the whole subtree too, as nothing below an inactive object is active in the
        // hierarchy.
        if (!o.mActiveInHierarchy || o.mDestroying) continue;
        if (o.name() == name) return &o;
        const auto& ch = t->children();
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(*it);
    }
    return nullptr;
}

Object* World::findByPath(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t           slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (Object* r : mRoots) {
        if (r->name() != first) continue;
        if (slash == std::string_view::npos) return r;
        // For "Canvas/Panel/Button" the root must be "Canvas", and "Panel/Button" is looked up
        // below it. If that fails, the next root of the same name is tried.
        if (Object* o = r->findChild(path.substr(slash + 1))) return o;
    }
    return nullptr;
}

// First means first in the tag list, whose order changes with removals, so with several matches
// the result needn't follow scene order.
Object* World::findWithTag(std::string_view tag) const {
    auto it = mTagIndex.find(std::string(tag));
    if (it == mTagIndex.end()) return nullptr;
    for (Object* o : it->second)
        if (o->mActiveInHierarchy && !o->mDestroying) return o;
    return nullptr;
}

std::vector<Object*> World::findAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    auto it = mTagIndex.find(std::string(tag));
    if (it == mTagIndex.end()) return out;
    for (Object* o : it->second)
        if (o->mActiveInHierarchy && !o->mDestroying) out.push_back(o);
    return out;
}

int World::countWithTag(std::string_view tag) const {
    auto it = mTagIndex.find(std::string(tag));
    if (it == mTagIndex.end()) return 0;
    int n = 0;
    for (Object* o : it->second) n += o->mActiveInHierarchy && !o->mDestroying;
    return n;
}

std::vector<Component*> World::findAll(const ComponentType& type, bool includeInactive) const {
    std::vector<Component*> out;
    for (Object* r : mRoots) r->collect(type, true, includeInactive, out);
    // Applies only to active searches; with inactive ones included, components of objects waiting
    // for destruction stay in the result.
    if (!includeInactive) std::erase_if(out, [](Component* c) { return c->object().isDestroying(); });
    return out;
}

// ---------------------------------------------------------------------------------------------
// Templates and copies

Object* World::instantiate(const Template& tmpl, Transform* parent) {
    Object* root = buildTemplate(*this, tmpl, parent);
    adoptLoaded({root});
    return root;
}

Object* World::instantiate(const Template& tmpl, const Vec3& position, const Quat& rotation, Transform* parent) {
    Object* root = buildTemplate(*this, tmpl, parent);
    // Placed before it wakes, so that Awake and OnEnable already see the final pose. The pose is
    // in world space even under a parent.
    root->transform().setPositionAndRotation(position, rotation);
    adoptLoaded({root});
    return root;
}

Object* World::instantiate(const Object& original, const Vec3& position, const Quat& rotation, Transform* parent) {
    // The original is only read: its description is built into new objects, which are then placed
    // and woken like those of a template.
    Object* root = buildObject(*this, describeObject(original), "copy of " + original.name(), parent);
    root->transform().setPositionAndRotation(position, rotation);
    adoptLoaded({root});
    return root;
}

// ---------------------------------------------------------------------------------------------
// The frame

void World::step(float unscaledDelta) {
    makeCurrent();
    mInFrame = true;
    ++mTime.frameCount;
    mTime.unscaledDeltaTime = unscaledDelta;
    mTime.unscaledTime += unscaledDelta;
    mTime.realtimeSinceStartup += unscaledDelta;
    // The cap comes before the scale: a 1 s frame at time scale 2 advances scaled time by 0.6666
    // s, while the unscaled clocks advance by the full second.
    float scaled    = std::min(unscaledDelta, mTime.maximumDeltaTime) * mTime.timeScale;
    mTime.time     += scaled;

    stepSystems([&](Subsystem& s) { s.beginFrame(*this); });
    mScenes.update();

    // Physics steps catch up with scaled time; the per-frame cap above bounds their number.
    mFixedAccumulator += scaled;
    const double step = mTime.fixedDeltaTime;
    // With a step of 0.02, a 0.05 s frame runs two steps and carries 0.01 over; the next such
    // frame then runs three. The small tolerance keeps rounding from delaying a step that is due.
    // The step must be above zero or the loop never ends, and a hook that sets the time scale to 0
    // stops the remaining steps.
    while (mTime.timeScale > 0 && mFixedAccumulator + 1e-9 >= step) {
        mFixedAccumulator -= step;
        mTime.fixedTime  += step;
        mTime.inFixedStep = true;
        mTime.deltaTime   = mTime.fixedDeltaTime;
        // Run in every step, so that objects created in one step are started before the
        // FixedUpdate of the next.
        runPendingStarts();
        dispatch(kHookFixedUpdate);
        stepSystems([&](Subsystem& s) { s.fixedStep(*this); });
        profiled(mProfile, &mScheduler, "routines", false, [&] { mScheduler.runFixedStep(); });
        mTime.inFixedStep = false;
    }
    // Replaces the fixed step that components read as deltaTime during the loop above.
    mTime.deltaTime = scaled;

    runPendingStarts();
    stepSystems([&](Subsystem& s) { s.preUpdate(*this); });
    dispatch(kHookUpdate);
    profiled(mProfile, &mScheduler, "routines", false, [&] { mScheduler.runFrame(); });
    while (!mDelayedDestroy.empty() && mDelayedDestroy.top().due <= mTime.time) {
        // Copied because pop() destroys the entry. The destroy() below has no delay, so the object
        // goes in this frame's flush but still gets its LateUpdate.
        Ref<Object> r = mDelayedDestroy.top().target;
        mDelayedDestroy.pop();
        if (Object* o = r.get()) destroy(*o);
    }
    stepSystems([&](Subsystem& s) { s.postUpdate(*this); });
    dispatch(kHookLateUpdate);
    stepSystems([&](Subsystem& s) { s.render(*this); });
    profiled(mProfile, &mScheduler, "routines", false, [&] { mScheduler.runEndOfFrame(); });
    flushDestruction();
    // All hooks of the frame have run, so the lists can be closed up.
    compactLists();
    stepSystems([&](Subsystem& s) { s.endFrame(*this); });
    mInFrame = false;
    // Comes last, when inFrame() is already false and no hook list is being walked.
    mScenes.commitPending();
}

void World::run(float seconds, float frameDelta) {
    // Half a frame of tolerance: float durations rarely add up exactly to whole frames.
    double end = mTime.unscaledTime + double(seconds) - 0.5 * double(frameDelta);
    while (mTime.unscaledTime < end) step(frameDelta);
}

void World::setPaused(bool paused) {
    // Reaches woken components even if disabled or inactive, in no fixed order. The map is walked
    // directly, so OnApplicationPause must not create objects or destroy them immediately; a
    // queued destroy() is fine.
    for (auto& [id, o] : mObjects)
        for (auto& c : o->mComponents)
            if (c->mAwoken) c->OnApplicationPause(paused);
    for (Subsystem* s : mSystemOrder) s->onPause(*this, paused);
}

} // namespace engine
