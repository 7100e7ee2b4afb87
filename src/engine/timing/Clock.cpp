/*
 * Supplies the process-wide clock and converts between ticks and calendar fields. MakeTicks and
 * ToDateTime both count days in years that begin on March 1, which puts the leap day last, and
 * share the 306-day shift to 0001-01-01, so one must change with the other. ToDateTime and
 * StartOfDay floor ticks before that date to the earlier midnight.
 */
#include "engine/timing/Clock.h"

#include <chrono>
#include <ctime>

namespace engine {

namespace {
std::shared_ptr<Clock>& CurrentClock() {
    static std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    return clock;
}

// Days from 0001-01-01 to the given civil date (after H. Hinnant's days_from_civil, shifted to year 1).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    // Rounds down where plain division would round toward zero: year -1 gives (-1 - 399) / 400 =
    // -1, which keeps yoe within 0 to 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    // With March as month 0 this yields the days before each month: April gives (153 + 2) / 5 =
    // 31, May (306 + 2) / 5 = 61.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const int64_t daysFrom0000_03_01 = era * 146097 + int64_t(doe);
    // 0001-01-01 lies 306 days after 0000-03-01.
    return daysFrom0000_03_01 - 306;
}

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}
}  // namespace

Clock& Clock::Current() {
    return *CurrentClock();
}

void Clock::SetCurrent(std::shared_ptr<Clock> clock) {
    // Null brings the system clock back, so Current can dereference without a check.
    CurrentClock() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

Ticks SystemClock::NowUtc() const {
    using namespace std::chrono;
    auto since = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    return kUnixEpochTicks + since / 100;
}

Ticks SystemClock::LocalOffsetAt(Ticks utc) const {
    std::time_t t = std::time_t((utc - kUnixEpochTicks) / kTicksPerSecond);
    std::tm local{};
    localtime_r(&t, &local);
    return Ticks(local.tm_gmtoff) * kTicksPerSecond;
}

Ticks MakeTicks(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    int64_t days = DaysFromCivil(year, unsigned(month), unsigned(day));
    return days * kTicksPerDay + hour * kTicksPerHour + minute * kTicksPerMinute + second * kTicksPerSecond +
           millisecond * kTicksPerMillisecond;
}

DateTime ToDateTime(Ticks ticks) {
    int64_t days = ticks / kTicksPerDay;
    int64_t rest = ticks % kTicksPerDay;
    if (rest < 0) {
        rest += kTicksPerDay;
        --days;
    }
    // Inverse of DaysFromCivil (civil_from_days).
    int64_t z = days + 306;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    // Takes the leap days out before dividing: day 1460 is the February 29 that closes the fourth
    // year, and (1460 - 1) / 365 keeps it in year 3.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t y = int64_t(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;

    DateTime dt;
    dt.year = int(y);
    dt.month = int(m);
    dt.day = int(d);
    dt.hour = int(rest / kTicksPerHour);
    dt.minute = int(rest / kTicksPerMinute % 60);
    dt.second = int(rest / kTicksPerSecond % 60);
    dt.millisecond = int(rest % kTicksPerSecond / kTicksPerMillisecond);
    dt.dayOfWeek = int((days + 1) % 7);  // 0001-01-01 was a Monday
    static const int kCumulative[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    // March 1 of a leap year gives 59 + 1 + 1 = 61.
    dt.dayOfYear = kCumulative[dt.month - 1] + dt.day + (dt.month > 2 && IsLeap(dt.year) ? 1 : 0);
    return dt;
}

Ticks StartOfDay(Ticks ticks) {
    Ticks rest = ticks % kTicksPerDay;
    if (rest < 0) rest += kTicksPerDay;
    return ticks - rest;
}

}  // namespace engine
