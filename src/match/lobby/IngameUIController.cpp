// The overlay's set-up, the lobby switch, the menu fade, the button conditions and the button handlers.
#include "match/lobby/IngameUIController.h"

#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "data/remote/FirebaseDatabaseManager.h"
#include "data/tables/DataManager.h"
#include "data/user/UserWeekendEvent.h"
#include "engine/motion/Animation.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/timing/Time.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/input/UICamera.h"
#include "engine/ui/text/UILabel.h"
#include "framework/core/Culture.h"
#include "framework/popups/UIPopupBase.h"
#include "framework/sound/SoundManager.h"
#include "match/PopupOpeners.h"
#include "match/StageManager.h"
#include "services/FacebookManager.h"

namespace {

// These two theme ids count as event themes: InEventTheme and CheckhalloweenBtn compare the
// current theme with them.
constexpr int kHalloween = 1000;
constexpr int kChristmas = 2000;
// The sale is offered until the player owns both of these decks; see CheckChristmasSale.
constexpr int kSaleDeckA = 12;
constexpr int kSaleDeckB = 25;

void ClickSound() {
    if (SoundManager* sound = SoundManager::Existing()) sound->PlayButtonClick();
}

}  // namespace

IngameUIController* IngameUIController::Find() {
    engine::GameObject* object = engine::GameObject::Find(kPath);
    return object ? object->GetComponent<IngameUIController>() : nullptr;
}

// ---- Buttons ----

void IngameUIController::Button::Show(bool on) const {
    // Switches the inner Obj and leaves root and Container alone, so a button's visibility and its
    // alpha, which sits on Container, can change independently.
    if (obj) obj->SetActive(on);
}

bool IngameUIController::Button::Shown() const {
    // Asks for the state in the hierarchy, so a button under a switched-off parent counts as not
    // shown.
    return obj && obj->activeInHierarchy();
}

void IngameUIController::Button::SetAlpha(float alpha) const {
    if (widget) widget->SetAlpha(alpha);
}

// Expects the layout path/Container/Obj: the fade works on Container, showing and hiding on Obj. A
// missing node leaves its member null, and the Button methods then do nothing.
IngameUIController::Button IngameUIController::BindButton(std::string_view path, std::string_view) {
    Button b;
    const std::string p(path);
    if (engine::Transform* root = BindChild(p)) b.root = &root->gameObject();
    b.widget = Bind<engine::UIWidget>(p + "/Container");
    if (engine::Transform* obj = BindChild(p + "/Container/Obj")) b.obj = &obj->gameObject();
    return b;
}

std::span<const engine::HandlerEntry> IngameUIController::Handlers() const {
    // Static, because the returned span only points at the entries and has to stay valid after the
    // call.
    static const engine::HandlerEntry handlers[] = {
        VT_HANDLER(IngameUIController, OnClickLuckSpin),    VT_HANDLER(IngameUIController, ClickLuckySpin),
        VT_HANDLER(IngameUIController, OnClickResManager),  VT_HANDLER(IngameUIController, OnClickSuperSale),
        VT_HANDLER(IngameUIController, ClickChristmasSale), VT_HANDLER(IngameUIController, ClickWeekendEvent),
        VT_HANDLER(IngameUIController, ClickHalloween),     VT_HANDLER(IngameUIController, OnClickReturnToHome),
        VT_HANDLER(IngameUIController, ClickFbShare),
    };
    return handlers;
}

// ---- Set-up ----

void IngameUIController::IngameUiInit() {
    // The stage is looked up once and kept as a Ref. Stage() gives null if it was not found, which
    // is why the callers test it.
    if (engine::GameObject* stage = engine::GameObject::Find(std::string(StageManager::kObjectName)))
        _stageManager = engine::Ref<StageManager>(stage->GetComponent<StageManager>());
    if (engine::GameObject* root = engine::GameObject::Find("UI Root")) {
        _uiRootObject = root;
        _uiRootComponent = root->GetComponent<engine::UIRoot>();
        if (engine::Transform* camera = root->transform().Find("Camera"))
            _uiCameraComponent = camera->gameObject().GetComponent<engine::UICamera>();
    }
    if (engine::Transform* tap = BindChild("TouchToStart")) _tapToPlay = &tap->gameObject();
    _tapToPlayLabel = Bind<engine::UILabel>("TouchToStart/Label");
    _luckyCard = BindButton("LuckyCard");
    _luckyCardAni = Bind<engine::Animation>("LuckyCard/Container/Obj");
    _luckyLabel = Bind<engine::UILabel>("LuckyCard/Container/Obj/Btn/Label");
    _front = Bind<engine::UITexture>("LuckyCard/Container/Obj/Front");
    _back = Bind<engine::UITexture>("LuckyCard/Container/Obj/Front/Back");
    if (engine::Transform* panel = BindChild("NewGamePanel")) _newGamePanel = &panel->gameObject();
    if (engine::Transform* center = BindChild("MatchCardCenterTr")) _matchCardCenterTr = &center->gameObject();
    _superSale = BindButton("SuperSale");
    _superSaleAni = Bind<engine::Animation>("SuperSale/Container/Obj");
    _superSaleLabel = Bind<engine::UILabel>("SuperSale/Container/Obj/Sprite/Label");
    _fbShare = BindButton("FBShare");
    _christmas = BindButton("Christmas");
    _christmasTime = Bind<engine::UILabel>("Christmas/Container/Obj/Label");
    _christmasSale = BindButton("ChristmasSale");
    _christmasSaleTime = Bind<engine::UILabel>("ChristmasSale/Container/Obj/Label");
    _weekendEvent = BindButton("WeekendEvent");
    _weekendEventTime = Bind<engine::UILabel>("WeekendEvent/Container/Obj/Label");
    _resManager = BindButton("ResManager");
    if (engine::Transform* bg = BindChild("ResManager/Container/Obj/Bg")) _resManagerTimeBg = &bg->gameObject();
    _resManagerTime = Bind<engine::UILabel>("ResManager/Container/Obj/Label");
    _luckySpin = BindButton("LuckySpin");
    _themeChristmas = BindButton("ChristmasGuage");
    _themeChristmasGauge = Bind<engine::UISprite>("ChristmasGuage/Container/Obj/Gauge3");
    // The gift nodes are named by their index, "0" to "4", below Gauge2.
    for (int i = 0; i < 5; ++i)
        _themechristmasGift[i] =
            Bind<engine::UISprite>("ChristmasGuage/Container/Obj/Gauge2/" + std::to_string(i) + "/Gift");
    if (engine::Transform* home = BindChild("ReturnToHome")) {
        _returnToHome = &home->gameObject();
        _returnToHomeWidget = home->gameObject().GetComponent<engine::UIWidget>();
    }
    if (engine::GameObject* black = engine::GameObject::Find("UI Root/BlackOutpanel/ScreenBlackOut"))
        _blackOut = black->GetComponent<engine::UISprite>();
    _isInit = true;
    RefreshChristmasGauge(true, false);
    // No button is anchored to the screen's edges: the lobby's buttons stand in two rows on the felt below the
    // tower (their template places), where the table rests in the lobby and no floor shows; the table is placed
    // from the middle of the screen, and so are they.
}

engine::Transform* IngameUIController::_uiRootTr() const {
    engine::GameObject* root = _uiRootObject.Get();
    return root ? &root->transform() : nullptr;
}

StageManager* IngameUIController::Stage() const {
    return _stageManager.Get();
}

int IngameUIController::ThemeId() const {
    AppManager* app = AppManager::Existing();
    // Without an AppManager the theme is 0, which is not an event theme, so the overlay acts as in
    // the normal restaurant.
    return app ? app->ThemeID() : 0;
}

bool IngameUIController::InEventTheme() const {
    const int theme = ThemeId();
    return theme == kHalloween || theme == kChristmas;
}

// Decides whether the button appears. A free spin counts only while the remote switch allows lucky
// cards, but a card that is already applying counts even when the switch is off.
bool IngameUIController::LuckyCardDue() const {
    AppManager* app = AppManager::Existing();
    const UserLuckyCardData* lucky = app ? app->UserLuckyCard() : nullptr;
    if (!lucky) return false;
    const FirebaseDatabaseManager* remote = FirebaseDatabaseManager::Existing();
    return (lucky->IsLuckySpinFree() && remote && remote->CheckLuckyCardEnable()) || lucky->IsLuckyCardApplying();
}

// Used by the menu fade and looser than LuckyCardDue, as it leaves out the remote switch. It can
// therefore set the alpha of a button that is not shown, which has no visible effect.
bool IngameUIController::LuckyCardOn() const {
    AppManager* app = AppManager::Existing();
    const UserLuckyCardData* lucky = app ? app->UserLuckyCard() : nullptr;
    return lucky && (lucky->IsLuckySpinFree() || lucky->IsLuckyCardApplying());
}

bool IngameUIController::SaleOn() const {
    AppManager* app = AppManager::Existing();
    const UserEventData* event = app ? app->UserEvent() : nullptr;
    // Without event data there is no sale.
    return event && !event->IsEventPackageExpire();
}

// ---- The lobby switch ----

void IngameUIController::SwitchTabToPlay(bool value) {
    // Works out every lobby button anew for the given state. It may be called repeatedly with the
    // same value, so animations and timer tasks below are guarded against starting twice.
    if (_tapToPlay) _tapToPlay->SetActive(value);
    AppManager* app = AppManager::Existing();
    StageManager* stage = Stage();
    // The lucky spin and the restaurant manager appear only while the tower has a next restaurant;
    // without a stage this is false and both stay hidden.
    const bool nextRestaurant = stage && stage->Neighbours().tower->IsExistNextRestaurant();

    if (value && LuckyCardDue()) {
        // Counts the calls since the button was last off. The first one gives 1 and fills the
        // label, shows the button and plays the animation; later ones give 2, 3 and so on and
        // leave the running animation alone. The else branch sets it back to 0, so the next
        // showing animates again.
        if (++_luckyCardAniIndex == 1) {
            SetLuckyLabel();
            _luckyCard.Show(true);
            if (_luckyCardAni) _luckyCardAni->Play();
        }
    } else {
        _luckyCard.Show(false);
        _luckyCardAniIndex = 0;
    }

    // The same counter scheme as for the lucky card. A sale that runs out while the lobby is open
    // also lands here, which hides the button and resets the count.
    if (!value || !SaleOn()) {
        _superSale.Show(false);
        _superSaleAniIndex = 0;
    } else if (++_superSaleAniIndex == 1) {
        SetSuperSale();
        _superSale.Show(true);
        if (_superSaleAni) _superSaleAni->Play();
    }

    if (value && UserWeekendEvent::CheckWeekendEventEnable()) {
        _weekendEvent.Show(true);
        // The countdown goes with the button: started when it is shown, stopped when it is hidden.
        StartWeekendEventTime();
    } else {
        _weekendEvent.Show(false);
        StopWeekendEventTime();
    }

    const UserLuckySpin* spin = app ? app->UserLuckySpin() : nullptr;
    // firstShow must be set as well, so the button stays away until the spin has been introduced
    // to the player's data.
    if (value && nextRestaurant && spin && spin->firstShow) {
        _luckySpin.Show(true);
        SwitchLuckySpin();
    } else {
        _luckySpin.Show(false);
    }

    const UserResManager* manager = app ? app->UserResManager() : nullptr;
    if (value && nextRestaurant && manager && manager->firstShow) {
        _resManager.Show(true);
        SetResManagerTime();
    } else {
        _resManager.Show(false);
    }

    _fbShare.Show(value && CheckFbShareBtn());

    // Inside an event theme the way home and the gauge take the place of the event button; outside
    // it the event button shows only while an event is on offer.
    if (InEventTheme()) {
        if (_returnToHome) _returnToHome->SetActive(value);
        _themeChristmas.Show(value);
        if (value) {
            RefreshChristmasGauge(false, false);
            _christmas.Show(false);
            // A time task that still runs is kept, so repeated calls do not stack up several of
            // them.
            if (!_halloweenTimeCheck.IsRunning()) _halloweenTimeCheck = StartTask(HalloweenTimeProc());
        }
    } else {
        if (_returnToHome) _returnToHome->SetActive(false);
        _themeChristmas.Show(false);
        if (!value) {
            _christmas.Show(false);
        } else if (CheckhalloweenBtn()) {
            _christmas.Show(true);
            if (!_halloweenTimeCheck.IsRunning()) _halloweenTimeCheck = StartTask(HalloweenTimeProc());
        }
    }

    // Two conditions must hold: one of the two decks is still missing, and an event is on offer
    // while the player is outside the event themes.
    _christmasSale.Show(value && CheckChristmasSale() && CheckhalloweenBtn());

    // The tower's theme and zoom buttons stand over the lobby too and go with the rest of it. A lowered table (a
    // finished event tower) has no match to make room for: the way home stays.
    const CardManager* cards = stage ? stage->Cards() : nullptr;
    const bool tableDown = cards && cards->CurrentCardParentPos() == CARD_PARENT_POS::DOWN;
    if (stage) stage->Neighbours().tower->SwitchLobbyButtons(value || tableDown);
}

// ---- The menu fade ----

void IngameUIController::MenuProc(bool value, float speed) {
    StartTask(MenuAlphaProc(value, speed));
}

engine::FrameTask IngameUIController::MenuAlphaProc(bool value, float spd) {
    // The conditions are read once, before the first frame. A sale or event that ends during the
    // fade thus keeps its button in the group until the target alpha is reached.
    const bool lucky = LuckyCardOn();
    const bool sale = SaleOn();
    const bool share = CheckFbShareBtn();
    const bool event = CheckhalloweenBtn();
    const bool weekend = UserWeekendEvent::CheckWeekendEventEnable();
    const bool eventTheme = InEventTheme();
    const float from = value ? 0.f : 1.f, to = value ? 1.f : 0.f;
    float factor = 0;
    for (;;) {
        // speed is in fades per second: 2 takes half a second, 4 a quarter. It must be above 0, or
        // factor never reaches 1 and the task does not end.
        factor += engine::Time::deltaTime() * spd;
        // The last frame mostly overshoots, for example to 1.08; the clamp makes it 1, so that
        // alpha ends exactly on 0 or 1.
        const float t = factor < 0 ? 0 : (factor > 1 ? 1 : factor);
        const float alpha = from + t * (to - from);
        if (_tapToPlayLabel) _tapToPlayLabel->SetAlpha(alpha);
        if (lucky) _luckyCard.SetAlpha(alpha);
        if (sale) _superSale.SetAlpha(alpha);
        if (share) _fbShare.SetAlpha(alpha);
        if (event) _christmasSale.SetAlpha(alpha);
        if (weekend) _weekendEvent.SetAlpha(alpha);
        _luckySpin.SetAlpha(alpha);
        _resManager.SetAlpha(alpha);
        // event cannot be true inside an event theme, because CheckhalloweenBtn rules those themes
        // out, so the two branches never compete for a button.
        if (eventTheme) {
            if (_returnToHomeWidget) _returnToHomeWidget->SetAlpha(alpha);
            _themeChristmas.SetAlpha(alpha);
        } else if (event) {
            _christmas.SetAlpha(alpha);
        }
        // Tested after the alphas are set, so the final value is written before the task ends.
        if (factor >= 1) co_return;
        co_await engine::NextFrame{};
    }
}

// ---- Buttons shown from outside ----

void IngameUIController::OnReturnToHome() {
    if (_returnToHome) _returnToHome->SetActive(true);
}

void IngameUIController::OnResManagerIcon() {
    // Shows the icon without the checks of SwitchTabToPlay; the caller decides that it is due.
    _resManager.Show(true);
    SetResManagerTime();
}

void IngameUIController::OnLuckySpin() {
    SwitchLuckySpin();
}

void IngameUIController::SwitchLuckySpin() {
    AppManager* app = AppManager::Existing();
    const UserLuckySpin* spin = app ? app->UserLuckySpin() : nullptr;
    // Only ever shows the button. When no spin is possible it is left as it is, and hiding it is
    // up to SwitchTabToPlay or CheckExistRes.
    if (spin && spin->IsCanSpin()) _luckySpin.Show(true);
}

bool IngameUIController::CheckhalloweenBtn() const {
    const int theme = ThemeId();
    DataManager* data = DataManager::Existing();
    // True while an event theme is on offer and the player is not already in one; the event
    // button, the sale button and the fade all rest on this.
    return theme != kHalloween && theme != kChristmas && data && data->GetCookThemeCurrentEvent();
}

bool IngameUIController::CheckChristmasSale() const {
    AppManager* app = AppManager::Existing();
    const UserItemData* item = app ? app->UserItem() : nullptr;
    // Owning only one of the decks still leaves the sale open. Missing item data counts as owning
    // neither.
    return !(item && item->IsCardDeckOwn(kSaleDeckA) && item->IsCardDeckOwn(kSaleDeckB));
}

void IngameUIController::CheckChristmasSaleBtn() {
    _christmasSale.Show(CheckChristmasSale() && CheckhalloweenBtn());
}

// The share button needs all of these: not shared before, the menu with id 3 cleared, and a
// Facebook login. Any data that is missing hides it.
bool IngameUIController::CheckFbShareBtn() const {
    AppManager* app = AppManager::Existing();
    const UserSystemData* system = app ? app->UserSystem() : nullptr;
    if (!system || system->fbShare) return false;
    DataManager* data = DataManager::Existing();
    const ExportCookMenu* menu = data ? data->GetCookMenuById(3) : nullptr;
    if (!menu || !menu->isClear) return false;
    const FacebookManager* facebook = FacebookManager::Existing();
    return facebook && facebook->_isFacebookLogedIn();
}

bool IngameUIController::CheckExistRes() {
    StageManager* stage = Stage();
    // A next restaurant means there is nothing to do here. Otherwise, and also without a stage,
    // both buttons that depend on one are hidden.
    if (stage && stage->Neighbours().tower->IsExistNextRestaurant()) return false;
    _luckySpin.Show(false);
    _resManager.Show(false);
    AppManager* app = AppManager::Existing();
    const UserResManager* manager = app ? app->UserResManager() : nullptr;
    // Only a manager hired with stars whose time is still valid leads on to the popup.
    if (!manager || manager->hireKind != RES_MANAGER_HIRE::STAR || !manager->IsValidatePointUpTime()) return false;
    ClickSound();
    // True tells the caller that a popup really opened; a failed opening gives false like the
    // other early ways out.
    return OpenPopup("ui_popup_resmanager") != nullptr;
}

void IngameUIController::SwitchTaptoPlayColor() {
    AppManager* app = AppManager::Existing();
    const DataManager* data = DataManager::Existing();
    const UserItemData* item = app ? app->UserItem() : nullptr;
    // The colour depends on the player's current table, so without the tables or the item data the
    // label keeps the colour it has.
    if (!_tapToPlayLabel || !data || !item) return;
    _tapToPlayLabel->SetColor(data->GetTableColor(static_cast<TABLE_KIND>(item->currentTable), TABLE_COLOR::LOBBYICON));
}

// ---- Button handlers ----

UIPopupBase* IngameUIController::OpenPopup(std::string_view tag, std::function<void(UIPopupBase*)> onClose) {
    return PopOnClose(UIPopupBase::Push(tag, true), std::move(onClose));
}

// Takes over the popup's message callback, so it must be the last to set it. A null popup passes
// through as null, which lets the handlers hand over an opener's result unchecked.
UIPopupBase* IngameUIController::PopOnClose(UIPopupBase* popup, std::function<void(UIPopupBase*)> onClose) {
    if (!popup) return nullptr;
    popup->onPopupMessage = [onClose](UIPopupBase* p) {
        // The popup is popped before onClose runs, and onClose gets nullptr in its place: a
        // callback must not expect to reach the closed popup.
        UIPopupBase::Pop(p);
        if (onClose) onClose(nullptr);
    };
    return popup;
}

// Despite the similar names this opens the lucky cards, while ClickLuckySpin below opens the spin.
void IngameUIController::OnClickLuckSpin() {
    ClickSound();
    PopOnClose(PopupOpeners::Lucky().OpenLuckyCards());
}

void IngameUIController::ClickLuckySpin() {
    PopOnClose(PopupOpeners::Lucky().OpenLuckySpin());
}

void IngameUIController::OnClickResManager() {
    OpenPopup("ui_popup_resmanager");
}

void IngameUIController::OnClickSuperSale() {
    AppManager* app = AppManager::Existing();
    const UserEventData* event = app ? app->UserEvent() : nullptr;
    // With no package running there is no id to open the popup with, so the click does nothing.
    if (!event || event->eventPackage_CurrentId == EVENT_PACKAGE_ID::NONE) return;
    PopOnClose(PopupOpeners::Offers().OpenSuperSale(static_cast<int>(event->eventPackage_CurrentId)));
}

void IngameUIController::ClickChristmasSale() {
    PopOnClose(PopupOpeners::Offers().OpenChristmasSale());
}

void IngameUIController::ClickWeekendEvent() {
    // The popup can stay open longer than the stage lives, so the callback holds a Ref and checks
    // it before asking the lobby queue for new menus.
    engine::Ref<StageManager> stage = _stageManager;
    PopOnClose(PopupOpeners::Missions().OpenWeekendEvent(), [stage](UIPopupBase*) {
        if (StageManager* s = stage.Get()) s->Neighbours().lobbyQueue->CheckNewMenu(*s);
    });
}

void IngameUIController::ClickHalloween() {
    StageManager* stage = Stage();
    DataManager* data = DataManager::Existing();
    const ExportCookTheme* theme = data ? data->GetCookThemeCurrentEvent() : nullptr;
    // CanStart is the gate for both theme switches. It is cleared right after this check, so a
    // second tap during the change is turned away here.
    if (!stage || !stage->CanStart() || !theme) return;
    stage->SetCanStart(false);
    // The event's buttons go at once, without waiting for the tower to finish the change.
    _christmasSale.Show(false);
    _christmas.Show(false);
    _halloweenTimeCheck = {};
    engine::Ref<StageManager> owner(stage);
    // The change reports back through this callback, and the stage handles the status; the Ref
    // covers a stage that is gone by then.
    stage->Neighbours().tower->TowerThemeChange(theme->theme_id, [owner](int status) {
        if (StageManager* s = owner.Get()) s->CallbackThemeChange(status);
    });
}

void IngameUIController::OnClickReturnToHome() {
    StageManager* stage = Stage();
    // Uses the same gate as ClickHalloween, so entering and leaving an event theme cannot overlap.
    if (!stage || !stage->CanStart()) return;
    if (_returnToHome) _returnToHome->SetActive(false);
    _themeChristmas.Show(false);
    stage->SetCanStart(false);
    engine::Ref<StageManager> owner(stage);
    // Theme 0 is the way back from an event theme; the status takes the same path through
    // CallbackThemeChange as on the way in.
    stage->Neighbours().tower->TowerThemeChange(0, [owner](int status) {
        if (StageManager* s = owner.Get()) s->CallbackThemeChange(status);
    });
}
