/*
 * Switches the default camera between a fixed overhead view, a hidden state and a physics-driven
 * fall, and counts the cameras that can currently be heard through. The switch keeps no state of
 * its own: position, colliders, body and active flag on the root object are the state.
 * Combinations of arguments other than the three handled ones change nothing.
 */
#include "battle/manager/DefaultCamera.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"

namespace battle {

namespace {

void enableColliders(engine::Object& root, bool enabled) {
    for (engine::Collider* c : root.getComponentsInChildren<engine::Collider>(true)) c->setEnabled(enabled);
}

} // namespace

void applyDefaultCamera(engine::Object& root, int show, int tp) {
    if (tp == 0) {
        if (show == 1) {
            root.transform().setLocalPosition({0.0f, kOverheadHeight, 0.0f});
            root.transform().setLocalRotation(engine::kIdentityRotation);
        }
        enableColliders(root, false);
        // The body goes only when the camera is hidden. Hide a fallen camera before showing the
        // overhead view, or its body would still move it.
        if (show == 0)
            if (auto* body = root.getComponent<engine::Rigidbody>()) root.removeComponent(*body);
        root.setActive(show == 1);
        return;
    }
    // Neither places nor activates the root, so the caller must have done both before the fall
    // starts.
    if (tp == 1 && show == 1) {
        enableColliders(root, true);
        auto* body = root.getComponent<engine::Rigidbody>();
        // An existing body is reused, so repeated calls only set its values again.
        if (!body) body = root.addComponent<engine::Rigidbody>();
        body->mass        = kDeathCameraMass;
        body->drag        = kDeathCameraDrag;
        body->angularDrag = kDeathCameraAngularDrag;
    }
}

int listeningCameraCount(engine::World& world) {
    int count = 0;
    for (engine::AudioListener* listener : world.findAll<engine::AudioListener>()) {
        if (!listener->isActiveAndEnabled()) continue;
        auto* camera = listener->object().getComponent<engine::render::Camera>();
        if (camera && camera->isActiveAndEnabled()) ++count;
    }
    return count;
}

} // namespace battle
