#pragma once
#include <cstdint>
#include <memory>

namespace engine {

// Wall-clock time as ticks of 100 ns since 0001-01-01 00:00, the unit the stored records use.
using Ticks = int64_t;

constexpr Ticks kTicksPerMillisecond = 10'000;
constexpr Ticks kTicksPerSecond = 1'000 * kTicksPerMillisecond;
constexpr Ticks kTicksPerMinute = 60 * kTicksPerSecond;
constexpr Ticks kTicksPerHour = 60 * kTicksPerMinute;
constexpr Ticks kTicksPerDay = 24 * kTicksPerHour;
// Ticks at 1970-01-01 00:00 UTC.
constexpr Ticks kUnixEpochTicks = 621'355'968'000'000'000;

// Broken-down calendar date and time of a tick value.
struct DateTime {
    int year = 1, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    int dayOfWeek = 1;  // 0 Sunday .. 6 Saturday
    int dayOfYear = 1;  // 1 .. 366
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual Ticks NowUtc() const = 0;
    // Offset of local time from UTC at the given UTC instant.
    virtual Ticks LocalOffsetAt(Ticks utc) const = 0;
    Ticks NowLocal() const { return NowUtc() + LocalOffsetAt(NowUtc()); }

    // The clock every game system reads; tests put a FakeClock here.
    static Clock& Current();
    static void SetCurrent(std::shared_ptr<Clock> clock);
};

// The machine's clock and time zone.
class SystemClock : public Clock {
public:
    Ticks NowUtc() const override;
    Ticks LocalOffsetAt(Ticks utc) const override;
};

// A clock that moves only when told to; local time is UTC plus a fixed offset.
class FakeClock : public Clock {
public:
    explicit FakeClock(Ticks utc = 0, Ticks localOffset = 0) : _utc(utc), _offset(localOffset) {}
    Ticks NowUtc() const override { return _utc; }
    Ticks LocalOffsetAt(Ticks) const override { return _offset; }
    void SetUtc(Ticks utc) { _utc = utc; }
    void SetLocal(Ticks local) { _utc = local - _offset; }
    void SetLocalOffset(Ticks offset) { _offset = offset; }
    void Advance(Ticks delta) { _utc += delta; }
    void AdvanceSeconds(double seconds) { _utc += Ticks(seconds * double(kTicksPerSecond)); }

private:
    Ticks _utc;
    Ticks _offset;
};

// Calendar arithmetic on ticks (proleptic Gregorian, as the stored records use).
Ticks MakeTicks(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);
DateTime ToDateTime(Ticks ticks);
// Midnight at the start of the day of `ticks`.
Ticks StartOfDay(Ticks ticks);

}  // namespace engine
