#pragma once
#include <string_view>
#include <vector>

#include "engine/objects/Ref.h"
#include "engine/system/Math.h"
#include "engine/timing/FrameTask.h"
#include "engine/ui/text/UILabel.h"
#include "framework/popups/UIPopupBase.h"

namespace engine {
class UICollider;
class UILabel;
class UISprite;
}  // namespace engine
struct ExportCookStore;
struct ExportCookRibbon;

// The ribbon popup ("ui_popup_ribbon") a floor's ribbon plate opens: the levels won, the bonus now and after the
// next level, and the next level's price in stars. Play spends the stars, saves, and once the popup has closed
// hands the restaurant to the card engine's mini game through the match controller's start form.
class UIPopupRibbon : public UIPopupBase {
public:
    static constexpr std::string_view kTag = "ui_popup_ribbon";

    void SetCookStoreData(ExportCookStore* data);
    engine::GameObject* ButtonPlay() const { return btn_play.Get(); }
    ExportCookStore* CookStoreData() const { return cookStoreData; }
    ExportCookRibbon* NextRibbonData() const { return nextRibbonData; }
    bool IsPlayStart = false;

    void RefreshUI();
    void OnClickBtnPlay();
    void OnClickBtnOK();
    void OnClickBtnClose();

    void OnAwake() override;
    void OnStart() override;
    void OnOpenComplete() override;
    void OnCloseComplete() override;
    bool OnKeyBack() override;

protected:
    std::span<const engine::HandlerEntry> PopupHandlers() const override;

private:
    void Init();
    void StarLackNotice(int missing);
    // The top bar's star counter shows above the popup while it is open.
    void LendStarCounter(bool lend);
    engine::FrameTask PlayProc(int cost);

    engine::Transform* transCache = nullptr;
    engine::Transform* transContent = nullptr;
    std::vector<engine::Ref<engine::UISprite>> ribbonSpriteList;
    engine::Ref<engine::UILabel> ui_subject, ui_text01, ui_text02, ui_text03;
    // Where the bonus after the next level stands beside the bonus now; alone it takes the middle of the row.
    engine::Vector3 _text03At;
    engine::UIPivot _text03Pivot = engine::UIPivot::Center;
    engine::UITextAlignment _text03Alignment = engine::UITextAlignment::Automatic;
    engine::Ref<engine::UILabel> ui_play_cost;
    engine::Ref<engine::UISprite> ui_play_icon;
    engine::Ref<engine::UILabel> ui_star_count;
    engine::Ref<engine::GameObject> btn_play, btn_ok, btn_close;
    engine::Ref<engine::UICollider> btn_play_collider;
    engine::Ref<engine::UISprite> ui_block_out;
    ExportCookStore* cookStoreData = nullptr;
    ExportCookRibbon* nextRibbonData = nullptr;
    engine::TaskHandle _playProc;
};
