/*
 * Maps behaviour names to functions that make a new instance; registering a name again replaces
 * its entry.
 */
#include "engine/anim/StateBehaviour.h"

#include <map>

namespace engine {

namespace {
// The map is built on first use, so static initialisers in other source files can register in
// whatever order they run.
std::map<std::string, std::function<std::unique_ptr<StateBehaviour>()>, std::less<>>& registry() {
    static std::map<std::string, std::function<std::unique_ptr<StateBehaviour>()>, std::less<>> all;
    return all;
}
} // namespace

bool registerStateBehaviour(std::string name, std::function<std::unique_ptr<StateBehaviour>()> create) {
    registry()[std::move(name)] = std::move(create);
    return true;
}

std::unique_ptr<StateBehaviour> createStateBehaviour(std::string_view name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second();
}

bool isStateBehaviour(std::string_view name) { return registry().find(name) != registry().end(); }

} // namespace engine
