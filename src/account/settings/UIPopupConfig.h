#pragma once
#include <span>
#include <string_view>

#include "data/tables/TableEnums.h"
#include "engine/motion/Tween.h"
#include "engine/objects/Ref.h"
#include "engine/system/Math.h"
#include "framework/popups/UIPopupBase.h"

namespace engine {
class Transform;
class UILabel;
class UISprite;
}  // namespace engine

// The settings popup ("ui_popup_config"): notifications, the side of the stock and foundations, the draw mode of
// the next match, the language, the build version and the social-network id, the links out, and the doors to the
// data-save, data-policy, coupon and sound popups. A door closes it with Custom and the door's number; the
// chosen popup opens once this one is gone, and brings a fresh settings popup back when it closes.
class UIPopupConfig : public UIPopupBase {
public:
    static constexpr std::string_view kTag = "ui_popup_config";
    static constexpr std::string_view kVersion = "1.4.8";
    // Index 0 for the chosen or switched-on button, 1 for the other one or switched off.
    static constexpr engine::Color _soundBtnColor[2] = {{0.65f, 0.843f, 0.007f, 1}, {0.211f, 0.211f, 0.211f, 1}};
    // The doors, as the Custom parameter a door closes with.
    enum Door : int { kDataSave = 1, kGdpr = 2, kCoupon = 3, kSoundConfig = 4 };

    // The next or previous language of the ring the arrows walk; a language outside it stays as it is.
    static AppLanguage NextLanguage(AppLanguage current, bool right);

    void OnClickLocalNoti();
    void OnClickCardPosLeft();
    void OnClickCardPosRight();
    void OnClickOneCardGameMode();
    void OnClickThreeCardGameMode();
    void OnClickRightLanguage();
    void OnClickLeftLanguage();
    void OnClickSave();
    void OnClickGdpr();
    void OnClickCoupon();
    void OnClickSoundConfig();
    void OnClickFanPage();
    void OnClickQuenmarkGame();
    void OnClickReview();
    void OnClickDataPrivacyPolicy();
    void OnClickClose();

    // The doors, each opening its popup with a close handler that only removes it; null when this build lacks it.
    // The data save leads to the data sync while a linked account is signed in and no tutorial runs, else to the
    // account link.
    UIPopupBase* OpenPlatformDataSync();
    UIPopupBase* OpenGdpr();
    UIPopupBase* OpenCoupon();
    UIPopupBase* OpenSoundConfig();
    // The privacy-policy page of the maker's web site.
    void OpenDataPrivacyPolicy();

    void CheckCardPos();
    void CheckGameModeSpr();
    void CheckLocalNoti();
    void CheckLanguageLabel();
    void CheckDataSaveIcon();
    void RefreshFacebookId();

    void OnAwake() override;
    void OnDestoryPopup() override;

    // The backup tour's target.
    engine::Transform* _dataSaveTr = nullptr;
    engine::Ref<engine::UISprite> _dataSaveSpr;

protected:
    std::span<const engine::HandlerEntry> PopupHandlers() const override;

private:
    void SetCardPosChoice(int pos);
    void SetGameModeChoice(int mode);
    void MoveLanguage(bool right);
    void CloseWithDoor(Door door);
    void LayoutByConsentRegion();

    engine::Ref<engine::UISprite> _bg, _localNoti, _cardPosLeft, _cardPosRight, _gameModeLeft, _gameModeRight;
    engine::Ref<engine::UISprite> _gdprBtn, _couponBtn, _dataSaveIcon;
    engine::Ref<engine::UILabel> _languageLabel, _facebookId, _version;
    engine::TweenHandle _dataSaveBlink;
};
