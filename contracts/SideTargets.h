#pragma once
// The targets of one side's soldiers: every live object of the other side's tag, refreshed once
// a second by the battle manager. Dead ones (name of the root containing "Die") and destroyed
// ones are dropped; the rest keep the order in which they were first seen.

#include "engine/core/Ref.h"

#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine {
class Object;
class World;
} // namespace engine

namespace contracts {

class SideTargets {
public:
    /// Adds the live active objects tagged `tag` and drops the dead and destroyed ones.
    void refresh(engine::World& world, std::string_view tag);
    /// Targets in the order they were first seen; every entry is alive after a refresh.
    const std::vector<engine::Ref<engine::Object>>& list() const { return mList; }
    bool contains(const engine::Object& o) const;
    size_t size() const { return mList.size(); }

private:
    std::vector<engine::Ref<engine::Object>> mList;
    std::vector<uint64_t>                    mListIds; ///< Object id of each entry of mList.
    std::unordered_set<uint64_t>             mIds;     ///< The same ids, for quick membership.
};

/// True when the root of `o` is named as a dead unit (its name contains "Die").
bool isDead(const engine::Object& o);

} // namespace contracts
