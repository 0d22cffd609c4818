/*
 * Keeps one score row per fighter name and decides when the demo is over. Fighters report deaths
 * through RecordKill, which updates the rows and emits the feed events, while a repeating check
 * watches the tags and the clock. The first check that finds an end sums the rows, emits the
 * result and stops the world.
 */
#include "scripted/DemoReferee.h"

#include "scripted/DemoFighter.h"

#include "engine/core/EventLog.h"
#include "engine/core/World.h"

namespace scripted {

BOCAGE_REGISTER(DemoReferee, engine::Component) {
    t.setting("timeLimit", &DemoReferee::timeLimit);
    t.method("CheckEnd", &DemoReferee::CheckEnd);
}

static const char* kSideColors[] = {"#295F9A", "#873030"};

void DemoReferee::Start() {
    // Rows made in advance let fighters who never kill or die still appear in the results.
    for (DemoFighter* f : world().findAll<DemoFighter>()) row(f->object().name(), f->side);
    invokeRepeating("CheckEnd", 1.0f, 1.0f);
}

// The name is the key, and `side` matters only when the row is new. The returned reference is good
// only until the next call, since adding a row may move the others.
DemoReferee::Row& DemoReferee::row(const std::string& name, int side) {
    for (Row& r : mRows)
        if (r.name == name) return r;
    mRows.push_back(Row{name, side});
    return mRows.back();
}

void DemoReferee::RecordKill(engine::Object* attacker, DemoFighter& victim) {
    const std::string victimName = victim.object().name();
    row(victimName, victim.side).deaths++;
    std::string killerText;
    if (attacker) {
        auto* killer = attacker->getComponent<DemoFighter>();
        // An attacker that is not a DemoFighter is scored for side 0 and shows no weapon.
        int   side   = killer ? killer->side : 0;
        row(attacker->name(), side).kills++;
        killerText = "<color=" + std::string(kSideColors[side == 1]) + ">" + attacker->name() + "</color>[" +
                     (killer ? killer->weapon : std::string()) + "]";
    }
    engine::events::emit("kill", {{"sname", attacker ? attacker->name() : ""}, {"dname", victimName}});
    engine::events::emit("feed", {{"killer", killerText},
                                  {"victim", "<color=" + std::string(kSideColors[victim.side == 1]) + ">" + victimName + "</color>"}});
}

void DemoReferee::CheckEnd() {
    if (mFinished) return;
    // Fallen fighters have already lost their side's tag, so bodies awaiting removal do not count.
    bool wiped = world().countWithTag("US") == 0 || world().countWithTag("RU") == 0;
    if (wiped || world().time().time >= timeLimit) finish();
}

void DemoReferee::finish() {
    mFinished = true;
    cancelInvoke();
    int kills[2] = {0, 0};
    nlohmann::json rows = nlohmann::json::array();
    for (const Row& r : mRows) {
        kills[r.side == 1] += r.kills;
        rows.push_back({{"name", r.name}, {"side", r.side}, {"kills", r.kills}, {"deaths", r.deaths}});
    }
    // Kills alone decide, even when a side was wiped out: 3 against 5 gives 1, and 4 against 4
    // gives -1 for a draw.
    int winner = kills[0] == kills[1] ? -1 : (kills[1] > kills[0] ? 1 : 0);
    engine::events::emit("end", {{"winner", winner}});
    engine::events::emit("results", {{"rows", rows},
                                      {"totals", {{{"side", 0}, {"kills", kills[0]}, {"flagBonus", 0}, {"total", kills[0]}},
                                                  {{"side", 1}, {"kills", kills[1]}, {"flagBonus", 0}, {"total", kills[1]}}}},
                                      {"winner", winner}});
    world().requestStop();
}

} // namespace scripted
