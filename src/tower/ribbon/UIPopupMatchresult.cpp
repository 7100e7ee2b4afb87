/*
 * Shows the start, clear and fail forms of a match and sends the player's choice back as one
 * reply. OpenResult stores the kind and fills the matching form; the opening animation and
 * OnClickOk later read that kind. The clear form raises the ribbon level itself and holds its OK
 * button back until the new ribbon has landed. The fail form may offer to continue for blue stars
 * or a video, with a layout that depends on the ads skip. Button answers end in Reply, which lets
 * only the first one through.
 */
#include "tower/ribbon/UIPopupMatchresult.h"

#include <algorithm>
#include <vector>

#include "cards/effects/RibbonRot.h"
#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "data/remote/FirebaseDatabaseManager.h"
#include "data/tables/DataManager.h"
#include "data/tables/ExportCookRecords.h"
#include "data/user/UserItemData.h"
#include "data/user/UserOptionData.h"
#include "engine/motion/Tween.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Resources.h"
#include "engine/objects/Template.h"
#include "engine/objects/Transform.h"
#include "engine/objects/World.h"
#include "engine/system/Random.h"
#include "engine/timing/Time.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/input/UICollider.h"
#include "engine/ui/text/UILabel.h"
#include "framework/core/Culture.h"
#include "framework/core/ObjectPool.h"
#include "framework/sound/SoundManager.h"
#include "match/PopupOpeners.h"
#include "match/StageManager.h"
#include "match/lobby/popups/RewardedVideo.h"
#include "services/AdsManager.h"
#include "services/AppsFlyerManager.h"
#include "tower/UIVellotide.h"
#include "tower/guests/CookGuest.h"
#include "tower/guests/PopupGuests.h"
#include "tower/ribbon/RotateMiniMatchCard.h"

namespace {

// Without a DataManager the key itself is returned, so the label still shows something.
std::string GameText(std::string_view key) {
    DataManager* data = DataManager::Existing();
    return data ? data->GetGameText(key) : std::string(key);
}

// Replaces only the first "{0}": "a {0} b" with "5" becomes "a 5 b". A text without the mark comes
// back unchanged.
std::string Fill(std::string text, const std::string& value) {
    if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}

void Show(engine::GameObject* object, bool on) {
    if (object) object->SetActive(on);
}

void SendAttribution(APPSFLYER_EVENT event) {
    if (AppsFlyerManager* flyer = AppsFlyerManager::Existing()) flyer->SendEvent(event);
}

// The ribbon level's event: LV1, LV2 and LV3 (and their clears) follow one another.
APPSFLYER_EVENT OfLevel(APPSFLYER_EVENT first, int level) {
    // Relies on the three events having consecutive values. Level 0 gives first itself and level 2
    // the third event; the clamp keeps level 3 and above on the third instead of running into an
    // unrelated event.
    return static_cast<APPSFLYER_EVENT>(static_cast<int>(first) + std::clamp(level, 0, 2));
}

// The first ten menu rows are left out of the preview. Row 10 is named shop03_menu1 by OpenStart,
// so no dish named shop01 or shop02 appears on the cards.
constexpr int kDishCandidatesFrom = 10;

int TowerRibbonBonus() {
    UIVellotide* tower = UIVellotide::Instance();
    return tower ? tower->TowerRibbonBonus() : 0;
}

StageManager* Stage() {
    return engine::FindObjectOfType<StageManager>();
}

// Null without a stage, so callers test the result before using the bar.
IMatchTopBar* TopBar() {
    StageManager* stage = Stage();
    return stage ? stage->Neighbours().topBar.get() : nullptr;
}

}  // namespace

std::span<const engine::HandlerEntry> UIPopupMatchresult::PopupHandlers() const {
    static const engine::HandlerEntry table[] = {
        VT_HANDLER(UIPopupMatchresult, OnClickOk),
        VT_HANDLER(UIPopupMatchresult, OnClickRetryBlueStar),
        VT_HANDLER(UIPopupMatchresult, OnClickRetryAds),
    };
    return table;
}

void UIPopupMatchresult::OnAwake() {
    // A path that is not found gives null, and the forms check their references before using them.
    auto object = [this](std::string_view path) -> engine::GameObject* {
        engine::Transform* t = BindChild(path);
        return t ? &t->gameObject() : nullptr;
    };
    _title = Bind<engine::UILabel>("ui_title");
    _startObj = object("Start");
    _clearObj = object("Clear");
    _failObj = object("GameOver");
    _bg = Bind<engine::UISprite>("ui_bg");
    _topBg = Bind<engine::UISprite>("ui_bg/Sprite");
    _startBtn = object("Start/btn_start");
    _useHintInfoLabel = Bind<engine::UILabel>("Start/useHint");
    _okBtn = object("Clear/btn_ok");
    // OK is held back through its collider, not by hiding the button, so it stays visible while it
    // cannot be pressed.
    if (_okBtn) _okBtnCol = _okBtn->GetComponent<engine::UICollider>();
    _ribbonSprParent = BindChild("Clear/Ribbon");
    for (int i = 0; i < 3; ++i) _ribbonSprs[i] = Bind<engine::UISprite>("Clear/Ribbon/" + std::to_string(i));
    _clearCoin1 = Bind<engine::UILabel>("Clear/Value/coin");
    _exitBtn = object("GameOver/btn_exit");
    _retryAdsBtn = object("GameOver/btn_retryAds");
    _retryBlueStarBtn = object("GameOver/btn_retryBlueStar");
    _retryBlueStarPrice = Bind<engine::UILabel>("GameOver/btn_retryBlueStar/Count");
    _myInfo = object("GameOver/myInfo");
    _ownBlueStar = Bind<engine::UILabel>("GameOver/myInfo/value");
    _failCoin1 = Bind<engine::UILabel>("GameOver/Value/coin1");
    _failCoin2 = Bind<engine::UILabel>("GameOver/Value/coin2");
    // The same child is bound twice: as a transform, which OpenFail moves, and as a label, which
    // takes the text.
    _retryAdsLabelTr = BindChild("GameOver/btn_retryAds/Labe");
    _retryLabel = Bind<engine::UILabel>("GameOver/btn_retryAds/Labe");
    if (_retryLabel) _retryLabel->SetText(GameText("continue"));
    _retryAdsSpr = Bind<engine::UISprite>("GameOver/btn_retryAds/Sprite");
    for (int i = 0; i < 6; ++i) _rotateCards[i] = Bind<RotateMiniMatchCard>("Start/cards/" + std::to_string(i));
    FirebaseDatabaseManager* remote = FirebaseDatabaseManager::Existing();
    const int hints = remote ? remote->_matchHintCount : 5;
    if (_useHintInfoLabel) _useHintInfoLabel->SetText("(" + Fill(GameText("usehintitem"), std::to_string(hints)) + ")");
}

// Null as soon as the stage, its cards, the tables or the match's store are missing. The callers
// then go on with level 0 or leave out what depends on the store.
ExportCookStore* UIPopupMatchresult::MatchStore() const {
    StageManager* stage = Stage();
    CardManager* cards = stage ? stage->Cards() : nullptr;
    DataManager* data = DataManager::Existing();
    if (!cards || !data || !cards->MatchGameStoreData()) return nullptr;
    // The shared row, so that the tower's plates and bonus see the level this popup raises.
    return data->GetCookStoreById(cards->MatchGameStoreData()->sid);
}

// Without a collider the answer is false, and OnClickOk then ignores the button in the clear form.
bool UIPopupMatchresult::OkEnabled() const {
    return _okBtnCol && _okBtnCol->enabled();
}

// The kind has to be set before the popup's opening animation and its buttons, since both branch
// on it. Clearing _replied allows one new answer for each opening.
void UIPopupMatchresult::OpenResult(MATCH_POPUP_KIND kind, bool continueBtn) {
    _popupKind = kind;
    _replied = false;
    switch (kind) {
        case MATCH_POPUP_KIND::START:
            OpenStart();
            break;
        case MATCH_POPUP_KIND::CLEAR:
            OpenClear();
            break;
        case MATCH_POPUP_KIND::FAIL:
            OpenFail(continueBtn);
            break;
    }
}

// ---- START ----

void UIPopupMatchresult::OpenStart() {
    if (_bg) _bg->SetDimensions(_bgSize[0].x, _bgSize[0].y);
    if (ExportCookStore* store = MatchStore())
        SendAttribution(OfLevel(APPSFLYER_EVENT::RIBBON_LV1, store->GetRibbonLevel()));
    Show(_startObj.Get(), true);
    if (_topBg) _topBg->gameObject().SetActive(false);
    if (_title) _title->gameObject().SetActive(false);

    const int deck = engine::Random::Range(1, kCardDeckKindCount);
    DataManager* data = DataManager::Existing();
    const int menuRows = data ? static_cast<int>(data->GetCookMenuListByMatchGame().size()) : 0;
    std::vector<int> candidates;
    for (int i = kDishCandidatesFrom; i < menuRows; ++i) candidates.push_back(i);
    // Three different dishes are put in twice each, which makes six slots for the six cards, so
    // every dish shown has a partner. With fewer than three candidates there are fewer slots, and
    // the cards left over keep their looks.
    std::vector<int> slots;
    for (int n = 0; n < 3 && !candidates.empty(); ++n) {
        const int at = engine::Random::Range(0, static_cast<int>(candidates.size()));
        slots.insert(slots.end(), 2, candidates[at]);
        // Taking the dish out of the candidates keeps it from being drawn again, which would put
        // four equal cards on the form.
        candidates.erase(candidates.begin() + at);
    }
    for (const auto& ref : _rotateCards) {
        RotateMiniMatchCard* card = ref.Get();
        if (!card || slots.empty()) continue;
        // Drawing a random slot and removing it shuffles the pairs over the cards. A missing card
        // is skipped before the draw and uses up no slot.
        const int at = engine::Random::Range(0, static_cast<int>(slots.size()));
        const int b = slots[at];
        slots.erase(slots.begin() + at);
        char name[32];
        // Five dishes belong to each shop, and both numbers start at 1: row 13 gives 13 / 5 + 1 =
        // 3 and 13 % 5 + 1 = 4, so shop03_menu4.
        std::snprintf(name, sizeof name, "shop%02d_menu%d", b / 5 + 1, b % 5 + 1);
        card->SetAtlas("Cards/" + std::to_string(deck), deck, name);
    }
    // An earlier wave is stopped first, as the loop has no end of its own and two of them would
    // flip the same cards against each other.
    _rotateProc.Stop();
    _rotateProc = StartTask(RotateMiniCards());
}

// Sends a wave of flips over the cards, first to the back and then to the front, without end. Six
// steps of 0.05 seconds and the pause of 0.5 make roughly 0.8 seconds a wave. That is longer than
// the 0.2 seconds of one flip at the default speed, so a card has finished before its next turn.
engine::FrameTask UIPopupMatchresult::RotateMiniCards() {
    auto wait = [](float seconds) -> engine::FrameTask {
        // Waits by adding up frame times, so it ends on the first frame at or past the given time
        // and may run slightly over.
        for (float t = 0; t < seconds; t += engine::Time::deltaTime()) co_await engine::NextFrame{};
    };
    for (bool toBack = true;; toBack = !toBack) {
        for (const auto& ref : _rotateCards) {
            RotateMiniMatchCard* card = ref.Get();
            if (card) card->Rotate(toBack);
            // Awaited for a missing card too, which keeps the rhythm of the wave.
            co_await wait(0.05f);
        }
        co_await wait(0.5f);
    }
}

// ---- CLEAR ----

void UIPopupMatchresult::ShowRibbons(int level) {
    // Sprites below level take the first name and the rest the second: with level 2, sprites 0 and
    // 1 get the first and sprite 2 the second.
    for (int i = 0; i < 3; ++i)
        if (engine::UISprite* s = _ribbonSprs[i].Get())
            s->SetSpriteName(std::string(_ribbonSprNames[i < level ? 0 : 1]));
}

void UIPopupMatchresult::OpenClear() {
    ExportCookStore* store = MatchStore();
    // Read before the level is raised below. The event and the row of ribbons need the old level,
    // so that the new ribbon is still absent until it lands.
    const int level = store ? store->GetRibbonLevel() : 0;
    SendAttribution(OfLevel(APPSFLYER_EVENT::RIBBON_LV1_CLEAR, level));
    if (_bg) _bg->SetDimensions(_bgSize[0].x, _bgSize[0].y);
    ShowRibbons(level);
    // Stays off until OnCompleteRibbonAni, so the player cannot answer while the ribbon is still
    // on its way.
    if (_okBtnCol) _okBtnCol->SetEnabled(false);
    Show(_clearObj.Get(), true);
    if (_topBg) {
        _topBg->gameObject().SetActive(true);
        _topBg->SetColor(_topBgColor[0]);
    }
    if (_title) {
        _title->gameObject().SetActive(true);
        _title->SetText(GameText("gameclear"));
    }
    SetGuest();
    // Without a store the old level counts as 0 and the form still shows a first ribbon, but
    // nothing is raised. The save is made only when SetRibbonLevel reports true.
    _newLevel = level + 1;
    if (store && store->SetRibbonLevel(_newLevel))
        if (AppManager* app = AppManager::Existing()) app->UserInfoSave();
    // Asked for after the level has been raised, so that the amount shown takes the new ribbon
    // into account.
    if (_clearCoin1) _clearCoin1->SetText("+ " + Format::Number(TowerRibbonBonus()));
    ObjectPool* pool = ObjectPool::Instance();
    RibbonRot* ribbon = pool ? pool->GetObject<RibbonRot>(POOL_NAME::RIBBONROT) : nullptr;
    engine::Ref<UIPopupMatchresult> self(this);
    // The pooled ribbon may finish after the popup has gone, so the callback goes through a Ref.
    auto landed = [self] {
        if (UIPopupMatchresult* p = self.Get()) p->OnCompleteRibbonAni();
    };
    // The ribbon gets the old level, which is also the slot counted from 0: the first ribbon goes
    // to slot 0. If the pool or the slot parent yields nothing, landed is called at once;
    // otherwise OK would stay disabled.
    if (ribbon && _ribbonSprParent)
        ribbon->RibbonOnRot(_ribbonSprParent, _newLevel - 1, landed);
    else
        landed();
    // Comes after SetGuest, which puts the same guests into Idle and would undo the jump.
    for (const auto& guest : _guests)
        if (CookGuest* g = guest.Get()) g->SetAniState(CookGuest::AnimationState::Jump);
    if (SoundManager* sound = SoundManager::Existing()) sound->PlayEFT(SoundClip::MENUOPEN_YEAH, 1);
    if (IMatchTopBar* bar = TopBar()) bar->PlayMenuPurchaseParticle(true, false, false);
}

void UIPopupMatchresult::SetGuest() {
    // The poses have to be bound before PlacePopupGuests, which is given them together with the
    // guest list.
    for (int i = 0; i < kGuestPoses; ++i) _guestPoses[i] = BindChild("Clear/Guest/" + std::to_string(i));
    PlacePopupGuests(_guestPoses, _guests);
    for (const auto& guest : _guests)
        if (CookGuest* g = guest.Get()) g->SetAniState(CookGuest::AnimationState::Idle);
}

// The new level is shown only now, when the flying ribbon has reached its slot, and OK can be
// pressed from here on.
void UIPopupMatchresult::OnCompleteRibbonAni() {
    ShowRibbons(_newLevel);
    if (_okBtnCol) _okBtnCol->SetEnabled(true);
}

// ---- FAIL ----

void UIPopupMatchresult::OpenFail(bool continueBtn) {
    Show(_failObj.Get(), true);
    if (_topBg) {
        _topBg->gameObject().SetActive(true);
        _topBg->SetColor(_topBgColor[1]);
    }
    if (_title) {
        _title->gameObject().SetActive(true);
        _title->SetText(GameText("gameover"));
    }
    const int bonus = TowerRibbonBonus();
    ExportCookStore* store = MatchStore();
    // Null when there is no store or no further level, and the second amount then equals the
    // first. With a bonus of 30 and 10 for the next level the form reads + 30 -> + 40, showing
    // what a win would have brought.
    ExportCookRibbon* next = store ? store->NextRibbonLevelData() : nullptr;
    if (_failCoin1) _failCoin1->SetText("[565656]+ " + Format::Number(bonus) + "[-] [DD1656]->[-]");
    if (_failCoin2) _failCoin2->SetText("+ " + Format::Number(bonus + (next ? next->bonus : 0)));

    AppManager* app = AppManager::Existing();
    const UserOptionData* option = app ? app->UserOption() : nullptr;
    const bool adsSkip = option && option->hasAdsSkip;
    // Without a continue the plain size is enough. With one, the ads skip takes the third size,
    // and the second makes room for both ways to continue.
    const Dimension size = !continueBtn ? _bgSize[0] : adsSkip ? _bgSize[2] : _bgSize[1];
    if (_bg) _bg->SetDimensions(size.x, size.y);
    // A player with the ads skip continues for nothing through the video button, so the star
    // button and the star count are left out.
    const bool paid = continueBtn && !adsSkip;
    Show(_myInfo.Get(), paid);
    Show(_retryBlueStarBtn.Get(), paid);
    Show(_retryAdsBtn.Get(), continueBtn);
    if (paid) {
        if (_ownBlueStar)
            _ownBlueStar->SetText(Format::Number(app && app->UserItem() ? app->UserItem()->_blueStar : 0));
        FirebaseDatabaseManager* remote = FirebaseDatabaseManager::Existing();
        // The price is read only when the star button is shown, and OnClickRetryBlueStar charges
        // this stored value, so the label and the charge agree. Without remote settings it is 5.
        _retryPice = remote ? remote->_blueStarCost : 5;
        if (_retryBlueStarPrice) _retryBlueStarPrice->SetText(Format::Number(_retryPice));
    }
    if (!continueBtn && _exitBtn) _exitBtn->transform().SetLocalPosition({0, -130, 0});
    // Only one continue button is left here, so it and the exit button move to fit the smaller
    // form. The label goes to the middle of its button because the sprite beside it is hidden.
    if (continueBtn && adsSkip) {
        if (_retryAdsBtn) _retryAdsBtn->transform().SetLocalPosition({0, -112, 0});
        if (_retryAdsLabelTr) _retryAdsLabelTr->SetLocalPosition({0, 0, 0});
        if (_retryAdsSpr) _retryAdsSpr->gameObject().SetActive(false);
        if (_exitBtn) _exitBtn->transform().SetLocalPosition({0, -192, 0});
    }
}

// Start and clear use the base opening. A fail runs in two steps, the fade of the dim and then the
// scaling of the form, and calls onFinish only after the second.
void UIPopupMatchresult::OnPopupTweenOpen(std::function<void()> onFinish) {
    if (_popupKind != MATCH_POPUP_KIND::FAIL) {
        UIPopupBase::OnPopupTweenOpen(std::move(onFinish));
        return;
    }
    // The loss sinks in first: the screen darkens for a second, then the form comes up.
    if (SoundManager* sound = SoundManager::Existing()) sound->PlayEFT(SoundClip::EVENTFAIL, 0.8f);
    gameObject().SetActive(false);
    // Set by hand because the base opening is bypassed, and cleared only when the form has reached
    // full size.
    isPopupTween = true;
    engine::Ref<UIPopupMatchresult> self(this);
    // Runs from the fade's completion, when the popup may already be gone; then nothing is shown
    // and onFinish is not called. It is mutable because it moves onFinish on into the second
    // tween.
    auto appear = [self, onFinish = std::move(onFinish)]() mutable {
        UIPopupMatchresult* popup = self.Get();
        if (!popup) return;
        popup->gameObject().SetActive(true);
        engine::Transform& t = popup->transform();
        t.SetLocalScale({kTweenScale, kTweenScale, 0});
        popup->_failScale = engine::Tweens::Scale(t, {1, 1, 0}, kOpenSeconds)
                                .SetEase(engine::Ease::OutSine)
                                .SetUnscaledTime()
                                .OnComplete([self, onFinish = std::move(onFinish)] {
                                    UIPopupMatchresult* p = self.Get();
                                    if (!p) return;
                                    p->isPopupTween = false;
                                    p->transform().SetLocalScale(engine::Vector3::One());
                                    if (onFinish) onFinish();
                                });
    };
    engine::UISprite* dim = popupBaseBG.Get();
    // With no dim there is no fade whose end could call appear, so it is called directly; the form
    // would otherwise stay switched off.
    if (!dim) {
        appear();
        return;
    }
    // The configured alpha is kept as the target of the fade before the sprite is made
    // transparent.
    const float alpha = dim->alpha();
    dim->SetAlpha(0);
    _failFade = engine::Tweens::Fade(dim, alpha, kFailFadeSeconds)
                    .SetEase(engine::Ease::Linear)
                    .SetUnscaledTime()
                    .OnComplete(std::move(appear));
}

// ---- Replies ----

void UIPopupMatchresult::Reply(int param) {
    // Later answers are dropped until OpenResult clears the flag. Two can come for one form, for
    // example when a video callback arrives after the player has already left through the exit
    // button.
    if (_replied) return;
    _replied = true;
    OnMessageParam(UIPopupMsg::Custom, param);
}

void UIPopupMatchresult::OnClickOk() {
    PlaySoundBtnClick();
    // The kind of form decides the answer, not the button, so one handler can serve start, clear
    // and exit.
    switch (_popupKind) {
        case MATCH_POPUP_KIND::START:
            Reply(kReplyStart);
            break;
        case MATCH_POPUP_KIND::CLEAR:
            // Checked here as well as through the collider, so that a call from elsewhere cannot
            // answer before the ribbon has landed.
            if (!OkEnabled()) return;
            if (IMatchTopBar* bar = TopBar()) bar->StopMenuPurchaseParticle();
            Reply(kReplyClear);
            if (UIVellotide* tower = UIVellotide::Instance()) tower->RefreshRibbon(true);
            break;
        case MATCH_POPUP_KIND::FAIL:
            Reply(kReplyExit);
            break;
    }
}

void UIPopupMatchresult::OnClickRetryBlueStar() {
    PlaySoundBtnClick();
    // A reply during the opening or closing would be dropped; the stars must not go without the continue.
    if (_replied || !IsCanTouch()) return;
    AppManager* app = AppManager::Existing();
    UserItemData* items = app ? app->UserItem() : nullptr;
    if (!items) return;
    // Kept for the top bar, which moves from the old count to the new one after the charge. With 3
    // stars and a price of 5 the notice reports 2 missing; nothing is charged and the form stays
    // open.
    const int before = items->_blueStar;
    if (before < _retryPice) {
        BlueStarLackNotice(_retryPice - before);
        return;
    }
    app->SetBlueStarAdd(-_retryPice, false);
    // Saved at once like every other blue-star spend: a quit during the continue must not give the stars back.
    app->UserInfoSave();
    if (StageManager* stage = Stage()) stage->Neighbours().topBar->RefreshBlueStarLerp(before, items->_blueStar);
    Reply(kReplyContinue);
}

void UIPopupMatchresult::OnClickRetryAds() {
    PlaySoundBtnClick();
    if (_replied) return;
    AppManager* app = AppManager::Existing();
    const UserOptionData* option = app ? app->UserOption() : nullptr;
    // The ads skip stands in for the video, so the continue is granted at once, without asking
    // whether a video is ready.
    if (option && option->hasAdsSkip) {
        Reply(kReplyContinue);
        return;
    }
    // With no video ready the form stays open and unanswered, so the player can still choose
    // another button.
    if (!RewardedVideoReady(NOADS_CALL_FROM::RIBBON_RETRY)) return;
    engine::Ref<UIPopupMatchresult> self(this);
    // The continue is granted only from the callback. It goes through Reply, so a form that was
    // answered in the meantime is not answered twice.
    AskThenPlayRewardedVideo("adsretry", [self] {
        UIPopupMatchresult* popup = self.Get();
        if (!popup) return;
        SendAttribution(APPSFLYER_EVENT::RIBBON_ADS);
        popup->Reply(kReplyContinue);
    });
}

// Only the star count is redrawn after the notice. Nothing is bought or answered by it, so the
// player has to press the continue button again.
void UIPopupMatchresult::BlueStarLackNotice(int missing) {
    engine::Ref<UIPopupMatchresult> self(this);
    PopupOpeners::OpenTooFewStars(true, missing, true, [self] {
        UIPopupMatchresult* popup = self.Get();
        AppManager* app = AppManager::Existing();
        if (popup && popup->_ownBlueStar && app && app->UserItem())
            popup->_ownBlueStar->SetText(Format::Number(app->UserItem()->_blueStar));
    });
}
