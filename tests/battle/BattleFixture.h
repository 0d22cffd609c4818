#pragma once
// Worlds for the battle tests: a 1280 x 720 screen, a fresh settings store in memory, the
// engine log on and captured, scripted fingers, and the Farmland scene loaded by build index.

#include "support/WorldFixture.h"

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/store/ProcessStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace battle_test {

class BattleFixture : public testing_support::WorldFixture {
protected:
    static constexpr int kWidth = 1280, kHeight = 720;

    std::vector<std::string> logLines;

    BattleFixture() {
        engine::screen::set(kWidth, kHeight);
        engine::store::instance().openInMemory();
        engine::log::setEnabled(true);
        engine::log::setSink([this](engine::log::Level, std::string_view line) { logLines.emplace_back(line); });
    }
    ~BattleFixture() override { engine::log::setSink(nullptr); }

    engine::store::KeyValueStore& store() { return engine::store::instance(); }
    engine::input::InputSystem&   input() { return world.system<engine::input::InputSystem>(); }

    /// Loads a scene of the build list by index, as the menu does.
    void loadScene(int index) {
        std::string error;
        ASSERT_TRUE(world.scenes().loadBuildList(engine::contentDir(), error)) << error;
        world.scenes().loadScene(index);
    }

    engine::Object* at(const std::string& path) {
        engine::Object* o = world.findByPath(path);
        EXPECT_NE(o, nullptr) << "no object at " << path;
        return o;
    }
    /// Centre of a widget on screen, in pixels from the bottom-left.
    engine::Vec2 centreOf(const std::string& path) {
        engine::Object* o = at(path);
        auto*           r = o ? o->getComponent<engine::ui::RectTransform>() : nullptr;
        return r ? r->screenRect().center() : engine::Vec2(-1.0f);
    }
    /// A finger taps the widget at `path`: down one frame, up the next.
    void tap(const std::string& path) { tapAt(centreOf(path)); }
    void tapAt(engine::Vec2 point) {
        input().scripted().touchDown(0, point);
        frame();
        input().scripted().touchUp(0);
        frame();
    }
};

} // namespace battle_test
