#pragma once
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "account/settings/RecordFigures.h"
#include "data/app/AppEnums.h"
#include "data/tables/DataRecords.h"
#include "engine/objects/Ref.h"
#include "engine/timing/FrameTask.h"
#include "framework/popups/UIPopupBase.h"

namespace engine {
class UICamera;
class UILabel;
class UISprite;
}  // namespace engine
class IngameUIController;

// The statistics popup ("ui_popup_record"): the play record's figures, the games of the last seven days as bars
// that rise when it opens, the leaderboards and three share buttons that capture a share layout of the same figures.
class UIPopupRecord : public UIPopupBase {
public:
    static constexpr std::string_view kTag = "ui_popup_record";
    // The figures' labels, each also under the share layout without its leading "Bg/".
    static constexpr std::array<std::string_view, 8> kFigurePaths = {
        "Rate/Value",          "WinningStreak/Value", "TotalGameCount/Value", "WinGameCount/Value",
        "BestCoinCount/Value", "TotalGameTime/Value", "BestWinTime/Value",    "AvgWinTime/Value"};

    // The bar's width and full height.
    const Dimension _baseDimension{record_figures::kBarWidth, record_figures::kBarHeight};
    int renderx = 1024, rendery = 1024;
    int rectx = 0, recty = 0;

    // The duration text with the game's words for hours, minutes and seconds.
    static std::string GetTime(int64_t ticks);

    void OnClickRanking();
    void OnClickTwitter();
    void OnClickFacebook();
    void OnClickInsta();
    void OnClickClose();
    void CaptureScreen();
    void ShareResult(bool success);

    bool GraphRunning() const { return _graphProc.IsRunning(); }
    SHARE_KIND ShareKind() const { return _shareKind; }
    const std::array<record_figures::GraphDay, record_figures::kGraphDays>& Graph() const { return _graph; }
    // The popup's bar of slot k (0 today).
    engine::UISprite* Bar(int slot) const;
    int Captures() const { return _captures; }

    void OnAwake() override;
    void ReadFields(const engine::Fields& fields) override;

protected:
    std::span<const engine::HandlerEntry> PopupHandlers() const override;

private:
    struct Slot {
        engine::Ref<engine::UILabel> date, count;
        engine::Ref<engine::UISprite> bar, bubble;
    };
    void SetFigure(std::string_view path, const std::string& text);
    void InitGraph();
    void SetBarHeights(float factor, bool share);
    engine::FrameTask GraphProc();
    void StartShare(SHARE_KIND kind);
    // Sizes the share camera to the capture, starts the frame task that renders the share layout into a picture
    // of renderx by rendery, cuts the (rectx, recty) rectangle out of it and hands it to the sharing of _shareKind.
    void RenderToTexture();

    std::array<Slot, record_figures::kGraphDays> _slots, _shareSlots;
    std::array<record_figures::GraphDay, record_figures::kGraphDays> _graph{};
    engine::TaskHandle _graphProc;
    SHARE_KIND _shareKind = SHARE_KIND::NONE;
    engine::Ref<engine::UICamera> _shareCamera;
    // The lobby and in-game overlay beneath the popup.
    engine::Ref<IngameUIController> _ingameUIController;
    int _captures = 0;
};
