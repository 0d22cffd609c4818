/*
 * Converts the training log between its stored text and records. Nothing is kept between calls:
 * reading, filtering and adding each parse the whole text again, and adding returns new text that
 * the caller must store.
 */
#include "battle/store/TrainingLog.h"

#include "contracts/StoreKeys.h"

#include "engine/core/Log.h"

namespace battle {

std::vector<TrainingLog> parseTrainingLog(std::string_view stored) {
    if (stored.empty()) return {};
    auto parsed = engine::record::parse<TrainingLogList>(stored);
    if (!parsed) {
        engine::log::warning("settings key '" + std::string(contracts::keys::kTrainingLogData) +
                             "' holds no training log, reading it as empty: " + parsed.error());
        return {};
    }
    return std::move(parsed->target);
}

std::vector<TrainingLog> trainingLogOfType(std::string_view stored, int type) {
    std::vector<TrainingLog> out;
    for (const TrainingLog& r : parseTrainingLog(stored))
        if (r.trainingType == type) out.push_back(r);
    return out;
}

std::string addTrainingLog(std::string_view stored, const TrainingLog& record, int type) {
    const std::vector<TrainingLog> all = parseTrainingLog(stored);
    TrainingLogList                kept;
    std::vector<TrainingLog>       firing;
    // Splitting by course lets each list have its own cap and puts driving runs first; records of
    // any other type are left out of the new text.
    for (const TrainingLog& r : all) {
        if (r.trainingType == kDrivingCourse) kept.target.push_back(r);
        else if (r.trainingType == kFiringCourse) firing.push_back(r);
    }
    // The list is picked by `type`, but later reads go by the record's own trainingType, so
    // callers must pass matching values.
    if (type == kFiringCourse && firing.size() < kMaxFiringRecords) firing.push_back(record);
    if (type == kDrivingCourse && kept.target.size() < kMaxDrivingRecords) kept.target.push_back(record);
    kept.target.insert(kept.target.end(), firing.begin(), firing.end());
    return engine::record::serialize(kept);
}

} // namespace battle
