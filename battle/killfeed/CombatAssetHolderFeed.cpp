// The battle manager's kill feed: the pool of four feed lines shown every half second, the stack
// of kill badges for the player's kills, and the pool of unit display names.

#include "battle/killfeed/FeedText.h"
#include "battle/killfeed/MsgTool.h"
#include "battle/killfeed/MyKLib.h"
#include "battle/manager/CombatAssetHolder.h"
#include "contracts/BattleHud.h"
#include "contracts/KillMessage.h"
#include "contracts/NamePool.h"

#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <array>

namespace battle {

namespace {

constexpr int    kFeedLines       = 4;    ///< Lines in the pool: at most this many show at once.
constexpr float  kFeedFirstDelay  = 2.0f; ///< Seconds after wake before the feed first looks.
constexpr float  kFeedTick        = 0.5f; ///< Seconds between two looks: at most two lines a second.
constexpr float  kBadgeTick       = 0.2f; ///< Seconds between two looks at the badge queue.
constexpr float  kBadgeShift      = 0.5f; ///< Seconds the stack takes to shift before a new badge.
constexpr float  kBadgeLifetime   = 3.0f; ///< Seconds a badge stays.
constexpr size_t kMaxBadges       = 4;    ///< With more badges than this, new ones wait.
constexpr float  kNameReturnDelay = 5.0f; ///< Seconds before a given-back name can be taken again.

// The moves the stack makes before a new badge, by how many badges it holds: entry i is the
// stack position badge i (oldest first) moves to.
constexpr std::array<std::array<int, kMaxBadges>, kMaxBadges + 1> kShiftMoves{{
    {0, 0, 0, 0}, {1, 0, 0, 0}, {2, 1, 0, 0}, {2, 1, 3, 0}, {2, 1, 4, 3}}};
// After two badges of a full stack were dropped, the three left move to these positions.
constexpr std::array<int, 3> kCompactMoves{2, 1, 3};

/// The icon as a setting value, with the id it was loaded by when one of the holder's lists has it.
engine::AssetRef<engine::ui::Sprite> iconRef(const CombatAssetHolder& holder, const std::shared_ptr<engine::ui::Sprite>& icon) {
    if (holder.DefTM.asset == icon) return holder.DefTM;
    for (const auto& known : holder.extIcons)
        if (known.asset == icon) return known;
    return {"", icon};
}

void fillLinePool(CombatAssetHolder& holder) {
    engine::Object* node = holder.MsgNode.get();
    if (!holder.MsgToolObj || !node || !holder.tmpmsgTool.empty()) return;
    engine::Transform* parent = node->transform().parent() ? node->transform().parent() : &node->transform();
    for (int i = 0; i < kFeedLines; ++i) {
        engine::Object* made = holder.world().instantiate(*holder.MsgToolObj.target, parent);
        made->setActive(false);
        auto* line = made->getComponent<MsgTool>();
        if (!line) line = made->getComponentInChildren<MsgTool>(true);
        if (line) holder.tmpmsgTool.push_back(line->ref<MsgTool>());
    }
}

MsgTool* freeLine(const CombatAssetHolder& holder) {
    for (const auto& entry : holder.tmpmsgTool)
        if (MsgTool* line = entry.get(); line && !line->object().activeSelf()) return line;
    return nullptr;
}

void showNextLine(CombatAssetHolder& holder) {
    engine::Object* node = holder.MsgNode.get();
    if (holder.msgs.empty() || holder.tmpmsgTool.empty() || !node) return;
    MsgTool* line = freeLine(holder);
    if (!line) return; // every line shows: the kill waits for the next look
    const MsgToolData& record = holder.msgs.front();
    // A line shows a killer part only when the kill has one; a reused line must not keep the last.
    const std::string killer = record.sname.empty() ? "" : killerText(record.sname, record.scolor, record.wp);
    const std::string victim = coloredName(record.dname, record.dcolor);
    if (engine::ui::Text* text = line->s.get()) text->text = killer;
    if (engine::ui::Text* text = line->d.get()) text->text = victim;
    if (engine::ui::Image* icon = line->ExtIcon.get()) icon->sprite = iconRef(holder, record.ext);
    engine::Transform& widget = line->transform();
    widget.setParent(&node->transform(), false);
    widget.setAsLastSibling();
    widget.setLocalScale(holder.msgInitV);
    line->object().setActive(true);
    const float stay = feedDisplaySeconds(holder.msgs.size());
    line->SetHide(stay);
    engine::events::emit("feed", {{"killer", killer}, {"victim", victim}, {"stay", stay}});
    holder.msgs.pop_front();
}

engine::Routine msgFeed(CombatAssetHolder* holder) {
    fillLinePool(*holder);
    co_await engine::WaitSeconds(kFeedFirstDelay);
    for (;;) {
        co_await engine::WaitSeconds(kFeedTick);
        showNextLine(*holder);
    }
}

/// The badges now on the stack, oldest first.
std::vector<engine::Ref<MyKLib>> badgesOnStack(const CombatAssetHolder& holder) {
    std::vector<engine::Ref<MyKLib>> out;
    if (engine::Object* node = holder.MyKNode.get())
        for (MyKLib* badge : node->getComponentsInChildren<MyKLib>())
            if (badge->isActiveAndEnabled()) out.push_back(badge->ref<MyKLib>());
    return out;
}

void moveBadge(const engine::Ref<MyKLib>& badge, int position) {
    if (MyKLib* b = badge.get()) b->SetEf(position);
}

void newBadge(CombatAssetHolder& holder) {
    engine::Object* node = holder.MyKNode.get();
    if (!node || !holder.MyKObj || holder.MKMsg.empty()) return;
    holder.MKMsg.pop_front(); // the victim's name is not shown: a badge stands for one kill
    engine::Object* badge = holder.world().instantiate(*holder.MyKObj.target, &node->transform());
    badge->transform().setLocalPosition(engine::Vec3(0.0f));
    badge->setName("MYK_" + std::to_string(holder.mInex));
    badge->setActive(true);
    holder.world().destroy(*badge, kBadgeLifetime);
    if (auto* lib = badge->getComponent<MyKLib>()) lib->SetEf(0);
}

engine::Routine badgeFeed(CombatAssetHolder* holder) {
    co_await engine::WaitSeconds(kBadgeTick);
    for (;;) {
        const auto stack = badgesOnStack(*holder);
        if (holder->MKMsg.empty() || stack.size() > kMaxBadges || !holder->MyKObj || !holder->MyKNode) {
            co_await engine::WaitSeconds(kBadgeTick);
            continue;
        }
        for (size_t i = 0; i < stack.size(); ++i) moveBadge(stack[i], kShiftMoves[stack.size()][i]);
        if (!stack.empty()) co_await engine::WaitSeconds(kBadgeShift);
        newBadge(*holder);
        if (stack.size() == kMaxBadges && holder->MKMsg.size() > 1) {
            // A full stack under a quick run of kills drops its first and third badge; their
            // objects stay until their own time is up.
            co_await engine::WaitSeconds(kBadgeShift);
            for (size_t dropped : {size_t(0), size_t(2)})
                if (MyKLib* b = stack[dropped].get()) holder->world().destroy(*b);
            const auto left = badgesOnStack(*holder);
            for (size_t i = 0; i < kCompactMoves.size() && i < left.size(); ++i) moveBadge(left[i], kCompactMoves[i]);
            co_await engine::WaitSeconds(kBadgeShift);
            newBadge(*holder);
        }
        ++holder->mInex;
        co_await engine::WaitSeconds(kBadgeTick);
    }
}

engine::Routine returnName(CombatAssetHolder* holder, std::string name) {
    co_await engine::WaitSeconds(kNameReturnDelay);
    auto& used = holder->usedname;
    if (auto it = std::find(used.begin(), used.end(), name); it != used.end()) used.erase(it);
}

} // namespace

void CombatAssetHolder::StartFeeds() {
    startRoutine(msgFeed(this), "MsgFeed");
    startRoutine(badgeFeed(this), "MyKFeed");
}

void CombatAssetHolder::MyKEf(std::string s) { MKMsg.push_back(std::move(s)); }

void CombatAssetHolder::FeedKill(const std::string& attacker, int attackerSide, const std::string& victim, int victimSide,
                                 const std::string& weapon, const std::string& extKey) {
    MsgToolData record{contracts::sideColor(attackerSide), contracts::sideColor(victimSide), attacker, victim, weapon,
                       GetExtIcon(extKey)};
    engine::events::emit("kill", {{"sname", record.sname},
                                  {"dname", record.dname},
                                  {"wp", record.wp},
                                  {"ext", extKey},
                                  {"scolor", "#" + hexColor(record.scolor)},
                                  {"dcolor", "#" + hexColor(record.dcolor)}});
    msgs.push_back(std::move(record));
    if (attacker == contracts::kPlayerAttackerName) MyKEf(victim);
}

std::string CombatAssetHolder::GetUserName() {
    if (!nameConfig) {
        std::string error;
        nameConfig = {std::string(contracts::kUnitNamesTable), engine::AssetCache<contracts::NameTable>::get(contracts::kUnitNamesTable, error)};
        if (!nameConfig) {
            engine::log::error("the unit name table could not be read: " + error);
            return "";
        }
    }
    const auto& names = nameConfig->names;
    const int   pick  = engine::random::rangeExclusive(0, int(names.size()));
    return contracts::takeName(names, usedname, size_t(pick));
}

void CombatAssetHolder::DelName(std::string name) {
    if (std::find(usedname.begin(), usedname.end(), name) == usedname.end()) return;
    startRoutine(returnName(this, std::move(name)), "DelName");
}

} // namespace battle
