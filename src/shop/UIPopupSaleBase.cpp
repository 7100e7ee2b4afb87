/*
 * Runs the flight of bought stars to the top bar, and the delayed close. FlyStars locks the back
 * key and starts LaunchProc, which sends the stars and then starts WaitFlyingProc; that one waits
 * for _flyingCount to reach 0, unlocks the key and calls the stored callback. StarLanded lowers
 * the count at each arrival.
 */
#include "shop/UIPopupSaleBase.h"

#include <algorithm>

#include "cards/effects/RewardFlyers.h"
#include "data/app/AppManager.h"
#include "data/user/UserItemData.h"
#include "framework/core/ObjectPool.h"
#include "framework/core/PoolName.h"
#include "match/hud/TopUI.h"

engine::Vector3 SaleWorldOf(engine::Transform* t) {
    return t ? t->position() : engine::Vector3{};
}

void UIPopupSaleBase::FlyStars(int preCount, int count, engine::Vector3 start, std::function<void()> landed) {
    _flyingCount = 0;
    isKeyBackUsed = false;
    _landed = std::move(landed);
    // Set before the task starts, so Flying() is true even while no star is in the air.
    _launching = true;
    StartTask(LaunchProc(preCount, count, start));
}

engine::FrameTask UIPopupSaleBase::LaunchProc(int preCount, int count, engine::Vector3 start) {
    engine::Ref<UIPopupSaleBase> self(this);
    TopUI* top = TopUI::Instance();
    const engine::Vector3 end = SaleWorldOf(top ? top->ComboIcon() : nullptr);
    _launched = 0;
    for (int i = 0; i < count; ++i) {
        ObjectPool* pool = ObjectPool::Instance();
        auto* star = pool ? pool->GetObject<FlyingShopStar>(POOL_NAME::SHOPSTAR) : nullptr;
        if (star) {
            ++_flyingCount;
            ++_launched;
            star->Init(
                start, end,
                [self](int, bool) {
                    if (UIPopupSaleBase* popup = self.Get()) popup->StarLanded();
                },
                &transform(), "");
        }
        // The frame is given up even when the pool had no star, and only stars really sent are
        // counted.
        co_await engine::NextFrame{};
    }
    if (_launched == 10) co_await engine::WaitSeconds{0.3f};
    AppManager* app = AppManager::Existing();
    const UserItemData* item = app ? app->UserItem() : nullptr;
    if (TopUI* bar = TopUI::Instance(); bar && item) bar->RefreshStarLerp(preCount, item->star);
    _launching = false;
    if (!_waitFlyingItem.IsRunning()) _waitFlyingItem = StartTask(WaitFlyingProc());
}

engine::FrameTask UIPopupSaleBase::WaitFlyingProc() {
    while (_flyingCount > 0) co_await engine::NextFrame{};
    isKeyBackUsed = true;
    // The member is emptied before the call, so the callback may start a new flight and store its
    // own.
    if (auto landed = std::exchange(_landed, {})) landed();
}

void UIPopupSaleBase::StarLanded() {
    if (TopUI* top = TopUI::Instance()) top->PlayComboAni();
    // Held at 0, because a star of an earlier flight can land after FlyStars has reset the count.
    _flyingCount = std::max(0, _flyingCount - 1);
}

void UIPopupSaleBase::CloseCancel() {
    if (!IsPopupTweening()) {
        OnPopupCancel();
        return;
    }
    StartTask(CloseWhenSettledProc());
}

engine::FrameTask UIPopupSaleBase::CloseWhenSettledProc() {
    while (IsPopupTweening()) co_await engine::NextFrame{};
    OnPopupCancel();
}
