#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/remote/CRecieveItem.h"
#include "engine/objects/Ref.h"
#include "engine/timing/FrameTask.h"
#include "match/MatchNeighbours.h"

class UIPopupBase;
struct ExportCookTheme;

// What the lobby queue asks of the player's records to know which of its steps are due. Each answer is the game's
// own rule; a test replaces the ones it drives. Answers that are also a change (a first showing marked as shown)
// make that change, as the records' own checks do.
class LobbyFacts {
public:
    virtual ~LobbyFacts() = default;
    // A player still in the first guided tutorial.
    virtual bool FirstOpen();
    virtual bool DailyRewardDue();
    virtual bool DailyMissionDue();
    virtual bool AttendanceDue();
    virtual bool GuestBookDue();
    virtual bool WelcomeDeckDue();
    virtual bool WeekendRewardDue();
    virtual bool UpdateThanksDue();
    virtual void MarkUpdateThanksShown();
    virtual bool ResManagerFirstShow();
    virtual bool LuckySpinFirstShow();
    // The event package to offer now, 0 for none; stored as the current package when it is not 0.
    virtual int NewEventPackage();
    virtual bool SeasonalSaleDue();
    // The event theme whose introduction is due, null for none; marked as shown.
    virtual const ExportCookTheme* ThemeIntroDue();
    virtual std::optional<CRecieveItem> MailBoxItem();
    virtual bool ResultShownSinceStart();
    virtual bool ReviewAllowed();
};

// The lobby popup queue: at each return to the lobby, one popup at a time from a fixed list of steps, and then
// the start tap. It stops early when a menu can be bought: the menu purchase takes over and the next return to the
// lobby starts it again. Also the first lobby of a run, the menu-buy checks and the days-in-a-row count.
//
// No step waits for ever: a popup whose template is missing counts as answered at once, and one that leaves the
// stack without its reply (destroyed, or cleared with the stack) counts as answered when it leaves.
class LobbyPopupQueue : public IMatchLobbyQueue {
public:
    using Pusher = std::function<UIPopupBase*(std::string_view tag)>;

    LobbyPopupQueue();
    explicit LobbyPopupQueue(std::shared_ptr<LobbyFacts> facts, Pusher push = {});

    void CheckDailyReward(StageManager& stage) override;
    void FirstCallLobbyProc(StageManager& stage) override;
    void CheckMenuEvent(StageManager& stage, AppEventType type) override;
    void CheckNewMenu(StageManager& stage) override;
    void CheckContinueDayRunningGame() override;

    // The review offer's gate: once per newly cleared menu, from menu 10 on, as the records allow.
    bool OpenReview(StageManager& stage);
    // Two lists of due store rewards ({type, count}) differ.
    struct StoreReward {
        int type = 0;
        int count = 0;
    };
    static bool CheckCookStoreTotalReward(const std::vector<StoreReward>* a, const std::vector<StoreReward>* b);

    // The queue is running (from its start to its last step or its menu stop).
    bool Running() const { return _running; }
    // Every popup the queue has tried to open, in order; a tag that could not open is marked "!tag".
    const std::vector<std::string>& Opened() const { return _opened; }
    int _cardShopOpenCount = 0;
    int _lastClearMenuID = 0;

private:
    engine::FrameTask PopupOpenProc(engine::Ref<StageManager> stage, bool firstOpen);
    engine::FrameTask FirstCallProc(engine::Ref<StageManager> stage);
    engine::FrameTask CheckMenuProc(engine::Ref<StageManager> stage);
    engine::FrameTask CheckNewMenuProc(engine::Ref<StageManager> stage);
    engine::FrameTask BuyMenu(engine::Ref<StageManager> stage);

    // Opens one popup for a step; onClose runs after the popup is popped. Null when it could not open.
    struct Opening {
        engine::Ref<UIPopupBase> popup;
        std::shared_ptr<bool> answered;
        bool Done() const;
    };
    Opening Open(std::string_view tag, std::function<void(UIPopupBase*)> onClose = {}, bool keyBack = true);
    // The same for a popup its room's opener answered (null when it could not open); the tag names it in Opened().
    Opening Adopt(std::string_view tag, UIPopupBase* popup, std::function<void(UIPopupBase*)> onClose = {},
                  bool keyBack = true);
    static engine::FrameTask WaitAnswer(Opening opening);
    static engine::FrameTask WaitPopups();
    static engine::FrameTask WaitSeconds(float seconds);

    std::shared_ptr<LobbyFacts> _facts;
    Pusher _push;
    std::vector<std::string> _opened;
    bool _running = false;
};
