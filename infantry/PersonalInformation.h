#pragma once
// A soldier's generated identity: a name drawn from his nation's tables and a birth year. The
// nickname the feed shows is the object's name, given by the squad; nothing reads these.

#include "infantry/PersonalNames.h"

#include "engine/core/ComponentType.h"

#include <string>
#include <vector>

namespace infantry {

inline constexpr int kFirstBirthYear = 1900;
inline constexpr int kLastBirthYear  = 1926;

class PersonalInformation : public engine::Component {
    BOCAGE_COMPONENT(PersonalInformation)
public:
    int                                  Relationship = -1; ///< Side, from the object's TeamSetup at start.
    engine::AssetRef<PersonalNames>      nameTables;        ///< The tables; the shipped ones when unset.
    std::vector<std::string>             germanFirstNames, germanLastNames; ///< Copied from the tables at start.
    std::vector<std::string>             sovietFirstNames, sovietLastNames;
    std::string                          Name;     ///< "First Last"; German for side 1, Soviet otherwise.
    int                                  Year = 0; ///< Birth year, kFirstBirthYear..kLastBirthYear.

    /// Takes the side, fills the tables and draws the name and year.
    void Start() override;
};

} // namespace infantry
