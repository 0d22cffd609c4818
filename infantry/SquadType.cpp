/*
 * Reads squad types from JSON and checks each one completely before handing it out. The asset
 * loader turns an id into a file path and passes the parsed file to fromJson, which throws a
 * ContentError at the first fault; the loader turns that into a null result and an error text.
 * soldierSideOf works apart from this and lets its exceptions reach the caller.
 */
#include "infantry/SquadType.h"

#include "infantry/TeamSetup.h"

#include "engine/core/Content.h"
#include "engine/core/LoadContext.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"

#include <nlohmann/json.hpp>

namespace infantry {

std::shared_ptr<SquadType> SquadType::fromJson(const nlohmann::json& j, std::string id, std::string file) {
    // Always throws, so the code after a failed check never runs and later lines can rely on what
    // was tested.
    auto fail = [&file](const std::string& where, const std::string& what) {
        throw engine::ContentError(file + ": " + where + ": " + what);
    };
    if (!j.is_object() || !j.contains("Members")) fail("top level", "expected an object with a \"Members\" array");
    // Unknown keys are errors, so a misspelt extra field is reported instead of silently ignored.
    for (const auto& [key, value] : j.items())
        if (key != "Members") fail(key, "unknown field; a squad type has only \"Members\"");
    const nlohmann::json& members = j["Members"];
    if (!members.is_array() || members.empty()) fail("Members", "expected a non-empty array of soldier template ids");
    if (members.size() > kMaxSquadMembers)
        fail("Members", "lists " + std::to_string(members.size()) + " soldiers, more than the " +
                            std::to_string(kMaxSquadMembers) + " a squad may have");
    auto type  = std::make_shared<SquadType>();
    type->id   = std::move(id);
    type->file = file;
    for (size_t i = 0; i < members.size(); ++i) {
        // Counts from zero, so the first soldier is reported as Members[0].
        const std::string where = "Members[" + std::to_string(i) + "]";
        if (!members[i].is_string()) fail(where, "expected a template id");
        engine::TemplateRef ref;
        ref.id = members[i].get<std::string>();
        try {
            // Resolved at load time, so a wrong template id shows up here and not at the first
            // spawn. Only the address is kept, not a copy.
            ref.target = &engine::templateById(ref.id);
        } catch (const engine::ContentError& e) {
            // Thrown again to add the squad file and the entry's position to the template's own
            // message.
            fail(where, "template '" + ref.id + "': " + e.what());
        }
        type->Members.push_back(std::move(ref));
    }
    return type;
}

int soldierSideOf(engine::World& world, const engine::Template& tmpl) {
    engine::Object* root = engine::buildTemplate(world, tmpl, nullptr);
    const TeamSetup* team = root->getComponent<TeamSetup>();
    // Copied out before the discard, which takes the component with it.
    const int        side = team ? team->Relationship : -1;
    world.discard(*root);
    return side;
}

} // namespace infantry

namespace engine {

std::shared_ptr<infantry::SquadType> AssetLoader<infantry::SquadType>::load(std::string_view id, std::string& error) {
    // The id becomes part of a path under squads/, so one with two dots in a row is refused before
    // a path is built.
    if (id.empty() || id.find("..") != std::string_view::npos) {
        error = "'" + std::string(id) + "' is not a valid squad type id";
        return nullptr;
    }
    const std::string file = contentPath("squads/" + std::string(id) + ".json");
    try {
        return infantry::SquadType::fromJson(readJsonFile(file), std::string(id), file);
    } catch (const ContentError& e) {
        error = e.what();
        return nullptr;
    }
}

} // namespace engine
