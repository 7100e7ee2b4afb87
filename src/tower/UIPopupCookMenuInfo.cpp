/*
 * Shows a store's menus as a horizontal strip and, in forced mode, sells the selected one. The
 * caller hands over store and index before the popup starts; starting builds the strip items, and
 * from then on one index drives the strip's position, the labels and the buttons. A purchase
 * changes and saves coins and records first, then lets the strip item play the chef's show, whose
 * end hands control back to the popup. Sharing runs beside this: a card is drawn, captured, passed
 * to the app and destroyed when the result arrives.
 */
#include "tower/UIPopupCookMenuInfo.h"

#include <algorithm>
#include <string>

#include "data/app/AppManager.h"
#include "data/tables/DataManager.h"
#include "data/tables/ExportCookRecords.h"
#include "data/user/UserCookData.h"
#include "engine/motion/Animation.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Resources.h"
#include "engine/objects/Template.h"
#include "engine/objects/Transform.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/input/UIInput.h"
#include "engine/ui/text/UILabel.h"
#include "framework/core/Culture.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UIButtonEvent.h"
#include "match/StageManager.h"
#include "services/AppsFlyerManager.h"
#include "tower/OwedClearRewards.h"
#include "tower/UICookMenuCapture.h"
#include "tower/UIVellotide.h"

namespace {
constexpr float kItemSpacing = 300;  // interface pixels between two menus of the strip
constexpr engine::Color kGreen{85 / 255.f, 211 / 255.f, 168 / 255.f, 1};
constexpr engine::Color kDarkGreen{36 / 255.f, 172 / 255.f, 126 / 255.f, 1};
constexpr engine::Color kYellow{254 / 255.f, 227 / 255.f, 0, 1};
constexpr engine::Color kOrange{244 / 255.f, 121 / 255.f, 3 / 255.f, 1};
// The dish waiting for the chef: in grey, a little dimmed, until it is cooked.
constexpr engine::Color kUncooked{0.8f, 0.8f, 0.8f, 1};
constexpr engine::Vector3 kCapturePos{-1920, 0, 0};  // the share card's place, out of sight beside the popup

// Falls back to the key itself when no DataManager exists, so a label shows the raw key rather
// than nothing.
std::string GameText(std::string_view key) {
    DataManager* data = DataManager::Existing();
    return data ? data->GetGameText(key) : std::string(key);
}

// Strip items and popup both judge what can be bought by this number, so an uncooked dish and an
// active buy button agree. Without an AppManager it is 0.
int AppCoins() {
    AppManager* app = AppManager::Existing();
    return app ? app->GetCoinTheme() : 0;
}

// Accepts null, so callers can pass a reference whose child the template lacks.
void Show(engine::Component* c, bool on) {
    if (c) c->gameObject().SetActive(on);
}
}  // namespace

// ---- Items ----

void UIPopupCookMenuItem::Awake() {
    ui_menu = Bind<engine::UITexture>("ui_menu");
    if (ui_menu) menu_animator = ui_menu->gameObject().GetComponent<engine::Animator>();
    ui_new = Bind<engine::UISprite>("ui_new");
    ui_lock = Bind<engine::UISprite>("ui_lock");
    if (engine::Transform* t = transform().Find("ui_menu/ui_effect")) {
        ui_effect = &t->gameObject();
        // Stays off until ChefTask switches it on for the finished dish.
        t->gameObject().SetActive(false);
    }
    if (engine::Transform* t = transform().Find("ui_chef")) {
        ui_chef = &t->gameObject();
        chef_animator = t->gameObject().GetComponent<engine::Animator>();
        std::vector<engine::UISprite*> sprites;
        // The last argument includes inactive sprites, so hidden parts of the chef are raised too.
        t->gameObject().GetComponentsInChildren<engine::UISprite>(sprites, true);
        // The same 10 for each sprite keeps the chef's own layering: depths 1 and 3 become 11 and
        // 13, still in that order.
        for (engine::UISprite* s : sprites) s->SetDepth(s->depth() + 10);
    }
    if (engine::Transform* dots = transform().Find("dot")) {
        std::vector<engine::UISprite*> sprites;
        dots->gameObject().GetComponentsInChildren<engine::UISprite>(sprites, true);
        // The order found here is the order in which DotTask lights the dots.
        for (engine::UISprite* s : sprites) ui_dot_list.emplace_back(s);
    }
}

// is_clear_prev freezes whether the menu was already bought when the item was set up. RefreshUI
// compares it with the live isClear, so only a menu bought while the popup is open gets the new
// mark; setting the same menu again after its purchase would lose that mark.
void UIPopupCookMenuItem::SetMenuState(ExportCookMenu* menu) {
    cookMenuData = menu;
    is_clear_prev = menu && menu->isClear;
}

bool UIPopupCookMenuItem::ChefShown() const {
    return ui_chef && ui_chef->activeSelf();
}

bool UIPopupCookMenuItem::LockShown() const {
    return ui_lock && ui_lock->gameObject().activeSelf();
}

bool UIPopupCookMenuItem::PictureShown() const {
    return ui_menu && ui_menu->gameObject().activeSelf();
}

// Puts the item into a resting state read from the record: a bought menu shows its dish, an
// unlocked and affordable one shows it in grey, the others show the lock. It does nothing until
// SetMenuState has given it a menu. It also ends a running chef show, so it must not be called on
// the item being cooked.
void UIPopupCookMenuItem::RefreshUI() {
    if (!cookMenuData || !ui_menu) return;
    ui_menu->SetTexture("Tower/Menu/" + cookMenuData->res_detail + ".png");
    ui_menu->MakePixelPerfect();
    // Undoes the grey and the tint of an earlier uncooked state; the bought branch below relies on
    // it and sets only the alpha.
    ui_menu->GrayScale(false);
    ui_menu->SetColor(engine::Color::White());
    // At rest the animators are off, so that they cannot write over the colour and alpha set here.
    // ChefTask enables them again.
    if (menu_animator) menu_animator->SetEnabled(false);
    if (chef_animator) chef_animator->SetEnabled(false);
    // The dot task has to stop before the dots are hidden, or its next step would show some of
    // them again.
    dotRoutine.Stop();
    doChefRoutine.Stop();
    for (auto& dot : ui_dot_list) Show(dot.Get(), false);
    if (ui_chef) ui_chef->SetActive(false);
    if (cookMenuData->isClear) {
        Show(ui_new.Get(), !is_clear_prev);
        Show(ui_lock.Get(), false);
        ui_menu->gameObject().SetActive(true);
        ui_menu->SetAlpha(1);
        return;
    }
    Show(ui_new.Get(), false);
    const bool unlocked = cookMenuData->IsUnlock();
    if (unlocked && cookMenuData->Affordable(AppCoins())) {
        // The menu the coins buy now (the forced purchase sells it): its dish waits uncooked for the chef rather
        // than behind a lock, which would read as a menu that cannot be had.
        Show(ui_lock.Get(), false);
        ui_menu->GrayScale(true);
        ui_menu->SetColor(kUncooked);
        ui_menu->gameObject().SetActive(true);
        return;
    }
    ui_menu->gameObject().SetActive(false);
    Show(ui_lock.Get(), true);
    // Moving dots mean that only coins are missing; a menu not yet unlocked keeps a plain lock. An
    // item that is inactive in the hierarchy starts no task, as with the items forced mode hides.
    if (gameObject().activeInHierarchy() && unlocked) dotRoutine = StartTask(DotTask());
}

// Lights one dot more at each step and then none: three dots give 0, 1, 2, 3, 0. The added 1 makes
// room for the step with all dots lit and keeps the divisor at 1 when the list is empty. The loop
// has no end of its own and runs until it is stopped.
engine::FrameTask UIPopupCookMenuItem::DotTask() {
    for (int n = 0;; n = (n + 1) % int(ui_dot_list.size() + 1)) {
        for (size_t i = 0; i < ui_dot_list.size(); ++i) Show(ui_dot_list[i].Get(), int(i) < n);
        co_await engine::WaitSeconds{preparing_time};
    }
}

void UIPopupCookMenuItem::DoBuyChefAniamtion(std::function<void()> onDone) {
    // Ends the dots as well as a chef show still running. The onDone of a show stopped this way is
    // not called.
    StopAllTasks();
    doChefRoutine = StartTask(ChefTask(std::move(onDone)));
}

// The chef comes in, leaves, and then the dish appears in colour with its mark, effect and sound;
// onDone comes last. References are tested again after each wait, since the objects can be
// destroyed in the meantime.
engine::FrameTask UIPopupCookMenuItem::ChefTask(std::function<void()> onDone) {
    if (ui_chef) ui_chef->SetActive(true);
    Show(ui_lock.Get(), false);
    if (engine::Animator* chef = chef_animator.Get()) {
        chef->SetEnabled(true);
        chef->Play("Haha_in");
    }
    co_await engine::WaitSeconds{1.0f};
    if (engine::Animator* chef = chef_animator.Get()) chef->Play("Haha_Out");
    // The frame in between lets the animator enter Haha_Out, so that the length read next is that
    // of the exit and not of the state before it. Without an animator the wait is 0.
    co_await engine::NextFrame{};
    co_await engine::WaitSeconds{chef_animator ? chef_animator->CurrentStateLength() : 0.0f};
    if (ui_chef) ui_chef->SetActive(false);
    if (ui_menu) {
        if (engine::Animator* food = menu_animator.Get()) {
            food->SetEnabled(true);
            food->Play("Food_in", 0);
        }
        ui_menu->GrayScale(false);
        ui_menu->SetColor(engine::Color::White());
    }
    // The final state is set by hand and not through RefreshUI, which would switch off the Food_in
    // animation just started.
    Show(ui_new.Get(), true);
    if (ui_menu) {
        ui_menu->gameObject().SetActive(true);
        ui_menu->SetAlpha(1);
    }
    if (ui_effect) ui_effect->SetActive(true);
    if (SoundManager* sound = SoundManager::Existing()) sound->PlayEFT(SoundClip::STAR_INSERT, 1);
    if (onDone) onDone();
}

// ---- The popup ----

std::span<const engine::HandlerEntry> UIPopupCookMenuInfo::PopupHandlers() const {
    // Static, because the returned span only points at the table and must stay valid after the
    // call.
    static const engine::HandlerEntry table[] = {
        VT_HANDLER(UIPopupCookMenuInfo, OnClickOk),         VT_HANDLER(UIPopupCookMenuInfo, OnClickCancel),
        VT_HANDLER(UIPopupCookMenuInfo, OnClickBtnLeft),    VT_HANDLER(UIPopupCookMenuInfo, OnClickBtnRight),
        VT_HANDLER(UIPopupCookMenuInfo, OnClickBtnShare01), VT_HANDLER(UIPopupCookMenuInfo, OnClickBtnShare02),
        VT_HANDLER(UIPopupCookMenuInfo, OnClickBtnShare03),
    };
    return table;
}

void UIPopupCookMenuInfo::OnAwake() {
    ui_count = Bind<engine::UILabel>("ui_count");
    ui_name = Bind<engine::UILabel>("ui_name");
    ui_price = Bind<engine::UILabel>("btn_ok/ui_price");
    ui_sale = Bind<engine::UILabel>("btn_ok/ui_sale");
    ui_text_menu = Bind<engine::UILabel>("ui_text_menu");
    ui_text_info = Bind<engine::UILabel>("ui_text_info");
    ui_title = Bind<engine::UILabel>("ui_title");
    btn_left = Bind<engine::UISprite>("ui_content/btn_left");
    btn_right = Bind<engine::UISprite>("ui_content/btn_right");
    btn_ok = Bind<engine::UISprite>("btn_ok");
    btn_cancel = Bind<engine::UISprite>("btn_cancel");
    if (engine::Transform* t = BindChild("ui_share_group")) ui_share_group = &t->gameObject();
    ui_grid = BindChild("ui_content/ui_scroll/ui_grid");
    if (engine::Transform* touch = BindChild("ui_content/ui_touch")) {
        // The handler keeps a Ref instead of a bare pointer, so a press that arrives after the
        // popup is destroyed finds null and is dropped.
        engine::Ref<UIPopupCookMenuInfo> self(this);
        UIButtonEvent::Get(touch->gameObject())->onPress = [self](bool pressed) {
            if (UIPopupCookMenuInfo* p = self.Get()) p->OnPressScrollView(pressed);
        };
    }
}

// Must be called before the popup starts, since OnStart builds the strip and applies forced mode
// from these fields. The index is kept in range: with 5 menus, 7 becomes 4 and -1 becomes 0. A
// null or empty store leaves 0, for which SelectMenu returns null.
void UIPopupCookMenuInfo::SetCookMenuDataList(ExportCookStore* store, int index, bool force_buy) {
    cookStoreData = store;
    _forceMenuBuy = force_buy;
    const int count = store ? int(store->menuDataList.size()) : 0;
    _selectIndex = std::clamp(index, 0, std::max(0, count - 1));
}

ExportCookMenu* UIPopupCookMenuInfo::SelectMenu() const {
    if (!cookStoreData || _selectIndex < 0 || _selectIndex >= int(cookStoreData->menuDataList.size())) return nullptr;
    return cookStoreData->menuDataList[_selectIndex];
}

int UIPopupCookMenuInfo::ThemeCoins() const {
    return AppCoins();
}

// Null when there is no stage or no bar. Callers then skip the coin display, and a purchase still
// goes through.
IMatchTopBar* UIPopupCookMenuInfo::TopBar() {
    StageManager* stage = engine::FindObjectOfType<StageManager>();
    return stage ? stage->Neighbours().topBar.get() : nullptr;
}

void UIPopupCookMenuInfo::AttachTopUI(bool attach) {
    if (IMatchTopBar* bar = TopBar()) bar->SwitchCoinPanel(attach ? &transform() : nullptr);
}

void UIPopupCookMenuInfo::OnStart() {
    AttachTopUI(true);
    // Forced mode takes away the back key, the arrows and the cancel button. The end of
    // AddMenuProc gives back the key and the cancel button, but not the arrows.
    if (_forceMenuBuy) {
        isKeyBackUsed = false;
        Show(btn_left.Get(), false);
        Show(btn_right.Get(), false);
        Show(btn_cancel.Get(), false);
    }
    auto tmpl = engine::Resources::LoadTemplate(UIPopupCookMenuItem::kTemplate);
    if (cookStoreData && ui_grid && tmpl) {
        for (size_t i = 0; i < cookStoreData->menuDataList.size(); ++i) {
            engine::GameObject* object = tmpl->Instantiate(ui_grid);
            auto* item = object ? object->GetComponent<UIPopupCookMenuItem>() : nullptr;
            if (!item) continue;
            // Item i stands at 300 * i and CenterItem moves the grid to -300 * index, so for index
            // 2 the item at 600 ends up at 0.
            object->transform().SetLocalPosition({kItemSpacing * float(i), 0, 0});
            // Forced mode still creates the other items, hidden, so that a position in the list
            // goes on matching the menu's index.
            object->SetActive(!_forceMenuBuy || int(i) == _selectIndex);
            // Has to come before the item's Start, whose RefreshUI returns at once when no menu is
            // set.
            item->SetMenuState(cookStoreData->menuDataList[i]);
            item->preparing_time = preparing_time;
            scrollItemList.emplace_back(item);
        }
    }
    if (ui_title) ui_title->SetText(cookStoreData ? cookStoreData->Name() : std::string());
    // Has to follow the loop: the index is clamped to the number of items, and with the list still
    // empty any index would become 0.
    SetScrollCenterItem(_selectIndex, true);
}

// The target comes from the index and not from the current position, so a move cut short by the
// next one still ends exactly on an item.
void UIPopupCookMenuInfo::CenterItem(int index, bool immediate) {
    if (!ui_grid) return;
    const engine::Vector3 p = ui_grid->localPosition();
    const engine::Vector3 to{-kItemSpacing * float(index), p.y, p.z};
    // A move still running would pull the grid away from the new target, even after an immediate
    // placement.
    engine::Tweens::KillTweensOf(*ui_grid);
    if (immediate)
        ui_grid->SetLocalPosition(to);
    else
        engine::Tweens::LocalMove(*ui_grid, to, 0.25f).SetEase(engine::Ease::OutCubic).SetUnscaledTime();
}

// Changes selection, labels and strip position together. The clamp lets arrows and swipes pass
// index plus or minus 1 unchecked: with 5 items, a step right from 4 asks for 5 and stays on 4.
void UIPopupCookMenuInfo::SetScrollCenterItem(int index, bool immediate) {
    const int count = int(scrollItemList.size());
    _selectIndex = std::clamp(index, 0, std::max(0, count - 1));
    SetCookMenuInfo(_selectIndex, false);
    CenterItem(_selectIndex, immediate);
}

void UIPopupCookMenuInfo::SwitchShareBtns(bool on) {
    if (ui_share_group) ui_share_group->SetActive(on);
}

// Fills the labels and buttons for one menu without changing _selectIndex. A bought menu shows its
// description and the share buttons, an unlocked one its price and the waiting text, a locked one
// only a hint. An index out of range or a null record leaves the display as it was.
void UIPopupCookMenuInfo::SetCookMenuInfo(int index, bool refresh_menu) {
    if (!cookStoreData || index < 0 || index >= int(cookStoreData->menuDataList.size())) return;
    ExportCookMenu* menu = cookStoreData->menuDataList[index];
    if (!menu) return;
    const int count = int(cookStoreData->menuDataList.size());
    if (ui_name) ui_name->SetText(menu->Name());
    if (ui_price) ui_price->SetText(Format::Number(menu->FinalCost()));
    // Counts from 1: index 1 of 5 reads 2/5. The first colour code is kDarkGreen again, 24AC7E
    // being 36, 172, 126.
    if (ui_count)
        ui_count->SetText("[24AC7E]" + std::to_string(index + 1) + "[-][5F5852]/" + std::to_string(count) + "[-]");
    if (ui_sale) {
        ui_sale->gameObject().SetActive(DataManager::IsCookMenuSale());
        if (DataManager::IsCookMenuSale()) ui_sale->SetText(std::to_string(DataManager::GetCookMenuSale()) + "% OFF");
    }
    // Text task and pulse belong to the menu shown before. Left running, the task would keep
    // writing over this menu's text. The scale is set back because a killed pulse can stop
    // anywhere between 1 and 1.05.
    _textTask.Stop();
    _okPulse.Kill();
    if (btn_ok) btn_ok->transform().SetLocalScale({1, 1, 1});
    if (menu->isClear) {
        SwitchShareBtns(true);
        Show(btn_ok.Get(), false);
        Show(ui_text_menu.Get(), false);
        Show(ui_text_info.Get(), true);
        if (ui_text_info) ui_text_info->SetText(menu->Description());
    } else if (menu->IsUnlock()) {
        SwitchShareBtns(false);
        Show(btn_ok.Get(), true);
        Show(ui_text_menu.Get(), true);
        Show(ui_text_info.Get(), false);
        // Only a purchase that can go through gets the yellow, pulsing button. Forced mode with
        // too few coins looks like browsing: hidden name, green button, running dots.
        if (_forceMenuBuy && menu->Affordable(ThemeCoins())) {
            if (ui_name) ui_name->SetText(GameText("menu_chef"));
            if (ui_text_menu) {
                ui_text_menu->SetText(GameText("menu_add_complete"));
                ui_text_menu->SetColor(engine::Color::White());
            }
            if (btn_ok) {
                btn_ok->SetColor(kYellow);
                // Loops without end, so the handle is kept for SetCookMenuInfo and AddMenuProc to
                // kill it.
                _okPulse = engine::Tweens::Scale(btn_ok->transform(), {1.05f, 1.02f, 1}, 0.2f)
                               .SetLoops(-1, engine::LoopType::Yoyo)
                               .SetUnscaledTime();
            }
            if (ui_price) ui_price->SetColor(kOrange);
        } else {
            if (ui_name) ui_name->SetText("? ? ?");
            if (ui_text_menu) ui_text_menu->SetColor(kGreen);
            if (btn_ok) btn_ok->SetColor(kGreen);
            if (ui_price) ui_price->SetColor(kDarkGreen);
            _textTask = StartTask(PreparingTextTask());
        }
    } else {
        SwitchShareBtns(false);
        Show(btn_ok.Get(), false);
        if (ui_name) ui_name->SetText("? ? ?");
        Show(ui_text_menu.Get(), false);
        Show(ui_text_info.Get(), true);
        if (ui_text_info) ui_text_info->SetText(GameText("can_not_add_menu"));
    }
    // The dimming is only a sign; a click at either end is absorbed by the clamp in
    // SetScrollCenterItem. With a single menu both arrows are dimmed.
    if (btn_left) btn_left->SetAlpha(index == 0 ? 0.4f : 1);
    if (btn_right) btn_right->SetAlpha(index == count - 1 ? 0.4f : 1);
    if (refresh_menu && index < int(scrollItemList.size()))
        if (UIPopupCookMenuItem* item = scrollItemList[index].Get()) item->RefreshUI();
}

// Writes the text with 0 to 3 dots in turn, the remainder of 4 taking 3 back to 0. It runs until
// SetCookMenuInfo stops _textTask.
engine::FrameTask UIPopupCookMenuInfo::PreparingTextTask() {
    const std::string base = GameText("menu_preparing");
    for (int dots = 0;; dots = (dots + 1) % 4) {
        if (ui_text_menu) ui_text_menu->SetText(base + std::string(dots, '.'));
        co_await engine::WaitRealtime{preparing_time};
    }
}

void UIPopupCookMenuInfo::OnClickOk() {
    PlaySoundBtnClick();
    ExportCookMenu* menu = SelectMenu();
    // Unlocked but not yet bought, the one state in which a tap on the price gets an answer.
    const bool waiting = menu && menu->IsUnlock() && !menu->isClear;
    if (!_forceMenuBuy) {
        // Browsing sells nothing, but a price tapped before the coins reach it is answered, not ignored.
        if (waiting && !menu->Affordable(ThemeCoins())) ShowCoinLack();
        return;
    }
    if (!waiting) return;
    if (!menu->Affordable(ThemeCoins())) {
        ShowCoinLack();
        return;
    }
    AddMenuProc(menu);
}

void UIPopupCookMenuInfo::ShowCoinLack() {
    UIPopupBase* box = UIPopupBase::Push(UIPopupPrefab::Ok);
    if (!box) return;
    box->SetPopupTitle("");
    box->SetPopupText(GameText("enough_coin"));
    box->onPopupMessage = [](UIPopupBase* p) { UIPopupBase::Pop(p); };
}

// Books the purchase completely before anything is animated: guards, coins, records, save, then
// the show. The guards repeat those of OnClickOk because the method is public and can be called
// without it.
void UIPopupCookMenuInfo::AddMenuProc(ExportCookMenu* menu) {
    AppManager* app = AppManager::Existing();
    // A menu without a price is not sold: a negative one would turn the purchase into a grant.
    if (!menu || !app || !menu->Affordable(ThemeCoins())) return;
    const int price = menu->FinalCost();
    ++_menuBuyCount;
    UIVellotide* tower = UIVellotide::Instance();
    // The tower redraws its top floor on a coin change, so its messages are muted while the
    // purchase is half booked. The old value is put back afterwards rather than true, since they
    // may have been off already.
    const bool appMessage = tower ? tower->IsAppMessage() : true;
    if (tower) tower->SetIsAppMessage(false);
    // Read before the deduction, so that the counter runs from the old total to the new one: 500
    // coins and a price of 80 count from 500 to 420.
    const int coins = ThemeCoins();
    if (IMatchTopBar* bar = TopBar()) bar->RefreshCoinLerp(coins, coins - price);
    app->SetCoinAdd(-price, false);
    if (UserCookData* cook = app->UserCook()) cook->AddMenuClear(menu->mid);
    menu->SetIsClear(true);
    // The clear rewards it earns are noted with it; the celebration's button (or the event gauge) pays them later.
    if (UserCookData* cook = app->UserCook()) owed_clear_rewards::RecordPurchase(*cook, *menu);
    // Saved before any animation: an app closed or killed during the chef's show keeps the menu and the coins.
    app->UserInfoSave();
    if (AppsFlyerManager* flyer = AppsFlyerManager::Existing())
        flyer->SendEvent(static_cast<APPSFLYER_EVENT>(menu->mid));
    if (tower) tower->SetIsAppMessage(appMessage);
    // The purchase can change what later menus show, so those are redrawn. The bought item is left
    // out, because RefreshUI would reveal its dish before the chef has come.
    for (size_t i = size_t(_selectIndex) + 1; i < scrollItemList.size(); ++i)
        if (UIPopupCookMenuItem* item = scrollItemList[i].Get()) item->RefreshUI();
    if (SoundManager* sound = SoundManager::Existing())
        sound->PlayEFT(cookStoreData && cookStoreData->IsClear() ? SoundClip::RESTAURANT_OPEN : SoundClip::MENU_OPEN,
                       1);
    _okPulse.Kill();
    // Hidden for the length of the show. A tap that still got through would find the menu already
    // bought and sell nothing.
    Show(btn_ok.Get(), false);
    UIPopupCookMenuItem* item =
        _selectIndex < int(scrollItemList.size()) ? scrollItemList[_selectIndex].Get() : nullptr;
    engine::Ref<UIPopupCookMenuInfo> self(this);
    auto done = [self] {
        UIPopupCookMenuInfo* p = self.Get();
        if (!p) return;
        p->isKeyBackUsed = true;
        Show(p->btn_cancel.Get(), true);
        // Passes false because this runs at the end of the chef's task: refreshing the item here
        // would stop that task and cut off the dish's entrance.
        p->SetCookMenuInfo(p->_selectIndex, false);
    };
    // Without an item there is no show, and done must run directly or a forced popup would stay
    // without its cancel button and back key.
    if (item)
        item->DoBuyChefAniamtion(done);
    else
        done();
}

void UIPopupCookMenuInfo::OnClickCancel() {
    PlaySoundBtnClick();
    OnPopupCancel();
}

void UIPopupCookMenuInfo::OnClickBtnLeft() {
    PlaySoundBtnClick();
    SetScrollCenterItem(_selectIndex - 1, false);
}

void UIPopupCookMenuInfo::OnClickBtnRight() {
    PlaySoundBtnClick();
    SetScrollCenterItem(_selectIndex + 1, false);
}

void UIPopupCookMenuInfo::OnPressScrollView(bool is_press) {
    // A swipe is judged on release, when the touch holds its whole movement. Forced mode has
    // nothing to scroll to.
    if (_forceMenuBuy || is_press) return;
    const engine::UITouch* touch = engine::UIInput::currentTouch();
    if (!touch) return;
    const engine::Vector2 d = touch->totalDelta;
    // Compares squared lengths, so a movement of up to 10 is no swipe: (6, 8) gives 100 and is
    // ignored, (8, 7) gives 113 and counts.
    if (d.x * d.x + d.y * d.y <= 100) return;
    PlaySoundBtnClick();
    // Dragging left brings in the menu to the right: -40 on index 2 selects 3.
    SetScrollCenterItem(d.x < 0 ? _selectIndex + 1 : _selectIndex - 1, false);
}

// The coin panel was lent to this popup's transform in OnStart and has to go back before the popup
// is destroyed.
void UIPopupCookMenuInfo::OnCloseComplete() {
    AttachTopUI(false);
}

// ---- Sharing ----

void UIPopupCookMenuInfo::OnClickBtnShare01() {
    PlaySoundBtnClick();
    ScreenShotShare(SHARE_KIND::TWITTER);
}

void UIPopupCookMenuInfo::OnClickBtnShare02() {
    PlaySoundBtnClick();
    ScreenShotShare(SHARE_KIND::FACEBOOK);
}

void UIPopupCookMenuInfo::OnClickBtnShare03() {
    PlaySoundBtnClick();
    ScreenShotShare(SHARE_KIND::INSTA);
}

void UIPopupCookMenuInfo::ScreenShotShare(SHARE_KIND kind) {
    // One share at a time: a second tap while the card is drawn would share twice and end the first share's card
    // under it.
    if (shareKind != SHARE_KIND::NONE) return;
    // Held until ShareResult clears it, so each way out with the popup still alive must lead
    // there, or later taps would be ignored.
    shareKind = kind;
    if (!cookMenuCapture) {
        auto tmpl = engine::Resources::LoadTemplate(UICookMenuCapture::kTemplate);
        engine::GameObject* object = tmpl ? tmpl->Instantiate(&transform()) : nullptr;
        if (object) {
            object->name = UICookMenuCapture::kName;
            object->transform().SetLocalPosition(kCapturePos);
            cookMenuCapture = object->GetComponent<UICookMenuCapture>();
        }
    }
    UICookMenuCapture* card = cookMenuCapture.Get();
    if (!card) {
        ShareResult(false);
        return;
    }
    card->gameObject().SetActive(true);
    card->SetMenuInfo(SelectMenu());
    engine::Ref<UIPopupCookMenuInfo> self(this);
    engine::Ref<UICookMenuCapture> cardRef(card);
    card->StartTask(card->ScreenCapture([self, cardRef, kind] {
        UIPopupCookMenuInfo* popup = self.Get();
        UICookMenuCapture* drawn = cardRef.Get();
        AppManager* app = AppManager::Existing();
        if (!popup) return;
        if (!drawn || !app) {
            popup->ShareResult(false);
            return;
        }
        // The answer can come after the popup has closed, so the Ref is asked again instead of
        // using the pointer found above.
        app->ShareScreenshot(kind, drawn->Capture(), SHARE_CALL::MENU, [self](bool success) {
            if (UIPopupCookMenuInfo* p = self.Get()) p->ShareResult(success);
        });
    }));
}

// Success and failure end alike: the card goes and the next share is allowed. The card is kept
// until now because the picture being shared comes from it.
void UIPopupCookMenuInfo::ShareResult(bool /*success*/) {
    DestroyCapture();
    shareKind = SHARE_KIND::NONE;
}

// Also runs when the popup is destroyed during a share. Resetting the reference makes a second
// call do nothing and has the next share build a new card.
void UIPopupCookMenuInfo::DestroyCapture() {
    if (UICookMenuCapture* card = cookMenuCapture.Get()) {
        card->CaptrueDestroy();
        engine::GameObject::Destroy(&card->gameObject());
    }
    cookMenuCapture.Reset();
}

void UIPopupCookMenuInfo::OnDestoryPopup() {
    DestroyCapture();
}
