/*
 * Attaches handlers to input actions and later removes them by owner. add wraps a handler in a
 * TokenHook that refers weakly to the owner's token and copies it into the list of each chosen
 * phase; removeAll goes back over the remembered paths and sweeps those lists by token. Callbacks
 * of any other type stay where they are.
 */
#include "soldier/CharacterInputHooks.h"

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

#include <algorithm>

namespace soldier {

namespace {

/// A callback that runs while its owner's token lives.
struct TokenHook {
    // Weak, so a hook left in an action does not keep the token alive; once the token is gone the
    // handler, which may hold a raw pointer to its owner, is no longer called.
    std::weak_ptr<int>                                 token;
    std::function<void(const engine::input::Action&)> handler;
    void operator()(const engine::input::Action& a) const {
        if (!token.expired()) handler(a);
    }
};

void dropHooks(std::vector<engine::input::Action::Callback>& callbacks, const std::shared_ptr<int>& token) {
    std::erase_if(callbacks, [&token](const engine::input::Action::Callback& cb) {
        // target gives null for a callable of another type, which keeps foreign callbacks out of
        // the sweep.
        const TokenHook* hook = cb.target<TokenHook>();
        return hook && (hook->token.expired() || hook->token.lock() == token);
    });
}

} // namespace

void ActionHooks::add(engine::World& world, const std::string& path, uint8_t phases,
                      std::function<void(const engine::input::Action&)> handler) {
    engine::input::Action* action = world.system<engine::input::InputSystem>().action(path);
    if (!action) return;
    const TokenHook hook{mToken, std::move(handler)};
    if (phases & kStarted) action->started.push_back(hook);
    if (phases & kPerformed) action->performed.push_back(hook);
    if (phases & kCanceled) action->canceled.push_back(hook);
    if (std::find(mPaths.begin(), mPaths.end(), path) == mPaths.end()) mPaths.push_back(path);
}

void ActionHooks::removeAll(engine::World& world) {
    auto* input = world.findSystem<engine::input::InputSystem>();
    for (const std::string& path : mPaths) {
        if (engine::input::Action* action = input ? input->action(path) : nullptr) {
            dropHooks(action->started, mToken);
            dropHooks(action->performed, mToken);
            dropHooks(action->canceled, mToken);
        }
    }
    mPaths.clear();
}

} // namespace soldier
