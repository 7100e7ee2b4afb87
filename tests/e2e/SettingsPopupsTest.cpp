// The settings family as a player meets it, by taps on the real templates: the settings popup from the bottom bar
// with its options, links and doors, the sound popup behind it, both consent layouts and the data-policy notice,
// the statistics popup with its rising graph, the review prompt, the busy indicator and the update offer.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "GameLaunch.h"
#include "ScreenPicture.h"
#include "Screenshot.h"
#include "account/settings/NoticePopups.h"
#include "account/settings/UIPopupConfig.h"
#include "account/settings/UIPopupRecord.h"
#include "account/settings/UIPopupSoundConfig.h"
#include "data/app/AppManager.h"
#include "data/saves/UserStore.h"
#include "data/tables/DataManager.h"
#include "data/user/UserOptionData.h"
#include "data/user/UserPlayData.h"
#include "engine/objects/GameObject.h"
#include "engine/system/Settings.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/text/UILabel.h"
#include "framework/device/NativeManager.h"
#include "framework/popups/UIPopupBase.h"
#include "match/IntroScene.h"
#include "match/PopupOpeners.h"
#include "platform/AddressOpener.h"
#include "platform/Reachability.h"
#include "platform/ShareSheet.h"

namespace {

// Lobby buttons belong to the scene and have fixed paths from the root; paths inside popups are
// built by In().
constexpr const char* kSettingsButton = "UI Root/BotPanel/LobbyIcons/Setting";
constexpr const char* kStatsButton = "UI Root/BotPanel/LobbyIcons/Record";

// A popup's child by path, its frame named apart when it is stacked over another.
std::string In(std::string_view tag, const std::string& child) {
    // With no such popup the result is a text that names the missing tag, so a lookup fails with a
    // readable path instead of a null dereference.
    UIPopupBase* popup = UIPopupBase::GetPopupTagName(tag);
    if (!popup) return "(no " + std::string(tag) + ")";
    // Objects are found by path, and stacked frames of the same name would be ambiguous. The popup
    // at depth 2 gets "frame_2", and the rename comes before Path() is read so that the returned
    // path carries it. The bottom popup keeps its own name.
    if (popup->popDepth > 1 && popup->popupRoot) popup->popupRoot->name = "frame_" + std::to_string(popup->popDepth);
    return popup->gameObject().Path() + "/" + child;
}

// Null means either that nothing has this path or that the object lacks the component. Tests that
// dereference the result at once rely on the template having both.
template <class T>
T* At(const std::string& path) {
    engine::GameObject* object = engine::GameObject::Find(path);
    return object ? object->GetComponent<T>() : nullptr;
}

// Loads the saved player again on each call, so a check against it proves that an option was
// written and not merely changed in memory. The reference points at one static that the next call
// overwrites; copy a value that has to last longer. With no saved options it returns default ones.
const UserOptionData& Stored() {
    static std::optional<UserOptionData> last;
    last = UserStore::LoadUserInfo(AppLanguage::ENG).userInfo.option;
    static const UserOptionData none;
    return last ? *last : none;
}

class SettingsPopupsE2E : public ::testing::Test {
protected:
    // The game member is built before SetUp runs, so the fake opener goes in after the launcher
    // has reset the outside services. The other way round, the reset would drop it.
    void SetUp() override { platform::AddressOpener::SetCurrent(opener); }
    // Both overrides are global and would leak into the next test. TearDown also runs after a
    // failed assertion has ended the test body early.
    void TearDown() override {
        platform::AddressOpener::SetCurrent(nullptr);
        NativeManager::SetDeviceInfoOverride(std::nullopt);
    }

    // Whatever start-up must already see, such as a device override, has to be set before this
    // call. The app pointer is null until it gets here.
    void Launch() {
        game.LaunchReturningPlayer();
        ASSERT_NE(game.RunUntilStartTap(), nullptr);
        world().RunFrames(30);
        app = AppManager::Existing();
        ASSERT_NE(app, nullptr);
    }

    // Waits until the popup of that tag is open, its opening animation done (it starts on the popup's first frame),
    // and takes taps.
    template <class T>
    T* OpenedPopup(std::string_view tag) {
        T* popup = nullptr;
        // The cast gives null both for a missing popup and for one of another class, so a wrong
        // class under the right tag runs into the limit and returns null.
        world().RunUntil([&] { return (popup = dynamic_cast<T*>(UIPopupBase::GetPopupTagName(tag))) != nullptr; }, 200);
        if (!popup) return nullptr;
        // Before the opening animation starts, the popup might already pass the check below; these
        // frames carry the wait past that point.
        world().RunFrames(2);
        // The popup may be destroyed during the wait. The Ref then turns false, where the raw
        // pointer would dangle.
        engine::Ref<T> ref(popup);
        const bool ready =
            world().RunUntil([&] { return ref && ref->IsCanTouch() && UIPopupBase::CurrentPopup() == ref.Get(); }, 200);
        // Null covers a popup that never came, closed again, stayed locked or lies under another
        // one, so a single ASSERT_NE at the call is enough.
        return ready ? ref.Get() : nullptr;
    }

    // The notice box on top, its opening animation done (it starts on the box's first frame); null when none comes.
    UIPopupBase* NoticeBox() {
        UIPopupBase* box = nullptr;
        const auto ready = [&] {
            UIPopupBase* top = UIPopupBase::CurrentPopup();
            // A notice is told from other popups by its having a popup text. The box is looked up
            // afresh on each try, so no pointer from an earlier frame is kept.
            box = top && top->PopupText() && top->IsCanTouch() && !top->IsPopupTweening() ? top : nullptr;
            return box != nullptr;
        };
        if (!world().RunUntil(ready, 120)) return nullptr;
        world().RunFrames(2);
        // The same condition is waited for again because the first success may have come before
        // the opening animation began.
        return world().RunUntil(ready, 120) ? box : nullptr;
    }

    // Closing can take some frames, so this waits instead of looking once; false means the popup
    // was still there at the limit.
    bool Gone(std::string_view tag) {
        return world().RunUntil([tag] { return UIPopupBase::GetPopupTagName(tag) == nullptr; }, 200);
    }

    test::TestWorld& world() { return game.world(); }

    // Shared with the platform, so a test can switch canOpen and read the opened addresses while
    // the game is using the same object.
    std::shared_ptr<platform::FakeAddressOpener> opener = std::make_shared<platform::FakeAddressOpener>();
    test::GameLaunch game;
    AppManager* app = nullptr;
};

TEST_F(SettingsPopupsE2E, TheSettingsPopupSwitchesItsOptionsOpensItsLinksAndItsSoundDoor) {
    Launch();
    // This is the running app's own option object, so a tap shows up in it directly, while
    // Stored() tells whether it was saved too. The values set here give the arrows and buttons
    // below a known starting point.
    UserOptionData* option = app->UserOption();
    option->card_pos = CardPos::Right;
    option->game_mode = GameMode::One;
    option->language = AppLanguage::ENG;
    AppManager::SetLanguage(AppLanguage::ENG);

    ASSERT_TRUE(world().Tap(kSettingsButton));
    auto* settings = OpenedPopup<UIPopupConfig>(UIPopupConfig::kTag);
    ASSERT_NE(settings, nullptr) << "the bar's settings button opens the settings";
    test::SaveScreenshot(world(), "settings.png");
    auto* bg = At<engine::UISprite>(In(UIPopupConfig::kTag, "Bg"));
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->height(), 960) << "outside the consent region";
    // The consent button exists in this layout but is switched off, so the lookup has to find
    // inactive objects as well.
    EXPECT_FALSE(engine::GameObject::Find(In(UIPopupConfig::kTag, "Bg/GDPR"))->activeSelf());
    EXPECT_EQ(At<engine::UILabel>(In(UIPopupConfig::kTag, "Bg/Version"))->text(), "v1.4.8");
    EXPECT_EQ(At<engine::UILabel>(In(UIPopupConfig::kTag, "Bg/Language/Label"))->text(), "English");
    // Colour 0 marks the chosen side and colour 1 the other. With the cards on the right, Right
    // has colour 0; after the tap on Left further down, Left has it. The sprite is looked up on
    // each call.
    auto colour = [](const char* path) { return At<engine::UISprite>(In(UIPopupConfig::kTag, path))->color(); };
    EXPECT_EQ(colour("Bg/CardPos/Right"), UIPopupConfig::_soundBtnColor[0]);
    EXPECT_EQ(colour("Bg/CardPos/Left"), UIPopupConfig::_soundBtnColor[1]);
    const test::ScreenPicture picture = test::TakeScreenPicture(world());
    // A blank screen would be nearly all one colour, so a share under 0.6 shows that something
    // varied was drawn.
    EXPECT_LT(picture.LargestColourShare(), 0.6f) << "the popup is drawn over the lobby";

    // Options: each acts at once and is stored.
    ASSERT_TRUE(world().Tap(In(UIPopupConfig::kTag, "Bg/CardPos/Left")));
    EXPECT_EQ(option->card_pos, CardPos::Left);
    EXPECT_EQ(Stored().card_pos, CardPos::Left);
    EXPECT_EQ(colour("Bg/CardPos/Left"), UIPopupConfig::_soundBtnColor[0]);
    ASSERT_TRUE(world().Tap(In(UIPopupConfig::kTag, "Bg/GameMode/Right")));
    EXPECT_EQ(Stored().game_mode, GameMode::Three);
    // This option's starting value is not set by the test, so the check is that the tap turned it
    // round.
    const bool notiBefore = option->isLocalNotiOn;
    ASSERT_TRUE(world().Tap(In(UIPopupConfig::kTag, "Bg/LocalNoti")));
    EXPECT_EQ(Stored().isLocalNotiOn, !notiBefore);
    // One step right of English is Korean. The label and the option change at once but the store
    // does not, unlike the options above. The step left brings English back for the rest of the
    // test.
    ASSERT_TRUE(world().Tap(In(UIPopupConfig::kTag, "Bg/Language/Right")));
    EXPECT_EQ(option->language, AppLanguage::KOR);
    EXPECT_EQ(Stored().language, AppLanguage::ENG) << "the language waits for a save";
    EXPECT_EQ(At<engine::UILabel>(In(UIPopupConfig::kTag, "Bg/Language/Label"))->text(), "한국어");
    ASSERT_TRUE(world().Tap(In(UIPopupConfig::kTag, "Bg/Language/Left")));
    EXPECT_EQ(option->language, AppLanguage::ENG);

    // Links: each asks for its page (the failing opener has its own test).
    opener->canOpen = true;
    // The tap order fixes the index each address has below. A link that asked twice or not at all
    // would break the count of four.
    for (const char* link : {"Bg/FanPage", "Bg/MoreGames", "Bg/Review", "Bg/DataPrivacy"})
        ASSERT_TRUE(world().Tap(In(UIPopupConfig::kTag, link))) << link;
    ASSERT_EQ(opener->opened.size(), 4u);
    EXPECT_EQ(opener->opened[0], engine::Settings::GetString("links.fanPage"));
    EXPECT_EQ(opener->opened[1], engine::Settings::GetString("links.moreGamesPage"));
    EXPECT_EQ(opener->opened[2], engine::Settings::GetString("links.market"));
    EXPECT_EQ(opener->opened[3], engine::Settings::GetString("links.privacyPolicy"));
    EXPECT_TRUE(app->UserPlay()->isReviewComplete);

    // The sound door: the settings go, the sound popup comes, and closing it brings the settings back.
    ASSERT_TRUE(world().Tap(In(UIPopupConfig::kTag, "Bg/Sound")));
    auto* sound = OpenedPopup<UIPopupSoundConfig>(UIPopupSoundConfig::kTag);
    ASSERT_NE(sound, nullptr);
    // Looked up only once the sound popup is on top and ready, so the settings have had time to
    // go.
    EXPECT_EQ(UIPopupBase::GetPopupTagName(UIPopupConfig::kTag), nullptr);
    world().RunFrames(10);
    test::SaveScreenshot(world(), "soundconfig.png");
    CBgmItem* first = nullptr;
    // A list entry may have no row object, hence the null check. The row with index 0 is the one
    // showing the first track.
    for (CListViewItem& row : sound->List().GetList())
        if (row.m_Index == 0 && row.m_Item) first = row.m_Item->GetComponent<CBgmItem>();
    ASSERT_NE(first, nullptr) << "the playlist shows its first track";
    EXPECT_FALSE(first->Data()->name.empty());
    const std::string row = first->gameObject().Path();
    // The same button starts and stops the track: the first tap makes its id the current one, the
    // second sets the current id back to -1.
    ASSERT_TRUE(world().Tap(row + "/Play"));
    EXPECT_EQ(sound->CurrentPlayBgm(), first->Data()->id);
    EXPECT_EQ(At<engine::UISprite>(row + "/Play")->spriteName(), CBgmItem::kPlayingSprite);
    ASSERT_TRUE(world().Tap(row + "/Play"));
    EXPECT_EQ(sound->CurrentPlayBgm(), -1);
    const bool effectBefore = option->effect;
    ASSERT_TRUE(world().Tap(In(UIPopupSoundConfig::kTag, "Bg/Effect")));
    EXPECT_EQ(Stored().effect, !effectBefore);
    const bool checkedBefore = first->IsChecked();
    ASSERT_TRUE(world().Tap(row + "/CheckBox"));
    EXPECT_EQ(first->IsChecked(), !checkedBefore);
    // The list is copied out because the next call to Stored() overwrites the object it came from.
    const std::optional<std::vector<int>> storedList = Stored().bgmList;
    // Works from either starting state. A track that was unchecked must now be stored exactly
    // once; one that was checked must be gone, and a store without a list counts as gone.
    EXPECT_EQ(storedList && std::count(storedList->begin(), storedList->end(), first->Data()->id) == 1, !checkedBefore);
    ASSERT_TRUE(world().Tap(In(UIPopupSoundConfig::kTag, "Bg/SelectAll")));
    ASSERT_TRUE(world().Tap(In(UIPopupSoundConfig::kTag, "Bg/Close")));
    ASSERT_TRUE(Gone(UIPopupSoundConfig::kTag));
    ASSERT_NE(OpenedPopup<UIPopupConfig>(UIPopupConfig::kTag), nullptr) << "the settings come back";

    // The coupon's door opens the coupon box, whose close brings a fresh settings popup back; the close
    // button saves.
    engine::Ref<UIPopupBase> before(UIPopupBase::GetPopupTagName(UIPopupConfig::kTag));
    ASSERT_TRUE(world().Tap(In(UIPopupConfig::kTag, "Bg/Coupon")));
    ASSERT_TRUE(world().RunUntil([] { return UIPopupBase::GetPopupTagName("ui_popup_coupon") != nullptr; }, 120));
    world().RunFrames(40);  // the opening tween, which takes no taps
    ASSERT_TRUE(world().Tap(In("ui_popup_coupon", "btn_group/btn_close")));
    ASSERT_TRUE(world().RunUntil([] { return UIPopupBase::GetPopupTagName(UIPopupConfig::kTag) != nullptr; }, 120));
    auto* again = OpenedPopup<UIPopupConfig>(UIPopupConfig::kTag);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(before) << "a fresh settings popup";
    // Set directly in memory, without a tap, so that only the save made by the close button can
    // bring Japanese into the store.
    option->language = AppLanguage::JPN;
    ASSERT_TRUE(world().Tap(In(UIPopupConfig::kTag, "Bg/Close")));
    EXPECT_TRUE(Gone(UIPopupConfig::kTag));
    EXPECT_EQ(Stored().language, AppLanguage::JPN);
    option->language = AppLanguage::ENG;
}

// A link whose page cannot open (the address opener refuses it, or no browser answers) says so in a notice; its OK
// leaves the player in the settings, whose other links still work.
TEST_F(SettingsPopupsE2E, ALinkWhosePageCannotOpenSaysSo) {
    Launch();
    ASSERT_TRUE(world().Tap(kSettingsButton));
    ASSERT_NE(OpenedPopup<UIPopupConfig>(UIPopupConfig::kTag), nullptr);
    opener->canOpen = false;
    const std::string notice = DataManager::Instance()->GetGameText("link_open_fail");
    // An empty text or the bare key would mean the table has no such entry, and the comparison
    // with the box could then match without the player seeing a real sentence.
    ASSERT_FALSE(notice.empty());
    ASSERT_NE(notice, "link_open_fail");
    bool shot = false;
    for (const char* link : {"Bg/FanPage", "Bg/MoreGames", "Bg/Review", "Bg/DataPrivacy"}) {
        SCOPED_TRACE(link);
        // A refused address is still recorded, so the list has to grow by one for each tap even
        // though no page opens.
        const std::size_t asked = opener->opened.size();
        ASSERT_TRUE(world().Tap(In(UIPopupConfig::kTag, link)));
        EXPECT_EQ(opener->opened.size(), asked + 1);
        UIPopupBase* box = NoticeBox();
        ASSERT_NE(box, nullptr) << "the failed tap is answered";
        EXPECT_EQ(box->PopupText().value_or(""), notice);
        EXPECT_EQ(box->PopupTitle().value_or(""), DataManager::Instance()->GetGameText("notice"));
        // The picture is taken for the first link only; the notice is the same for all four.
        if (!shot) {
            test::SaveScreenshot(world(), "settings_link_fail.png");
            const test::ScreenPicture picture = test::TakeScreenPicture(world());
            EXPECT_LT(picture.LargestColourShare(), 0.6f) << "the notice is drawn over the settings";
            shot = true;
        }
        // NoticeBox gives the box and not its tag, so the button is found under the box itself
        // instead of through In().
        engine::Transform* ok = box->transform().Find("btn_ok");
        ASSERT_NE(ok, nullptr);
        // Counted before the tap so that exactly one popup, the notice, must go. With two open,
        // the wait ends at one; if the settings closed along with it, the check after that would
        // fail.
        const int open = UIPopupBase::PopupCount();
        ASSERT_TRUE(world().Tap(ok->gameObject()));
        ASSERT_TRUE(world().RunUntil([open] { return UIPopupBase::PopupCount() == open - 1; }, 120));
        ASSERT_NE(OpenedPopup<UIPopupConfig>(UIPopupConfig::kTag), nullptr) << "still in the settings";
    }
    // A page that opens brings no notice.
    opener->canOpen = true;
    ASSERT_TRUE(world().Tap(In(UIPopupConfig::kTag, "Bg/FanPage")));
    // Gives a wrongly raised notice time to appear; checked straight after the tap, its absence
    // would prove nothing.
    world().RunFrames(30);
    EXPECT_EQ(UIPopupBase::CurrentPopup(), UIPopupBase::GetPopupTagName(UIPopupConfig::kTag));
}

TEST_F(SettingsPopupsE2E, InTheConsentRegionTheSettingsGrowAndOpenTheDataPolicy) {
    DeviceInfo device;
    device.country = "DE";
    // Has to come before Launch, so that the game starts up with a German device and the consent
    // layout applies.
    NativeManager::SetDeviceInfoOverride(device);
    Launch();
    ASSERT_TRUE(app->IsOpenGdpr());
    ASSERT_TRUE(world().Tap(kSettingsButton));
    ASSERT_NE(OpenedPopup<UIPopupConfig>(UIPopupConfig::kTag), nullptr);
    test::SaveScreenshot(world(), "settings_consent.png");
    // 90 more than the 960 of the other layout, which makes room for the consent button.
    EXPECT_EQ(At<engine::UISprite>(In(UIPopupConfig::kTag, "Bg"))->height(), 1050);
    EXPECT_TRUE(engine::GameObject::Find(In(UIPopupConfig::kTag, "Bg/GDPR"))->activeSelf());
    EXPECT_EQ(engine::GameObject::Find(In(UIPopupConfig::kTag, "Bg/Coupon"))->transform().localPosition().y, -950);

    ASSERT_TRUE(world().Tap(In(UIPopupConfig::kTag, "Bg/GDPR")));
    ASSERT_NE(OpenedPopup<UIPopupDataPolicy>(UIPopupDataPolicy::kTag), nullptr);
    test::SaveScreenshot(world(), "datapolicy.png");
    ASSERT_TRUE(world().Tap(In(UIPopupDataPolicy::kTag, "Bg/Policy")));
    // The test never sets canOpen, so the fake opener refuses the page, but the request itself is
    // still recorded.
    ASSERT_EQ(opener->opened.size(), 1u);
    // The desktop's opener here opens nothing: the notice says so, and its OK goes back to the policy.
    UIPopupBase* box = NoticeBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->PopupText().value_or(""), DataManager::Instance()->GetGameText("link_open_fail"));
    const int open = UIPopupBase::PopupCount();
    ASSERT_TRUE(world().Tap(box->transform().Find("btn_ok")->gameObject()));
    // One popup fewer means that the notice alone closed. The data policy must then be on top
    // again, not the settings.
    ASSERT_TRUE(world().RunUntil([open] { return UIPopupBase::PopupCount() == open - 1; }, 120));
    ASSERT_NE(OpenedPopup<UIPopupDataPolicy>(UIPopupDataPolicy::kTag), nullptr);
    ASSERT_TRUE(world().Tap(In(UIPopupDataPolicy::kTag, "Bg/Close")));
    ASSERT_TRUE(Gone(UIPopupDataPolicy::kTag));
    ASSERT_NE(OpenedPopup<UIPopupConfig>(UIPopupConfig::kTag), nullptr) << "the settings come back";
    ASSERT_TRUE(world().Tap(In(UIPopupConfig::kTag, "Bg/Close")));
    EXPECT_TRUE(Gone(UIPopupConfig::kTag));
}

TEST_F(SettingsPopupsE2E, TheStatisticsShowTheRecordAndTheGraphRisesToItsCounts) {
    Launch();
    UserPlayData* play = app->UserPlay();
    // 5 wins in 12 games are 41.67 percent, shown as 41.7%.
    play->totalGameCount = 12;
    play->winGameCount = 5;
    play->bestWinningStreak = 3;
    play->bestCoinCount = 1234;
    // Hours are not folded into days, so 25 hours stay "25h". The 95 seconds of the best win
    // become "1m35s".
    play->totalGameTime = (25 * 3600 + 3 * 60 + 4) * engine::kTicksPerSecond;
    play->bestWinTime = 95 * engine::kTicksPerSecond;
    // Despite its name the field holds the sum over all wins: 1000 seconds divided by 5 wins are
    // the 200 seconds shown as "3m20s".
    play->avgWinTime = 5 * 200 * engine::kTicksPerSecond;
    // Taken from the app's own clock, so that the last entry falls on the day the popup treats as
    // today.
    const engine::Ticks today = engine::StartOfDay(AppManager::Now());
    std::vector<PlayCountGraph> week;
    const int counts[7] = {2, 6, 6, 0, 3, 1, 4};
    // Oldest day first: i = 0 is six days ago with a count of 2, i = 6 is today with 4.
    for (int i = 0; i < 7; ++i) week.push_back({today - (6 - i) * engine::kTicksPerDay, counts[i]});
    play->playCountGraph = week;

    ASSERT_TRUE(world().Tap(kStatsButton));
    auto* record = OpenedPopup<UIPopupRecord>(UIPopupRecord::kTag);
    ASSERT_NE(record, nullptr) << "the bar's stats button opens the statistics";
    // The next tap proves something only while the bars are still rising, so this is asserted
    // first.
    ASSERT_TRUE(record->GraphRunning());
    ASSERT_TRUE(world().Tap(In(UIPopupRecord::kTag, "Bg/Twitter")));
    // The bar heights are final only after the rise. Waiting also means that a share merely put
    // off by the early tap would show in the capture count.
    ASSERT_TRUE(world().RunUntil([record] { return !record->GraphRunning(); }, 100)) << "the rise ends";
    EXPECT_EQ(record->Captures(), 0) << "a share tap during the rise does nothing";
    test::SaveScreenshot(world(), "record.png");

    auto text = [](const char* path) { return At<engine::UILabel>(In(UIPopupRecord::kTag, path))->text(); };
    EXPECT_EQ(text("Bg/Rate/Value"), "41.7%");
    EXPECT_EQ(text("Bg/BestCoinCount/Value"), "1,234");
    EXPECT_EQ(text("Bg/TotalGameTime/Value"), "25h3m4s");
    EXPECT_EQ(text("Bg/BestWinTime/Value"), "1m35s");
    EXPECT_EQ(text("Bg/AvgWinTime/Value"), "3m20s");
    EXPECT_EQ(text("Bg/ShareTexture/Rate/Value"), "41.7%");
    // Today is slot 0; the two days of 6 are the top, 4 second, 3 third.
    const int expectedHeights[7] = {86, 21, 65, 0, 130, 130, 43};
    for (int k = 0; k < 7; ++k) EXPECT_EQ(record->Bar(k)->height(), expectedHeights[k]) << "slot " << k;
    // Ranks go by distinct counts. The two days of 6 share the first rank and its pink, so the 4
    // is still second with blue and the 3 third with green.
    EXPECT_EQ(record->Bar(4)->color(), record_figures::kPink);
    EXPECT_EQ(record->Bar(0)->color(), record_figures::kBlue);
    EXPECT_EQ(record->Bar(2)->color(), record_figures::kGreen);
    EXPECT_EQ(text("Bg/Graph/0/Bubble/Label"), "4");
    // The layout that gets shared has its own bars, which must match the visible ones.
    EXPECT_EQ(At<engine::UISprite>(In(UIPopupRecord::kTag, "Bg/ShareTexture/Graph/4/Graph"))->height(), 130);

    // A share captures the share layout and hands it on; the desktop has no share target.
    ASSERT_TRUE(world().Tap(In(UIPopupRecord::kTag, "Bg/Facebook")));
    EXPECT_EQ(record->Captures(), 1);
    // The result of the wait is not used; the next line checks the state itself, so running into
    // the limit still fails the test.
    world().RunUntil([record] { return record->ShareKind() == SHARE_KIND::NONE; }, 30);
    EXPECT_EQ(record->ShareKind(), SHARE_KIND::NONE) << "the share answered";
    // Without the target's app the share says so.
    world().RunFrames(20);
    UIPopupBase* shareNotice = UIPopupBase::CurrentPopup();
    ASSERT_NE(shareNotice, record);
    ASSERT_NE(shareNotice->popupText, nullptr);
    EXPECT_NE(shareNotice->popupText->text().find("Facebook"), std::string::npos) << shareNotice->popupText->text();
    // Answers the notice through its handler instead of a tap. The frames after it let the notice
    // go before the next button underneath is tapped.
    shareNotice->OnPopupOk();
    world().RunFrames(20);

    // The leaderboards: offline, the connection notice.
    ASSERT_TRUE(world().Tap(In(UIPopupRecord::kTag, "Bg/Ranking")));
    world().RunFrames(20);
    ASSERT_NE(UIPopupBase::CurrentPopup(), record) << "a notice answers";
    UIPopupBase* notice = UIPopupBase::CurrentPopup();
    ASSERT_NE(notice->popupText, nullptr);
    // Comparing the whole text tells the connection notice apart from the share notice that was
    // closed just before.
    EXPECT_EQ(notice->popupText->text(), DataManager::Existing()->GetGameText("checkinternet"));
    notice->OnPopupOk();
    world().RunFrames(20);
    ASSERT_TRUE(world().Tap(In(UIPopupRecord::kTag, "Bg/Close")));
    EXPECT_TRUE(Gone(UIPopupRecord::kTag));
}

TEST_F(SettingsPopupsE2E, TheReviewPromptTheBusyIndicatorAndTheUpdateOffer) {
    Launch();
    UIPopupBase* review = PopupOpeners::Settings().OpenReview();
    ASSERT_NE(review, nullptr);
    // Stays -1 if the callback never runs and becomes 0 for any message other than Custom, so only
    // a real Custom answer can give the 2 expected from the Later button.
    int answered = -1;
    review->onPopupMessage = [&answered](UIPopupBase* p) {
        answered = p->popupParam.msg == UIPopupMsg::Custom ? p->popupParam.param : 0;
        // The callback closes the popup itself, which is what the wait for it to be gone relies
        // on.
        UIPopupBase::Pop(p);
    };
    ASSERT_NE(OpenedPopup<UIPopupReview>(UIPopupReview::kTag), nullptr);
    test::SaveScreenshot(world(), "review.png");
    ASSERT_TRUE(world().Tap(In(UIPopupReview::kTag, "Bg/Later")));
    ASSERT_TRUE(Gone(UIPopupReview::kTag));
    EXPECT_EQ(answered, 2);

    app->SetShowProgress(true);
    world().RunFrames(30);
    ASSERT_NE(UIPopupBase::GetPopupTagName(UIPopupProgress::kTag), nullptr);
    test::SaveScreenshot(world(), "progress.png");
    app->SetShowProgress(false);
    EXPECT_TRUE(Gone(UIPopupProgress::kTag));
}

TEST(SettingsPopupsUpdate, TheUpdateOfferOpensTheStorePageAndStaysOpen) {
    // No fixture here: the settings below must be changed between building the launcher and
    // Launch, and the intro, where the offer appears, comes before the point the fixture's Launch
    // waits for.
    test::GameLaunch game;
    // Set after the launcher, which resets every outside service.
    auto opener = std::make_shared<platform::FakeAddressOpener>();
    platform::AddressOpener::SetCurrent(opener);
    platform::Reachability::SetCurrent(std::make_shared<platform::FakeReachability>());
    // Makes the game read its remote data from a file in the test folder, whose contents bring up
    // the update offer. It has to be set before Launch.
    engine::Settings::Set("services.realtimeDatabase", "file");
    engine::Settings::Set("services.realtimeDatabaseFile",
                          std::string(VT_TEST_DATA_DIR) + "/remoteconfig/database.json");
    game.Launch();
    ASSERT_TRUE(game.world().RunUntil([] { return UIPopupBase::GetPopupTagName(IntroScene::kAppUpdateTag); }));
    game.world().RunFrames(30);
    test::SaveScreenshot(game.world(), "appupdate.png");
    ASSERT_TRUE(game.world().Tap(In(IntroScene::kAppUpdateTag, "Bg/btn_ok")));
    // Time for the popup to close if the button did close it; without these frames the last check
    // could pass too early.
    game.world().RunFrames(30);
    ASSERT_EQ(opener->opened.size(), 1u);
    EXPECT_TRUE(opener->opened[0].starts_with("https://"));
    EXPECT_NE(UIPopupBase::GetPopupTagName(IntroScene::kAppUpdateTag), nullptr) << "the offer stays";
    // Without a fixture there is no TearDown to take the fake opener out again, so the test does
    // it here.
    platform::AddressOpener::SetCurrent(nullptr);
}

}  // namespace
