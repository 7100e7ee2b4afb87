#pragma once
#include <string>

#include "engine/timing/Clock.h"

// The texts of the overlay's countdowns. Hours are counted in full: a remaining time of 25 hours reads 25:00:00,
// never 01:00:00, so a countdown never shows less time than is left.
namespace countdown {

// The parts of a remaining time: whole days, total hours, and the minute and second parts.
struct Parts {
    int64_t days = 0;
    int64_t totalHours = 0;
    int minutes = 0;
    int seconds = 0;
};
Parts Split(engine::Ticks remaining);

// "HH:MM:SS" from one total hour on, "MM:SS" below it (the restaurant manager and the lucky card).
std::string Short(engine::Ticks remaining);
// "HH:MM:SS" always (the super sale).
std::string Long(engine::Ticks remaining);
// "D-n" from one full day on, else "HH:MM:SS" (the weekend event and the event theme).
std::string Days(engine::Ticks remaining);

}  // namespace countdown
