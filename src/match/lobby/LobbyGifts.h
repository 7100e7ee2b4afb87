#pragma once
#include "data/remote/CRecieveItem.h"

// Grants every part of a gift that is above 0 (coins, stars, blue stars, items) and saves once: the mailbox, the
// share reward and the event gauge's gifts all pay this way when their popup closes.
void GrantGift(const CRecieveItem& item);
// Gives the push gifts the gift popup every other bundle shows in; registered once at start-up.
void RegisterPushGiftPopup();
