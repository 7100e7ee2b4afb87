/*
 * Shows and hides the gauge for wins in a row and fills it from the app's streak data.
 * WinningObjInit has to run first, as it binds the children; until then showing and hiding do
 * nothing. Showing cancels a hide in progress, places the gauge by the game status, plays the show
 * clip and writes the labels. Hiding is either immediate or a frame task that waits for the hide
 * clip, and _hiding tells whether that task is under way.
 */
#include "match/lobby/UIWinningStreak.h"

#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "data/tables/DataManager.h"
#include "engine/motion/Animation.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/text/UILabel.h"
#include "framework/core/Culture.h"
#include "match/StageManager.h"

UIWinningStreak* UIWinningStreak::Find() {
    engine::GameObject* object = engine::GameObject::Find(kPath);
    return object ? object->GetComponent<UIWinningStreak>() : nullptr;
}

void UIWinningStreak::WinningObjInit() {
    // The stage is looked up again at each call, whereas the binding below and the font callback
    // are done once; calling this repeatedly is harmless.
    if (engine::GameObject* stage = engine::GameObject::Find(std::string(StageManager::kObjectName)))
        _stageManager = engine::Ref<StageManager>(stage->GetComponent<StageManager>());
    if (!_bound) {
        _bound = true;
        if (engine::Transform* bg = BindChild("Container/Bg")) {
            _bg = &bg->gameObject();
            _ani = bg->gameObject().GetComponent<engine::Animation>();
        }
        _streakLabel = Bind<engine::UILabel>("Container/Bg/Label");
        _gauge = Bind<engine::UISprite>("Container/Bg/Guage");
        _coin = Bind<engine::UISprite>("Container/Bg/Guage/coin");
        _targetLabel = Bind<engine::UILabel>("Container/Bg/Guage/Label");
        _bonusLabel = Bind<engine::UILabel>("Container/Bg/Guage/Bonus");
    }
    // A token of 0 or more means the callback is registered; -1 means it is not. This keeps a
    // second call from registering it twice.
    if (_fontToken >= 0) return;
    // The callback holds a Ref, not the bare pointer, so an event that comes after the gauge is
    // gone finds null and does nothing.
    engine::Ref<UIWinningStreak> self(this);
    _fontToken = AppManager::AddAppEventCallabck([self](AppEventType type) {
        if (UIWinningStreak* s = self.Get()) s->FontChangeEventCallBack(type);
    });
}

void UIWinningStreak::OnDestroy() {
    if (_fontToken >= 0) AppManager::RemoveAppEventCallback(_fontToken);
    _fontToken = -1;
}

bool UIWinningStreak::IsShown() const {
    return _bg && _bg->activeSelf();
}

void UIWinningStreak::OnWinningStreakObj() {
    AppManager* app = AppManager::Existing();
    StageManager* stage = _stageManager.Get();
    const CardManager* cards = stage ? stage->Cards() : CardManager::Existing();
    if (!app || !_bg) return;
    // Each early return here leaves the gauge as it stands: one already shown is not hidden by a
    // streak below 2 or by the cards being down.
    if (cards && cards->_currentCardParentPos == CARD_PARENT_POS::DOWN) return;
    const WINNINGSTREAK_DATA data = app->GetWinningStreakPercent();
    if (data._currentStreak < 2) return;

    if (_coin) {
        _coin->SetSpriteName(std::string(AppManager::GetCoinSprNames(COIN_SPR_KIND::STREAK)));
        _coin->gameObject().SetActive(stage && stage->Neighbours().tower->IsExistNextRestaurant());
    }
    // A hide still waiting for its clip would switch the background off after this call had
    // switched it on, so it is stopped first. Its own last lines no longer run then, hence the
    // reset of _hiding here.
    _winningOffPorc.Stop();
    _winningOffPorc = {};
    _hiding = false;

    switch (stage ? stage->GetGameStatus() : GAME_STATUS::NONE) {
        case GAME_STATUS::CARDMOVING:
        case GAME_STATUS::GAMEPLAY:
        case GAME_STATUS::LOBBY:
            // When the bar gives no anchor, the last one known is used again; if there has never
            // been one, the gauge keeps its position.
            if (engine::Vector3 anchor; stage && stage->Neighbours().bottomBar->WinningStreakAnchor(anchor)) {
                _anchor = anchor;
                _hasAnchor = true;
            }
            if (_hasAnchor) transform().SetPosition(_anchor);
            break;
        case GAME_STATUS::RESULT:
            transform().SetLocalPosition(kResultPos);
            break;
        default:
            break;
    }
    _bg->SetActive(true);
    if (_ani) _ani->Play(kShowClip);

    if (_streakLabel) _streakLabel->SetText(Format::Number(data._currentStreak));
    WriteTarget(data._nextStreak);
    // A next bonus of 20 reads "+20%"; the cast drops a fraction.
    if (_bonusLabel) _bonusLabel->SetText("+" + Format::Number(static_cast<int64_t>(data._nextPercent)) + "%");
    if (_gauge) _gauge->SetFillAmount(data._amount);
}

void UIWinningStreak::WriteTarget(int nextStreak) {
    if (!_targetLabel) return;
    const DataManager* data = DataManager::Existing();
    const std::string sub = data ? data->GetGameText("winsinarow_sub") : std::string();
    _targetLabel->SetText(Format::Text("{0} {1}", {Format::Number(nextStreak), sub}));
}

// With now set, a running hide is cut short and the gauge goes at once. Otherwise the clip plays
// first, and a second call during it changes nothing.
void UIWinningStreak::OffWinningStreakObj(bool now) {
    if (!IsShown()) return;
    if (now) {
        _winningOffPorc.Stop();
        _winningOffPorc = {};
        _hiding = false;
        _bg->SetActive(false);
        return;
    }
    if (_hiding) return;
    _winningOffPorc = StartTask(HideProc());
}

engine::FrameTask UIWinningStreak::HideProc() {
    _hiding = true;
    // If the clip cannot be played there is nothing to wait for, and the gauge is switched off
    // straight away.
    if (_ani && _ani->Play(kHideClip)) {
        co_await engine::WaitWhile{[ani = _ani.Get()] { return ani->IsPlaying(kHideClip); }};
    }
    if (_bg) _bg->SetActive(false);
    _hiding = false;
    _winningOffPorc = {};
}

void UIWinningStreak::FontChangeEventCallBack(AppEventType type) {
    if (type != AppEventType::FontChange) return;
    AppManager* app = AppManager::Existing();
    // Only the target label contains a game text; the others hold numbers and signs, so they are
    // not rewritten.
    if (app) WriteTarget(app->GetWinningStreakPercent()._nextStreak);
}
