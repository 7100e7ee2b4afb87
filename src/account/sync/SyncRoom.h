#pragma once

// The account-link, data-sync, account-deletion and coupon popups: their components, once at start-up.
void RegisterSyncPopups();
