/*
 * Plays through the tower, lobby and match screens by tapping their buttons: a step waits with
 * RunUntil for its screen to be ready, taps, and usually waits for the effect. When a wait runs
 * out of frames the method returns false and tries nothing further. TapObject fails quietly, while
 * taps through TestWorld also fail the test when the object is missing or covered. Popups get 30
 * frames to open before their buttons are tapped.
 */
#include "TowerDriver.h"

#include "Screenshot.h"
#include "WonMatch.h"
#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "data/user/UserPlayData.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/input/UICollider.h"
#include "engine/ui/input/UIInput.h"
#include "framework/popups/UIPopupBase.h"
#include "match/StageManager.h"
#include "match/lobby/popups/UIPopupPause.h"
#include "match/tutorial/TutorialManager.h"
#include "tower/MenuPurchase.h"
#include "tower/UIPopupCookMenuInfo.h"
#include "tower/UIVellotide.h"

namespace test {

UIVellotide* TowerDriver::Tower() {
    return UIVellotide::Instance();
}

UIPopupCookMenuInfo* TowerDriver::MenuInfoPopup() {
    // Null both when no popup has the tag and when the one that has it is of another type.
    return dynamic_cast<UIPopupCookMenuInfo*>(UIPopupBase::GetPopupTagName("ui_popup_cookmenuinfo"));
}

bool TowerDriver::TapObject(engine::GameObject* object) {
    if (!object) return false;
    // Covering is not checked here: true means that a touch was sent, not that the object took it.
    auto at = engine::UIInput::ScreenPointOf(*object);
    if (!at) return false;
    world().TouchDown(*at);
    world().RunFrames(1);
    world().TouchUp(*at);
    world().RunFrames(1);
    return true;
}

bool TowerDriver::TapObject(const std::string& path) {
    return TapObject(engine::GameObject::Find(path));
}

bool TowerDriver::TapMenuPanelButton() {
    MenuPurchase* m = MenuPurchase::Existing();
    // Both panels share CanBtnClick, so the shown panel is tested as well. 600 frames are 12
    // seconds at the default frame time.
    if (!m || !world().RunUntil([m] { return m->CanBtnClick() && m->IsMenuPanelShown(); }, 600)) return false;
    world().RunFrames(20);  // the button's slide-in
    return TapObject("UI Root/MenuPurchase/Menu/BtnObj/Btn") && ConfirmClearReward();
}

bool TowerDriver::TapRestaurantPanelButton() {
    MenuPurchase* m = MenuPurchase::Existing();
    if (!m || !world().RunUntil([m] { return m->CanBtnClick() && m->IsRestaurantPanelShown(); }, 900)) return false;
    return TapObject("UI Root/MenuPurchase/restaurant/BtnObj/Btn") && ConfirmClearReward();
}

bool TowerDriver::ConfirmClearReward() {
    // A cleared menu or restaurant shows its reward in the gift popup right after its panel's button.
    world().RunFrames(2);
    UIPopupBase* gift = UIPopupBase::GetPopupTagName(kGiftTag);
    // Not every panel button is followed by a reward, so no gift counts as success.
    if (!gift) return true;
    world().RunFrames(30);  // its opening
    engine::Transform* button = gift->transform().Find("Bg/RewardBtn");
    // A missing button reaches TapObject as null and answers false.
    return TapObject(button ? &button->gameObject() : nullptr) &&
           world().RunUntil([] { return UIPopupBase::GetPopupTagName(kGiftTag) == nullptr; }, 100);
}

bool TowerDriver::LeaveMatchByPause() {
    if (!world().Tap("UI Root/TopPanel/Pause")) return false;
    if (!world().RunUntil([] { return UIPopupBase::GetPopupTagName(UIPopupPause::kTag) != nullptr; }, 50)) return false;
    world().RunFrames(30);  // its opening
    // Looked up again, as the popup may have closed during those frames.
    UIPopupBase* pause = UIPopupBase::GetPopupTagName(UIPopupPause::kTag);
    return pause && world().Tap(pause->gameObject().Path() + "/Bg/btn_exit") &&
           world().RunUntil([] { return GameLaunch::InState(GAME_STATUS::LOBBY); }, 600);
}

bool TowerDriver::SkipTutorial() {
    TutorialManager* tutorial = TutorialManager::Existing();
    engine::Transform* skip = tutorial ? tutorial->transform().Find("Popup/Bubble/Skip") : nullptr;
    if (!skip) return false;
    // Held by Ref and tested in each frame, since the button may be destroyed while the frames
    // run.
    engine::Ref<engine::GameObject> button(&skip->gameObject());
    // The skip button comes up once the chef's first words are out.
    if (!world().RunUntil([button] { return button && button->activeInHierarchy(); }, 600)) return false;
    world().RunFrames(2);
    if (!TapObject(button.Get())) return false;
    if (!world().RunUntil([] { return UIPopupBase::CurrentPopup() != nullptr; }, 60)) return false;
    world().RunFrames(30);  // its opening
    UIPopupBase* question = UIPopupBase::CurrentPopup();
    engine::Transform* ok = question ? question->transform().Find("btn_ok") : nullptr;
    if (!TapObject(ok ? &ok->gameObject() : nullptr)) return false;
    engine::Ref<TutorialManager> ref(tutorial);
    // Done only when the tutorial's flag is off and the question has closed too; a tutorial that
    // is gone by then does not count, and the wait runs out.
    return world().RunUntil([ref] { return ref && !ref->_isTutorialOn && UIPopupBase::PopupCount() == 0; }, 120);
}

bool TowerDriver::StartMatchByTap() {
    constexpr const char* kPrompt = "UI Root/IngameUI/TouchToStart";
    StageManager* stage = GameLaunch::Stage();
    if (!stage) return false;
    engine::Ref<StageManager> ref(stage);
    // The condition also acts: in each frame with a popup on top that uses the back key it sends
    // one Back, so stacked popups close one after another. A popup that does not use the key is
    // waited out.
    const bool ready = world().RunUntil(
        [this, ref] {
            // The lobby's popups first: the player closes them with the back key.
            if (UIPopupBase* top = UIPopupBase::CurrentPopup(); top && top->isKeyBackUsed) world().Back();
            engine::GameObject* prompt = engine::GameObject::Find(kPrompt);
            auto* collider = prompt ? prompt->GetComponent<engine::UICollider>() : nullptr;
            return ref && ref->CanStart() && collider && prompt->activeInHierarchy() && collider->enabled() &&
                   UIPopupBase::PopupCount() == 0;
        },
        3000);
    if (!ready || !world().Tap(kPrompt)) return false;
    return world().RunUntil(
        [ref] {
            CardManager* cards = ref ? ref->Cards() : nullptr;
            // The gameplay status alone is not enough: the deal is over once the cards have
            // stopped processing too.
            return cards && ref->GetGameStatus() == GAME_STATUS::GAMEPLAY && !cards->_isCardProcessing;
        },
        1500);
}

bool TowerDriver::WinMatchThroughResult() {
    StageManager* stage = GameLaunch::Stage();
    CardManager* cards = stage ? stage->Cards() : nullptr;
    if (!cards || !GameLaunch::InState(GAME_STATUS::GAMEPLAY)) return false;
    world().RunFrames(5);
    WinNow(*cards);
    // A fatal assertion inside WinNow would only return from WinNow, so the failure has to be
    // asked for here.
    if (::testing::Test::HasFatalFailure()) return false;
    constexpr const char* kOk = "UI Root/UIResult/UIObject/OkBtn";
    // The celebration plays out and hands over to the result screen, whose OK takes touches once it has counted.
    const bool counted = world().RunUntil(
        [] {
            engine::GameObject* ok = engine::GameObject::Find(kOk);
            auto* collider = ok ? ok->GetComponent<engine::UICollider>() : nullptr;
            return ok && ok->activeInHierarchy() && collider && collider->enabled();
        },
        6000);
    if (!counted) return false;
    world().RunFrames(10);
    // Leaving the result status is the sign that OK was taken; whichever status follows is
    // accepted.
    return world().Tap(kOk) && world().RunUntil([] { return !GameLaunch::InState(GAME_STATUS::RESULT); }, 600);
}

bool TowerDriver::BuyNextMenuThroughForcedPurchase(const std::function<void()>& whileCooking) {
    if (!world().RunUntil([] { return MenuInfoPopup() != nullptr; }, 600)) return false;
    UIPopupCookMenuInfo* popup = MenuInfoPopup();
    // A menu popup that is not up for a forced purchase ends the step here, before its OK is
    // tapped.
    if (!popup->ForceMenuBuy()) return false;
    world().RunFrames(30);  // its opening
    engine::Transform* ok = popup->transform().Find("btn_ok");
    if (!TapObject(ok ? &ok->gameObject() : nullptr)) return false;
    if (whileCooking) whileCooking();
    // The chef cooks; then the cancel button comes back and closes the popup.
    engine::Ref<UIPopupCookMenuInfo> ref(popup);
    // The back key coming into use marks the end of the cooking. The Ref also shows that the popup
    // still exists, so the raw pointer can be used again below.
    if (!world().RunUntil([ref] { return ref && ref->isKeyBackUsed; }, 600)) return false;
    engine::Transform* cancel = popup->transform().Find("btn_cancel");
    if (!TapObject(cancel ? &cancel->gameObject() : nullptr)) return false;
    return world().RunUntil([] { return MenuInfoPopup() == nullptr; }, 300);
}

bool TowerDriver::PassFirstRestaurantOpening() {
    MenuPurchase* m = MenuPurchase::Existing();
    // A lobby that does not show the first opening runs out the 900 frames, 18 seconds at the
    // default frame time, and answers false.
    if (!m || !world().RunUntil([m] { return m->IsAppInstallFirstOpen() && m->CanBtnClick(); }, 900)) return false;
    return TapRestaurantPanelButton();
}

void TowerDriver::Screenshot(const std::string& name) {
    SaveScreenshot(world(), name);
}

}  // namespace test
