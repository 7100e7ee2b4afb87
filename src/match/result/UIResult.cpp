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

constexpr int kEventThemeHalloween = 1000;
constexpr int kEventThemeChristmas = 2000;
constexpr float kRowCountSpeed = 2.f;
constexpr int kDrawFontSize = 24;
constexpr int kDrawFontSizeGerman = 22;
// The deck row's star part: right of the coin part when the deck pays both, its value then read from the left.
constexpr float kDeckStarShift = 150.f;
constexpr float kDeckStarValueX = 220.f;
constexpr int kDeckStarValueWidth = 110;
constexpr float kDeckStarValueXBoth = 192.f;
constexpr int kDeckStarValueWidthBoth = 60;

// An icon's edges measured from a label's: left and right from its left edge, bottom from its bottom edge and top
// from its top edge.
struct IconEdges {
    float left, right, bottom, top;
};

// The icon is the label's child (the coin counter's) or its sibling (the double button's).
void PlaceBeside(engine::UISprite* icon, engine::UILabel* label, const IconEdges& e) {
    if (!icon || !label) return;
    const float halfW = label->width() * 0.5f, halfH = label->height() * 0.5f;
    const float left = -halfW + e.left, right = -halfW + e.right;
    const float bottom = -halfH + e.bottom, top = halfH + e.top;
    engine::Vector3 origin{};
    if (icon->transform().parent() != &label->transform()) origin = label->transform().localPosition();
    icon->SetDimensions(static_cast<int>(right - left), static_cast<int>(top - bottom));
    icon->transform().SetLocalPosition({origin.x + (left + right) * 0.5f, origin.y + (bottom + top) * 0.5f, 0});
}

}  // namespace

// ---- Set-up ----

UIResult::RowView UIResult::BindRow(std::string_view objectPath, std::string_view captionName, bool starPart) {
    RowView row;
    const std::string base = "UIObject/First/" + std::string(objectPath);
    engine::Transform* object = BindChild(base);
    row.object = object ? &object->gameObject() : nullptr;
    const std::string caption = base + "/" + std::string(captionName);
    row.caption = Bind<engine::UILabel>(caption);
    row.animation = Bind<engine::Animation>(caption);
    if (starPart) {
        row.icon2 = Bind<engine::UISprite>(caption + "/icon2");
        row.value2 = Bind<engine::UILabel>(caption + "/Label2");
    } else if (captionName != "ComboBonus") {
        row.icon = Bind<engine::UISprite>(caption + "/icon");
        row.value = Bind<engine::UILabel>(caption + "/Label");
    } else {
        row.value = Bind<engine::UILabel>(caption + "/Label");
    }
    return row;
}

void UIResult::Awake() {
    if (!Register()) return;
    engine::Transform* ui = BindChild("UIObject");
    _uiObject = ui ? &ui->gameObject() : nullptr;
    _openAnimation = Bind<engine::Animation>("UIObject");
    _uiTopPos = BindChild("UITopPos");
    engine::Transform* first = BindChild("UIObject/First");
    _first = first ? &first->gameObject() : nullptr;
    engine::Transform* second = BindChild("UIObject/Second");
    _second = second ? &second->gameObject() : nullptr;
    _goodJob = Bind<engine::UILabel>("UIObject/First/GoodJob");
    _coinLabel = Bind<engine::UILabel>("UIObject/First/CoinBg/Coin");
    _starLabel = Bind<engine::UILabel>("UIObject/First/CoinBg/Star");
    _coinIcon = Bind<engine::UISprite>("UIObject/First/CoinBg/Coin/Icon");
    _starIcon = Bind<engine::UISprite>("UIObject/First/CoinBg/Star/Icon");
    _rows = {
        BindRow("TimeBonusObj", "TimeBonus"),           BindRow("StreakBonusObj", "StreakBonus"),
        BindRow("DrawBonusObj", "DrawBonus"),           BindRow("CardDeckBonusCoinObj", "CardDeckBonus"),
        BindRow("ComboBonusObj", "ComboBonus"),         BindRow("CardCollectBonusObj", "CardCollectBonus"),
        BindRow("LuckyBonusObj", "LuckyBonus"),         BindRow("RibbonBonusObj", "RibbonBonus"),
        BindRow("VideoSkipBonusObj", "VideoSkipBonus"), BindRow("CoinDoubleObj", "CoinDoubleBonus"),
        BindRow("ResManagerObj", "ResManagerBonus"),
    };
    _deckStar = BindRow("CardDeckBonusStarObj", "CardDeckBonus", true);
    engine::Transform* ok = BindChild("UIObject/OkBtn");
    _okBtn = ok ? &ok->gameObject() : nullptr;
    _okCollider = Bind<engine::UICollider>("UIObject/OkBtn");
    engine::Transform* dbl = BindChild("UIObject/DoubleAd");
    _doubleBtn = dbl ? &dbl->gameObject() : nullptr;
    _doubleCollider = Bind<engine::UICollider>("UIObject/DoubleAd");
    _doubleCoinIcon = Bind<engine::UISprite>("UIObject/DoubleAd/coinicon");
    engine::Transform* adObj = BindChild("UIObject/DoubleAd/AdObj");
    _adObj = adObj ? &adObj->gameObject() : nullptr;
    _adLabel = Bind<engine::UILabel>("UIObject/DoubleAd/AdObj/adLabel");
    engine::Transform* noAds = BindChild("UIObject/DoubleAd/NoAds");
    _noAds = noAds ? &noAds->gameObject() : nullptr;
    _doubleLabel = Bind<engine::UILabel>("UIObject/DoubleAd/Label");

    engine::Ref<UIResult> self(this);
    auto bind = [self](engine::GameObject* object, void (UIResult::*handler)()) {
        if (!object) return;
        UIButtonEvent* button = UIButtonEvent::Get(object);
        button->AddClickEvent([self, handler] {
            if (UIResult* r = self.Get()) (r->*handler)();
        });
        button->AddClickEvent([button] { button->PlaySoundClick(); });
    };
    bind(_okBtn, &UIResult::ClickOkButton);
    bind(_doubleBtn, &UIResult::OnClickDoubleAd);
    if (engine::Transform* bg = BindChild("UIObject/BgClick"))
        UIButtonEvent::Get(bg->gameObject())->AddClickEvent([self] {
            if (UIResult* r = self.Get()) r->OnClickBG();
        });
    SetActive(_uiObject, false);
}

void UIResult::Start() {
    if (!_stage) SetStageManager(engine::FindObjectOfType<StageManager>());
}

void UIResult::OnDestroy() {
    StopWatchingPayment();
    _paymentBatch.reset();
}

// Switched off, the screen's tasks end; a payment's commit must not wait for a frame end that never comes.
void UIResult::OnDisable() {
    _paymentBatch.reset();
}

void UIResult::SetStageManager(StageManager* stage) {
    _stage = engine::Ref<StageManager>(stage);
}

UIResult::RowView& UIResult::View(ResultRowKind kind) {
    return _rows[static_cast<size_t>(kind)];
}

bool UIResult::IsOpen() const {
    return _uiObject && _uiObject->activeSelf();
}

CardManager* UIResult::Cards() const {
    StageManager* stage = _stage.Get();
    return stage ? stage->Cards() : CardManager::Existing();
}

bool UIResult::NextRestaurant() const {
    StageManager* stage = _stage.Get();
    return stage && stage->Neighbours().tower->IsExistNextRestaurant();
}

int UIResult::CurrentTheme() const {
    AppManager* app = AppManager::Existing();
    return app ? app->ThemeID() : 0;
}

bool UIResult::_isGameClear() {
    const bool value = isgameclear;
    isgameclear = false;
    return value;
}

// ---- Inputs and rules ----

ResultInputs UIResult::GatherInputs() const {
    ResultInputs in;
    if (StageManager* stage = _stage.Get()) {
        in.baseCoin = stage->Coin();
        in.comboStar = stage->ComboStar();
        in.comboRun = stage->ComboRun();
        in.gameTime = stage->GameTime();
        in.nextRestaurant = stage->Neighbours().tower->IsExistNextRestaurant();
        in.ribbonBonus = stage->Neighbours().tower->TowerRibbonBonus();
    }
    if (AppManager* app = AppManager::Existing()) {
        if (const UserPlayData* play = app->UserPlay()) in.winningStreak = play->winningStreak;
        if (const UserOptionData* option = app->UserOption()) {
            in.gameMode = static_cast<int>(option->game_mode);
            in.hasAdsSkip = option->hasAdsSkip;
        }
        if (const UserItemData* item = app->UserItem()) in.currentDeck = item->currentCardDeck;
        in.ownedDecks = app->OwnCardCount();
        in.deckEffect = app->GetResultCardEffect();
        in.theme = app->ThemeID();
    }
    in.localHour = static_cast<int>((AppManager::Now() % engine::kTicksPerDay) / engine::kTicksPerHour);
    if (const FirebaseDatabaseManager* remote = FirebaseDatabaseManager::Existing()) {
        in.threeCardBonus = remote->_threeCardBonus;
        in.cardCollectBonus = remote->_cardCollectBonus;
        in.timeBonusMin = remote->_timeBonusMin;
        in.timeBonusPercent = remote->_timeBonusPercent;
    }
    if (const CardManager* cards = Cards()) {
        in.luckyBonus = cards->_isLuckyBonus;
        in.luckyKind = cards->_luckyBonusKind;
        in.luckyCount = cards->_luckyBonusCount;
        in.coinDouble = cards->_isCoinDoubleBonus;
        in.resManager = cards->_isResManagerBonous;
    }
    return in;
}

std::vector<ResultRow> UIResult::PlanRows(const ResultInputs& raw, bool isClear) {
    // The record's bounds: the screen then shows what the record pays, and its doubling cannot overflow either.
    const ResultInputs in = ResultRecord::Bounded(raw);
    std::vector<ResultRow> rows;
    const int b = in.baseCoin;
    auto add = [&rows](ResultRowKind kind, int coin, int star, bool dash) {
        ResultRow row;
        row.kind = kind;
        row.coin = dash ? 0 : coin;
        row.star = dash ? 0 : star;
        row.dash = dash;
        rows.push_back(row);
    };
    if (isClear) {
        const int time = ResultRecord::GetTimeBonus(in.gameTime, in.timeBonusMin, in.timeBonusPercent);
        add(ResultRowKind::TIME, time, 0, time < 1);
        if (in.winningStreak > 1) {
            const int streak = ResultRecord::CeilFraction(ResultRecord::GetWinningStreakPercent(in.winningStreak), b);
            // A streak bonus that rounds to nothing shows a dash and still counts what it is.
            add(ResultRowKind::STREAK, streak, 0, false);
            rows.back().dash = streak <= 0;
        } else {
            add(ResultRowKind::STREAK, 0, 0, true);
        }
        const bool three = in.gameMode == static_cast<int>(GameMode::Three);
        const int draw = three ? ResultRecord::CeilFraction(in.threeCardBonus, b) : 0;
        add(ResultRowKind::DRAW, draw, 0, !three || draw < 1);
        const ResultCoinStar& deck = in.deckEffect;
        switch (deck._resultKind) {
            case RESULTCOINSTAR::COIN:
                add(ResultRowKind::DECK, deck._coin, 0, false);
                break;
            case RESULTCOINSTAR::STAR:
                add(ResultRowKind::DECK, 0, deck._star, false);
                break;
            case RESULTCOINSTAR::COINSTAR:
                add(ResultRowKind::DECK, deck._coin, deck._star, false);
                break;
            default:
                add(ResultRowKind::DECK, 0, 0, true);
                break;
        }
        add(ResultRowKind::COMBO, 0, in.comboStar, in.comboStar < 1);
        add(ResultRowKind::COLLECTION, in.ownedDecks * in.cardCollectBonus, 0, in.ownedDecks < 1);
    } else {
        for (ResultRowKind kind : {ResultRowKind::TIME, ResultRowKind::STREAK, ResultRowKind::DRAW, ResultRowKind::DECK,
                                   ResultRowKind::COMBO, ResultRowKind::COLLECTION})
            add(kind, 0, 0, true);
    }
    int shownOptional = 0;
    auto optional = [&](ResultRowKind kind, bool shown, int coin, bool doubles) {
        if (!shown) return;
        add(kind, coin, 0, !isClear);
        rows.back().doubles = doubles && isClear;
        ++shownOptional;
        rows.back().slot = shownOptional;
    };
    optional(ResultRowKind::LUCKY, in.luckyBonus, in.luckyCount, false);
    optional(ResultRowKind::RIBBON, in.ribbonBonus >= 1, in.ribbonBonus, false);
    optional(ResultRowKind::ADSKIP, isClear && in.hasAdsSkip, 0, true);
    optional(ResultRowKind::COINDOUBLE, in.coinDouble, 0, true);
    optional(ResultRowKind::RESMANAGER, in.resManager, 0, true);
    // The doubling rows add the running total; fill in what they add.
    int total = b;
    for (ResultRow& row : rows) {
        if (row.doubles) {
            row.coin = total;
            row.dash = false;
        }
        total += row.coin;
    }
    return rows;
}

int UIResult::CoinFlyerCount(int totalCoin) {
    return std::clamp(totalCoin / 100, 10, 30);
}

// ---- Opening ----

void UIResult::RefreshCoinIcon() {
    const std::string sprite(AppManager::GetCoinSprNames(COIN_SPR_KIND::RESULT));
    std::vector<engine::UISprite*> icons{_coinIcon, _doubleCoinIcon};
    for (ResultRowKind kind : {ResultRowKind::TIME, ResultRowKind::STREAK, ResultRowKind::DRAW, ResultRowKind::DECK,
                               ResultRowKind::COLLECTION, ResultRowKind::LUCKY, ResultRowKind::RIBBON,
                               ResultRowKind::ADSKIP, ResultRowKind::COINDOUBLE, ResultRowKind::RESMANAGER})
        icons.push_back(View(kind).icon);
    if (!sprite.empty())
        for (engine::UISprite* icon : icons)
            if (icon) icon->SetSpriteName(sprite);
    const int theme = CurrentTheme();
    const bool next = NextRestaurant();
    std::string_view caption = "getdoublecoin1";
    engine::Vector3 labelPos = _doubleCoinBtnLabelPos[0];
    if (theme == kEventThemeChristmas) {
        caption = "getdoublecoin4";
    } else if (theme == kEventThemeHalloween) {
        caption = "getdoublecoin3";
    } else if (!next) {
        caption = "getdoublecoin2";
        labelPos = _doubleCoinBtnLabelPos[1];
    }
    // The caption keeps its own text key, so that a language or font change writes this caption, not the
    // template's.
    UILocaleText* locale = _adLabel ? _adLabel->gameObject().GetComponent<UILocaleText>() : nullptr;
    if (locale)
        locale->SetFindKey(std::string(caption));
    else
        SetText(_adLabel, Text(caption));
    if (_doubleLabel) _doubleLabel->transform().SetLocalPosition(labelPos);
    // Event themes draw their larger coin pictures; other themes keep the template's.
    const bool event = theme == kEventThemeHalloween || theme == kEventThemeChristmas;
    if (theme != 0 && !event) return;
    const int iconSize = event ? 36 : 28;
    for (size_t i = 2; i < icons.size(); ++i)
        if (icons[i]) icons[i]->SetDimensions(iconSize, iconSize);
    const IconEdges coin = event ? IconEdges{-89, -15, -15, 19} : IconEdges{-76, -28, -2, 6};
    const IconEdges dbl = event ? IconEdges{-58, -8, -9, 11} : IconEdges{-53, -13, -4, 6};
    PlaceBeside(_coinIcon, _coinLabel, coin);
    PlaceBeside(_doubleCoinIcon, _doubleLabel, dbl);
}

void UIResult::OpenResultUI(std::function<void(bool)> ealryAction) {
    StageManager* stage = _stage.Get();
    const bool isComplete = !ealryAction;
    RefreshCoinIcon();
    _canEscBtn = false;
    _confirmed = false;
    _credited = false;
    _doubled = false;
    if (stage) stage->Neighbours().topBar->ShowCoinIcon(true);
    _resultCoinStar = AppManager::Existing() ? AppManager::Existing()->GetResultCardEffect() : ResultCoinStar{};
    const bool next = NextRestaurant();
    std::vector<engine::UISprite*> coinIcons{_coinIcon, _doubleCoinIcon};
    for (ResultRowKind kind : {ResultRowKind::TIME, ResultRowKind::STREAK, ResultRowKind::DRAW, ResultRowKind::DECK,
                               ResultRowKind::COLLECTION, ResultRowKind::LUCKY, ResultRowKind::RIBBON,
                               ResultRowKind::ADSKIP, ResultRowKind::COINDOUBLE, ResultRowKind::RESMANAGER})
        coinIcons.push_back(View(kind).icon);
    for (engine::UISprite* icon : coinIcons)
        if (icon) icon->gameObject().SetActive(next);
    if (_adLabel) _adLabel->SetEnabled(true);
    SetActive(_uiObject, true);
    SetActive(_okBtn, false);
    SetActive(_doubleBtn, false);
    if (stage) {
        stage->Neighbours().topBar->InitStar();
        stage->Neighbours().topBar->InitCoin();
        stage->Neighbours().bottomBar->SetResultUi();
    }
    SetActive(engine::GameObject::Find("UI Root/BotPanel"), false);
    _ealryAction = std::move(ealryAction);
    _canBgClick = _isBgClick = false;
    if (!_recordWritten) PreCaclResult(isComplete);
    _recordWritten = false;
    GameSaveData::DeleteData();
    StartTask(ResultProc());
}

void UIResult::PreCaclResult(bool isComplete) {
    AppManager* app = AppManager::Existing();
    // The record, the reset of the paid streak keeps, this win's place in the streak and the user record that
    // carries them go in one commit: the record then pays the streak bonus the screen shows, and a kill before OK
    // finds the streak raised once, with the record that pays for it.
    engine::PlayerPrefs::Batch batch;
    const CardManager* cards = Cards();
    if (app && (!cards || cards->getGoldCardCount == 0))
        if (::UserWeekendEvent* weekend = app->UserWeekendEvent())
            if (WeekendEventData* data = weekend->GetCurrentWeekendEventData()) data->SetAddPercent(5);
    if (isComplete && app) {
        app->InitWinsinarowKeep();
        app->SetWinningStreak(1);
        if (UserDailyMissionData* daily = app->UserDailyMission())
            daily->SetDailyWiningStreakPoint(daily->_dailyMissionWinningStreakPoint + 1);
        app->UserInfoSave();
        ResultRecord::Probe("user-info-saved");
    }
    _inputs = GatherInputs();
    _record = ResultRecord::Compute(_inputs, isComplete);
    ResultRecord::Write(_record);
    _recordWritten = true;
}

// ---- The count-up ----

engine::FrameTask UIResult::WaitSeconds(float seconds) {
    float sum = 0;
    while (!_isBgClick && sum < seconds) {
        co_await engine::NextFrame{};
        sum += engine::Time::deltaTime();
    }
}

engine::FrameTask UIResult::WaitAnimation(engine::Animation* animation) {
    engine::Ref<engine::Animation> anim(animation);
    while (!_isBgClick && anim && anim->IsPlaying()) co_await engine::NextFrame{};
}

void UIResult::Pop(engine::UILabel* counter) {
    if (_isBgClick || !counter) return;
    if (auto* anim = counter->GetComponent<engine::Animation>()) anim->Play(_aniNames);
    PlaySound(static_cast<int>(SoundClip::RESULT_COIN));
}

void UIResult::PlaySound(int clip) {
    if (_isBgClick) return;
    if (SoundManager* sound = SoundManager::Existing()) sound->PlayEFT(static_cast<SoundClip>(clip));
}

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
            const int percent = static_cast<int>(std::lround(ResultRecord::GetWinningStreakPercent(streak) * 100.f));
            SetText(View(ResultRowKind::STREAK).caption,
                    Format::Text(Text("streakbonus"), {std::to_string(streak), std::to_string(percent)}));
        } else {
            SetText(View(ResultRowKind::STREAK).caption, Text("streakbonus0"));
        }
        const bool three = rowsIn.gameMode == static_cast<int>(GameMode::Three);
        const int drawPercent = three ? static_cast<int>(std::lround(rowsIn.threeCardBonus * 100.f)) : 0;
        SetText(drawRow.caption, Format::Text(Text("drawbonus"), {std::to_string(drawPercent)}));
    }
    _totalCoin = _totalStar = 0;
    if (_coinLabel) _coinLabel->gameObject().SetActive(false);
    if (_starLabel) _starLabel->gameObject().SetActive(false);
    for (RowView& row : _rows) SetText(row.value, "-");
    SetText(_deckStar.value2, "-");
    const std::vector<ResultRow> plan = PlanRows(rowsIn, isgameclear);
    LayOutDeckRow(isgameclear ? rowsIn.deckEffect._resultKind : RESULTCOINSTAR::NONE);
    EvenCaptionSizes();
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
    _isBgClick = false;
    _canBgClick = true;
    if (StageManager* s = _stage.Get()) s->Neighbours().winningStreak->OnWinningStreakObj();

    const int base = rowsIn.baseCoin;
    SetNumber(_coinLabel, base);
    _totalCoin = base;
    if (_coinLabel) _coinLabel->gameObject().SetActive(true);
    Pop(_coinLabel);
    if (!isgameclear) {
        SetNumber(_starLabel, 0);
    } else {
        _baseStar = ResultRecord::BaseStars(rowsIn.gameMode);
        _totalStar = _baseStar;
        SetNumber(_starLabel, _totalStar);
    }
    co_await WaitSeconds(0.3f);
    if (_starLabel) _starLabel->gameObject().SetActive(true);
    Pop(_starLabel);
    co_await WaitSeconds(0.3f);

    for (const ResultRow& row : plan) co_await ShowRow(row);
    co_await WaitSeconds(0.5f);
    ShowEndState();
}

engine::FrameTask UIResult::ShowRow(ResultRow row) {
    RowView& view = View(row.kind);
    if (row.slot > 0 && row.kind != ResultRowKind::LUCKY) SetLocal(view.object, _optionalSlots[row.slot - 1]);
    SetActive(view.object, true);
    const bool deck = row.kind == ResultRowKind::DECK;
    const bool starRow = row.kind == ResultRowKind::COMBO;
    if (view.animation) view.animation->Play();
    if (deck && _deckStar.animation) _deckStar.animation->Play();
    PlaySound(static_cast<int>(SoundClip::RESULT_BONUS));
    co_await WaitAnimation(view.animation);
    // The deck row's value labels: the coin part on the coin row, the star part beside it.
    engine::UILabel* coinValue = starRow ? nullptr : view.value;
    engine::UILabel* starValue = starRow ? view.value : (deck ? _deckStar.value2 : nullptr);
    const bool countsCoin = !row.dash && row.coin > 0;
    const bool countsStar = !row.dash && row.star > 0;
    if (!countsCoin && !countsStar) {
        SetText(coinValue, "-");
        SetText(starValue, "-");
        _totalCoin += row.coin;
        co_return;
    }
    if (countsCoin) Pop(_coinLabel);
    if (countsStar) Pop(_starLabel);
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
        f = std::min(1.f, f + engine::Time::deltaTime() * kRowCountSpeed);
    }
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
    _undoubledCoin = _totalCoin;
    SetActive(_okBtn, true);
    if (_okCollider) _okCollider->SetEnabled(true);
    if (isgameclear) {
        if (CardManager* cards = Cards()) cards->SetFirebaseGameLogScore(_totalCoin);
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
    const bool coins = kind != RESULTCOINSTAR::STAR;
    if (coin.icon) coin.icon->gameObject().SetActive(coins && NextRestaurant());
    if (coin.value) coin.value->gameObject().SetActive(coins);
    SetActive(_deckStar.object, stars);
    const bool both = kind == RESULTCOINSTAR::COINSTAR;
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
    for (engine::UILabel* caption : captions) size = std::min(size, caption->finalFontSize());
    for (engine::UILabel* caption : captions) caption->SetFontSize(size);
}

void UIResult::OnClickBG() {
    if (_canBgClick && !_isBgClick) _isBgClick = true;
}
