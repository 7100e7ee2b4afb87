#pragma once
#include <vector>

class CardManager;

namespace test {

// Lays four face-up runs from a King down to 7 in alternating colours on the tableau and the 6s to Aces in the
// stock, then accepts the auto-complete, which wins the match. The table goes through the stored-match record, as a
// resumed match does; a fatal failure when that record cannot be written, read back or started.
void WinNow(CardManager& cards);

// The same runs from a King down to 7, with the spades', hearts' and clubs' Aces face up on the three other lines,
// each over its suit's Two and Three face down, and the rest in the stock: the answer lists those nine cards in the
// order in which each can go to a foundation. No auto-complete is taken.
std::vector<int> LayLowCardsUp(CardManager& cards);

}  // namespace test
