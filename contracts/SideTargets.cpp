/*
 * Keeps one side's target list by compacting it in place and then appending newcomers. mList and
 * mListIds move in step and mIds holds the same ids, so an object is listed once.
 */
#include "contracts/SideTargets.h"

#include "engine/core/World.h"

namespace contracts {

bool isDead(const engine::Object& o) {
    const engine::Object* root = &o;
    while (const engine::Object* parent = root->parentObject()) root = parent;
    return root->name().find("Die") != std::string::npos;
}

bool SideTargets::contains(const engine::Object& o) const { return mIds.contains(o.id()); }

void SideTargets::refresh(engine::World& world, std::string_view tag) {
    size_t kept = 0;
    for (size_t i = 0; i < mList.size(); ++i) {
        const engine::Object* o = mList[i].get();
        if (!o || isDead(*o)) {
            // The object may already be gone, so its id comes from mListIds.
            mIds.erase(mListIds[i]);
            continue;
        }
        // Until something is dropped both indices match, and the entry must not be moved onto
        // itself.
        if (kept != i) {
            mList[kept]    = std::move(mList[i]);
            mListIds[kept] = mListIds[i];
        }
        ++kept;
    }
    mList.resize(kept);
    mListIds.resize(kept);
    for (engine::Object* o : world.findAllWithTag(tag)) {
        if (isDead(*o) || mIds.contains(o->id())) continue;
        mList.push_back(o->ref());
        mListIds.push_back(o->id());
        mIds.insert(o->id());
    }
}

} // namespace contracts
