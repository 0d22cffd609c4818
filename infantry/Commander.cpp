/*
 * Leads one side's infantry: fields its squads, passes them targets from the game controller,
 * gathers the enemies they report and decides when artillery may fire. Awake checks the squad
 * types against the side, and one stranger among them bars all fielding. Init must run before the
 * rest takes effect: it starts the delayed fielding, sets the timers and collects the rival
 * commanders. From then on Update runs down the artillery cooldown and calls the strike, leaving
 * the choice to a deployed player on the same side.
 */
#include "infantry/Commander.h"

#include "infantry/SquadController.h"
#include "infantry/SquadType.h"

#include "infantry/GameController.h"
#include "contracts/BattleManager.h"
#include "contracts/CapturePoint.h"
#include "contracts/SideTargets.h"

#include "soldier/PlayerController.h"

#include "engine/core/Content.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

namespace infantry {

BOCAGE_REGISTER(Commander, engine::Component) {
    using C = Commander;
    t.setting("Relationship", &C::Relationship).setting("SquadsConf", &C::SquadsConf);
    t.setting("ReinforceRate", &C::ReinforceRate).setting("ArtilleryCooldownTime", &C::ArtilleryCooldownTime);
    t.setting("ArtilleryDeliveryTime", &C::ArtilleryDeliveryTime);
    t.setting("ArtilleryRoundsMin", &C::ArtilleryRoundsMin).setting("ArtilleryRoundsMax", &C::ArtilleryRoundsMax);
    t.setting("ArtilleryRadius", &C::ArtilleryRadius).setting("PlaneSpawns", &C::PlaneSpawns);
    t.setting("availableBombers", &C::availableBombers).setting("MaxBombers", &C::MaxBombers);
    t.setting("AirplaneReinforceTime", &C::AirplaneReinforceTime).setting("artilleryOrigin", &C::artilleryOrigin);
    t.setting("Team", &C::Team);
    t.method("ArtilleryStrike", &C::ArtilleryStrike).method("SpawnSquads", &C::SpawnSquads);
}

namespace {

constexpr float kFieldingDelay = 3.0f;   ///< Seconds from Init to the first squads.
constexpr float kFacingNorth   = 0.0f;   ///< Heading of the "GER" team's soldiers (degrees about Y).
constexpr float kFacingSouth   = 180.0f; ///< Heading of every other team's soldiers.
constexpr const char* kNoSpawnPointError = "未配置可用复活点 无法进行游戏";

// Indexed by the value of STeam, so the order here has to follow that enum.
constexpr std::array<const char*, 4> kTeamNames{"US", "JP", "USS", "GER"};

/// A random entry of `list`; null for an empty one (no draw is made then).
template <typename T>
const T* randomEntry(const std::vector<T>& list) {
    if (list.empty()) return nullptr;
    return &list[size_t(engine::random::rangeExclusive(0, int(list.size())))];
}

} // namespace

const char* teamName(STeam team) {
    // A negative value turns into a huge index in the cast, so this one comparison catches values
    // off either end.
    const auto index = size_t(team);
    return index < kTeamNames.size() ? kTeamNames[index] : "";
}

void Commander::Awake() {
    // A soldier keeps the side of its template whatever squad fields it, so a squad type of the
    // other side would field enemies under this commander's orders.
    std::map<std::string, int> sideOfTemplate;
    // Goes through the whole list even after a bad type, so that each one gets its own line in the
    // log.
    for (const auto& type : SquadsConf) {
        if (!type) continue;
        std::string strangers;
        for (const engine::TemplateRef& member : type->Members) {
            if (!member.target) continue;
            // Sides are remembered by template id, so a soldier shared by several squad types is
            // examined once. The -1 only holds the place until the side is known.
            auto [known, added] = sideOfTemplate.try_emplace(member.id, -1);
            if (added) {
                // A soldier template that does not build would fail the first time a squad fields
                // it, in the middle of the battle: it is the content error of the scene's load.
                try {
                    known->second = soldierSideOf(world(), *member.target);
                } catch (const engine::ContentError& e) {
                    throw engine::ContentError("commander '" + object().name() + "': squad type '" + type->id + "' (" +
                                               type->file + "): soldier " + member.target->file + ": " + e.what());
                }
            }
            const std::string entry = "'" + member.id + "' (side " + std::to_string(known->second) + ")";
            // The quotes are part of the searched text, so a soldier listed twice is named once,
            // while an id that is merely the beginning of another is not mistaken for it.
            if (known->second != Relationship && strangers.find(entry) == std::string::npos)
                strangers += (strangers.empty() ? "" : ", ") + entry;
        }
        if (strangers.empty()) continue;
        engine::log::error("commander '" + object().name() + "' leads side " + std::to_string(Relationship) +
                           ", but squad type '" + type->id + "' (" + type->file +
                           ") lists soldiers who fight for another side: " + strangers + "; this commander fields no squads");
        mRejectedSquadTypes = true;
    }
}

// The squad count is read here, before the fielding delay, so a later change of BotNum does not
// alter it. The artillery starts on a full cooldown, not ready to fire. Rivals are collected once,
// so a commander created afterwards is not among them. mStarted comes last and opens Update.
void Commander::Init(GameController* gameController) {
    controller = gameController ? gameController->ref<GameController>() : nullptr;
    const contracts::BattleManager* holder = contracts::BattleManager::Instance();
    startRoutine(SpawnRoutine(holder ? holder->BotNum : 0), "SpawnRoutine");
    currentReinforceTime     = engine::random::range(0.0f, ReinforceRate);
    currentAirplaneTime      = engine::random::range(0.0f, AirplaneReinforceTime);
    const float heading      = Team == STeam::GER ? kFacingNorth : kFacingSouth;
    startRotation            = engine::math::euler(0.0f, heading, 0.0f);
    currentArtilleryCooldown = ArtilleryCooldownTime;
    mRivals.clear();
    for (Commander* c : world().findAll<Commander>())
        if (c->Relationship != Relationship) mRivals.push_back(c->ref<Commander>());
    mStarted = true;
}

engine::Routine Commander::SpawnRoutine(int count) {
    co_await engine::WaitSeconds(kFieldingDelay);
    auto bothExist = [this] { return contracts::BattleManager::Instance() && controller; };
    // The delay alone does not guarantee that the battle manager and the controller exist, and
    // SpawnSquads needs the manager for its squad template.
    co_await engine::WaitUntil(bothExist);
    SpawnSquads(count);
}

void Commander::SpawnSquads(int count) {
    if (mRejectedSquadTypes) return;
    contracts::BattleManager* holder = contracts::BattleManager::Instance();
    if (!holder || !holder->Squad) {
        engine::log::error("commander '" + object().name() + "': the battle manager has no squad template");
        return;
    }
    for (int i = 0; i < count; ++i) {
        // Drawn anew for each squad, so several may start from the same point. Without a point, or
        // without a squad type below, this squad is skipped and the loop goes on, so fewer than
        // `count` may be fielded.
        engine::Object* spawn = GetSpawnPos();
        if (!spawn) {
            engine::log::error(kNoSpawnPointError);
            continue;
        }
        const engine::AssetRef<SquadType>* drawn = randomEntry(SquadsConf);
        if (!drawn || !*drawn) {
            engine::log::warning("commander '" + object().name() + "' has no squad type to draw; a squad is not fielded");
            continue;
        }
        const engine::Vec3 at       = spawn->transform().position();
        engine::Object*    squadObj = world().instantiate(*holder->Squad.target, at, engine::kIdentityRotation);
        // The number runs on over later calls and counts only squads that were instantiated, so
        // the names of one commander's squads do not repeat.
        squadObj->setName(object().name() + "_Squad_" + std::to_string(++mSquadsFielded));
        SquadController* squad = squadObj->getComponent<SquadController>();
        if (!squad) {
            engine::log::error("the squad template '" + holder->Squad.id + "' carries no SquadController");
            world().destroy(*squadObj);
            // Gives up on the whole batch, because the remaining squads would be built from the
            // same template.
            return;
        }
        // Type and side are in place before Init runs on the squad.
        squad->SquadInfo    = *drawn;
        squad->Relationship = Relationship;
        squad->Init(at, this, startRotation, teamName(Team));
        // The squad is listed both here and with the controller; RemoveSquad takes it out of both.
        squads.push_back(squad->ref<SquadController>());
        if (GameController* c = controller.get()) c->Squads.push_back(squad->ref<SquadController>());
    }
}

// Pools the spawn points of all flags this side holds and draws one from the pool, so a flag with
// three points has three entries against one for a flag with a single point. Sides other than 0
// and 1 have no list and get null, as does a side that holds no flag.
engine::Object* Commander::GetSpawnPos() {
    std::vector<engine::Object*> points;
    for (const contracts::CapturePoint* flag : world().findAll<contracts::CapturePoint>()) {
        if (flag->NowTeam != Relationship) continue;
        const auto* list = Relationship == 0 ? &flag->Spawn0 : Relationship == 1 ? &flag->Spawn1 : nullptr;
        if (!list) continue;
        for (const auto& node : *list)
            if (engine::Object* o = node.get()) points.push_back(o);
    }
    engine::Object* const* picked = randomEntry(points);
    return picked ? *picked : nullptr;
}

engine::Vec3 Commander::GetNewOrders() {
    GameController* c = controller.get();
    // Without a controller the order is the world origin, which a caller cannot tell from a real
    // target there.
    return c ? c->GetTarget(teamName(Team)) : engine::Vec3(0.0f);
}

// The report replaces the earlier list rather than adding to it, so enemies missing from the
// latest one are forgotten. Objects that are gone, dead or named twice are dropped on the way in.
void Commander::ReportTargets(std::vector<engine::Ref<engine::Object>> list) {
    knownEnemies.clear();
    for (const auto& enemy : list) {
        const engine::Object* o = enemy.get();
        if (!o || contracts::isDead(*o)) continue;
        if (std::find(knownEnemies.begin(), knownEnemies.end(), enemy) == knownEnemies.end()) knownEnemies.push_back(enemy);
    }
    if (currentArtilleryCooldown <= 0 && !knownEnemies.empty()) PurgeTargets();
    if (availableBombers > 0 && !knownEnemies.empty()) {
        PurgeTargets();
        SpawnBomber();
    }
}

void Commander::RemoveSquad(SquadController* squad) {
    // Compares addresses, so the squad must still be reachable through its reference here;
    // references that have already expired are cleared by the purge that follows.
    std::erase_if(squads, [squad](const engine::Ref<SquadController>& s) { return s.get() == squad; });
    PurgeSquadList();
    if (GameController* c = controller.get()) c->ForgetSquad(squad);
}

void Commander::PurgeSquadList() {
    std::erase_if(squads, [](const engine::Ref<SquadController>& s) { return !s; });
}

void Commander::PurgeTargets() {
    // The test for a vanished object has to come first, since isDead needs a live one.
    std::erase_if(knownEnemies, [](const engine::Ref<engine::Object>& e) { return !e || contracts::isDead(*e); });
}

void Commander::SpawnBomber() { --availableBombers; }

void Commander::Update() {
    if (!mStarted) return;
    // The clock stands still while shells are in the air, so the full pause counts from the end of
    // a strike. It may end slightly below zero: 0.01 s left minus a 0.016 s frame gives -0.006,
    // which is why readiness is tested as <= 0.
    if (currentArtilleryCooldown > 0 && shellsInFlight == 0) currentArtilleryCooldown -= engine::time().deltaTime;
    // Taken and cleared before the checks, so a request made while the guns are not ready lapses
    // in this frame instead of firing a surprise strike later.
    const bool requested = std::exchange(artilleryRequested, false);
    // The cheap conditions first, so that the target search runs only when a strike could start
    // this frame, and only once: the strike itself finds no target and does nothing otherwise.
    if (currentArtilleryCooldown > 0 || rivalStruckLately()) return;
    // With a living player in the field the strike waits for his request; once he is dead or not
    // deployed, the commander fires on its own.
    if (playerWaitsToCall() && !requested) return;
    ArtilleryStrike();
}

bool Commander::artilleryReady() const {
    // Holds the same cooldown and rival conditions as Update, which must stay in step with it. The
    // target search stands last so that it runs only when the others pass.
    return mStarted && currentArtilleryCooldown <= 0 && !rivalStruckLately() && !artilleryTargets().empty();
}

bool Commander::playerWaitsToCall() const {
    const contracts::BattleManager* holder = contracts::BattleManager::Instance();
    return holder && holder->PlayerRelationship == Relationship && playerDeployed();
}

// Being deployed is not enough: a player whose controller is inactive or whose health has reached
// 0 does not count, which hands the artillery back to the commander.
bool playerDeployed() {
    const contracts::BattleManager* holder = contracts::BattleManager::Instance();
    const soldier::PlayerController* player = soldier::deployedPlayer(holder);
    return player && player->isActiveAndEnabled() && player->MyHP > 0;
}

} // namespace infantry
