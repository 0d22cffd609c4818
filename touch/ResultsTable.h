#pragma once
// The results table of a finished battle: every unit of both sides with its kills and deaths,
// in the order the results screen lists them, each side's total with its capture-point bonus,
// and the winner.

#include "contracts/ScoreRecords.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace touch {

/// Kills a held capture point adds to its side's total.
inline constexpr int kFlagPointBonus = 100;

struct ResultRow {
    std::string name;   ///< As shown: the unit's name with every "(Die)" removed.
    int         side   = 0;
    int         kills  = 0;
    int         deaths = 0;
    bool        isPlayer = false; ///< The player's own row, shown bold in the player's colour.
};

struct SideTotal {
    int side      = 0;
    int kills     = 0;
    int flagBonus = 0; ///< kFlagPointBonus for each capture point the side holds.
    int total     = 0;
};

struct Results {
    std::vector<ResultRow>   rows;   ///< Side 0's list, then side 1's, each most kills first.
    std::array<SideTotal, 2> totals; ///< Side 0, then side 1.
    int                      winner = -1; ///< The side with the higher total; -1 for a draw.
};

/// The table from the score rows (in their present order), the names of every tank fielded per
/// side, the player's side and the capture points each side holds. A side's list gets the tanks
/// that never scored (0 and 0) and, when it has any row at all and the player is on that side
/// without a row of his own, a zero row for "Player". Equal kills keep the rows' present order.
Results buildResults(const std::vector<contracts::TeamScore>& scores, const std::vector<std::string>& blueTanks,
                     const std::vector<std::string>& redTanks, int playerSide, std::array<int, 2> flagsHeld);

/// The table as the battle in `world` stands now; nothing when the scene has no settings store.
std::optional<Results> currentResults(engine::World& world);

/// {"rows": [{"name", "side", "kills", "deaths"}], "totals": [{"side", "kills", "flagBonus", "total"}], "winner"}.
nlohmann::json resultsJson(const Results& results);

/// `name` without any "(Die)" mark.
std::string shownName(std::string name);

} // namespace touch
