// The ribbon challenge in the whole game, headless and through taps only: the first restaurant's ribbon plate opens
// the ribbon popup, its play button spends the stars, the start form's button deals the mini game's board, and the
// cards are played to a clear (the level is raised and saved) and to a fail with its continues, each ending back
// in the lobby with the board gone.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "GameLaunch.h"
#include "TowerDriver.h"
#include "cards/manager/CardManager.h"
#include "cards/matchgame/CMatchCard.h"
#include "data/app/AppManager.h"
#include "data/remote/FirebaseDatabaseManager.h"
#include "data/saves/UserStore.h"
#include "data/tables/DataManager.h"
#include "data/tables/ExportCookRecords.h"
#include "data/user/UserCookData.h"
#include "data/user/UserInfoData.h"
#include "data/user/UserItemData.h"
#include "engine/motion/Animation.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/text/UILabel.h"
#include "framework/popups/UIPopupBase.h"
#include "match/StageManager.h"
#include "tower/UICookRibbon.h"
#include "tower/UICookStore.h"
#include "tower/UIVellotide.h"
#include "tower/guests/CookGuest.h"
#include "tower/ribbon/RotateMiniMatchCard.h"
#include "tower/ribbon/UIPopupMatchresult.h"
#include "tower/ribbon/UIPopupRibbon.h"

namespace {

// Plays a card-matching mini game from the tower's ribbon plate to its result form, checking both
// the live records and what a new load of the save returns. SetUp builds a lobby with the plate
// open and fills stage, cards and store, which the helpers use without checking. StartFromThePlate
// must run before any card is tapped; it leaves the board playable and keeps the price and the
// star balance for later checks. Card taps then bring up a result form, which WaitForResult hands
// to the test. The popup tests stop earlier and use OpenTheRibbonPopup instead.
constexpr int kStars = 100;
// The fail test pays for two continues out of this balance without topping it up, so it has to
// cover both prices.
constexpr int kBlueStars = 12;

class RibbonChallenge : public ::testing::Test {
protected:
    // A fatal failure in here makes googletest skip the test body, so the tests can use stage,
    // cards and store without null checks of their own.
    void SetUp() override {
        game.LaunchReturningPlayer();
        // A player who has cleared the first two restaurants: the first one's ribbon plate, which waits for the
        // second, is open when the tower is built.
        ASSERT_TRUE(
            world().RunUntil([] { return DataManager::Existing() && DataManager::Existing()->IsLoadedData; }, 600));
        AppManager* app = AppManager::Existing();
        DataManager* data = DataManager::Existing();
        store = data->GetCookStoreById(1);
        ASSERT_NE(store, nullptr);
        // The tables are already loaded at this point, so each cleared menu is marked twice: in
        // the player's record, which is saved, and on the loaded table row.
        for (ExportCookMenu& menu : data->exportCookMenuList)
            if (menu.sid <= 2) {
                app->UserCook()->AddMenuClear(menu.mid);
                menu.SetIsClear(true);
            }
        app->UserItem()->star = kStars;
        app->UserItem()->_blueStar = kBlueStars;
        app->UserInfoSave();
        game.SeeMetGuests();  // the guests of the two restaurants, already looked at in the guest book
        game.SeeTheDaysMissions();
        ASSERT_TRUE(game.RunUntilLobby());
        stage = test::GameLaunch::Stage();
        // Both conditions must hold in the same check: a popup still open in the lobby would take
        // the taps meant for the plate.
        ASSERT_TRUE(world().RunUntil([&] { return stage->CanStart() && UIPopupBase::PopupCount() == 0; }, 900))
            << "the lobby settles";
        world().RunFrames(60);  // the lobby's camera moves
        cards = CardManager::Existing();
        ASSERT_NE(cards, nullptr);
        ASSERT_TRUE(store->IsRibbonPlateOpen());
        // The first call happens here on purpose, while the counter still hangs under TopPanel.
        // StarCounter keeps the pointer, and later calls rely on it when the popup has moved the
        // counter away from that path.
        ASSERT_NE(StarCounter(), nullptr);
    }

    test::TestWorld& world() { return game.world(); }

    // Finds the floor by the identity of its store record, not by position, so the order of the
    // floors does not matter. Empty floor slots are skipped, and the result is null when no floor
    // shows this store.
    UICookRibbon* Plate() const {
        for (const auto& floor : UIVellotide::Instance()->Floors())
            if (floor && floor->CookStoreData() == store) return floor->Ribbon();
        return nullptr;
    }
    // Null means either that no popup is open or that the current one is of another type, so a
    // wait can use it directly as its condition.
    template <class T>
    static T* Top() {
        return dynamic_cast<T*>(UIPopupBase::CurrentPopup());
    }
    // The extra condition is asked only once the top popup takes taps. Without one, the empty
    // function counts as false and any touchable popup ends the wait.
    bool WaitForTop(const std::function<bool()>& ready = {}) {
        return world().RunUntil(
            [&] {
                UIPopupBase* top = UIPopupBase::CurrentPopup();
                return top && top->IsCanTouch() && (!ready || ready());
            },
            900);
    }
    // The path is relative to the popup. A null popup or a missing child gives false without a
    // tap, so callers may pass the result of Top straight in.
    bool TapChild(UIPopupBase* popup, const std::string& path) {
        engine::Transform* child = popup ? popup->transform().Find(path) : nullptr;
        return child && driver.TapObject(&child->gameObject());
    }

    // Plate, ribbon popup, play, start form, start: the board dealt, shown and playable.
    void StartFromThePlate() {
        UICookRibbon* plate = Plate();
        ASSERT_NE(plate, nullptr);
        // The lobby looks at the top floor; the first restaurant is brought into view as a player scrolls to it.
        for (const auto& floor : UIVellotide::Instance()->Floors())
            if (floor && floor->Ribbon() == plate) UIVellotide::Instance()->SetCameraViewStore(floor.Get(), true, 0);
        // The view has to settle before the tap, because TapObject needs the plate on screen.
        world().RunFrames(30);
        ASSERT_TRUE(driver.TapObject(&plate->gameObject())) << "the plate shows on screen";
        ASSERT_TRUE(WaitForTop([] { return Top<UIPopupRibbon>() != nullptr; })) << "the ribbon popup opens";
        world().RunFrames(1);  // its opening, which starts on its first frame
        // A second wait is needed because the popup can already count as touchable before its
        // opening has begun. The single frame above starts the opening, and this wait lasts until
        // it is over.
        ASSERT_TRUE(WaitForTop());
        UIPopupRibbon* ribbon = Top<UIPopupRibbon>();
        ASSERT_EQ(ribbon->CookStoreData(), store);
        EXPECT_EQ(StarCounter()->transform().parent(), &ribbon->transform()) << "the stars show above the popup";
        ASSERT_NE(ribbon->NextRibbonData(), nullptr);
        // Price and balance are read before the tap, since the tap spends the stars. With 100
        // stars and a price of 10, for example, both the live record and the save must then hold
        // 90. The fail test uses the same two values again at its end.
        price = ribbon->NextRibbonData()->cost;
        starsBefore = AppManager::Existing()->UserItem()->star;
        ASSERT_TRUE(TapChild(ribbon, "btn_group/btn_play"));
        EXPECT_EQ(AppManager::Existing()->UserItem()->star, starsBefore - price);
        EXPECT_EQ(Stored().item->star, starsBefore - price) << "the stars of a play are saved at once";

        ASSERT_TRUE(WaitForTop([] {
            auto* form = Top<UIPopupMatchresult>();
            return form && form->PopupKind() == MATCH_POPUP_KIND::START;
        })) << "the start form follows the ribbon popup";
        EXPECT_EQ(StarCounter()->transform().parent(), StarCounterHome()) << "the play gives the counter back";
        world().RunFrames(75);  // the preview cards have turned to show their dishes
        if (!startShot) {
            startShot = true;
            driver.Screenshot("ribbon_challenge.png");
        }
        ASSERT_TRUE(TapChild(Top<UIPopupMatchresult>(), "Start/btn_start"));
        // No single flag proves that the board is ready: _canCardClick, for instance, is also true
        // back in the lobby. The status, the started game, the resting cards and the absence of
        // popups are therefore required together.
        ASSERT_TRUE(world().RunUntil(
            [&] {
                return stage->GetGameStatus() == GAME_STATUS::MATCHGAMEPLAY && cards->_isMatchGameStart &&
                       CardManager::_canCardClick && !Turning() && UIPopupBase::PopupCount() == 0;
            },
            1500))
            << "the board is dealt, shown and playable; state " << static_cast<int>(stage->GetGameStatus());
    }
    // The top bar's star counter, which the ribbon popup shows above itself while it is open.
    engine::GameObject* StarCounter() {
        // Looked up by path once and then kept. While the ribbon popup is open the counter is the
        // popup's child, and this path would no longer lead to it.
        if (!starCounter) starCounter = engine::GameObject::Find("UI Root/TopPanel/Combo");
        return starCounter;
    }
    static engine::Transform* StarCounterHome() { return &engine::GameObject::Find("UI Root/TopPanel")->transform(); }
    // Does the first steps of StartFromThePlate but reports failure as null, because googletest's
    // ASSERT macros can only be used in functions that return void. It spends nothing and does not
    // require a next ribbon, so it also serves when all the ribbons are won.
    UIPopupRibbon* OpenTheRibbonPopup() {
        UICookRibbon* plate = Plate();
        for (const auto& floor : UIVellotide::Instance()->Floors())
            if (floor && floor->Ribbon() == plate) UIVellotide::Instance()->SetCameraViewStore(floor.Get(), true, 0);
        world().RunFrames(30);
        if (!driver.TapObject(&plate->gameObject())) return nullptr;
        if (!WaitForTop([] { return Top<UIPopupRibbon>() != nullptr; })) return nullptr;
        world().RunFrames(1);  // its opening, which starts on its first frame
        if (!WaitForTop()) return nullptr;
        return Top<UIPopupRibbon>();
    }
    // Each call loads the save again, so the result is a snapshot of what has been stored so far.
    // A change made only to the live record does not show up here, which is what lets the tests
    // prove that something was saved.
    UserInfoData Stored() const { return UserStore::LoadUserInfo(AppManager::Language()).userInfo; }
    bool Turning() const {
        for (const CMatchCard* card : cards->_matchCardList)
            if (card->IsTurning()) return true;
        return false;
    }
    // The board is laid out on the overlay's centre marker, between the drop-down arrow and the bottom bar.
    static std::string PathOf(int index) {
        return "UI Root/IngameUI/MatchCardCenterTr/MatchCard" + std::to_string(index);
    }
    bool TapCard(int index) { return world().Tap(PathOf(index)); }
    // Groups the card indexes by the id that two matching cards share: cards 3 and 17 with id 5
    // give the entry 5 -> {3, 17}. The map is ordered by id, so the first entry is the lowest id,
    // wherever its cards lie.
    std::map<int, std::vector<int>> Pairs() const {
        std::map<int, std::vector<int>> pairs;
        for (const CMatchCard* card : cards->_matchCardList) pairs[card->_id].push_back(card->_index);
        return pairs;
    }
    void TapPair(int a, int b) {
        EXPECT_TRUE(TapCard(a));
        EXPECT_TRUE(TapCard(b));
        // The next tap has to wait until the pair is judged and every card is at rest. The outcome
        // is not asserted here; the tests check it through _currentCorrectAnswer.
        world().RunUntil([&] { return !cards->_isPairChecking && !Turning(); }, 300);
        world().RunFrames(25);
    }
    // Two cards of different pairs that are both still face down.
    void TapWrongPair() {
        std::vector<int> hidden;
        // Takes one card from each unfound pair, so any two entries are sure to differ in id. With
        // 12 pairs and one found, 11 entries remain and the first two are tapped. Using a card's
        // index to look it up in the list relies on the index being its position there.
        for (const auto& [id, places] : Pairs()) {
            const CMatchCard* card = cards->_matchCardList[places[0]];
            if (!card->_isCorrectCard) hidden.push_back(places[0]);
        }
        ASSERT_GE(hidden.size(), 2u);
        EXPECT_TRUE(TapCard(hidden[0]));
        EXPECT_TRUE(TapCard(hidden[1]));
    }
    // The settle time decides which moment the caller sees. The clear test passes 20 instead of 60
    // because it then expects the OK button to be still disabled.
    UIPopupMatchresult* WaitForResult(MATCH_POPUP_KIND kind, int settleFrames = 60) {
        if (!WaitForTop([kind] {
                auto* form = Top<UIPopupMatchresult>();
                return form && form->PopupKind() == kind;
            }))
            return nullptr;
        world().RunFrames(settleFrames);  // its opening, which starts on its first frame
        if (!WaitForTop()) return nullptr;
        return Top<UIPopupMatchresult>();
    }
    // The FAIL form stays hidden while the screen darkens for a second, then scales up and takes taps.
    void ExpectTheFailFormAfterTheDarkening() {
        UIPopupMatchresult* form = nullptr;
        // WaitForTop would not do here: it waits for a form that takes taps, and by then the
        // darkening to be checked would be over.
        ASSERT_TRUE(world().RunUntil(
            [&] {
                form = Top<UIPopupMatchresult>();
                return form && form->PopupKind() == MATCH_POPUP_KIND::FAIL;
            },
            900));
        world().RunFrames(1);  // its first frame starts the opening
        // The background's final alpha, reached at a steady rate over one second. Halfway, 0.31 is
        // expected, and the tolerance of 0.05 allows for about 0.08 seconds of drift.
        const float full = 0.62f;
        EXPECT_FALSE(form->gameObject().activeSelf());
        EXPECT_LT(form->BGAlpha(), 0.1f);
        world().RunSeconds(0.5f);
        EXPECT_FALSE(form->gameObject().activeSelf()) << "hidden while the screen darkens";
        EXPECT_NEAR(form->BGAlpha(), full / 2, 0.05f);
        EXPECT_FALSE(form->IsCanTouch());
        // Brings the total to about 1.06 seconds, just past the darkening, so the form is visible
        // but its scaling has only begun. The 0.3 seconds further down carry it to full size.
        world().RunSeconds(0.56f);
        EXPECT_TRUE(form->gameObject().activeSelf()) << "shown after the second";
        EXPECT_NEAR(form->BGAlpha(), full, 1e-3);
        EXPECT_LT(form->transform().localScale().x, 1.0f) << "and scaling up";
        EXPECT_FALSE(form->IsCanTouch());
        world().RunSeconds(0.3f);
        EXPECT_TRUE(form->IsCanTouch());
        EXPECT_FLOAT_EQ(form->transform().localScale().x, 1);
    }
    void ExpectBackInTheLobby() {
        EXPECT_TRUE(world().RunUntil([&] { return stage->GetGameStatus() == GAME_STATUS::LOBBY; }, 300));
        EXPECT_TRUE(cards->_matchCardList.empty());
        // Either outcome counts as cleared away: the lookup finds no card, or it finds one that is
        // inactive.
        const engine::GameObject* card = engine::GameObject::Find(PathOf(0));
        EXPECT_TRUE(!card || !card->activeInHierarchy()) << "the cards went back to their pool";
        EXPECT_TRUE(CardManager::_canCardClick);
        EXPECT_EQ(UIPopupBase::PopupCount(), 0);
    }

    test::GameLaunch game;
    // Built from game, so it must stay declared after it: members are constructed in the order of
    // their declaration.
    test::TowerDriver driver{game};
    StageManager* stage = nullptr;
    CardManager* cards = nullptr;
    ExportCookStore* store = nullptr;
    // This and starsBefore stay 0 until StartFromThePlate fills them in, so they mean nothing in a
    // test that does not call it.
    int price = 0;
    int starsBefore = 0;
    bool startShot = false;
    engine::GameObject* starCounter = nullptr;
};

// The popup's close button and the back key both give the star counter back to the bar, spending nothing.
TEST_F(RibbonChallenge, TheRibbonPopupsCloseAndTheBackKeyGiveTheStarCounterBack) {
    engine::GameObject* counter = StarCounter();
    ASSERT_NE(counter, nullptr);
    engine::Transform* home = StarCounterHome();
    ASSERT_EQ(counter->transform().parent(), home);
    const int stars = AppManager::Existing()->UserItem()->star;

    UIPopupRibbon* ribbon = OpenTheRibbonPopup();
    ASSERT_NE(ribbon, nullptr);
    EXPECT_EQ(counter->transform().parent(), &ribbon->transform());
    ASSERT_TRUE(TapChild(ribbon, "btn_group/btn_close"));
    // Checked straight after the tap, before the wait for the popup to go, so the counter must be
    // handed back as part of closing and not at some later refresh.
    EXPECT_EQ(counter->transform().parent(), home);
    ASSERT_TRUE(world().RunUntil([] { return UIPopupBase::PopupCount() == 0; }, 120));

    ribbon = OpenTheRibbonPopup();
    ASSERT_NE(ribbon, nullptr);
    world().Back();
    world().RunFrames(2);
    EXPECT_EQ(counter->transform().parent(), home);
    ASSERT_TRUE(world().RunUntil([] { return UIPopupBase::PopupCount() == 0; }, 120)) << "the back key closes it";
    EXPECT_TRUE(counter->activeInHierarchy()) << "the counter outlives the popup";
    EXPECT_EQ(AppManager::Existing()->UserItem()->star, stars);
    EXPECT_EQ(stage->GetGameStatus(), GAME_STATUS::LOBBY);
}

TEST_F(RibbonChallenge, FindingEveryPairWinsTheNextRibbonLevelAndSavesIt) {
    // An ASSERT inside a helper leaves only that helper. This wrapper ends the test as well, so it
    // does not go on with a board that was never dealt.
    ASSERT_NO_FATAL_FAILURE(StartFromThePlate());
    ASSERT_EQ(cards->_matchCardList.size(), 24u);
    // A copy made before the first tap, so the loop's list of places does not change as pairs are
    // found.
    const auto pairs = Pairs();
    ASSERT_EQ(pairs.size(), 12u);
    bool shot = false;
    for (const auto& [id, places] : pairs) {
        TapPair(places[0], places[1]);
        if (!shot) {
            shot = true;
            EXPECT_EQ(cards->_currentCorrectAnswer, 1);
            world().RunSeconds(1);  // the O marks have played: the found pair shows its dish, dimmed
            driver.Screenshot("matchgame_pair_shown.png");
        }
    }
    EXPECT_EQ(cards->_currentCorrectAnswer, 12);

    UIPopupMatchresult* clear = WaitForResult(MATCH_POPUP_KIND::CLEAR, 20);
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(store->GetRibbonLevel(), 1);
    // Five collected guests cheer on the form's poses, drawn with it, and the bar's particle plays.
    const auto collected = DataManager::Existing()->GetLuckyCookGuestList();
    ASSERT_GE(collected.size(), 5u);
    for (int i = 0; i < UIPopupMatchresult::kGuestPoses; ++i) {
        SCOPED_TRACE("pose " + std::to_string(i));
        CookGuest* guest = clear->Guests()[i].Get();
        ASSERT_NE(guest, nullptr);
        EXPECT_EQ(guest->transform().parent(), clear->transform().Find("Clear/Guest/" + std::to_string(i)));
        EXPECT_EQ(guest->gameObject().layer, clear->gameObject().layer);
        EXPECT_EQ(guest->state(), CookGuest::GuestState::None) << "a figure, not a visitor";
        EXPECT_FLOAT_EQ(guest->MoveSpeed(), 1);
        ASSERT_TRUE(guest->UnitAnimator() && guest->UnitAnimator()->Controller());
        EXPECT_EQ(guest->UnitAnimator()->Controller()->GetInteger("State"), int(CookGuest::AnimationState::Jump));
    }
    EXPECT_NE(clear->Guests()[0]->cookGuestData, clear->Guests()[1]->cookGuestData);
    engine::GameObject* particle = engine::GameObject::Find("UI Root/TopPanel/MenuOpenParticle");
    ASSERT_NE(particle, nullptr);
    EXPECT_TRUE(particle->activeInHierarchy());
    // Read while the form is still open and OK has not been tapped, so the saved level cannot
    // depend on the player confirming it.
    UserInfoData saved = Stored();
    ASSERT_TRUE(saved.cookData);
    UserStoreData* record = saved.cookData->GetUserCookStoreData(store->sid);
    // A missing store record is reported as level -1, which fails the comparison with a readable
    // value instead of dereferencing null.
    EXPECT_EQ(record ? record->ribbonLevel : -1, 1) << "the won level is saved with the clear form";
    EXPECT_FALSE(clear->OkEnabled()) << "OK waits for the ribbon to land";
    // The tap itself must still reach the button. Only its effect is held back, which the next
    // line sees in the form staying on top.
    EXPECT_TRUE(TapChild(clear, "Clear/btn_ok"));
    EXPECT_EQ(Top<UIPopupMatchresult>(), clear) << "a tap before the landing does nothing";
    ASSERT_TRUE(world().RunUntil([&] { return clear->OkEnabled(); }, 300));
    world().RunFrames(5);
    driver.Screenshot("ribbon_clear.png");
    ASSERT_TRUE(TapChild(clear, "Clear/btn_ok"));
    ExpectBackInTheLobby();
    EXPECT_FALSE(particle->activeInHierarchy()) << "the OK stops the particle";
    ASSERT_EQ(cards->_matchResults.size(), 1u);
    EXPECT_EQ(cards->_matchResults[0], MATCH_POPUP_KIND::CLEAR);
    EXPECT_EQ(Plate()->UIRibbonLevel(), 1) << "the plate shows the new ribbon";
}

TEST_F(RibbonChallenge, AFailIsContinuedForBlueStarsSavedAtOnceAndTheThirdFailOnlyExits) {
    ASSERT_NO_FATAL_FAILURE(StartFromThePlate());
    const auto pairs = Pairs();
    TapPair(pairs.begin()->second[0], pairs.begin()->second[1]);
    EXPECT_EQ(cards->_currentCorrectAnswer, 1);

    for (int fail = 1; fail <= 2; ++fail) {
        SCOPED_TRACE("fail " + std::to_string(fail));
        ASSERT_NO_FATAL_FAILURE(TapWrongPair());
        // The timing is followed on the first fail only. It ends with the form open and touchable,
        // so the WaitForResult below finds it at once.
        if (fail == 1) ASSERT_NO_FATAL_FAILURE(ExpectTheFailFormAfterTheDarkening());
        UIPopupMatchresult* form = WaitForResult(MATCH_POPUP_KIND::FAIL);
        ASSERT_NE(form, nullptr);
        if (fail == 1) driver.Screenshot("ribbon_fail.png");
        engine::Transform* retry = form->transform().Find("GameOver/btn_retryBlueStar");
        ASSERT_TRUE(retry && retry->gameObject().activeInHierarchy()) << "a continue is offered";
        // Read anew in each round, and the price is taken from the form itself, so the check holds
        // even if the second continue costs a different amount.
        const int before = AppManager::Existing()->UserItem()->_blueStar;
        ASSERT_TRUE(TapChild(form, "GameOver/btn_retryBlueStar"));
        EXPECT_EQ(AppManager::Existing()->UserItem()->_blueStar, before - form->RetryPrice());
        EXPECT_EQ(Stored().item->_blueStar, before - form->RetryPrice())
            << "the continue's blue stars are saved at once, before the board comes back";
        ASSERT_TRUE(world().RunUntil(
            [&] {
                return stage->GetGameStatus() == GAME_STATUS::MATCHGAMEPLAY && cards->_isMatchGameStart &&
                       CardManager::_canCardClick && !Turning() && UIPopupBase::PopupCount() == 0;
            },
            1200))
            << "the same board is shown again and takes taps; state " << static_cast<int>(stage->GetGameStatus())
            << " start " << cards->_isMatchGameStart << " clicks " << CardManager::_canCardClick << " turning "
            << Turning() << " popups " << UIPopupBase::PopupCount() << " "
            << (UIPopupBase::CurrentPopup() ? UIPopupBase::CurrentPopup()->PopupTag() : std::string()) << " results "
            << cards->_matchResults.size();
        EXPECT_EQ(cards->_currentCorrectAnswer, 1) << "the pairs found stay found";
    }

    TapWrongPair();
    UIPopupMatchresult* last = WaitForResult(MATCH_POPUP_KIND::FAIL);
    ASSERT_NE(last, nullptr);
    engine::Transform* retry = last->transform().Find("GameOver/btn_retryBlueStar");
    // The button may be absent or merely inactive; both mean that no continue is offered.
    EXPECT_FALSE(retry && retry->gameObject().activeInHierarchy()) << "the third fail offers no continue";
    driver.Screenshot("ribbon_fail_exit_only.png");
    ASSERT_TRUE(TapChild(last, "GameOver/btn_exit"));
    ExpectBackInTheLobby();
    // The results add up across the continues: two continued fails and the final one leave three
    // entries, not just the last.
    EXPECT_EQ(cards->_matchResults,
              (std::vector<MATCH_POPUP_KIND>{MATCH_POPUP_KIND::FAIL, MATCH_POPUP_KIND::FAIL, MATCH_POPUP_KIND::FAIL}));
    EXPECT_EQ(store->GetRibbonLevel(), 0);
    EXPECT_EQ(Stored().item->star, starsBefore - price) << "the play's stars stay spent after a lost challenge";

    // The lobby's start tap still deals a match afterwards.
    ASSERT_TRUE(world().RunUntil([&] { return stage->CanStart(); }, 600));
}

// With all three ribbons won the popup shows the bonus and an OK button, and nothing to play.
TEST_F(RibbonChallenge, WithEveryRibbonWonThePopupOnlyShowsTheBonusAndOK) {
    // The level has to be set before the plate is refreshed and the popup opened. At level 3 there
    // is no next ribbon, so StartFromThePlate, which requires one, cannot be used here.
    ASSERT_TRUE(store->SetRibbonLevel(3));
    UIVellotide::Instance()->RefreshRibbon(false);
    UIPopupRibbon* ribbon = OpenTheRibbonPopup();
    ASSERT_NE(ribbon, nullptr);
    EXPECT_EQ(ribbon->NextRibbonData(), nullptr);
    // A child that does not exist counts as not shown, so the checks for hidden parts accept both
    // a missing and an inactive object.
    auto shown = [&](const std::string& path) {
        engine::Transform* t = ribbon->transform().Find(path);
        return t && t->gameObject().activeInHierarchy();
    };
    EXPECT_FALSE(shown("btn_group/btn_play"));
    EXPECT_FALSE(shown("btn_group/btn_close"));
    EXPECT_FALSE(shown("ui_content/ui_group/ui_text02"));
    EXPECT_FALSE(shown("ui_content/ui_desc"));
    EXPECT_TRUE(shown("btn_group/btn_ok"));
    const auto* bonus =
        ribbon->transform().Find("ui_content/ui_group/ui_text03")->gameObject().GetComponent<engine::UILabel>();
    EXPECT_EQ(bonus->text(), "+ " + std::to_string(UIVellotide::Instance()->TowerRibbonBonus()));
    driver.Screenshot("ribbon_popup_all_won.png");
    const int stars = AppManager::Existing()->UserItem()->star;
    ASSERT_TRUE(TapChild(ribbon, "btn_group/btn_ok"));
    ASSERT_TRUE(world().RunUntil([] { return UIPopupBase::PopupCount() == 0; }, 120));
    EXPECT_EQ(AppManager::Existing()->UserItem()->star, stars);
    EXPECT_EQ(stage->GetGameStatus(), GAME_STATUS::LOBBY) << "no challenge starts";
}

// The bar's hint button of the mini game: each hint shows the board, spends one hint and counts it down; the hint
// that reaches the game's limit dims the button. The board lies midway between the drop-down arrow and the bar.
TEST_F(RibbonChallenge, TheBarsHintButtonSpendsOneHintAndDimsAtTheLimit) {
    // Set before the board is dealt. The stock of 7 is well above the limit of 2, so the third tap
    // is turned down by the limit and not for lack of hints.
    FirebaseDatabaseManager::Existing()->_matchHintCount = 2;
    AppManager::Existing()->UserItem()->hint = 7;
    ASSERT_NO_FATAL_FAILURE(StartFromThePlate());
    const std::string button = "UI Root/BotPanel/MatchItemIcons/Hint";
    engine::GameObject* hint = engine::GameObject::Find(button);
    ASSERT_TRUE(hint && hint->activeInHierarchy());
    auto* widget = hint->GetComponent<engine::UIWidget>();
    engine::Transform* labelTr = hint->transform().Find("Label");
    auto* label = labelTr ? labelTr->gameObject().GetComponent<engine::UILabel>() : nullptr;
    ASSERT_TRUE(widget && label);
    EXPECT_FLOAT_EQ(widget->alpha(), 1.0f);

    const engine::Transform* centre = cards->_matchCardList[0]->transform().parent();
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre->gameObject().name, "MatchCardCenterTr");
    const float arrowY = cards->_dropArrowSpr->transform().position().y;
    const float barY = engine::GameObject::Find("UI Root/BotPanel/WinningStreakAnchor")->transform().position().y;
    // The midpoint of the two heights: an arrow at 0.6 and a bar at -0.8 would put the centre at
    // -0.1.
    EXPECT_NEAR(centre->position().y, (arrowY + barY) / 2, 0.01f) << "the board sits between the arrow and the bar";

    for (int use = 1; use <= 2; ++use) {
        SCOPED_TRACE("hint " + std::to_string(use));
        ASSERT_TRUE(world().Tap(button));
        EXPECT_EQ(AppManager::Existing()->UserItem()->hint, 7 - use);
        EXPECT_EQ(label->text(), std::to_string(7 - use)) << "the counter follows at once";
        // The hint has to finish and the cards have to take taps again before the button is tapped
        // once more or its dimming is judged.
        ASSERT_TRUE(world().RunUntil(
            [&] { return CardManager::_canCardClick && !cards->_waitMatchHintProc.IsRunning(); }, 900));
        // The first hint leaves one of the two allowed, so the button stays at full alpha; the
        // second uses up the limit.
        if (use == 1)
            EXPECT_FLOAT_EQ(widget->alpha(), 1.0f);
        else
            EXPECT_LT(widget->alpha(), 1.0f) << "the hint at the limit dims the button";
    }

    // Past the limit the tap explains the limit and spends nothing; OK closes the notice and the board plays on.
    ASSERT_TRUE(world().Tap(button));
    ASSERT_TRUE(WaitForTop());
    UIPopupBase* notice = UIPopupBase::CurrentPopup();
    EXPECT_EQ(notice->PopupText().value_or(""), "Up to 2 hints per game");
    // Still 7 - 2 = 5 after the third tap, and the next line makes sure that no hint has started
    // behind the notice.
    EXPECT_EQ(AppManager::Existing()->UserItem()->hint, 5);
    EXPECT_FALSE(cards->_waitMatchHintProc.IsRunning());
    world().RunFrames(60);  // its opening
    driver.Screenshot("matchgame_hint_limit_notice.png");
    ASSERT_TRUE(world().Tap(notice->gameObject().Path() + "/btn_ok"));
    EXPECT_TRUE(world().RunUntil([] { return UIPopupBase::PopupCount() == 0; }, 300))
        << UIPopupBase::PopupCount() << " "
        << (UIPopupBase::CurrentPopup() ? UIPopupBase::CurrentPopup()->PopupTag() : std::string()) << " "
        << (UIPopupBase::CurrentPopup() == notice);
    EXPECT_EQ(label->text(), "5");
    EXPECT_TRUE(CardManager::_canCardClick);
}

}  // namespace
