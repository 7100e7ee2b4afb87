// The main tab of the mission popup: one row per category in QuestItemCompare's order, and the star fly-in of a
// claimed step.
#include <algorithm>

#include "cards/effects/ComboStar.h"
#include "data/app/AppManager.h"
#include "data/tables/DataManager.h"
#include "data/user/UserMissionData.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Resources.h"
#include "engine/objects/Template.h"
#include "engine/objects/Transform.h"
#include "engine/timing/Time.h"
#include "events/missions/MissionItem.h"
#include "events/missions/QuestItemCompare.h"
#include "events/missions/UIPopupMission.h"
#include "framework/core/ObjectPool.h"
#include "match/hud/BotUI.h"
#include "match/hud/TopUI.h"

namespace {

UserMainMissionData* Missions() {
    AppManager* app = AppManager::Existing();
    return app ? app->UserMission() : nullptr;
}

// The sort passes this to the comparer as its callback, so it takes only a category; without
// mission data each category counts as 0.
int CountOf(int category) {
    const UserMainMissionData* missions = Missions();
    return missions ? missions->GetCurrentCount(category) : 0;
}

// The rows to show: each category's shown step; a category without steps, or whose step asks for less than 1,
// has no row.
std::vector<MainMissionData> Rows() {
    // Rows are copied out of the tables, so the list stays as built until the next
    // InitMainMission, even if a category moves on to another step.
    std::vector<MainMissionData> rows;
    const UserMainMissionData* missions = Missions();
    const DataManager* data = DataManager::Existing();
    if (!missions || !data) return rows;
    for (const auto& [category, steps] : data->exportMainMission) {
        const MainMissionData* shown = missions->GetCurrentAppearData(category);
        if (shown && shown->descCount >= 1) rows.push_back(*shown);
    }
    // A stable sort keeps rows that compare equal in the table's own order, so they do not swap
    // places between refreshes.
    std::stable_sort(rows.begin(), rows.end(), [](const MainMissionData& a, const MainMissionData& b) {
        return QuestItemCompare::Compare(a, b, &CountOf) < 0;
    });
    return rows;
}

}  // namespace

// SetAppRunningTime comes before both the save and Rows, so the stored record and the list are
// taken from the state it leaves. A second call rebuilds _listData and only refreshes the view,
// which reads the new rows through its callbacks.
void UIPopupMission::InitMainMission() {
    AppManager* app = AppManager::Existing();
    if (UserMainMissionData* missions = Missions()) missions->SetAppRunningTime();
    if (app) app->UserInfoSave();
    _listData = Rows();
    if (_missionListInit) {
        _listView.Refresh();
        return;
    }
    if (!_scrollView) return;
    if (!_itemTemplate) _itemTemplate = engine::Resources::LoadTemplate(kItemTemplate);
    if (!_itemTemplate) return;
    // Set only once the scroll view and the template are both there: a call that returned early
    // leaves it false, and the next call tries the whole setup again.
    _missionListInit = true;
    _listView.m_scItemList = _scrollView;
    _listView.m_pfItem = _itemTemplate;
    _listView.m_AddRowORColumn = 2;
    // The list lives in this popup, so its callbacks never outlive it.
    _listView.OnUpdateItem = [this](int index, engine::GameObject* item) { OnUpdateItem(index, item); };
    _listView.OnGetItemCount = [this] { return OnGetItemCount(); };
    _listView.Init();
}

void UIPopupMission::OnUpdateItem(int index, engine::GameObject* item) {
    // The index comes from the view, while _listData may have been replaced by a shorter list, so
    // it is checked against the current size.
    if (!item || index < 0 || index >= OnGetItemCount()) return;
    if (auto* row = item->GetComponent<MissionItem>()) row->Init(_listData[static_cast<size_t>(index)]);
}

// Without a start transform the stars rise from the popup's own object.
void UIPopupMission::PlayStarUp(int start, int count, engine::Transform* startTr) {
    StartTask(StarUpProc(start, count, startTr ? &startTr->gameObject() : &gameObject()));
}

// The origin is held as a Ref because the task runs over many frames: if the object goes
// meanwhile, the remaining groups are skipped but the wait and the counter update still follow.
engine::FrameTask UIPopupMission::StarUpProc(int start, int count, engine::Ref<engine::GameObject> from) {
    _isStarUp = true;
    // Tabs, the close button and the back key wait for the stars.
    isKeyBackUsed = false;
    // One group starts per frame, from 1 to 20 of them: a count of 35 flies 20 groups and a count
    // of 0 still flies one. The star counter below uses the full count, so the limit touches the
    // effect alone.
    const int groups = std::clamp(count, 1, kMaxFlyingStars);
    float waited = 0;
    for (int i = 0; i < groups; ++i) {
        engine::GameObject* origin = from.Get();
        ObjectPool* pool = ObjectPool::Instance();
        if (origin && pool)
            if (auto* star = pool->GetObject<ComboStarGroup>(POOL_NAME::COMBOSTARGROUP))
                star->SetPosition(&origin->transform(), 0.5f, true);
        co_await engine::NextFrame{};
        waited += engine::Time::deltaTime();
    }
    // Fills the time up to 0.6 seconds: 20 groups at 60 frames a second take about 0.33, leaving
    // about 0.27 to wait. Slow frames that already used it up add no wait.
    if (waited < kStarUpSeconds) co_await engine::WaitSeconds{kStarUpSeconds - waited};
    if (TopUI* top = TopUI::Instance()) top->RefreshStarLerp(start, start + count);
    if (BotUI* bar = BotUI::Instance()) {
        bar->CheckCardNoti();
        bar->CheckMissionNoti();
    }
    isKeyBackUsed = true;
    _isStarUp = false;
}
