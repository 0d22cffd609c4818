#pragma once
// Events of widgets (a button's click, a slider's change): bindings given as data, each calling
// a method by name on an object, plus C++ listeners. In scenes:
//   "onClick": [{"target": "/Game/Tank", "method": "Fire"},
//               {"target": "/Canvas/Label", "component": "Text", "method": "Flash", "argument": 2}]
// "target" is an object path ("." for the widget's own object); without "component" the call
// goes to every component of the target (Object::sendMessage). A binding without "argument"
// passes the event's value (a slider's value, a toggle's state), if it has one.

#include "engine/core/Message.h"
#include "engine/core/Ref.h"
#include "engine/core/SettingCodec.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine::ui {

struct UiBinding {
    Ref<Object> target;
    std::string component;   ///< Type name; empty: every component of the target.
    std::string method;
    MessageArg  argument;    ///< Used when `hasArgument`.
    bool        hasArgument = false;
};

/// Calls one binding with the event's value; logs a warning when nothing received it.
void invokeBinding(const UiBinding& binding, const MessageArg& eventValue);

template <typename... Args>
class UiEvent {
    static_assert(sizeof...(Args) <= 1, "a widget event carries at most one value");

public:
    using Listener = std::function<void(Args...)>;

    std::vector<UiBinding> bindings;

    /// Adds a C++ listener; returns an id for removeListener.
    int addListener(Listener listener) {
        mListeners.emplace_back(mNextId, std::move(listener));
        return mNextId++;
    }
    void removeListener(int id) {
        std::erase_if(mListeners, [id](const auto& l) { return l.first == id; });
    }
    void removeAllListeners() { mListeners.clear(); }
    size_t listenerCount() const { return mListeners.size(); }

    /// Bindings first, in order, then listeners; a listener may remove listeners meanwhile.
    void invoke(Args... args) const {
        MessageArg value;
        if constexpr (sizeof...(Args) == 1) value = MessageArg(args...);
        for (const UiBinding& b : bindings) invokeBinding(b, value);
        auto listeners = mListeners;
        for (const auto& l : listeners) l.second(args...);
    }

private:
    std::vector<std::pair<int, Listener>> mListeners;
    int                                   mNextId = 1;
};

/// Reads one binding object; target paths are resolved once the scene exists.
void readBinding(const nlohmann::json& j, UiBinding& binding, LoadContext& ctx);
void writeBinding(nlohmann::json& j, const UiBinding& binding);

} // namespace engine::ui

namespace engine {
template <typename... Args>
struct SettingCodec<ui::UiEvent<Args...>> {
    static void read(const nlohmann::json& j, ui::UiEvent<Args...>& v, LoadContext& ctx) {
        if (!j.is_array()) ctx.fail("expected a list of bindings {\"target\", \"method\"}");
        v.bindings.assign(j.size(), ui::UiBinding{});
        for (size_t i = 0; i < j.size(); ++i) ui::readBinding(j[i], v.bindings[i], ctx);
    }
    static void write(nlohmann::json& j, const ui::UiEvent<Args...>& v) {
        j = nlohmann::json::array();
        for (const auto& b : v.bindings) {
            nlohmann::json one;
            ui::writeBinding(one, b);
            j.push_back(std::move(one));
        }
    }
};
} // namespace engine
