#pragma once
// The build list of scenes and their loading: by index or name, at once or over frames with
// progress and held activation.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;
class Object;

struct SceneEntry {
    int         index = 0;
    std::string name;
    std::string file; ///< Relative to the content directory.
};

/// An asynchronous load in progress. Progress stops at 0.9 until activation is allowed. A load
/// that a newer one superseded before it completed is done and cancelled, its scene never shown.
class SceneLoad {
public:
    float progress() const { return mProgress; }
    bool  isDone() const { return mDone; }
    bool  failed() const { return !mError.empty(); }
    bool  cancelled() const { return mCancelled; }
    const std::string& error() const { return mError; }
    bool  allowSceneActivation = true;

private:
    friend class SceneManager;
    SceneEntry  mEntry;
    float       mProgress  = 0;
    bool        mDone      = false;
    bool        mCancelled = false;
    std::string mError;
};

class SceneManager {
public:
    explicit SceneManager(World& world) : mWorld(world) {}

    /// Reads the build list (content/build.json). Returns false and sets `error` when it is broken.
    bool loadBuildList(const std::string& contentDir, std::string& error);
    const std::vector<SceneEntry>& buildList() const { return mBuild; }
    const SceneEntry*              entry(std::string_view nameOrFile) const;
    const SceneEntry*              entry(int index) const;

    /// Loads at once, replacing the current scene; throws ContentError on a broken file, in
    /// which case the current scene stays as it was.
    void loadScene(std::string_view nameOrFile);
    void loadScene(int index);
    /// Starts a load that completes over the coming frames and supersedes any earlier one still
    /// under way.
    std::shared_ptr<SceneLoad> loadSceneAsync(std::string_view nameOrFile);
    std::shared_ptr<SceneLoad> loadSceneAsync(int index);

    const std::string& activeSceneName() const { return mActiveName; }
    int                activeSceneIndex() const { return mActiveIndex; }

    /// Called after every object of a loaded scene woke and before any starts.
    std::vector<std::function<void(const std::string&)>> sceneLoaded;

    /// Advances asynchronous loads; called by the world once per frame.
    void update();
    /// Swaps in a scene that was built during a frame; called by the world after the frame.
    void commitPending();

private:
    SceneEntry resolve(std::string_view nameOrFile) const;
    /// Ends every asynchronous load still under way as cancelled; their built scenes are freed.
    void        cancelAsyncLoads();
    static void markCancelled(SceneLoad& load);
    void       commit(const SceneEntry& e, std::vector<Object*> roots);

    World&                                   mWorld;
    std::vector<SceneEntry>                  mBuild;
    std::string                              mActiveName;
    int                                      mActiveIndex = -1;
    std::vector<std::shared_ptr<SceneLoad>>  mLoads;
    struct Built {
        SceneEntry                 entry;
        std::vector<Object*>       roots;
        std::shared_ptr<SceneLoad> load;
    };
    std::vector<Built>                       mPending; ///< Built during a frame, swapped in after it.
};

} // namespace engine
