/*
 * Collects the battle's course from two sources: death events arrive through a listener as they
 * are logged, and squad positions are polled at the end of a frame once a sample is due. Both only
 * append, so the indices in mTrackOf stay valid and a squad that is no longer found keeps its
 * route. squadsToDraw then picks from those routes without copying them.
 */
#include "app/BattleMapRecorder.h"

#include "app/BattleMapStyle.h"

#include "engine/core/EventLog.h"
#include "engine/core/World.h"
#include "infantry/SquadController.h"

#include <algorithm>
#include <cmath>

namespace app::battle_map {

namespace {

/// `value` as a finite world point, or false.
bool readPoint(const nlohmann::json& value, engine::Vec3& out) {
    if (!value.is_array() || value.size() != 3) return false;
    for (int i = 0; i < 3; ++i) {
        if (!value[size_t(i)].is_number()) return false;
        out[i] = value[size_t(i)].get<float>();
        if (!std::isfinite(out[i])) return false;
    }
    return true;
}

} // namespace

BattleMapRecorder::BattleMapRecorder() {
    // The callback captures `this`, so it must be removed before the recorder dies, which the
    // destructor does.
    mListener = engine::events::addListener([this](const nlohmann::json& e) {
        if (e.value("type", std::string()) != "soldier_death") return;
        DeathMark mark;
        const auto side = e.find("side");
        const auto position = e.find("position");
        if (side == e.end() || !side->is_number_integer() || position == e.end() || !readPoint(*position, mark.position)) {
            ++mBrokenDeaths;
            return;
        }
        mark.side = side->get<int>();
        mark.time = e.value("t", 0.0);
        mDeaths.push_back(mark);
    });
}

BattleMapRecorder::~BattleMapRecorder() { engine::events::removeListener(mListener); }

void BattleMapRecorder::endFrame(engine::World& world) {
    // The tolerance lets a clock that lands a rounding error short of the mark still count. After
    // a long frame only one sample is taken: at 7 s with the mark at 2 s, the mark moves on to 8
    // s.
    if (world.time().time + 1e-9 < mNextSample) return;
    sampleSquads(world);
    while (mNextSample <= world.time().time + 1e-9) mNextSample += kSampleSeconds;
}

void BattleMapRecorder::sampleSquads(engine::World& world) {
    for (const infantry::SquadController* squad : world.findAll<infantry::SquadController>()) {
        const engine::Object& o = squad->object();
        // The size passed here is the index the new track gets from the push_back below, so the
        // two lines must stay together.
        auto [it, added]        = mTrackOf.try_emplace(o.id(), mSquads.size());
        if (added) mSquads.push_back({o.id(), o.name(), squad->Relationship, {}});
        SquadTrack& track = mSquads[it->second];
        track.side        = squad->Relationship;
        track.points.push_back(o.transform().position());
    }
}

std::vector<const SquadTrack*> squadsToDraw(const std::vector<SquadTrack>& squads) {
    std::vector<const SquadTrack*> byLength;
    for (const SquadTrack& t : squads) byLength.push_back(&t);
    // The result points into `squads`, so it is valid only while that vector lives and does not
    // grow.
    std::stable_sort(byLength.begin(), byLength.end(),
                     [](const SquadTrack* a, const SquadTrack* b) { return a->points.size() > b->points.size(); });
    std::vector<const SquadTrack*> chosen;
    int                            perSide[2] = {0, 0};
    for (const SquadTrack* t : byLength) {
        int& count = perSide[t->side == 1 ? 1 : 0];
        if (count < kSquadsPerSide) {
            chosen.push_back(t);
            ++count;
        }
    }
    return chosen;
}

} // namespace app::battle_map
