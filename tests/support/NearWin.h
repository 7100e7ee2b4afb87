#pragma once

class CardManager;

namespace test {

// Lines each suit from its King down to 6 on the tableau, face up, and 5 to Ace in the stock, then accepts the
// auto-complete, which wins the match. The table goes through the stored-match record, as a resumed match does; a
// fatal failure when that record cannot be written, read back or started.
void WinNow(CardManager& cards);

}  // namespace test
