/*
 * Draws the weekend board from the user's current event slot and pays out its row prizes. OnAwake
 * binds the widgets and ends in RefreshGoldCard, the pass that sets cells, buttons, guests and the
 * close button, and that runs again after a prize is taken. A tapped prize goes through saving,
 * the prize panel, and then a fly-in of coins or blue stars on OK. Two flags gate taps:
 * isCustomCanTouch is down while new cards are revealed, isCanTouch while the panel opens or coins
 * fly. The counts remembered before a grant must stay unrefreshed until the fly-in ends, because
 * the counters start from them.
 */
#include "events/weekend/UIPopupWeekendEvent.h"

#include <algorithm>
#include <memory>
#include <string>

#include "data/app/AppManager.h"
#include "data/app/AppTexts.h"
#include "data/remote/WeekendEventRate.h"
#include "data/tables/DataManager.h"
#include "data/user/UserItemData.h"
#include "data/user/UserRecordSupport.h"
#include "engine/motion/Animation.h"
#include "engine/motion/Tween.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/system/PlayerPrefs.h"
#include "engine/timing/Time.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/input/UICollider.h"
#include "engine/ui/text/UILabel.h"
#include "framework/core/Culture.h"
#include "framework/sound/SoundManager.h"
#include "match/hud/TopUI.h"
#include "match/lobby/GoldCardSlot.h"
#include "match/lobby/LobbyGifts.h"
#include "services/FireBaseAnalyticsManager.h"
#include "tower/guests/PopupGuests.h"

namespace {

engine::GameObject* ObjectOf(engine::Transform* t) {
    return t ? &t->gameObject() : nullptr;
}

void Show(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

void Show(engine::Component* c, bool on) {
    if (c) c->gameObject().SetActive(on);
}

WeekendEventData* CurrentSlot() {
    AppManager* app = AppManager::Existing();
    UserWeekendEvent* weekend = app ? app->UserWeekendEvent() : nullptr;
    return weekend ? weekend->GetCurrentWeekendEventData() : nullptr;
}

// The result points into the given rate, so it is good only as long as that rate lives. A row
// outside 0 to 3 gives null, which the caller replaces with an empty map.
const OrderedMap<int, int>* Group(const WeekendEventRate& rate, int row) {
    const OrderedMap<int, int>* groups[] = {&rate.combination1, &rate.combination2, &rate.combination3,
                                            &rate.combination4};
    return row >= 0 && row < 4 ? groups[row] : nullptr;
}

// The row number is cast straight to the prize enum, so the enum's values and the row order on the
// board have to stay in step.
bool Contains(const std::vector<WEEKEND_EVENT_PRIZE>& prizes, int row) {
    return std::find(prizes.begin(), prizes.end(), static_cast<WEEKEND_EVENT_PRIZE>(row)) != prizes.end();
}

}  // namespace

std::span<const engine::HandlerEntry> UIPopupWeekendEvent::PopupHandlers() const {
    static const engine::HandlerEntry table[] = {
        VT_HANDLER(UIPopupWeekendEvent, OnClickRewardBtn0), VT_HANDLER(UIPopupWeekendEvent, OnClickRewardBtn1),
        VT_HANDLER(UIPopupWeekendEvent, OnClickRewardBtn2), VT_HANDLER(UIPopupWeekendEvent, OnClickRewardBtn3),
        VT_HANDLER(UIPopupWeekendEvent, OnClickRewardOk),   VT_HANDLER(UIPopupWeekendEvent, OnClickClose)};
    return table;
}

// The fields are items, blue stars, coins. The item count is paid to each of four item types, so
// FIRST with 4 gives 16 items in total plus 30 blue stars. A value outside the four cases pays
// nothing.
UIPopupWeekendEvent::Prize UIPopupWeekendEvent::PrizeOf(WEEKEND_EVENT_PRIZE prize) {
    switch (prize) {
        case WEEKEND_EVENT_PRIZE::FIRST:
            return {4, 30, 0};
        case WEEKEND_EVENT_PRIZE::SECOND:
            return {3, 20, 0};
        case WEEKEND_EVENT_PRIZE::THIRD:
            return {1, 0, 0};
        case WEEKEND_EVENT_PRIZE::FOURTH:
            return {0, 0, 10000};
    }
    return {};
}

void UIPopupWeekendEvent::OnAwake() {
    _timeLabel = Bind<engine::UILabel>("Anchor/Contents/TimeBg/TimeLabel");
    DataManager* data = DataManager::Existing();
    for (int r = 0; r < WeekendEventData::kRows; ++r) {
        const std::string row = "Anchor/Contents/Content2/" + std::to_string(r) + "/";
        Row& line = _rows[r];
        line.button = Bind<engine::UISprite>(row + "BgLine/Sprite");
        line.icon = Bind<engine::UISprite>(row + "BgLine/Sprite/Btn");
        line.label = Bind<engine::UILabel>(row + "BgLine/Sprite/Btn/Label");
        for (int c = 0; c < WeekendEventData::kRowCards; ++c) {
            const std::string cell = std::to_string(c);
            line.cards[c] = Bind<engine::UISprite>(row + cell + "pr/" + cell);
            line.menus[c] = Bind<engine::UISprite>(row + cell + "pr/" + cell + "/menu");
            line.greyMenus[c] = Bind<engine::UISprite>(row + cell + "bg/menu");
            // Dishes are numbered from 1 across the rows: row 2, cell 3 asks for 2 * 5 + 3 + 1 =
            // 14. The literal 5 has to agree with kRowCards. Without a DataManager the record is
            // blank and the menu sprites stay as they were bound.
            const WeekCardInfo dish = data ? data->GetWeekendMenuSprName(r * 5 + c + 1) : WeekCardInfo{};
            for (engine::UISprite* menu : {line.menus[c].Get(), line.greyMenus[c].Get()}) {
                if (!menu || dish.sprName.empty()) continue;
                menu->SetSpriteName(dish.sprName);
                menu->SetDimensions(dish.x, dish.y);
                // Only the height comes from the table; x and z keep the values already on the
                // widget.
                engine::Vector3 at = menu->transform().localPosition();
                menu->transform().SetLocalPosition({at.x, static_cast<float>(dish.ypos), at.z});
            }
            // The grey menus are set up once here. ShowCell does not touch them, so a cell whose
            // card is hidden still has its grey dish.
            if (engine::UISprite* grey = line.greyMenus[c].Get()) grey->GrayScale(true);
        }
    }
    _closeBtn = ObjectOf(BindChild("Anchor/Contents/Btn"));
    _reward = ObjectOf(BindChild("Anchor/Reward"));
    _items = ObjectOf(BindChild("Anchor/Reward/Contents/item/items"));
    _star = ObjectOf(BindChild("Anchor/Reward/Contents/item/star"));
    _coin = ObjectOf(BindChild("Anchor/Reward/Contents/item/coin"));
    _fx = ObjectOf(BindChild("Anchor/Reward/Contents/ParticleParent/fx_reward"));
    _rewardName = Bind<engine::UILabel>("Anchor/Reward/Contents/item/name");
    _rewardContents = Bind<engine::UIWidget>("Anchor/Reward/Contents");
    _rewardBg = Bind<engine::UISprite>("Anchor/Reward/Bg");
    _rewardBg2 = Bind<engine::UISprite>("Anchor/Reward/Bg2");
    for (int i = 0; i < 5; ++i) _guestPlaces[i] = ObjectOf(BindChild("Anchor/Top/Guest/" + std::to_string(i)));
    Show(_reward.Get(), false);

    const WeekendEventData* slot = CurrentSlot();
    // This flag also keeps TimeLabelProc looping; OnClickClose clears it to end that task.
    _isCheckTime = slot && slot->IsValidEvent();
    if (_isCheckTime) {
        // Written at once, since the task lets more than a second pass before its first update.
        ShowTime();
        StartTask(TimeLabelProc());
    } else if (_timeLabel) {
        _timeLabel->SetText("-");
    }
    // The counts are taken before a prize can be tapped, so the first fly-in has a start value.
    SetPreItemCount();
    SetGuest();
    RefreshGoldCard(true);
}

// Guests that are gone or were not placed are passed over.
void UIPopupWeekendEvent::SetGuestStatus(CookGuest::AnimationState aniState) {
    for (const auto& guest : _guests)
        if (CookGuest* g = guest.Get()) g->SetAniState(aniState);
}

// With no user data the earlier counts are kept. Calling this between a grant and its fly-in would
// make the counters start at the new total, with nothing left to count up.
void UIPopupWeekendEvent::SetPreItemCount() {
    AppManager* app = AppManager::Existing();
    const UserItemData* item = app ? app->UserItem() : nullptr;
    if (!item) return;
    _preStar = item->star;
    _preBlueStar = item->_blueStar;
    _preCoin = item->GetCoin(0);
}

// The task handle itself is the record of whether the row pulses, so there is no second flag to
// keep in step. An index outside the rows is ignored.
void UIPopupWeekendEvent::SwitchBtnScale(bool value, int index) {
    if (index < 0 || index >= WeekendEventData::kRows) return;
    Row& line = _rows[index];
    // A refresh that finds the pulse already in the wanted state leaves it alone, so a waiting
    // prize's button does not jump back to the start of its swing.
    if (value == line.scale.IsRunning()) return;
    line.scale.Stop();
    if (value) {
        line.scale = StartTask(BtnScaleProc(index));
    } else if (engine::UISprite* button = line.button.Get()) {
        // The task may have been stopped in mid-swing, so the scale has to be put back by hand.
        button->transform().SetLocalScale({1, 1, 1});
    }
}

// From 1 to 1.1 and back, half a second each way, for as long as the prize waits.
engine::FrameTask UIPopupWeekendEvent::BtnScaleProc(int index) {
    // Odd legs run backwards. At t = 0.75 the phase is 1.5 and the leg 1, so k = 1 - 0.5 = 0.5 and
    // the scale is 1.05, on the way down. The loop has no exit of its own; SwitchBtnScale ends it
    // through the row's handle.
    for (float t = 0;; t += engine::Time::deltaTime()) {
        const float phase = t / 0.5f;
        const int leg = static_cast<int>(phase);
        const float k = leg % 2 == 1 ? 1 - (phase - static_cast<float>(leg)) : phase - static_cast<float>(leg);
        const float s = 1 + 0.1f * k;
        if (engine::UISprite* button = _rows[index].button.Get()) button->transform().SetLocalScale({s, s, 1});
        co_await engine::NextFrame{};
    }
}

// A place that did not bind stays in the list as null, so places and _guests keep the same length
// and the same indices.
void UIPopupWeekendEvent::SetGuest() {
    std::vector<engine::Transform*> places;
    for (const auto& place : _guestPlaces) places.push_back(place ? &place->transform() : nullptr);
    _guests.assign(places.size(), {});
    PlacePopupGuests(places, _guests);
}

void UIPopupWeekendEvent::ShowCell(int row, int cell, bool shown) {
    Show(_rows[row].cards[cell].Get(), shown);
    Show(_rows[row].menus[cell].Get(), shown);
}

bool UIPopupWeekendEvent::CellShown(int row, int cell) const {
    const engine::UISprite* card = _rows[row].cards[cell].Get();
    return card && card->gameObject().activeSelf();
}

bool UIPopupWeekendEvent::RowClaimable(int row) const {
    return row >= 0 && row < WeekendEventData::kRows && _rows[row].claimable;
}

bool UIPopupWeekendEvent::RewardPanelShown() const {
    return _reward && _reward->activeSelf();
}

const std::string& UIPopupWeekendEvent::TimeText() const {
    static const std::string none;
    return _timeLabel ? _timeLabel->text() : none;
}

// Without a current slot there is nothing to draw, and the popup cancels itself. newCardCheck is
// true for the opening pass, which holds new cards back for the reveal; with false, filled cells
// show immediately.
void UIPopupWeekendEvent::RefreshGoldCard(bool newCardCheck) {
    WeekendEventData* slot = CurrentSlot();
    if (!slot) {
        OnMessageParam(UIPopupMsg::Cancel, 0);
        return;
    }
    const WeekendEventRate& rate = user_records::WeekendRule();
    const std::vector<WEEKEND_EVENT_PRIZE> claimable = slot->IsRewardCombination();
    std::vector<std::pair<int, int>> reveal;
    for (int r = 0; r < WeekendEventData::kRows; ++r) {
        static const OrderedMap<int, int> none;
        const OrderedMap<int, int>* group = Group(rate, r);
        const OrderedMap<int, int>* found = slot->Combination(r);
        // Only the filled flag of each cell is read here, so the card-info callback can return
        // blank records. A missing group or combination is passed as an empty map.
        const auto cells =
            GoldCardCells(group ? *group : none, found ? *found : none, [](int) { return WeekCardInfo{}; });
        for (int cell = 0; cell < WeekendEventData::kRowCards; ++cell) {
            bool shown = cells[cell] && cells[cell]->filled;
            // A new card stays hidden in this pass and is queued; CardAniProc shows it when its
            // turn comes.
            if (shown && newCardCheck && slot->IsNewGetCard(r, cell)) {
                shown = false;
                reveal.emplace_back(r, cell);
            }
            ShowCell(r, cell, shown);
        }

        Row& line = _rows[r];
        line.claimable = Contains(claimable, r);
        const bool taken = slot->GetReward(r);
        if (engine::UISprite* button = line.button.Get()) {
            // Colour, collider, pulse, label and icon all follow the same claimable flag, so a
            // button that looks idle also takes no taps.
            button->SetColor(_btnColors[line.claimable ? 1 : 0]);
            if (auto* collider = button->gameObject().GetComponent<engine::UICollider>())
                collider->SetEnabled(line.claimable);
        }
        SwitchBtnScale(line.claimable, r);
        if (engine::UILabel* label = line.label.Get()) {
            // A claimable prize wins over a taken one: "complete" and the check icon need the row
            // to be taken and no longer claimable. A row that is neither shows "getreward" in the
            // idle colours.
            label->SetText(app_data::TextOrKey(!line.claimable && taken ? "complete" : "getreward"));
            label->SetColor(_btnLabelColors[line.claimable ? 1 : 0]);
        }
        if (engine::UISprite* icon = line.icon.Get()) {
            const bool check = !line.claimable && taken;
            icon->SetSpriteName(_sprNames[check ? 1 : 0]);
            icon->SetDimensions(check ? 30 : 24, check ? 29 : 28);
            icon->SetColor(_btnLabelColors[line.claimable ? 1 : 0]);
        }
    }
    SetGuestStatus(claimable.empty() ? CookGuest::AnimationState::Idle : CookGuest::AnimationState::Jump);
    // Set again on every refresh, because taking the last waiting prize after the weekend is what
    // allows the board to close.
    Show(_closeBtn.Get(), CheckCanClose());
    if (reveal.empty()) return;
    // The slot is told about the cards before the reveal starts, while the save follows only at
    // the end of CardAniProc. The list is read here first because the next line moves it away.
    for (const auto& [r, c] : reveal) slot->CheckCompleteNewGetCard(r, c);
    StartTask(CardAniProc(std::move(reveal)));
}

// While the event is enabled the board can be closed at will. Afterwards it closes only if there
// is no slot or no row has a prize waiting.
bool UIPopupWeekendEvent::CheckCanClose() const {
    WeekendEventData* slot = CurrentSlot();
    return UserWeekendEvent::CheckWeekendEventEnable() || !slot || slot->IsRewardCombination().empty();
}

// The cell list is taken by value because the task runs on for many frames after its caller
// returns. Prize buttons, close and the back key all refuse until the flag is raised again at the
// end, after the last card's clip has finished and the user data is saved.
engine::FrameTask UIPopupWeekendEvent::CardAniProc(std::vector<std::pair<int, int>> cells) {
    isCustomCanTouch = false;
    int depth = 200;
    engine::Animation* last = nullptr;
    for (const auto& [r, c] : cells) {
        ShowCell(r, c, true);
        engine::UISprite* card = _rows[r].cards[c].Get();
        engine::UISprite* menu = _rows[r].menus[c].Get();
        // Each card and its menu take the next two depths: 200 and 201 for the first, 202 and 203
        // for the second. A later card therefore ranks above earlier ones still playing, and each
        // menu above its card. The loop after the reveal puts them back to 20 and 21.
        if (card) card->SetDepth(depth++);
        if (menu) menu->SetDepth(depth++);
        last = card ? card->GetComponent<engine::Animation>() : nullptr;
        if (last) last->Play(aniNames[0]);
        // The gap is counted in whole frames: at 0.03 s a frame, t goes 0, 0.03, 0.06, 0.09 and
        // the next card comes after three frames.
        for (float t = 0; t < kRevealGap; t += engine::Time::deltaTime()) co_await engine::NextFrame{};
    }
    engine::Ref<engine::Animation> held(last);
    while (held && held->IsPlaying()) co_await engine::NextFrame{};
    for (const auto& [r, c] : cells) {
        if (engine::UISprite* card = _rows[r].cards[c].Get()) card->SetDepth(20);
        if (engine::UISprite* menu = _rows[r].menus[c].Get()) menu->SetDepth(21);
    }
    if (AppManager* app = AppManager::Existing()) app->UserInfoSave();
    isCustomCanTouch = true;
}

void UIPopupWeekendEvent::ShowTime() {
    const WeekendEventData* slot = CurrentSlot();
    if (!_timeLabel || !slot) return;
    // Clamped at zero, so an ended event reads as zeros and not as negative numbers.
    const engine::Ticks left = std::max<engine::Ticks>(0, slot->endTicks - AppManager::Now());
    // Part minutes are dropped. 3000 minutes left gives 3000 / 1440 = 2 days, 50 % 24 = 2 hours
    // and 0 minutes.
    const int64_t minutes = left / engine::kTicksPerMinute;
    _timeLabel->SetText(Format::Text(
        "{0}{1} {2}{3} {4}{5}",
        {Format::Number(minutes / (24 * 60)), app_data::TextOrKey("day"), Format::Number(minutes / 60 % 24),
         app_data::TextOrKey("hour"), Format::Number(minutes % 60), app_data::TextOrKey("min")}));
}

engine::FrameTask UIPopupWeekendEvent::TimeLabelProc() {
    float gathered = 0;
    while (_isCheckTime) {
        gathered += engine::Time::deltaTime();
        if (gathered > 1) {
            // The leftover fraction can be thrown away, because ShowTime works from the clock and
            // not from the gathered time.
            gathered = 0;
            ShowTime();
        }
        co_await engine::NextFrame{};
    }
}

// The prize is marked taken and granted in one save at the tap: a kill after it finds both or neither.
void UIPopupWeekendEvent::OnClickRewardBtn(WEEKEND_EVENT_PRIZE prize) {
    WeekendEventData* slot = CurrentSlot();
    AppManager* app = AppManager::Existing();
    const int row = static_cast<int>(prize);
    // The slot is asked afresh instead of relying on the row's claimable flag, which is only as
    // recent as the last refresh.
    if (!isCustomCanTouch || !IsCanTouch() || !slot || !app || !Contains(slot->IsRewardCombination(), row)) return;
    const Prize paid = PrizeOf(prize);
    static constexpr const char* kEvents[] = {
        FireBaseAnalyticsManager::EVENT_WEEKEND_FIRST, FireBaseAnalyticsManager::EVENT_WEEKEND_SECOND,
        FireBaseAnalyticsManager::EVENT_WEEKEND_THIRD, FireBaseAnalyticsManager::EVENT_WEEKEND_FOURTH};
    if (row >= 0 && row < 4) FireBaseAnalyticsManager::SendLog(kEvents[row], {{"value", int64_t{1}}});
    {
        // The braces bound the batch: it goes out of scope once the mark and the prize are
        // written, before the currency logs and the panel.
        engine::PlayerPrefs::Batch batch;
        slot->SetRewardComplete(prize);
        // Coins and blue stars are credited without telling the bar: the panel's OK flies them in and the
        // counters count up from the totals before the prize.
        if (paid.blueStars > 0) app->SetBlueStarAdd(paid.blueStars, false);
        if (paid.coins > 0) app->SetCoinAdd(paid.coins, false);
        // GrantGift is called even when the item count is 0, as for FOURTH, since its save also
        // covers the mark and the coins.
        CRecieveItem item;
        item._hint = item._undo = item._shuffle = item._magic = paid.items;
        GrantGift(item);  // saves the mark and the whole prize together
    }
    if (paid.blueStars > 0) {
        FireBaseAnalyticsManager::SendEarnVirtualCurrencyBlueStar(paid.blueStars, VIRTUALCURRENCY_PLACEMENT::weekend,
                                                                  VIRTUALCURRENCY_SOURCE::free);
        FireBaseAnalyticsManager::SendCurrencyLog(Firebase_Currency_Type::weekend, 0, paid.blueStars);
    }
    OpenRewardPopup(prize);
    // Redraws the row as taken and decides again whether the close button shows. No reveal is
    // started.
    RefreshGoldCard(false);
}

// Fills the panel from the same PrizeOf entry that was paid, then starts its opening. FIRST reads
// as four item lines with X 4 and a blue star line with X 30; a coin prize replaces the text
// instead of adding to it.
void UIPopupWeekendEvent::OpenRewardPopup(WEEKEND_EVENT_PRIZE prize) {
    const Prize paid = PrizeOf(prize);
    std::string name;
    if (paid.items > 0) {
        const std::string n = Format::Number(paid.items);
        name = Format::Text("{1} X {0}\n{2} X {0}\n{3} X {0}\n{4} X {0}",
                            {n, app_data::TextOrKey("magic"), app_data::TextOrKey("shuffle"),
                             app_data::TextOrKey("hint"), app_data::TextOrKey("undo")});
    }
    if (paid.blueStars > 0)
        name += Format::Text("\n{0} X {1}", {app_data::TextOrKey("bluestar"), Format::Number(paid.blueStars)});
    if (paid.coins > 0) name = Format::Text("{0} X {1}", {app_data::TextOrKey("coin"), Format::Number(paid.coins)});
    // The kind set here is what FlyPrizeIn later goes by, so it must be set before OK can be
    // tapped.
    rewardKind = paid.coins > 0       ? WEEKENDEVENT_REWARD_KIND::COIN
                 : paid.blueStars > 0 ? WEEKENDEVENT_REWARD_KIND::ITEM_BLUESTAR
                                      : WEEKENDEVENT_REWARD_KIND::ITEM;
    if (_rewardName) _rewardName->SetText(name);
    Show(_items.Get(), paid.items > 0);
    if (engine::GameObject* items = _items.Get()) {
        engine::Vector3 at = items->transform().localPosition();
        items->transform().SetLocalPosition({at.x, paid.blueStars > 0 ? 24.f : 70.f, at.z});
    }
    Show(_star.Get(), paid.blueStars > 0);
    Show(_coin.Get(), paid.coins > 0);

    // The panel grows from 0.7 and fades in; the sparkle starts and taps are taken once it stands.
    KillRewardTweens();
    // Both flags and isCanTouch are set before the tween is started, because TweenRewardPanel runs
    // the callback on the spot when the contents widget is missing.
    _rewardClosing = false;
    _rewardOpening = true;
    Show(_fx.Get(), false);
    Show(_reward.Get(), true);
    if (engine::UIWidget* contents = _rewardContents.Get()) {
        contents->transform().SetLocalScale({kPanelFromScale, kPanelFromScale, 1});
        contents->SetAlpha(0);
    }
    if (engine::UISprite* bg = _rewardBg.Get()) bg->SetAlpha(0);
    if (engine::UISprite* bg2 = _rewardBg2.Get()) bg2->SetAlpha(0);
    isCanTouch = false;
    if (SoundManager* sound = SoundManager::Existing()) sound->PlayEFT(SoundClip::DAILY_REWARD, 1);
    engine::Ref<UIPopupWeekendEvent> self(this);
    // The callback holds a Ref since the popup may go before the tween ends. It also checks
    // _rewardOpening, so a completion that arrives after a close has begun does nothing.
    TweenRewardPanel(1, kPanelDimAlpha, 1, 1, [self] {
        UIPopupWeekendEvent* p = self.Get();
        if (!p || !p->_rewardOpening) return;
        p->_rewardOpening = false;
        Show(p->_fx.Get(), true);
        p->isCanTouch = true;
    });
}

// Only the scale tween carries `done`, so it runs once for the whole group. With no contents it is
// called directly, otherwise the opening or closing flag would stay up and OK would be refused.
// Unscaled time keeps the panel moving when game time is slowed or stopped.
void UIPopupWeekendEvent::TweenRewardPanel(float contentsAlpha, float bgAlpha, float bg2Alpha, float scale,
                                           std::function<void()> done) {
    if (engine::UISprite* bg = _rewardBg.Get()) engine::Tweens::Fade(bg, bgAlpha, kPanelTween).SetUnscaledTime();
    if (engine::UISprite* bg2 = _rewardBg2.Get()) engine::Tweens::Fade(bg2, bg2Alpha, kPanelTween).SetUnscaledTime();
    engine::UIWidget* contents = _rewardContents.Get();
    if (!contents) {
        done();
        return;
    }
    engine::Tweens::Fade(contents, contentsAlpha, kPanelTween).SetUnscaledTime();
    engine::Tweens::Scale(contents->transform(), {scale, scale, 1}, kPanelTween)
        .SetUnscaledTime()
        .OnComplete(std::move(done));
}

void UIPopupWeekendEvent::KillRewardTweens() {
    for (engine::Object* target :
         {static_cast<engine::Object*>(_rewardBg.Get()), static_cast<engine::Object*>(_rewardBg2.Get()),
          static_cast<engine::Object*>(_rewardContents.Get())})
        if (target) engine::Tweens::KillTweensOf(target);
    // The scale tween's target is the transform and not the widget, so it needs a kill of its own.
    if (engine::UIWidget* contents = _rewardContents.Get()) engine::Tweens::KillTweensOf(contents->transform());
}

bool UIPopupWeekendEvent::RewardPanelMoving() const {
    return _rewardOpening || _rewardClosing;
}

void UIPopupWeekendEvent::OnClickRewardOk() {
    if (!RewardPanelShown() || RewardPanelMoving() || !IsCanTouch()) return;
    // The flight goes first because it reads its start point from the coin or star while the panel
    // still stands at full size.
    FlyPrizeIn();
    RewardPopupOff();
}

void UIPopupWeekendEvent::FlyPrizeIn() {
    TopUI* top = TopUI::Instance();
    const bool coins = rewardKind == WEEKENDEVENT_REWARD_KIND::COIN;
    const bool blueStars = rewardKind == WEEKENDEVENT_REWARD_KIND::ITEM_BLUESTAR;
    // A prize of items alone has no counter to fly to.
    if (!coins && !blueStars) return;
    // Shared between the landing callback and the waiting task, both of which can outlive this
    // call.
    auto landed = std::make_shared<bool>(false);
    auto onLanded = [landed] { *landed = true; };
    // Coins hold the board's taps until they land; blue stars let it go on.
    if (coins) isCanTouch = false;
    if (top) {
        engine::GameObject* from = coins ? _coin.Get() : _star.Get();
        // With 500 coins before a prize of 10000, the user already owns 10500 here, and the
        // counter is given 500 to start from.
        const engine::Vector3 start = from ? from->transform().position() : transform().position();
        if (coins)
            top->FlyingCoin(start, _preCoin, onLanded, nullptr);
        else
            top->FlyingBlueStar(start, _preBlueStar, onLanded, nullptr);
    } else {
        *landed = true;
    }
    _flyIn.Stop();
    _flyIn = StartTask(FlyInProc(std::move(landed), coins));
}

// Waits for the landing, but at most 600 frames, about ten seconds at 60 a second, so held taps
// come back even if no landing is reported. Only then are the remembered counts moved up to the
// new totals.
engine::FrameTask UIPopupWeekendEvent::FlyInProc(std::shared_ptr<bool> landed, bool heldTouches) {
    for (int frame = 0; !*landed && frame < kMostLandingFrames; ++frame) co_await engine::NextFrame{};
    if (heldTouches) isCanTouch = true;
    SetPreItemCount();
}

// The panel shrinks to nothing and fades out, then hides; its dim keeps the board's buttons covered until then.
void UIPopupWeekendEvent::RewardPopupOff() {
    Show(_fx.Get(), false);
    KillRewardTweens();
    _rewardOpening = false;
    _rewardClosing = true;
    engine::Ref<UIPopupWeekendEvent> self(this);
    // Hiding is left to the callback. OpenRewardPopup clears _rewardClosing, so a late completion
    // cannot hide a panel that has been opened again.
    TweenRewardPanel(0, 0, 0, 0, [self] {
        UIPopupWeekendEvent* p = self.Get();
        if (!p || !p->_rewardClosing) return;
        p->_rewardClosing = false;
        Show(p->_reward.Get(), false);
    });
}

void UIPopupWeekendEvent::OnOpenComplete() {
    // The three counters moved here are the same three that ReturnCounters hands back; a counter
    // added to one list belongs in the other too.
    if (TopUI* top = TopUI::Instance()) {
        top->SwitchCoinPanel(&transform());
        top->SwitchComboPanel(&transform());
        top->SwitchBlueStarPanel(&transform());
    }
}

void UIPopupWeekendEvent::ReturnCounters() {
    if (TopUI* top = TopUI::Instance()) {
        top->SwitchCoinPanel(nullptr);
        top->SwitchComboPanel(nullptr);
        top->SwitchBlueStarPanel(nullptr);
    }
}

// Taken down without its close (the scene going), the counters still go home.
void UIPopupWeekendEvent::OnDestoryPopup() {
    // ReturnCounters may already have run from OnClickClose.
    ReturnCounters();
}

void UIPopupWeekendEvent::OnClickClose() {
    if (!isCustomCanTouch || !IsCanTouch() || !CheckCanClose()) return;
    ReturnCounters();
    _isCheckTime = false;
    OnMessageParam(UIPopupMsg::Cancel, 0);
}

void UIPopupWeekendEvent::OnClickBackgroundPopup() {
    // A tap beside the prize panel neither closes the board nor collects the prize.
    if (RewardPanelShown()) return;
    OnClickClose();
}

// With the prize panel up, the key acts as its OK button and returns false; otherwise it acts as
// the close button and returns true.
bool UIPopupWeekendEvent::OnKeyBack() {
    if (!isCustomCanTouch || !IsCanTouch()) return false;
    if (RewardPanelShown()) {
        OnClickRewardOk();
        return false;
    }
    OnClickClose();
    return true;
}
