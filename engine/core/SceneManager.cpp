/*
 * Resolves a scene name, file or build index to a SceneEntry, builds its objects beside the live
 * scene, then swaps the two in commit. A direct load outside a frame commits at once. A direct
 * load during a frame and a finished asynchronous load wait in mPending until commitPending runs.
 * SceneLoad objects are shared with the caller, who polls them and may hold activation.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Content.h"
#include "engine/core/EventLog.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>

namespace engine {

// Frames an asynchronous load spends before it reports itself ready (progress 0.9).
static constexpr int kAsyncLoadFrames = 3;

// On a ContentError mBuild ends up empty, not half filled. Pointers returned by entry point into
// mBuild, so don't keep them across this call.
bool SceneManager::loadBuildList(const std::string& dir, std::string& error) {
    mBuild.clear();
    const std::string file = dir + "/build.json";
    try {
        nlohmann::json j = readJsonFile(file);
        if (!j.contains("scenes") || !j["scenes"].is_array()) throw ContentError(file + ": expected an array \"scenes\"");
        for (const auto& s : j["scenes"]) {
            if (!s.is_object() || !s.contains("name") || !s.contains("file") || !s["name"].is_string() || !s["file"].is_string())
                throw ContentError(file + ": each scene needs a text \"name\" and \"file\"");
            // The index is the size before the push, so it equals the entry's position, which
            // entry(int) relies on.
            mBuild.push_back(SceneEntry{int(mBuild.size()), s["name"], s["file"]});
        }
    } catch (const ContentError& e) {
        error = e.what();
        mBuild.clear();
        return false;
    }
    return true;
}

const SceneEntry* SceneManager::entry(std::string_view nameOrFile) const {
    for (const auto& e : mBuild)
        if (e.name == nameOrFile || e.file == nameOrFile) return &e;
    return nullptr;
}

const SceneEntry* SceneManager::entry(int index) const {
    return index >= 0 && index < int(mBuild.size()) ? &mBuild[size_t(index)] : nullptr;
}

// A build list match wins over a file on disk. A file gets index -1 and its stem as the name:
// levels/cave.json becomes "cave".
SceneEntry SceneManager::resolve(std::string_view nameOrFile) const {
    if (const SceneEntry* e = entry(nameOrFile)) return *e;
    // Not in the build list: a scene file's path, absolute or inside the content directory.
    std::string path(nameOrFile);
    if (!std::filesystem::exists(path)) path = contentPath(nameOrFile);
    if (!std::filesystem::exists(path))
        throw ContentError("no scene '" + std::string(nameOrFile) + "' in the build list, and no such file");
    std::string name = std::filesystem::path(path).stem().string();
    return SceneEntry{-1, name, path};
}

static std::string filePath(const SceneEntry& e) {
    return std::filesystem::path(e.file).is_absolute() || std::filesystem::exists(e.file) ? e.file : contentPath(e.file);
}

void SceneManager::loadScene(std::string_view nameOrFile) {
    SceneEntry           e     = resolve(nameOrFile);
    std::vector<Object*> roots = buildSceneFile(mWorld, filePath(e)); // throws, leaving the world as it was
    // Committing destroys the current scene, whose objects may be on the call stack during a
    // frame, so the swap is put off until commitPending.
    if (mWorld.inFrame()) mPending.push_back(Built{e, std::move(roots), nullptr});
    else commit(e, std::move(roots));
}

void SceneManager::loadScene(int index) {
    const SceneEntry* e = entry(index);
    if (!e) throw ContentError("no scene with build index " + std::to_string(index));
    loadScene(e->name);
}

std::shared_ptr<SceneLoad> SceneManager::loadSceneAsync(std::string_view nameOrFile) {
    auto load = std::make_shared<SceneLoad>();
    try {
        // Resolving comes before cancelAsyncLoads, so an unknown name returns a failed load and
        // leaves an earlier one running.
        load->mEntry = resolve(nameOrFile);
    } catch (const ContentError& err) {
        load->mError = err.what();
        load->mDone  = true;
        return load;
    }
    cancelAsyncLoads();
    mLoads.push_back(load);
    return load;
}

void SceneManager::markCancelled(SceneLoad& load) {
    load.mDone      = true;
    load.mCancelled = true;
}

void SceneManager::cancelAsyncLoads() {
    for (auto& load : mLoads) markCancelled(*load);
    mLoads.clear();
    // A load built this frame but not yet swapped in is superseded too.
    std::erase_if(mPending, [this](Built& b) {
        // Direct loads carry no SceneLoad and stay queued. The other roots were never adopted by
        // the world, so they are discarded here.
        if (!b.load) return false;
        for (Object* r : b.roots) mWorld.discard(*r);
        markCancelled(*b.load);
        return true;
    });
}

std::shared_ptr<SceneLoad> SceneManager::loadSceneAsync(int index) {
    const SceneEntry* e = entry(index);
    if (!e) {
        auto load    = std::make_shared<SceneLoad>();
        load->mError = "no scene with build index " + std::to_string(index);
        load->mDone  = true;
        return load;
    }
    return loadSceneAsync(e->name);
}

void SceneManager::update() {
    for (size_t i = 0; i < mLoads.size(); ++i) {
        auto& load = mLoads[i];
        // Progress rises by 0.9 / 3 = 0.3 per update. The update that reaches 0.9 still continues,
        // so building waits for a later one.
        if (load->mProgress < 0.9f) {
            load->mProgress = std::min(0.9f, load->mProgress + 0.9f / kAsyncLoadFrames);
            continue;
        }
        if (!load->allowSceneActivation) continue; // held at 0.9
        try {
            std::vector<Object*> roots = buildSceneFile(mWorld, filePath(load->mEntry));
            mPending.push_back(Built{load->mEntry, std::move(roots), load});
        } catch (const ContentError& err) {
            log::error(err.what());
            load->mError = err.what();
            load->mDone  = true;
        }
        // Built or failed, the load leaves the list, and the reference into mLoads is dead from
        // here. At i = 0 the decrement wraps and ++i brings it back to 0.
        mLoads.erase(mLoads.begin() + long(i));
        --i;
    }
}

void SceneManager::commitPending() {
    std::vector<Built> built;
    built.swap(mPending);
    // Only the newest request wins when several loads finish in one frame.
    for (size_t i = 0; i + 1 < built.size(); ++i) {
        for (Object* r : built[i].roots) mWorld.discard(*r);
        if (built[i].load) markCancelled(*built[i].load);
    }
    if (built.empty()) return;
    Built& last = built.back();
    commit(last.entry, std::move(last.roots));
    // Set after commit, so sceneLoaded callbacks still see this load as not done.
    if (last.load) {
        last.load->mProgress = 1.0f;
        last.load->mDone     = true;
    }
}

void SceneManager::commit(const SceneEntry& e, std::vector<Object*> roots) {
    mWorld.destroyScene();
    // The active name and index change before the event and adoptLoaded, so code run by either
    // already sees the new scene as active.
    mActiveName  = e.name;
    mActiveIndex = e.index;
    events::emit("scene", {{"name", e.name}, {"index", e.index}});
    mWorld.adoptLoaded(roots);
    // Loops over a copy, because a callback may add to or remove from sceneLoaded.
    for (auto& callback : std::vector(sceneLoaded)) callback(e.name);
}

} // namespace engine
