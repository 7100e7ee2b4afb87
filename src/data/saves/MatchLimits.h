#pragma once

// What one match can reach. The suspended match and the crash-safe result are stored with integrity keys that ship
// with the game, so an entry that passes its check may still be forged: every counter read back is held to these
// bounds before it is used, and what lies outside is a damaged entry, never a match to resume or pay.
//
// Each bound is far above anything a played match reaches, and far enough below the int range that the result's
// arithmetic (bonuses, three doublings, the doubling by video) stays inside it.
namespace match_limits {

// A table's score in one match: a move scores a few coins (the remote steps included), and a match is some
// hundreds of moves.
inline constexpr int kMaxMatchCoin = 1'000'000;
// Combo stars and combo runs: one per five moves in a row at most.
inline constexpr int kMaxComboStars = 10'000;
inline constexpr int kMaxComboRuns = 10'000;
// The current combo; it starts again after five moves.
inline constexpr int kMaxCombo = 52;
// Seconds on the play clock, which stops whenever the match is paused or a popup is open (16 weeks).
inline constexpr float kMaxGameTime = 1e7f;
// The lucky-card bonus of a match (the lucky tables pay some hundreds).
inline constexpr int kMaxLuckyCount = 100'000;
// A card's gold card is collected once.
inline constexpr int kMaxGoldCards = 52;
// Moves, shuffles, items used and bear bonuses shown in one match.
inline constexpr int kMaxMatchActions = 1'000'000;

}  // namespace match_limits
