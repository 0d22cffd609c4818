#pragma once
// Plain records the settings store queues and keeps for the battle.

#include <string>

namespace contracts {

/// A capture notice waiting to be shown.
struct MsgItem {
    std::string Killer;          ///< Name of the capturing side.
    std::string Target;          ///< The captured point.
    int         KillTeam   = -1; ///< Side of the capturer.
    int         TargetTeam = -1; ///< Not shown.
    std::string UnionText;       ///< The localized verb.
};

/// The score of one named unit.
struct TeamScore {
    std::string TeamUserName;      ///< "Player" for the player's soldier and the tank he drives.
    int         TeamUserKill = 0;
    int         TeamUserDie  = 0;
    int         Relationship = -1; ///< Side of the row, fixed when it is created.
};

} // namespace contracts
