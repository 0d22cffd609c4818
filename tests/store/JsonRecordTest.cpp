// Records to JSON text and back: member order, nesting, vectors, and errors that name the
// offending member instead of throwing.

#include "engine/store/JsonRecord.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace game {

struct TrainingLog {
    int64_t aTime        = 0;
    int     totalSecond  = 0;
    int     trainingType = 0;
};
// The listed names become the JSON keys. Renaming a member changes the stored text, and a log
// written under the old name would then load with that member's default.
BOCAGE_JSON_RECORD(TrainingLog, aTime, totalSecond, trainingType)

struct TrainingLogs {
    std::vector<TrainingLog> target;
};
BOCAGE_JSON_RECORD(TrainingLogs, target)

struct Loadout {
    // Defaults other than zero or empty show whether a missing member was left alone or cleared.
    std::string       weapon = "rifle";
    // Holds 0 to 255, which sets the range accepted on reading, and is written as a number rather
    // than a character.
    uint8_t           grenades = 2;
    float             accuracy = 0.5f;
    double            reach    = 0;
    bool              scoped   = false;
    // std::vector<bool> packs its bits and hands out proxies instead of bool references, so
    // reading into it is a case apart from the other vectors.
    std::vector<bool> slots;
};
BOCAGE_JSON_RECORD(Loadout, weapon, grenades, accuracy, reach, scoped, slots)

struct Squad {
    std::string              name;
    std::vector<Loadout>     members;
    std::vector<int>         ranks;
    std::vector<std::string> callsigns;
    Loadout                  spare;
};
BOCAGE_JSON_RECORD(Squad, name, members, ranks, callsigns, spare)

} // namespace game

namespace {

using engine::record::parse;
using engine::record::serialize;

// The whole text is compared, which fixes key order and the absence of spaces. An empty vector is
// written as [] rather than left out.
TEST(JsonRecord, WritesTheGamesTrainingLogExactly) {
    game::TrainingLogs logs{{{1700000000, 95, 1}}};
    EXPECT_EQ(serialize(logs), R"({"target":[{"aTime":1700000000,"totalSecond":95,"trainingType":1}]})");
    EXPECT_EQ(serialize(game::TrainingLogs{}), R"({"target":[]})");
}

TEST(JsonRecord, RoundTripsNestedRecordsAndVectors) {
    game::Squad squad;
    // Quotes and a line break need escaping, and the Chinese characters take several bytes each in
    // UTF-8.
    squad.name      = "Able \"1\" 中队\n";
    // 1e300 fits a double but not a float. The second member is left at its defaults, hence the
    // "rifle" expected below.
    squad.members   = {{"carbine", 0, 0.1f, 1e300, true, {true, false, true}}, {}};
    squad.ranks     = {-3, 0, 2147483647};
    squad.callsigns = {"", "Baker"};
    // 255 is the top of the grenades range. Since -0.0 equals 0.0 under ==, a lost sign could show
    // only in the text comparison at the end.
    squad.spare     = {"mortar", 255, -2.5f, -0.0, false, {}};

    const std::string text = serialize(squad);
    // Widened to double, 0.1f would be written as 0.10000000149011612; 0.1 is the shortest text
    // that reads back as the same float.
    EXPECT_NE(text.find(R"("accuracy":0.1,)"), std::string::npos) << "floats are written at their own precision: " << text;

    auto back = parse<game::Squad>(text);
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(back->name, squad.name);
    ASSERT_EQ(back->members.size(), 2u);
    EXPECT_EQ(back->members[0].weapon, "carbine");
    EXPECT_EQ(back->members[0].accuracy, 0.1f);
    EXPECT_EQ(back->members[0].reach, 1e300);
    EXPECT_TRUE(back->members[0].scoped);
    EXPECT_EQ(back->members[0].slots, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(back->members[1].weapon, "rifle");
    EXPECT_EQ(back->ranks, squad.ranks);
    EXPECT_EQ(back->callsigns, squad.callsigns);
    EXPECT_EQ(back->spare.grenades, 255);
    EXPECT_EQ(back->spare.accuracy, -2.5f);
    // Writing the result again also covers the members not compared one by one, such as the
    // spare's weapon and reach.
    EXPECT_EQ(serialize(*back), text);
}

// The rifle and the 2 grenades come from the struct's own initializers; the unknown "bayonet" is
// skipped without an error.
TEST(JsonRecord, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    auto loadout = parse<game::Loadout>(R"({"scoped":true,"bayonet":"yes","slots":[]})");
    ASSERT_TRUE(loadout) << loadout.error();
    EXPECT_EQ(loadout->weapon, "rifle");
    EXPECT_EQ(loadout->grenades, 2);
    EXPECT_TRUE(loadout->scoped);
}

TEST(JsonRecord, BadInputGivesAnErrorNamingWhereAndWhat) {
    struct Case {
        std::string text;
        const char* error; ///< Part of the message.
    };
    // A stored training log nested 80,000 deep is refused before it is parsed.
    const std::string deep = R"({"target":)" + std::string(80000, '[') + std::string(80000, ']') + "}";
    // In the deep row the outer object is level 1 and its ten characters put the first bracket,
    // level 2, at column 11. Level n thus opens at column n + 9, and level 257, the first one too
    // many, at 266. The later rows show that values are not coerced: "95" is not converted, 9.5 is
    // not cut to 9, and null does not count as missing.
    const Case cases[] = {
        {"", "malformed JSON"},
        {deep, "malformed JSON: line 1, column 266: arrays and objects nest deeper than 256 levels"},
        {R"({"target":[{"aTime":1e400}]})", "malformed JSON: [json.exception.out_of_range.406] number overflow"},
        {R"({"target":[{"aTime":1,)", "malformed JSON"},
        {R"({"target":[{"aTime":1}] trailing)", "malformed JSON"},
        {"[1,2]", "document: expected an object, got array"},
        {"null", "document: expected an object, got null"},
        {R"({"target":{"aTime":1}})", "target: expected an array, got object"},
        {R"({"target":[{"aTime":1},7]})", "target[1]: expected an object, got number 7"},
        {R"({"target":[{"totalSecond":"95"}]})", R"(target[0].totalSecond: expected a whole number, got string "95")"},
        {R"({"target":[{"totalSecond":9.5}]})", "target[0].totalSecond: expected a whole number, got number 9.5"},
        {R"({"target":[{"totalSecond":3000000000}]})", "target[0].totalSecond: expected a whole number in range"},
        {R"({"target":[{"trainingType":null}]})", "target[0].trainingType: expected a whole number, got null"},
    };
    for (const Case& c : cases) {
        auto result = parse<game::TrainingLogs>(c.text);
        EXPECT_FALSE(result) << c.text;
        // The expected text need only occur somewhere in the message. The input is cut to 80
        // characters because the deep row runs to over 160,000.
        EXPECT_NE(result.error().find(c.error), std::string::npos) << c.text.substr(0, 80) << " gave: " << result.error();
    }

    // -1 and 256 lie just outside the range of grenades, and 1e300 is a valid double but too large
    // for the float accuracy.
    const Case loadoutCases[] = {
        {R"({"grenades":-1})", "grenades: expected a whole number in range"},
        {R"({"grenades":256})", "grenades: expected a whole number in range"},
        {R"({"scoped":1})", "scoped: expected true or false, got number 1"},
        {R"({"slots":[true,"no"]})", R"(slots[1]: expected true or false, got string "no")"},
        {R"({"accuracy":1e300})", "accuracy: expected a number in range"},
        {R"({"weapon":["rifle"]})", "weapon: expected a string, got array"},
    };
    for (const Case& c : loadoutCases) {
        auto result = parse<game::Loadout>(c.text);
        EXPECT_FALSE(result) << c.text;
        EXPECT_NE(result.error().find(c.error), std::string::npos) << c.text << " gave: " << result.error();
    }
}

TEST(JsonRecord, NestedErrorsNameTheFullPath) {
    // Indexes count from zero. The empty first member and the false in slot 0 are both valid, so
    // the path must point past them to the second entry of each array.
    auto result = parse<game::Squad>(R"({"members":[{},{"slots":[false,0]}]})");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error(), "members[1].slots[1]: expected true or false, got number 0");
}

TEST(JsonRecord, InvalidUtf8IsReplacedRatherThanThrown) {
    game::Loadout loadout;
    // The byte 0xff cannot occur in valid UTF-8. It comes back as the three bytes of U+FFFD, the
    // replacement character, so such a string does not survive the round trip unchanged.
    loadout.weapon = "bad \xff byte";
    std::string text;
    ASSERT_NO_THROW(text = serialize(loadout));
    auto back = parse<game::Loadout>(text);
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(back->weapon, "bad \xEF\xBF\xBD byte");
}

} // namespace
