#pragma once
// A component that writes every life-cycle call into a shared journal, so tests can check order.

#include "engine/core/ComponentType.h"
#include "engine/core/Content.h"
#include "engine/core/World.h"

#include <string>
#include <vector>

namespace probe {

std::vector<std::string>& journal();

class Probe : public engine::Component {
    BOCAGE_COMPONENT(Probe)
public:
    std::string label = "?";
    int         count = 0;
    engine::Ref<engine::Object> other;
    engine::Ref<Probe>          peer;

    void Awake() override { log("Awake"); }
    void OnEnable() override { log("OnEnable"); }
    void Start() override { log("Start"); }
    void Update() override { log("Update"); }
    void LateUpdate() override { log("LateUpdate"); }
    void OnDisable() override { log("OnDisable"); }
    void OnDestroy() override { log("OnDestroy"); }

    void Ping() { log("Ping"); ++count; }
    void Add(int n) { count += n; }
    void Tick() { ++count; }
    engine::Routine Loop() {
        for (;;) {
            co_await engine::WaitNextFrame();
            ++count;
        }
    }

private:
    void log(const char* what) { journal().push_back(std::string(what) + ":" + label); }
};

/// Names a template to create during play, as game components do; `spawnNow` is one looked up
/// by id and created on the next frame.
class Spawner : public engine::Component {
    BOCAGE_COMPONENT(Spawner)
public:
    engine::TemplateRef spawn;
    std::string         spawnNow;

    void Update() override {
        if (!spawnNow.empty()) world().instantiate(engine::templateById(std::exchange(spawnNow, "")));
    }
};

/// Has no frame hooks at all; used to check that only overriding types are dispatched.
class Quiet : public engine::Component {
    BOCAGE_COMPONENT(Quiet)
public:
    float speed = 1.5f;
};

} // namespace probe
