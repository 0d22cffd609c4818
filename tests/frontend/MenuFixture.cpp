/*
 * Prepares the surroundings of a menu test and then drives the menu as a player would. The
 * constructor resets screen, store and input type, starts capturing events and writes the scene
 * files and build list; the destructor undoes the capture and deletes the directory. A test calls
 * loadMenu() before it looks up menu widgets. Lookups go through at(), taps become touches with a
 * frame after each, and captured events gather in mEvents, from which events() picks by type.
 */
#include "MenuFixture.h"

#include "armour/input/General_Settings_CS.h"

#include "engine/core/Content.h"
#include "engine/core/EventLog.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/store/ProcessStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <fstream>

namespace frontend_test {

using nlohmann::json;

namespace {

constexpr int kWidth = 1280, kHeight = 720;

// The stream is a temporary, so the file is flushed and closed when the statement ends and can be
// read straight away.
void writeJson(const std::filesystem::path& file, const json& doc) { std::ofstream(file) << doc.dump(2); }

/// A battlefield stand-in: a marker object and a HUD with a frame-rate counter.
json fieldScene() {
    return {{"name", "Field"},
            {"objects",
             {{{"name", "Battlefield"}},
              {{"name", "HUD"},
               {"components", {{{"type", "RectTransform"}}, {{"type", "Canvas"}}}},
               {"children",
                {{{"name", "FpsLabel"},
                  {"components",
                   {{{"type", "RectTransform"}, {"anchorMin", {1, 1}}, {"anchorMax", {1, 1}}, {"sizeDelta", {120, 30}}},
                    {{"type", "Text"}, {"text", "-- FPS"}},
                    {{"type", "FPS_Counter_CS"}}}}}}}}}}};
}

} // namespace

MenuFixture::MenuFixture() {
    engine::screen::set(kWidth, kHeight);
    engine::store::instance().deleteAll();
    armour::General_Settings_CS::Input_Type = 1;
    mListener = engine::events::addListener([this](const json& e) { mEvents.push_back(e); });

    writeJson(dir / "field.json", fieldScene());
    writeJson(dir / "broken.json",
              {{"name", "Broken"}, {"objects", {{{"name", "Wreck"}, {"components", {{{"type", "NoSuchComponent"}}}}}}}});
    // The order of the entries sets the build indices and must match SceneIndex. missing.json is
    // listed but not written, so that loading index 2 fails on the file.
    writeJson(dir / "build.json",
              {{"scenes",
                {{{"name", "MainMenu"}, {"file", engine::contentPath("scenes/main_menu.json")}},
                 {{"name", "Field"}, {"file", (dir / "field.json").string()}},
                 {{"name", "Missing"}, {"file", (dir / "missing.json").string()}},
                 {{"name", "Broken"}, {"file", (dir / "broken.json").string()}}}}});
    std::string error;
    EXPECT_TRUE(world.scenes().loadBuildList(dir.string(), error)) << error;
}

MenuFixture::~MenuFixture() {
    // The listener captures this and writes to mEvents, so it has to go before the members are
    // destroyed.
    engine::events::removeListener(mListener);
    std::filesystem::remove_all(dir);
}

void MenuFixture::loadMenu() {
    world.scenes().loadScene(kMenuScene);
    frame();
}

frontend::MainMenu* MenuFixture::menu() const { return world.findFirst<frontend::MainMenu>(); }

engine::Object* MenuFixture::at(const std::string& path) const {
    engine::Object* o = world.findByPath(path);
    if (!o) ADD_FAILURE() << "no object at " << path;
    return o;
}

// An absent object counts as hidden, but at() has already recorded a failure for it.
bool MenuFixture::shown(const std::string& path) const {
    engine::Object* o = at(path);
    return o && o->activeInHierarchy();
}

void MenuFixture::tap(const std::string& path) {
    // Layout runs first so that the rectangle read below is up to date. A failed assertion returns
    // from tap() only; the calling test goes on.
    engine::ui::UiSystem::of(world).layout();
    auto* rect = widget<engine::ui::RectTransform>(path);
    ASSERT_NE(rect, nullptr) << path << " is no widget";
    ASSERT_TRUE(rect->object().activeInHierarchy()) << path << " is not shown";
    tapAt(rect->screenRect().center());
}

void MenuFixture::tapAt(engine::Vec2 point) {
    auto& input = world.system<engine::input::InputSystem>();
    input.scripted().touchDown(0, point);
    frame();
    input.scripted().touchUp(0);
    frame();
}

// The condition is tested before the limit, so one that already holds gives 0, and one met on the
// last frame still counts. Unscaled time keeps the limit working when the game is paused.
float MenuFixture::runUntil(const std::function<bool()>& done, float limit) {
    const double start = world.time().unscaledTime;
    while (!done()) {
        if (world.time().unscaledTime - start > limit) return -1;
        frame();
    }
    return float(world.time().unscaledTime - start);
}

std::vector<json> MenuFixture::events(const std::string& type) const {
    std::vector<json> out;
    for (const json& e : mEvents)
        if (e.value("type", "") == type) out.push_back(e);
    return out;
}

} // namespace frontend_test
