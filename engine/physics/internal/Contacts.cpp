/*
 * Turns the contact points Bullet holds after a step into enter, stay and exit calls on
 * components. gather() filters the points, sorts them by collider pair and records each pair as a
 * run of mPoints. dispatch() then compares those runs with the pairs remembered in the world's
 * mPairs, queues the events and calls both sides. gather() must come first in each step, because
 * dispatch() reads the runs it left, and the step count must differ between steps for ended pairs
 * to be noticed.
 */
#include "engine/physics/internal/Contacts.h"

#include "engine/core/Object.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/Convert.h"

namespace engine::physics_detail {

namespace {

/// Bullet keeps points a little apart from the surfaces; closer than this counts as touching, metres.
constexpr float kTouchDistance = 0.01f;

/// The objects whose components hear about a collider's contacts: its own and its body's.
void receivers(const Slot& s, Object* out[2]) {
    out[0] = &s.collider->object();
    out[1] = s.owner ? &s.owner->rigidbody->object() : nullptr;
    // A collider on the same object as its body would otherwise have its hooks called twice.
    if (out[1] == out[0]) out[1] = nullptr;
}

template <typename Call>
void callComponents(const Slot& s, std::vector<Component*>& components, Call&& call) {
    Object* targets[2];
    receivers(s, targets);
    for (Object* o : targets) {
        if (!o) continue;
        components.clear();
        // The pointers are copied out first, so that the loop making the calls does not walk the
        // object's own list while a hook changes it.
        for (const auto& c : o->components()) components.push_back(c.get());
        for (Component* c : components) call(*c);
    }
}

// A collider with a body takes the body's stored velocity, a character without one its
// controller's, and anything else counts as still.
Vec3 velocityBefore(const Slot& s) {
    if (s.owner) return toVec(s.owner->preVelocity);
    if (s.character) return static_cast<const CharacterController*>(s.collider)->velocity();
    return Vec3(0.0f);
}

} // namespace

Slot* ContactPass::resolve(const btCollisionObject* o, int part) const {
    // The part id is believed only if its slot really belongs to the object hit, either as that
    // object itself or as a child of that body. Otherwise the lookup goes by the object alone.
    if (Slot* s = mWorld.slot(slotIdFromPart(part))) {
        bool onObject = (s->object && s->object.get() == o) || (s->owner && s->kind == SlotKind::Child && s->owner->body.get() == o);
        if (onObject) return s;
    }
    return mWorld.slotOfHit(o, -1);
}

void ContactPass::gather() {
    mPoints.clear();
    mTouches.clear();
    for (Body* b : mWorld.mBodyOrder) b->touching = false;
    btDispatcher& dispatcher = *mWorld.mDispatcher;
    for (int i = 0, n = dispatcher.getNumManifolds(); i < n; ++i) {
        const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
        for (int p = 0; p < m.getNumContacts(); ++p) {
            const btManifoldPoint& pt = m.getContactPoint(p);
            if (pt.getDistance() > kTouchDistance) continue;
            Slot* s0 = resolve(m.getBody0(), pt.m_partId0);
            Slot* s1 = resolve(m.getBody1(), pt.m_partId1);
            if (!s0 || !s1 || s0 == s1 || !mWorld.slotsMayCollide(*s0, *s1)) continue;
            bool trigger = s0->trigger || s1->trigger;
            // Triggers need real contact: at a gap of 0.004 m a solid pair still counts as
            // touching, but a trigger pair is dropped.
            if (trigger && pt.getDistance() > 0) continue;
            // The lower slot id goes first, so a pair has one key whichever way round Bullet
            // stores it. Slots 7 and 3 give the key {3, 7}, with the two points swapped and the
            // normal reversed to match.
            bool  swap = s0->id > s1->id;
            Point point{toVec(pt.getPositionWorldOnA()), toVec(pt.getPositionWorldOnB()), toVec(pt.m_normalWorldOnB),
                        pt.getDistance(), pt.getAppliedImpulse()};
            if (swap) {
                std::swap(point.onFirst, point.onSecond);
                point.normal = -point.normal;
            }
            mPoints.push_back({swap ? Key{s1->id, s0->id} : Key{s0->id, s1->id}, point});
            // Overlapping a trigger does not mark a body as touching.
            if (!trigger) {
                if (s0->owner && s0->kind == SlotKind::Child) s0->owner->touching = true;
                if (s1->owner && s1->kind == SlotKind::Child) s1->owner->touching = true;
            }
        }
    }
    // Group the points by pair, in pair order, so that the calls come in the same order every run.
    std::stable_sort(mPoints.begin(), mPoints.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Equal keys are now neighbours, so each run becomes one touch: keys (1,2), (1,2), (3,5) give
    // runs starting at 0 with count 2 and at 2 with count 1.
    for (size_t i = 0; i < mPoints.size();) {
        size_t j = i;
        while (j < mPoints.size() && mPoints[j].first == mPoints[i].first) ++j;
        const Key& key     = mPoints[i].first;
        bool       trigger = mWorld.slot(key.first)->trigger || mWorld.slot(key.second)->trigger;
        mTouches.push_back({key, trigger, i, j - i});
        i = j;
    }
}

void ContactPass::callCollision(Phase phase, Slot& self, Slot& other, const Touch* touch, bool selfIsFirst) {
    Collision& c = mCollision; // Reused: a step reports hundreds of touching pairs.
    c.contacts.clear();
    c.impulse          = Vec3(0.0f);
    c.thisCollider     = self.collider;
    c.collider         = other.collider;
    c.rigidbody        = other.owner ? other.owner->rigidbody : nullptr;
    c.object           = &other.collider->object();
    // The other side's velocity as seen from this one: a collider moving at +3 along X into a
    // still one gets −3, and the still one gets +3.
    c.relativeVelocity = velocityBefore(other) - velocityBefore(self);
    // An exit has no touch, so its contacts stay empty and its impulse zero.
    if (touch)
        for (size_t i = touch->first; i < touch->first + touch->count; ++i) {
            const Point& p = mPoints[i].second;
            // Stored normals point toward the pair's first collider; turned for the second, they
            // point toward whichever side is being called, and so does the summed impulse.
            Vec3 normal = selfIsFirst ? p.normal : -p.normal;
            c.contacts.push_back({0.5f * (p.onFirst + p.onSecond), normal, p.separation, self.collider, other.collider});
            c.impulse += normal * p.impulse;
        }
    callComponents(self, mComponents, [&](Component& comp) {
        if (phase == Phase::Enter) comp.OnCollisionEnter(c);
        else if (phase == Phase::Stay) comp.OnCollisionStay(c);
        else comp.OnCollisionExit(c);
    });
}

void ContactPass::callTrigger(Phase phase, Slot& self, Slot& other) {
    Collider& otherCollider = *other.collider;
    callComponents(self, mComponents, [&](Component& comp) {
        if (phase == Phase::Enter) comp.OnTriggerEnter(otherCollider);
        else if (phase == Phase::Stay) comp.OnTriggerStay(otherCollider);
        else comp.OnTriggerExit(otherCollider);
    });
}

void ContactPass::dispatch() {
    std::vector<Event>& events = mEvents;
    events.clear();
    uint64_t stamp = mWorld.mStepCount;
    for (const Touch& touch : mTouches) {
        const Key& key   = touch.key;
        // A key not yet in mPairs means the pair has just begun touching. The references are
        // stored with it because an exit has no touch to take them from.
        auto [it, isNew] = mWorld.mPairs.try_emplace(key);
        auto& state      = it->second;
        if (isNew) {
            state.a = mWorld.slot(key.first)->ref;
            state.b = mWorld.slot(key.second)->ref;
        }
        // The stamp marks the pair as seen in this step; the loop below treats a pair with an
        // older stamp as ended.
        state.step    = stamp;
        state.trigger = touch.trigger;
        events.push_back({isNew ? Phase::Enter : Phase::Stay, state.a, state.b, touch.trigger, &touch});
    }
    for (auto it = mWorld.mPairs.begin(); it != mWorld.mPairs.end();) {
        if (it->second.step == stamp) {
            ++it;
            continue;
        }
        // The trigger flag is the one from the pair's last touching step, so the exit goes to the
        // same kind of hook as the calls before it.
        events.push_back({Phase::Exit, it->second.a, it->second.b, it->second.trigger, nullptr});
        it = mWorld.mPairs.erase(it);
    }
    // The calls may disable or move colliders; each call checks that both sides still exist.
    auto call = [&](const Event& e, const Ref<Collider>& self, const Ref<Collider>& other, bool selfIsFirst) {
        Collider* x = self.get();
        Collider* y = other.get();
        Slot*     sx = x ? mWorld.slotOf(*x) : nullptr;
        Slot*     sy = y ? mWorld.slotOf(*y) : nullptr;
        if (!sx || !sy) return;
        if (e.trigger) callTrigger(e.phase, *sx, *sy);
        else callCollision(e.phase, *sx, *sy, e.touch, selfIsFirst);
    };
    // Hooks run only after both walks over mPairs are done, so they cannot disturb them. The
    // collider with the lower slot id hears of each event first.
    for (const Event& e : events) {
        call(e, e.a, e.b, true);
        call(e, e.b, e.a, false);
    }
}

} // namespace engine::physics_detail
