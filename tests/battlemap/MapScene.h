#pragma once
// A small battlefield built in code for the battle map tests: a ground slab, a garden wall, an
// oak, a river, capture points, and squads moved along set routes while the world runs.

#include "support/WorldFixture.h"

#include "app/BattleMap.h"
#include "battle/capture/zt_FlagPointMode.h"
#include "engine/core/EventLog.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/SphereCollider.h"
#include "infantry/SquadController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace battlemap_test {

using engine::Vec2;
using engine::Vec3;
namespace bm = app::battle_map;

/// Relative brightness of a pixel, 0..255.
inline float luminance(const std::array<uint8_t, 4>& p) { return 0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2]; }
inline bool  sameColour(const std::array<uint8_t, 4>& p, bm::Rgb c) { return p[0] == c.r && p[1] == c.g && p[2] == c.b; }
inline std::string describe(const std::array<uint8_t, 4>& p) {
    return "(" + std::to_string(p[0]) + ", " + std::to_string(p[1]) + ", " + std::to_string(p[2]) + ")";
}

class MapScene : public testing_support::WorldFixture {
protected:
    static constexpr float kFrameSeconds = 0.1f;

    /// 200 m square at 256 px: 0.78 m a pixel.
    bm::BattleMapOptions options{256, bm::MapArea{Vec2(-100.0f), Vec2(100.0f)}};
    bm::BattleMapRecorder& recorder = world.system<bm::BattleMapRecorder>();

    engine::BoxCollider* box(const std::string& name, const Vec3& centre, const Vec3& size, int layer = 0) {
        engine::Object* o = world.createObject(name);
        o->transform().setPosition(centre);
        o->setLayer(layer);
        auto* c = o->addComponent<engine::BoxCollider>();
        c->size = size;
        return c;
    }
    /// The open ground every other thing stands on, its top at y = 0.
    void ground() { box("Ground", {0, -1, 0}, {200, 2, 200}); }

    battle::zt_FlagPointMode* capturePoint(const std::string& name, const Vec3& at, int holder) {
        engine::Object* o = world.createObject(name);
        o->transform().setPosition(at);
        auto* p    = o->addComponent<battle::zt_FlagPointMode>();
        p->NowTeam = holder;
        return p;
    }

    /// A squad object that walks through `route` at `speed` m/s while `run` steps the world.
    infantry::SquadController* squad(const std::string& name, int side, std::vector<Vec3> route, float speed) {
        engine::Object* o = world.createObject(name);
        o->transform().setPosition(route.front());
        auto* s         = o->addComponent<infantry::SquadController>();
        s->Relationship = side;
        mWalkers.push_back({o, std::move(route), speed});
        return s;
    }

    /// Steps the world for `seconds`, moving each squad along its route before every frame.
    void run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kFrameSeconds) {
            for (Walker& w : mWalkers) w.advance(kFrameSeconds);
            world.step(kFrameSeconds);
        }
    }

    engine::render::Bitmap picture() { return bm::drawBattleMap(world, recorder, options); }
    engine::Vec2          pixelOf(const Vec3& p) { return bm::battleMapFrame(world, options).toPixel(p); }
    /// The point moved to the centre of its pixel, so that marks drawn there are centred on it.
    Vec3 snapped(const Vec3& p) {
        const bm::MapFrame frame = bm::battleMapFrame(world, options);
        const Vec2         px    = frame.toPixel(p);
        const Vec2         c     = frame.pixelCentre(int(px.x), int(px.y));
        return {c.x, p.y, c.y};
    }
    std::array<uint8_t, 4> at(const engine::render::Bitmap& image, const Vec3& p, Vec2 offset = Vec2(0.0f)) {
        const Vec2 px = pixelOf(p) + offset;
        return image.at(int(px.x), int(px.y));
    }

private:
    struct Walker {
        engine::Object*   object;
        std::vector<Vec3> route;
        float             speed;
        size_t            next = 1;
        void advance(float dt) {
            float step = speed * dt;
            Vec3  pos  = object->transform().position();
            while (step > 0 && next < route.size()) {
                const Vec3  to   = route[next] - pos;
                const float left = glm::length(to);
                if (left <= step) {
                    pos = route[next++];
                    step -= left;
                } else {
                    pos += to / left * step;
                    step = 0;
                }
            }
            object->transform().setPosition(pos);
        }
    };
    std::vector<Walker> mWalkers;
};

} // namespace battlemap_test
