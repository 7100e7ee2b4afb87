// The records a match start keeps (bonus flags, attribution and daily missions), the interstitial before a deal,
// and the entry points that only developer tools call.
#include <algorithm>
#include <string>

#include "cards/CardMoveInfo.h"
#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "data/app/AppServices.h"
#include "data/app/AttributionEvents.h"
#include "data/user/UserDailyMissionData.h"
#include "data/user/UserEventRecords.h"
#include "data/user/UserItemData.h"
#include "engine/system/Log.h"
#include "services/AdsManager.h"

namespace {

// The stock list positions a pass of three-card draws shows on top of the waste: every third card from the top of
// the full stock.
bool ReachableInPass(klondike::DrawMode mode, int size, int position) {
    return mode == klondike::DrawMode::One || (size - 1 - position) % 3 == 2;
}

}  // namespace

bool ICardAds::ShowFullBanner(bool isForced) {
    AdsManager* ads = AdsManager::Instance();
    return ads && ads->ShowFullBanner(isForced);
}

bool ICardAds::IsFullBannerShow() const {
    const AdsManager* ads = AdsManager::Existing();
    return ads && ads->_isFullBannerShow;
}

void CardManager::SetAds(std::shared_ptr<ICardAds> ads) {
    if (ads) _ads = std::move(ads);
}

// ---- Start-of-match records ----

void CardManager::TakeBonusFlags() {
    AppManager* app = AppManager::Instance();
    const UserItemData* items = app ? app->UserItem() : nullptr;
    const ::UserResManager* manager = app ? app->UserResManager() : nullptr;
    const UserLuckyCardData* lucky = app ? app->UserLuckyCard() : nullptr;
    _isCoinDoubleBonus = items && items->IsCoinDouble();
    _isResManagerBonous = manager && manager->IsValidatePointUpTime();
    _isLuckyBonus = items && lucky && lucky->IsLuckyRewardItem(items->currentCardDeck);
    if (_isLuckyBonus) {
        _luckyBonusCount = lucky->itemCount;
        _luckyBonusKind = lucky->luckyItem;
    }
}

void CardManager::CountAttributionPlay() {
    AppManager* app = AppManager::Instance();
    if (AppsFlyerEvent_tarvell* counters = app ? app->UserAppsFlyerEvent() : nullptr) counters->AddPlayCount();
}

bool CardManager::CountDealMissions() {
    AppManager* app = AppManager::Instance();
    UserDailyMissionData* daily = app ? app->UserDailyMission() : nullptr;
    const UserItemData* items = app ? app->UserItem() : nullptr;
    const int deck = items ? items->currentCardDeck : _preCardDeckKind;
    const bool three = PlayerMode() == GameMode::Three;
    bool changed = false;
    if (daily) {
        changed = daily->UpdateDailyMission2(0, 1, 0, 0, 0, 0, 0, 0, 0, 0);
        changed = daily->UpdateDailyMission3(0, three ? 1 : 0, three ? 0 : 1, deck != _preCardDeckKind ? 1 : 0, 0, 0, 0,
                                             0, 0) ||
                  changed;
    }
    _preCardDeckKind = deck;
    return changed;
}

void CardManager::CountItemMission(ITEM_KIND kind) {
    AppManager* app = AppManager::Instance();
    UserDailyMissionData* daily = app ? app->UserDailyMission() : nullptr;
    if (!daily) return;
    const auto one = [kind](ITEM_KIND k) { return kind == k ? 1 : 0; };
    daily->UpdateDailyMission2(0, 0, 0, 0, 0, 0, one(ITEM_KIND::SHUFFLE), one(ITEM_KIND::HINT), one(ITEM_KIND::UNDO),
                               one(ITEM_KIND::MAGIC));
}

void CardManager::SendRetryAttribution() {
    AppServices::SendAttributionEvent(APPSFLYER_EVENT::GAME_RETRY);
}

void CardManager::SendNewGameAttribution() {
    AppServices::SendAttributionEvent(APPSFLYER_EVENT::NEW_GAME);
}

// ---- The interstitial ----

engine::FrameTask CardManager::FullAdShow(std::function<void()> callback) {
    if (!CheckFullBanner()) {
        callback();
        co_return;
    }
    if (_ads->ShowFullBanner(false)) {
        // Real time: the interstitial may come while the game clock stands still.
        while (_ads->IsFullBannerShow()) co_await engine::WaitRealtime{0.5f};
        _checkGameCountForFullBanner = 0;
    }
    // A refused interstitial keeps the count, so the next deal asks again.
    co_await engine::EndOfFrame{};
    callback();
}

void CardManager::StartFullAdShow(std::function<void()> callback) {
    // A second start while the first waits replaces it: one deal per request, never two.
    _fullAdShowProc.Stop();
    _fullAdShowProc = StartTask(FullAdShow(std::move(callback)));
}

// ---- Undo records from outside ----

bool CardManager::SetMoveInfo(const MOVE_INFO& info) {
    MOVE_INFO stored = info;
    // A plain move names no waste-stack place; the developer form writes -1 for it.
    if (!stored._isMagic && stored._stackIndex == -1) stored._stackIndex = 0;
    auto read = card_move_info::Read(std::span<const MOVE_INFO>(&stored, 1), _isMoveOneMoreCard);
    if (!read || read->size() != 1) return false;
    const klondike::MoveRecord record = read->front();
    // The record has to describe the table's newest move, and every older record has to take back after it.
    klondike::Table replay = _table;
    if (!replay.Undo(record)) return false;
    for (auto it = _records.rbegin(); it != _records.rend(); ++it)
        if (!replay.Undo(*it)) return false;
    Push(record);
    return true;
}

bool CardManager::SetMoveInfo(int index, int preIndex, int resultIndex, int depth, bool parentIsBack,
                              int gameKindThreePreIndex, int coin, CARD_STATUS status, CARD_POSITION position,
                              CARD_LINE lineIndex, int preResultCount) {
    MOVE_INFO info;
    info._myIndex = index;
    info._preIndex = preIndex;
    info._resultIndex = resultIndex;
    info._depth = depth;
    info._parentIsBack = parentIsBack;
    info._gameKindThree_PreIndex = gameKindThreePreIndex;
    info._coin = coin;
    info._status = status;
    info._position = position;
    info._lineIndex = lineIndex;
    info._preResultCount = preResultCount;
    info._stackIndex = -1;
    return SetMoveInfo(info);
}

// ---- Developer shortcuts ----

void CardManager::CheatComplete() {
    _isInGame = false;
    _stageManager->SetGameStatus(IMatchController::kRESULT);
}

void CardManager::SetClearCard() {
    if (!_isInGame) return;
    static constexpr CardSuit kSuits[klondike::kFoundationCount] = {CardSuit::SPADE, CardSuit::DIAMOND,
                                                                    CardSuit::CLOVER, CardSuit::HEART};
    klondike::TableLayout layout;
    for (int card = 0; card < _cardCount; ++card) {
        layout.faces[card] = _table.Face(card);
        layout.faceUp[card] = true;
        const int arrivals = _table.Arrivals(card) + (_table.ZoneOf(card) == klondike::Zone::RESULT ? 0 : 1);
        layout.arrivals[card] = static_cast<std::uint8_t>(std::min(arrivals, 255));
    }
    for (int f = 0; f < klondike::kFoundationCount; ++f)
        for (int rank = 1; rank <= _oneKindCardCount; ++rank)
            for (int card = 0; card < _cardCount; ++card)
                if (layout.faces[card] == CompleteCardInfo{kSuits[f], rank}) layout.foundations[f].push_back(card);
    layout.score = _table.Score();
    layout.passOut = _table.PassOut();
    auto cleared = klondike::Table::FromLayout(layout, _table.Mode(), _table.Values());
    if (!cleared) {
        engine::Log::Warning("SetClearCard: the table's faces are not a full deck; nothing is laid");
        return;
    }
    _table = *cleared;
    // None of the match's moves leads to this table.
    _records.clear();
    _view->OnRestored();
}

// ---- Searches nothing in the game asks for ----

bool CardManager::CardCompletePossible() const {
    const int size = _table.StockListSize();
    for (int line = 0; line < klondike::kLineCount; ++line) {
        const int top = _table.LineTop(line);
        if (top < 0) continue;
        const CompleteCardInfo& face = _table.Face(top);
        if (face._cardNum == 1) return true;
        for (int other = 0; other < klondike::kLineCount; ++other) {
            const int target = _table.LineTop(other);
            if (other != line && target >= 0 && klondike::FitsOnTableau(face, _table.Face(target))) return true;
        }
        for (int p = 0; p < size; ++p) {
            if (ReachableInPass(_table.Mode(), size, p) &&
                klondike::FitsOnTableau(_table.Face(_table.StockListCard(p)), face))
                return true;
        }
    }
    return false;
}

namespace {

template <typename Match>
int FirstCard(const klondike::Table& table, Match match) {
    for (int line = 0; line < klondike::kLineCount; ++line)
        for (int h = 0; h < table.LineSize(line); ++h)
            if (match(table.LineCard(line, h))) return table.LineCard(line, h);
    for (int p = 0; p < table.StockListSize(); ++p)
        if (match(table.StockListCard(p))) return table.StockListCard(p);
    return -1;
}

}  // namespace

int CardManager::GetChangeCard_OneMinus(int cardNum, POOL_NAME poolName) const {
    return FirstCard(_table, [&](int card) {
        const CompleteCardInfo& face = _table.Face(card);
        return face._cardNum == cardNum && CheckValidCardPattern(static_cast<POOL_NAME>(face._poolName), poolName);
    });
}

int CardManager::GetChangeCard_UpNumbe(int cardNum, POOL_NAME poolName) const {
    return FirstCard(_table, [&](int card) {
        const CompleteCardInfo& face = _table.Face(card);
        return face._cardNum == cardNum && static_cast<int>(face._poolName) == static_cast<int>(poolName);
    });
}

int CardManager::GetChangeCard_UpNumber(int cardNum) const {
    return FirstCard(_table, [&](int card) {
        return _table.Face(card)._cardNum >= cardNum &&
               std::find(_changeIndex.begin(), _changeIndex.end(), card) == _changeIndex.end();
    });
}

// ---- The waste after a card left it from inside ----

void CardManager::PullWasteCard(int wasteCardIndex) {
    StartTask(WastePullProc(wasteCardIndex));
}

engine::FrameTask CardManager::WastePullProc(int wasteCardIndex) {
    // The table already shows the waste without the card; what remains is the view's shift of the cards that
    // come into sight, which the engine waits out.
    const int position = wasteCardIndex - 1;
    if (position < 0 || position > _table.StockListSize() || _table.Turned() <= 0) co_return;
    co_await engine::WaitWhile{[this] { return _isCardPushPullCount > 0; }};
}
