// A soldier's generated name and birth year on the real templates, and the checks that refuse
// broken name-table files with the file and the table at fault.

#include "SoldierFixture.h"

#include "infantry/PersonalInformation.h"

#include "support/TempDir.h"

#include "engine/core/LoadContext.h"

#include <algorithm>
#include <fstream>
#include <set>

using infantry::PersonalInformation;
using infantry::PersonalNames;
using nlohmann::json;

namespace {

bool contains(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

struct SideCase {
    // Also serves as the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* templateId;
    bool        german; ///< Side 1 is named from the German tables, every other side from the Soviet ones.
};

/// A soldier of no side: the shared soldier template with the plain body the side templates add.
constexpr const char* kUnsidedSoldier = "class_identity_unsided_soldier";

class PersonalData : public infantry_test::SoldierFixture, public ::testing::WithParamInterface<SideCase> {
protected:
    // Runs before each test body, so the unsided template exists by the time a case spawns a
    // soldier from it by its id.
    PersonalData() {
        engine::defineTemplate(kUnsidedSoldier, {{"template", "infantry_soldier"},
                                                 {"children", {{{"template", "infantry_soldier_body"}, {"name", "Body"}}}}});
    }
};

TEST_P(PersonalData, NamesComeFromTheSidesTablesAndYearsFrom1900To1926) {
    constexpr int         kSoldiers = 6;
    std::set<std::string> names;
    for (int i = 0; i < kSoldiers; ++i) {
        // Placed 2 m apart along x, so the soldiers do not stand inside one another.
        engine::Object* soldier = spawnSoldier(GetParam().templateId, {float(i) * 2, 0, 0});
        const auto*     info    = soldier->getComponent<PersonalInformation>();
        ASSERT_NE(info, nullptr);
        // Splits at the first space: a first name must not contain one, while a last name may.
        const size_t space = info->Name.find(' ');
        ASSERT_NE(space, std::string::npos) << info->Name;
        const std::string first = info->Name.substr(0, space), last = info->Name.substr(space + 1);
        // The tables are taken from the soldier's own component, so the name is checked against
        // the very lists it refers to.
        ASSERT_NE(info->nameTables.get(), nullptr);
        const PersonalNames& tables = *info->nameTables.get();
        EXPECT_TRUE(contains(GetParam().german ? tables.germanFirstNames : tables.sovietFirstNames, first)) << info->Name;
        EXPECT_TRUE(contains(GetParam().german ? tables.germanLastNames : tables.sovietLastNames, last)) << info->Name;
        EXPECT_GE(info->Year, 1900);
        EXPECT_LE(info->Year, 1926);
        names.insert(info->Name);
    }
    // Repeated names are allowed; the test fails only if all six soldiers share one.
    EXPECT_GT(names.size(), 1u) << "every soldier got the same name";
}

// The ids can mislead: infantry_us_rifleman is named from the Soviet tables and
// infantry_ru_machinegunner from the German ones. The unsided soldier shows that the Soviet tables
// are also what a soldier without a side gets.
INSTANTIATE_TEST_SUITE_P(Sides, PersonalData,
                         ::testing::Values(SideCase{"infantry_us_rifleman", false}, SideCase{"infantry_ru_machinegunner", true},
                                           SideCase{kUnsidedSoldier, false}),
                         [](const auto& p) { return std::string(p.param.templateId); });

struct BrokenTables {
    const char* name;
    // A plain function pointer, so the lambdas given for it cannot capture anything.
    void (*spoil)(json&);
    // Text that must occur somewhere in the error message, not the whole message.
    const char* complaint;
};

class NameTableFile : public ::testing::TestWithParam<BrokenTables> {};

TEST_P(NameTableFile, IsRefusedNamingTheFileAndTheTable) {
    json tables = engine::readJsonFile(engine::contentPath("tables/personal_names.json"));
    // Proves that the shipped tables load before they are spoiled, so a later refusal can only
    // come from the one change made to them.
    ASSERT_NO_THROW(PersonalNames::fromJson(tables, "shipped"));
    GetParam().spoil(tables);
    const std::string file = (testing_support::freshTempDir("names") / "names.json").string();
    // The stream is a temporary that closes at the end of this statement, so the file is fully
    // written before it is read back.
    std::ofstream(file) << tables.dump();
    try {
        PersonalNames::fromFile(file);
        // Reached only if loading raised nothing. An exception of another type is not caught below
        // and fails the test as well.
        FAIL() << "the tables were accepted";
    } catch (const engine::ContentError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(file), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().complaint), std::string::npos) << message;
    }
}

// Each case makes one change to good tables. Removing one of 20 names or adding one to 18 gives 19
// both times, so each table is held to its own exact length. Entries are counted from 0, so entry
// 3 is the fourth. A file that is no object has no table to blame, so only the top level is named.
INSTANTIATE_TEST_SUITE_P(
    Faults, NameTableFile,
    ::testing::Values(BrokenTables{"Missing", [](json& j) { j.erase("germanLastNames"); }, "table 'germanLastNames': missing"},
                      BrokenTables{"TooShort", [](json& j) { j["sovietLastNames"].erase(0); },
                                   "table 'sovietLastNames': expected 20 names, found 19"},
                      BrokenTables{"TooLong", [](json& j) { j["germanFirstNames"].push_back("Fritz"); },
                                   "table 'germanFirstNames': expected 18 names, found 19"},
                      BrokenTables{"NotAText", [](json& j) { j["sovietFirstNames"][3] = 7; },
                                   "table 'sovietFirstNames' entry 3: expected a non-empty text"},
                      BrokenTables{"NotAnArray", [](json& j) { j["germanLastNames"] = "Braun"; },
                                   "table 'germanLastNames': expected an array"},
                      BrokenTables{"NotAnObject", [](json& j) { j = json::array(); }, "top level"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(NameTableAsset, ATemplateNamingAMissingTableFailsItsLoadNamingTheField) {
    engine::World world;
    // Defining the template succeeds even though its table does not exist; the error comes only
    // when an object is built from it, which is why this line stands outside the try block.
    const engine::Template& broken = engine::defineTemplate(
        "infantry_test_nameless", {{"name", "Nameless"}, {"components", {{{"type", "PersonalInformation"}, {"nameTables", "no_such_names"}}}}});
    try {
        world.instantiate(broken);
        FAIL() << "the template was built";
    } catch (const engine::ContentError& e) {
        const std::string message = e.what();
        // The message has to give both the component's field and the file looked for, which is the
        // table's name with .json added.
        EXPECT_NE(message.find("PersonalInformation.nameTables"), std::string::npos) << message;
        EXPECT_NE(message.find("no_such_names.json"), std::string::npos) << message;
    }
}

} // namespace
