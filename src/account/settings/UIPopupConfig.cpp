/*
 * Runs the main settings popup. OnAwake binds the widgets and then calls the Check methods, which
 * redraw the controls from the stored options; a click on an option changes it and calls the
 * matching Check again. A button that leads to another popup works in two steps: CloseWithDoor
 * ends this popup with a door number, and OnDestoryPopup reads that number and opens the next
 * popup. The link buttons open a web page and leave this popup where it is.
 */
#include "account/settings/UIPopupConfig.h"

#include <algorithm>
#include <array>
#include <string>

#include "account/settings/SettingsLinks.h"
#include "account/settings/SettingsText.h"
#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "data/app/AppServices.h"
#include "data/user/UserDailyMissionData.h"
#include "data/user/UserOptionData.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/text/UILabel.h"
#include "framework/core/Culture.h"
#include "match/hud/TopUI.h"
#include "match/tutorial/TutorialManager.h"

namespace {
// The ring the language arrows walk, rightwards.
constexpr std::array<AppLanguage, 9> kLanguageRing = {AppLanguage::ENG, AppLanguage::KOR, AppLanguage::JPN,
                                                      AppLanguage::CHI, AppLanguage::TAI, AppLanguage::RUS,
                                                      AppLanguage::SPA, AppLanguage::GER, AppLanguage::TUR};

// The consent region's taller layout, and the other one.
constexpr int kBgHeightConsent = 1050, kBgHeightPlain = 960;
constexpr engine::Vector3 kBgPosConsent{0, 560, 0}, kBgPosPlain{0, 520, 0};
// The coupon button moves down by the same 90 the background grows by (1050 - 960 and 950 - 860),
// so change the heights and these offsets together.
constexpr engine::Vector3 kCouponPosConsent{0, -950, 0}, kCouponPosPlain{0, -860, 0};

// Null while there is no AppManager or it has no options, so callers test the result before
// reading a setting.
UserOptionData* Options() {
    AppManager* app = AppManager::Existing();
    return app ? app->UserOption() : nullptr;
}

void Save() {
    if (AppManager* app = AppManager::Existing()) app->UserInfoSave();
}

// Colours a pair of buttons for a stored choice of 0 or 1; another value leaves both as they are.
void ColourPair(engine::UISprite* left, engine::UISprite* right, int value) {
    if (value != 0 && value != 1) return;
    // Colour index 0 marks the chosen side. A value of 0 gives the left button index 0 and the
    // right one index 1; a value of 1 swaps them.
    if (left) left->SetColor(UIPopupConfig::_soundBtnColor[value == 0 ? 0 : 1]);
    if (right) right->SetColor(UIPopupConfig::_soundBtnColor[value == 1 ? 0 : 1]);
}

// A visit the day's missions count; the record is saved only when one counted it.
void CountVisit(bool moreGames) {
    AppManager* app = AppManager::Existing();
    UserDailyMissionData* daily = app ? app->UserDailyMission() : nullptr;
    if (!daily) return;
    // The two visit counters are the seventh and eighth arguments: a more-games visit passes 1 and
    // 0, a fan-page visit 0 and 1.
    if (daily->UpdateDailyMission3(0, 0, 0, 0, 0, 0, moreGames ? 1 : 0, moreGames ? 0 : 1, 0)) app->UserInfoSave();
}

// The door's popup, by tag; null when this build has none.
UIPopupBase* OpenDoor(std::string_view tag) {
    UIPopupBase* popup = UIPopupBase::Push(tag);
    // A popup that could not be pushed gets no handler, and the null is passed on to
    // OnDestoryPopup, which then brings the settings back.
    if (popup) popup->onPopupMessage = [](UIPopupBase* p) { UIPopupBase::Pop(p); };
    return popup;
}
}  // namespace

AppLanguage UIPopupConfig::NextLanguage(AppLanguage current, bool right) {
    const auto at = std::find(kLanguageRing.begin(), kLanguageRing.end(), current);
    // MoveLanguage compares the result with the current language, so returning it unchanged leaves
    // the option untouched.
    if (at == kLanguageRing.end()) return current;
    const int n = int(kLanguageRing.size());
    const int index = int(at - kLanguageRing.begin());
    // Going left adds n - 1 rather than subtracting 1, which keeps the index from turning negative
    // before the modulo. Left from ENG is (0 + 8) % 9 = 8, TUR; right from TUR is (8 + 1) % 9 = 0,
    // ENG.
    return kLanguageRing[(index + (right ? 1 : n - 1)) % n];
}

std::span<const engine::HandlerEntry> UIPopupConfig::PopupHandlers() const {
    // The table is static because the returned span only points at it; a local array would be gone
    // once the call returned.
    static const engine::HandlerEntry table[] = {
        VT_HANDLER(UIPopupConfig, OnClickLocalNoti),
        VT_HANDLER(UIPopupConfig, OnClickCardPosLeft),
        VT_HANDLER(UIPopupConfig, OnClickCardPosRight),
        VT_HANDLER(UIPopupConfig, OnClickOneCardGameMode),
        VT_HANDLER(UIPopupConfig, OnClickThreeCardGameMode),
        VT_HANDLER(UIPopupConfig, OnClickRightLanguage),
        VT_HANDLER(UIPopupConfig, OnClickLeftLanguage),
        VT_HANDLER(UIPopupConfig, OnClickSave),
        VT_HANDLER(UIPopupConfig, OnClickGdpr),
        VT_HANDLER(UIPopupConfig, OnClickCoupon),
        VT_HANDLER(UIPopupConfig, OnClickSoundConfig),
        VT_HANDLER(UIPopupConfig, OnClickFanPage),
        VT_HANDLER(UIPopupConfig, OnClickQuenmarkGame),
        VT_HANDLER(UIPopupConfig, OnClickReview),
        VT_HANDLER(UIPopupConfig, OnClickDataPrivacyPolicy),
        VT_HANDLER(UIPopupConfig, OnClickClose),
    };
    return table;
}

void UIPopupConfig::OnAwake() {
    // Binding comes before the refreshes below, which read these references. A widget that was not
    // found is skipped there, so a layout without it still opens.
    _bg = Bind<engine::UISprite>("Bg");
    _localNoti = Bind<engine::UISprite>("Bg/LocalNoti");
    _cardPosLeft = Bind<engine::UISprite>("Bg/CardPos/Left");
    _cardPosRight = Bind<engine::UISprite>("Bg/CardPos/Right");
    _gameModeLeft = Bind<engine::UISprite>("Bg/GameMode/Left");
    _gameModeRight = Bind<engine::UISprite>("Bg/GameMode/Right");
    _languageLabel = Bind<engine::UILabel>("Bg/Language/Label");
    _facebookId = Bind<engine::UILabel>("Bg/FacebookId/ID");
    _version = Bind<engine::UILabel>("Bg/Version");
    _dataSaveTr = BindChild("Bg/DataSave");
    _dataSaveSpr = Bind<engine::UISprite>("Bg/DataSave");
    _dataSaveIcon = Bind<engine::UISprite>("Bg/DataSave/icon");
    _gdprBtn = Bind<engine::UISprite>("Bg/GDPR");
    _couponBtn = Bind<engine::UISprite>("Bg/Coupon");
    if (_version) _version->SetText(Format::Text("v{0}", {kVersion}));

    LayoutByConsentRegion();
    CheckCardPos();
    RefreshFacebookId();
    CheckLanguageLabel();
    CheckLocalNoti();
    CheckDataSaveIcon();
    CheckGameModeSpr();
    if (AppManager* app = AppManager::Existing()) app->AutoSyncUserDataProc(false);
}

void UIPopupConfig::LayoutByConsentRegion() {
    AppManager* app = AppManager::Existing();
    // Without an AppManager the plain layout is used and the consent button stays hidden.
    const bool consent = app && app->IsOpenGdpr();
    settings_text::Show(_gdprBtn.Get(), consent);
    if (engine::UISprite* bg = _bg.Get()) {
        bg->SetHeight(consent ? kBgHeightConsent : kBgHeightPlain);
        bg->transform().SetLocalPosition(consent ? kBgPosConsent : kBgPosPlain);
    }
    if (engine::UISprite* coupon = _couponBtn.Get()) {
        coupon->transform().SetLocalPosition(consent ? kCouponPosConsent : kCouponPosPlain);
        coupon->gameObject().SetActive(true);
    }
}

// ---- Refreshes ----

void UIPopupConfig::CheckCardPos() {
    if (const UserOptionData* option = Options())
        ColourPair(_cardPosLeft.Get(), _cardPosRight.Get(), static_cast<int>(option->card_pos));
}

void UIPopupConfig::CheckGameModeSpr() {
    if (const UserOptionData* option = Options())
        ColourPair(_gameModeLeft.Get(), _gameModeRight.Get(), static_cast<int>(option->game_mode));
}

void UIPopupConfig::CheckLocalNoti() {
    const UserOptionData* option = Options();
    if (_localNoti && option) _localNoti->SetColor(_soundBtnColor[option->isLocalNotiOn ? 0 : 1]);
}

void UIPopupConfig::CheckLanguageLabel() {
    if (_languageLabel) _languageLabel->SetText(settings_text::Text("language"));
}

void UIPopupConfig::CheckDataSaveIcon() {
    engine::UISprite* icon = _dataSaveIcon.Get();
    if (!icon) return;
    // The old blink is stopped and full opacity restored first. Otherwise a second call would lose
    // the handle of a running endless tween, or leave the icon at whatever alpha the fade had
    // reached.
    _dataSaveBlink.Kill();
    icon->SetAlpha(1);
    const UserOptionData* option = Options();
    if (option && option->autoSync) {
        icon->SetSpriteName("icon_noti_on");
        // Loops back and forth without end, on unscaled time so that a paused game does not freeze
        // it. It never finishes by itself, so OnDestoryPopup has to kill it.
        _dataSaveBlink = engine::Tweens::Fade(icon, 0.25f, 1)
                             .SetEase(engine::Ease::InQuad)
                             .SetLoops(-1, engine::LoopType::Yoyo)
                             .SetUnscaledTime();
    } else {
        icon->SetSpriteName("icon_noti_off");
    }
}

void UIPopupConfig::RefreshFacebookId() {
    if (!_facebookId) return;
    const ISignInServices& social = AppServices::SignIn();
    // Signed out, the label is emptied, so an earlier id does not stay on show.
    _facebookId->SetText(social.IsFacebookLogedIn() ? Format::Text("{0}", {social.FacebookUserId()}) : "");
}

// ---- Options ----

void UIPopupConfig::OnClickLocalNoti() {
    AppManager* app = AppManager::Existing();
    const UserOptionData* option = Options();
    if (!app || !option) return;
    // The new state is the opposite of the stored one. CheckLocalNoti then reads the option again,
    // so the button shows what was stored and not what was asked for.
    app->SetLocalNoti(!option->isLocalNotiOn);
    app->UserInfoSave();
    CheckLocalNoti();
}

void UIPopupConfig::SetCardPosChoice(int pos) {
    AppManager* app = AppManager::Existing();
    const UserOptionData* option = Options();
    // A tap on the side already in use changes and saves nothing and only redraws the pair.
    if (app && option && static_cast<int>(option->card_pos) != pos) {
        app->SetCardPos(static_cast<CardPos>(pos));
        // SwitchCardPos takes no argument, so it runs after SetCardPos has set the new side.
        // Outside a match there may be no CardManager, and then the option alone changes.
        if (CardManager* cards = CardManager::Existing()) cards->SwitchCardPos();
        app->UserInfoSave();
    }
    CheckCardPos();
}

void UIPopupConfig::OnClickCardPosLeft() {
    SetCardPosChoice(static_cast<int>(CardPos::Left));
}

void UIPopupConfig::OnClickCardPosRight() {
    SetCardPosChoice(static_cast<int>(CardPos::Right));
}

void UIPopupConfig::SetGameModeChoice(int mode) {
    AppManager* app = AppManager::Existing();
    const UserOptionData* option = Options();
    // The same pattern as SetCardPosChoice, but without a call to CardManager: the draw mode is
    // meant for the next match, so the cards on the table are left alone.
    if (app && option && static_cast<int>(option->game_mode) != mode) {
        app->SwitchGameMode(static_cast<GameMode>(mode));
        app->UserInfoSave();
    }
    CheckGameModeSpr();
}

void UIPopupConfig::OnClickOneCardGameMode() {
    SetGameModeChoice(static_cast<int>(GameMode::One));
}

void UIPopupConfig::OnClickThreeCardGameMode() {
    SetGameModeChoice(static_cast<int>(GameMode::Three));
}

void UIPopupConfig::MoveLanguage(bool right) {
    if (UserOptionData* option = Options()) {
        const AppLanguage next = NextLanguage(option->language, right);
        if (next != option->language) {
            // Kept in memory only: the close button's save, or any later one, writes it.
            option->language = next;
            // The stored option and the app-wide language change together, and before
            // CheckLanguageLabel below, which looks its text up again.
            AppManager::SetLanguage(next);
        }
    }
    CheckLanguageLabel();
    // The counters' digit groups follow the new culture.
    if (TopUI* top = TopUI::Instance()) {
        top->InitStar();
        top->InitCoin();
        top->InitBlueStar();
    }
}

void UIPopupConfig::OnClickRightLanguage() {
    MoveLanguage(true);
}

void UIPopupConfig::OnClickLeftLanguage() {
    MoveLanguage(false);
}

// ---- Doors and links ----

void UIPopupConfig::CloseWithDoor(Door door) {
    // The Custom message tells OnDestoryPopup that a door was chosen, and the door number travels
    // with it as the parameter. Nothing is opened here.
    OnMessageParam(UIPopupMsg::Custom, door);
}

void UIPopupConfig::OnClickSave() {
    CloseWithDoor(kDataSave);
}

void UIPopupConfig::OnClickGdpr() {
    CloseWithDoor(kGdpr);
}

void UIPopupConfig::OnClickCoupon() {
    CloseWithDoor(kCoupon);
}

void UIPopupConfig::OnClickSoundConfig() {
    CloseWithDoor(kSoundConfig);
}

void UIPopupConfig::OnClickFanPage() {
    // Counted ahead of the opening and whatever its outcome, so the mission does not depend on the
    // browser.
    CountVisit(false);
    settings_links::OpenOrTell(settings_links::FanPage());
}

void UIPopupConfig::OnClickQuenmarkGame() {
    CountVisit(true);
    settings_links::OpenOrTell(settings_links::MoreGames());
}

void UIPopupConfig::OnClickReview() {
    if (AppManager* app = AppManager::Existing()) {
        // Recorded and saved before the player leaves for the store page, so the save does not
        // depend on the game being returned to.
        app->SetReviewCoplete();
        app->UserInfoSave();
    }
    settings_links::OpenOrTell(settings_links::StorePage());
}

void UIPopupConfig::OnClickDataPrivacyPolicy() {
    OpenDataPrivacyPolicy();
}

void UIPopupConfig::OpenDataPrivacyPolicy() {
    settings_links::OpenOrTell(settings_links::PrivacyPolicy());
}

UIPopupBase* UIPopupConfig::OpenPlatformDataSync() {
    const AppManager* app = AppManager::Existing();
    const TutorialManager* tutorial = TutorialManager::Existing();
    const bool tutorialOn = tutorial && tutorial->_isTutorialOn;
    // Two conditions must hold for the data-sync popup: a linked platform in use and no tutorial
    // running. During the tutorial even a linked player gets the account-link popup, whose switch
    // is the second target that settings_room registers for the backup tour.
    return OpenDoor(app && app->IsDataSyncPlatformUsed() && !tutorialOn ? "ui_popup_datasync" : "ui_popup_platform");
}

UIPopupBase* UIPopupConfig::OpenGdpr() {
    return OpenDoor("ui_popup_datapolicy");
}

UIPopupBase* UIPopupConfig::OpenCoupon() {
    return OpenDoor("ui_popup_coupon");
}

UIPopupBase* UIPopupConfig::OpenSoundConfig() {
    return OpenDoor("ui_popup_soundconfig");
}

void UIPopupConfig::OnClickClose() {
    // Saving comes first, because the message below leads to this popup being popped. Sending
    // Cancel and not Custom makes OnDestoryPopup return early without opening a door.
    Save();
    OnMessageParam(UIPopupMsg::Cancel, 0);
}

void UIPopupConfig::OnDestoryPopup() {
    // Killed ahead of the early return, so it happens on each kind of close: the endless blink
    // works on an icon that goes away with this popup.
    _dataSaveBlink.Kill();
    if (popupParam.msg != UIPopupMsg::Custom) return;
    UIPopupBase* opened = nullptr;
    // The next popup is opened here and not in the click handlers, so that it does not appear on
    // top of a settings popup that is still closing.
    switch (popupParam.param) {
        case kDataSave:
            opened = OpenPlatformDataSync();
            break;
        case kGdpr:
            opened = OpenGdpr();
            break;
        case kCoupon:
            opened = OpenCoupon();
            break;
        case kSoundConfig:
            opened = OpenSoundConfig();
            break;
        // A number that is no door opens nothing and also skips the reopening below.
        default:
            return;
    }
    // A door whose popup this build lacks brings the settings back rather than leaving the player nowhere.
    if (!opened) {
        if (UIPopupBase* again = UIPopupBase::Push(kTag))
            again->onPopupMessage = [](UIPopupBase* p) { UIPopupBase::Pop(p); };
    }
}
