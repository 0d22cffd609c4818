#pragma once
// A world stepped at a fixed frame time, with helpers to build objects in code.

#include "engine/core/ComponentType.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

class WorldFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    engine::World world;

    /// An object with one component of type T, awake and enabled; started on the first frame.
    template <typename T>
    T* spawn(const std::string& name = "Object", engine::Transform* parent = nullptr) {
        engine::Object* o = world.createObject(name, parent);
        return o->addComponent<T>();
    }
    void frame(float dt = kFrame) { world.step(dt); }
    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) world.step(dt);
    }
    void seconds(float s, float dt = kFrame) { world.run(s, dt); }
};

} // namespace testing_support
