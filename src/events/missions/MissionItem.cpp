/*
 * Shows one step of a main-mission category and claims its stars. The children are bound once;
 * each showing then copies the step and derives the gauge, markers and button from that copy, the
 * player's record and the table. A click checks the copy again, takes the reward through the
 * record, saves, and asks the popup to build its list anew. The row therefore relies on the popup
 * to show the result of a claim.
 */
#include "events/missions/MissionItem.h"

#include <string>

#include "data/app/AppManager.h"
#include "data/tables/DataManager.h"
#include "data/user/UserItemData.h"
#include "data/user/UserMissionData.h"
#include "engine/motion/Animation.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/input/UICollider.h"
#include "engine/ui/text/UILabel.h"
#include "events/missions/UIPopupMission.h"
#include "framework/core/Culture.h"
#include "services/FireBaseAnalyticsManager.h"

namespace {

UserMainMissionData* Missions() {
    AppManager* app = AppManager::Existing();
    return app ? app->UserMission() : nullptr;
}

}  // namespace

std::span<const engine::HandlerEntry> MissionItem::Handlers() const {
    static const engine::HandlerEntry table[] = {VT_HANDLER(MissionItem, OnClickRewardBtn)};
    return table;
}

void MissionItem::Init() {
    // Awake and the showing of a step both come here, in either order, and the first one does the
    // binding.
    if (_isInit) return;
    _isInit = true;
    _icon = Bind<engine::UISprite>("Icon");
    _content = Bind<engine::UILabel>("Content");
    _gaugeFill = Bind<engine::UISprite>("GuageBack/Fill");
    _gaugeLabel = Bind<engine::UILabel>("GuageBack/GuageLabel");
    for (int i = 0; i < kMarkers; ++i)
        _markers[static_cast<size_t>(i)] = Bind<engine::UISprite>("Category/" + std::to_string(i));
    // The button's sprite, touch area and pulse are three components of the same "Reward" object.
    _reward = Bind<engine::UISprite>("Reward");
    _rewardTouch = Bind<engine::UICollider>("Reward");
    _rewardPulse = Bind<engine::Animation>("Reward");
    _rewardCount = Bind<engine::UILabel>("Reward/Count");
    if (engine::Transform* t = BindChild("Reward/Star")) _rewardStar = &t->gameObject();
    if (engine::Transform* t = BindChild("Reward/RewardedObj")) _rewardedObj = &t->gameObject();
}

bool MissionItem::Claimable() const {
    return _data.isComplete && !_data.isReward;
}

bool MissionItem::RewardPulsing() const {
    const engine::Animation* pulse = _rewardPulse.Get();
    return pulse && pulse->IsPlaying(kRewardPulse);
}

void MissionItem::Init(const MainMissionData& data) {
    Init();
    _data = data;
    _appManagerMissionData = Missions();
    const UserMainMissionData* missions = _appManagerMissionData;
    DataManager* table = DataManager::Existing();
    // Without a record both numbers are 0: the markers are all hidden and an incomplete step's
    // gauge stays empty.
    const int count = missions ? missions->GetCurrentCount(data.category) : 0;
    const int steps = missions ? missions->GetMissionCount(data.category) : 0;
    const ExportMainMission* row = table ? table->GetDataToIdInCategory(data.category, data.id) : nullptr;

    // Adding 4 before the second remainder keeps the icon number within 0 to 3 even for a negative
    // category: 5 gives "m1" and -1 gives "m3".
    if (_icon) _icon->SetSpriteName("m" + std::to_string(((data.category % 4) + 4) % 4));
    if (_content) {
        const std::string name = table ? table->GetMissionName(data.category) : std::string();
        _content->SetText(Format::Text(name, {Format::Number(row ? row->count : data.descCount)}));
    }
    // A complete step shows its target instead of the running count, which may have passed it.
    // With a target of 10, a complete step at 12 reads 10/10, while an incomplete one at 3 reads
    // 3/10 and fills 0.3.
    const int shown = data.isComplete ? data.descCount : count;
    if (_gaugeLabel)
        _gaugeLabel->SetText(Format::Text("{0:N0}/{1:N0}", {Format::Number(shown), Format::Number(data.descCount)}));
    if (_gaugeFill) _gaugeFill->SetFillAmount(data.descCount > 0 ? float(shown) / float(data.descCount) : 0.f);

    for (int i = 0; i < kMarkers; ++i) {
        engine::UISprite* marker = _markers[static_cast<size_t>(i)].Get();
        if (!marker) continue;
        marker->gameObject().SetActive(i < steps);
        // Step ids count from 0, so id 2 colours markers 0 and 1 as done and the rest as open. A
        // claimed row has them all done.
        const bool done = i < data.id || data.isReward;
        marker->SetColor(_categorysColor[done ? 0 : 1]);
    }
    if (_rewardCount) _rewardCount->SetText(Format::Number(row ? row->reward : 0));

    // With 5 steps, id 4 is the last. Only a claimed last step gets the finished colour and the
    // rewarded mark; an earlier claimed step falls back to the plain button.
    const bool last = data.id >= steps - 1;
    int colour = 0;
    bool touch = false;
    if (data.isReward) {
        colour = last ? 2 : 0;
        if (_rewardedObj) _rewardedObj->SetActive(last);
    } else {
        if (_rewardedObj) _rewardedObj->SetActive(false);
        touch = data.isComplete;
        colour = data.isComplete ? 1 : 0;
    }
    if (_reward) _reward->SetColor(_buttonColor[colour]);
    if (_rewardTouch) _rewardTouch->SetEnabled(touch);
    if (engine::Animation* pulse = _rewardPulse.Get()) {
        // A recycled row may have pulsed for the step it showed before: a row that stops is back at its size.
        if (touch && !pulse->IsPlaying(kRewardPulse)) {
            // Reached only when the clip is not playing, so refreshing a claimable row does not
            // restart its pulse.
            pulse->Play(kRewardPulse);
        } else if (!touch) {
            pulse->Stop();
            pulse->transform().SetLocalScale({1, 1, 1});
        }
    }
}

void MissionItem::OnClickRewardBtn() {
    // A claim needs the mission popup to be the current one, with no star count-up running and the
    // step still open.
    auto* popup = dynamic_cast<UIPopupMission*>(UIPopupBase::CurrentPopup());
    if (!popup || popup->_isStarUp || !Claimable()) return;
    popup->PlaySoundBtnClick();
    AppManager* app = AppManager::Existing();
    _appManagerMissionData = Missions();
    UserMainMissionData* missions = _appManagerMissionData;
    const UserItemData* item = app ? app->UserItem() : nullptr;
    if (!missions || !item) return;
    // Read before the grant, because the count-up starts from the old total.
    const int before = item->star;
    const int stars = missions->GetReward(_data.category, _data.id);
    // The step and its stars in one save: the star total counts up afterwards, without a change broadcast.
    if (stars > 0) app->SetStarAdd(stars, false);
    // Saved even when the reward is 0, since GetReward has already been called on the record.
    app->UserInfoSave();
    if (stars > 0) {
        FireBaseAnalyticsManager::SendEarnVirtualCurrencyStar(stars, VIRTUALCURRENCY_PLACEMENT::achievement,
                                                              VIRTUALCURRENCY_SOURCE::free);
        FireBaseAnalyticsManager::SendCurrencyLog(Firebase_Currency_Type::achieve, stars, 0);
    }
    // The stars start from the button's star, or from the row itself when that child is not bound.
    if (stars > 0) popup->PlayStarUp(before, stars, _rewardStar ? &_rewardStar->transform() : &transform());
    popup->SetRewarded();
    popup->InitMainMission();
}
