#pragma once

// The settings family of the account room: its popups' components, the opener the lobby calls, and the backup
// tour's targets in them.
namespace settings_room {

void Register();

// A fresh settings popup, closed by popping it; a popup of the family calls this when it closes.
void ReopenSettings();

}  // namespace settings_room
