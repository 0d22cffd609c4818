/*
 * Plays a controller's layered state machines on a character and poses its bones. Each update
 * advances the layers, delivers the resulting events and state callbacks, moves the root, and
 * then, if the character should be posed, blends the layers into bones and applies overrides and
 * IK. Most public calls start a newly assigned controller on demand, so they work before the first
 * update. Callbacks may play states or replace the controller at any point, so loops that dispatch
 * them compare the running controller and stop once it differs. Overrides and IK weights last for
 * a single update.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/BoneFollower.h"
#include "engine/anim/StateBehaviour.h"
#include "engine/anim/TwoBoneIK.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

#include <cmath>

namespace engine {

namespace {

// Three bones forming a two-bone chain with its end. The limb table is indexed directly by
// AvatarIKGoal, so its order must match that enum.
struct Limb {
    HumanBone upper, lower, end;
    Vec3      bendHint; ///< Where the joint bends when the limb is straight, in the character's axes.
};

// Elbows bend back, down and out; knees bend forward.
constexpr Limb kLimbs[] = {
    {HumanBone::LeftUpperArm, HumanBone::LeftLowerArm, HumanBone::LeftHand, {-0.5f, -1.0f, -0.5f}},
    {HumanBone::RightUpperArm, HumanBone::RightLowerArm, HumanBone::RightHand, {0.5f, -1.0f, -0.5f}},
    {HumanBone::LeftUpperLeg, HumanBone::LeftLowerLeg, HumanBone::LeftFoot, {0.0f, 0.0f, 1.0f}},
    {HumanBone::RightUpperLeg, HumanBone::RightLowerLeg, HumanBone::RightFoot, {0.0f, 0.0f, 1.0f}},
};

// Indexed by the numeric value of ParameterType, so the order must match the enum.
constexpr const char* kTypeNames[] = {"float", "int", "bool", "trigger"};

constexpr float kMinIKWeight = 1e-4f; ///< IK weights at or below this leave the limb to the animation.

} // namespace

BOCAGE_REGISTER(Animator, Component) {
    t.setting("controller", &Animator::controller);
    t.setting("speed", &Animator::speed);
    t.setting("applyRootMotion", &Animator::applyRootMotion);
    t.setting("cullingMode", &Animator::cullingMode);
}

Animator::Animator()  = default;
Animator::~Animator() = default;

void Animator::OnEnable() { world().system<AnimatorSystem>().add(*this); }

void Animator::OnDisable() {
    // The lookup may give null, unlike the one in OnEnable(), so disabling works when the system
    // is not there.
    if (auto* system = world().findSystem<AnimatorSystem>()) system->remove(*this);
}

void Animator::warnOnce(const std::string& what) {
    // The set remembers each message text for the lifetime of this animator, even across
    // controllers, so a mistake repeated each frame is logged once.
    if (mWarned.insert(what).second) log::warning("Animator on '" + object().name() + "': " + what);
}

// Compares the assigned asset with the running one, so writing to the controller field is enough
// to trigger a restart. The restart can run state callbacks, so a call that looks like a plain
// getter may do so too.
bool Animator::ready() {
    if (controller.asset != mRunning) start();
    return mRunning != nullptr;
}

// Rebuilds the runtime state from the assigned controller. A null controller leaves the animator
// cleared and idle.
void Animator::start() {
    // Set before any callback runs; otherwise ready(), called from inside one, would start the
    // controller again.
    mRunning = controller.asset;
    mLayers.clear();
    // A behaviour may swap the controller from its own callback: keep it alive until the update ends.
    mRetired.push_back(std::move(mBehaviours));
    mBehaviours.clear();
    mGoals      = {};
    mOverrides  = {};
    mVelocity   = Vec3(0.0f);
    // Zero means not posed yet, which makes shouldPose() accept the next update even when the
    // character is out of view.
    mPosedFrame = 0;
    if (!mRunning) return;
    // Binding to the bones waits for the first evaluate() or boneTransform().
    mBindPending = true;
    mParameters.reset(*mRunning);
    const auto& layers = mRunning->layers();
    mLayers.resize(layers.size());
    // Indexed by layer, then state, in parallel with the controller's own lists. It is filled
    // completely before the first notice goes out, because dispatch() indexes it without checks.
    mBehaviours.resize(layers.size());
    for (size_t l = 0; l < layers.size(); ++l) {
        mBehaviours[l].resize(layers[l].states.size());
        for (size_t s = 0; s < layers[l].states.size(); ++s)
            for (const auto& name : layers[l].states[s].behaviours) mBehaviours[l][s].push_back(createStateBehaviour(name));
    }
    // This copy keeps the controller behind the layers reference alive if a callback replaces it,
    // and also shows that it happened. The nested start has then set up the new layers, so this
    // loop must stop.
    const auto running = mRunning;
    for (size_t l = 0; l < layers.size() && mRunning == running; ++l) {
        std::vector<LayerNotice> notices;
        mLayers[l].start(*mRunning, int(l), notices);
        dispatch(int(l), notices);
    }
}

void Animator::setController(std::shared_ptr<AnimatorController> replacement) {
    // Braced arguments are evaluated left to right, so the id is read before the pointer is moved
    // away.
    controller = AssetRef<AnimatorController>{replacement ? replacement->id() : std::string(), std::move(replacement)};
    ready();
}

// ---------------------------------------------------------------------------------------------
// Parameters

int Animator::parameterIndex(const ParameterKey& key, ParameterType type) {
    // All typed setters and getters come through here. A result of -1 makes a setter do nothing
    // and a getter return zero or false.
    if (!ready()) return -1;
    // Called for every parameter write of every animator each frame, so the label is spelled
    // out only for a warning.
    const auto label = [&key] { return key.name.empty() ? "#" + std::to_string(key.hash) : "'" + std::string(key.name) + "'"; };
    const int  index = mRunning->findParameter(key.hash);
    if (index < 0) {
        warnOnce("controller '" + mRunning->id() + "' has no parameter " + label());
        return -1;
    }
    // Types must match exactly: setFloat() on an int parameter warns and changes nothing, although
    // all values are stored as floats.
    if (mRunning->parameters()[size_t(index)].type != type) {
        warnOnce("parameter " + label() + " is not a " + kTypeNames[int(type)]);
        return -1;
    }
    return index;
}

void Animator::setFloat(ParameterKey key, float value) {
    if (int i = parameterIndex(key, ParameterType::Float); i >= 0) mParameters.setValue(i, value);
}

void Animator::setFloat(ParameterKey key, float value, float dampTime, float deltaTime) {
    if (int i = parameterIndex(key, ParameterType::Float); i >= 0) mParameters.damp(i, value, dampTime, deltaTime);
}

float Animator::getFloat(ParameterKey key) {
    int i = parameterIndex(key, ParameterType::Float);
    return i >= 0 ? mParameters.value(i) : 0.0f;
}

void Animator::setInt(ParameterKey key, int value) {
    // Storage as a float is exact for integers up to 16,777,216 in magnitude; beyond that,
    // neighbouring values can merge.
    if (int i = parameterIndex(key, ParameterType::Int); i >= 0) mParameters.setValue(i, float(value));
}

int Animator::getInt(ParameterKey key) {
    int i = parameterIndex(key, ParameterType::Int);
    return i >= 0 ? int(std::lround(mParameters.value(i))) : 0;
}

void Animator::setBool(ParameterKey key, bool value) {
    if (int i = parameterIndex(key, ParameterType::Bool); i >= 0) mParameters.setValue(i, value ? 1.0f : 0.0f);
}

bool Animator::getBool(ParameterKey key) {
    int i = parameterIndex(key, ParameterType::Bool);
    return i >= 0 && mParameters.value(i) != 0;
}

void Animator::setTrigger(ParameterKey key) {
    if (int i = parameterIndex(key, ParameterType::Trigger); i >= 0) mParameters.setValue(i, 1.0f);
}

void Animator::resetTrigger(ParameterKey key) {
    if (int i = parameterIndex(key, ParameterType::Trigger); i >= 0) mParameters.setValue(i, 0.0f);
}

// ---------------------------------------------------------------------------------------------
// Layers and states

int Animator::layerCount() { return ready() ? int(mLayers.size()) : 0; }

int Animator::getLayerIndex(std::string_view name) {
    if (!ready()) return -1;
    for (size_t i = 0; i < mLayers.size(); ++i)
        if (mLayers[i].layer().name == name) return int(i);
    return -1;
}

float Animator::getLayerWeight(int layer) {
    return ready() && layer >= 0 && layer < int(mLayers.size()) ? mLayers[size_t(layer)].weight : 0.0f;
}

void Animator::setLayerWeight(int layer, float weight) {
    // Layer 0 is refused along with invalid indices, so the base layer's weight cannot be changed
    // here.
    if (!ready() || layer <= 0 || layer >= int(mLayers.size())) return;
    mLayers[size_t(layer)].weight = math::clamp01(weight);
}

// A negative layer searches all layers in order and takes the first with that state. Otherwise
// only the given layer is searched, and one past the end runs no iteration and ends in the
// warning. The state's index comes back through stateIndex, -1 if not found.
int Animator::layerFor(std::string_view state, int layer, int& stateIndex) {
    stateIndex = -1;
    if (!ready()) return -1;
    const int first = layer < 0 ? 0 : layer, last = layer < 0 ? int(mLayers.size()) - 1 : layer;
    for (int l = first; l <= last && l < int(mLayers.size()); ++l) {
        stateIndex = mRunning->findState(l, state);
        if (stateIndex >= 0) return l;
    }
    warnOnce("no state '" + std::string(state) + "'" + (layer < 0 ? "" : " on layer " + std::to_string(layer)));
    return -1;
}

void Animator::play(std::string_view state, int layer, float normalizedTime) {
    int       s = -1;
    const int l = layerFor(state, layer, s);
    if (l < 0) return;
    // The layer finishes its change and only records notices; they are dispatched afterwards, so
    // callbacks see the new state and may call play() themselves.
    std::vector<LayerNotice> notices;
    mLayers[size_t(l)].play(s, normalizedTime, notices);
    dispatch(l, notices);
}

void Animator::crossFade(std::string_view state, float seconds, int layer, float normalizedTime) {
    int       s = -1;
    const int l = layerFor(state, layer, s);
    if (l < 0) return;
    std::vector<LayerNotice> notices;
    mLayers[size_t(l)].crossFade(s, seconds, normalizedTime, notices);
    dispatch(l, notices);
}

// Reads the static data from the controller and the playback position from the caller. A negative
// state gives a default info.
AnimatorStateInfo Animator::infoOf(int layer, int state, float normalizedTime) const {
    AnimatorStateInfo info;
    if (state < 0) return info;
    const AnimatorState& s = mRunning->layers()[size_t(layer)].states[size_t(state)];
    info.name              = s.name;
    info.nameHash          = s.nameHash;
    info.tagHash           = s.tagHash;
    info.normalizedTime    = normalizedTime;
    info.loop              = s.loop;
    info.speed             = s.speed * (s.speedParameter >= 0 ? mParameters.value(s.speedParameter) : 1.0f);
    // The length is the real playing time: a 2-second state at speed -0.5 takes 4 seconds. At
    // speed 0 the unscaled length is returned instead of dividing by zero. The animator's own
    // speed is not included.
    info.length            = info.speed != 0 ? s.length / std::fabs(info.speed) : s.length;
    return info;
}

AnimatorStateInfo Animator::getCurrentStateInfo(int layer) {
    if (!ready() || layer < 0 || layer >= int(mLayers.size())) return {};
    const auto& p = mLayers[size_t(layer)].current();
    return infoOf(layer, p.state, p.normalizedTime);
}

AnimatorStateInfo Animator::getNextStateInfo(int layer) {
    if (!ready() || layer < 0 || layer >= int(mLayers.size()) || !mLayers[size_t(layer)].inTransition()) return {};
    const auto& p = mLayers[size_t(layer)].next();
    return infoOf(layer, p.state, p.normalizedTime);
}

bool Animator::isInTransition(int layer) {
    return ready() && layer >= 0 && layer < int(mLayers.size()) && mLayers[size_t(layer)].inTransition();
}

// Delivers notices in the order the layer recorded them. Holding the old controller also keeps the
// event and state data that the notices refer to alive.
void Animator::dispatch(int layer, const std::vector<LayerNotice>& notices) {
    // Callbacks may play states or swap the controller; stop once the controller changed.
    const auto running = mRunning;
    for (const LayerNotice& n : notices) {
        if (mRunning != running) return;
        if (n.kind == LayerNotice::Kind::Event) {
            // The result counts the receivers, so an event nobody handles is reported by name.
            if (object().sendMessage(n.event->function, n.event->argument) == 0)
                warnOnce("animation event '" + n.event->function + "' has no receiver");
            continue;
        }
        // If a callback swaps the controller, start() moves the outer list into mRetired. Moving a
        // vector hands over its storage, so this reference and the running behaviour stay valid.
        auto& behaviours = mBehaviours[size_t(layer)][size_t(n.state)];
        if (behaviours.empty()) continue;
        const AnimatorStateInfo info = infoOf(layer, n.state, n.normalizedTime);
        // The controller is checked again between behaviours, since any one of them may have
        // replaced it.
        for (size_t i = 0; i < behaviours.size() && mRunning == running; ++i) {
            StateBehaviour& b = *behaviours[i];
            switch (n.kind) {
            case LayerNotice::Kind::Enter: b.OnStateEnter(*this, info, layer); break;
            case LayerNotice::Kind::Update: b.OnStateUpdate(*this, info, layer); break;
            case LayerNotice::Kind::Exit: b.OnStateExit(*this, info, layer); break;
            case LayerNotice::Kind::Event: break;
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Bones, IK and the update

Transform* Animator::boneTransform(HumanBone bone) {
    // Binds on demand, so bones can be fetched before the first update. The result is null when
    // the bone is not found.
    if (mBindPending && ready()) rebind();
    return mPose.bone(bone);
}

void Animator::rebind() {
    if (!ready()) return;
    // The pose must be bound first, because the followers below look up their bones in it.
    mPose.bind(transform(), *mRunning);
    mRenderers.clear();
    for (render::MeshRenderer* r : object().getComponentsInChildren<render::MeshRenderer>(true))
        mRenderers.push_back(r->ref<render::MeshRenderer>());
    // Followers measure where they sit on their bone now, at rest, before the first pose.
    mFollowers.clear();
    for (BoneFollower* f : object().getComponentsInChildren<BoneFollower>(true)) {
        f->attach(mPose.bone(f->bone));
        mFollowers.push_back(f->ref<BoneFollower>());
    }
    mBindPending = false;
}

// Without a render system or a target nothing counts as seen, so on a headless run only
// AlwaysAnimate keeps posing after the first pose.
bool Animator::isSeen() const {
    const auto* renderer = world().findSystem<render::RenderSystem>();
    if (!renderer || !renderer->hasTarget()) return false;
    for (const auto& r : mRenderers)
        if (const render::MeshRenderer* m = r.get(); m && m->isVisible()) return true;
    return false;
}

bool Animator::posedThisFrame() const { return mPosedFrame != 0 && mPosedFrame == world().time().frameCount; }

// The first pose is made whatever the visibility, so a character does not stay in its rest pose
// until it is first seen.
bool Animator::shouldPose() const {
    return cullingMode == AnimatorCullingMode::AlwaysAnimate || mPosedFrame == 0 || isSeen();
}

// Clears what runIKPass() would have used up, so requests made during a skipped update do not
// surface in a later pose. Goal positions and rotations remain but have no effect at zero weight.
void Animator::dropFrameRequests() {
    for (IKGoal& goal : mGoals) goal.positionWeight = goal.rotationWeight = 0;
    mOverrides = {};
}

// Held until the next IK pass, which writes it over the animated rotation and clears it.
void Animator::setBoneLocalRotation(HumanBone bone, const Quat& localRotation) {
    mOverrides[size_t(bone)] = {true, localRotation};
}

void Animator::setIKPosition(AvatarIKGoal goal, const Vec3& p) { mGoals[size_t(goal)].position = p; }
void Animator::setIKRotation(AvatarIKGoal goal, const Quat& q) { mGoals[size_t(goal)].rotation = q; }
void Animator::setIKPositionWeight(AvatarIKGoal goal, float w) { mGoals[size_t(goal)].positionWeight = math::clamp01(w); }
void Animator::setIKRotationWeight(AvatarIKGoal goal, float w) { mGoals[size_t(goal)].rotationWeight = math::clamp01(w); }

// Gives where the hand or foot is now, not the goal set earlier. Without that bone it falls back
// to the character's own position.
Vec3 Animator::getIKPosition(AvatarIKGoal goal) {
    Transform* end = boneTransform(kLimbs[size_t(goal)].end);
    return end ? end->position() : transform().position();
}

// Needs at least one layer whose current state is valid, as both are indexed without checks. Only
// the base layer drives the root.
void Animator::applyRootMotionStep(float deltaTime) {
    const LayerPlayer& base = mLayers.front();
    auto rootSpeed = [&](const LayerPlayer::Playing& p) {
        const AnimatorState& s = base.layer().states[size_t(p.state)];
        return s.clip ? s.clip->rootMotion() * s.speed * (s.speedParameter >= 0 ? mParameters.value(s.speedParameter) : 1.0f)
                      : Vec3(0.0f);
    };
    Vec3 local = rootSpeed(base.current());
    // Halfway through a transition from 1.4 to 4.0 metres per second forward, the speed is 2.7.
    if (base.inTransition()) local = math::lerp(local, rootSpeed(base.next()), base.transitionProgress());
    // The velocity is kept up to date even when root motion is not applied. It already includes
    // the animator's speed, so the step below must use the unscaled deltaTime.
    mVelocity = transform().rotation() * local * speed;
    if (applyRootMotion) transform().setPosition(transform().position() + mVelocity * deltaTime);
}

// Runs after the animated pose is written. Handlers go first because they set the goals and
// overrides, then overrides are applied, then the limbs are solved from the overridden pose.
void Animator::runIKPass() {
    for (size_t l = 0; l < mLayers.size(); ++l)
        if (mLayers[l].layer().ikPass) object().sendMessage("OnAnimatorIK", int(l));
    for (int b = 0; b < kHumanBoneCount; ++b) {
        BoneOverride& o = mOverrides[size_t(b)];
        if (Transform* bone = mPose.bone(HumanBone(b)); o.set && bone) {
            mPose.claim(HumanBone(b));
            bone->setLocalRotation(o.rotation);
        }
        // Cleared even when the bone is missing, so an override never waits for a later frame.
        o = {};
    }
    for (size_t g = 0; g < mGoals.size(); ++g) {
        IKGoal&     goal = mGoals[g];
        const Limb& limb = kLimbs[g];
        Transform *upper = mPose.bone(limb.upper), *lower = mPose.bone(limb.lower), *end = mPose.bone(limb.end);
        if (upper && lower && end) {
            if (goal.positionWeight > kMinIKWeight) {
                // The weight moves the target, not the joint angles: with the hand at x = 0, the
                // goal at x = 1 and weight 0.25, the limb is solved for x = 0.25.
                const Vec3 target = math::lerp(end->position(), goal.position, goal.positionWeight);
                mPose.claim(limb.upper);
                mPose.claim(limb.lower);
                // The hint is stored in the character's axes and is rotated into world space to
                // match the target.
                solveTwoBoneIK(*upper, *lower, *end, target, transform().rotation() * limb.bendHint);
            }
            // Rotation comes after position because bending the limb also turns its end bone; done
            // earlier, the result would be disturbed.
            if (goal.rotationWeight > kMinIKWeight) {
                mPose.claim(limb.end);
                end->setRotation(math::slerp(end->rotation(), goal.rotation, goal.rotationWeight));
            }
        }
        // Weights have to be set again for each update, or the limb returns to the animation.
        goal.positionWeight = goal.rotationWeight = 0;
    }
}

// One update of the character. Root motion and callbacks can run without a pose, so an unseen
// character may keep moving and firing events while its bones stay still.
void Animator::evaluate(float deltaTime) {
    mRetired.clear();
    if (!ready()) return;
    // Must come before shouldPose(), which tests the renderers collected by rebind().
    if (mBindPending) rebind();
    const bool pose = shouldPose();
    // This mode also freezes the state machines: no time passes, no events fire and the root does
    // not move while unseen.
    if (!pose && cullingMode == AnimatorCullingMode::CullCompletely) {
        dropFrameRequests();
        return;
    }
    const auto  running = mRunning;
    const float dt      = deltaTime * speed;
    for (size_t l = 0; l < mLayers.size(); ++l) {
        // The list is borrowed, keeping its capacity from frame to frame; a callback that updates
        // this animator again meanwhile gets a list of its own.
        std::vector<LayerNotice> notices = std::move(mNotices);
        // The borrowed list may still hold the previous layer's or frame's notices; clearing drops
        // them but keeps the memory.
        notices.clear();
        mLayers[l].advance(mParameters, dt, notices);
        // Dispatching before the next layer advances lets that layer see parameters changed by
        // these callbacks.
        dispatch(int(l), notices);
        mNotices = std::move(notices);
        if (mRunning != running) return; // a callback swapped the controller; it starts next update
    }
    applyRootMotionStep(deltaTime);
    if (!pose) {
        dropFrameRequests();
        return;
    }
    mPose.reset();
    // Layers are blended from the base upwards, and the bones are written once from the combined
    // result.
    for (const LayerPlayer& layer : mLayers) mPose.blendLayer(layer);
    mPose.write();
    // Followers read their bones, so they move after the write. A destroyed follower reads as null
    // and an inactive one is skipped.
    for (const auto& f : mFollowers)
        if (BoneFollower* follower = f.get(); follower && follower->object().activeInHierarchy()) follower->follow();
    runIKPass();
    // Recorded last, so posedThisFrame() becomes true only after IK is done.
    mPosedFrame = world().time().frameCount;
}

} // namespace engine
