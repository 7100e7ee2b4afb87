#pragma once

class AppManager;
struct UserCookData;
struct UserItemData;
struct UserPlayData;

// The player's records as the game-data lookups read them. None of these creates AppManager: without a running
// one (a tool, a test of the tables alone) the records are absent and the lookups answer as for a new player with
// nothing owned or cleared.
namespace data_player {

UserItemData* Item();
UserCookData* Cook();
UserPlayData* Play();
// The current restaurant theme; 0 without a player.
int ThemeID();

}  // namespace data_player
