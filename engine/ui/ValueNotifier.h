#pragma once
// Tells a widget's value-changed event exactly once per change, however the value changed:
// through the widget's setter, or by a direct write to its public setting seen at LateUpdate.

#include <optional>

namespace engine::ui {

template <typename T>
class ValueNotifier {
public:
    /// Takes `current` as the value listeners know, if none is known yet.
    void settle(const T& current) {
        if (!mKnown) mKnown = current;
    }
    /// True once per change from the known value; the caller then invokes its event.
    bool changed(const T& current) {
        if (!mKnown) {
            mKnown = current;
            return false;
        }
        if (*mKnown == current) return false;
        mKnown = current;
        return true;
    }
    /// Makes `current` known without telling anyone.
    void silence(const T& current) { mKnown = current; }

private:
    std::optional<T> mKnown;
};

} // namespace engine::ui
