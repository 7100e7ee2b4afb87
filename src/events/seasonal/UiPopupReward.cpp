/*
 * Shows a reward's item count and grants the reward when the button is tapped. Open stores the
 * kind and writes the labels; ClickReward later reads that kind to decide what to pay. Both take
 * the number of items from ItemCount. A win streak pays items alone, while the daily mission also
 * pays stars and marks the day as taken. After the grant the bottom bar is refreshed, the ad call
 * is made and the popup reports Custom.
 */
#include "events/seasonal/UiPopupReward.h"

#include <string>

#include "data/app/AppManager.h"
#include "data/app/AppTexts.h"
#include "data/remote/FirebaseDatabaseManager.h"
#include "data/user/UserDailyMissionData.h"
#include "data/user/UserPlayData.h"
#include "engine/system/PlayerPrefs.h"
#include "engine/ui/text/UILabel.h"
#include "events/missions/DailyMissionReward.h"
#include "framework/core/Culture.h"
#include "services/AdsManager.h"
#include "services/FireBaseAnalyticsManager.h"

namespace {
constexpr int kDefaultDailyItems = 5;
constexpr int kDefaultWinsItems = 10;

void Write(const engine::Ref<engine::UILabel>& label, const std::string& text) {
    if (engine::UILabel* l = label.Get()) l->SetText(text);
}
}  // namespace

std::span<const engine::HandlerEntry> UiPopupReward::PopupHandlers() const {
    static const engine::HandlerEntry table[] = {VT_HANDLER(UiPopupReward, ClickReward)};
    return table;
}

void UiPopupReward::OnAwake() {
    _title = Bind<engine::UILabel>("popup/Top/Title");
    // The scene numbers its items from 1, so element 0 is bound to "Item1".
    for (int i = 0; i < 3; ++i)
        _itemCount[size_t(i)] = Bind<engine::UILabel>("popup/RewardBg/Item" + std::to_string(i + 1) + "/Label");
}

// The remote settings decide the count once their manager exists; until then the defaults apply,
// 10 for a win streak and 5 for the daily mission.
int UiPopupReward::ItemCount(REWARD_KIND kind) {
    const FirebaseDatabaseManager* remote = FirebaseDatabaseManager::Existing();
    if (kind == REWARD_KIND::WINS_IN_A_ROWS) return remote ? remote->_winsInARowRewardCount : kDefaultWinsItems;
    return remote ? remote->_dailyMissionRewardCount : kDefaultDailyItems;
}

void UiPopupReward::Open(REWARD_KIND kind) {
    _kind = kind;
    const std::string count = Format::Text("X {0}", {Format::Number(ItemCount(kind))});
    // One text serves the three labels because hint, undo and shuffle are granted in equal number.
    for (const auto& label : _itemCount) Write(label, count);
    if (kind == REWARD_KIND::WINS_IN_A_ROWS) {
        AppManager* app = AppManager::Existing();
        // The streak is for the title only; without play data it reads 0.
        const int streak = app && app->UserPlay() ? app->UserPlay()->winningStreak : 0;
        Write(_title, Format::Text(app_data::GameText("winsinarow"), {Format::Number(streak)}));
    } else {
        Write(_title, app_data::GameText("missionclear"));
    }
}

void UiPopupReward::ClickReward() {
    if (_claimed || !IsCanTouch()) return;
    AppManager* app = AppManager::Existing();
    // Checked before _claimed is set, so a tap that finds no app manager leaves the reward open to
    // a later tap.
    if (!app) return;
    _claimed = true;
    const int items = ItemCount(_kind);
    // Declared outside the block because the currency log needs it after the batch has ended.
    int stars = 0;
    {
        // What the claim grants and the day's mark go to the store together.
        engine::PlayerPrefs::Batch together;
        UserDailyMissionData* daily = app->UserDailyMission();
        // The day's mission reward is paid once: a claim after it was taken elsewhere grants nothing.
        const bool pays = _kind == REWARD_KIND::WINS_IN_A_ROWS || (daily && !daily->_isGetRewardDailyMission);
        // A count of 0 skips the items only: a daily claim still pays its stars and marks the day.
        if (pays && items > 0) {
            app->SetHintItem(items);
            app->SetUndoItem(items);
            app->SetShuffleItem(items);
        }
        // For this kind pays is true only if daily was found, so it can be used below without
        // another check.
        if (pays && _kind == REWARD_KIND::DAILY_MISSION) {
            stars = DailyMissionRewardBundle()._star;
            if (stars > 0) app->SetStarAdd(stars, true);
            daily->SetGetRewardDailyMission(true);
        }
        app->UserInfoSave();
    }
    // Sent after the block, once the grant has been saved, and only when stars were paid.
    if (stars > 0) FireBaseAnalyticsManager::SendCurrencyLog(Firebase_Currency_Type::mission, stars, 0);
    RefreshBottomBarItems();
    if (AdsManager* ads = AdsManager::Existing()) ads->ShowFullBanner(false);
    OnMessageParam(UIPopupMsg::Custom, 0);
}
