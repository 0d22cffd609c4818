// Costs of animation per frame. Targets: a company of 100 soldiers walking and aiming (two
// layers, IK on both hands) updates in under 2 ms a frame; one curve sample costs under 50 ns.
// The computer soldier's body from its template: the animator with the rifle grip under 6 µs a
// soldier when seen and under 0.5 µs when culled (states and events only), so that 100 unseen
// soldiers leave nearly all of the 0.5 ms a frame that their sight, behaviour, animation and
// agents share to the others; the spine aim under 4 µs a seen soldier. The whole frame of a
// company of bodies is measured too: there the moving hit colliders and the renderer's bounds
// of every mesh cost more than the animation.

#include "infantry/AimIKLite.h"
#include "infantry/SoldierBehavior.h"

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidSkeleton.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Content.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <vector>

namespace {

constexpr int   kSoldiers = 100;
constexpr float kFrame    = 1.0f / 60;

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

void perSoldier(benchmark::State& state) {
    state.counters["per_soldier"] =
        benchmark::Counter(state.iterations() * double(kSoldiers), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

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
    for (int i = 0; i < 30; ++i) world.step(kFrame); // into Walk and Aim
    for (auto _ : state) world.step(kFrame);
    perSoldier(state);
}
BENCHMARK(SoldiersWalkingAndAiming)->Unit(benchmark::kMicrosecond);

/// A company of computer soldiers' bodies from the real template, walking forward on roots that
/// carry the spine aim; no renderer target, as in headless battles.
class Company {
public:
    Company(engine::AnimatorCullingMode mode, bool enemies) {
        const char* modeName = mode == engine::AnimatorCullingMode::AlwaysAnimate ? "AlwaysAnimate" : "CullUpdateTransforms";
        const nlohmann::json root = {
            {"name", "Soldier"},
            {"components",
             {{{"type", "SoldierBehavior"}, {"enabled", false}},
              {{"type", "AimIKLite"},
               {"bones", {"Body/Hips/Spine", "Body/Hips/Spine/Chest"}},
               {"aimTransform", "Body/Rgun"},
               {"aimPos", "Body/AimPos"},
               {"sAI", "."}}}},
            {"children", {{{"template", "infantry_soldier_body"}, {"name", "Body"},
                           {"overrides", {{".", {{"Animator", {{"cullingMode", modeName}}}}}}}}}}};
        const engine::Template& tmpl = engine::defineTemplate(std::string("bench_anim_soldier_") + modeName, root);
        engine::Object*         foe  = world.createObject("Enemy");
        foe->transform().setPosition({40, 1.2f, 60});
        for (int i = 0; i < kSoldiers; ++i) {
            engine::Object* s = world.instantiate(tmpl, {float(i % 10) * 3.0f, 0, float(i / 10) * 3.0f}, engine::kIdentityRotation);
            if (enemies) s->getComponent<infantry::SoldierBehavior>()->CurrentEnemyTarget = foe->ref();
            soldiers.push_back(s);
            animators.push_back(s->findChild("Body")->getComponent<engine::Animator>());
            aims.push_back(s->getComponent<infantry::AimIKLite>());
        }
        for (int i = 0; i < 60; ++i) step(); // into Walk
    }
    /// One frame with every soldier a step further on.
    void step() {
        for (engine::Object* s : soldiers) s->transform().translate({0, 0, 1.5f * kFrame}, true);
        world.step(kFrame);
    }

    engine::World                     world;
    std::vector<engine::Object*>      soldiers;
    std::vector<engine::Animator*>    animators;
    std::vector<infantry::AimIKLite*> aims;
};

void InfantryAnimator(benchmark::State& state, engine::AnimatorCullingMode mode) {
    Company company(mode, false);
    for (auto _ : state)
        for (engine::Animator* a : company.animators) a->evaluate(kFrame);
    perSoldier(state);
}
BENCHMARK_CAPTURE(InfantryAnimator, seen, engine::AnimatorCullingMode::AlwaysAnimate)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(InfantryAnimator, culled, engine::AnimatorCullingMode::CullUpdateTransforms)->Unit(benchmark::kMicrosecond);

void InfantryAimIK(benchmark::State& state) {
    Company company(engine::AnimatorCullingMode::AlwaysAnimate, true);
    for (auto _ : state)
        for (infantry::AimIKLite* aim : company.aims) aim->LateUpdate(); // the bodies posed this frame
    perSoldier(state);
}
BENCHMARK(InfantryAimIK)->Unit(benchmark::kMicrosecond);

void InfantryBodyFrame(benchmark::State& state, engine::AnimatorCullingMode mode) {
    Company company(mode, true);
    for (auto _ : state) company.step();
    perSoldier(state);
}
BENCHMARK_CAPTURE(InfantryBodyFrame, seen, engine::AnimatorCullingMode::AlwaysAnimate)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(InfantryBodyFrame, headless, engine::AnimatorCullingMode::CullUpdateTransforms)->Unit(benchmark::kMicrosecond);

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
