#pragma once
#include <array>
#include <span>
#include <string_view>

#include "data/remote/CRecieveItem.h"
#include "engine/objects/Ref.h"
#include "events/attendance/UIAttendanceItem.h"
#include "framework/popups/UIPopupBase.h"

struct UserEventData;
class AppManager;

// The attendance board ("ui_popup_attendance"): the days of the current reward group, the ones taken checked and
// today's pulsing, and one claim button. The claim belongs to the local date of the tap: it is recorded with its
// grant in one save when the gift popup showing the reward closes, so that a save before (a focus loss) or a kill
// keeps neither, and a midnight passed while the gift popup shows neither loses the day nor gives the next one.
// A card deck is granted and saved at once, and the board closes (Custom, the deck id) into the shop's view of it.
class UIPopupAttendance : public UIPopupBase {
public:
    static constexpr std::string_view kTag = "ui_popup_attendance";
    static constexpr int kCells = 15;
    static constexpr engine::Color kClaimColor{167 / 255.f, 215 / 255.f, 2 / 255.f, 1};
    static constexpr engine::Color kIdleColor{0.5f, 0.5f, 0.5f, 1};

    void OnClickReward();
    void OnClickClose();
    bool OnKeyBack() override;
    void OnAwake() override;
    void OnCloseComplete() override;

    // The bundle of a row as the gift popup shows it; a count of 0 or below gives nothing.
    static CRecieveItem BundleOf(const ExportAttendReward& row);

    // For checks.
    const UIAttendanceItem* Cell(int index) const;
    const UIAttendanceItem* TodayCell() const { return todayRewardItem; }
    bool CanClaim() const { return todayRewardItem && !_claiming; }

protected:
    std::span<const engine::HandlerEntry> PopupHandlers() const override;

private:
    void Build();
    void SetButtonState(bool hasToday);
    void RewardProc();
    engine::FrameTask AfterDone();
    // The app and its event record, taken anew at each use: a data sync may replace the record while the board
    // shows.
    UserEventData* LoadRecords();

    engine::Ref<engine::GameObject> ui_grid;
    engine::Ref<engine::UISprite> btn_reward;
    engine::Ref<engine::GameObject> btn_close;
    UserEventData* userEventData = nullptr;
    AppManager* appManager = nullptr;
    std::array<UIAttendanceItem*, kCells> attendItemList{};
    int _cellCount = 0;
    UIAttendanceItem* todayRewardItem = nullptr;
    bool _claiming = false;  // from the tap until the claim has ended
    int _tapDate = 0;        // the local date the claim is for
    int _deckToShow = 0;
};
