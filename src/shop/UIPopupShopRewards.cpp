// The shop's rewards that fly: the free blue stars of a rewarded video, with their daily cap and countdown, and the
// icons the store's grant sends from a bought row to its counter. Icons in flight lock the shop's buttons.
#include <algorithm>

#include "cards/effects/RewardFlyers.h"
#include "data/app/AppManager.h"
#include "data/app/AppTexts.h"
#include "data/remote/FirebaseDatabaseManager.h"
#include "data/user/UserItemData.h"
#include "data/user/UserOptionData.h"
#include "engine/motion/Animation.h"
#include "engine/objects/Transform.h"
#include "engine/timing/Time.h"
#include "engine/ui/UISprite.h"
#include "framework/core/Culture.h"
#include "framework/core/ObjectPool.h"
#include "match/hud/TopUI.h"
#include "match/lobby/popups/RewardedVideo.h"
#include "services/AdsManager.h"
#include "services/FireBaseAnalyticsManager.h"
#include "shop/ShopRules.h"
#include "shop/ShopWidgets.h"
#include "shop/UIPopupShop.h"

using namespace shop_ui;

namespace {

constexpr engine::Color kFreeAvailable = Rgba(0.5568f, 0.8471f, 0);
constexpr engine::Color kFreeExhausted = Rgba(0.1725f, 0.3725f, 0.6353f);

// With no remote manager a video pays 5 blue stars. A negative remote value is raised to 0, so a
// grant built on this number cannot take stars away.
int RewardPerVideo() {
    const FirebaseDatabaseManager* remote = FirebaseDatabaseManager::Existing();
    return std::max(0, remote ? remote->_freeBlueStarRewardCount : 5);
}

// Falls back to 5 like the reward, but hands a remote value on as it is, without a lower bound.
int VideosPerDay() {
    const FirebaseDatabaseManager* remote = FirebaseDatabaseManager::Existing();
    return remote ? remote->_freeBlueStarAdsCount : 5;
}

// A missing transform gives the zero vector, so callers can pass the result of a failed child
// lookup straight in; the flight then starts or ends at the world origin.
engine::Vector3 WorldOf(engine::Transform* t) {
    return t ? t->position() : engine::Vector3{};
}

}  // namespace

// ---- Free blue stars ----

void UIPopupShop::RefreshFreeBlueStarBtn() {
    // Redraws the row from the stored options and leaves it in one of two states: a free button
    // with the videos left, or a greyed button whose label counts down. GiveFreeBlueStar calls it
    // after each grant and the countdown calls it when the time runs out.
    AppManager* app = AppManager::Existing();
    UserOptionData* option = app ? app->UserOption() : nullptr;
    engine::Transform* row = Child(ItemGrid(), "FreeBlueStar");
    if (!option || !row) return;
    const shop_rules::FreeBlueStarView view = shop_rules::FreeBlueStarState(*option, VideosPerDay());
    // Saved straight after the state is worked out, so whatever that step changes in the options
    // is stored before the row is drawn.
    app->UserInfoSave();

    SetText(row, "icon/count", Format::Number(RewardPerVideo()));
    engine::Transform* button = Child(row, "Button1");
    SetTouchable(button, view.available);
    Show(Child(button, "icon"), view.available);
    SetColor(button, view.available ? kFreeAvailable : kFreeExhausted);
    // The label moves 20 units right while the icon is shown beside it, and back to the middle
    // when the icon is hidden.
    if (engine::Transform* label = Child(button, "Label")) label->SetLocalPosition({view.available ? 20.f : 0.f, 0, 0});
    SetText(button, "Label", app_data::GameText("free"));
    if (view.available) {
        // A countdown still running would write the remaining time over the "free" label within a
        // second, so it is stopped before the row is left in its available state. With 3 of 5
        // videos left the info line ends in "(3/5)".
        _freeBlueStarInitTimeProc.Stop();
        SetText(row, "info",
                Format::Text("{0} ({1}/{2})", {app_data::GameText("free_bluestar_limit"), Format::Number(view.left),
                                               Format::Number(view.cap)}));
        return;
    }
    SetText(row, "info", app_data::GameText("remain_time"));
    // Every refresh in the exhausted state comes through here, so the old countdown is stopped
    // first; otherwise each refresh would add another task writing the same label.
    _freeBlueStarInitTimeProc.Stop();
    _freeBlueStarInitTimeProc = StartTask(FreeBlueStarTimeProc());
}

// Writes the time left on the button once a second. It ends by itself when the user options are
// gone or the reset time has passed, and from outside when RefreshFreeBlueStarBtn stops it.
engine::FrameTask UIPopupShop::FreeBlueStarTimeProc() {
    while (true) {
        const UserOptionData* option = Options();
        if (!option) co_return;
        const engine::Ticks left = option->nextInitFreeBlueStarTime - AppManager::Now();
        // The test is strict: at exactly 0 ticks the countdown is drawn once more, and the refresh
        // comes on the next pass.
        if (left < 0) {
            // Local midnight came while the shop stayed open: the day's videos are offered again.
            StartTask([](engine::Ref<UIPopupShop> self) -> engine::FrameTask {
                // The refresh stops and may replace _freeBlueStarInitTimeProc, which is the handle
                // of this very countdown, so it gets a task of its own. The shop travels as a
                // parameter, not a capture, because parameters are kept in the coroutine's frame
                // while the lambda object is gone once the call ends.
                if (UIPopupShop* shop = self.Get()) shop->RefreshFreeBlueStarBtn();
                co_return;
            }(engine::Ref<UIPopupShop>(this)));
            co_return;
        }
        SetText(Child(Child(ItemGrid(), "FreeBlueStar"), "Button1"), "Label", shop_rules::ResetCountdownText(left));
        co_await engine::WaitSeconds{1};
    }
}

void UIPopupShop::OnClickFreeBlueStar() {
    PlaySoundBtnClick();
    if (!RewardedVideoReady(NOADS_CALL_FROM::SHOP_FREE_BLUESTAR)) return;
    // The dialog and the video can both outlast the shop, so their callbacks hold a weak handle
    // and look the shop up again before using it.
    engine::Ref<UIPopupShop> self(this);
    MessageOkCancel(Format::Text(app_data::GameText("adsfreebluestar"), {Format::Number(RewardPerVideo())}), [self] {
        AdsManager* ads = AdsManager::Instance();
        if (!ads) return;
        ads->ShowAds([self](bool rewarded) {
            UIPopupShop* shop = self.Get();
            if (rewarded && shop) shop->GiveFreeBlueStar();
        });
    });
}

// Runs the grant in a fixed order: roll the day over, check the cap, count the video, add the
// stars, save, redraw, report, and only then fly the icons. The balance is therefore right even if
// nothing can be animated.
void UIPopupShop::GiveFreeBlueStar() {
    AppManager* app = AppManager::Existing();
    UserOptionData* option = app ? app->UserOption() : nullptr;
    UserItemData* item = app ? app->UserItem() : nullptr;
    if (!option || !item) return;
    // A video watched across midnight counts for the new day.
    option->InitFreeBlueStar();
    // Checked again here because the count may have moved between the click and the end of the
    // video; at the cap nothing is counted or paid.
    if (!option->IsCanShowFreeBlueStarAds()) return;
    if (AdsManager* ads = AdsManager::Existing()) ads->_isCanShowFullBanner = false;
    option->AddFreeBlueStarCount();
    // Read before the stars are added, since the top bar counts up from it: with 40 stars and a
    // reward of 5 it runs from 40 to 45.
    const int preCount = item->_blueStar;
    const int reward = RewardPerVideo();
    app->SetBlueStarAdd(reward, false);
    // The count and the blue stars go to the store together.
    app->UserInfoSave();
    RefreshFreeBlueStarBtn();
    FireBaseAnalyticsManager::SendEarnVirtualCurrencyBlueStar(reward, VIRTUALCURRENCY_PLACEMENT::item_shop,
                                                              VIRTUALCURRENCY_SOURCE::free);
    FireBaseAnalyticsManager::SendCurrencyLog(Firebase_Currency_Type::store_free_rv, 0, reward);
    // During a match or on the result screen the stars are already credited and saved; only the
    // flight is left out, and the buttons are not locked.
    if (InMatch() || OnResult()) return;
    TopUI* top = TopUI::Instance();
    engine::Transform* from = Child(Child(ItemGrid(), "FreeBlueStar"), "icon");
    if (!top || !from) return;
    // Locked only after the last early return, because from here on it is the end of
    // CallFlyingStarProc that starts the wait which unlocks.
    isKeyBackUsed = false;
    StartTask(CallFlyingStarProc(preCount, 10, WorldOf(from), WorldOf(top->BlueStarIcon()), "result_bluestar"));
}

// ---- Fly-ins ----

void UIPopupShop::FlyItem(ITEM_KIND kind, engine::Transform* from) {
    // Indexed by the value of ITEM_KIND, so the names must stay in the enum's order.
    // ShowItemCounter keeps a second copy that has to change with it.
    static constexpr const char* kCounters[] = {"Hint", "Undo", "Shuffle", "Magic"};
    engine::Transform* to = _botItemPos ? _botItemPos->transform().Find(kCounters[static_cast<int>(kind)]) : nullptr;
    ObjectPool* pool = ObjectPool::Instance();
    auto* flyer = pool ? pool->GetObject<FlyingShopItem>(POOL_NAME::SHOPITEM) : nullptr;
    if (!flyer || !from || !to) return;
    // One is added for each icon that really takes off and FlyingItemComplete takes one off when
    // it lands; WaitFlyingItemProc relies on the two matching.
    ++_flyingCount;
    engine::Ref<UIPopupShop> self(this);
    flyer->Init(kind, WorldOf(from), WorldOf(to), [self](int count, ITEM_KIND landed) {
        if (UIPopupShop* shop = self.Get()) shop->FlyingItemComplete(count, landed);
    });
    // Drawn above the shop, not under it with the top bar.
    flyer->transform().SetParent(&transform(), true);
}

// Sends one icon per bought item kind, whether the pack held 5 or 25. preCount is the blue star
// balance before the grant and matters only for the two packages, which also send stars.
void UIPopupShop::CallFlyingItem(PURCHASE_KIND kind, int preCount) {
    isKeyBackUsed = false;
    using P = PURCHASE_KIND;
    auto row = [this](const char* name) { return Child(Child(ItemGrid(), name), "icon"); };
    TopUI* top = TopUI::Instance();
    switch (kind) {
        case P::HINT5:
        case P::HINT25:
            FlyItem(ITEM_KIND::HINT, row("Hint"));
            break;
        case P::UNDO5:
        case P::UNDO25:
            FlyItem(ITEM_KIND::UNDO, row("Undo"));
            break;
        case P::SHUFFLE5:
        case P::SHUFFLE25:
            FlyItem(ITEM_KIND::SHUFFLE, row("Shuffle"));
            break;
        case P::MAGIC5:
        case P::MAGIC25:
            FlyItem(ITEM_KIND::MAGIC, row("Magic"));
            break;
        case P::SPECIAL:
        case P::ULTIMATE: {
            // The special package sends three items and 10 stars, the ultimate adds the magic item
            // and sends 20. All of them leave from the package's own card.
            const bool ultimate = kind == P::ULTIMATE;
            engine::Transform* card = Child(PackageEntryObj(ultimate ? "ShopUltimate" : "ShopSpecial"), "Bg/BgCard");
            FlyItem(ITEM_KIND::HINT, card);
            FlyItem(ITEM_KIND::UNDO, card);
            FlyItem(ITEM_KIND::SHUFFLE, card);
            if (ultimate) FlyItem(ITEM_KIND::MAGIC, card);
            if (top && card)
                StartTask(CallFlyingStarProc(preCount, ultimate ? 20 : 10, WorldOf(card), WorldOf(top->BlueStarIcon()),
                                             "result_bluestar"));
            break;
        }
        default:
            break;
    }
    // Reached for every kind, even one that launches nothing, so the lock set at the top is
    // released again.
    StartWaitFlying();
}

void UIPopupShop::CallFylingStar(int preCount, PURCHASE_KIND kind) {
    isKeyBackUsed = false;
    using P = PURCHASE_KIND;
    TopUI* top = TopUI::Instance();
    if (!top) return;
    auto row = [this](const char* name) { return WorldOf(Child(Child(ItemGrid(), name), "icon")); };
    switch (kind) {
        case P::STAR100:
        case P::STAR500:
            // 10 or 20 is the number of icons in the air, not the amount bought; the real amount
            // shows when the counter runs from preCount to the new balance.
            StartTask(
                CallFlyingStarProc(preCount, kind == P::STAR100 ? 10 : 20, row("Star"), WorldOf(top->ComboIcon()), ""));
            break;
        case P::BLUESTAR100:
        case P::BLUESTAR500:
            StartTask(CallFlyingStarProc(preCount, kind == P::BLUESTAR100 ? 10 : 20, row("BlueStar"),
                                         WorldOf(top->BlueStarIcon()), "result_bluestar"));
            break;
        case P::Limited01:
        case P::Limited02:
            // These offers pass a zero start, so their stars leave from the world origin and not
            // from a row of the grid.
            StartTask(CallFlyingStarProc(preCount, 10, {}, WorldOf(top->BlueStarIcon()), "result_bluestar"));
            break;
        default:
            // No stars fly for other kinds, but the wait still has to run to undo the lock set
            // above.
            StartWaitFlying();
            break;
    }
}

// Launches one star per frame, then sets the top bar counting. The sprite name is taken by value
// because the task goes on over many frames after its caller has returned.
engine::FrameTask UIPopupShop::CallFlyingStarProc(int preCount, int count, engine::Vector3 start, engine::Vector3 end,
                                                  std::string sprite) {
    engine::Ref<UIPopupShop> self(this);
    for (int i = 0; i < count; ++i) {
        ObjectPool* pool = ObjectPool::Instance();
        auto* star = pool ? pool->GetObject<FlyingShopStar>(POOL_NAME::SHOPSTAR) : nullptr;
        // If the pool has no star to give, that frame passes without one and the count stays
        // untouched, so the wait never hangs on a star that was not launched.
        if (star) {
            ++_flyingCount;
            star->Init(
                start, end,
                [self](int count, bool isStar) {
                    if (UIPopupShop* shop = self.Get()) shop->FlyingStarComplete(count, isStar);
                },
                &transform(), sprite);
        }
        co_await engine::NextFrame{};
    }
    // At 60 frames a second ten launches take about 0.17 seconds and twenty about 0.33. Only the
    // shorter burst waits a further 0.3 seconds before the counter moves.
    if (count == 10) co_await engine::WaitSeconds{0.3f};
    // Read after the waits, so the counter runs to the balance of this moment, including anything
    // credited while the stars were being launched.
    const UserItemData* item = Items();
    TopUI* top = TopUI::Instance();
    if (item && top) {
        if (sprite.empty())
            top->RefreshStarLerp(preCount, item->star);
        else
            top->RefreshBlueStarLerp(preCount, item->_blueStar);
    }
    StartWaitFlying();
}

// One wait serves all flights: purchases that overlap share the running task, which watches the
// common count.
void UIPopupShop::StartWaitFlying() {
    if (_waitFlyingItem.IsRunning()) return;
    _waitFlyingItem = StartTask(WaitFlyingItemProc());
}

// Polls the count each frame and unlocks when it reaches zero; with nothing in flight it does not
// wait at all.
engine::FrameTask UIPopupShop::WaitFlyingItemProc() {
    while (_flyingCount > 0) co_await engine::NextFrame{};
    isKeyBackUsed = true;
}

void UIPopupShop::ShowItemCounter(ITEM_KIND kind) {
    static constexpr const char* kCounters[] = {"Hint", "Undo", "Shuffle", "Magic"};
    const UserItemData* item = Items();
    engine::Transform* counter =
        _botItemPos ? _botItemPos->transform().Find(kCounters[static_cast<int>(kind)]) : nullptr;
    if (item && counter) {
        // Listed in the order of ITEM_KIND, like the counter names above, because the same index
        // picks from both.
        const int counts[] = {item->hint, item->undo, item->shuffle, item->magic};
        SetText(counter, "Label", Format::Number(counts[static_cast<int>(kind)]));
    }
    // The counter pulses as it changes; a second change restarts the pulse.
    if (auto* pulse = counter ? counter->gameObject().GetComponent<engine::Animation>() : nullptr) {
        pulse->Stop();
        pulse->Play();
    }
}

// The landing's own count is ignored: the label is redrawn from the stored balance, which stays
// right however many icons land.
void UIPopupShop::FlyingItemComplete(int /*count*/, ITEM_KIND kind) {
    ShowItemCounter(kind);
    // Held at zero because a surplus landing would leave -1; the next launch would then bring the
    // count to 0 and the buttons would unlock with an icon still in the air.
    _flyingCount = std::max(0, _flyingCount - 1);
}

// Each landing only plays the icon's animation; the number itself is moved by CallFlyingStarProc.
void UIPopupShop::FlyingStarComplete(int /*count*/, bool isStar) {
    if (TopUI* top = TopUI::Instance()) {
        if (isStar)
            top->PlayComboAni();
        else
            top->PlayBlueStarAni(true);
    }
    // Lowered even without a top bar, or the wait would never end.
    _flyingCount = std::max(0, _flyingCount - 1);
}
