/*
 * Draws one menu slot of the tower and handles its tap and its purchase animation. Awake binds the
 * child widgets, and RefreshUI then picks one of three looks from the menu data: bought, unlocked
 * with a coin gauge, or coming soon. GetCoinRate sets where the gauge ends, and the gauge's tween
 * updates the ui_new mark when it finishes. MenuBuyCompleteAniamtion calls RefreshUI partway, so
 * the menu must already be recorded as bought for the dish to appear.
 */
#include "tower/UICookMenu.h"

#include "match/StageManager.h"

#include <cmath>
#include <string>

#include "data/app/AppManager.h"
#include "data/tables/DataManager.h"
#include "data/tables/ExportCookRecords.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/input/UICamera.h"
#include "engine/ui/text/UILabel.h"
#include "framework/core/CObject.h"
#include "framework/core/ObjectPool.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UIButtonEvent.h"
#include "tower/UIVellotide.h"

namespace {
// The one store whose bought icons sit higher on its shelf.
constexpr int kRaisedIconStore = 3;

int ThemeCoins() {
    AppManager* app = AppManager::Existing();
    // Without an AppManager the player counts as having no coins, so a priced menu shows an empty
    // gauge.
    return app ? app->GetCoinTheme() : 0;
}

void PlaySound(SoundClip clip, float volume) {
    if (SoundManager* sound = SoundManager::Existing()) sound->PlayEFT(clip, volume);
}

void PoolBurst(POOL_NAME kind, engine::Transform* at, bool underIt) {
    ObjectPool* pool = ObjectPool::Existing();
    CObject* effect = pool ? pool->GetObject(kind) : nullptr;
    if (!effect || !at) return;
    if (underIt)
        effect->SetPosition(engine::Vector3{}, at);
    else
        effect->SetPosition(at);
}
}  // namespace

bool UICookMenu::IsClear() const {
    return cookMenuData && cookMenuData->isClear;
}

std::optional<std::vector<ExportCookReward*>> UICookMenu::clearRewardItem() const {
    DataManager* data = DataManager::Existing();
    if (!cookMenuData || !data) return std::nullopt;
    return data->GetCookRewardByGroup(ExportCookReward::Category::Menu, cookMenuData->mid);
}

void UICookMenu::Awake() {
    // A second pass would add another click event, so one tap would fire twice, and could take an
    // already raised position as the resting one.
    if (_bound) return;
    _bound = true;
    trans_cache = &transform();
    trans_menu = transform().Find("ui_menu");
    if (trans_menu) {
        menuPos = trans_menu->localPosition();
        ui_icon = Bind<engine::UISprite>("ui_menu/ui_icon");
        ui_new = Bind<engine::UISprite>("ui_menu/ui_new");
        ui_gage = Bind<engine::UISprite>("ui_menu/ui_gage");
        ui_percent = Bind<engine::UILabel>("ui_menu/ui_gage/ui_percent");
        // The click event and the tweens hold a Ref, so a callback that comes after the slot has
        // been destroyed finds null and does nothing.
        engine::Ref<UICookMenu> self(this);
        UIButtonEvent::Get(trans_menu->gameObject())->AddClickEvent([self] {
            if (UICookMenu* m = self.Get()) m->OnClickMenuIcon();
        });
    }
    if (ui_new) ui_new->gameObject().SetActive(false);
    // Saved before RefreshUI can paint the icon white, because the coming-soon mark is drawn in
    // this layout colour.
    if (ui_icon) icon_color = ui_icon->color();
    trans_deco = transform().Find("ui_deco");
    if (trans_deco) ui_deco = &trans_deco->gameObject();
    if (ui_gage) ui_gage->SetFillAmount(0);
    SetGagePercent(0);
}

void UICookMenu::Start() {
    RefreshUI(false);
}

float UICookMenu::GetCoinRate() const {
    if (!cookMenuData) return 1;
    const int cost = cookMenuData->FinalCost();
    // A free menu (a zero or broken price in the tables) is paid for: dividing by it would fill the gauge with NaN.
    if (cost <= 0) return 1;
    // With 300 coins and a cost of 400 the rate is 0.75. With 900 coins it would be 2.25 and is
    // cut to 1, and a negative coin count gives 0.
    const float rate = float(ThemeCoins()) / float(cost);
    return rate < 0 ? 0 : (rate > 1 ? 1 : rate);
}

bool UICookMenu::IsCoinAvailable() const {
    return cookMenuData && cookMenuData->Affordable(ThemeCoins());
}

void UICookMenu::SetGagePercent(float rate) {
    // Rounds down, so a rate of 0.996 reads 99% and does not promise a full gauge too early.
    if (ui_percent) ui_percent->SetText(std::to_string(int(std::floor(rate * 100))) + "%");
}

void UICookMenu::ShowIcon(const char* atlas, const std::string& sprite, engine::Color color) {
    if (!ui_icon) return;
    // The atlas is set again only when its name differs, as it may when a slot goes from the
    // coming-soon mark to its dish.
    if (ui_icon->atlasName() != atlas) ui_icon->SetAtlas(std::string_view(atlas));
    ui_icon->SetSpriteName(sprite);
    ui_icon->SetColor(color);
    ui_icon->gameObject().SetActive(true);
}

void UICookMenu::RefreshUI(bool is_ani) {
    if (!cookMenuData) return;
    const bool raised = cookMenuData->sid == kRaisedIconStore;
    auto setActive = [](engine::Object* o, bool on) {
        // The cast of a null pointer gives null, so a widget that was not bound is passed over.
        if (auto* c = dynamic_cast<engine::Component*>(o)) c->gameObject().SetActive(on);
    };
    // Bought is tested before unlocked, so a bought menu that also counts as unlocked shows its
    // dish and no gauge.
    if (cookMenuData->isClear) {
        ShowIcon(kAtlas, cookMenuData->res_icon, engine::Color::White());
        // The offset is added to the saved resting position and not to the current one, so
        // repeated refreshes do not move the icon higher.
        if (trans_menu && raised) trans_menu->SetLocalPosition(menuPos + engine::Vector3{0, 8, 0});
        if (ui_deco) ui_deco->SetActive(true);
        setActive(ui_gage.Get(), false);
        setActive(ui_new.Get(), false);
    } else if (cookMenuData->IsUnlock()) {
        if (ui_icon) ui_icon->gameObject().SetActive(false);
        if (ui_deco) ui_deco->SetActive(false);
        setActive(ui_gage.Get(), true);
        float delay = 0;
        if (is_ani && trans_menu) {
            // Two yoyo loops of 0.15 seconds take the icon up and back in 0.3 seconds, so the
            // bounce is over before the gauge starts after its delay of 1 second.
            engine::Tweens::Scale(*trans_menu, 1.2f, 0.15f).SetLoops(2, engine::LoopType::Yoyo);
            PlaySound(SoundClip::MENU_DECO_OPEN, 1);
            delay = 1;
        }
        StartGageTween(delay);
    } else {
        ShowIcon(kComingSoonAtlas, kComingSoon, icon_color);
        if (trans_menu && raised) trans_menu->SetLocalPosition(menuPos);
        if (ui_deco) ui_deco->SetActive(false);
        setActive(ui_gage.Get(), false);
        setActive(ui_new.Get(), false);
    }
    // The dish and the coming-soon mark are drawn at their own sizes, whatever the slot's layout says.
    if (ui_icon) ui_icon->MakePixelPerfect();
    // Each refresh with menu data ends the endless pulse and restores the scale, so a caller that
    // wants the pulse has to start it after refreshing.
    MenuBuyNotiAnimation(false);
}

void UICookMenu::StartGageTween(float delay) {
    if (!ui_gage) return;
    const float rate = GetCoinRate();
    // A gauge already at its target gets no tween, so a refresh without a change in coins does not
    // play the gauge sound again.
    if (ui_gage->fillAmount() == rate) return;
    // A tween still running would go on writing the same fill. The new one starts from the fill
    // reached so far, so the gauge does not jump.
    _gageTween.Kill();
    engine::Ref<UICookMenu> self(this);
    _gageTween = engine::Tweens::Value(this, ui_gage->fillAmount(), rate, 0.75f,
                                       [self](float v) {
                                           UICookMenu* m = self.Get();
                                           if (!m || !m->ui_gage) return;
                                           m->ui_gage->SetFillAmount(v);
                                           m->SetGagePercent(v);
                                       })
                     .SetDelay(delay)
                     .OnComplete([self] {
                         UICookMenu* m = self.Get();
                         if (!m) return;
                         PlaySound(SoundClip::MENU_GUAGE, 0.1f);
                         // Affordability is asked when the gauge arrives, so coins gained or spent
                         // during the tween are taken into account.
                         if (m->ui_new) m->ui_new->gameObject().SetActive(m->IsCoinAvailable());
                     });
}

void UICookMenu::MenuBuyNotiAnimation(bool is_play) {
    if (!trans_menu) return;
    // The pulse loops without end, so it has to be killed before the scale is reset or it would
    // overwrite the reset on its next step.
    _notiTween.Kill();
    if (is_play) {
        _notiTween = engine::Tweens::Scale(*trans_menu, {1.1f, 1.1f, 1}, 0.3f).SetLoops(-1, engine::LoopType::Yoyo);
        return;
    }
    trans_menu->SetLocalScale({1, 1, 1});
}

engine::Vector3 UICookMenu::GetMenuScreenPoint() const {
    UIVellotide* tower = UIVellotide::Instance();
    engine::UICamera* camera = tower ? tower->ViewCamera() : nullptr;
    // A missing camera or icon gives the zero vector, which the caller cannot tell from a real
    // point at the screen's origin.
    if (!camera || !trans_menu) return {};
    const engine::Vector2 p = camera->WorldToScreenPoint(trans_menu->position());
    return {p.x, p.y, 0};
}

void UICookMenu::OnClickMenuIcon() {
    // The tap is blocked when a tower exists and has touch switched off; without a tower it goes
    // through.
    if (UIVellotide* tower = UIVellotide::Instance(); tower && !tower->IsEnableTouch()) return;
    if (SoundManager* sound = SoundManager::Existing()) sound->PlayButtonClick();
    if (onClickMenu) onClickMenu(this);
}

engine::FrameTask UICookMenu::MenuBuyCompleteAniamtion(std::function<void()> onComplete) {
    if (StageManager* stage = engine::FindObjectOfType<StageManager>())
        stage->Neighbours().topBar->PlayMenuPurchaseParticle(true, true, false);
    // Six loops of 0.2 seconds fill the 1.2 second wait below, and an even number of yoyo loops
    // ends at the starting scale.
    if (trans_menu) engine::Tweens::Scale(*trans_menu, 1.2f, 0.2f).SetLoops(6, engine::LoopType::Yoyo);
    co_await engine::WaitSeconds{1.2f};
    if (trans_menu) trans_menu->SetLocalScale({1, 1, 1});
    // Switches the decoration's parent on. The loop below hides its pieces with no wait in
    // between, so they do not flash up before they drop in.
    RefreshUI(false);
    PoolBurst(POOL_NAME::TOUCHBOOM, trans_menu, true);
    PoolBurst(POOL_NAME::CARDEFFECT, trans_menu, false);
    PlaySound(SoundClip::MENU_DECO_OPEN, 1);
    std::vector<engine::Ref<engine::GameObject>> pieces;
    if (trans_deco)
        for (int i = 0; i < trans_deco->childCount(); ++i) {
            engine::GameObject& piece = trans_deco->GetChild(i)->gameObject();
            piece.SetActive(false);
            // The pieces are kept as Refs because they may be destroyed during the waits that
            // follow.
            pieces.emplace_back(&piece);
        }
    co_await engine::WaitSeconds{0.3f};
    for (const auto& ref : pieces) {
        engine::GameObject* piece = ref.Get();
        if (!piece) continue;
        engine::Transform& t = piece->transform();
        piece->SetActive(true);
        // The resting place is read before the piece is lifted: a piece at y 20 starts at 120 and
        // lands on 20 again.
        const engine::Vector3 place = t.localPosition();
        t.SetLocalPosition(place + engine::Vector3{0, 100, 0});
        engine::Tweens::LocalMove(t, place, 0.1f);
        co_await engine::WaitSeconds{0.1f};
        // The piece may have gone during the wait, and t refers to its transform, so this test has
        // to come before t is used again.
        if (!ref) continue;
        PoolBurst(POOL_NAME::TOUCHBOOM, &t, true);
        engine::Tweens::Scale(t, 1.2f, 0.2f).SetEase(engine::Ease::OutCirc).SetLoops(2, engine::LoopType::Yoyo);
        PoolBurst(POOL_NAME::CARDEFFECT, &t, false);
        PlaySound(SoundClip::MENU_DECO_OPEN, 1);
        // The bounce above lasts 0.4 seconds, so the next piece starts to fall while this one is
        // still settling.
        co_await engine::WaitSeconds{0.3f};
    }
    // Runs after the last piece, or after the opening waits when there is no decoration. With five
    // pieces at 0.4 seconds each, that is about 1.2 + 0.3 + 2.0 = 3.5 seconds after the start.
    if (onComplete) onComplete();
}
