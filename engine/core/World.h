#pragma once
// The world owns every object, the clock, the routine scheduler and the engine subsystems,
// and runs the frame in a fixed order (docs/architecture.md).

#include "engine/core/FrameProfile.h"
#include "engine/core/Object.h"
#include "engine/core/Scheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Time.h"

#include <functional>
#include <map>
#include <queue>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {

class Template;

class World {
public:
    World();
    ~World();
    World(const World&)            = delete;
    World& operator=(const World&) = delete;

    /// The world components run in; set by the world that is stepping (and by the newest one).
    static World& current();
    static World* currentOrNull();
    void          makeCurrent();

    Time&       time() { return mTime; }
    const Time& time() const { return mTime; }
    Scheduler&  scheduler() { return mScheduler; }
    SceneManager& scenes() { return mScenes; }

    /// Runs one frame that advances the unscaled clock by `unscaledDelta` seconds.
    void step(float unscaledDelta);
    /// Runs frames of `frameDelta` until `seconds` of unscaled time have passed.
    void run(float seconds, float frameDelta);
    /// Times the following frames into `profile` (null stops); the profile must outlive that.
    void setProfile(FrameProfile* profile) { mProfile = profile; }

    // Objects.
    Object* createObject(std::string name, Transform* parent = nullptr);
    /// Creates the template's objects under `parent`, wakes them inside this call; they start
    /// before their first frame.
    Object* instantiate(const Template& tmpl, const Vec3& position, const Quat& rotation, Transform* parent = nullptr);
    Object* instantiate(const Template& tmpl, Transform* parent = nullptr);
    /// Copies a live object's tree with the settings of its components.
    Object* instantiate(const Object& original, const Vec3& position, const Quat& rotation, Transform* parent = nullptr);
    /// Destroys at the end of this frame, or after `delay` seconds of scaled time.
    void destroy(Object& o, float delay = 0);
    void destroy(Component& c) { c.object().removeComponent(c); }
    /// Destroys at once; avoid inside a frame hook of the object itself.
    void destroyImmediate(Object& o);
    /// The object survives scene loads.
    void dontDestroyOnLoad(Object& o);

    const std::vector<Object*>& roots() const { return mRoots; }
    /// First active object with this name.
    Object* find(std::string_view name) const;
    /// Objects by path from the roots ("Canvas/Panel"), inactive included.
    Object* findByPath(std::string_view path) const;
    /// First active object with the tag; the tag index makes this O(objects with the tag).
    Object* findWithTag(std::string_view tag) const;
    std::vector<Object*> findAllWithTag(std::string_view tag) const;
    /// Number of active objects with the tag, without building a list.
    int countWithTag(std::string_view tag) const;

    /// Every component of the type in scene order (depth-first from the roots).
    std::vector<Component*> findAll(const ComponentType& type, bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> findAll(bool includeInactive = false) const {
        return downcast<T>(findAll(T::StaticType(), includeInactive));
    }
    template <typename T>
    T* findFirst(bool includeInactive = false) const {
        auto all = findAll(T::StaticType(), includeInactive);
        return all.empty() ? nullptr : static_cast<T*>(all.front());
    }

    /// The one subsystem of type T, created on first use.
    template <typename T>
    T& system() {
        auto it = mSystems.find(std::type_index(typeid(T)));
        if (it != mSystems.end()) return static_cast<T&>(*it->second);
        auto* created = new T();
        mSystems.emplace(std::type_index(typeid(T)), std::unique_ptr<Subsystem>(created));
        mSystemOrder.push_back(created);
        return *created;
    }
    template <typename T>
    T* findSystem() const {
        auto it = mSystems.find(std::type_index(typeid(T)));
        return it == mSystems.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    void setPaused(bool paused);

    /// Asks whoever runs the frames (the headless runner, the window loop) to stop after this frame.
    void requestStop() { mStopRequested = true; }
    bool stopRequested() const { return mStopRequested; }

    // Used by the scene loader: objects are made outside the world, then a whole batch enters
    // and wakes at once; a batch that failed to build is discarded without life-cycle calls.
    Object* makeObject(std::string name);
    void    adoptLoaded(const std::vector<Object*>& roots);
    void    discard(Object& o);
    /// Destroys every non-persistent object at once (scene unload).
    void destroyScene();
    /// True between the start and the end of step().
    bool inFrame() const { return mInFrame; }
    /// True while a scene unloads or the world shuts down: the objects going are torn down, and
    /// what they do on the way out must not build on the scene.
    bool isUnloading() const { return mUnloading; }

private:
    friend class Object;
    friend class Component;
    friend class SceneManager;
    friend class Transform;

    void attachRoot(Object& o);
    void detachRoot(Object& o);
    void enterWorld(Object& o, bool parentActive);
    void markInWorld(Object& o);
    void activate(Object& o);
    void wakeActivated(const std::vector<Ref<Object>>& activated);
    void deactivate(Object& o);
    void wakeComponent(Component& c);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void queueStart(Component& c);
    void runPendingStarts();
    void dispatch(uint8_t hook);
    void flushDestruction();
    void destroyNow(Object& o);
    void teardown(Object& o);
    void release(Object& o);
    void forget(Component& c);
    void destroyAll(bool includePersistent);
    void retag(Object& o, const std::string& oldTag);
    void compactLists();

    Time         mTime;
    Scheduler    mScheduler;
    SceneManager mScenes;

    std::unordered_map<uint64_t, std::unique_ptr<Object>>  mObjects;
    std::vector<Object*>                                   mRoots;
    std::unordered_map<std::string, std::vector<Object*>>  mTagIndex;
    std::vector<Component*>                                mFixedList, mUpdateList, mLateList;
    std::vector<Ref<Component>>                            mPendingStart;
    std::vector<Ref<Object>>                               mPendingDestroy;
    std::vector<Ref<Component>>                            mPendingRemove;
    struct DelayedDestroy {
        double      due;
        uint64_t    seq;
        Ref<Object> target;
        bool operator>(const DelayedDestroy& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    std::priority_queue<DelayedDestroy, std::vector<DelayedDestroy>, std::greater<>> mDelayedDestroy;
    uint64_t                                               mDestroySeq = 0;
    bool                                                   mListsDirty = false;
    bool                                                   mInFrame    = false;
    bool                                                   mShuttingDown = false;
    bool                                                   mUnloading    = false;
    bool                                                   mStopRequested = false;
    double                                                 mFixedAccumulator = 0;
    uint64_t                                               mNextId = 1;

    std::unordered_map<std::type_index, std::unique_ptr<Subsystem>> mSystems;
    std::vector<Subsystem*>                                         mSystemOrder;
    FrameProfile*                                                   mProfile = nullptr;

    /// Runs one frame step of every system, timed per system under a profile.
    template <typename Step>
    void stepSystems(Step step) {
        for (size_t i = 0; i < mSystemOrder.size(); ++i) {
            Subsystem* s = mSystemOrder[i];
            profiled(mProfile, s, typeid(*s).name(), true, [&] { step(*s); });
        }
    }
};

// Shorthands for the current world, as components use them.
inline Time& time() { return World::current().time(); }

} // namespace engine
