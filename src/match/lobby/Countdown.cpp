/*
 * Cuts a remaining tick count into days, hours, minutes and seconds with Split, from which Long,
 * Short and Days build their texts.
 */
#include "match/lobby/Countdown.h"

#include <cstdio>

namespace countdown {

Parts Split(engine::Ticks remaining) {
    // An expired countdown reads as zero instead of giving negative parts.
    if (remaining < 0) remaining = 0;
    const int64_t totalSeconds = remaining / engine::kTicksPerSecond;
    Parts p;
    p.totalHours = totalSeconds / 3600;
    p.days = p.totalHours / 24;
    // 90061 seconds give 25 total hours, 1 day, 1 minute and 1 second.
    p.minutes = static_cast<int>(totalSeconds / 60 % 60);
    p.seconds = static_cast<int>(totalSeconds % 60);
    return p;
}

std::string Long(engine::Ticks remaining) {
    const Parts p = Split(remaining);
    char text[48];
    std::snprintf(text, sizeof text, "%02lld:%02d:%02d", static_cast<long long>(p.totalHours), p.minutes, p.seconds);
    return text;
}

std::string Short(engine::Ticks remaining) {
    const Parts p = Split(remaining);
    if (p.totalHours >= 1) return Long(remaining);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", p.minutes, p.seconds);
    return text;
}

std::string Days(engine::Ticks remaining) {
    const Parts p = Split(remaining);
    // 47 hours still read D-1, since the day count is cut, not rounded.
    if (p.days >= 1) return "D-" + std::to_string(p.days);
    return Long(remaining);
}

}  // namespace countdown
