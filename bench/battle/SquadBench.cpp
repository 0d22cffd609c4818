// Cost of a squad's orders: the formation check and the movement update (enemy list, objective
// refresh with its ground test and navmesh search, the leader's order) of squads of five real
// soldiers on a real navmesh. Target: under 50 µs per squad, so 16 squads take under 1 ms.

#include "infantry/Commander.h"
#include "infantry/SquadController.h"
#include "infantry/SquadType.h"

#include "battle/capture/zt_FlagPointMode.h"
#include "battle/manager/CombatAssetHolder.h"
#include "infantry/GameController.h"

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/store/ProcessStore.h"

#include <benchmark/benchmark.h>

namespace {

constexpr float kGround = 400; ///< Metres on each side.

/// A flat battlefield with a navmesh, the battle manager, one capture point of each side and a
/// commander per side, each with `squads` squads fielded.
struct Battlefield {
    engine::World                          world;
    std::vector<infantry::SquadController*> squads;

    explicit Battlefield(int squadsPerSide) {
        engine::log::setSink([](engine::log::Level, std::string_view) {}); // The small ground misses some ground tests.
        engine::store::instance().openInMemory();
        engine::random::seed(7);
        engine::Object* ground = world.createObject("Ground");
        ground->transform().setPosition({0, -0.5f, 0});
        ground->addComponent<engine::BoxCollider>()->size = {kGround, 1, kGround};
        auto* surface     = world.createObject("Navigation")->addComponent<engine::nav::NavMeshSurface>();
        surface->useCache = false;
        auto* holder      = world.createObject("BattleManager")->addComponent<battle::CombatAssetHolder>();
        holder->TerrainMask = engine::LayerMask::of({0});
        auto* controller  = world.createObject("Game_Controller")->addComponent<infantry::GameController>();
        world.step(1.0f / 60);
        controller->gerSpawn = {0, 0, -100};
        controller->sovSpawn = {0, 0, 100};
        for (int side = 0; side < 2; ++side) {
            auto* flag    = world.createObject("Point")->addComponent<battle::zt_FlagPointMode>();
            flag->NowTeam = -1;
            flag->transform().setPosition({side ? 80.0f : -80.0f, 0, 0});
            auto* c         = world.createObject("Commander")->addComponent<infantry::Commander>();
            c->Relationship = side;
            c->Team         = side ? infantry::STeam::GER : infantry::STeam::US;
            c->controller   = controller->ref<infantry::GameController>();
            std::string error;
            const std::string typeId = side ? "ru_rifle_squad" : "us_rifle_squad";
            const engine::AssetRef<infantry::SquadType> type{typeId, engine::AssetCache<infantry::SquadType>::get(typeId, error)};
            for (int i = 0; i < squadsPerSide; ++i) {
                const engine::Vec3 at{float(i * 20 - 70), 0, side ? 120.0f : -120.0f};
                engine::Object* o  = world.instantiate(engine::templateById("battle_squad"), at, engine::kIdentityRotation);
                auto*           squad = o->getComponent<infantry::SquadController>();
                squad->SquadInfo      = type;
                squad->Relationship   = side;
                squad->Init(at, c, c->startRotation, infantry::teamName(c->Team));
                squads.push_back(squad);
            }
        }
        world.step(1.0f / 60);
    }
    ~Battlefield() { engine::log::setSink(nullptr); }
};

void SquadOrders(benchmark::State& state) {
    Battlefield field(int(state.range(0)));
    for (auto _ : state) {
        for (infantry::SquadController* squad : field.squads) {
            squad->currentFormationTime = 0;
            squad->currentMoveTime      = 0;
            squad->Update();
        }
    }
    state.counters["per_squad"] = benchmark::Counter(state.iterations() * double(field.squads.size()),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(SquadOrders)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);

} // namespace
