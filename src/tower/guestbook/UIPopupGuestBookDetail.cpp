/*
 * Shows the book's guests as large pages, one of them centred, and keeps the name, description,
 * arrows and animations in step with the centred page. Rows enter through SetGuestDataList, and
 * the recycler calls FillItem for each page object it needs. Drags, arrow taps and direct focus
 * requests end in OnScrollCenter, which passes a newly centred page to SetFocusInfo. That method
 * alone moves the focus fields to a page and tells the book about new guests. Setup has to run
 * first, because it finds the scroll view and the page template that the binding uses.
 */
#include "tower/guestbook/UIPopupGuestBookDetail.h"

#include <algorithm>
#include <cmath>

#include "data/app/AppManager.h"
#include "data/tables/ExportCookRecords.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Resources.h"
#include "engine/objects/Template.h"
#include "engine/objects/Transform.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/input/UICollider.h"
#include "engine/ui/scrolling/UICenterOnChild.h"
#include "engine/ui/text/UILabel.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UIButtonEvent.h"
#include "tower/guestbook/GuestBookFigures.h"
#include "tower/guestbook/UIPopupGuestBook.h"

namespace {
// Where the figure's feet stand on the page. Update starts from the same point to place the
// new-guest mark, so figure and mark move together when this changes.
constexpr engine::Vector3 kPageFigurePos{0, -120, 0};
// The new-guest mark by the guest's head, in the figure's own units from its feet.
constexpr engine::Vector2 kBadgeOnFigure{34, 98};
constexpr engine::Vector3 kCardPos{-1920, 0, 0};

void PlayClick() {
    if (SoundManager* sound = SoundManager::Existing()) sound->PlayButtonClick();
}
}  // namespace

// ---- Page ----

void GuestBookDetailItem::Awake() {
    BindMarks();
    boxCollider = gameObject().GetComponent<engine::UICollider>();
}

// Places the figure at full size; Update then sets the scale from the page's distance to the
// middle, while the position given here stays.
void GuestBookDetailItem::SetCookGuestData(UIPopupGuestBook& book, int index, ExportCookGuest* row) {
    // The page leaves the figure's animation alone: the focus decides whether it greets.
    ShowRow(book, index, row, {kPageFigurePos, {2, 2, 0}});
}

// Scales the page's content by its distance from the middle of the view: f is 1 at the centre and
// 0 from one page width away. With a width of 600 and a distance of 300, f is 0.5 and the figure's
// scale is 1.75, which puts the mark at x 59.5 and y 51.5.
void GuestBookDetailItem::Update() {
    // Looked up each frame until a panel is found, then kept.
    if (!ui_panel) ui_panel = gameObject().GetComponentInParent<engine::UIPanel>();
    engine::UIPanel* panel = ui_panel.Get();
    if (!panel || !boxCollider) return;
    const float w = boxCollider->localBox().width;
    // The width is the divisor below, so a collider without a size leaves the page as it is.
    if (w <= 0) return;
    const float d = transform().localPosition().x - panel->clipOffset().x;
    const float f = std::clamp(1 - std::abs(d) / w, 0.f, 1.f);
    if (engine::GameObject* figure = cook_guest.Get()) {
        const float s = GuestScaleMin + (GuestScaleMax - GuestScaleMin) * f;
        figure->transform().SetLocalScale({s, s, 0});
        // The mark belongs to the guest: it keeps to its head and shrinks with it, or a neighbour's mark would hang
        // in the air above the page.
        if (ui_new) {
            ui_new->transform().SetLocalPosition(
                {kPageFigurePos.x + kBadgeOnFigure.x * s, kPageFigurePos.y + kBadgeOnFigure.y * s, 0});
            // Relative to the full scale, so the mark has its normal size on the centred page and
            // 0.75 of it on a page one width away.
            const float b = s / GuestScaleMax;
            ui_new->transform().SetLocalScale({b, b, 1});
        }
    } else if (ui_hidden) {
        // Runs from 0.75 to 1, the same proportion as 1.5 to 2 for a figure, so silhouettes and
        // guests shrink alike.
        const float s = 0.75f + 0.25f * f;
        ui_hidden->transform().SetLocalScale({s, s, 0});
    }
}

// ---- Detail view ----

void UIPopupGuestBookDetail::Setup(UIPopupGuestBook& book) {
    ui_guest_book = &book;
    ui_item = engine::Resources::LoadTemplate(kPageTemplate);
    if (engine::Transform* t = BindChild("ui_scroll/ui_scrollview")) {
        ui_scrollview = &t->gameObject();
        ui_center_child = t->gameObject().GetComponent<engine::UICenterOnChild>();
    }
    // Every handler below goes through this Ref and does nothing when Get() gives null.
    engine::Ref<UIPopupGuestBookDetail> self(this);
    if (ui_center_child)
        ui_center_child->onCenter = [self](engine::GameObject* centered) {
            if (UIPopupGuestBookDetail* detail = self.Get()) detail->OnScrollCenter(centered);
        };
    ui_name = Bind<engine::UILabel>("ui_name");
    ui_desc = Bind<engine::UILabel>("ui_desc");
    btn_left = Bind<engine::UISprite>("ui_buttons/btn_left");
    btn_right = Bind<engine::UISprite>("ui_buttons/btn_right");
    auto bind = [this, self](engine::Component* button, std::function<void(UIPopupGuestBookDetail&)> handler) {
        if (!button) return;
        UIButtonEvent::Get(button->gameObject())->onClick = [self, handler] {
            if (UIPopupGuestBookDetail* detail = self.Get()) handler(*detail);
        };
    };
    bind(btn_left.Get(), [](UIPopupGuestBookDetail& d) { d.OnClickLeft(); });
    bind(btn_right.Get(), [](UIPopupGuestBookDetail& d) { d.OnClickRight(); });
    const std::pair<const char*, SHARE_KIND> shares[] = {{"ui_share_group/btn_sns1", SHARE_KIND::TWITTER},
                                                         {"ui_share_group/btn_sns2", SHARE_KIND::FACEBOOK},
                                                         {"ui_share_group/btn_sns3", SHARE_KIND::INSTA}};
    // The init-capture copies kind into a plain variable, since a structured binding cannot be
    // captured by name before C++20.
    for (auto [path, kind] : shares)
        if (engine::Transform* t = BindChild(path))
            UIButtonEvent::Get(t->gameObject())->onClick = [self, kind = kind] {
                if (UIPopupGuestBookDetail* detail = self.Get()) detail->OnClickShare(kind);
            };
}

void UIPopupGuestBookDetail::SetActive(bool on) {
    gameObject().SetActive(on);
}

void UIPopupGuestBookDetail::SetGuestDataList(const std::vector<ExportCookGuest*>& rows) {
    // Page objects are reused, and OnScrollCenter ignores the page that already has the focus.
    // Without this reset a page that now shows another row could be skipped. The index of -1 also
    // blocks the arrows until a page is centred.
    _focusItem = nullptr;
    _focuseIndex = -1;
    engine::Ref<UIPopupGuestBookDetail> self(this);
    ui_listview.Bind(rows, ui_scrollview.Get(), ui_item,
                     [self](int index, ExportCookGuest* row, engine::GameObject* object) {
                         if (UIPopupGuestBookDetail* detail = self.Get()) detail->FillItem(index, row, object);
                     });
}

void UIPopupGuestBookDetail::FillItem(int index, ExportCookGuest* row, engine::GameObject* object) {
    auto* item = object ? object->GetComponent<GuestBookDetailItem>() : nullptr;
    UIPopupGuestBook* book = ui_guest_book.Get();
    if (item && book) item->SetCookGuestData(*book, index, row);
}

void UIPopupGuestBookDetail::SetFocusItem(const ExportCookGuest* row) {
    SetFocusIndex(ui_listview.IndexOf(row));
}

void UIPopupGuestBookDetail::SetFocusIndex(int index) {
    engine::Ref<UIPopupGuestBookDetail> self(this);
    // A negative index is raised to 0, so a row that IndexOf reports as negative opens the first
    // page.
    ui_listview.ListView().SetFocusOnCenter(
        std::max(index, 0),
        [self](engine::GameObject* centered) {
            if (UIPopupGuestBookDetail* detail = self.Get()) detail->OnScrollCenter(centered);
        },
        false);
}

void UIPopupGuestBookDetail::OnScrollCenter(engine::GameObject* centered) {
    auto* item = centered ? centered->GetComponent<GuestBookDetailItem>() : nullptr;
    // Both the centring component and the callback of SetFocusOnCenter lead here, so one page can
    // be reported twice. The comparison keeps the second report from starting the greeting again.
    if (item && item != _focusItem.Get()) SetFocusInfo(item);
}

// Moves the focus to the given page. A page without a row still takes the focus and sets the
// arrows, but leaves both texts as they were.
void UIPopupGuestBookDetail::SetFocusInfo(GuestBookDetailItem* item) {
    ExportCookGuest* row = item->CookGuestData();
    _focuseIndex = ui_listview.IndexOf(row);
    const int last = RowCount() - 1;
    // With five rows, index 0 dims the left arrow and index 4 the right one; a single row dims
    // both. Dimming is only visual: a tap still reaches MoveFocus, which turns it down.
    if (btn_left) btn_left->SetAlpha(_focuseIndex == 0 ? kDimmedAlpha : 1);
    if (btn_right) btn_right->SetAlpha(_focuseIndex < last ? 1 : kDimmedAlpha);
    // The old figure goes idle before the new one greets, so if both pages hold the same figure
    // the greeting wins.
    if (GuestBookDetailItem* previous = _focusItem.Get())
        if (engine::GameObject* figure = previous->CookGuest())
            guestbook::SetFigureAni(*figure, guestbook::FigureAni::Idle);
    if (engine::GameObject* figure = item->CookGuest())
        guestbook::SetFigureAni(*figure, guestbook::FigureAni::Greeting);
    _focusItem = item;
    if (!row) return;
    const bool collected = row->IsCollected();
    if (ui_name) ui_name->SetText(collected ? row->Name() : std::string("???"));
    // The description is shown for uncollected guests too; only the name is hidden.
    if (ui_desc) ui_desc->SetText(row->Description());
    // The guest is only noted in the book here; its new flag is not changed by this view.
    if (collected && row->IsNewGuestOwner())
        if (UIPopupGuestBook* book = ui_guest_book.Get()) book->SetNewGuestFocus(*row);
}

void UIPopupGuestBookDetail::MoveFocus(int step) {
    PlayClick();
    const int next = _focuseIndex + step;
    // The index is tested on its own because -1 plus a step of 1 gives 0, which would pass as a
    // valid page. The focus index does not change here but when the target page is reported as
    // centred, so a second tap before that aims at the same page.
    if (_focuseIndex < 0 || next < 0 || next >= RowCount()) return;
    engine::Ref<UIPopupGuestBookDetail> self(this);
    ui_listview.ListView().SetFocusOnCenter(
        next,
        [self](engine::GameObject* centered) {
            if (UIPopupGuestBookDetail* detail = self.Get()) detail->OnScrollCenter(centered);
        },
        true);
}

void UIPopupGuestBookDetail::OnClickLeft() {
    MoveFocus(-1);
}

void UIPopupGuestBookDetail::OnClickRight() {
    MoveFocus(1);
}

void UIPopupGuestBookDetail::OnClickShare(SHARE_KIND kind) {
    PlayClick();
    // One share at a time: further taps only click until ShareTask sets the kind back to NONE. It
    // is set before the task starts, so the task's own reset cannot be overwritten.
    if (share_kind != SHARE_KIND::NONE) return;
    GuestBookDetailItem* focus = _focusItem.Get();
    share_kind = kind;
    StartTask(ShareTask(kind, focus ? focus->CookGuestData() : nullptr));
}

// Fills the share card with the row, takes its picture and hands that to the app. The row is the
// one focused at the tap, so paging during the capture does not change the card.
engine::FrameTask UIPopupGuestBookDetail::ShareTask(SHARE_KIND kind, const ExportCookGuest* row) {
    if (!ui_guest_capture) {
        // A card that could not be made leaves the Ref empty, and the next share tries again.
        if (auto card = engine::Resources::LoadTemplate(kCaptureTemplate)) {
            engine::GameObject* object = card->Instantiate(&transform());
            if (object) {
                object->transform().SetLocalPosition(kCardPos);
                ui_guest_capture = object;
            }
        }
    }
    // A shared slot that the capture can fill while this task is suspended. Without a card or a
    // row it stays empty, and the share goes out with a null picture.
    auto picture = std::make_shared<std::shared_ptr<engine::Texture>>();
    if (engine::GameObject* card = ui_guest_capture.Get(); card && row) {
        card->SetActive(true);
        co_await guestbook::CaptureGuestCard(*card, *row, picture);
    }
    if (AppManager* app = AppManager::Existing()) app->ShareScreenshot(kind, *picture, SHARE_CALL::GUEST, nullptr);
    share_kind = SHARE_KIND::NONE;
    // Fetched from the Ref again, since the card may have gone while the task was waiting.
    if (engine::GameObject* c = ui_guest_capture.Get()) c->SetActive(false);
}
