/*
 * Gives a soldier a random name and birth year when it starts. Start reads the side first because
 * it decides which tables are drawn from, then loads the default tables if none were set and
 * copies them into the component.
 */
#include "infantry/PersonalInformation.h"

#include "infantry/TeamSetup.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"

namespace infantry {

namespace {

constexpr int kGermanSide = 1;

// The index runs from 0 to size minus 1, 0 to 17 for 18 names, so the list must not be empty.
const std::string& pick(const std::vector<std::string>& names) {
    return names[size_t(engine::random::rangeExclusive(0, int(names.size())))];
}

} // namespace

BOCAGE_REGISTER(PersonalInformation, engine::Component) {
    t.setting("Relationship", &PersonalInformation::Relationship);
    t.setting("nameTables", &PersonalInformation::nameTables);
}

void PersonalInformation::Start() {
    if (TeamSetup* team = object().getComponent<TeamSetup>()) Relationship = team->Relationship;
    if (!nameTables) {
        std::string error;
        nameTables = {std::string(kPersonalNamesTable), engine::AssetCache<PersonalNames>::get(kPersonalNamesTable, error)};
        if (!nameTables) {
            engine::log::error("PersonalInformation on '" + object().name() + "': " + error);
            // Name stays empty and Year stays 0 when the tables cannot be loaded.
            return;
        }
    }
    germanFirstNames = nameTables->germanFirstNames;
    germanLastNames  = nameTables->germanLastNames;
    sovietFirstNames = nameTables->sovietFirstNames;
    sovietLastNames  = nameTables->sovietLastNames;

    const bool german = Relationship == kGermanSide;
    const std::string& first = pick(german ? germanFirstNames : sovietFirstNames);
    const std::string& last  = pick(german ? germanLastNames : sovietLastNames);
    Name = first + " " + last;
    Year = engine::random::rangeInclusive(kFirstBirthYear, kLastBirthYear);
}

} // namespace infantry
