/*
 * Goes through the references in the caller's order and stops at the first missing one, so that
 * order decides which name is logged.
 */
#include "soldier/movement/ReferenceCheck.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"

namespace soldier {

bool ReferenceCheck::allPresent(const engine::Component& owner, std::initializer_list<Reference> references) {
    for (const Reference& r : references) {
        if (r.present) continue;
        // Just the last name is kept: A missing, then B, then A again logs three times.
        if (mReported != r.name) {
            mReported = r.name;
            engine::log::error(owner.type().name() + " on '" + engine::objectPathOf(&owner.object()) +
                               "': missing reference '" + r.name + "'; it does nothing without it");
        }
        return false;
    }
    mReported.clear();
    return true;
}

} // namespace soldier
