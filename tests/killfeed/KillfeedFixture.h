#pragma once
// The kill-feed test scene (content/scenes/killfeed_test.json) loaded into a world with a fresh
// settings store in memory and a 1280 x 720 screen. Its two scripted killers are held back so
// that each test makes the kills it needs; the events of the battle are recorded.

#include "support/EventRecorder.h"
#include "support/WorldFixture.h"

#include "battle/manager/CombatAssetHolder.h"
#include "battle/score/ScoreBarTool.h"
#include "battle/store/UserDataLib.h"
#include "contracts/KillMessage.h"
#include "touch/qx_TouchHelper.h"

#include "engine/core/Content.h"
#include "engine/core/EventLog.h"
#include "engine/core/Screen.h"
#include "engine/store/ProcessStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace killfeed_test {

class KillfeedScene : public testing_support::WorldFixture, protected testing_support::EventRecorder {
protected:
    static constexpr const char* kScene = "scenes/killfeed_test.json";

    KillfeedScene() {
        engine::screen::set(1280, 720);
        engine::store::instance().openInMemory();
        world.scenes().loadScene(kScene);
        for (const char* killer : {"/KillerUS", "/KillerRU"}) at(killer)->setActive(false);
    }

    battle::CombatAssetHolder* holder() { return battle::CombatAssetHolder::Instance(); }
    battle::UserDataLib*       settings() { return battle::UserDataLib::Instance(); }
    touch::qx_TouchHelper*     hud() { return touch::qx_TouchHelper::Instance(); }
    battle::ScoreBarTool*      bar() { return battle::ScoreBarTool::Instance(); }

    engine::Object* at(const std::string& path) {
        engine::Object* o = world.findByPath(path);
        EXPECT_NE(o, nullptr) << "no object at " << path;
        return o;
    }
    /// A victim's death under a credited attacker, as every victim reports it.
    void kill(const std::string& attacker, int attackerSide, const std::string& victim, int victimSide,
              const std::string& weapon = "M1903", const std::string& ext = "") {
        contracts::CreateKillMsg(attacker, attackerSide, victim, victimSide, weapon, ext);
    }
};

} // namespace killfeed_test
