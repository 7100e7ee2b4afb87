/*
 * Runs the pause menu: sound switches, card side, banner, and the three ways out (resume, retry,
 * leave). A settings click changes the option through the app manager, saves, and then repaints
 * from the stored option, so the buttons show what was kept. The ways out end in Reply, which
 * sends a number to whoever opened the popup. Leaving with a streak first asks through a second
 * popup, and its choice is settled before the reply goes out.
 */
#include "match/lobby/popups/UIPopupPause.h"

#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/system/PlayerPrefs.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/input/UICamera.h"
#include "match/StageManager.h"
#include "match/lobby/popups/UIPopupWinsinarow.h"
#include "services/AdsManager.h"

namespace {

// Null while there is no app manager, so callers test it and then leave the display as it is or
// take a default.
UserOptionData* Options() {
    AppManager* app = AppManager::Existing();
    return app ? app->UserOption() : nullptr;
}

void Save() {
    if (AppManager* app = AppManager::Existing()) app->UserInfoSave();
}

}  // namespace

std::span<const engine::HandlerEntry> UIPopupPause::PopupHandlers() const {
    static const engine::HandlerEntry handlers[] = {
        VT_HANDLER(UIPopupPause, OnClickBgm),         VT_HANDLER(UIPopupPause, OnClickEffect),
        VT_HANDLER(UIPopupPause, OnClickVoice),       VT_HANDLER(UIPopupPause, OnClickCardPos),
        VT_HANDLER(UIPopupPause, OnClickCardPosLeft), VT_HANDLER(UIPopupPause, OnClickCardPosRight),
        VT_HANDLER(UIPopupPause, OnClickResume),      VT_HANDLER(UIPopupPause, OnClickRetry),
        VT_HANDLER(UIPopupPause, OnClickExit),
    };
    return handlers;
}

// The icon is the button's child named "Sprite": for "Bg/Bgm" it is "Bg/Bgm/Sprite".
void UIPopupPause::BindSwitch(Switch& sw, std::string_view path) {
    sw.button = Bind<engine::UISprite>(path);
    sw.icon = Bind<engine::UISprite>(std::string(path) + "/Sprite");
}

void UIPopupPause::OnAwake() {
    UIPopupBase::OnAwake();
    if (engine::Transform* bg = BindChild("Bg")) _bg = &bg->gameObject();
    if (engine::Transform* bot = BindChild("Bg/botPos")) _botPos = &bot->gameObject();
    BindSwitch(_bgm, "Bg/Bgm");
    BindSwitch(_effect, "Bg/Effect");
    BindSwitch(_voice, "Bg/Voice");
    _left = Bind<engine::UISprite>("Bg/CardPos/Left");
    _right = Bind<engine::UISprite>("Bg/CardPos/Right");
    const UserOptionData* option = Options();
    // Place 0 is for a player with the no-ads item, place 1 for one who gets the banner. Missing
    // options count as no item, as they do in OnOpenComplete.
    if (_bg) _bg->transform().SetLocalPosition(_bgPoses[option && option->hasNoAdsItem ? 0 : 1]);
    CheckSoundIcon();
    CheckCardPos();
}

void UIPopupPause::OnStart() {
    UIPopupBase::OnStart();
    engine::Ref<UIPopupPause> self(this);
    // The handler keeps a Ref to the popup, so a tap that arrives after it is gone does nothing.
    OnClickBackground = [self] {
        if (UIPopupPause* p = self.Get()) p->OnClickResume();
    };
}

void UIPopupPause::OnOpenComplete() {
    UIPopupBase::OnOpenComplete();
    const UserOptionData* option = Options();
    ShowBanner(!(option && option->hasNoAdsItem));
}

void UIPopupPause::OnPopupTweenClose(std::function<void()> onFinish) {
    // The banner is closed before the closing tween starts, so it does not stay up over a popup
    // that is going away.
    ShowBanner(false);
    UIPopupBase::OnPopupTweenClose(std::move(onFinish));
}

void UIPopupPause::ShowBanner(bool show) {
    // Records what was asked for, not what is on screen: it is set even when no ads manager or
    // camera is found and no banner opens.
    _bannerShown = show;
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    if (!show) {
        ads->CloseBanner();
        return;
    }
    engine::GameObject* anchor = _botPos.Get();
    // The anchor is a world position while the banner takes a screen point, so the camera that
    // draws the anchor's layer does the conversion.
    engine::UICamera* camera = anchor ? engine::UICamera::FindCameraForLayer(anchor->layer) : nullptr;
    if (!camera) return;
    const engine::Vector2 at = camera->WorldToScreenPoint(anchor->transform().position());
    ads->OpenBanner({at.x, at.y, 0});
}

// In both colour tables entry 0 is on and entry 1 is off.
void UIPopupPause::Paint(const Switch& sw, bool on) {
    if (sw.icon) sw.icon->SetColor(_soundColor[on ? 0 : 1]);
    if (sw.button) sw.button->SetColor(_soundBtnColor[on ? 0 : 1]);
}

void UIPopupPause::CheckSoundIcon() {
    const UserOptionData* option = Options();
    if (!option) return;
    Paint(_bgm, option->bgm);
    Paint(_effect, option->effect);
    Paint(_voice, option->voice);
    // Besides painting, this brings the volume in line with the options, so it has to run after a
    // switch has changed them; a click on a switch relies on that.
    if (AppManager* app = AppManager::Existing()) app->SetUserSoundVolume();
}

void UIPopupPause::CheckCardPos() {
    const UserOptionData* option = Options();
    if (!option) return;
    const bool left = option->card_pos == CardPos::Left;
    // A stored position that is neither left nor right leaves both buttons as they are.
    if (!left && option->card_pos != CardPos::Right) return;
    if (_left) _left->SetColor(_soundBtnColor[left ? 0 : 1]);
    if (_right) _right->SetColor(_soundBtnColor[left ? 1 : 0]);
}

void UIPopupPause::OnClickBgm() {
    if (AppManager* app = AppManager::Existing()) app->SwitchBgm();
    Save();
    CheckSoundIcon();
}

void UIPopupPause::OnClickEffect() {
    if (AppManager* app = AppManager::Existing()) app->SwitchEffect();
    Save();
    CheckSoundIcon();
}

void UIPopupPause::OnClickVoice() {
    if (AppManager* app = AppManager::Existing()) app->SwitchVoice();
    Save();
    CheckSoundIcon();
}

void UIPopupPause::SetCardPos(int pos) {
    // The option is set before the cards are told to switch, as SwitchCardPos gets no side passed
    // to it. Saving and repainting follow once both are done.
    if (AppManager* app = AppManager::Existing()) app->SetCardPos(static_cast<CardPos>(pos));
    if (CardManager* cards = CardManager::Existing()) cards->SwitchCardPos();
    Save();
    CheckCardPos();
}

void UIPopupPause::OnClickCardPos() {
    const UserOptionData* option = Options();
    // Turns to the other side: from left it asks for 1, the number the right button sends, and
    // otherwise for 0. Missing options therefore lead to 0.
    SetCardPos(option && option->card_pos == CardPos::Left ? 1 : 0);
}

void UIPopupPause::OnClickCardPosLeft() {
    SetCardPos(0);
}

void UIPopupPause::OnClickCardPosRight() {
    SetCardPos(1);
}

void UIPopupPause::Reply(int param) {
    // The object in popupParam goes out with the number, so anything the receiver should find
    // there must be set before this call.
    OnMessageParam(UIPopupMsg::Custom, param, popupParam.obj);
}

void UIPopupPause::OnClickResume() {
    Reply(kResume);
}

bool UIPopupPause::OnKeyBack() {
    // The back key counts as resume; the return value is the popup's own setting for whether the
    // key was used up.
    OnClickResume();
    return isKeyBackUsed;
}

void UIPopupPause::SendGameLog() {
    if (CardManager* cards = CardManager::Existing()) {
        cards->SetFirebaseGameLog(false);
        cards->SendFirebaseGameLog();
    }
}

void UIPopupPause::OnClickRetry() {
    if (!IsCanTouch()) return;
    // The log goes out before the reply, while the receiver has not yet begun the retry.
    SendGameLog();
    Reply(kRetry);
}

// Leaving clears the table at once; with coins to credit the match controller stores the early result in the
// same commit, before the popups close, so that a kill in those frames pays the coins instead of losing them with
// the match.
void UIPopupPause::ClearTableToLeave() {
    AppManager* app = AppManager::Existing();
    if (StageManager* stage = app ? app->GetStageManager() : nullptr) {
        // The stage does the whole job when there is one, including the early result. The card
        // manager's reset below is only for when no stage is found, and it stores no result.
        stage->ClearTableToLeave();
        return;
    }
    if (CardManager* cards = CardManager::Existing()) cards->CardManagerInit();
}

// What the streak question's choice leads to, in the commit of the choice: the streak given up or kept (its stars
// are already taken), the table cleared and the early result stored.
void UIPopupPause::SettleLeave(int choice) {
    // A choice can arrive here twice, first from onChoice and again from the popup's message. The
    // flag lets the first one through and turns the second into nothing, so the log is not sent
    // again and the table is not cleared again.
    if (_leaveSettled) return;
    _leaveSettled = true;
    // The batch lasts until the function returns, so the streak reset and the table clear both
    // fall within it.
    engine::PlayerPrefs::Batch batch;
    // Sent first, while the streak and the table are still those of the match being left.
    SendGameLog();
    if (choice == UIPopupWinsinarow::kGiveUp) {
        if (AppManager* a = AppManager::Existing()) {
            a->InitWinningStreak();
            a->UserInfoSave();
        }
    }
    ClearTableToLeave();
}

void UIPopupPause::OnClickExit() {
    if (!IsCanTouch()) return;
    AppManager* app = AppManager::Existing();
    const UserPlayData* play = app ? app->UserPlay() : nullptr;
    // No play data counts as no streak: the match is left at once without a question.
    if (!play || play->winningStreak <= 0) {
        engine::PlayerPrefs::Batch batch;
        SendGameLog();
        ClearTableToLeave();
        Reply(kLeave);
        return;
    }
    auto* ask = dynamic_cast<UIPopupWinsinarow*>(UIPopupBase::Push(UIPopupWinsinarow::kTag, true));
    // If the question cannot open, nothing has been logged or cleared yet and the pause menu stays
    // as it was.
    if (!ask) return;
    ShowBanner(false);
    ask->Init(UIPopupWinsinarow::EXITTYPE::EXIT);
    engine::Ref<UIPopupPause> self(this);
    // Settles the leave as soon as the choice is made, without waiting for the question to close.
    // Both handlers hold a Ref, as the pause popup may be gone when they run.
    ask->onChoice = [self](int choice) {
        if (UIPopupPause* pause = self.Get()) pause->SettleLeave(choice);
    };
    ask->onPopupMessage = [self](UIPopupBase* p) {
        // The reply is copied before the pop, because it lives in the popup being popped.
        const int reply = p->popupParam.param;
        UIPopupBase::Pop(p);
        UIPopupPause* pause = self.Get();
        if (!pause) return;
        switch (reply) {
            case UIPopupWinsinarow::kBack:
                pause->ShowBanner(true);
                return;
            case UIPopupWinsinarow::kGiveUp:
                // Has an effect only if onChoice did not settle the leave already.
                pause->SettleLeave(reply);
                // Both choices reply with kLeave; the object tells them apart. It is empty when
                // the streak is given up and holds the kKeep text when it is kept.
                pause->popupParam.obj.reset();
                pause->Reply(kLeave);
                return;
            case UIPopupWinsinarow::kKeep:
                pause->SettleLeave(reply);
                pause->popupParam.obj = std::string(kKeep);
                pause->Reply(kLeave);
                return;
            default:
                return;
        }
    };
}
