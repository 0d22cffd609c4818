#pragma once
// An engine service that takes part in the frame (physics, navigation, input, audio,
// animation, rendering). The world creates one of each kind on first use.

namespace engine {

class World;

class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual void beginFrame(World&) {}     ///< Before anything else: input.
    virtual void fixedStep(World&) {}      ///< After FixedUpdate: the physics step and its contacts.
    virtual void preUpdate(World&) {}      ///< Before Update.
    virtual void postUpdate(World&) {}     ///< After Update and the frame's routines, before LateUpdate.
    virtual void render(World&) {}         ///< After LateUpdate.
    virtual void endFrame(World&) {}       ///< After end-of-frame routines and destruction.
    virtual void onPause(World&, bool) {}  ///< Application pause and resume.
};

} // namespace engine
