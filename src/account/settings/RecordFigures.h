#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/system/Math.h"
#include "engine/timing/Clock.h"

struct PlayCountGraph;

// The statistics popup's texts and graph, worked out from the play record alone so that a stored record with
// odd values (negative counts, a graph of the wrong length, more wins than games) still reads sensibly.
namespace record_figures {

// The words a duration is built of: the texts of "hour", "min" and "sec".
struct DurationWords {
    std::string hour, min, sec;
};

// "4s", "1m0s", "25h3m4s": seconds alone under a minute, minutes and seconds under an hour, then whole hours
// (days counted in) with minutes and seconds. A negative span reads as 0 seconds.
std::string DurationText(int64_t ticks, const DurationWords& words);

// The win rate "{0:0.0}%": "0%" without wins or games; never above 100 %.
std::string RateText(int64_t wins, int64_t total);

// "{0:N0}" of a count, 0 for a negative one.
std::string CountText(int64_t count);

// The average winning time: the sum of the winning times over the wins, 0 without wins or for a negative sum.
int64_t AverageWinTime(int64_t sumTicks, int64_t wins);

inline constexpr int kGraphDays = 7;
inline constexpr int kBarWidth = 30;
inline constexpr int kBarHeight = 130;

inline constexpr engine::Color kLabelGrey{0.329f, 0.329f, 0.329f, 1};
inline constexpr engine::Color kLabelWhite{1, 1, 1, 1};
inline constexpr engine::Color kPink{1, 0, 0.447f, 1};
inline constexpr engine::Color kBlue{0, 0.729f, 1, 1};
inline constexpr engine::Color kGreen{0.521f, 0.792f, 0.129f, 1};
inline constexpr engine::Color kBarGrey{0.662f, 0.701f, 0.717f, 1};

// One day of the graph as its slot shows it.
struct GraphDay {
    engine::Ticks date = 0;  // the day's local midnight
    int count = 0;           // games that day, never negative
    int target = 0;          // the bar's full height, 0 .. kBarHeight
    engine::Color bar = kBarGrey;
    engine::Color countLabel = kLabelGrey;
    engine::Color dateLabel = kLabelGrey;
};

// Orders play counts larger first: -1 when a > b, 1 when a < b, 0 when equal.
struct PlayCountGraphComparer {
    int Compare(int a, int b) const { return a > b ? -1 : (a < b ? 1 : 0); }
    bool operator()(int a, int b) const { return Compare(a, b) < 0; }
};

// The seven slots, slot 0 today and slot 6 six days before. The record's list is taken newest last; a list not
// of seven entries gives 0 for the days it lacks (dated back from its newest entry, or from today without one).
// The largest count is pink at full height, the next two blue and green, ties sharing a colour.
std::array<GraphDay, kGraphDays> BuildGraph(const std::vector<PlayCountGraph>& entries, engine::Ticks today);

// "MM.dd" of a day.
std::string DateText(engine::Ticks day);

// The rectangle read from a capture target, kept inside the target.
struct CaptureRect {
    int x = 0, y = 0, width = 0, height = 0;
};
CaptureRect ClampCapture(int x, int y, int width, int height, int targetWidth, int targetHeight);

}  // namespace record_figures
