#pragma once
#include <functional>
#include <string_view>

#include "data/app/AppEnums.h"

// The rewarded video that popups offer in place of a blue-star price.

// Whether a video can be offered now. When not, tells the player why: without a network the "checkinternet" notice,
// without a ready video the no-video notice placed for `from`.
bool RewardedVideoReady(NOADS_CALL_FROM from);

// Asks with an OK/Cancel notice (its text the game text `questionKey`) and plays the video on OK. onRewarded runs
// only when the video earned its reward; it holds its popup by reference, as the popup may be gone by then.
void AskThenPlayRewardedVideo(std::string_view questionKey, std::function<void()> onRewarded);
