// A whole battle on the first map at the highest troop strength ("GBotNum" 4: ten squads of
// five per side), stepped at 60 Hz as a headless run steps it. Reports the frame-cost
// percentiles after the squads have met (the first 150 s of game time are skipped) and how
// many times faster than real time the battle runs, then splits the cost of the next minute
// between physics, navigation, sight, behaviour, animation and the rest. Target: median under
// 1 ms, at least 20x.

#include "bench/FrameSplit.h"

#include "contracts/StoreKeys.h"

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/store/ProcessStore.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

constexpr float kFrame       = 1.0f / 60.0f;
constexpr int   kWarmUpSteps = 150 * 60; ///< Game seconds before timing: squads marched and met.
constexpr int   kTimedSteps  = 60 * 60;  ///< One minute of battle timed frame by frame.

void FarmlandBattle(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        engine::screen::set(1280, 720);
        engine::log::setEnabled(false);
        engine::store::instance().openInMemory();
        engine::store::instance().setInt(contracts::keys::kBotNum, int(state.range(0)));
        engine::random::seed(7);
        engine::World world;
        std::string   error;
        if (!world.scenes().loadBuildList(engine::contentDir(), error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        world.scenes().loadScene("Farmland");
        for (int i = 0; i < kWarmUpSteps; ++i) world.step(kFrame);
        state.ResumeTiming();

        std::vector<double> micros;
        micros.reserve(kTimedSteps);
        for (int i = 0; i < kTimedSteps; ++i) {
            const auto start = std::chrono::steady_clock::now();
            world.step(kFrame);
            micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
        std::sort(micros.begin(), micros.end());
        const auto at = [&](double p) { return micros[size_t(p * double(micros.size() - 1))]; };
        double total = 0;
        for (double m : micros) total += m;
        state.counters["p50_us"]        = at(0.50);
        state.counters["p90_us"]        = at(0.90);
        state.counters["p99_us"]        = at(0.99);
        state.counters["max_us"]        = micros.back();
        state.counters["x_real_time"]   = double(kTimedSteps) * kFrame * 1e6 / total;

        engine::FrameProfile profile;
        world.setProfile(&profile);
        for (int i = 0; i < kTimedSteps; ++i) world.step(kFrame);
        world.setProfile(nullptr);
        bench::reportFrameSplit(state, profile, kTimedSteps);
    }
}
BENCHMARK(FarmlandBattle)->Arg(4)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
