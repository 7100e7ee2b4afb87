/*
 * Drives the result screen from binding its objects to opening it over a stored pay-out. Awake
 * finds the labels, icons and rows by path, connects the buttons and hides the screen.
 * PreCaclResult raises the streak, gathers the inputs and writes the record; OpenResultUI calls it
 * unless it has already run for this match, then starts ResultProc. PlanRows works out the rows to
 * show with the same arithmetic as the record. _recordWritten links the two calls, while _inputs
 * and _record keep what was computed.
 */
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

// An icon's edges measured from a label's: left and right from its left edge, bottom from its bottom edge and top
// from its top edge.
struct IconEdges {
    float left, right, bottom, top;
};

// The icon is the label's child (the coin counter's) or its sibling (the double button's).
void PlaceBeside(engine::UISprite* icon, engine::UILabel* label, const IconEdges& e) {
    if (!icon || !label) return;
    // Works from the label's centre. A label 100 wide and 40 high with edges {-76, -28, -2, 6}
    // gives left -126, right -78, bottom -22 and top 26: an icon of 48 x 48 centred at (-102, 2).
    const float halfW = label->width() * 0.5f, halfH = label->height() * 0.5f;
    const float left = -halfW + e.left, right = -halfW + e.right;
    const float bottom = -halfH + e.bottom, top = halfH + e.top;
    engine::Vector3 origin{};
    // A child's position is already relative to the label, so its origin stays 0; a sibling shares
    // the label's parent and needs the label's own position added.
    if (icon->transform().parent() != &label->transform()) origin = label->transform().localPosition();
    icon->SetDimensions(static_cast<int>(right - left), static_cast<int>(top - bottom));
    icon->transform().SetLocalPosition({origin.x + (left + right) * 0.5f, origin.y + (bottom + top) * 0.5f, 0});
}

}  // namespace

// ---- Set-up ----

UIResult::RowView UIResult::BindRow(std::string_view objectPath, std::string_view captionName, bool starPart) {
    // Builds the paths from the row's object and its caption, which carries both the label and the
    // animation. A missing child leaves its pointer null, so users of a row must test its parts.
    RowView row;
    const std::string base = "UIObject/First/" + std::string(objectPath);
    engine::Transform* object = BindChild(base);
    row.object = object ? &object->gameObject() : nullptr;
    const std::string caption = base + "/" + std::string(captionName);
    row.caption = Bind<engine::UILabel>(caption);
    row.animation = Bind<engine::Animation>(caption);
    // The star part binds the second icon and label and leaves icon and value null.
    if (starPart) {
        row.icon2 = Bind<engine::UISprite>(caption + "/icon2");
        // The combo row pays stars only, so it has no coin icon to bind and its icon stays null.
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
    // When Register answers false the rest is skipped: nothing is bound and no button is
    // connected.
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
    // View uses the number of a ResultRowKind as the index, so these rows must stand in the order
    // of that enum.
    _rows = {
        BindRow("TimeBonusObj", "TimeBonus"),           BindRow("StreakBonusObj", "StreakBonus"),
        BindRow("DrawBonusObj", "DrawBonus"),           BindRow("CardDeckBonusCoinObj", "CardDeckBonus"),
        BindRow("ComboBonusObj", "ComboBonus"),         BindRow("CardCollectBonusObj", "CardCollectBonus"),
        BindRow("LuckyBonusObj", "LuckyBonus"),         BindRow("RibbonBonusObj", "RibbonBonus"),
        BindRow("VideoSkipBonusObj", "VideoSkipBonus"), BindRow("CoinDoubleObj", "CoinDoubleBonus"),
        BindRow("ResManagerObj", "ResManagerBonus"),
    };
    // Kept outside _rows because a deck can pay coins and stars at once, and the star half has its
    // own object.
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

    // The click handlers capture this reference instead of the bare pointer and ask it for the
    // screen at each click, so a click after the screen is gone does nothing.
    engine::Ref<UIResult> self(this);
    // Adds two click events to a button, the handler and then the click sound. A missing button is
    // skipped.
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
    // Hidden only after the look-ups and bindings; OpenResultUI switches it on again, and IsOpen
    // reads this same switch.
    SetActive(_uiObject, false);
}

void UIResult::Start() {
    // A fallback for a screen that was not given its stage by BuildResultScreen; a stage already
    // set is kept.
    if (!_stage) SetStageManager(engine::FindObjectOfType<StageManager>());
}

void UIResult::OnDestroy() {
    // The watch ends before the batch is released, so that no payment answer is handled in
    // between.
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
    // The index is not checked: a new kind needs its row in Awake before it is used here.
    return _rows[static_cast<size_t>(kind)];
}

bool UIResult::IsOpen() const {
    return _uiObject && _uiObject->activeSelf();
}

// Prefers the stage's own manager and can still answer null, so callers test the result.
CardManager* UIResult::Cards() const {
    StageManager* stage = _stage.Get();
    return stage ? stage->Cards() : CardManager::Existing();
}

// Without a stage the answer is false, which hides the coin icons. With one, its tower neighbour
// must be set, as it is used unchecked.
bool UIResult::NextRestaurant() const {
    StageManager* stage = _stage.Get();
    return stage && stage->Neighbours().tower->IsExistNextRestaurant();
}

int UIResult::CurrentTheme() const {
    AppManager* app = AppManager::Existing();
    return app ? app->ThemeID() : 0;
}

// Hands the flag over once: the value is saved before the reset, so the next call gives false.
bool UIResult::_isGameClear() {
    const bool value = isgameclear;
    isgameclear = false;
    return value;
}

// ---- Inputs and rules ----

ResultInputs UIResult::GatherInputs() const {
    // Each source that is missing leaves the defaults of ResultInputs in place, for instance no
    // coins without a stage or a 0.5 draw bonus without the remote configuration. Values are taken
    // raw here; Compute and PlanRows bound them.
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
        // PreCaclResult must have raised the streak by now, as this is the figure the bonus is
        // paid on.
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
    // The remainder is the time since midnight, so the hour runs from 0 to 23; 07:30 gives 7.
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

// The six fixed rows come first for any result, then the optional ones that apply, with the
// doubling rows at the end. An early result keeps the same layout, with dashes.
std::vector<ResultRow> UIResult::PlanRows(const ResultInputs& raw, bool isClear) {
    // The record's bounds: the screen then shows what the record pays, and its doubling cannot overflow either.
    const ResultInputs in = ResultRecord::Bounded(raw);
    std::vector<ResultRow> rows;
    const int b = in.baseCoin;
    // A dashed row has its coins and stars set to 0, so it adds nothing to the total summed below.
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
        // The same rounded-up share of the base coins as in CoinTotal: 101 coins at 0.5 show 51.
        const int draw = three ? ResultRecord::CeilFraction(in.threeCardBonus, b) : 0;
        add(ResultRowKind::DRAW, draw, 0, !three || draw < 1);
        const ResultCoinStar& deck = in.deckEffect;
        // The effect's kind decides which half is shown; a kind outside these three gives a dash.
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
        // Three owned decks at 50 coins show 150. The bounds keep this product at 640,000 at most,
        // well within an int.
        add(ResultRowKind::COLLECTION, in.ownedDecks * in.cardCollectBonus, 0, in.ownedDecks < 1);
    } else {
        for (ResultRowKind kind : {ResultRowKind::TIME, ResultRowKind::STREAK, ResultRowKind::DRAW, ResultRowKind::DECK,
                                   ResultRowKind::COMBO, ResultRowKind::COLLECTION})
            add(kind, 0, 0, true);
    }
    // Slots number the optional rows actually shown, from 1 and without gaps: with just the ribbon
    // and the coin doubling they are 1 and 2.
    int shownOptional = 0;
    auto optional = [&](ResultRowKind kind, bool shown, int coin, bool doubles) {
        if (!shown) return;
        // In an early result an optional row is shown as a dash, and the next line keeps it from
        // doubling.
        add(kind, coin, 0, !isClear);
        rows.back().doubles = doubles && isClear;
        ++shownOptional;
        rows.back().slot = shownOptional;
    };
    optional(ResultRowKind::LUCKY, in.luckyBonus, in.luckyCount, false);
    optional(ResultRowKind::RIBBON, in.ribbonBonus >= 1, in.ribbonBonus, false);
    // Unlike the two doublings after it, this row is left out of an early result altogether.
    optional(ResultRowKind::ADSKIP, isClear && in.hasAdsSkip, 0, true);
    optional(ResultRowKind::COINDOUBLE, in.coinDouble, 0, true);
    optional(ResultRowKind::RESMANAGER, in.resManager, 0, true);
    // The doubling rows add the running total; fill in what they add.
    int total = b;
    for (ResultRow& row : rows) {
        // The total must already hold every row before this one, which is why doubling rows come
        // last. From 300 coins the first adds 300 and the second 600, ending at 1200.
        if (row.doubles) {
            row.coin = total;
            row.dash = false;
        }
        total += row.coin;
    }
    return rows;
}

// One flyer per 100 coins, from 10 to 30: 1500 coins send 15, 0 coins still 10 and 5000 no more
// than 30.
int UIResult::CoinFlyerCount(int totalCoin) {
    return std::clamp(totalCoin / 100, 10, 30);
}

// ---- Opening ----

void UIResult::RefreshCoinIcon() {
    const std::string sprite(AppManager::GetCoinSprNames(COIN_SPR_KIND::RESULT));
    // The counter's and the button's icons take the first two places; the resizing loop further
    // down counts on that. The combo row is absent because it pays no coins.
    std::vector<engine::UISprite*> icons{_coinIcon, _doubleCoinIcon};
    for (ResultRowKind kind : {ResultRowKind::TIME, ResultRowKind::STREAK, ResultRowKind::DRAW, ResultRowKind::DECK,
                               ResultRowKind::COLLECTION, ResultRowKind::LUCKY, ResultRowKind::RIBBON,
                               ResultRowKind::ADSKIP, ResultRowKind::COINDOUBLE, ResultRowKind::RESMANAGER})
        icons.push_back(View(kind).icon);
    // An empty sprite name leaves the icons as they are.
    if (!sprite.empty())
        for (engine::UISprite* icon : icons)
            if (icon) icon->SetSpriteName(sprite);
    const int theme = CurrentTheme();
    const bool next = NextRestaurant();
    std::string_view caption = "getdoublecoin1";
    engine::Vector3 labelPos = _doubleCoinBtnLabelPos[0];
    // An event theme's caption takes precedence over the one for no next restaurant, and the
    // second label position goes with that last caption alone.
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
    // Set before the icons are placed: the double button's icon is positioned from this label when
    // the two are siblings.
    if (_doubleLabel) _doubleLabel->transform().SetLocalPosition(labelPos);
    // Event themes draw their larger coin pictures; other themes keep the template's.
    const bool event = theme == kEventThemeHalloween || theme == kEventThemeChristmas;
    // Only theme 0 and the two event themes go on to the sizes below. Theme 0 is also what
    // CurrentTheme gives without an AppManager.
    if (theme != 0 && !event) return;
    const int iconSize = event ? 36 : 28;
    // Starts at 2 because PlaceBeside gives the first two icons their size along with their
    // position.
    for (size_t i = 2; i < icons.size(); ++i)
        if (icons[i]) icons[i]->SetDimensions(iconSize, iconSize);
    const IconEdges coin = event ? IconEdges{-89, -15, -15, 19} : IconEdges{-76, -28, -2, 6};
    const IconEdges dbl = event ? IconEdges{-58, -8, -9, 11} : IconEdges{-53, -13, -4, 6};
    PlaceBeside(_coinIcon, _coinLabel, coin);
    PlaceBeside(_doubleCoinIcon, _doubleLabel, dbl);
}

void UIResult::OpenResultUI(std::function<void(bool)> ealryAction) {
    StageManager* stage = _stage.Get();
    // An empty action marks a completed match. This is read before the action is moved into its
    // member, since a moved-from function can no longer be tested for it.
    const bool isComplete = !ealryAction;
    RefreshCoinIcon();
    // The same screen serves one result after another, so what the last confirmation, credit and
    // doubling left behind is reset first.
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
    // Without a next restaurant the record carries no coins, so the coin icons are hidden to
    // match.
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
    // A second run would raise the streak again and replace the record with one under another
    // serial, so it is skipped when the caller has already prepared the result.
    if (!_recordWritten) PreCaclResult(isComplete);
    // Cleared at once so that the next match writes its own record.
    _recordWritten = false;
    // The saved game goes only after the record has been written; in the reverse order a kill
    // between the two could leave neither.
    GameSaveData::DeleteData();
    StartTask(ResultProc());
}

// Can run ahead of OpenResultUI, which then finds _recordWritten set. An early result also gets a
// record, without touching the streak or saving the user record here.
void UIResult::PreCaclResult(bool isComplete) {
    AppManager* app = AppManager::Existing();
    // The record, the reset of the paid streak keeps, this win's place in the streak and the user record that
    // carries them go in one commit: the record then pays the streak bonus the screen shows, and a kill before OK
    // finds the streak raised once, with the record that pays for it.
    engine::PlayerPrefs::Batch batch;
    const CardManager* cards = Cards();
    // A missing card manager is treated like a getGoldCardCount of 0.
    if (app && (!cards || cards->getGoldCardCount == 0))
        if (::UserWeekendEvent* weekend = app->UserWeekendEvent())
            if (WeekendEventData* data = weekend->GetCurrentWeekendEventData()) data->SetAddPercent(5);
    if (isComplete && app) {
        app->InitWinsinarowKeep();
        // Must come before GatherInputs. A win that takes the streak from 5 to 6 is paid 10 + 5 x
        // (5 / 5) = 15 percent, where the old streak would give 10.
        app->SetWinningStreak(1);
        if (UserDailyMissionData* daily = app->UserDailyMission())
            daily->SetDailyWiningStreakPoint(daily->_dailyMissionWinningStreakPoint + 1);
        app->UserInfoSave();
        ResultRecord::Probe("user-info-saved");
    }
    // Kept in a member along with the record, so that later steps can use the figures the record
    // was computed from instead of gathering them again.
    _inputs = GatherInputs();
    _record = ResultRecord::Compute(_inputs, isComplete);
    ResultRecord::Write(_record);
    _recordWritten = true;
}
