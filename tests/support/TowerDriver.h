#pragma once
#include <functional>
#include <string>

#include "GameLaunch.h"

class UIVellotide;
class UIPopupCookMenuInfo;

namespace test {

// Drives the restaurant tower of a launched game through the engine's input, as a player would.
class TowerDriver {
public:
    explicit TowerDriver(GameLaunch& game) : _game(game) {}

    TestWorld& world() { return _game.world(); }
    static UIVellotide* Tower();
    static UIPopupCookMenuInfo* MenuInfoPopup();
    // Taps an object where its collider shows on screen; false when it cannot be touched.
    bool TapObject(const std::string& path);
    bool TapObject(engine::GameObject* object);
    // Taps a button of the menu purchase sequence once it has slid in and takes taps.
    // Each confirms the gift popup of the clear reward that follows it, when one shows.
    bool TapMenuPanelButton();
    bool TapRestaurantPanelButton();
    bool ConfirmClearReward();
    static constexpr const char* kGiftTag = "ui_popup_pushmessage";
    // The pause button, then the pause popup's exit; false when a step did not come.
    bool LeaveMatchByPause();
    // Ends the first match's guided tutorial as a player can: its skip button, then OK on the question.
    bool SkipTutorial();
    // The lobby's start tap once the lobby's popups are closed by the back key and the tap takes touches, then the
    // deal; false when a step did not come.
    bool StartMatchByTap();
    // Wins the match in play: the cards laid out one auto-complete from the win, the celebration, and the result
    // screen's OK, which pays the coins; false when a step did not come.
    bool WinMatchThroughResult();
    // From the lobby entry that can buy the next menu to the purchase: the forced popup, its OK, the chef, the
    // close; answers false when a step did not come.
    // whileCooking runs in the frame after OK, while the chef still cooks the menu.
    bool BuyNextMenuThroughForcedPurchase(const std::function<void()>& whileCooking = {});
    // Whether a fresh player's lobby shows the first restaurant's opening (and dismisses it into the first match).
    bool PassFirstRestaurantOpening();
    void Screenshot(const std::string& name);

private:
    GameLaunch& _game;
};

}  // namespace test
