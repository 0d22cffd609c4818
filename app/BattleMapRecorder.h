#pragma once
// What a battle map shows of the battle's course, gathered while it runs: where soldiers died
// (the "soldier_death" events) and where each squad went (its position every 2 s of game time).

#include "engine/core/Subsystem.h"
#include "engine/core/Types.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace app::battle_map {

/// One dead soldier.
struct DeathMark {
    int          side = 0;
    engine::Vec3 position{0.0f}; ///< World, metres.
    double       time = 0;       ///< Game time of the death, seconds.
};

/// The route of one squad object, in the order sampled.
struct SquadTrack {
    uint64_t                  objectId = 0;
    std::string               name;
    int                       side = -1; ///< The squad's `Relationship` at its last sample.
    std::vector<engine::Vec3> points;    ///< World, metres.
};

class BattleMapRecorder : public engine::Subsystem {
public:
    static constexpr double kSampleSeconds = 2.0; ///< Game time between squad samples.

    /// Starts listening to the event stream; reached as world.system<BattleMapRecorder>().
    BattleMapRecorder();
    ~BattleMapRecorder() override;
    BattleMapRecorder(const BattleMapRecorder&)            = delete;
    BattleMapRecorder& operator=(const BattleMapRecorder&) = delete;

    /// Samples every squad when the game clock has passed the next 2 s mark.
    void endFrame(engine::World& world) override;

    const std::vector<DeathMark>&  deaths() const { return mDeaths; }
    const std::vector<SquadTrack>& squads() const { return mSquads; }
    /// Events named "soldier_death" that lacked a side or an [x, y, z] position.
    int brokenDeathEvents() const { return mBrokenDeaths; }

private:
    void sampleSquads(engine::World& world);

    int                                  mListener   = 0;
    double                               mNextSample = 0;
    int                                  mBrokenDeaths = 0;
    std::vector<DeathMark>               mDeaths;
    std::vector<SquadTrack>              mSquads;
    std::unordered_map<uint64_t, size_t> mTrackOf; ///< Object id to its index in mSquads.
};

/// The squads a map draws: per side up to `kSquadsPerSide`, those with the most samples first
/// (the first seen among equals).
std::vector<const SquadTrack*> squadsToDraw(const std::vector<SquadTrack>& squads);

} // namespace app::battle_map
