#pragma once
// What units and capture points need of the scene's score: the one operation that books a kill
// or a capture. The settings store (battle/store/UserDataLib) implements it.

#include "engine/core/ComponentType.h"

#include <string>

namespace contracts {

class ScoreKeeper : public engine::Component {
    BOCAGE_COMPONENT(ScoreKeeper)
public:
    /// The scene's score keeper, found on first use and cached.
    static ScoreKeeper* Instance();

    /// `d` of BuildKillMsg: a kill, scored for the killer's side, or a capture notice.
    static constexpr int kKillRecord    = 1;
    static constexpr int kCaptureRecord = 2;
    /// A kill (`d` 1) or a flag capture (`d` 2) reported by its victim or by a capture point.
    virtual void BuildKillMsg(std::string killer, std::string targer, int k_relationship, int d_relationship, int d) = 0;
};

} // namespace contracts
