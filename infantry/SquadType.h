#pragma once
// A kind of squad: the soldier templates it fields, in order; the first one is also what every
// replacement is made from. Loaded from content/squads/<id>.json: {"Members": ["template", ...]}.

#include "engine/core/Asset.h"
#include "engine/core/SettingCodec.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class World;
}

namespace infantry {

/// Most soldiers one squad type may list.
inline constexpr size_t kMaxSquadMembers = 16;

struct SquadType {
    std::string                      id;      ///< The asset id, for messages.
    std::string                      file;    ///< Where it was read from.
    std::vector<engine::TemplateRef> Members; ///< Complete soldier templates, in spawn order.

    /// Reads a squad type; throws ContentError naming `file` and the entry at fault.
    static std::shared_ptr<SquadType> fromJson(const nlohmann::json& j, std::string id, std::string file);
};

/// The side a soldier template fields (the `TeamSetup` of its root), or -1 when it has none.
/// Builds the template's objects in `world` without waking them and frees them again; throws
/// ContentError when the template does not build.
int soldierSideOf(engine::World& world, const engine::Template& tmpl);

} // namespace infantry

namespace engine {
/// Squad types load from content/squads/<id>.json.
template <>
struct AssetLoader<infantry::SquadType> {
    static std::shared_ptr<infantry::SquadType> load(std::string_view id, std::string& error);
};
} // namespace engine
