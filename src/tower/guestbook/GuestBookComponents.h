#pragma once

class UIPopupBase;

// The component types of the guest book's templates.
void RegisterGuestBookComponents();
// The lobby queue's form of the book: turned to the first guest of the book that is collected and not yet read.
void GuestBookShowNewGuest(UIPopupBase* popup);
