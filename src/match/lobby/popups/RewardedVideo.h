#pragma once
#include <functional>
#include <string_view>

// The rewarded video that popups offer in place of a blue-star price.

// Asks with an OK/Cancel notice (its text the game text `questionKey`) and plays the video on OK. onRewarded runs
// only when the video earned its reward; it holds its popup by reference, as the popup may be gone by then.
void AskThenPlayRewardedVideo(std::string_view questionKey, std::function<void()> onRewarded);
