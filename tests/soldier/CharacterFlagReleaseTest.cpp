// An action flag cleared only by an animation end event must not lock the soldier when the
// controller never sends that event: a missing event, state or layer is logged and the flag
// cleared. The shipped controller ends every action by its own events, with nothing logged.

#include "CharacterFixture.h"

#include "engine/core/Content.h"

#include <nlohmann/json.hpp>

namespace soldier_test {
namespace {

using nlohmann::json;

// Returns a reference into the document, so assigning through it edits the controller that is
// about to be built. An absent state throws, which stops a case from running on a controller it
// failed to break.
json& stateOf(json& controller, const std::string& layer, const std::string& state) {
    for (json& l : controller["layers"])
        if (l["name"] == layer)
            for (json& s : l["states"])
                if (s["name"] == state) return s;
    throw std::runtime_error("no state " + state);
}

// Removes only the state's own entry; anything else in the document that names it stays. A name
// that isn't found changes nothing and raises no error.
void dropState(json& controller, const std::string& layer, const std::string& state) {
    for (json& l : controller["layers"])
        if (l["name"] == layer) {
            json& states = l["states"];
            for (size_t i = 0; i < states.size(); ++i)
                if (states[i]["name"] == state) states.erase(i);
        }
}

// The layers after the removed one move up by one index, so they have to be looked up by name.
void dropLayer(json& controller, const std::string& layer) {
    json& layers = controller["layers"];
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i]["name"] == layer) layers.erase(i);
}

enum class Begin { Reload, Inspect, WeaponChange };

class CharacterFlagRelease : public CharacterFixture {
protected:
    // Reload plays two frames and Inspect one, while WeaponChange calls the character directly and
    // plays none. The caller therefore notes the time beforehand.
    void begin(Begin action) {
        switch (action) {
        case Begin::Reload: tapScreen("Reload"); break;
        case Begin::Inspect:
            input().scripted().keyDown(engine::input::KeyCode::F);
            frame();
            input().scripted().keyUp(engine::input::KeyCode::F);
            break;
        case Begin::WeaponChange: character->OnTryInventoryForIndex(1); break;
        }
    }
    // Reads the file anew on each call and bypasses the asset cache that buildSoldier uses by
    // default, so one case's damage reaches neither the next case nor other tests. A null
    // `breakIt` gives the intact controller.
    std::shared_ptr<engine::AnimatorController> controller(void (*breakIt)(json&)) {
        json doc = engine::readJsonFile(engine::contentPath("animators/player_arms.json"));
        if (breakIt) breakIt(doc);
        return engine::AnimatorController::fromJson(doc, "broken_player_arms", "broken_player_arms.json");
    }
};

TEST_F(CharacterFlagRelease, AFlagWithoutItsEndEventIsLoggedAndCleared) {
    struct Case {
        const char* what;
        void (*breakIt)(json&);
        Begin       action;
        // A pointer to member lets one loop watch a different flag in each case.
        bool soldier::Character::*flag;
        float       within;    ///< Seconds by which the flag must be clear.
        float       notBefore; ///< Seconds for which it must still be set.
        const char* logged;    ///< Text of the warning; null for none.
    };
    using C = soldier::Character;
    // An intact reload must still run at 2.0 s and be over by 2.6 s; without its end event it gets
    // until 2.8 s. With the state or layer gone there is nothing to play, so the flag has 0.1 s
    // and the "still playing" check is skipped.
    const Case cases[] = {
        {"intact reload", nullptr, Begin::Reload, &C::reloading, 2.6f, 2.0f, nullptr},
        {"reload without its end event", [](json& j) { stateOf(j, "Layer Actions", "Reload")["events"] = json::array(); },
         Begin::Reload, &C::reloading, 2.8f, 2.0f, "'reloading'"},
        {"no inspect state", [](json& j) { dropState(j, "Layer Actions", "Inspect"); }, Begin::Inspect, &C::inspecting, 0.1f,
         0.0f, "'inspecting'"},
        {"no holster layer", [](json& j) { dropLayer(j, "Layer Holster"); }, Begin::WeaponChange, &C::holstering, 0.1f, 0.0f,
         "'holstering'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Created inside the loop so that a warning from an earlier case can't satisfy or spoil
        // this one.
        testing_support::LogCapture log;
        weapons.clear();
        // Two rounds of eight leave room for a reload, and the second weapon gives the change a
        // target.
        buildSoldier({{.name = "M1903", .current = 2}, {.name = "M1911"}}, 0, controller(c.breakIt));
        const double started = now();
        begin(c.action);
        if (c.notBefore > 0) {
            seconds(c.notBefore);
            EXPECT_TRUE(character->*c.flag) << "still playing";
        }
        // Waits only for what remains: after a 2.0 s check, the intact reload gets about 0.6 s
        // less the frames `begin` played.
        seconds(float(started + c.within - now()));
        EXPECT_FALSE(character->*c.flag) << "the soldier is free again";
        const auto warned = std::find_if(log.lines().begin(), log.lines().end(), [](const auto& l) {
            return l.level == engine::log::Level::Warning && l.text.find("action flag") != std::string::npos;
        });
        if (!c.logged) {
            EXPECT_EQ(warned, log.lines().end()) << warned->text;
        } else {
            ASSERT_NE(warned, log.lines().end());
            EXPECT_NE(warned->text.find(c.logged), std::string::npos) << warned->text;
        }
        tapScreen("Fire");
        EXPECT_EQ(held()->shots, 1) << "and can fire";
        world.destroy(character->object());
        world.destroy(manager->object());
        frame();
    }
}

} // namespace
} // namespace soldier_test
