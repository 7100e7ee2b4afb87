#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "engine/motion/Tween.h"
#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/system/Math.h"

namespace engine {
class UISprite;
class UILabel;
}  // namespace engine
struct ExportCookMenu;
struct ExportCookReward;

// One menu slot of a floor: a locked menu shows the coming-soon icon, the next menu to buy a coin gauge that fills
// towards its price and a can-buy mark once the coins reach it, a bought menu its icon and decorations.
class UICookMenu : public engine::Component {
public:
    static constexpr const char* kAtlas = "Tower/Tower";
    static constexpr const char* kComingSoonAtlas = "UI/Common";
    static constexpr const char* kComingSoon = "menu_comingsoon";

    bool IsClear() const;
    bool IsReward() const { return _isReward; }
    void SetIsReward(bool value) { _isReward = value; }
    // The menu's clear reward rows (category Menu); nullopt without a menu.
    std::optional<std::vector<ExportCookReward*>> clearRewardItem() const;
    void SetCookStoreData(ExportCookMenu* menu) { cookMenuData = menu; }
    ExportCookMenu* CookMenuData() const { return cookMenuData; }

    void RefreshUI(bool is_ani);
    void MenuBuyNotiAnimation(bool is_play);
    engine::FrameTask MenuBuyCompleteAniamtion(std::function<void()> onComplete);
    // The theme coins over the price, 0..1; a menu that costs nothing (or no menu) reads as paid for.
    float GetCoinRate() const;
    bool IsCoinAvailable() const;
    void SetGagePercent(float rate);
    engine::Vector3 GetMenuScreenPoint() const;
    void OnClickMenuIcon();

    void Awake() override;
    void Start() override;

    std::function<void(UICookMenu*)> onClickMenu;
    engine::Transform* trans_cache = nullptr;
    engine::Transform* trans_menu = nullptr;
    engine::Ref<engine::UISprite> ui_icon;
    engine::Ref<engine::UISprite> ui_new;
    engine::Ref<engine::UISprite> ui_gage;
    engine::Ref<engine::UILabel> ui_percent;
    engine::Ref<engine::GameObject> ui_deco;
    engine::Transform* trans_deco = nullptr;

private:
    void ShowIcon(const char* atlas, const std::string& sprite, engine::Color color);
    void StartGageTween(float delay);

    ExportCookMenu* cookMenuData = nullptr;
    engine::Color icon_color = engine::Color::White();
    engine::Vector3 menuPos;
    bool _isReward = false;
    bool _bound = false;
    engine::TweenHandle _notiTween;
    engine::TweenHandle _gageTween;
};
