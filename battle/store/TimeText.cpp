/*
 * Reads the system clock and formats countdown seconds as text.
 */
#include "battle/store/TimeText.h"

#include <chrono>
#include <cstdio>

namespace battle {

int64_t timeStamp(bool seconds) {
    using namespace std::chrono;
    const auto since = system_clock::now().time_since_epoch();
    return seconds ? round<std::chrono::seconds>(since).count() : round<milliseconds>(since).count();
}

std::string timeToDate(int seconds) {
    if (seconds <= 0) return "0:00";
    char text[16];
    // Sixteen bytes are enough: the largest int gives eight minute digits, a colon, two second
    // digits and the terminator.
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    return text;
}

} // namespace battle
