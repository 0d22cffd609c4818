#pragma once
// The soldier battlefield with what squads need: the squad template on the battle manager,
// capture points with spawn nodes, commanders and the game controller, the engine log captured.

#include "SoldierFixture.h"

#include "infantry/Commander.h"
#include "infantry/SquadController.h"
#include "infantry/SquadType.h"

#include "battle/capture/zt_FlagPointMode.h"
#include "infantry/GameController.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <string>
#include <vector>

namespace infantry_test {

class SquadFixture : public SoldierFixture {
protected:
    std::vector<std::string> logLines;

    SquadFixture() {
        engine::log::setEnabled(true);
        engine::log::setSink([this](engine::log::Level, std::string_view line) { logLines.emplace_back(line); });
        holder()->Squad = {"battle_squad", &engine::templateById("battle_squad")};
    }
    ~SquadFixture() override { engine::log::setSink(nullptr); }

    static engine::AssetRef<infantry::SquadType> squadType(const std::string& id) {
        std::string error;
        auto        type = engine::AssetCache<infantry::SquadType>::get(id, error);
        EXPECT_TRUE(type) << error;
        return {id, type};
    }
    /// A squad type made here, registered under `id`.
    static engine::AssetRef<infantry::SquadType> squadType(const std::string& id, const std::vector<std::string>& members) {
        auto type = infantry::SquadType::fromJson({{"Members", members}}, id, "test squad type " + id);
        engine::AssetCache<infantry::SquadType>::put(id, type);
        return {id, type};
    }

    /// A capture point held by `side` (State End), with one spawn node per side on the ground.
    battle::zt_FlagPointMode* addFlag(const std::string& name, const engine::Vec3& position, int side) {
        engine::Object* point = world.createObject(name);
        point->setActive(false);
        point->transform().setPosition(position);
        auto* flag    = point->addComponent<battle::zt_FlagPointMode>();
        flag->State   = battle::FlagState::End;
        flag->NowTeam = side;
        for (int s = 0; s < 2; ++s) {
            engine::Object* node = world.createObject("SpawnNode_" + std::to_string(s), &point->transform());
            node->transform().setPosition(position);
            (s == 0 ? flag->Spawn0 : flag->Spawn1).push_back(node->ref());
        }
        point->setActive(true);
        return flag;
    }

    /// A commander of `side` and `team`, awake with its squad types.
    infantry::Commander* addCommander(int side, infantry::STeam team,
                                      const std::vector<engine::AssetRef<infantry::SquadType>>& types) {
        engine::Object* o = world.createObject(std::string("Commander_") + infantry::teamName(team));
        o->setActive(false);
        auto* c         = o->addComponent<infantry::Commander>();
        c->Relationship = side;
        c->Team         = team;
        c->SquadsConf   = types;
        o->setActive(true);
        return c;
    }

    /// The game controller; it starts every commander on the next frame.
    infantry::GameController* addController() {
        return world.createObject("Game_Controller")->addComponent<infantry::GameController>();
    }

    /// A squad of `type` for `side` fielded by `commander` at `at`, as the commander fields one.
    infantry::SquadController* fieldSquad(infantry::Commander* commander, const engine::AssetRef<infantry::SquadType>& type,
                                          const engine::Vec3& at) {
        engine::Object* o   = world.instantiate(engine::templateById("battle_squad"), at, engine::kIdentityRotation);
        auto*           squad = o->getComponent<infantry::SquadController>();
        squad->SquadInfo    = type;
        squad->Relationship = commander->Relationship;
        squad->Init(at, commander, commander->startRotation, infantry::teamName(commander->Team));
        commander->squads.push_back(squad->ref<infantry::SquadController>());
        frame();
        return squad;
    }

    std::vector<infantry::SoldierHealth*> livingSoldiers(int side) {
        std::vector<infantry::SoldierHealth*> out;
        for (infantry::SoldierHealth* h : world.findAll<infantry::SoldierHealth>())
            if (h->Alive && h->Relationship == side) out.push_back(h);
        return out;
    }
    int logCount(const std::string& text) const {
        return int(std::count_if(logLines.begin(), logLines.end(),
                                 [&text](const std::string& l) { return l.find(text) != std::string::npos; }));
    }
};

} // namespace infantry_test
