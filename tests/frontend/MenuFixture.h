#pragma once
// The real main-menu scene in a world with a 1280 x 720 screen, a build list of its own (the
// menu, a small battlefield, a missing and a broken scene), a fresh settings store, scripted
// fingers that tap widgets by object path, and the event log captured.

#include "support/TempDir.h"
#include "support/WorldFixture.h"

#include "frontend/MainMenu.h"

#include "engine/store/ProcessStore.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace frontend_test {

/// The process's settings store, which the menu reads and writes.
inline engine::store::KeyValueStore& store() { return engine::store::instance(); }

/// Build indices of the fixture's scenes.
enum SceneIndex { kMenuScene = 0, kFieldScene = 1, kMissingScene = 2, kBrokenScene = 3 };

class MenuFixture : public testing_support::WorldFixture {
protected:
    MenuFixture();
    ~MenuFixture() override;

    /// Loads build index 0, the main menu, and runs its first frame.
    void loadMenu();
    frontend::MainMenu* menu() const;

    /// The object at `path` from the scene roots ("Canvas/MainUI/PlayButton"); a test failure when absent.
    engine::Object* at(const std::string& path) const;
    template <typename T>
    T* widget(const std::string& path) const {
        engine::Object* o = at(path);
        return o ? o->getComponent<T>() : nullptr;
    }
    /// Active in the hierarchy: shown.
    bool shown(const std::string& path) const;

    /// A finger down and up again on the centre of a widget, one frame each.
    void tap(const std::string& path);
    /// A finger down and up again at a screen point (pixels from the bottom-left).
    void tapAt(engine::Vec2 point);

    /// Runs frames until `done` holds; the seconds it took, or a negative number after `limit` seconds.
    float runUntil(const std::function<bool()>& done, float limit);

    /// Events of `type` emitted since the fixture began.
    std::vector<nlohmann::json> events(const std::string& type) const;

    std::filesystem::path dir = testing_support::freshTempDir("frontend");

private:
    std::vector<nlohmann::json> mEvents;
    int                         mListener = 0;
};

} // namespace frontend_test
