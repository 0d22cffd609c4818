// Costs of animation per frame. Targets: a company of 100 soldiers walking and aiming (two
// layers, IK on both hands) updates in under 2 ms a frame; one curve sample costs under 50 ns.

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidSkeleton.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kSoldiers = 100;

/// Keeps both hands on a rifle held at the chest, as the soldiers' weapon code will.
class RifleGrip : public engine::Component {
    BOCAGE_COMPONENT(RifleGrip)
public:
    void OnAnimatorIK(int) {
        auto*            a    = object().getComponent<engine::Animator>();
        const engine::Vec3 grip = transform().transformPoint({0.1f, 1.2f, 0.35f});
        a->setIKPosition(engine::AvatarIKGoal::RightHand, grip);
        a->setIKPosition(engine::AvatarIKGoal::LeftHand, grip + transform().forward() * 0.3f);
        a->setIKPositionWeight(engine::AvatarIKGoal::RightHand, 1);
        a->setIKPositionWeight(engine::AvatarIKGoal::LeftHand, 1);
    }
};
BOCAGE_REGISTER(RifleGrip, engine::Component) { t.method("OnAnimatorIK", &RifleGrip::OnAnimatorIK); }

void SoldiersWalkingAndAiming(benchmark::State& state) {
    engine::World world;
    std::string   error;
    auto          controller = engine::AssetCache<engine::AnimatorController>::get("soldier", error);
    if (!controller) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < kSoldiers; ++i) {
        engine::Object* soldier = world.createObject("Soldier");
        soldier->transform().setPosition({float(i % 10) * 2.0f, 0, float(i / 10) * 2.0f});
        soldier->addComponent<engine::HumanoidSkeleton>();
        soldier->addComponent<RifleGrip>();
        auto* animator = soldier->addComponent<engine::Animator>();
        animator->setController(controller);
        animator->setFloat("Speed", 1.4f);
        animator->setBool("Aim", true);
    }
    for (int i = 0; i < 30; ++i) world.step(1.0f / 60); // into Walk and Aim
    for (auto _ : state) world.step(1.0f / 60);
    state.counters["per_soldier"] = benchmark::Counter(state.iterations() * double(kSoldiers),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(SoldiersWalkingAndAiming)->Unit(benchmark::kMicrosecond);

void CurveSample(benchmark::State& state) {
    engine::AnimationCurve curve;
    for (int k = 0; k < 12; ++k) curve.addKey(float(k) * 0.25f, engine::math::sign(float(k % 3) - 1.0f) * float(k));
    curve.smoothTangents();
    float t = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(curve.evaluate(t));
        t = t > 2.75f ? 0.0f : t + 0.013f;
    }
}
BENCHMARK(CurveSample);

} // namespace

BENCHMARK_MAIN();
