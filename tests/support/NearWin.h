#pragma once

class CardManager;

namespace test {

// Lays four face-up runs from a King down to 7 in alternating colours on the tableau and the 6s to Aces in the
// stock, then accepts the auto-complete, which wins the match. The table goes through the stored-match record, as a
// resumed match does; a fatal failure when that record cannot be written, read back or started.
void WinNow(CardManager& cards);

}  // namespace test
