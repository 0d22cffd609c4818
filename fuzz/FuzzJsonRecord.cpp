// The store's JSON records: the game's own training log and a record with every kind of member.
// Parsing promises never to throw; a failure is a result with a message.

#include "battle/store/TrainingLog.h"
#include "engine/store/JsonRecord.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz_record {

struct Part {
    std::string        name;
    float              weight = 0;
    bool               spare  = false;
    std::vector<int8_t> marks;
};
BOCAGE_JSON_RECORD(Part, name, weight, spare, marks)

struct Assembly {
    uint16_t                       id    = 0;
    double                         scale = 1;
    Part                           main;
    std::vector<Part>              parts;
    std::vector<std::vector<long>> grid;
};
BOCAGE_JSON_RECORD(Assembly, id, scale, main, parts, grid)

} // namespace fuzz_record

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto             log = engine::record::parse<battle::TrainingLogList>(text);
    // What was read writes back and reads again to the same record.
    if (log && engine::record::parse<battle::TrainingLogList>(engine::record::serialize(*log))->target.size() !=
                   log->target.size())
        __builtin_trap();
    if (auto assembly = engine::record::parse<fuzz_record::Assembly>(text))
        if (!engine::record::parse<fuzz_record::Assembly>(engine::record::serialize(*assembly))) __builtin_trap();
    battle::parseTrainingLog(text);
    return 0;
}
