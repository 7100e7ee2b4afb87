// The result popup's count-up: the rows counted in one by one, the end state, and the tap that hurries it.
#include "match/result/UIResult.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "data/remote/FirebaseDatabaseManager.h"
#include "data/tables/DataManager.h"
#include "data/user/UserDailyMissionData.h"
#include "data/user/UserEventRecords.h"
#include "data/user/UserMissionData.h"
#include "data/user/UserWeekendEvent.h"
#include "engine/motion/Animation.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/system/Log.h"
#include "engine/timing/Time.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/input/UICollider.h"
#include "engine/ui/text/UILabel.h"
#include "framework/core/Culture.h"
#include "framework/popups/UIPopupBase.h"
#include "framework/sound/SoundClip.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UIButtonEvent.h"
#include "framework/ui/UILocaleText.h"
#include "match/StageManager.h"
#include "match/result/ResultWidgets.h"

namespace {

using namespace result_ui;

// Share of a row's count done per second: f runs from 0 to 1, so at 2 a row takes half a second
// whether it pays 10 or 10000.
constexpr float kRowCountSpeed = 2.f;
constexpr int kDrawFontSize = 24;
constexpr int kDrawFontSizeGerman = 22;
// The deck row's star part: right of the coin part when the deck pays both, its value then read from the left.
constexpr float kDeckStarShift = 150.f;
constexpr float kDeckStarValueX = 220.f;
constexpr int kDeckStarValueWidth = 110;
constexpr float kDeckStarValueXBoth = 192.f;
constexpr int kDeckStarValueWidthBoth = 60;

}  // namespace

// ---- The count-up ----

engine::FrameTask UIResult::WaitSeconds(float seconds) {
    // Frame times are added after each frame, so the wait ends on the first frame at or past the
    // limit. A tap ends it early, and once the tap is made later waits end at once.
    float sum = 0;
    while (!_isBgClick && sum < seconds) {
        co_await engine::NextFrame{};
        sum += engine::Time::deltaTime();
    }
}

engine::FrameTask UIResult::WaitAnimation(engine::Animation* animation) {
    // The reference is tested again on each frame, so the wait also ends if the animation goes
    // away; a null animation does not wait at all.
    engine::Ref<engine::Animation> anim(animation);
    while (!_isBgClick && anim && anim->IsPlaying()) co_await engine::NextFrame{};
}

void UIResult::Pop(engine::UILabel* counter) {
    // After the tap neither the bounce nor its sound plays, so the rows still to come land
    // silently instead of sounding all together.
    if (_isBgClick || !counter) return;
    if (auto* anim = counter->GetComponent<engine::Animation>()) anim->Play(_aniNames);
    PlaySound(static_cast<int>(SoundClip::RESULT_COIN));
}

void UIResult::PlaySound(int clip) {
    if (_isBgClick) return;
    if (SoundManager* sound = SoundManager::Existing()) sound->PlayEFT(static_cast<SoundClip>(clip));
}

// Sets the popup up in one go, waits for the opening animation, then shows the base coins, the
// base stars and the planned rows one after another, and last the end state. A tap skips none of
// these steps, it only takes the waiting out of them, so the totals come out the same either way.
engine::FrameTask UIResult::ResultProc() {
    // First step, in the frame of opening.
    SetActive(_first, true);
    SetActive(_second, false);
    SetActive(_adObj, false);
    SetActive(_noAds, false);
    for (RowView& row : _rows)
        if (row.caption) row.caption->SetAlpha(0);
    if (_deckStar.caption) _deckStar.caption->SetAlpha(0);
    RowView& drawRow = View(ResultRowKind::DRAW);
    if (drawRow.caption)
        drawRow.caption->SetFontSize(AppManager::Language() == AppLanguage::GER ? kDrawFontSizeGerman : kDrawFontSize);
    isgameclear = !_ealryAction;
    StageManager* stage = _stage.Get();
    // This copy lives with the task, so the base coins read after the opening animation belong to
    // the same inputs the plan was made from.
    ResultInputs rowsIn = _inputs;
    if (!isgameclear) {
        SetText(_goodJob, Text("ealryresult"));
        SetText(View(ResultRowKind::STREAK).caption, Text("streakbonus0"));
        SetText(drawRow.caption, Format::Text(Text("drawbonus"), {"0"}));
    } else {
        if (SoundManager* sound = SoundManager::Existing()) sound->PlayETCBgmFadeSwitch(SoundClip::RESULT, true, 1);
        SetText(_goodJob, Text("goodjob"));
        // The streak was raised with the record; the rows show the record's own streak.
        const int streak = rowsIn.winningStreak;
        if (streak > 1) {
            // Rounded, not cut: a float product such as 14.999999 prints as 15, where a plain cast
            // would print 14.
            const int percent = static_cast<int>(std::lround(ResultRecord::GetWinningStreakPercent(streak) * 100.f));
            SetText(View(ResultRowKind::STREAK).caption,
                    Format::Text(Text("streakbonus"), {std::to_string(streak), std::to_string(percent)}));
        } else {
            SetText(View(ResultRowKind::STREAK).caption, Text("streakbonus0"));
        }
        // The draw bonus counts in the three-card mode alone; a threeCardBonus of 0.5 prints 50
        // there and 0 in any other mode.
        const bool three = rowsIn.gameMode == static_cast<int>(GameMode::Three);
        const int drawPercent = three ? static_cast<int>(std::lround(rowsIn.threeCardBonus * 100.f)) : 0;
        SetText(drawRow.caption, Format::Text(Text("drawbonus"), {std::to_string(drawPercent)}));
    }
    // ShowRow adds to these totals row by row, so they must start from 0 before the first one.
    _totalCoin = _totalStar = 0;
    if (_coinLabel) _coinLabel->gameObject().SetActive(false);
    if (_starLabel) _starLabel->gameObject().SetActive(false);
    for (RowView& row : _rows) SetText(row.value, "-");
    SetText(_deckStar.value2, "-");
    const std::vector<ResultRow> plan = PlanRows(rowsIn, isgameclear);
    LayOutDeckRow(isgameclear ? rowsIn.deckEffect._resultKind : RESULTCOINSTAR::NONE);
    // Has to follow the caption texts and the draw row's font size, because it measures the
    // captions as they now stand.
    EvenCaptionSizes();
    // These five kinds stay hidden unless the plan holds them: ShowRow turns each one on when its
    // turn comes.
    for (ResultRowKind kind : {ResultRowKind::LUCKY, ResultRowKind::RIBBON, ResultRowKind::ADSKIP,
                               ResultRowKind::COINDOUBLE, ResultRowKind::RESMANAGER})
        SetActive(View(kind).object, false);
    if (_openAnimation) _openAnimation->Play();
    if (CardManager* cards = Cards()) cards->UpDownTransform(false);
    if (stage) {
        stage->Neighbours().tower->SetMenuShadow(true);
        if (_uiTopPos) stage->Neighbours().tower->UIScreenViewChange(_uiTopPos->position(), false, 0.4f);
    }

    co_await WaitAnimation(_openAnimation);
    // The flag is cleared before taps are let in, so the rows start unhurried and only a tap from
    // here on shortens them.
    _isBgClick = false;
    _canBgClick = true;
    // The stage is looked up again, because the pointer taken before the wait may no longer be
    // valid.
    if (StageManager* s = _stage.Get()) s->Neighbours().winningStreak->OnWinningStreakObj();

    // The base coins appear at once without counting, and they are the total the first row starts
    // from.
    const int base = rowsIn.baseCoin;
    SetNumber(_coinLabel, base);
    _totalCoin = base;
    if (_coinLabel) _coinLabel->gameObject().SetActive(true);
    Pop(_coinLabel);
    if (!isgameclear) {
        SetNumber(_starLabel, 0);
    } else {
        // Only a cleared match has base stars; otherwise _totalStar keeps its 0 and the label
        // shows 0.
        _baseStar = ResultRecord::BaseStars(rowsIn.gameMode);
        _totalStar = _baseStar;
        SetNumber(_starLabel, _totalStar);
    }
    co_await WaitSeconds(0.3f);
    if (_starLabel) _starLabel->gameObject().SetActive(true);
    Pop(_starLabel);
    co_await WaitSeconds(0.3f);

    // Strictly one after another: each row starts from the totals the row before it left behind.
    for (const ResultRow& row : plan) co_await ShowRow(row);
    co_await WaitSeconds(0.5f);
    ShowEndState();
}

engine::FrameTask UIResult::ShowRow(ResultRow row) {
    RowView& view = View(row.kind);
    // Slots count from 1, so slot 2 reads _optionalSlots[1]. Slot 0 leaves the row where the
    // layout has it, and so does the LUCKY kind whatever its slot.
    if (row.slot > 0 && row.kind != ResultRowKind::LUCKY) SetLocal(view.object, _optionalSlots[row.slot - 1]);
    SetActive(view.object, true);
    const bool deck = row.kind == ResultRowKind::DECK;
    const bool starRow = row.kind == ResultRowKind::COMBO;
    if (view.animation) view.animation->Play();
    // Both parts of the deck row start together, but only the animation of the coin part is waited
    // for.
    if (deck && _deckStar.animation) _deckStar.animation->Play();
    PlaySound(static_cast<int>(SoundClip::RESULT_BONUS));
    co_await WaitAnimation(view.animation);
    // The deck row's value labels: the coin part on the coin row, the star part beside it.
    engine::UILabel* coinValue = starRow ? nullptr : view.value;
    // The combo row pays stars, so its ordinary value label is used for them and it has no coin
    // label.
    engine::UILabel* starValue = starRow ? view.value : (deck ? _deckStar.value2 : nullptr);
    const bool countsCoin = !row.dash && row.coin > 0;
    const bool countsStar = !row.dash && row.star > 0;
    if (!countsCoin && !countsStar) {
        SetText(coinValue, "-");
        SetText(starValue, "-");
        // The row's coins join the running total on this path too, so the next row starts from the
        // right number.
        _totalCoin += row.coin;
        co_return;
    }
    if (countsCoin) Pop(_coinLabel);
    if (countsStar) Pop(_starLabel);
    // With a total of 300 and a row of 100 coins, at f = 0.5 the row reads 50 and the counter 350;
    // they end at 100 and 400.
    const int coinStart = _totalCoin, coinEnd = _totalCoin + row.coin;
    const int starStart = _totalStar, starEnd = _totalStar + row.star;
    // A doubling row counts its label from 0 to the running total, the counter from the total to twice it.
    float f = 0;
    while (!_isBgClick && f < 1.f) {
        if (countsCoin) {
            SetNumber(coinValue, static_cast<int64_t>(row.coin * f));
            SetNumber(_coinLabel, static_cast<int64_t>(coinStart + (coinEnd - coinStart) * f));
        }
        if (countsStar) {
            SetNumber(starValue, static_cast<int64_t>(row.star * f));
            SetNumber(_starLabel, static_cast<int64_t>(starStart + (starEnd - starStart) * f));
        }
        co_await engine::NextFrame{};
        // Capped at 1 so a long frame cannot overshoot. A frame of 0.02 s adds 0.04, which makes
        // 25 frames for a row.
        f = std::min(1.f, f + engine::Time::deltaTime() * kRowCountSpeed);
    }
    // The loop leaves before it draws f = 1, and a tap can cut it anywhere, so the exact end
    // values are written here in both cases.
    if (countsCoin) {
        SetNumber(coinValue, row.coin);
        SetNumber(_coinLabel, coinEnd);
    } else {
        SetText(coinValue, "-");
    }
    if (countsStar) {
        SetNumber(starValue, row.star);
        SetNumber(_starLabel, starEnd);
    } else if (deck || starRow) {
        SetText(starValue, "-");
    }
    _totalCoin = coinEnd;
    _totalStar = starEnd;
}

void UIResult::ShowEndState() {
    // The total as the rows left it, kept apart from _totalCoin.
    _undoubledCoin = _totalCoin;
    SetActive(_okBtn, true);
    if (_okCollider) _okCollider->SetEnabled(true);
    if (isgameclear) {
        if (CardManager* cards = Cards()) cards->SetFirebaseGameLogScore(_totalCoin);
        // With the ad skip the OK button takes the same place as after an uncleared match;
        // otherwise it moves to its second place and the doubling button is shown with the total.
        if (_inputs.hasAdsSkip) {
            SetLocal(_okBtn, _okBtnPos[0]);
        } else {
            // The button keeps its caption without a video loaded: blue stars still pay for the doubling, and its
            // popup names a missing video itself.
            SetActive(_doubleBtn, true);
            SetActive(_adObj, true);
            SetActive(_noAds, false);
            if (_doubleCollider) _doubleCollider->SetEnabled(true);
            SetNumber(_doubleLabel, _totalCoin);
            SetLocal(_okBtn, _okBtnPos[1]);
        }
        _canEscBtn = true;
        if (StageManager* stage = _stage.Get()) stage->Neighbours().table->RefreshAllBackCard(true);
    } else {
        SetLocal(_okBtn, _okBtnPos[0]);
        SetActive(_doubleBtn, false);
        _canEscBtn = true;
    }
}

// The deck row's two parts: alone, each stands in the value column of the other rows; a deck that pays both
// shows its stars right of its coins. A part the deck does not pay is hidden, so the row never shows two dashes.
void UIResult::LayOutDeckRow(RESULTCOINSTAR kind) {
    RowView& coin = View(ResultRowKind::DECK);
    const bool stars = kind == RESULTCOINSTAR::STAR || kind == RESULTCOINSTAR::COINSTAR;
    // NONE counts as coins here, so a deck that pays nothing keeps its coin part and shows a
    // single dash.
    const bool coins = kind != RESULTCOINSTAR::STAR;
    if (coin.icon) coin.icon->gameObject().SetActive(coins && NextRestaurant());
    if (coin.value) coin.value->gameObject().SetActive(coins);
    SetActive(_deckStar.object, stars);
    const bool both = kind == RESULTCOINSTAR::COINSTAR;
    // The star part is placed from the coin part's own position even when the coins are hidden:
    // with the coin part at x = -40 it stands at -40 alone and at 110 beside the coins.
    engine::Vector3 at = coin.object ? coin.object->transform().localPosition() : engine::Vector3{};
    if (both) at.x += kDeckStarShift;
    SetLocal(_deckStar.object, at);
    if (engine::UILabel* value = _deckStar.value2) {
        value->SetAlignment(both ? engine::UITextAlignment::Left : engine::UITextAlignment::Right);
        value->SetWidth(both ? kDeckStarValueWidthBoth : kDeckStarValueWidth);
        value->transform().SetLocalPosition({both ? kDeckStarValueXBoth : kDeckStarValueX, 0, 0});
    }
}

// Every caption at the size the longest one fits at, so that the rows read as one table in every language.
void UIResult::EvenCaptionSizes() {
    std::vector<engine::UILabel*> captions;
    for (RowView& row : _rows)
        if (row.caption) captions.push_back(row.caption);
    if (captions.empty()) return;
    int size = captions.front()->fontSize();
    // finalFontSize is the size a caption really prints at after shrinking to fit. With captions
    // set to 24 that fit at 24, 19 and 22, all of them end at 19.
    for (engine::UILabel* caption : captions) size = std::min(size, caption->finalFontSize());
    for (engine::UILabel* caption : captions) caption->SetFontSize(size);
}

void UIResult::OnClickBG() {
    // One tap lasts for the rest of the count-up: running waits end, Pop and PlaySound fall silent
    // and ShowRow goes straight to its end values. ResultProc opens this only after the opening
    // animation.
    if (_canBgClick && !_isBgClick) _isBgClick = true;
}
