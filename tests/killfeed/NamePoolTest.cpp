// Unit display names: the shipped table, the pool rule that hands names out and takes them back
// 5 s after a death, and the errors a broken table gives.

#include "KillfeedFixture.h"

#include "contracts/NamePool.h"

#include "engine/core/LoadContext.h"

#include <algorithm>
#include <array>
#include <set>

namespace killfeed_test {
namespace {

using contracts::NameTable;

// A failed load is recorded with the loader's message but does not end the test, and the null
// pointer is passed on, so a test has to assert the table before reading its names.
std::shared_ptr<NameTable> shippedTable() {
    std::string error;
    auto        table = engine::AssetCache<NameTable>::get(contracts::kUnitNamesTable, error);
    EXPECT_TRUE(table) << error;
    return table;
}

/// The code points of a UTF-8 name.
std::vector<uint32_t> codePoints(const std::string& s) {
    std::vector<uint32_t> out;
    // Each pass consumes one whole character. The text must be complete, valid UTF-8, because the
    // lead byte alone decides how many bytes are read.
    for (size_t i = 0; i < s.size();) {
        const auto lead  = uint8_t(s[i]);
        // The lead byte gives the number of continuation bytes: none below 0x80, one below 0xE0,
        // two below 0xF0, otherwise three.
        const int  extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        // The mask strips the length bits from the lead byte, and each later byte adds six bits. И
        // is D0 98: one extra byte, 0xD0 & 0x1F = 0x10, then (0x10 << 6) | 0x18 = 0x418.
        uint32_t   c     = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) c = (c << 6) | (uint8_t(s[i + size_t(k)]) & 0x3F);
        out.push_back(c);
        i += size_t(extra) + 1;
    }
    return out;
}

/// Letters only Vietnamese writes among the Latin scripts: ă, đ, ĩ, ũ, ơ, ư and the letters with two marks.
bool vietnameseLetter(uint32_t c) {
    constexpr std::array<uint32_t, 12> kLetters{0x102, 0x103, 0x110, 0x111, 0x128, 0x129, 0x168, 0x169, 0x1A0, 0x1A1, 0x1AF, 0x1B0};
    // The list holds both cases of the six single letters and the range covers the rest. Letters
    // such as é or ô, which French also uses, do not count.
    return (c >= 0x1EA0 && c <= 0x1EF9) || std::find(kLetters.begin(), kLetters.end(), c) != kLetters.end();
}

TEST(NameTable, ShippedTableHas278UsableNamesInEveryScript) {
    const auto table = shippedTable();
    ASSERT_TRUE(table);
    const auto& names = table->names;
    EXPECT_EQ(names.size(), 278u);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << "no name twice";
    for (const std::string& n : names) {
        // The search is case-sensitive and matches anywhere in the name, so "Diego" would fail
        // here while "Eddie" would pass.
        EXPECT_EQ(n.find("Die"), std::string::npos) << n << " would read as a dead unit";
        EXPECT_NE(n, "Player");
        EXPECT_NE(n, "PlayerTankTmp");
    }
    struct Script {
        const char* name;
        uint32_t    first, last;
    };
    const Script scripts[] = {{"Latin", 0x41, 0x24F},        {"Cyrillic", 0x400, 0x4FF}, {"Arabic", 0x600, 0x6FF},
                              {"Devanagari", 0x900, 0x97F},  {"Thai", 0xE00, 0xE7F},     {"Japanese kana", 0x30A0, 0x30FF},
                              {"Chinese", 0x4E00, 0x9FFF},   {"Korean", 0xAC00, 0xD7A3}};
    for (const Script& script : scripts) {
        const auto count = std::count_if(names.begin(), names.end(), [&](const std::string& n) {
            // Only the first letter decides the script. A name must not be empty here, since
            // front() needs at least one code point; the table loader refuses empty names.
            const uint32_t c = codePoints(n).front();
            return c >= script.first && c <= script.last;
        });
        EXPECT_GE(count, 20) << script.name;
    }
    // Vietnamese names can begin with a plain Latin letter, so every letter is looked at instead
    // of the first. Such a name can count towards Latin as well.
    const auto vietnamese = std::count_if(names.begin(), names.end(), [](const std::string& n) {
        const auto letters = codePoints(n);
        return std::any_of(letters.begin(), letters.end(), vietnameseLetter);
    });
    EXPECT_GE(vietnamese, 20) << "Vietnamese";
}

TEST(NameTable, TakeNameGivesThePickTheFirstFreeOrASharedName) {
    const std::vector<std::string> table{"Ace", "Buck", "Doc"};
    struct Case {
        std::vector<std::string> used;
        size_t                   pick;
        const char*              name;
        size_t                   usedAfter;
    };
    const Case cases[] = {
        {{}, 1, "Buck", 1},                         // a free pick is taken
        {{"Buck"}, 1, "Ace", 2},                    // a pick in use gives the first free in table order
        {{"Ace", "Buck"}, 0, "Doc", 3},
        {{"Ace", "Buck", "Doc"}, 2, "Doc", 3},      // all in use: the pick is shared, not marked twice
    };
    for (const Case& c : cases) {
        // takeName adds the name it hands out to the list it is given, so each case works on its
        // own copy.
        std::vector<std::string> used = c.used;
        EXPECT_EQ(contracts::takeName(table, used, c.pick), c.name);
        EXPECT_EQ(used.size(), c.usedAfter);
    }
    // Pick 0 is already out of range in an empty table, so the empty result has to come before any
    // lookup by index.
    std::vector<std::string> used;
    EXPECT_EQ(contracts::takeName({}, used, 0), "") << "an empty table names nobody";
}

TEST(NameTable, BrokenTablesNameTheFileAndTheEntry) {
    // Each pair is a table text and the message it must give. Entry numbers count from zero and
    // point at the offending entry: in Ace, Buck, Ace it is the repeat, names[2], that is
    // reported.
    const std::pair<const char*, const char*> cases[] = {
        {R"(["Ace"])", "top level: expected an object"},
        {R"({"names": []})", "names: expected a non-empty array"},
        {R"({"names": ["Ace", 7]})", "names[1]: expected a text"},
        {R"({"names": ["Ace", ""]})", "names[1]: a name may not be empty"},
        {R"({"names": ["Ace", "Diego"]})", "names[1]: 'Diego' contains \"Die\""},
        {R"({"names": ["Player"]})", "names[0]: 'Player' is reserved"},
        {R"({"names": ["PlayerTankTmp"]})", "names[0]: 'PlayerTankTmp' is reserved"},
        {R"({"names": ["Ace", "Buck", "Ace"]})", "names[2]: 'Ace' is listed twice"},
    };
    for (const auto& [text, message] : cases) {
        try {
            NameTable::fromJson(nlohmann::json::parse(text), "tables/broken.json");
            // Reached only when fromJson returns without throwing, which would mean that the
            // broken table was accepted.
            ADD_FAILURE() << text << " was accepted";
        } catch (const engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("tables/broken.json: ") + message), std::string::npos)
                << e.what();
        }
    }
    std::string error;
    // Unlike fromJson, the cache does not throw for a missing table: it returns null and puts the
    // reason in the error text.
    EXPECT_FALSE(engine::AssetCache<NameTable>::get("no_such_table", error));
    EXPECT_NE(error.find("no_such_table.json"), std::string::npos) << error;
}

class NamePool : public KillfeedScene {
protected:
    NamePool() {
        // The order matters: if the list were cleared before this frame, the names taken by the
        // scene's units would be in it again and the counts below would be off.
        frame();                        // the scene's own units take their names
        holder()->usedname.clear();     // each test starts with every name free
    }
};

TEST_F(NamePool, NamesStayUniqueUntilAllAreInUseThenAreShared) {
    const size_t             all = shippedTable()->names.size();
    std::set<std::string>    given;
    // The set drops repeats, so it reaches the full count only if no call returned a name given
    // before.
    for (size_t i = 0; i < all; ++i) given.insert(holder()->GetUserName());
    EXPECT_EQ(given.size(), all) << "every unit got a name of its own";
    EXPECT_EQ(holder()->usedname.size(), all);
    const std::string shared = holder()->GetUserName();
    EXPECT_TRUE(given.count(shared)) << "with every name in use, two units share one";
    EXPECT_EQ(holder()->usedname.size(), all) << "a shared name is not marked twice";
}

TEST_F(NamePool, AGivenBackNameIsFreeFiveSecondsLater) {
    const size_t all = shippedTable()->names.size();
    // With every name taken, the one given back later is the only free one, so the last check
    // holds whichever name the pool tries first.
    for (size_t i = 0; i < all; ++i) holder()->GetUserName();
    const std::string fallen = holder()->usedname[17];
    holder()->DelName(fallen);
    holder()->DelName("Nobody by this name"); // names not in use are ignored
    // The two waits stop at 4.9 s and 5.1 s after DelName, one on each side of the five-second
    // limit.
    seconds(4.9f);
    EXPECT_EQ(std::count(holder()->usedname.begin(), holder()->usedname.end(), fallen), 1) << "still in use";
    seconds(0.2f);
    EXPECT_EQ(std::count(holder()->usedname.begin(), holder()->usedname.end(), fallen), 0);
    EXPECT_EQ(holder()->GetUserName(), fallen) << "the only free name is the one given back";
}

} // namespace
} // namespace killfeed_test
