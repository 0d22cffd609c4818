/*
 * Trigger events keep one list of unit names per side, and a newly listed unit of a side other
 * than the holder makes UpdateFlag choose a direction for the cloth. LateUpdate then moves the
 * cloth frame by frame and calls arrive at either end, where a lowered flag turns round and a
 * raised one hands the point to doTeam. NowTeam therefore names the previous holder until the new
 * flag is up, while doTeam names the side being raised for. Vehicle spawners follow NowTeam on a
 * separate delay.
 */
#include "battle/capture/zt_FlagPointMode.h"

#include "battle/capture/FlagZoneUnit.h"
#include "battle/store/UserDataLib.h"

#include "engine/core/EventLog.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/text/TextService.h"

#include <algorithm>

namespace battle {

BOCAGE_REGISTER(zt_FlagPointMode, contracts::CapturePoint) {
    t.setting("State", &zt_FlagPointMode::State);
    t.setting("NowTeam", &zt_FlagPointMode::NowTeam);
    t.setting("Cloth", &zt_FlagPointMode::Cloth);
    t.setting("Uppoint", &zt_FlagPointMode::Uppoint);
    t.setting("TeamMaterial_0", &zt_FlagPointMode::TeamMaterial_0);
    t.setting("TeamMaterial_1", &zt_FlagPointMode::TeamMaterial_1);
    t.setting("PointName", &zt_FlagPointMode::PointName);
    t.setting("Spawn0", &zt_FlagPointMode::Spawn0);
    t.setting("Spawn1", &zt_FlagPointMode::Spawn1);
    t.setting("Tank0SpawnObj", &zt_FlagPointMode::Tank0SpawnObj);
    t.setting("Tank1SpawnObj", &zt_FlagPointMode::Tank1SpawnObj);
    t.setting("Jet0SpawnObj", &zt_FlagPointMode::Jet0SpawnObj);
    t.setting("Jet1SpawnObj", &zt_FlagPointMode::Jet1SpawnObj);
    t.method("UpdateFlag", &zt_FlagPointMode::UpdateFlag);
    t.method("ChangeFlag", &zt_FlagPointMode::ChangeFlag);
    t.method("SetVC", &zt_FlagPointMode::SetVC);
}

namespace {

constexpr float kBelowTop            = 0.38f;  ///< The raised cloth hangs this far below the top of the pole.
constexpr float kRaiseSpeed          = 1.0f;   ///< Units per second.
constexpr float kLowerSpeed          = 3.0f;   ///< Units per second.
constexpr float kArrivalSqrDistance  = 0.05f;  ///< Squared distance at which the cloth has arrived.
constexpr float kSpawnerSwitchDelay  = 10.0f;  ///< Seconds from a decision to the spawner switch.
constexpr float kPresenceRadius      = 50.0f;  ///< Units around the point searched for units still present.
constexpr const char* kSide0NameKey  = "team_us";
constexpr const char* kSide1NameKey  = "team_jp";

// The boxes must overlap on all three axes; boxes that merely touch count as overlapping.
bool boundsOverlap(const engine::Collider& a, const engine::Collider& b) {
    engine::Vec3 aMin, aMax, bMin, bMax;
    a.worldBounds(aMin, aMax);
    b.worldBounds(bMin, bMax);
    return glm::all(glm::lessThanEqual(aMin, bMax)) && glm::all(glm::lessThanEqual(bMin, aMax));
}

// Unset spawners are skipped, and one already in the wanted state is left alone so that SetActive
// is not repeated on it.
void setActiveIfNeeded(const engine::Ref<engine::Object>& spawner, bool active) {
    engine::Object* o = spawner.get();
    if (o && o->activeSelf() != active) o->setActive(active);
}

} // namespace

// Must read the cloth's position before anything moves it, because that position becomes the
// bottom of the travel.
void zt_FlagPointMode::Start() {
    engine::Object* cloth = Cloth.get();
    if (cloth) FlagPoint = cloth->transform().localPosition();
    NewFlagPoint = engine::Vec3(0.0f);
    if (engine::Object* top = Uppoint.get()) {
        // The top's height as the cloth's parent sees it, so that the two need not be siblings.
        engine::Vec3 topLocal = top->transform().position();
        if (cloth && cloth->transform().parent()) topLocal = cloth->transform().parent()->inverseTransformPoint(topLocal);
        // Only the height comes from the pole: a top at local height 6 gives a raised position at
        // 5.62, straight above the bottom.
        NewFlagPoint = {FlagPoint.x, topLocal.y - kBelowTop, FlagPoint.z};
    }
    // A point that starts out held shows its colour, raised cloth and spawners at once, without a
    // capture notice or the delay.
    if (State == FlagState::End) {
        ChangeFlag(NowTeam);
        if (cloth) cloth->transform().setLocalPosition(NewFlagPoint);
        SetVC();
    }
}

void zt_FlagPointMode::OnTriggerEnter(engine::Collider& other) {
    if (State == FlagState::Locked) return;
    const std::optional<FlagUnit> unit = flagUnitOf(other, true);
    if (!unit) return;
    // Stale names go first, so the duplicate test and the head count in UpdateFlag see only units
    // that are still here.
    purge();
    std::vector<std::string>& list = listOf(unit->side);
    if (std::find(list.begin(), list.end(), unit->name) != list.end()) return; // Already counted: nothing new.
    list.push_back(unit->name);
    // A unit of the side already in NowTeam is counted but starts no decision.
    if (NowTeam != unit->side) UpdateFlag();
}

void zt_FlagPointMode::OnTriggerExit(engine::Collider& other) {
    if (State == FlagState::Locked) return;
    // Accepts dead units too, so that a unit destroyed inside the zone can still be recognised and
    // taken off its list.
    const std::optional<FlagUnit> unit = flagUnitOf(other, false);
    if (!unit) return;
    if (unit->kind != FlagUnitKind::Tank) purge();
    // The leaving collider is left out of the search because its bounds may still overlap the
    // zone. The name goes only if no other collider of the unit remains. Leaving never calls
    // UpdateFlag, so a departure alone does not move the flag.
    if (!present(&other, false).contains(unit->name)) std::erase(listOf(unit->side), unit->name);
    purge();
}

void zt_FlagPointMode::UpdateFlag() {
    if (State == FlagState::Locked) return;
    // Equal numbers keep the last leader: 2 against 1 gives side 0, and 2 against 2 afterwards
    // still gives side 0.
    if (TeamList_0.size() != TeamList_1.size()) doTeam = TeamList_1.size() > TeamList_0.size() ? 1 : 0;
    if (doTeam != 0 && doTeam != 1) return; // Equal numbers and no side has ever led: nothing to raise for.
    if (State == FlagState::End) {
        // State stays End until the cloth reaches the bottom, so a flag on its way down can turn
        // back up here for its holder, keeping its colour.
        if (NowTeam == doTeam) {
            MoveType = kFlagRaising;
        } else {
            oldTeam  = NowTeam;
            MoveType = kFlagLowering;
        }
    } else {
        // No flag is up, so there is nothing to lower; the cloth takes the leader's colour and
        // rises from wherever it is.
        MoveType       = kFlagRaising;
        canChangeColor = true;
    }
    CanMove = true;
    engine::events::emit("flag_move", {{"point", object().name()},
                                       {"move", MoveType == kFlagLowering ? "lower" : "raise"},
                                       {"side", doTeam}});
    startRoutine(SetVCLater(), "SetVC");
}

engine::Routine zt_FlagPointMode::SetVCLater() {
    co_await engine::WaitSeconds(kSpawnerSwitchDelay);
    // Goes by the holder at this moment, not at the decision. On a 5-unit travel, lowering takes
    // about 1.7 s and raising 5 s, so the new side already holds the point when the 10 s are over.
    SetVC();
}

void zt_FlagPointMode::ChangeFlag(int a) {
    if (a != 0 && a != 1) return;
    engine::Object* cloth    = Cloth.get();
    // The search runs through the cloth's children; without a renderer the colour change is
    // silently skipped.
    auto*           renderer = cloth ? cloth->getComponentInChildren<engine::render::MeshRenderer>(true) : nullptr;
    if (renderer) renderer->materialInstance().color = a == 1 ? TeamMaterial_1 : TeamMaterial_0;
}

// When NowTeam is neither 0 nor 1, all four spawners are switched off.
void zt_FlagPointMode::SetVC() {
    const bool side0 = NowTeam == 0, side1 = NowTeam == 1;
    setActiveIfNeeded(Tank0SpawnObj, side0);
    setActiveIfNeeded(Jet0SpawnObj, side0);
    setActiveIfNeeded(Tank1SpawnObj, side1);
    setActiveIfNeeded(Jet1SpawnObj, side1);
}

// Without a cloth nothing ever arrives, so the point cannot change hands.
void zt_FlagPointMode::LateUpdate() {
    engine::Object* cloth = Cloth.get();
    if (!CanMove || !cloth) return;
    engine::Vec3 target;
    if (MoveType == kFlagLowering) {
        target    = FlagPoint;
        MoveSpeed = kLowerSpeed;
    } else {
        // One-shot flag: the recolouring happens on the first raising step only, not on each frame
        // of the climb.
        if (canChangeColor) {
            canChangeColor = false;
            ChangeFlag(doTeam);
        }
        target    = NewFlagPoint;
        MoveSpeed = kRaiseSpeed;
    }
    engine::Transform& t = cloth->transform();
    t.setLocalPosition(engine::math::moveTowards(t.localPosition(), target, MoveSpeed * engine::time().deltaTime));
    // The limit is a squared distance, so the cloth snaps to its target once it is within about
    // 0.22 units.
    if (engine::math::sqrMagnitude(t.localPosition() - target) >= kArrivalSqrDistance) return;
    t.setLocalPosition(target);
    arrive();
}

void zt_FlagPointMode::arrive() {
    // CanMove stays true here, so the next LateUpdate recolours the cloth and starts the climb.
    if (MoveType == kFlagLowering) {
        // At the bottom: the flag now rises in the new side's colour.
        MoveType       = kFlagRaising;
        canChangeColor = true;
        State          = FlagState::Free;
        return;
    }
    CanMove  = false;
    MoveType = kFlagStill;
    State    = FlagState::End;
    // A flag raised again for the side that already holds the point (an enemy evened the
    // numbers, or the holders came back while it was lowered) is no capture.
    const int previous = NowTeam;
    // Ownership changes before the announcement, which reports NowTeam as the new side and runs
    // the store's end check.
    NowTeam            = doTeam;
    if (previous != NowTeam) announceCapture(previous);
}

void zt_FlagPointMode::announceCapture(int previousTeam) {
    // Emitted before the store lookup, so the event is logged even in a scene without a store.
    engine::events::emit("capture",
                         {{"point", object().name()}, {"PointName", PointName}, {"side", NowTeam}, {"previous_side", previousTeam}});
    UserDataLib* lib = UserDataLib::Instance();
    if (!lib) return;
    engine::text::TextService& texts = engine::text::service();
    lib->BuildKillMsg(texts.text(doTeam == 1 ? kSide1NameKey : kSide0NameKey), texts.text(PointName), NowTeam, NowTeam,
                      UserDataLib::kCaptureRecord);
    lib->CKEnd();
}

std::set<std::string> zt_FlagPointMode::present(const engine::Collider* except, bool alive) const {
    // A set, so a unit with several colliders in the zone appears once.
    std::set<std::string> names;
    auto& physics = world().system<engine::PhysicsSystem>();
    for (engine::Collider* c : physics.overlapSphere(transform().position(), kPresenceRadius, engine::LayerMask::all(), true)) {
        if (c == except || !inZone(*c)) continue;
        if (const std::optional<FlagUnit> unit = flagUnitOf(*c, alive)) names.insert(unit->name);
    }
    return names;
}

void zt_FlagPointMode::purge() {
    // One physics query serves both lists. Asking for living units only means that the dead are
    // dropped along with those who left.
    const std::set<std::string> here = present(nullptr, true);
    const auto gone = [&here](const std::string& name) { return !here.contains(name); };
    std::erase_if(TeamList_0, gone);
    std::erase_if(TeamList_1, gone);
}

bool zt_FlagPointMode::inZone(const engine::Collider& c) const {
    // A zone collider is not compared with itself, since it would always overlap its own bounds.
    for (const engine::Collider* zone : object().getComponents<engine::Collider>())
        if (zone != &c && zone->isTrigger && zone->isActiveAndEnabled() && boundsOverlap(*zone, c)) return true;
    return false;
}

int pointsHeldBy(const engine::World& world, int side) {
    const auto points = world.findAll<zt_FlagPointMode>();
    // Goes by NowTeam and not by State, so a point still counts for its old holder while the flag
    // is being lowered or raised for the other side.
    return int(std::count_if(points.begin(), points.end(), [side](const zt_FlagPointMode* p) { return p->NowTeam == side; }));
}

} // namespace battle
