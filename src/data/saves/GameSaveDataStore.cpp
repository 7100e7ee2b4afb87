// The suspended match in the preference store.
#include <cmath>
#include <limits>
#include <unordered_set>

#include "data/app/AppManager.h"
#include "data/saves/CheckedPrefs.h"
#include "data/saves/GameSaveData.h"
#include "engine/World.h"
#include "framework/serial/ConvertData.h"

namespace {

constexpr int kCardCount = 52;
constexpr size_t kTableauLines = 7;
constexpr size_t kFoundations = 4;

bool IsCard(int index) {
    return index >= 0 && index < kCardCount;
}

bool IsCardOrNone(int index) {
    return index == -1 || IsCard(index);
}

bool AllCards(const std::vector<int>& indexes) {
    if (indexes.size() > static_cast<size_t>(kCardCount)) return false;
    for (int index : indexes) {
        if (!IsCard(index)) return false;
    }
    return true;
}

bool AllCards(const std::vector<std::vector<int>>& lists, size_t maxLists) {
    if (lists.size() > maxLists) return false;
    for (const auto& list : lists) {
        if (!AllCards(list)) return false;
    }
    return true;
}

// The class the stored stream's root names; a record of another type is not ours to keep.
bool RootIsSaveData(const nrbf::Graph& graph) {
    const nrbf::Object* root = graph.RootObject();
    return root && root->kind == nrbf::Object::Kind::Class && root->layout && root->layout->name == "GameSaveData" &&
           root->layout->libraryName == GameSaveData::kLibrary;
}

bool Store(const GameSaveData& record) {
    const auto text = ConvertData::SaveData(record);
    if (!text || text->empty()) return false;
    CheckedPrefs::SetString(GameSaveData::_saveFileName, *text);
    return true;
}

}  // namespace

bool GameSaveData::SaveGamePlayData(const IMatchSnapshotSource& source) {
    if (!source.IsTableAtRest()) return false;

    _wholeCardInfo.clear();
    _appearCardList.clear();
    _upCardBaseList.clear();
    _cardBaseList.clear();
    _moveInfoStack.clear();
    _appear3Card.clear();
    _isMoveOneMoreCard.clear();
    _lineCardList = {};
    _resultCardList = {};
    _botBaseCollider = {};
    _cardLineCount = {};
    _retryData = {};
    source.FillTable(*this);
    source.FillMatchCounters(*this);

    for (SAVE_CARD_INFO& card : _wholeCardInfo) {
        card._x = 0;
        card._y = 0;
    }
    _isBalloonOn = false;
    _balloonDelay = 0;
    AppManager* app = AppManager::Existing();
    const UserOptionData* option = app ? app->UserOption() : nullptr;
    _gameKind = option ? option->game_mode : GameMode::One;

    // A record that cannot be written leaves the one stored before: an older table beats none.
    return Store(*this);
}

std::optional<GameSaveData> GameSaveData::LoadGamePlayData() {
    if (!CheckedPrefs::HasKey(_saveFileName)) return std::nullopt;
    // Empty when the check fails.
    const std::string text = CheckedPrefs::GetString(_saveFileName);
    if (text.empty()) return std::nullopt;
    const auto graph = ConvertData::LoadGraph(text);
    if (!graph) return std::nullopt;
    if (!RootIsSaveData(*graph)) {
        DeleteData();
        return std::nullopt;
    }
    auto record = FromNrbf(*graph);
    if (!record || !record->IsConsistent()) return std::nullopt;
    return record;
}

void GameSaveData::DeleteData() {
    if (CheckedPrefs::HasKey(_saveFileName)) CheckedPrefs::DeleteKey(_saveFileName);
}

void GameSaveData::AddComboStar() {
    auto record = LoadGamePlayData();
    if (!record) return;
    if (record->_comboStar < std::numeric_limits<int>::max()) ++record->_comboStar;
    Store(*record);
}

bool GameSaveData::IsConsistent() const {
    if (_wholeCardInfo.size() > static_cast<size_t>(kCardCount)) return false;
    std::unordered_set<int> seen;
    for (const SAVE_CARD_INFO& card : _wholeCardInfo) {
        if (!IsCard(card._index) || !seen.insert(card._index).second) return false;
        if (!IsCardOrNone(card._parentCardIndex)) return false;
    }
    return AllCards(_appearCardList) && AllCards(_upCardBaseList) && AllCards(_cardBaseList) &&
           AllCards(_appear3Card) && AllCards(_lineCardList, kTableauLines) &&
           AllCards(_resultCardList, kFoundations) && IsCardOrNone(_appear1Card) && IsCardOrNone(_appear2Card) &&
           _cardLineCount.size() <= kTableauLines && _retryData.size() <= static_cast<size_t>(kCardCount) &&
           std::isfinite(_gameTime) && std::isfinite(_balloonDelay);
}
