#pragma once
// The references a component cannot work without, checked where it uses them: a missing one
// is reported once as an error naming the component, its object and the reference, and again
// only after it was back in between, so a frame-by-frame check does not flood the log.

#include <initializer_list>
#include <string>

namespace engine {
class Component;
}

namespace soldier {

class ReferenceCheck {
public:
    struct Reference {
        const char* name;    ///< The setting or the part it names, as the error shows it.
        bool        present;
    };

    /// True when every reference is present; otherwise reports the first missing one.
    bool allPresent(const engine::Component& owner, std::initializer_list<Reference> references);

private:
    std::string mReported; ///< The missing reference last reported; empty when all were present.
};

} // namespace soldier
