#pragma once
// Clock readings and countdown texts of the settings store.

#include <cstdint>
#include <string>

namespace battle {

/// Whole seconds (`seconds` true) or milliseconds since 1970-01-01 00:00:00 UTC, rounded.
int64_t timeStamp(bool seconds);

/// "M:SS" for a number of seconds: "0:00" for 0 (and below), 125 gives "2:05", 2000 gives "33:20".
std::string timeToDate(int seconds);

} // namespace battle
