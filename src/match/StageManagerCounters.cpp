// The live counters of a match, the background colour and the welcome card.
#include <algorithm>
#include <limits>

#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/input/UICamera.h"
#include "match/StageManager.h"

namespace {
constexpr int kComboRunLength = 5;
constexpr int kDarkTheme = 1000;
constexpr const char* kBgCameraPath = "UI Root/BgCamera";

// The counters of a match stop at the largest int rather than wrapping: a restored match brings them from a
// stored entry.
void CountUp(int& counter) {
    if (counter < std::numeric_limits<int>::max()) ++counter;
}
}  // namespace

void StageManager::SetGameCoin(int coin) {
    // The coins of a match are never below 0, whatever the table or a stored match says.
    _coin = std::max(coin, 0);
    _neighbours.topBar->RefreshCoin(true);
}

void StageManager::SetAddGameCoin(int coin, bool playSound) {
    // Widened, so a large gain cannot wrap the counter negative.
    const long long sum = static_cast<long long>(_coin) + coin;
    _coin = static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max()));
    _neighbours.topBar->RefreshCoin(true);
    if (coin > 0) _neighbours.topBar->PlayCoinAni(playSound);
}

void StageManager::SetComboCountUp() {
    CountUp(_comboStar);
}

// The clock keeps the last match's time until the next deal sets it, but a match about to be dealt shows 00:00.
void StageManager::InitGameVariable() {
    _timeCheckFs = 0;
    _comboRun = 0;
    _coin = 0;
    _combo = 0;
    _comboStar = 0;
    _earlyResultStored = false;
    _neighbours.topBar->RefreshCoin(false);
    _neighbours.topBar->SetTime(0);
}

void StageManager::SetStartTime(float time) {
    _gameTime = time;
    _neighbours.topBar->SetTime(GameSeconds());
}

void StageManager::GameComboCountUp() {
    _neighbours.topBar->RefreshComboLabel();
}

void StageManager::SetAddCombo() {
    CardManager* cards = Cards();
    if (cards && cards->_gameClear) {
        RefreshComboUI();
        return;
    }
    CountUp(_combo);
    if (_combo == 1) {
        _neighbours.topBar->StartComboGuage();
        return;
    }
    _neighbours.topBar->AddCombo(_combo);
    if (_combo < kComboRunLength) return;
    const int card = cards ? cards->GetComboCompleteCard() : -1;
    AppManager* app = AppManager::Existing();
    const UserPlayData* play = app ? app->UserPlay() : nullptr;
    if (play && play->tutorialIndex == 0) _tutorialComboCard = card;
    if (card >= 0) {
        _neighbours.table->StartComboWaitProc(card);
        CountUp(_comboRun);
    }
    RefreshComboUI();
}

void StageManager::InitCombo(bool isGameClear) {
    if (isGameClear) {
        if (CardManager* cards = Cards()) cards->ReleaseAllComboCard();
    }
    RefreshComboUI();
}

void StageManager::RefreshComboUI() {
    _combo = 0;
    _neighbours.topBar->StopComboGuage();
}

void StageManager::CheckBgCameraColor() {
    _bgCameraColor = CurrentThemeIs(kDarkTheme) ? _bgCamColors[1] : _bgCamColors[0];
    // The background camera is drawn first, so its colour is what the screen shows where nothing lies.
    engine::GameObject* camera = engine::GameObject::Find(kBgCameraPath);
    if (auto* bg = camera ? camera->GetComponent<engine::UICamera>() : nullptr) bg->SetBackgroundColor(_bgCameraColor);
}

bool StageManager::CurrentThemeIs(int theme) const {
    AppManager* app = AppManager::Existing();
    return app && app->ThemeID() == theme;
}

void StageManager::SetWelcomeCard(engine::Transform* tr) {
    _welcomCardStart = true;
    engine::Ref<StageManager> self(this);
    _neighbours.welcomeCard->Fly(tr, _neighbours.bottomBar->DeckShopPosition(), kWelcomeCardDeckId, [self] {
        if (StageManager* s = self.Get()) s->CompleteWelcomeCard();
    });
}

void StageManager::CompleteWelcomeCard() {
    if (!_welcomCardStart) return;
    _welcomCardStart = false;
    if (AppManager* app = AppManager::Existing()) {
        app->PurchaseCardDeckId(kWelcomeCardDeckId, false);
        app->UserInfoSave();
    }
}
