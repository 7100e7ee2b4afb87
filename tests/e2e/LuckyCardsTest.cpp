// The lucky cards as a player meets them: the lobby's lucky-card button on a day the configuration enables, the
// free spin of both reels, the retry for stars through its question box, and the OK button with the card's hour.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameLaunch.h"
#include "LocalSinks.h"
#include "ScreenPicture.h"
#include "Screenshot.h"
#include "WonMatch.h"
#include "data/app/AppManager.h"
#include "data/tables/ExportSkinRecords.h"
#include "data/user/UserEventRecords.h"
#include "data/user/UserItemData.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/system/Settings.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/text/UILabel.h"
#include "events/lucky/UILuckyCardSpin.h"
#include "events/lucky/UILuckySpin.h"
#include "events/lucky/UILuckyValueSpin.h"
#include "events/lucky/UIPopupItemValue.h"
#include "events/lucky/UIPopupLuckyCards.h"
#include "framework/popups/UIPopupBase.h"
#include "match/PopupOpeners.h"
#include "platform/Reachability.h"

namespace test {
namespace {

// Drives the lucky-card popup from the lobby button to the shop, by taps on object paths and reads
// of the player's saved data. The helpers build on one another: the lobby opener leaves a settled
// popup, the free spin needs that popup, and the retry needs a spin already taken and enough
// stars. The helpers that use fatal assertions return only from themselves, so a test asks
// HasFatalFailure before going on to use a popup that may not exist. The expected values come from
// live state such as the drawn deck, because the draw itself is not fixed here.
constexpr int kRetryCost = 30;  // the fixture's "LuckySetting"

// Looks the popup up by tag at each call, so null means it is not open, which is how the tests
// notice that it has closed.
UIPopupLuckyCards* Popup() {
    return dynamic_cast<UIPopupLuckyCards*>(UIPopupBase::GetPopupTagName(UIPopupLuckyCards::kTag));
}
// Needs the popup open, since the result of Popup() is used without a null check.
std::string PathOf(const char* child) {
    return Popup()->gameObject().Path() + "/" + child;
}
// A child that cannot be found counts as inactive, the same as one that is switched off.
bool Active(const char* child) {
    engine::GameObject* o = engine::GameObject::Find(PathOf(child));
    return o && o->activeInHierarchy();
}
// Goes through AppManager at each call, so after a relaunch it reads the new game's card and not
// the old one's.
UserLuckyCardData& Card() {
    return *AppManager::Existing()->UserLuckyCard();
}

// Waits for a popup's opening tween to end.
bool Settled(TestWorld& world, UIPopupBase* popup) {
    // Two frames run even for a null popup, which then gives false instead of being used.
    world.RunFrames(2);
    return popup && world.RunUntil([popup] { return popup->IsCanTouch(); }, 200);
}

// A returning player on a day the configuration file enables, the lucky cards opened from the lobby's button.
void OpenLuckyCards(GameLaunch& game) {
    // The reachability and both settings are set before the launch, because the launch chooses its
    // services. Set later, they would not decide where the day's configuration comes from.
    platform::Reachability::SetCurrent(std::make_shared<platform::FakeReachability>());
    engine::Settings::Set("services.realtimeDatabase", "file");
    engine::Settings::Set("services.realtimeDatabaseFile",
                          std::string(VT_TEST_DATA_DIR) + "/remoteconfig/luckycards.json");
    game.LaunchReturningPlayer();
    // A failed fatal assertion leaves this function only, which is why it returns void and its
    // callers check for the failure themselves.
    ASSERT_NE(game.RunUntilStartTap(), nullptr);
    TestWorld& world = game.world();
    const std::string button = "UI Root/IngameUI/LuckyCard/Container/Obj";
    ASSERT_TRUE(world.RunUntil(
        [&] {
            // Found again on each poll, so a button that is absent or hidden at first is simply
            // waited for.
            engine::GameObject* o = engine::GameObject::Find(button);
            return o && o->activeInHierarchy();
        },
        300))
        << "the lobby offers the day's free lucky cards";
    world.RunFrames(20);
    ASSERT_TRUE(world.Tap(button));
    // The popup must already exist when the tap returns: a null here fails at once, and only the
    // opening tween is waited for.
    ASSERT_TRUE(Settled(world, Popup()));
}

// The shop as a test stands it in: it records the decks it was asked to show and opens nothing.
struct RecordingShop : IShopOpener {
    // The null result tells the caller that no popup came up; the deck id is kept for the test to
    // compare.
    UIPopupBase* OpenShopOnDeck(int cardId) override {
        decks.push_back(cardId);
        return nullptr;
    }
    std::vector<int> decks;
};

// Expects a settled popup whose free spin is untouched, and returns once both the tap and the spin
// are over. The spin must be playing as soon as the tap returns, while the retry's spin is waited
// for after its box is answered.
void FreeSpin(TestWorld& world) {
    EXPECT_TRUE(Active("btn_group/btn_spin"));
    EXPECT_FALSE(Active("btn_group/btn_retry"));
    ASSERT_TRUE(world.Tap(PathOf("btn_group/btn_spin")));
    ASSERT_TRUE(Popup()->IsSpinPlaying());
    ASSERT_TRUE(world.RunUntil([] { return !Popup()->IsSpinPlaying(); }, 1000));
}

// The lucky cards opened from the lobby and their free spin taken.
void OpenAndSpinFree(GameLaunch& game) {
    OpenLuckyCards(game);
    // The spin would use a popup that a failed opening never made.
    if (::testing::Test::HasFatalFailure()) return;
    FreeSpin(game.world());
}

// Taps the retry and answers its box: the box itself, before OK.
UIPopupItemValue* AskRetry(TestWorld& world) {
    // Non-fatal checks are used because a fatal assertion cannot return from a function with a
    // result; failure is passed on as null instead.
    EXPECT_TRUE(world.Tap(PathOf("btn_group/btn_retry")));
    auto* box = dynamic_cast<UIPopupItemValue*>(UIPopupBase::GetPopupTagName(UIPopupItemValue::kTag));
    EXPECT_NE(box, nullptr);
    if (!box || !Settled(world, box)) return nullptr;
    // Popup frames share one name and a path finds the first match, so the box's frame gets its
    // own name before a caller builds a path to its OK button. Without that, the tap could land in
    // the lucky-card popup underneath.
    if (box->popupRoot) box->popupRoot->name = "frame_retry";
    return box;
}

TEST(LuckyCards, TheFreeSpinAndTheRetryEndOnTheOkButtonWithTheCardsHour) {
    GameLaunch game;
    OpenLuckyCards(game);
    if (HasFatalFailure()) return;
    TestWorld& world = game.world();
    FreeSpin(world);
    if (HasFatalFailure()) return;
    EXPECT_EQ(Card().daySpinCount, 1);
    EXPECT_TRUE(Card().IsLuckyCardApplying());
    EXPECT_GT(Card().cardID, 0);
    EXPECT_TRUE(Active("btn_group/btn_ok"));
    EXPECT_TRUE(Active("btn_group/btn_retry")) << "the retry is offered after the free spin";

    // More than the price, so the balance after paying is exact: 100 - 30 leaves 70.
    AppManager::Existing()->UserItem()->star = 100;
    UIPopupItemValue* box = AskRetry(world);
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->PopupText().value_or("").find(std::to_string(kRetryCost)), std::string::npos);
    SaveScreenshot(world, "luckycards_retry.png");
    // No single colour may fill 60 percent of the picture, which a blank or covered screen would
    // do.
    EXPECT_LT(TakeScreenPicture(world).LargestColourShare(), 0.6f);
    ASSERT_TRUE(world.Tap(box->gameObject().Path() + "/btn_ok"));
    ASSERT_TRUE(world.RunUntil([] { return Popup()->IsSpinPlaying(); }, 100));
    // Read while the reels still turn, so the payment cannot be waiting for the spin's end.
    EXPECT_EQ(AppManager::Existing()->UserItem()->star, 100 - kRetryCost) << "taken as the reels start";
    ASSERT_TRUE(world.RunUntil([] { return !Popup()->IsSpinPlaying(); }, 1000));

    EXPECT_EQ(Card().daySpinCount, 2);
    EXPECT_TRUE(Active("btn_group/btn_ok"));
    EXPECT_FALSE(Active("btn_group/btn_retry")) << "one retry only";
    world.RunFrames(60);
    auto* label = engine::GameObject::Find(PathOf("btn_group/btn_ok/Label"))->GetComponent<engine::UILabel>();
    ASSERT_NE(label, nullptr);
    // Only the colon is checked, as the time left depends on how many frames have passed.
    EXPECT_NE(label->text().find(':'), std::string::npos) << "the OK button counts the card's hour: " << label->text();
    SaveScreenshot(world, "luckycards_countdown.png");

    auto shop = std::make_shared<RecordingShop>();
    PopupOpeners::SetShop(shop);
    ASSERT_TRUE(world.Tap(PathOf("btn_group/btn_ok")));
    ASSERT_TRUE(world.RunUntil([] { return Popup() == nullptr; }, 100));
    PopupOpeners::SetShop(nullptr);
    // Comparing whole lists also proves that the shop was asked exactly once.
    EXPECT_EQ(shop->decks, std::vector<int>{Card().cardID}) << "the shop opens on the deck won";
}

TEST(LuckyCards, TheCloseButtonClosesThePopupAndWithoutASpinNoShopOpens) {
    GameLaunch game;
    OpenLuckyCards(game);
    if (HasFatalFailure()) return;
    auto shop = std::make_shared<RecordingShop>();
    PopupOpeners::SetShop(shop);
    ASSERT_TRUE(game.world().Tap(PathOf("btn_close")));
    EXPECT_TRUE(game.world().RunUntil([] { return Popup() == nullptr; }, 100));
    PopupOpeners::SetShop(nullptr);
    EXPECT_TRUE(shop->decks.empty());
    EXPECT_TRUE(Card().IsLuckySpinFree()) << "nothing was spun";
}

// The free spin and the retry report themselves to attribution, the retry also its stars; a deck the player does
// not own reports so when its reel stops.
TEST(LuckyCards, TheSpinsReportThemselvesAndTheRetryItsStars) {
    GameLaunch game;
    OpenLuckyCards(game);
    if (HasFatalFailure()) return;
    // Installed once the launch has chosen its own services.
    LocalSinks sinks(game.world().dataDir());
    TestWorld& world = game.world();
    FreeSpin(world);
    if (HasFatalFailure()) return;
    // Counted after each spin, because the retry overwrites the card id. Two decks not owned give
    // 2, even if both spins drew the same one.
    int notOwned = 0;
    if (!AppManager::Existing()->IsOwnCard(Card().cardID)) ++notOwned;
    EXPECT_EQ(sinks.Attribution("luckyspin_play").size(), 1u);
    EXPECT_TRUE(sinks.Attribution("luckyspin_play_star").empty());
    EXPECT_TRUE(sinks.Analytics("currency_log").empty()) << "the free spin spends nothing";

    AppManager::Existing()->UserItem()->star = 100;
    UIPopupItemValue* box = AskRetry(world);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(world.Tap(box->gameObject().Path() + "/btn_ok"));
    ASSERT_TRUE(world.RunUntil([] { return Popup()->IsSpinPlaying(); }, 100));
    ASSERT_TRUE(world.RunUntil([] { return !Popup()->IsSpinPlaying(); }, 1000));
    if (!AppManager::Existing()->IsOwnCard(Card().cardID)) ++notOwned;

    // Still one: the retry is reported under its own name and does not add to the free spin's.
    EXPECT_EQ(sinks.Attribution("luckyspin_play").size(), 1u);
    EXPECT_EQ(sinks.Attribution("luckyspin_play_star").size(), 1u);
    EXPECT_EQ(int(sinks.Attribution("luckyspin_no_card").size()), notOwned);
    const auto logged = sinks.Analytics("currency_log");
    // A fatal check, because the lines below read the first entry.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0]["in_out"], "lucky_spin");
    EXPECT_EQ(logged[0]["delta_yellowstar"], -kRetryCost);
    EXPECT_EQ(logged[0]["delta_bluestar"], 0);
}

// The two reels are the deck reel and the bonus reel: each item shows the entry it stands for, and a spin stops
// each reel on the entry it drew, which is what the card records.
TEST(LuckyCards, EachReelsItemsShowTheirEntriesAndTheSpinStopsOnTheDrawnOnes) {
    GameLaunch game;
    OpenLuckyCards(game);
    if (HasFatalFailure()) return;
    UILuckyCardSpin* decks = Popup()->CardReel();
    UILuckyValueSpin* bonuses = Popup()->ValueReel();
    ASSERT_NE(decks, nullptr);
    ASSERT_NE(bonuses, nullptr);
    ASSERT_EQ(decks->ItemCount, static_cast<int>(decks->cardDesckList.size()));
    ASSERT_EQ(bonuses->ItemCount, static_cast<int>(bonuses->luckyBonusList.size()));
    ASSERT_GT(decks->ItemCount, 0);
    ASSERT_GT(bonuses->ItemCount, 0);
    // A reel has a fixed number of item objects whatever the number of entries, so each item
    // carries the index of the entry it shows.
    ASSERT_EQ(decks->childList.size(), static_cast<size_t>(UILuckyCardSpin::kItems));
    ASSERT_EQ(bonuses->childList.size(), static_cast<size_t>(UILuckyValueSpin::kItems));
    for (const auto& ref : decks->childList) {
        auto* item = dynamic_cast<UILuckyCardSpin::UILuckyCardItem*>(ref.Get());
        ASSERT_NE(item, nullptr) << "a deck reel item";
        ASSERT_GE(item->index, 0);
        // Compares pointers: the item must refer to the very record in the list, not to an equal
        // one.
        EXPECT_EQ(item->cardDeckData, decks->cardDesckList[std::size_t(item->index)]);
        const auto* front = item->transform().Find("ui_card/ui_front")->gameObject().GetComponent<engine::UITexture>();
        ASSERT_NE(front, nullptr);
        // A deck with sid 3 must show the texture "CardShop/3_SHOP_F".
        EXPECT_EQ(front->texturePath(), "CardShop/" + std::to_string(item->cardDeckData->sid) + "_SHOP_F");
    }
    for (const auto& ref : bonuses->childList) {
        auto* item = dynamic_cast<UILuckyValueSpin::UILuckyValueItem*>(ref.Get());
        ASSERT_NE(item, nullptr) << "a bonus reel item";
        ASSERT_GE(item->index, 0);
        // The item points into the reel's own list, so that list must not be reallocated while
        // items refer to it.
        EXPECT_EQ(item->luckyBonusData, &bonuses->luckyBonusList[std::size_t(item->index)]);
        const auto* count = item->transform().Find("ui_count")->gameObject().GetComponent<engine::UILabel>();
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(count->text(), "+" + std::to_string(item->luckyBonusData->count));
    }

    FreeSpin(game.world());
    if (HasFatalFailure()) return;
    // SelectIndex is a position in the entry list, not a deck id, so the sid is reached through
    // the list.
    const ExportCardDeck* won = decks->cardDesckList[std::size_t(decks->SelectIndex)];
    EXPECT_EQ(Card().cardID, won->sid) << "the card is the deck the deck reel drew";
    EXPECT_EQ(Card().itemCount, bonuses->luckyBonusList[std::size_t(bonuses->SelectIndex)].count);
    auto* centred = decks->SelectItem() ? decks->SelectItem()->GetComponent<UILuckySpin::UILuckySpinItem>() : nullptr;
    ASSERT_NE(centred, nullptr);
    EXPECT_EQ(centred->index, decks->SelectIndex) << "and the reel stops on it";
}

// Each reel's centred item swells after it stops and is back at the reel's size when the retry spins them again.
TEST(LuckyCards, TheStoppedReelsCentredItemsPulseUntilTheNextSpin) {
    GameLaunch game;
    OpenAndSpinFree(game);
    if (HasFatalFailure()) return;
    TestWorld& world = game.world();
    UILuckySpin* reels[] = {Popup()->CardReel(), Popup()->ValueReel()};
    for (UILuckySpin* reel : reels) {
        ASSERT_NE(reel, nullptr);
        EXPECT_TRUE(reel->IsPulsing());
        engine::GameObject* centred = reel->SelectItem();
        ASSERT_NE(centred, nullptr);
        // The swelling is waited for, since a single reading could catch the item at its resting
        // size.
        EXPECT_TRUE(world.RunUntil([&] { return centred->transform().localScale().x > 1.05f; }, 40));
    }
    AppManager::Existing()->UserItem()->star = 100;
    UIPopupItemValue* box = AskRetry(world);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(world.Tap(box->gameObject().Path() + "/btn_ok"));
    ASSERT_TRUE(world.RunUntil([] { return Popup()->IsSpinPlaying(); }, 100));
    for (UILuckySpin* reel : reels) {
        EXPECT_FALSE(reel->IsPulsing());
        // The centred item may be absent while the reel turns; if there is one, its swelling must
        // be undone.
        if (engine::GameObject* centred = reel->SelectItem()) EXPECT_LE(centred->transform().localScale().x, 1.f);
    }
}

// The retry's stars are kept with its result: a kill while the reels turn loses neither.
TEST(LuckyCards, ARetryKilledWhileTheReelsTurnKeepsItsStarsAndItsCard) {
    // Declared outside the block so that the copy outlives the first game.
    KillCopy copy;
    int cardId = 0;
    {
        GameLaunch game;
        OpenLuckyCards(game);
        if (HasFatalFailure()) return;
        FreeSpin(game.world());
        if (HasFatalFailure()) return;
        AppManager::Existing()->UserItem()->star = 100;
        // Puts the 100 stars on disk before the retry, so the 70 found after the relaunch can only
        // come from a save made by the retry itself.
        AppManager::Existing()->UserInfoSave();
        UIPopupItemValue* box = AskRetry(game.world());
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(game.world().Tap(box->gameObject().Path() + "/btn_ok"));
        ASSERT_TRUE(game.world().RunUntil([] { return Popup()->IsSpinPlaying(); }, 100));
        game.world().RunFrames(50);
        // Shows that the copy below is taken in mid-spin and not after the result has been shown.
        ASSERT_TRUE(Popup()->IsSpinPlaying());
        // The retry's draw is already recorded while the reels turn, so this id is the one to find
        // after the relaunch.
        cardId = Card().cardID;
        // Taken before the block ends, so nothing the first game writes while closing gets into
        // the copy.
        copy.Take(game.world().prefsPath());
    }
    GameLaunch game;
    // Restored after the new game has its prefs path but before the launch reads from it.
    copy.Restore(game.world().prefsPath());
    game.LaunchReturningPlayer();
    ASSERT_TRUE(game.RunUntilLobby());
    EXPECT_EQ(AppManager::Existing()->UserItem()->star, 100 - kRetryCost);
    EXPECT_EQ(Card().daySpinCount, 2) << "the retry's card is the player's";
    EXPECT_EQ(Card().cardID, cardId);
}

}  // namespace
}  // namespace test
