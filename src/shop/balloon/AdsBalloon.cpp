/*
 * Runs the bear's visits during a match: their timing, the walk, the tap and the delivery of the
 * item. Elapsed time reaches CheckTime, which calls Play to draw an item and start the PlayBalloon
 * task. A tap holds that task through _isAdsBalloonComplete while the offer is handled, and Stop
 * ends it. An item earned through the ads skip is written to the preference store first, then
 * credited on its claim or at the next Init. The match reaches the balloon through
 * BalloonMatchNeighbour, which InstallAdsBalloon puts in place. Init binds the objects the other
 * methods use, so it comes before the clock.
 */
#include "shop/balloon/AdsBalloon.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "data/remote/FirebaseDatabaseManager.h"
#include "data/saves/CheckedPrefs.h"
#include "data/tables/DataManager.h"
#include "data/user/UserDailyMissionData.h"
#include "data/user/UserItemData.h"
#include "data/user/UserMissionData.h"
#include "data/user/UserOptionData.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Resources.h"
#include "engine/objects/Template.h"
#include "engine/objects/Transform.h"
#include "engine/system/Log.h"
#include "engine/system/PlayerPrefs.h"
#include "engine/system/Random.h"
#include "engine/timing/Time.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/input/UICamera.h"
#include "framework/popups/UIPopupBase.h"
#include "framework/ui/UIButtonEvent.h"
#include "match/MatchNeighbours.h"
#include "match/PopupOpeners.h"
#include "match/StageManager.h"
#include "match/hud/BotUI.h"
#include "match/lobby/IngameUIController.h"

namespace {

constexpr int kMissionVideos = 3;

// Set by Init, not at construction, so Existing answers null until the first Init.
AdsBalloon* gBalloon = nullptr;

StageManager* Stage() {
    engine::GameObject* object = engine::GameObject::Find(std::string(StageManager::kObjectName));
    return object ? object->GetComponent<StageManager>() : nullptr;
}

// A remote time that is not a positive finite number keeps the default: a negative stay would never end the walk
// and a zero one divides by zero.
float PositiveOr(float value, float fallback) {
    return std::isfinite(value) && value > 0 ? value : fallback;
}

// Both ends are included: Draw(1, 2) asks the engine for Range(1, 3), whose integer upper end is
// excluded. A value from the randomRange hook is clamped, so it cannot leave the range either.
int Draw(int lo, int hi) {
    return AdsBalloon::randomRange ? std::clamp(AdsBalloon::randomRange(lo, hi), lo, hi)
                                   : engine::Random::Range(lo, hi + 1);
}

// "kind:count" of the one kind the bear carries.
std::string PendingText(ITEM_KIND kind, int count) {
    return std::to_string(int(kind)) + ":" + std::to_string(count);
}

// Adds the item's counts to the player's, in the order hint, undo, shuffle, magic; answers the kinds credited.
std::vector<ITEM_KIND> Credit(AppManager& app, const CRecieveItem& item) {
    std::vector<ITEM_KIND> credited;
    // Takes the setter as a member pointer so that the four kinds share one rule: a count of zero
    // or less is neither applied nor reported as credited.
    const auto add = [&](int count, ITEM_KIND kind, void (AppManager::*set)(int)) {
        if (count <= 0) return;
        (app.*set)(count);
        credited.push_back(kind);
    };
    add(item._hint, ITEM_KIND::HINT, &AppManager::SetHintItem);
    add(item._undo, ITEM_KIND::UNDO, &AppManager::SetUndoItem);
    add(item._shuffle, ITEM_KIND::SHUFFLE, &AppManager::SetShuffleItem);
    add(item._magic, ITEM_KIND::MAGIC, &AppManager::SetMagicItem);
    return credited;
}

// The bear carries one or two of a kind; a stored entry outside that is not credited.
std::optional<CRecieveItem> ParsePending(const std::string& text) {
    // Needs the form that PendingText writes. Text without a colon, such as "3", is refused here;
    // "x:1" makes stoi throw and is refused below, as is a number too large for an int; "0:5"
    // fails the count check.
    const size_t colon = text.find(':');
    if (colon == std::string::npos) return std::nullopt;
    int kind = -1, count = 0;
    try {
        kind = std::stoi(text.substr(0, colon));
        count = std::stoi(text.substr(colon + 1));
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (count < 1 || count > 2) return std::nullopt;
    CRecieveItem item;
    switch (static_cast<ITEM_KIND>(kind)) {
        case ITEM_KIND::HINT:
            item._hint = count;
            break;
        case ITEM_KIND::UNDO:
            item._undo = count;
            break;
        case ITEM_KIND::SHUFFLE:
            item._shuffle = count;
            break;
        case ITEM_KIND::MAGIC:
            item._magic = count;
            break;
        default:
            return std::nullopt;
    }
    return item;
}

// Adapter between the match's interface and the component. It holds a reference instead of owning
// the balloon, so each call does nothing, and the query answers false, once the balloon is gone.
class BalloonMatchNeighbour final : public IMatchAdsBalloon {
public:
    explicit BalloonMatchNeighbour(AdsBalloon* balloon) : _balloon(balloon) {}
    void Init() override {
        if (AdsBalloon* b = _balloon.Get()) b->Init();
    }
    void RefreshCheckTime() override {
        if (AdsBalloon* b = _balloon.Get()) b->RefreshCheckTime();
    }
    void CheckTime(float seconds) override {
        if (AdsBalloon* b = _balloon.Get()) b->CheckTime(seconds);
    }
    void InitAdsCount() override {
        if (AdsBalloon* b = _balloon.Get()) b->InitAdsCount();
    }
    void Stop() override {
        if (AdsBalloon* b = _balloon.Get()) b->Stop();
    }
    bool IsAdsBalloonComplete() const override {
        const AdsBalloon* b = _balloon.Get();
        return b && b->IsAdsBalloonComplete();
    }

private:
    engine::Ref<AdsBalloon> _balloon;
};

}  // namespace

size_t BalloonGapIndex(int restaurantId) {
    // Keeps the index inside the three gaps: 0 and 1 give 0, 2 gives 1, and 3 or 7 gives 2.
    return size_t(std::clamp(restaurantId - 1, 0, 2));
}

AdsBalloon* AdsBalloon::Existing() {
    return gBalloon;
}

void AdsBalloon::Init() {
    gBalloon = this;
    _transform = &transform();
    if (engine::Transform* t = transform().Find("Balloon")) {
        _balloonTr = &t->gameObject();
        // The click handler is stored on the button, so it captures a testable reference instead
        // of this.
        engine::Ref<AdsBalloon> self(this);
        UIButtonEvent::Get(t->gameObject())->onClick = [self] {
            if (AdsBalloon* b = self.Get()) b->OnClickBalloon();
        };
        std::vector<engine::UISprite*> sprites;
        t->gameObject().GetComponentsInChildren(sprites, true);
        _sprites.assign(sprites.begin(), sprites.end());
    }
    engine::Transform* bear = transform().Find("Balloon/Bear");
    _ani.Bind(bear ? bear->gameObject().GetComponent<engine::UISprite>() : nullptr);
    _ingameUIController = IngameUIController::Find();
    RefreshPositions();
    if (_balloonTr) {
        // Parked at the start point and hidden until PlayBalloon shows it. RefreshPositions has to
        // run first, as it computes that point.
        _balloonTr->transform().SetPosition(_startPos);
        _balloonTr->SetActive(false);
    }
    SetAniState(AniState::Idle);
    _fs = 0;
    SetDepthSprites(kSpriteDepth);
    // An item earned and paid for by a run that ended before its claim.
    CreditPendingItem();
}

void AdsBalloon::SetDepthSprites(int depth) {
    // Shifting by the difference keeps the sprites' order among themselves and makes a repeated
    // call harmless: the first 500 lifts a sprite at depth 3 to 503, and a second 500 changes
    // nothing.
    const int change = depth - _depth;
    _depth = depth;
    for (const engine::Ref<engine::UISprite>& sprite : _sprites)
        if (engine::UISprite* s = sprite.Get()) s->SetDepth(s->depth() + change);
}

// Reads the timings again from the remote values, or the defaults when there is no remote manager.
// The gap depends on the player's progress; without table data it uses index 0.
void AdsBalloon::RefreshCheckTime() {
    const FirebaseDatabaseManager* remote = FirebaseDatabaseManager::Existing();
    DataManager* data = DataManager::Live();
    const size_t index = BalloonGapIndex(data ? data->GetCookStoreUnlockMaxID() : 0);
    _limitTime = PositiveOr(remote ? remote->_balloonAppearTime[index] : kDefaultGap, kDefaultGap);
    _firstTime = PositiveOr(remote ? remote->_balloonFirstAppearTime : kDefaultFirst, kDefaultFirst);
    _stayTime = PositiveOr(remote ? remote->_balloonStayTime : kDefaultStay, kDefaultStay);
    // A negative count means no balloon at all.
    _balloonLimitCount = std::max(0, remote ? remote->_balloonCount : kDefaultCount);
}

void AdsBalloon::CheckTime(float elapsed) {
    // No time is counted while the bear is out, so a gap runs from the end of one visit to the
    // start of the next. With the defaults the first visit starts after 45 seconds, and the second
    // 90 seconds after the first has ended.
    if (_isBalloonShow || _ballonAppearCount >= _balloonLimitCount) return;
    _fs += elapsed;
    if (_fs < (_ballonAppearCount == 0 ? _firstTime : _limitTime)) return;
    // Reset before Play, which may decline to start. A declined visit therefore waits the whole
    // interval again instead of retrying on the next tick.
    _fs = 0;
    Play();
}

// Draws one kind and its count, clearing the previous item first so that only the drawn kind has a
// count. Hint and undo come as one or two, shuffle and magic as one.
void AdsBalloon::Play() {
    _item.Init();
    kind = static_cast<ITEM_KIND>(Draw(0, 3));
    switch (kind) {
        case ITEM_KIND::HINT:
            _item._hint = Draw(1, 2);
            break;
        case ITEM_KIND::UNDO:
            _item._undo = Draw(1, 2);
            break;
        case ITEM_KIND::SHUFFLE:
            _item._shuffle = 1;
            break;
        case ITEM_KIND::MAGIC:
            _item._magic = 1;
            break;
    }
    const CardManager* cards = CardManager::Existing();
    // A cleared game or a running tutorial gets no bear. Returning before the counter moves means
    // the declined visit does not use up one of the deal's appearances.
    if (cards && (cards->_gameClear || cards->Tutorial().IsTutorialOn())) return;
    _isBalloonShow = true;
    ++_ballonAppearCount;
    _playBalloonProc = StartTask(PlayBalloon());
}

void AdsBalloon::RefreshPositions() {
    if (!_ingameUIController) _ingameUIController = IngameUIController::Find();
    IngameUIController* overlay = _ingameUIController.Get();
    engine::UICamera* camera = overlay ? overlay->_uiCamera() : nullptr;
    // Without the overlay's camera, the one that draws this object's layer is used. With no camera
    // at all the edges stay at -1 and 1, and the walk runs from -1.1 to 1.1.
    if (!camera && _transform) camera = engine::UICamera::FindCameraForLayer(_transform->gameObject().layer);
    const CardManager* cards = CardManager::Existing();
    const engine::Transform* top = cards ? cards->_UITopPosTr : nullptr;
    const float y = (top ? top->position().y : (_transform ? _transform->position().y : 0)) + kAboveTable;
    // The window's own edges, not the design width: a wide window shows more of the world on each side.
    float left = -1, right = 1;
    if (camera) {
        left = camera->ScreenToWorldPoint({0, 0}).x;
        right = camera->ScreenToWorldPoint({engine::UISystem::ScreenSize().x, 0}).x;
    }
    _startPos = {left - kEdgeMargin, y, 0};
    _midPos = {0, y, 0};
    _endPos = {right + kEdgeMargin, y, 0};
}

// One whole visit: walk in, jump at the middle, walk out. With the default stay of 15 seconds each
// walk takes 9.375 seconds and the jump 7.5; with the 0.8 second pause that makes about 27
// seconds, not counting time held by an offer.
engine::FrameTask AdsBalloon::PlayBalloon() {
    // Copied once, so a RefreshCheckTime during the visit does not change its pace halfway.
    const float stay = _stayTime;
    const float jumpTime = stay * 0.5f;
    // A walk takes stay x 0.625 seconds each way.
    const float walkSeconds = stay * 0.625f;
    // Measured again for each visit, since the window or the table's top may have changed since
    // Init.
    RefreshPositions();
    if (_balloonTr) {
        _balloonTr->transform().SetPosition(_startPos);
        _balloonTr->SetActive(true);
    }
    SetAniState(AniState::Walk);
    SetTowerBlockOut(true);
    co_await Walk(_startPos, _midPos, walkSeconds);
    SetAniState(AniState::Jump);
    for (float t = 0; t < jumpTime;) {
        // Time stands still while an offer is handled, but the task keeps yielding, so the jump
        // resumes where it was if the offer is declined.
        if (!_isAdsBalloonComplete) t += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    SetAniState(AniState::Walk);
    // The walk clip plays on the spot for 0.8 seconds before the bear moves off.
    for (float t = 0; t < 0.8f;) {
        if (!_isAdsBalloonComplete) t += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    co_await Walk(_midPos, _endPos, walkSeconds);
    // Ended by itself: Stop must not stop the task it runs in.
    _playBalloonProc = {};
    Stop();
}

// Moves the bear in a straight line by the fraction of the time passed. The division needs a
// positive duration, which PositiveOr guarantees for the stay time it is derived from.
engine::FrameTask AdsBalloon::Walk(engine::Vector3 from, engine::Vector3 to, float seconds) {
    float f = 0;
    while (f < 1) {
        if (!_isAdsBalloonComplete) f += engine::Time::deltaTime() / seconds;
        // A long frame can push f past 1; the clamp keeps the bear from overshooting the end
        // point.
        const float k = std::clamp(f, 0.f, 1.f);
        if (_balloonTr)
            _balloonTr->transform().SetPosition(
                {from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k, from.z + (to.z - from.z) * k});
        // The end point is already set, so leaving here saves a wasted frame before the next
        // stage.
        if (f >= 1) break;
        co_await engine::NextFrame{};
    }
    if (_balloonTr) _balloonTr->transform().SetPosition(to);
}

void AdsBalloon::Update() {
    _ani.Update(engine::Time::deltaTime());
}

void AdsBalloon::SetAniState(AniState state) {
    _aniState = state;
    _ani.SetInteger("State", int(state));
}

void AdsBalloon::SetTowerBlockOut(bool on) {
    // Only the dimming this bear put up is taken down: the tower dims itself for other reasons (a theme change).
    if (on == _dimmed) return;
    _dimmed = on;
    if (StageManager* stage = Stage()) stage->Neighbours().tower->SetTowerBlockOut(on, false, 0.25f);
}

// Ends a visit from outside or at its natural end, and may be called when none is running. It
// leaves _isAdsBalloonComplete as it is: after a tap the flag must stay up until the bonus popup
// is dealt with.
void AdsBalloon::Stop() {
    SetTowerBlockOut(false);
    if (_playBalloonProc.IsRunning()) _playBalloonProc.Stop();
    _playBalloonProc = {};
    if (_balloonTr && _balloonTr->activeSelf()) {
        SetAniState(AniState::Idle);
        _balloonTr->SetActive(false);
    }
    _isBalloonShow = false;
    // The next gap is counted from here.
    _fs = 0;
}

// Despite the name, true means that a tap is being handled. While it is set, the walk and jump
// timers hold and further taps are refused; clearing it lets the visit go on.
void AdsBalloon::SetIsAdsBalloonComplete(bool value) {
    _isAdsBalloonComplete = value;
    // The clips hold while the offer is handled.
    _ani.speed = value ? 0 : 1;
}

void AdsBalloon::OnClickBalloon() {
    const CardManager* cards = CardManager::Existing();
    // Taps are ignored while a card is being processed, when no visit is on, and while an earlier
    // tap is still being handled, which keeps one bear from paying twice.
    if ((cards && cards->_isCardProcessing) || !_isBalloonShow || _isAdsBalloonComplete) return;
    SetIsAdsBalloonComplete(true);
    AppManager* app = AppManager::Existing();
    const UserOptionData* option = app ? app->UserOption() : nullptr;
    if (option && option->hasAdsSkip) {
        // The ads skip counts the tap as a watched video.
        if (UserMainMissionData* mission = app->UserMission()) mission->UpdateCount(kMissionVideos, 1);
        if (UserDailyMissionData* daily = app->UserDailyMission())
            daily->UpdateDailyMission2(1, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        // Stopped before AdsComplete, so the bear is gone when the bonus popup opens. The drawn
        // item survives, because Stop does not touch _item or kind.
        Stop();
        AdsComplete(true);
        return;
    }
    UIPopupBase* bonus = PopupOpeners::Lucky().OpenBearBonus(kind, _item);
    if (!bonus) {
        // No popup, no offer: the bear walks on and can be tapped again.
        SetIsAdsBalloonComplete(false);
        return;
    }
    engine::Ref<AdsBalloon> self(this);
    bonus->onPopupMessage = [self](UIPopupBase* popup) {
        // Read before Pop, while the popup is certain to exist.
        const bool earned = popup->popupParam.param == 1;
        UIPopupBase::Pop(popup);
        AdsBalloon* balloon = self.Get();
        if (!balloon) return;
        if (earned) {
            balloon->Stop();
            // The bear popup has granted the item in the commit that took its price: shown, not granted again.
            balloon->AdsComplete(true, true);
        } else {
            // Declined: the visit resumes from the point where the tap held it.
            balloon->SetIsAdsBalloonComplete(false);
        }
    };
}

// Common end of both ways to earn the item. Only an earned one counts toward the daily mission;
// false just releases the hold set by the tap.
void AdsBalloon::AdsComplete(bool value, bool grantedByPopup) {
    if (!value) {
        SetIsAdsBalloonComplete(false);
        return;
    }
    AppManager* app = AppManager::Existing();
    if (UserDailyMissionData* daily = app ? app->UserDailyMission() : nullptr) daily->UpdateDailyMission4(0, 0, 0, 1);
    // Earned without the bear popup (the ads skip): kept before the popup that shows it opens, so that a quit
    // before the claim keeps it.
    if (!grantedByPopup) SavePending();
    ShowBonusItem();
}

// Stores the count that belongs to the drawn kind; the other counts are zero, because Play clears
// the item first.
void AdsBalloon::SavePending() {
    int count = 0;
    switch (kind) {
        case ITEM_KIND::HINT:
            count = _item._hint;
            break;
        case ITEM_KIND::UNDO:
            count = _item._undo;
            break;
        case ITEM_KIND::SHUFFLE:
            count = _item._shuffle;
            break;
        case ITEM_KIND::MAGIC:
            count = _item._magic;
            break;
    }
    // Lives until the function returns, so the entry and the user save fall into one batch.
    engine::PlayerPrefs::Batch batch;
    CheckedPrefs::SetString(kPendingKey, PendingText(kind, count));
    if (AppManager* app = AppManager::Existing()) app->UserInfoSave();
}

void AdsBalloon::ShowBonusItem() {
    UIPopupBase* popup = PopupOpeners::Lucky().OpenBonusItem(_item);
    if (!popup) {
        // Without the popup the item stays pending; the next start credits it.
        SetIsAdsBalloonComplete(false);
        return;
    }
    // The back key is switched off so that the popup is left through its own buttons.
    popup->SetIsKeyBackUsed(false);
    engine::Ref<AdsBalloon> self(this);
    popup->onPopupMessage = [self](UIPopupBase* p) {
        const bool claimed = p->popupParam.msg == UIPopupMsg::Custom && p->popupParam.param == 1;
        UIPopupBase::Pop(p);
        AdsBalloon* balloon = self.Get();
        if (!balloon) return;
        // Released whether or not the item was claimed, so that the next bear can be tapped. An
        // unclaimed entry stays stored, and the next Init credits it.
        balloon->SetIsAdsBalloonComplete(false);
        if (!claimed) return;
        // The item is cleared only when a stored entry was really credited; with no entry, _item
        // keeps its counts.
        if (CreditPendingItem()) balloon->_item.Init();
    };
}

// Answers true only when a readable entry was credited. It is static and works from the store
// alone, so it needs no balloon.
bool AdsBalloon::CreditPendingItem() {
    if (!CheckedPrefs::HasKey(kPendingKey)) return false;
    AppManager* app = AppManager::Existing();
    // Without the player's item data the entry is left in place for a later call instead of being
    // lost.
    if (!app || !app->UserItem()) return false;
    const std::optional<CRecieveItem> item = ParsePending(CheckedPrefs::GetString(kPendingKey));
    std::vector<ITEM_KIND> credited;
    {
        // The items and the end of the entry are stored together: credited once, whatever cuts the run.
        engine::PlayerPrefs::Batch batch;
        // Credited before UserInfoSave, so that the save holds the new counts. An unreadable entry
        // credits nothing but is still deleted below, or it would come back at each start.
        if (item) credited = Credit(*app, *item);
        app->UserInfoSave();
        CheckedPrefs::DeleteKey(kPendingKey);
    }
    if (!item) engine::Log::Warning("ad balloon: a pending item that does not read as one was dropped");
    // The bar is refreshed after the batch has closed, and only for the kinds whose counts
    // changed. Without a bar the credit still stands.
    if (BotUI* bar = BotUI::Instance()) {
        for (ITEM_KIND k : credited) {
            switch (k) {
                case ITEM_KIND::HINT:
                    bar->SetHint();
                    break;
                case ITEM_KIND::UNDO:
                    bar->SetUndo();
                    break;
                case ITEM_KIND::SHUFFLE:
                    bar->SetShuffle();
                    break;
                case ITEM_KIND::MAGIC:
                    bar->SetMagic();
                    break;
            }
            bar->PlayIconAni(int(k));
        }
    }
    return item.has_value();
}

// Creates the object and registers its adapter, but does not call Init; that comes through the
// adapter. With nothing to hang it under, the match simply gets no balloon.
void InstallAdsBalloon(StageManager& stage) {
    engine::GameObject* parent = engine::GameObject::Find("UI Root/CardParent");
    CardManager* cards = CardManager::Existing();
    engine::Transform* anchor = cards && cards->_UITopPosTr ? cards->_UITopPosTr : nullptr;
    // The table's top anchor is preferred, as the walk takes its height from it; the card parent
    // is the fallback.
    engine::Transform* under = anchor ? anchor : (parent ? &parent->transform() : nullptr);
    if (!under) return;
    auto tmpl = engine::Resources::LoadTemplate("Prefab/AdsBalloon");
    engine::GameObject* object = tmpl ? tmpl->Instantiate(under) : nullptr;
    AdsBalloon* balloon = object ? object->GetComponent<AdsBalloon>() : nullptr;
    if (!balloon) {
        engine::Log::Error("ad balloon: Prefab/AdsBalloon gives no balloon; matches have none");
        return;
    }
    stage.Neighbours().adsBalloon = std::make_shared<BalloonMatchNeighbour>(balloon);
}
