/*
 * Decides whether a rewarded video can be offered and runs the question that leads to one. The two
 * functions share no state: a popup calls the first to learn whether to go on, and the second to
 * ask, play and pass on the reward.
 */
#include "match/lobby/popups/RewardedVideo.h"

#include <string>
#include <utility>

#include "data/app/AppManager.h"
#include "data/tables/DataManager.h"
#include "framework/popups/UIPopupBase.h"
#include "services/AdsManager.h"

namespace {

// Without the data tables the key itself is shown, so a notice is not left blank.
std::string GameText(std::string_view key) {
    DataManager* data = DataManager::Existing();
    return data ? data->GetGameText(key) : std::string(key);
}

}  // namespace

bool RewardedVideoReady(NOADS_CALL_FROM from) {
    if (!AppManager::IsNetworkConnected()) {
        UIPopupBase* box = UIPopupBase::Push(UIPopupPrefab::Ok);
        if (!box) return false;
        box->SetPopupTitle(GameText("notice"));
        box->SetPopupText(GameText("checkinternet"));
        box->onPopupMessage = [](UIPopupBase* p) { UIPopupBase::Pop(p); };
        return false;
    }
    // The network is tested first, so a player who is offline gets the connection notice and not
    // the no-video one.
    AdsManager* ads = AdsManager::Instance();
    if (ads && ads->GetAdReady()) return true;
    if (AppManager* app = AppManager::Existing()) app->OpenNoAds(from);
    return false;
}

void AskThenPlayRewardedVideo(std::string_view questionKey, std::function<void()> onRewarded) {
    UIPopupBase* box = UIPopupBase::Push(UIPopupPrefab::OkCancel);
    if (!box) return;
    box->SetPopupTitle(GameText("notice"));
    box->SetPopupText(GameText(questionKey));
    box->onPopupMessage = [onRewarded = std::move(onRewarded)](UIPopupBase* p) {
        // The answer is read before the pop, since the popup should not be relied on afterwards.
        // Cancel, or no ads manager, ends here without calling onRewarded.
        const bool ok = p->popupParam.msg == UIPopupMsg::Ok;
        UIPopupBase::Pop(p);
        AdsManager* ads = AdsManager::Instance();
        if (!ok || !ads) return;
        ads->ShowAds([onRewarded](bool rewarded) {
            if (rewarded && onRewarded) onRewarded();
        });
    };
}
