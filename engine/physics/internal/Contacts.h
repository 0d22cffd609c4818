#pragma once
// Turns Bullet's contact manifolds after a step into enter, stay and exit calls per collider pair.

#include "engine/physics/internal/PhysicsWorld.h"

#include <utility>
#include <vector>

namespace engine::physics_detail {

class ContactPass {
public:
    explicit ContactPass(PhysicsWorld& w) : mWorld(w) {}
    ContactPass(const ContactPass&)            = delete;
    ContactPass& operator=(const ContactPass&) = delete;
    /// Collects the touching pairs and marks the bodies that touch something.
    void gather();
    /// Calls the contact hooks of both sides of every pair that began, lasted or ended.
    void dispatch();

private:
    /// A contact point as the pair's first collider sees it.
    struct Point {
        Vec3  onFirst, onSecond;
        Vec3  normal; ///< From the second collider toward the first.
        float separation;
        float impulse;
    };
    using Key = std::pair<int, int>;
    /// The points of one touching pair, a run of mPoints.
    struct Touch {
        Key    key;
        bool   trigger;
        size_t first, count;
    };
    enum class Phase { Enter, Stay, Exit };
    struct Event {
        Phase         phase;
        Ref<Collider> a, b;
        bool          trigger;
        const Touch*  touch; ///< Null on exit.
    };

    Slot* resolve(const btCollisionObject* o, int part) const;
    void  callCollision(Phase phase, Slot& self, Slot& other, const Touch* touch, bool selfIsFirst);
    void  callTrigger(Phase phase, Slot& self, Slot& other);

    // Kept from step to step so that a step allocates nothing once they have grown.
    PhysicsWorld&                      mWorld;
    std::vector<std::pair<Key, Point>> mPoints;
    std::vector<Touch>                 mTouches;
    std::vector<Event>                 mEvents;
    Collision                          mCollision;
    std::vector<Component*>            mComponents;
};

} // namespace engine::physics_detail
