/*
 * Makes the guest book's components available to templates by name, and turns an already created
 * book to a guest waiting to be read.
 */
#include "tower/guestbook/GuestBookComponents.h"

#include "data/tables/ExportCookRecords.h"
#include "engine/objects/Template.h"
#include "tower/guestbook/UIPopupGuestBook.h"
#include "tower/guestbook/UIPopupGuestBookDetail.h"
#include "tower/guestbook/UIPopupGuestBookList.h"

void RegisterGuestBookComponents() {
    engine::ComponentRegistry::Register<UIPopupGuestBook>("UIPopupGuestBook");
    engine::ComponentRegistry::Register<GuestBookListItem>("GuestBookListItem");
    engine::ComponentRegistry::Register<GuestBookDetailItem>("GuestBookDetailItem");
}

// Another popup type, or a book without such a guest, is left as it is.
void GuestBookShowNewGuest(UIPopupBase* popup) {
    auto* book = dynamic_cast<UIPopupGuestBook*>(popup);
    if (!book) return;
    for (const ExportCookGuest* row : book->GuestDataListAll())
        if (row && row->IsCollected() && row->IsNewGuestOwner()) {
            book->SetViewDetailItem(row);
            return;
        }
}
