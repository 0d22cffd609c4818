#pragma once
// The character's subscriptions to input actions. Each callback it adds carries a token, so the
// ones it added (and those of characters gone before) can be told apart from anyone else's and
// removed again.

#include "engine/input/Action.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace soldier {

class ActionHooks {
public:
    enum Phase : uint8_t { kStarted = 1, kPerformed = 2, kCanceled = 4, kAll = 7 };

    /// Calls `handler` in the given phases of the action at `path` ("Map/Action"); an action the
    /// tables lack is skipped.
    void add(engine::World& world, const std::string& path, uint8_t phases, std::function<void(const engine::input::Action&)> handler);
    /// Removes every callback added here.
    void removeAll(engine::World& world);
    bool empty() const { return mPaths.empty(); }

private:
    std::shared_ptr<int>     mToken = std::make_shared<int>(0);
    std::vector<std::string> mPaths;
};

} // namespace soldier
