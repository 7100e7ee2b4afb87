/*
 * Turns raw play-record numbers into the texts, bar heights and colours of a statistics view. The
 * functions keep no state and can be called in any order; odd input is clamped or answered with a
 * zero value rather than reported.
 */
#include "account/settings/RecordFigures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/user/UserPlayData.h"
#include "framework/core/Culture.h"

namespace record_figures {

std::string DurationText(int64_t ticks, const DurationWords& words) {
    const int64_t totalSeconds = std::max<int64_t>(ticks, 0) / engine::kTicksPerSecond;
    const int64_t seconds = totalSeconds % 60;
    const int64_t minutes = totalSeconds / 60 % 60;
    const int64_t hours = totalSeconds / 3600;
    const std::string s = std::to_string(seconds) + words.sec;
    if (totalSeconds < 60) return s;
    const std::string m = std::to_string(minutes) + words.min;
    if (hours == 0) return m + s;
    // Beyond a day the hours run into thousands soon enough to want digit groups.
    const std::string h = (totalSeconds > 24 * 3600 ? Format::Number(hours) : std::to_string(hours)) + words.hour;
    return h + m + s;
}

std::string RateText(int64_t wins, int64_t total) {
    if (wins <= 0 || total <= 0) return "0%";
    // The cap catches more wins than games: 5 wins in 4 games would give 125 and reads as 100.0.
    const double rate = std::min(100.0, double(wins) / double(total) * 100.0);
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", rate);
    std::string out = text;
    if (const std::size_t dot = out.find('.'); dot != std::string::npos)
        out.replace(dot, 1, Culture::DecimalSeparator());
    return out + "%";
}

std::string CountText(int64_t count) {
    return Format::Number(std::max<int64_t>(count, 0));
}

int64_t AverageWinTime(int64_t sumTicks, int64_t wins) {
    if (wins <= 0 || sumTicks <= 0) return 0;
    return sumTicks / wins;
}

std::array<GraphDay, kGraphDays> BuildGraph(const std::vector<PlayCountGraph>& entries, engine::Ticks today) {
    std::array<GraphDay, kGraphDays> days{};
    const engine::Ticks newest = entries.empty() ? engine::StartOfDay(today) : entries.back()._dateTime;
    for (int k = 0; k < kGraphDays; ++k) {
        GraphDay& day = days[k];
        // Slots count back from the end of the list. With three entries slot 0 takes index 2 and
        // slot 3 gets index -1, so it is dated three days before the newest; entries older than
        // the last seven are ignored.
        const int index = int(entries.size()) - 1 - k;
        if (index >= 0) {
            day.date = entries[index]._dateTime;
            day.count = std::max(entries[index].count, 0);
        } else {
            day.date = newest - int64_t(k) * engine::kTicksPerDay;
        }
    }

    // The three largest distinct counts above 0; a missing rank matches nothing.
    std::vector<int> ranks;
    // Equal counts enter once, so ties share a rank: 5, 5, 3 and 2 give the ranks 5, 3, 2.
    for (const GraphDay& day : days)
        if (day.count > 0 && std::find(ranks.begin(), ranks.end(), day.count) == ranks.end())
            ranks.push_back(day.count);
    std::sort(ranks.begin(), ranks.end(), PlayCountGraphComparer());
    const int top = ranks.empty() ? 0 : ranks[0];
    for (GraphDay& day : days) {
        // A count that is not in the list gets the list's size as its rank, which can be 1 or 2
        // when few ranks exist. The tests for a count above 0 below keep empty days from being
        // coloured that way.
        const auto rank = std::find(ranks.begin(), ranks.end(), day.count) - ranks.begin();
        // The fraction is cut off: 3 games against a top of 8 give 48.75, so 48.
        day.target = top > 0 ? int(double(day.count) / double(top) * kBarHeight) : 0;
        if (day.count > 0 && rank == 0) {
            day.countLabel = kLabelWhite;
            day.dateLabel = kPink;
            day.bar = kPink;
            day.target = kBarHeight;
        } else if (day.count > 0 && (rank == 1 || rank == 2)) {
            day.countLabel = kLabelWhite;
            day.bar = rank == 1 ? kBlue : kGreen;
        }
    }
    return days;
}

std::string DateText(engine::Ticks day) {
    const engine::DateTime date = engine::ToDateTime(std::max<engine::Ticks>(day, 0));
    char text[16];
    std::snprintf(text, sizeof text, "%02d.%02d", date.month, date.day);
    return text;
}

CaptureRect ClampCapture(int x, int y, int width, int height, int targetWidth, int targetHeight) {
    CaptureRect rect;
    rect.x = std::clamp(x, 0, std::max(targetWidth, 0));
    rect.y = std::clamp(y, 0, std::max(targetHeight, 0));
    // The size is limited to what is left beyond the clamped position, so the position must come
    // first: x 90 and width 50 in a target of 100 leave a width of 10. Raising a negative target
    // size to 0 keeps the clamp's upper bound from falling below its lower one.
    rect.width = std::clamp(width, 0, std::max(targetWidth, 0) - rect.x);
    rect.height = std::clamp(height, 0, std::max(targetHeight, 0) - rect.y);
    return rect;
}

}  // namespace record_figures
