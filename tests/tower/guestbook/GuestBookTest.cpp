// The guest book in the launched game: opened from the bottom bar and by the lobby queue, its locked and unlocked
// rows from the guests the player has met, the new-guest marks and their one save, paging, and the share rule of
// the desktop.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "GameLaunch.h"
#include "Screenshot.h"
#include "TowerDriver.h"
#include "data/app/AppManager.h"
#include "data/tables/DataManager.h"
#include "data/tables/ExportCookRecords.h"
#include "data/user/UserCookData.h"
#include "engine/objects/GameObject.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/system/PlayerPrefs.h"
#include "engine/ui/Texture.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/input/UICollider.h"
#include "engine/ui/scrolling/UIScrollView.h"
#include "engine/ui/text/UILabel.h"
#include "framework/popups/UIPopupBase.h"
#include "match/StageManager.h"
#include "tower/guestbook/UIPopupGuestBook.h"
#include "tower/guestbook/UIPopupGuestBookDetail.h"
#include "tower/guestbook/UIPopupGuestBookList.h"
#include "tower/guests/UIGuestCapture.h"

namespace {

// The book's button in the bottom bar. Its child "noti" is the dot that tells of unread guests.
constexpr const char* kAlmanac = "UI Root/BotPanel/LobbyIcons/Almanac";
// The open book's object; the tests add the paths of its children to it.
constexpr const char* kBook = "UI Root/ui_popup_base/ui_popup_guestbook";

// Fixture for the guest book tests. It launches a returning player, who has met some guests and
// not others, and sorts the book into the two kinds so that tests can choose guests by index
// instead of fixed ids. Tests make guests new with Collect before they open the book, then read
// the result from the popup, the player's record and the save counter.
class GuestBook : public ::testing::Test {
protected:
    void SetUp() override {
        game.LaunchReturningPlayer();
        ASSERT_TRUE(game.RunUntilLobby());
        // Waits until the lobby would take the start tap, so nothing from the lobby's own opening
        // is still in the way when the bar is tapped.
        ASSERT_TRUE(world().RunUntil([] { return test::GameLaunch::Stage()->CanStart(); }, 1500));
        world().RunFrames(30);
        DataManager* data = DataManager::Existing();
        book = data->GetCookGuesBooktList();
        ASSERT_GE(book.size(), 20u);
        for (size_t i = 0; i < book.size(); ++i) {
            if (book[i]->IsCollected()) ++met;
            if (!book[i]->IsCollected()) locked.push_back(int(i));
        }
        // Two locked guests side by side, for paging from one new guest to the next.
        for (size_t i = 0; i + 1 < locked.size() && pair < 0; ++i)
            if (locked[i + 1] == locked[i] + 1) pair = locked[i];
        // The search stops at the first neighbours: with locked rows 4, 7 and 8 `pair` is 7, and
        // the tests use 7 and 8. Without such a pair they could not page from one new guest
        // straight to another.
        ASSERT_GE(pair, 0);
    }
    test::TestWorld& world() { return game.world(); }
    // Reached through the app at each call, so no reference to the record is kept across calls.
    static UserCookData& cook() { return *AppManager::Existing()->UserCook(); }

    // Marks the book rows at those indexes collected and not yet read, and saves.
    void Collect(std::initializer_list<int> indexes) {
        for (int i : indexes) cook().SetGuestCollected(book[size_t(i)]->id, true);
        AppManager::Existing()->UserInfoSave();
    }
    // A running total, so tests take it before a step and compare the difference afterwards.
    int Saves() const { return AppManager::Existing()->autoSyncFlag.changeCount; }

    // Taps the button as a player would and answers null when the tap does not land or the book
    // does not come up. Callers check the result before they use it.
    UIPopupGuestBook* OpenFromBar() {
        if (!driver.TapObject(kAlmanac)) return nullptr;
        world().RunUntil([] { return UIPopupBase::GetPopupTagName(UIPopupGuestBook::kTag) != nullptr; }, 60);
        auto* popup = dynamic_cast<UIPopupGuestBook*>(UIPopupBase::GetPopupTagName(UIPopupGuestBook::kTag));
        // The book exists before it accepts touches; waiting here lets the caller's next tap reach
        // it.
        if (popup) world().RunUntil([popup] { return popup->IsCanTouch(); }, 120);
        world().RunFrames(5);
        return popup;
    }
    // Waits for the detail view's spring to settle on a page.
    void Settle() { world().RunFrames(90); }
    // The book opened from the bar and turned to the first guest met (kept in `shown`), its detail settled; null (and
    // the test failed) when the book did not open or no guest has been met.
    UIPopupGuestBook* OpenOnFirstMetGuest() {
        UIPopupGuestBook* popup = OpenFromBar();
        EXPECT_NE(popup, nullptr) << "the bar opens the book";
        auto first = std::find_if(book.begin(), book.end(), [](const auto& guest) { return guest->IsCollected(); });
        EXPECT_NE(first, book.end()) << "a guest has been met";
        // gtest's ASSERT macros need a function that returns void, so this helper records failures
        // with EXPECT and leaves by hand. Callers stop on the null.
        if (!popup || first == book.end()) return nullptr;
        shown = *first;
        popup->SetViewDetailItem(shown);
        Settle();
        return popup;
    }

    test::GameLaunch game;
    test::TowerDriver driver{game};
    // Centres the list on a row and answers its object.
    GuestBookListItem* ListRow(UIPopupGuestBook& popup, int index) {
        // The list does not hold an object for a row far from the view, and ItemAt answers null
        // for it. Centring the row makes the list supply one; null is still the answer if it does
        // not come in time.
        popup.ListView()->ListView().SetFocusOnCenter(index, nullptr, false);
        world().RunUntil([&] { return popup.ListView()->ItemAt(index) != nullptr; }, 60);
        return popup.ListView()->ItemAt(index);
    }

    // In the book's own order: an index here is also the list row and the detail page of that
    // guest.
    std::vector<ExportCookGuest*> book;
    // Set by OpenOnFirstMetGuest; null until then.
    ExportCookGuest* shown = nullptr;
    int met = 0;              // guests the returning player has met (all read)
    std::vector<int> locked;  // book indexes not yet met
    // The first of two neighbouring locked indexes, so `pair` and `pair + 1` both start out unmet.
    int pair = -1;
};

TEST_F(GuestBook, TheListShowsMetGuestsByNameAndTheOthersLocked) {
    // Skipping locked[1] keeps a locked guest between the two new ones in the list of unmet
    // guests, so marks given to the wrong rows would show.
    const int a = locked[0], b = locked[2];
    Collect({a, b});
    UIPopupGuestBook* popup = OpenFromBar();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetViewState(), UIPopupGuestBook::ViewState::GuestList);
    EXPECT_EQ(popup->HasGuestCount(), met + 2);
    auto* count = engine::GameObject::Find(std::string(kBook) + "/ui_bg/ui_count")->GetComponent<engine::UILabel>();
    // The bracketed codes are label markup for colour. With 7 of 20 guests met, the text reads 7
    // in the first colour and /20 in the second.
    EXPECT_EQ(count->text(),
              "[FCFF00]" + std::to_string(met + 2) + "[-][21569D]/" + std::to_string(book.size()) + "[-]");

    UIPopupGuestBookList* list = popup->ListView();
    ASSERT_NE(list, nullptr);
    driver.Screenshot("guest_book.png");
    for (int index = 0; index < int(book.size()); ++index) {
        GuestBookListItem* row = list->ItemAt(index);
        // Rows already on show are checked where they are; the list is scrolled just for those it
        // has no object for.
        if (!row) row = ListRow(*popup, index);
        ASSERT_NE(row, nullptr) << index;
        const ExportCookGuest& guest = *book[size_t(index)];
        // Read from the record after Collect, so the two new guests are expected with their names
        // like those met earlier.
        const bool collected = guest.IsCollected();
        EXPECT_EQ(row->CookGuestData(), &guest) << index;
        EXPECT_EQ(row->NameText(), collected ? guest.Name() : "???") << index;
        EXPECT_EQ(row->HiddenShown(), !collected) << index;
        // The guests the returning player had already met are read, so they show a name without a
        // mark.
        EXPECT_EQ(row->NewShown(), index == a || index == b)
            << "only the guests met since the last look are new, " << index;
    }
}

TEST_F(GuestBook, ReadingTwoNewGuestsSavesOnceAndClearsTheirMarks) {
    const int first = pair, second = pair + 1;
    // A third new guest that is not paged to, to show that reading marks the guests looked at and
    // not the whole book. The last locked one serves unless it is `second` itself.
    const int other = locked.back() == second ? locked.front() : locked.back();
    Collect({first, second, other});
    UIPopupGuestBook* popup = OpenFromBar();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(driver.TapObject(&ListRow(*popup, first)->gameObject()));
    world().RunFrames(3);
    ASSERT_EQ(popup->GetViewState(), UIPopupGuestBook::ViewState::GuestDetail);
    UIPopupGuestBookDetail* detail = popup->DetailView();
    Settle();
    EXPECT_EQ(detail->FocusIndex(), first);
    EXPECT_EQ(detail->NameLabel()->text(), book[size_t(first)]->Name());
    // An arrow is dimmed to 0.35 when no page lies on its side. The left one is dim here if the
    // pair happens to open the book.
    EXPECT_FLOAT_EQ(detail->LeftButton()->alpha(), first == 0 ? 0.35f : 1.f);
    EXPECT_FLOAT_EQ(detail->RightButton()->alpha(), 1.f);
    ASSERT_TRUE(driver.TapObject(&detail->RightButton()->gameObject()));
    Settle();
    EXPECT_EQ(detail->FocusIndex(), second);
    driver.Screenshot("guest_book_detail.png");
    // While the detail view is open, the popup itself remembers which new guests have been
    // centred; leaving the view turns that into read marks.
    EXPECT_TRUE(popup->HasNewGuestFocus(book[size_t(first)]->id));
    EXPECT_TRUE(popup->HasNewGuestFocus(book[size_t(second)]->id));

    // Taken after both guests were looked at, so the difference counts what leaving the detail
    // view saves.
    const int saves = Saves();
    world().Back();  // from the detail view back to the list; the popup stays
    world().RunFrames(5);
    EXPECT_EQ(popup->GetViewState(), UIPopupGuestBook::ViewState::GuestList);
    EXPECT_EQ(Saves(), saves + 1) << "one save for both guests";
    EXPECT_TRUE(cook().IsReadGuestNewCollected(book[size_t(first)]->id));
    EXPECT_TRUE(cook().IsReadGuestNewCollected(book[size_t(second)]->id));
    EXPECT_FALSE(cook().IsReadGuestNewCollected(book[size_t(other)]->id)) << "never looked at";
    // The list was built while all three were new, so its rows have to drop the marks of the two
    // read guests without the book being opened again.
    for (auto [index, isNew] :
         std::initializer_list<std::pair<int, bool>>{{first, false}, {second, false}, {other, true}}) {
        GuestBookListItem* row = ListRow(*popup, index);
        ASSERT_NE(row, nullptr) << index;
        EXPECT_EQ(row->NewShown(), isNew) << index;
    }
    EXPECT_NE(UIPopupBase::GetPopupTagName(UIPopupGuestBook::kTag), nullptr);
}

namespace {
// An upright rectangle in world units. Overlaps compares strictly, so boxes that merely share an
// edge do not overlap: with one from 0 to 2 and the other from 2 to 4, the test 2 < 2 fails.
struct Box {
    float left, bottom, right, top;
    bool Overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
    float Height() const { return top - bottom; }
};
// Takes the smallest and largest of the four corners, so their order does not matter.
Box BoxOf(const std::array<engine::Vector3, 4>& corners) {
    Box b{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const engine::Vector3& c : corners)
        b = {std::min(b.left, c.x), std::min(b.bottom, c.y), std::max(b.right, c.x), std::max(b.top, c.y)};
    return b;
}
// Measures the first sprite found under the object, which stands for the whole figure. A null
// object or one without a sprite gives an empty box of height 0.
Box BoxOf(engine::GameObject* object) {
    const auto* widget = object ? object->GetComponentInChildren<engine::UISprite>(true) : nullptr;
    return widget ? BoxOf(widget->worldCorners()) : Box{};
}
}  // namespace

// What a player sees of the pages beside the centred one: their new marks by their own guests, a locked guest as
// large as a met one, and the arrows outside the pages' view.
TEST_F(GuestBook, TheNeighbouringPagesKeepTheirMarksByTheirGuestsAndClearOfTheArrows) {
    // The right one of the pair is opened, which puts the left one on the neighbouring page with a
    // mark of its own.
    const int left = pair, centre = pair + 1;
    Collect({left, centre});
    UIPopupGuestBook* popup = OpenFromBar();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(driver.TapObject(&ListRow(*popup, centre)->gameObject()));
    Settle();
    UIPopupGuestBookDetail* detail = popup->DetailView();
    ASSERT_EQ(detail->FocusIndex(), centre);
    for (int index : {left, centre}) {
        engine::GameObject* page = detail->ListView().GetItem(index);
        // GetItem may have no object for a page, so the lookup guards against null and lets the
        // assertion below name the index.
        auto* item = page ? page->GetComponent<GuestBookDetailItem>() : nullptr;
        ASSERT_NE(item, nullptr) << index;
        ASSERT_TRUE(item->NewShown()) << index;
        ASSERT_NE(item->CookGuest(), nullptr) << index;
        // Pages sit side by side, so a mark placed wrongly could end up over the next page's
        // guest. Overlapping the box of its own guest rules that out.
        EXPECT_TRUE(
            BoxOf(page->transform().Find("ui_new")->gameObject().GetComponent<engine::UISprite>()->worldCorners())
                .Overlaps(BoxOf(item->CookGuest())))
            << "page " << index << "'s mark stands by its guest";
    }
    const auto* view = engine::GameObject::Find(std::string(kBook) + "/ui_book_detail/ui_scroll/ui_scrollview")
                           ->GetComponent<engine::UIPanel>();
    // The panel's corners bound the area the pages are seen through; an arrow inside it would lie
    // over a neighbouring guest.
    const Box shown = BoxOf(view->worldCorners());
    for (engine::UISprite* arrow : {detail->LeftButton(), detail->RightButton()})
        EXPECT_FALSE(BoxOf(arrow->worldCorners()).Overlaps(shown)) << arrow->gameObject().name;

    // A locked guest in the middle is drawn as large as a met one.
    const float metHeight = BoxOf(detail->FocusItem()->CookGuest()).Height();
    int other = -1;
    // Left and centre were collected above, so they no longer count as locked although the list
    // still holds them. The loop runs to the end and keeps the last match.
    for (int i : locked)
        if (i != left && i != centre) other = i;
    ASSERT_GE(other, 0);
    // The met guest's height had to be measured before this call, because the focus moves to the
    // locked page.
    popup->SetViewDetailItem(book[size_t(other)]);
    Settle();
    ASSERT_TRUE(detail->FocusItem()->HiddenShown());
    driver.Screenshot("guest_book_detail_locked.png");
    // The two pictures are different sprites, so their heights may differ by 2 per cent of the met
    // guest's.
    EXPECT_NEAR(BoxOf(detail->FocusItem()->Hidden()->worldCorners()).Height(), metHeight, metHeight * 0.02f);
}

// Halfway between two pages both are drawn halfway between their side and their centre sizes.
TEST_F(GuestBook, APageHalfAPageFromTheMiddleIsDrawnAtHalfItsGrowth) {
    // Here `met` is a book index and hides the fixture's count of the same name.
    const int met = pair, next = pair + 1;
    // Just one of the pair is collected, so one page shows a figure and its neighbour the hidden
    // picture, and both kinds are measured in one view.
    Collect({met});
    UIPopupGuestBook* popup = OpenFromBar();
    ASSERT_NE(popup, nullptr);
    popup->SetViewDetailItem(book[size_t(met)]);
    Settle();
    UIPopupGuestBookDetail* detail = popup->DetailView();
    // Dereferences without a check, so it is for the centred page and its neighbour, which the
    // view has objects for.
    auto page = [&](int index) { return detail->ListView().GetItem(index)->GetComponent<GuestBookDetailItem>(); };
    ASSERT_NE(page(met)->CookGuest(), nullptr);
    ASSERT_TRUE(page(next)->HiddenShown());
    // The page's collider is as wide as the page, which gives the distance from one page to the
    // next.
    const float width = page(met)->gameObject().GetComponent<engine::UICollider>()->localBox().width;
    auto* view = engine::GameObject::Find(std::string(kBook) + "/ui_book_detail/ui_scroll/ui_scrollview")
                     ->GetComponent<engine::UIScrollView>();
    // Half a width to the left puts the met page half a page left of the middle and the next one
    // half a page right of it, so both must have the same share of their growth.
    view->MoveRelative({-width / 2, 0, 0});  // as a drag would, without letting go
    // The sizes follow the scroll position when a frame runs, not at the move itself.
    world().RunFrames(1);
    EXPECT_FLOAT_EQ(page(met)->CookGuest()->transform().localScale().x, 1.75f);
    // Half of the 1.75 expected of the figure at the same distance: the hidden picture is drawn at
    // half the figure's scale.
    EXPECT_FLOAT_EQ(page(next)->Hidden()->transform().localScale().x, 0.875f);
}

TEST_F(GuestBook, ALockedGuestOpensWithQuestionMarksAndClosingWithoutReadingSavesNothing) {
    const int last = int(book.size()) - 1;
    ASSERT_EQ(locked.back(), last) << "the book ends with a guest not yet met";
    // One met and unread guest is left in the book, so there is something that closing could
    // wrongly mark as read.
    Collect({locked.front()});
    UIPopupGuestBook* popup = OpenFromBar();
    ASSERT_NE(popup, nullptr);
    GuestBookListItem* row = ListRow(*popup, last);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(driver.TapObject(&row->gameObject()));
    Settle();
    UIPopupGuestBookDetail* detail = popup->DetailView();
    EXPECT_EQ(detail->FocusIndex(), last);
    EXPECT_EQ(detail->NameLabel()->text(), "???");
    // A locked guest hides its name but not its description.
    EXPECT_EQ(detail->DescLabel()->text(), book[size_t(last)]->Description());
    ASSERT_NE(detail->FocusItem(), nullptr);
    EXPECT_TRUE(detail->FocusItem()->HiddenShown());
    EXPECT_FLOAT_EQ(detail->RightButton()->alpha(), 0.35f);
    // Called directly instead of tapped, so the bound is tested in the handler itself and does not
    // depend on whether the dimmed arrow takes a tap.
    detail->OnClickRight();
    Settle();
    EXPECT_EQ(detail->FocusIndex(), last) << "no page beyond the last";

    // The book is closed straight from the detail view of a locked guest, which has nothing to
    // mark as read, so the counter must stay where it is.
    const int saves = Saves();
    ASSERT_TRUE(driver.TapObject(std::string(kBook) + "/btn_close"));
    ASSERT_TRUE(world().RunUntil([] { return !UIPopupBase::GetPopupTagName(UIPopupGuestBook::kTag); }, 120));
    EXPECT_EQ(Saves(), saves);
    EXPECT_FALSE(cook().IsReadGuestNewCollected(book[size_t(locked.front())]->id));
    auto* dot = engine::GameObject::Find(std::string(kAlmanac) + "/noti");
    ASSERT_NE(dot, nullptr);
    // The dot follows the unread guests, not whether the book has been opened.
    EXPECT_TRUE(dot->activeSelf()) << "a met guest is still unread";
}

TEST_F(GuestBook, TheLobbyQueueOpensTheFirstNewGuestAndCollectsWhatIsDue) {
    // A met guest whose record is gone is collected again by the next check, and counted as new.
    int again = -1;
    for (size_t i = 0; i < book.size() && again < 0; ++i)
        if (book[i]->IsCollected()) again = int(i);
    ASSERT_GE(again, 0);
    // Erasing the record while the guest's condition still holds makes the next check find it due
    // again, without playing up to a new guest.
    cook().collectGuest->erase(book[size_t(again)]->id);
    // Exactly one guest is due, the one erased, so the book that opens can be matched to `again`.
    ASSERT_EQ(AppManager::Existing()->GuestCollectAllCheck(), 1);
    ASSERT_GT(AppManager::Existing()->UserGuestCollectAddCount(), 0);
    // The status leaves the lobby and returns, so the lobby is entered anew and its queue runs;
    // setting LOBBY while already there would be no change. The frames in between let the first
    // change be noticed.
    test::GameLaunch::Stage()->SetGameStatus(GAME_STATUS::GAMEPLAY);
    world().RunFrames(2);
    test::GameLaunch::Stage()->SetGameStatus(GAME_STATUS::LOBBY);
    UIPopupGuestBook* popup = nullptr;
    ASSERT_TRUE(world().RunUntil(
        [&] {
            // The cast of a null pointer is null, so this also covers the time before the popup
            // exists.
            popup = dynamic_cast<UIPopupGuestBook*>(UIPopupBase::GetPopupTagName(UIPopupGuestBook::kTag));
            return popup != nullptr;
        },
        1500));
    Settle();
    EXPECT_EQ(AppManager::Existing()->UserGuestCollectAddCount(), 0) << "the book counted them as shown";
    EXPECT_EQ(popup->GetViewState(), UIPopupGuestBook::ViewState::GuestDetail);
    // The queue opens the book on the new guest's page and not on the list, unlike a tap on the
    // bar.
    EXPECT_EQ(popup->DetailView()->FocusIndex(), again);
    EXPECT_EQ(popup->DetailView()->NameLabel()->text(), book[size_t(again)]->Name());
    // Closing hands the lobby back to the queue, which does not show the book again for the same guest.
    ASSERT_TRUE(driver.TapObject(std::string(kBook) + "/btn_close"));
    ASSERT_TRUE(world().RunUntil([] { return test::GameLaunch::Stage()->CanStart(); }, 1500));
    // The read mark is set by the time the lobby is free again, which is what keeps the queue from
    // opening the book for this guest a second time.
    EXPECT_TRUE(cook().IsReadGuestNewCollected(book[size_t(again)]->id));
}

TEST_F(GuestBook, SharingOnTheDesktopSaysTheShareIsNotAvailable) {
    UIPopupGuestBook* popup = OpenOnFirstMetGuest();
    ASSERT_NE(popup, nullptr);
    UIPopupGuestBookDetail* detail = popup->DetailView();
    ASSERT_TRUE(driver.TapObject(std::string(kBook) + "/ui_book_detail/ui_share_group/btn_sns1"));
    // The notice uses the shared message popup, so its tag tells that a message came up but not
    // which one; the text is checked below.
    ASSERT_TRUE(world().RunUntil([] { return UIPopupBase::GetPopupTagName("ui_popup_common") != nullptr; }, 120));
    world().RunFrames(2);
    EXPECT_EQ(detail->ShareKind(), SHARE_KIND::NONE) << "the share has ended";
    UIPopupBase* notice = UIPopupBase::GetPopupTagName("ui_popup_common");
    // The text is optional and is dereferenced next, so its presence must be asserted first.
    ASSERT_TRUE(notice->PopupText().has_value());
    EXPECT_NE(notice->PopupText()->find("Twitter"), std::string::npos) << *notice->PopupText();
    // The lookup by tag answers a single popup and would not reveal a second notice, so the open
    // popups are counted.
    int notices = 0;
    for (UIPopupBase* p : UIPopupBase::listPopup()) notices += p->PopupTag() == "ui_popup_common" ? 1 : 0;
    EXPECT_EQ(notices, 1) << "one share ran, one notice";
}

TEST_F(GuestBook, TheShareCardShowsTheGuestItsNameAndItsStoryInASquarePicture) {
    UIPopupGuestBook* popup = OpenOnFirstMetGuest();
    ASSERT_NE(popup, nullptr);
    // Sharing fills the card before the notice comes up, so once the notice is there the card can
    // be examined.
    ASSERT_TRUE(driver.TapObject(std::string(kBook) + "/ui_book_detail/ui_share_group/btn_sns2"));
    ASSERT_TRUE(world().RunUntil([] { return UIPopupBase::GetPopupTagName("ui_popup_common") != nullptr; }, 120));
    // Looked up through the popup because the card becomes a child of its detail view.
    engine::Transform* cardObject = popup->transform().Find("ui_book_detail/ui_guest_capture");
    ASSERT_NE(cardObject, nullptr) << "the card is made on the first share";
    auto* card = cardObject->gameObject().GetComponent<UIGuestCapture>();
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(cardObject->gameObject().activeSelf()) << "hidden once the share has ended";
    EXPECT_EQ(card->CookGuestData(), shown);
    ASSERT_NE(card->Figure(), nullptr) << "the guest's own figure stands on the card";
    EXPECT_FALSE(card->HiddenShown());
    const auto* title = cardObject->Find("ui_title")->gameObject().GetComponent<engine::UILabel>();
    EXPECT_EQ(title->text(), shown->Name());
    // The picture is asked for again from the test, while the card is hidden, so Capture has to
    // work without the card being on show.
    const std::shared_ptr<engine::Texture> picture = card->Capture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, 1024);
    EXPECT_EQ(picture->height, 1024);
    // The card's own paper fills the picture; the rest of the book is not in it.
    int dark = 0;
    // Four bytes make a pixel, and the first three are added up: a pixel of 20, 20, 19 sums to 59
    // and counts as dark, one of 20, 20, 20 does not.
    for (size_t i = 0; i < picture->pixels.size(); i += 4)
        if (picture->pixels[i] + picture->pixels[i + 1] + picture->pixels[i + 2] < 60) ++dark;
    // At most about a tenth may be dark: 1024 by 1024 is 1048576 pixels, so the limit is 104857.
    // An unfilled black picture would be far above it.
    EXPECT_LT(dark, int(picture->pixels.size() / 4 / 10));
    ASSERT_TRUE(engine::WriteTexturePng(*picture, test::ScreenshotPath("guest_share_card.png")));

    // A guest not yet met goes on the card as its silhouette, without a figure.
    card->SetGuestInfo(book[size_t(locked.front())]);
    EXPECT_TRUE(card->HiddenShown());
    // The card is reused from the share, so the earlier guest's figure has to be taken off and not
    // just covered.
    EXPECT_EQ(card->Figure(), nullptr);
    // `title` was found before the change and still points to the card's label, which now carries
    // the locked text.
    EXPECT_EQ(title->text(), "???");
}

}  // namespace
