#pragma once
#include <array>
#include <span>
#include <string_view>

#include "engine/objects/Ref.h"
#include "engine/system/Math.h"
#include "framework/popups/UIPopupBase.h"

namespace engine {
class GameObject;
class Transform;
class UISprite;
class UITexture;
}  // namespace engine

// The how-to popup: pages of pictures and texts of the rules, forward only, with a row of page dots. The row has
// eight dots; a category with more pages still shows every page, and the dots stop at the eighth.
class UIPopupTutorial : public UIPopupBase {
public:
    static constexpr std::string_view kTag = "ui_popup_tutorial";
    static constexpr int kDotCount = 8;
    static constexpr float kDotStep = 30;
    static constexpr std::array<engine::Color, 2> _countColor{engine::Color{0.294f, 0.537f, 0.862f, 1},
                                                              engine::Color{0.505f, 0.505f, 0.505f, 1}};

    void Init(int category);
    void OnClickNextBtn();

    int CurrentId() const { return _currentId; }
    int WholeCount() const { return _wholeCount; }
    // Dot i as it stands: shown or not, its colour and local x.
    bool DotShown(int i) const;
    engine::Color DotColor(int i) const;
    float DotX(int i) const;
    engine::Transform* NextBtn() const { return _nextBtn; }

    void OnAwake() override;
    // A popup opened without Init shows the rules of the match (category 0).
    void OnStart() override;

protected:
    std::span<const engine::HandlerEntry> PopupHandlers() const override;

private:
    void LayOutDots();
    void ShowPage();
    void Picture(engine::UITexture* texture, const std::string& name);

    engine::Ref<engine::UILabel> _title, _desc;
    engine::Ref<engine::UITexture> _texture1, _texture2;
    engine::Transform* _texture2Tr = nullptr;
    engine::Transform* _nextBtn = nullptr;
    std::array<engine::Ref<engine::UISprite>, kDotCount> _guageCountSpr;
    int _category = 0;
    int _currentId = 0;
    int _wholeCount = 0;
    bool _inited = false;
};
