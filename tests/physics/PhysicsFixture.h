/*
 * Gives each physics test a small world whose frame length equals the fixed step, so that counting
 * frames counts physics steps: 50 of them make one second. The helpers build on one another: one
 * creates and places an object, others add a collider to it, and another gives an existing object
 * a Rigidbody. They return plain pointers, so a test can go on setting fields before it advances
 * the world. The usual order is to build, step, and then query or read back.
 */
#pragma once
// A world that runs exactly one physics step per frame, with helpers that build floors, boxes,
// bodies and terrain in code.

#include "support/WorldFixture.h"

#include "engine/core/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Heightfield.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"

#include <functional>
#include <memory>
#include <string>

namespace physics_test {

using engine::Vec3;

class PhysicsFixture : public testing_support::WorldFixture {
protected:
    static constexpr float kStep    = 0.02f;
    // For working out expected values, such as an impact speed. It is not passed to the world
    // here, so it has to agree with the gravity the engine applies.
    static constexpr float kGravity = 9.81f;

    // Must match the time passed to world.step() below. With a different value a frame could run
    // no step or several, and the step counts in the tests would no longer mean fixed times.
    PhysicsFixture() { world.time().fixedDeltaTime = kStep; }

    engine::PhysicsSystem& physics() { return world.system<engine::PhysicsSystem>(); }
    /// `n` frames of one physics step each.
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step(kStep);
    }

    engine::Object* object(const std::string& name, const Vec3& position, engine::Transform* parent = nullptr, int layer = 0) {
        engine::Object* o = world.createObject(name, parent);
        o->transform().setPosition(position);
        o->setLayer(layer);
        return o;
    }
    engine::BoxCollider* box(const Vec3& position, const Vec3& size, int layer = 0, engine::Transform* parent = nullptr,
                             const std::string& name = "Box") {
        auto* c = object(name, position, parent, layer)->addComponent<engine::BoxCollider>();
        c->size = size;
        return c;
    }
    /// A wide static slab whose top face is at height `top`.
    engine::BoxCollider* floor(float top = 0) { return box({0, top - 0.5f, 0}, {400, 1, 400}, 0, nullptr, "Floor"); }
    // Adds no collider: the shape comes from the object itself or from its children.
    engine::Rigidbody* body(engine::Object* o, float mass = 1, bool gravity = true) {
        auto* rb       = o->addComponent<engine::Rigidbody>();
        rb->mass       = mass;
        rb->useGravity = gravity;
        return rb;
    }
    engine::Rigidbody* sphereBody(const Vec3& position, float radius, float mass = 1, bool gravity = true) {
        engine::Object* o = object("Ball", position);
        o->addComponent<engine::SphereCollider>()->radius = radius;
        return body(o, mass, gravity);
    }
    /// Terrain of `columns` × `columns` samples over `extent` metres with heights from `height(x, z)`.
    engine::TerrainCollider* terrain(int columns, float extent, const std::function<float(float, float)>& height,
                                     const Vec3& origin = Vec3(0.0f)) {
        std::vector<float> h(size_t(columns) * columns);
        // Samples sit on the cell corners, so there is one cell fewer than samples: 33 over 64 m
        // gives 2 m cells. At least two columns are needed, or this divides by zero.
        float              cell = extent / float(columns - 1);
        // Rows run along z with x varying fastest. The height function receives metres from the
        // terrain's corner, from 0 to extent, not world positions.
        for (int z = 0; z < columns; ++z)
            for (int x = 0; x < columns; ++x) h[size_t(z) * columns + x] = height(x * cell, z * cell);
        auto* t = object("Terrain", origin)->addComponent<engine::TerrainCollider>();
        t->setHeightfield(std::make_shared<engine::Heightfield>(columns, columns, engine::Vec2(extent), std::move(h)));
        return t;
    }
};

} // namespace physics_test
