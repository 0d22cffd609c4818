#pragma once
// The training log kept in the settings store under "TrainingLogData": the runs of the driving
// course (type 1) and of the firing course (type 2), each list capped.

#include "engine/store/JsonRecord.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace battle {

/// One finished training run.
struct TrainingLog {
    int64_t aTime        = 0; ///< Unix time in whole seconds when the run ended.
    int     totalSecond  = 0; ///< Seconds the run took, or the whole allowance when it failed.
    int     trainingType = 0; ///< 1 driving course, 2 firing course.
};
BOCAGE_JSON_RECORD(TrainingLog, aTime, totalSecond, trainingType)

/// The stored form: an object whose one member `target` holds every record.
struct TrainingLogList {
    std::vector<TrainingLog> target;
};
BOCAGE_JSON_RECORD(TrainingLogList, target)

inline constexpr int    kDrivingCourse      = 1;
inline constexpr int    kFiringCourse       = 2;
inline constexpr size_t kMaxDrivingRecords  = 10; ///< Type-1 records kept; later ones are dropped.
inline constexpr size_t kMaxFiringRecords   = 20; ///< Type-2 records kept; later ones are dropped.

/// The records of the stored text; an empty text is an empty log, and a malformed one too
/// (after one warning in the engine log naming what is wrong).
std::vector<TrainingLog> parseTrainingLog(std::string_view stored);
/// The stored records of one type, in stored order.
std::vector<TrainingLog> trainingLogOfType(std::string_view stored, int type);
/// The stored text after saving `record` as a run of `type`: the type-1 list, then the type-2
/// list, with the record appended to its list unless that list is full.
std::string addTrainingLog(std::string_view stored, const TrainingLog& record, int type);

} // namespace battle
