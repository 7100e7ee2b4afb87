// The magic item and the hint's "nothing to hint" as a player meets them in a match, through the bottom bar's
// buttons: the magic card's flight over the dimmed table and a kill during it, the notice on the table, and kills
// during and after a shuffle or an undo.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "DealText.h"
#include "GameLaunch.h"
#include "ScreenPicture.h"
#include "ScreenPlace.h"
#include "Screenshot.h"
#include "WonMatch.h"
#include "cards/CCard.h"
#include "cards/klondike/Search.h"
#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "data/tables/DataManager.h"
#include "data/user/UserItemData.h"
#include "data/user/UserOptionData.h"
#include "data/user/UserPlayData.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/objects/World.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/input/UICamera.h"
#include "engine/ui/text/UILabel.h"
#include "framework/popups/UIPopupBase.h"
#include "match/StageManager.h"

namespace {

// Plays the bottom bar's items in a real match on chosen deals, checking three things against each
// other: the rules' table, the pixels and draw list of the screen, and the player's item counts.
// The fixture starts a match on a seeded deal, and a test then taps an item and waits for the
// animation or cuts it short. A kill is played by copying the stored preferences, destroying the
// game and resuming from the copy in a new one. After a kill the tests go on with the card manager
// the resume returns, since the fixture's own pointers belong to the launch that is gone.
constexpr const char* kMagic = "UI Root/BotPanel/ItemIcons/Magic";
constexpr const char* kHint = "UI Root/BotPanel/ItemIcons/Hint";
constexpr const char* kShuffle = "UI Root/BotPanel/ItemIcons/Shuffle";
constexpr const char* kUndo = "UI Root/BotPanel/ItemIcons/Undo";

// Every card's face, by card.
std::vector<std::pair<int, int>> Faces(const klondike::Table& table) {
    // Indexed by card and not by place, so two results differ when cards get new faces but not
    // when cards merely move.
    std::vector<std::pair<int, int>> faces;
    for (int c = 0; c < klondike::kCardCount; ++c)
        faces.emplace_back(static_cast<int>(table.Face(c)._poolName), table.Face(c)._cardNum);
    return faces;
}

float Luminance(engine::Color c) {
    // The weights add up to 1, so pure white gives 1 and black gives 0.
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

// The share of a rectangle's pixels that are near white.
float WhiteShare(const test::ScreenPicture& picture, engine::Rect r) {
    int white = 0, all = 0;
    for (int y = int(r.y); y < int(r.y + r.height); ++y) {
        for (int x = int(r.x); x < int(r.x + r.width); ++x) {
            // Pixels outside the picture are left out of both counts, so a partly hidden rectangle
            // is judged by its visible part.
            if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) continue;
            ++all;
            if (Luminance(picture.At(x, y)) > 0.85f) ++white;
        }
    }
    // A rectangle with no visible pixel counts as having no white, which also avoids a division by
    // zero.
    return all ? float(white) / float(all) : 0;
}

class TableItemsE2E : public ::testing::Test {
protected:
    // A returning player's match on the deal of that seed, dealt and at rest.
    void StartMatchOn(std::uint64_t seed, test::GameLaunch& launch) {
        launch.LaunchReturningPlayer();
        stage = launch.RunUntilStartTap();
        ASSERT_NE(stage, nullptr);
        cards = stage->Cards();
        ASSERT_NE(cards, nullptr);
        AppManager* app = AppManager::Existing();
        app->UserOption()->game_mode = GameMode::One;
        app->UserPlay()->newbie_one = 100;
        // Three of each item, so that a single spend shows as a count of 2 and a double one as 1.
        app->UserItem()->magic = 3;
        app->UserItem()->hint = 3;
        app->UserItem()->shuffle = 3;
        app->UserItem()->undo = 3;
        // Saved before play starts, so that a copy of the preferences taken later already contains
        // these counts.
        app->UserInfoSave();
        const std::string deal = test_deals::DealText(test_deals::SeededDeal(seed));
        // The one deal text fills every deck argument, and it is loaded before the start tap so
        // that the match is dealt from it.
        cards->LoadCompleteDeckTexts(deal, 1, deal, 1, deal);
        launch.world().RunFrames(30);
        ASSERT_TRUE(launch.world().Tap("UI Root/IngameUI/TouchToStart"));
        ASSERT_TRUE(launch.world().RunUntil([&] { return test::GameLaunch::Dealt(stage, cards); }, 1500));
        launch.world().RunFrames(40);
    }

    // The store as a kill leaves it now; the game launched again from it, its stored match resumed and at rest.
    CardManager* KillAndResume() {
        test::KillCopy copy;
        // Copied while the game still runs, so nothing that its shutdown might write can reach the
        // copy.
        copy.Take(world().prefsPath());
        // The old launch is destroyed first. Assigning the new one directly would construct it
        // while the old one was still alive.
        game.reset();
        game = std::make_unique<test::GameLaunch>();
        // The copy must be in place before the launch, which reads the stored match from it.
        copy.Restore(world().prefsPath());
        game->LaunchReturningPlayer();
        const bool resumed = world().RunUntil(
            [&] {
                StageManager* s = test::GameLaunch::Stage();
                // Early in the launch there may be no stage or cards yet, so both are checked for
                // null before the match is asked whether it is in play with its cards at rest.
                return s && s->GetGameStatus() == GAME_STATUS::GAMEPLAY && s->Cards() && !s->Cards()->_isCardProcessing;
            },
            3000);
        // An ASSERT cannot be used in a function that returns a value, so a failed resume is
        // recorded here and returned as null for the caller to assert on.
        EXPECT_TRUE(resumed) << "the stored match resumes";
        return resumed ? test::GameLaunch::Stage()->Cards() : nullptr;
    }

    // A focus loss stores the table as it lies; the pause it opens is left by its resume button.
    void StoreByFocusLoss() {
        world().LoseFocus();
        world().RunFrames(2);
        world().GainFocus();
        world().RunFrames(30);
        UIPopupBase* pause = UIPopupBase::CurrentPopup();
        ASSERT_NE(pause, nullptr);
        ASSERT_TRUE(world().Tap(pause->gameObject().Path() + "/Bg/btn_resume"));
        // Waits for the match to be in play and for the last popup to be gone, so that the next
        // tap reaches the bottom bar.
        ASSERT_TRUE(world().RunUntil(
            [&] { return stage->GetGameStatus() == GAME_STATUS::GAMEPLAY && UIPopupBase::PopupCount() == 0; }, 300));
        world().RunFrames(2);
    }

    test::TestWorld& world() { return game->world(); }
    // For its flight the magic card is hung under the dimming background, so its parent tells
    // whether the flight is under way.
    bool UnderDim(int card) const { return cards->_wholeCardList[card]->transform().parent() == cards->_magicBgTr; }
    // Both are required: no card is being processed, and cards accept clicks again.
    bool AtRest() const { return !cards->_isCardProcessing && CardManager::_canCardClick; }

    std::unique_ptr<test::GameLaunch> game = std::make_unique<test::GameLaunch>();
    StageManager* stage = nullptr;
    CardManager* cards = nullptr;
};

TEST_F(TableItemsE2E, TheMagicCardFliesOverTheDimmedTableAndLandsWithItsComboStep) {
    StartMatchOn(test_deals::FirstSeed(test_deals::BuriesItsMagicCard), *game);
    if (HasFatalFailure()) return;
    // Asked of the rules before the tap, so the card and its foundation are an expectation
    // independent of what the animation does.
    const auto magic = klondike::FindMagic(cards->Table());
    ASSERT_TRUE(magic);
    const int card = magic->card;
    CCard* flyer = cards->_wholeCardList[card];
    // The line and the foundation are measured before the tap, because the card's own sprites move
    // with it afterwards.
    const engine::Rect pile = test::ScreenRect(*flyer->_backSpr);
    const engine::Rect foundation = test::ScreenRect(*cards->_aSpr[magic->to.index]);
    const test::ScreenPicture before = test::TakeScreenPicture(world());
    // A patch of felt under the lines that no card covers, beside the screen's centre the card flies to.
    const int feltX = before.width / 6, feltY = before.height * 3 / 10;
    const int magics = AppManager::Existing()->UserItem()->magic;
    stage->SetAddCombo();
    // Read after the combo has been raised once, so the later check sees the magic move add its
    // step to a combo already running.
    const int combo = stage->Combo();

    ASSERT_TRUE(world().Tap(kMagic));
    // Waits until the dimming is well advanced as well, since the brightness checks below would
    // fail on a picture taken while it had only begun.
    ASSERT_TRUE(world().RunUntil([&] { return UnderDim(card) && cards->_magicBg->alpha() > 0.58f; }, 300));
    test::WriteScreenshot(world(), "magic_flight.png");
    const test::ScreenPicture mid = test::TakeScreenPicture(world());
    // The bounds come from what was really drawn in this frame, so a card that is placed correctly
    // but not drawn fails here.
    const auto drawn = test::DrawnBounds(world().world().drawList(), *flyer->_cardSpr);
    ASSERT_TRUE(drawn) << "the card is drawn in flight";
    EXPECT_FALSE(test::Overlap(*drawn, pile)) << "off the line it lay in";
    EXPECT_FALSE(test::Overlap(*drawn, foundation)) << "not yet on its foundation";
    // A felt patch of luminance 0.5 before the tap has to be below 0.3 now.
    EXPECT_LT(Luminance(mid.At(feltX, feltY)), 0.6f * Luminance(before.At(feltX, feltY))) << "the table is dimmed";
    EXPECT_GT(WhiteShare(mid, *drawn), 0.3f) << "the flying card's face is drawn bright over the dim";

    ASSERT_TRUE(world().RunUntil([&] { return AtRest(); }, 600));
    world().RunFrames(10);
    // The rules' table and the sprite on the screen are checked separately, since either could be
    // right without the other.
    EXPECT_EQ(cards->Table().ZoneOf(card), klondike::Zone::RESULT);
    const engine::Rect landed = test::ScreenRect(*flyer->_cardSpr);
    EXPECT_TRUE(test::Overlap(landed, foundation)) << "it lies on the foundation the rules give it";
    EXPECT_NEAR(Luminance(test::TakeScreenPicture(world()).At(feltX, feltY)), Luminance(before.At(feltX, feltY)), 0.02f)
        << "the table is bright again";
    EXPECT_EQ(stage->Combo(), combo + 1) << "the move adds its combo step";
    EXPECT_EQ(AppManager::Existing()->UserItem()->magic, magics - 1);
}

TEST_F(TableItemsE2E, AKillDuringTheFlightResumesTheCardOnItsFoundationSpentOnce) {
    StartMatchOn(test_deals::FirstSeed(test_deals::BuriesItsMagicCard), *game);
    if (HasFatalFailure()) return;
    const int card = klondike::FindMagic(cards->Table())->card;
    const int magics = AppManager::Existing()->UserItem()->magic;
    ASSERT_TRUE(world().Tap(kMagic));
    // The kill comes as soon as the card hangs under the dim, without waiting for it to land.
    ASSERT_TRUE(world().RunUntil([&] { return UnderDim(card); }, 300));
    CardManager* resumed = KillAndResume();
    ASSERT_NE(resumed, nullptr);
    EXPECT_EQ(resumed->Table().ZoneOf(card), klondike::Zone::RESULT) << "the card lies where it was flying to";
    EXPECT_EQ(AppManager::Existing()->UserItem()->magic, magics - 1) << "spent once";
    // Calling back() on an empty list is undefined, so an empty record has to stop the test first.
    ASSERT_FALSE(resumed->MoveRecords().empty());
    EXPECT_EQ(resumed->MoveRecords().back().kind, klondike::MoveKind::Magic) << "and the move can be taken back";
}

// When a kill cuts into a used item; the focus loss stores the table, as a player leaving the game does.
enum class Cut { DuringTheAnimation, FocusLostDuringTheAnimation, AtRestAfterIt };

TEST_F(TableItemsE2E, AKillDuringOrAfterAShuffleKeepsTheSpendAndTheNewTableTogether) {
    for (const Cut cut : {Cut::DuringTheAnimation, Cut::FocusLostDuringTheAnimation, Cut::AtRestAfterIt}) {
        SCOPED_TRACE(static_cast<int>(cut));
        // Each way of cutting starts from a fresh launch, so no spend or stored table carries over
        // from the previous round. The first round also replaces the game the fixture made.
        game.reset();
        game = std::make_unique<test::GameLaunch>();
        StartMatchOn(1, *game);
        if (HasFatalFailure()) return;
        // The table as dealt is the one stored.
        StoreByFocusLoss();
        if (HasFatalFailure()) return;
        const auto before = Faces(cards->Table());
        const int shuffles = AppManager::Existing()->UserItem()->shuffle;

        ASSERT_TRUE(world().Tap(kShuffle));
        // Checked straight after the tap, because the test relies on the cut falling inside the
        // animation.
        ASSERT_TRUE(cards->_isCardProcessing) << "the shuffle's cards are flying";
        // The rules' table already has its new faces while the cards are still flying, so the
        // expected outcome can be read now.
        const auto after = Faces(cards->Table());
        // If both tables were equal, the old and the new outcome could not be told apart after the
        // resume.
        ASSERT_NE(after, before) << "the shuffle dealt new faces";
        if (cut == Cut::FocusLostDuringTheAnimation) {
            // The focus is not given back: the player leaves in the middle of the shuffle and the
            // game is killed from there.
            world().LoseFocus();
            world().RunFrames(2);
        }
        if (cut == Cut::AtRestAfterIt) {
            ASSERT_TRUE(world().RunUntil([&] { return AtRest(); }, 600));
        }

        CardManager* resumed = KillAndResume();
        ASSERT_NE(resumed, nullptr);
        const auto faces = Faces(resumed->Table());
        const int left = AppManager::Existing()->UserItem()->shuffle;
        // Starting with 3 shuffles, the old faces with 3 left or the new faces with 2 left are
        // accepted. The old faces with 2 left would mean an item lost for nothing, and the new
        // ones with 3 left a free shuffle.
        const bool unspent = faces == before && left == shuffles;
        const bool spentOnce = faces == after && left == shuffles - 1;
        EXPECT_TRUE(unspent || spentOnce) << "the old table with the item unspent or the new one with it spent once; "
                                          << (faces == before  ? "old"
                                              : faces == after ? "new"
                                                               : "another")
                                          << " table, " << shuffles - left << " spent";
    }
}

TEST_F(TableItemsE2E, AKillDuringOrAfterAnUndoKeepsTheSpendAndTheTakenBackMoveTogether) {
    for (const Cut cut : {Cut::DuringTheAnimation, Cut::AtRestAfterIt}) {
        SCOPED_TRACE(static_cast<int>(cut));
        game.reset();
        game = std::make_unique<test::GameLaunch>();
        StartMatchOn(1, *game);
        if (HasFatalFailure()) return;
        // A card turned from the stock, and the table stored with it by a focus loss.
        const int drawn = cards->Table().StockTop();
        ASSERT_GE(drawn, 0);
        // The stock is touched at a point on the screen and not by a scene path, so the card's
        // world position is converted by the camera that draws the cards' layer.
        engine::UICamera* camera = engine::UICamera::FindCameraForLayer(cards->gameObject().layer);
        ASSERT_NE(camera, nullptr);
        const engine::Vector2 stock = camera->WorldToScreenPoint(cards->_wholeCardList[drawn]->transform().position());
        world().TouchDown(stock);
        // A frame passes between press and release so that the game sees the two as separate
        // events.
        world().RunFrames(1);
        world().TouchUp(stock);
        ASSERT_TRUE(world().RunUntil([&] { return cards->Table().WasteTop() == drawn && AtRest(); }, 600))
            << "the tap on the stock turns its top card";
        // The stored table now contains the turned card, which gives the kill a definite earlier
        // state to fall back to.
        StoreByFocusLoss();
        if (HasFatalFailure()) return;
        const int undos = AppManager::Existing()->UserItem()->undo;

        ASSERT_TRUE(world().Tap(kUndo));
        // The table takes the move back at once on the tap, while the card may still be on its
        // way. The first cut uses that moment.
        ASSERT_NE(cards->Table().WasteTop(), drawn) << "the turn is taken back";
        if (cut == Cut::AtRestAfterIt) {
            ASSERT_TRUE(world().RunUntil([&] { return AtRest(); }, 600));
        }

        CardManager* resumed = KillAndResume();
        ASSERT_NE(resumed, nullptr);
        const bool turned = resumed->Table().WasteTop() == drawn;
        const int left = AppManager::Existing()->UserItem()->undo;
        // With 3 undos at the start, the card still turned goes with 3 left and the card back in
        // the stock with 2. A mixed pair means that the spend and the table were stored apart.
        EXPECT_TRUE((turned && left == undos) || (!turned && left == undos - 1))
            << "the turned card with the item unspent or the card back in the stock with it spent once; "
            << (turned ? "turned" : "back in the stock") << ", " << undos - left << " spent";
    }
}

TEST_F(TableItemsE2E, AHintWithNothingToShowSaysSoOnTheTableAndTheNoticeGoes) {
    StartMatchOn(test_deals::FirstSeed(test_deals::HasNoHint), *game);
    if (HasFatalFailure()) return;
    // Confirms with the rules' own search that the chosen deal offers no hint, so the notice is
    // the right answer to the tap.
    ASSERT_FALSE(klondike::FindHint(cards->Table()));
    engine::UILabel* label = cards->_noMoreLabel;
    ASSERT_NE(label, nullptr) << "the table has its notice";
    EXPECT_FALSE(label->gameObject().activeInHierarchy());
    const int hints = AppManager::Existing()->UserItem()->hint;

    ASSERT_TRUE(world().Tap(kHint));
    world().RunSeconds(0.3f);
    test::WriteScreenshot(world(), "no_more_hints.png");
    ASSERT_TRUE(label->gameObject().activeInHierarchy()) << "the notice shows";
    EXPECT_EQ(label->text(), DataManager::Existing()->GetGameText("nomorehint"));
    EXPECT_FALSE(label->text().empty());
    const auto drawn = test::DrawnBounds(world().world().drawList(), *label);
    ASSERT_TRUE(drawn) << "its words are drawn";
    const test::ScreenPicture picture = test::TakeScreenPicture(world());
    EXPECT_TRUE(drawn->x >= 0 && drawn->y >= 0 && drawn->x + drawn->width <= picture.width &&
                drawn->y + drawn->height <= picture.height)
        << "on the screen";
    EXPECT_GT(label->fontSize(), 0);
    EXPECT_GE(drawn->height, 14.0f) << "large enough to read";
    EXPECT_GT(WhiteShare(picture, *drawn), 0.08f) << "its white letters show, nothing drawn over them";
    // Nothing of the table, the cards or the bars covers the words.
    for (engine::UIWidget* widget : world().world().FindObjectsOfType<engine::UIWidget>()) {
        // The notice itself, inactive or practically invisible widgets, and the label's direct
        // children cannot count as covering it.
        if (widget == label || !widget->gameObject().activeInHierarchy() || widget->finalAlpha() < 0.01f ||
            widget->transform().parent() == &label->transform())
            continue;
        const auto other = test::DrawnBounds(world().world().drawList(), *widget);
        if (!other || !test::Overlap(*other, *drawn)) continue;
        const engine::UIPanel* mine = label->panel();
        const engine::UIPanel* theirs = widget->panel();
        // A deeper panel value draws on top. Within one panel the widgets' own depths decide, and
        // a widget without a panel is not counted.
        const bool above = theirs && mine
                               ? theirs->depth() > mine->depth() || (theirs == mine && widget->depth() > label->depth())
                               : false;
        EXPECT_FALSE(above) << widget->gameObject().Path() << " covers the notice";
    }
    EXPECT_EQ(AppManager::Existing()->UserItem()->hint, hints) << "no hint is spent";

    // It stays a second, fades over the next and is gone.
    world().RunSeconds(0.6f);
    // About 0.9 seconds after the tap, counting the 0.3 run before the pictures, so still within
    // the second at full strength.
    EXPECT_TRUE(label->gameObject().activeInHierarchy());
    EXPECT_NEAR(label->alpha(), 1, 1e-3);
    // Now at about 1.4 seconds, in the middle of the fade. The wide limits of 0.1 and 0.9 leave
    // room for frame timing.
    world().RunSeconds(0.5f);
    EXPECT_LT(label->alpha(), 0.9f) << "fading";
    EXPECT_GT(label->alpha(), 0.1f);
    // This brings the time to about 2.2 seconds, just past the end of the fade.
    world().RunSeconds(0.8f);
    EXPECT_FALSE(label->gameObject().activeInHierarchy()) << "gone after two seconds";
}

TEST_F(TableItemsE2E, ThePauseTakesTheNoticeAway) {
    StartMatchOn(test_deals::FirstSeed(test_deals::HasNoHint), *game);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(world().Tap(kHint));
    // Only a few frames pass before and after the pause, far less than the second the notice stays
    // by itself, so its disappearance can only come from the pause.
    world().RunFrames(3);
    ASSERT_TRUE(cards->_noMoreLabel->gameObject().activeInHierarchy());
    ASSERT_TRUE(world().Tap("UI Root/TopPanel/Pause"));
    world().RunFrames(3);
    EXPECT_FALSE(cards->_noMoreLabel->gameObject().activeInHierarchy()) << "the pause stops the notice at once";
}

}  // namespace
