// The infantry test battlefield run headless from a seed, as `bocage sim` runs it: two sides of
// ten soldiers each, walls and hedgerows between them, advancing on drill orders. Both sides
// open fire early, both score kills in the feed, and a seed always gives the same event log.

#include "support/TempDir.h"

#include "engine/core/Content.h"
#include "engine/core/EventLog.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/store/ProcessStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace infantry_test {
namespace {

constexpr const char* kScene        = "InfantryTest";
constexpr float       kFrameSeconds = 1.0f / 60.0f;

struct Battle {
    std::vector<nlohmann::json> events;

    std::vector<nlohmann::json> ofType(const std::string& type) const {
        std::vector<nlohmann::json> out;
        for (const auto& e : events)
            if (e.value("type", std::string()) == type) out.push_back(e);
        return out;
    }
};

/// Runs the battlefield for `seconds` of game time from `seed` with every shot logged, writing
/// the event log to `logFile` when one is given.
Battle fight(uint64_t seed, float seconds, const std::filesystem::path& logFile = {}) {
    engine::store::instance().openInMemory();
    engine::store::instance().setInt("LogShots", 1);
    engine::random::seed(seed);
    if (!logFile.empty()) {
        EXPECT_TRUE(engine::events::open(logFile.string())) << logFile;
    }
    Battle battle;
    const int listener = engine::events::addListener([&battle](const nlohmann::json& e) { battle.events.push_back(e); });
    {
        engine::World world;
        std::string   error;
        EXPECT_TRUE(world.scenes().loadBuildList(engine::contentDir(), error)) << error;
        world.scenes().loadScene(kScene);
        world.run(seconds, kFrameSeconds);
    }
    engine::events::removeListener(listener);
    engine::events::close();
    return battle;
}

std::string fileText(const std::filesystem::path& p) {
    std::ifstream     in(p, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Side of a killer by the weapon his side carries, as the feed line names it.
int sideOfWeapon(const std::string& text) { return text.find("Type38") != std::string::npos ? 1 : 0; }

TEST(Battlefield, BothSidesOpenFireWithinTenSecondsAndBothScoreInTheFeed) {
    constexpr float kEngageBy = 10, kKillsBy = 120;
    const Battle    battle    = fight(7, kKillsBy);

    double firstShot[2] = {-1, -1};
    for (const auto& shot : battle.ofType("shot")) {
        double& first = firstShot[shot["side"].get<int>() == 1 ? 1 : 0];
        if (first < 0) first = shot["t"].get<double>();
    }
    EXPECT_GE(firstShot[0], 0) << "side 0 never fired";
    EXPECT_GE(firstShot[1], 0) << "side 1 never fired";
    EXPECT_LE(firstShot[0], kEngageBy);
    EXPECT_LE(firstShot[1], kEngageBy);

    bool scored[2] = {false, false};
    for (const auto& line : battle.ofType("feed")) scored[sideOfWeapon(line["killer"].get<std::string>())] = true;
    EXPECT_TRUE(scored[0]) << "no kill by side 0 in the feed within " << kKillsBy << " s";
    EXPECT_TRUE(scored[1]) << "no kill by side 1 in the feed within " << kKillsBy << " s";
    EXPECT_FALSE(battle.ofType("soldier_death").empty());
}

TEST(Battlefield, TheSameSeedGivesAByteIdenticalEventLog) {
    const auto dir = testing_support::freshTempDir("infantry_battle");
    fight(11, 25, dir / "a.jsonl");
    fight(11, 25, dir / "b.jsonl");
    fight(12, 25, dir / "c.jsonl");
    const std::string a = fileText(dir / "a.jsonl");
    ASSERT_NE(a.find("\"type\":\"shot\""), std::string::npos) << "the run logged no shots";
    EXPECT_EQ(a, fileText(dir / "b.jsonl"));
    EXPECT_NE(a, fileText(dir / "c.jsonl")) << "another seed fights another battle";
}

} // namespace
} // namespace infantry_test
