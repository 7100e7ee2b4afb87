#pragma once
#include "cards/CardEngineSeams.h"
#include "data/remote/CRecieveItem.h"

class AppManager;

// What the bear's popups share: the item it carries and the two ways of earning it. Each way commits what it takes
// and the item in one save of the user info, so a kill or quit after it neither loses the item nor the price.
namespace bear {

// The largest item count the bear hands out; a larger count in the record it was given is cut to this.
constexpr int kMostItems = 999;

// The count of `kind` the bear carries, bounded to 0..kMostItems; 0 for a kind outside the four items.
int ItemCount(ITEM_KIND kind, const CRecieveItem& item);

// The price in blue stars: the remote cost, its default 5 for a remote value below 1, at most 500.
int BlueStarCost();

// Pays `price` blue stars for the item: false, with nothing taken, when the player has fewer or the bear carries
// nothing. On success the blue stars, the raised stored bear price and the item are saved together.
bool PayWithBlueStars(AppManager& app, ITEM_KIND kind, const CRecieveItem& item, int price);

// A watched video earned the item: it is counted for the match's bear videos and granted in one save.
void RewardVideo(AppManager& app, ITEM_KIND kind, const CRecieveItem& item);

}  // namespace bear
