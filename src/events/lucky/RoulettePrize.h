#pragma once
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/tables/ExportRecords.h"
#include "events/lucky/LuckyDraws.h"

// What a roulette spin costs and pays. A spin's prize is drawn and granted when the spin is paid, in the same save
// as the payment, so that a kill or a quit while the wheel turns loses neither: the wheel then only shows it.
namespace lucky {

enum class SpinPayment { Free, BlueStars, Video };

// The wheel's six segments: the prize table's rows shuffled. A table of other than six rows fills the segments it
// can; rows beyond the sixth fill no segment and are never drawn.
std::vector<ExportLuckySpin> SpinSegments(const RangeFn& range);

// The draw's weight of each segment: a row's rate, 0 for a row that pays nothing (unknown item, count 0).
std::vector<int> DrawWeights(std::span<const ExportLuckySpin> segments);
// Some segment can be drawn: a spin of this wheel pays. The popup asks before it plays a video for a spin.
bool CanDrawPrize(std::span<const ExportLuckySpin> segments);

struct SpinOutcome {
    int segment = 0;
    float target = 0;  // the wheel angle it comes to rest on
    ExportLuckySpin prize;
};

// Counts the spin, takes `cost` blue stars for a BlueStars spin, draws its segment and stop angle, grants the prize
// and saves once. Nothing happens (nullopt) when the day's spins are used, the blue stars are too few, no segment
// can be drawn (none, or none with a weight above 0 and a prize that pays), or there is no user record.
std::optional<SpinOutcome> PayAndDrawSpin(std::span<const ExportLuckySpin> segments, SpinPayment payment, int cost,
                                          const RangeFn& range);

// The look of a prize: its sprite and size on the wheel and in the prize panel, and the sprite that shows its count
// on the wheel (e.g. "x2", "30min"). False for an item outside the known ones.
struct PrizeLook {
    std::string sprite;
    int wheelSize[2];
    int panelSize[2];
    std::string countSprite;
};
std::optional<PrizeLook> LookOf(const ExportLuckySpin& row);
// The panel's text: "X 2", or "30m" for the coin double.
std::string PanelText(const ExportLuckySpin& row);

// The counts a prize row may grant: anything else in the table is bounded to these.
inline constexpr int kMaxPrizeCount = 999;
inline constexpr int kMaxPrizeMinutes = 24 * 60;

}  // namespace lucky
