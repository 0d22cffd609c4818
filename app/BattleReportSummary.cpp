/*
 * Reduces a battle's event log, one JSON object per line, to a summary of length, winner, kills,
 * deaths, capture point changes and the longest idle squad. Lines go through LogReader::read in
 * file order, which matters because squad events refer to squads spawned earlier and idle time is
 * measured between events. After the last line, finish closes the clocks still running and returns
 * the summary. Bad input is raised as a ReportError naming the log and, where one line is at
 * fault, its number.
 */
#include "app/BattleReportSummary.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <istream>
#include <optional>

namespace app::battle_report {

namespace {

/// The cause a soldier killed by an artillery shell dies of.
constexpr const char* kArtilleryCause = "Shredded by artillery";

/// One squad's idle clock: game time counts only while the squad has living members.
struct SquadClock {
    // A squad spawned at 10 s whose last member dies at 50 s holds 40 idle seconds. A replacement
    // at 80 s resumes the count, and an order to a living leader at 100 s ends the stretch at 60
    // s, not 90.
    int                   living = 0;
    double                idle   = 0; ///< Idle seconds counted before `since`.
    std::optional<double> since;      ///< When counting last resumed; empty while nobody lives.
};

class LogReader {
public:
    explicit LogReader(const std::string& name) : mName(name) {}

    void read(const nlohmann::json& e, size_t line) {
        mLine = line;
        if (!e.is_object()) fail("not a JSON object");
        // Looked up by hand first, because the error messages quote mType: it must be set before
        // field can fail, with "?" standing for a missing or non-text type.
        const auto typeField   = e.find("type");
        mType                  = typeField != e.end() && typeField->is_string() ? typeField->get<std::string>() : "?";
        const std::string type = field<std::string>(e, "type");
        const double      t    = field<double>(e, "t");
        // Must come before the check for a finished battle, since the results arrive after "end"
        // and would otherwise be dropped.
        if (type == "results") return readResults(e, t);
        if (mSummary.finished) return; // the few seconds between the end and the results table
        if (type == "end") {
            mSummary.finished = true;
            mSummary.duration = t;
        } else if (type == "soldier_death") {
            readDeath(e, t);
        } else if (type == "capture") {
            const std::string point = field<std::string>(e, "point");
            // Adds 1 only if the side differs from the previous one, but the lookup enters the
            // point either way, so a point that never changed hands is listed with 0.
            mSummary.handChanges[point] += field<int>(e, "side") != field<int>(e, "previous_side") ? 1 : 0;
        } else if (type == "flag_move") {
            // Lists the point without touching a count it already has.
            mSummary.handChanges.try_emplace(field<std::string>(e, "point"), 0);
        } else if (type == "squad_spawn") {
            SquadClock& s = mSquads[field<std::string>(e, "squad")];
            s             = {int(field<nlohmann::json>(e, "members").size()), 0, t};
        } else if (type == "squad_replace") {
            SquadClock& s = squad(e);
            // Only the first replacement into a wiped-out squad restarts the clock; the idle
            // seconds from before the wipe are kept.
            if (s.living++ == 0) s.since = t;
        } else if (type == "squad_order") {
            // An order while the leader is dead leaves the clock running, as nobody is there to
            // receive it.
            if (field<bool>(e, "leader_alive")) restart(squad(e), field<std::string>(e, "squad"), t);
        } else if (type == "squad_removed") {
            const std::string name = field<std::string>(e, "squad");
            // The last stretch has to be recorded before the clock is erased.
            pause(squad(e), name, t);
            mSquads.erase(name);
        }
    }

    BattleSummary finish() {
        if (!mSawResults) throw ReportError(mName + ": no \"results\" event: the scene keeps no score, or the run stopped early");
        // Squads still alive are idle up to the end of the battle, so their open stretches are
        // closed at its duration.
        for (auto& [name, clock] : mSquads) pause(clock, name, mSummary.duration);
        return mSummary;
    }

private:
    [[noreturn]] void fail(const std::string& what) const {
        throw ReportError(mName + ":" + std::to_string(mLine) + ": " + what);
    }

    template <typename T>
    T field(const nlohmann::json& e, const char* key) const {
        const auto it = e.find(key);
        // fail always throws, so a missing key never reaches the dereference below.
        if (it == e.end()) fail("a \"" + mType + "\" event without \"" + key + "\"");
        try {
            return it->get<T>();
        } catch (const nlohmann::json::exception&) {
            fail("the field \"" + std::string(key) + "\" of a \"" + mType + "\" event has the wrong type");
        }
    }

    SquadClock& squad(const nlohmann::json& e) {
        const std::string name = field<std::string>(e, "squad");
        const auto        it   = mSquads.find(name);
        if (it == mSquads.end()) fail("the squad '" + name + "' appears before its \"squad_spawn\"");
        // The reference stays valid while other squads come and go, as std::map does not move its
        // entries, but not past the erase of this squad.
        return it->second;
    }

    /// Stops counting (nobody lives, the squad is gone, the battle is over) and keeps the longest stretch.
    void pause(SquadClock& s, const std::string& name, double t) {
        // With no running stretch nothing is added, so pausing a paused clock is harmless.
        if (s.since) s.idle += t - *s.since;
        s.since.reset();
        // The first squad is taken even at 0 s, so the name is empty only if no squad was timed;
        // on a tie the earlier one stays.
        if (mSummary.idlestSquad.empty() || s.idle > mSummary.longestIdle) {
            mSummary.longestIdle = s.idle;
            mSummary.idlestSquad = name;
        }
    }

    /// An order to a living leader ends the stretch.
    void restart(SquadClock& s, const std::string& name, double t) {
        // The stretch must be recorded before it is zeroed, or the longest one could be lost.
        pause(s, name, t);
        s.idle  = 0;
        s.since = t;
    }

    void readDeath(const nlohmann::json& e, double t) {
        ++mSummary.deaths;
        // Counted before the squad is looked at, so soldiers without a squad are included.
        if (field<std::string>(e, "cause") == kArtilleryCause) ++mSummary.artilleryDeaths;
        const std::string name = field<std::string>(e, "squad");
        if (name.empty()) return; // a soldier no squad spawned
        SquadClock& s = squad(e);
        // The clock stops only at the death that takes the squad from one living member to none;
        // the first test keeps the count from going negative.
        if (s.living > 0 && --s.living == 0) pause(s, name, t);
    }

    void readResults(const nlohmann::json& e, double t) {
        mSawResults = true;
        // Without an "end" event the time of the results is the battle's length.
        if (!mSummary.finished) mSummary.duration = t;
        mSummary.winner = field<int>(e, "winner");
        for (const nlohmann::json& total : field<nlohmann::json>(e, "totals")) {
            const int side = field<int>(total, "side");
            // Totals of other sides are skipped, which also keeps the index within the two entries
            // used here.
            if (side == 0 || side == 1) mSummary.kills[side] = field<int>(total, "kills");
        }
    }

    std::string                       mName;
    size_t                            mLine = 0;
    std::string                       mType; ///< The type of the event being read, for messages.
    bool                              mSawResults = false;
    BattleSummary                     mSummary;
    std::map<std::string, SquadClock> mSquads;
};

} // namespace

BattleSummary summarizeBattle(std::istream& log, const std::string& name) {
    LogReader   reader(name);
    std::string text;
    // Blank lines are skipped but still counted, so the number in an error matches the line in the
    // file.
    for (size_t line = 1; std::getline(log, text); ++line) {
        if (text.empty()) continue;
        // The last argument turns parse exceptions off; malformed text yields a discarded value,
        // reported below with its line.
        nlohmann::json event = nlohmann::json::parse(text, nullptr, false);
        if (event.is_discarded()) throw ReportError(name + ":" + std::to_string(line) + ": not a JSON object");
        reader.read(event, line);
    }
    return reader.finish();
}

BattleSummary summarizeBattleFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ReportError(path + ": cannot read the event log");
    return summarizeBattle(in, path);
}

} // namespace app::battle_report
