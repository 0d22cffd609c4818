// The training log in the settings store: its exact stored form, the caps of its two lists, and
// broken stored text.

#include "BattleFixture.h"

#include "battle/store/UserDataLib.h"
#include "contracts/StoreKeys.h"

namespace battle_test {
namespace {

using battle::TrainingLog;

class TrainingLogStore : public BattleFixture {
protected:
    battle::UserDataLib* lib = spawn<battle::UserDataLib>("UserDataLib");

    // Returns the raw text under the key, so a test can compare the exact stored form without
    // going through the parser it is testing.
    std::string stored() { return store().getString(contracts::keys::kTrainingLogData); }
    void        save(int64_t when, int seconds, int type) { lib->SaveTrainingLogData(TrainingLog{when, seconds, type}, type); }
};

TEST_F(TrainingLogStore, IsStoredAsOneObjectWithTheTargetList) {
    EXPECT_TRUE(lib->GetTrainingLog(1).empty()) << "an absent key is an empty log";
    save(1700000100, 95, 2);
    // Saved second although its type is 1 and its time is the earlier one, so the order expected
    // below cannot come from the order of the calls.
    save(1700000000, 120, 1);
    EXPECT_EQ(stored(), R"({"target":[{"aTime":1700000000,"totalSecond":120,"trainingType":1},)"
                        R"({"aTime":1700000100,"totalSecond":95,"trainingType":2}]})")
        << "driving runs first, then firing runs, members in this order";
    ASSERT_EQ(lib->GetTrainingLog(2).size(), 1u);
    EXPECT_EQ(lib->GetTrainingLog(2)[0].totalSecond, 95);
    // The call without a type counts both courses together: one run of type 1 and one of type 2.
    EXPECT_EQ(lib->TrainingLogData().size(), 2u);
}

TEST_F(TrainingLogStore, FullListsDropNewRunsAndKeepTheOtherList) {
    struct Case {
        int    type;
        int    saved;
        size_t kept;
    } cases[] = {{1, 11, 10}, {2, 21, 20}};
    for (const Case& c : cases) {
        // Emptied between rows, or the runs kept from the first row would count towards the caps
        // in the second.
        store().deleteAll();
        save(1, 1, c.type == 1 ? 2 : 1); // one run of the other course
        for (int i = 0; i < c.saved; ++i) save(1000 + i, i, c.type);
        const auto kept = lib->GetTrainingLog(c.type);
        ASSERT_EQ(kept.size(), c.kept) << "type " << c.type;
        // For type 1, eleven saves carry the times 1000 to 1010. Ten are kept, so the last has
        // time 1000 + 10 - 1 = 1009, and the run at 1010 is the one missing.
        EXPECT_EQ(kept.back().aTime, 1000 + int64_t(c.kept) - 1) << "the oldest runs stay, the newest is dropped";
        EXPECT_EQ(lib->GetTrainingLog(c.type == 1 ? 2 : 1).size(), 1u) << "the other course's run stays";
    }
}

TEST_F(TrainingLogStore, TimesPastTheYear2038AreKeptWhole) {
    // Above 2147483647, the largest signed 32-bit value, so a time narrowed on its way into or out
    // of the store would come back changed.
    const int64_t year2100 = 4102444800;
    save(year2100, 30, 1);
    EXPECT_EQ(lib->GetTrainingLog(1).at(0).aTime, year2100);

    const int64_t seconds = battle::UserDataLib::GetTimeStamp(true);
    const int64_t millis  = battle::UserDataLib::GetTimeStamp(false);
    EXPECT_GT(millis, int64_t(1) << 31) << "milliseconds need 64 bits";
    // The clock is read twice and the first value is in whole seconds, so a fraction is allowed
    // for: 1700000000 s against 1700000000999 ms differs by 0.999.
    EXPECT_NEAR(double(millis) / 1000.0, double(seconds), 1.0);
}

TEST_F(TrainingLogStore, BrokenStoredTextReadsAsEmptyWithOneLogLine) {
    struct Case {
        const char* text;
        const char* mentions;
    } cases[] = {
        {"{not json", "malformed JSON"},
        {R"({"target":[{"aTime":"soon","totalSecond":1,"trainingType":1}]})", "target[0].aTime"},
        {R"({"target":{"aTime":1}})", "target"},
    };
    // The rows break the text at three depths: it does not parse, a member has the wrong type, or
    // an object stands where the list belongs.
    for (const Case& c : cases) {
        store().setString(contracts::keys::kTrainingLogData, c.text);
        logLines.clear();
        EXPECT_TRUE(lib->GetTrainingLog(1).empty()) << c.text;
        ASSERT_EQ(logLines.size(), 1u) << c.text;
        EXPECT_NE(logLines[0].find("TrainingLogData"), std::string::npos) << logLines[0];
        EXPECT_NE(logLines[0].find(c.mentions), std::string::npos) << logLines[0];

        // Reading leaves the broken text in the store, so the save meets it again and logs a line
        // of its own. Clearing here keeps the two counts apart.
        logLines.clear();
        save(5, 6, 1);
        EXPECT_EQ(logLines.size(), 1u) << "a save over broken text warns once and starts a fresh log";
        EXPECT_EQ(stored(), R"({"target":[{"aTime":5,"totalSecond":6,"trainingType":1}]})");
    }
}

} // namespace
} // namespace battle_test
