#pragma once
#include <string_view>

namespace bench {

// Brings the game on the data folder to a state and ends, 0 when it got there: "lobby" (a returning player's
// lobby, a hundred frames on), "match" (then the start tap, the deal and a hundred frames of play) or "pictures"
// (the lobby, then every picture the game ships decoded at once).
int RunProbe(std::string_view state, std::string_view dataDir);

}  // namespace bench
