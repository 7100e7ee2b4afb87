// AppManager: the automatic cloud upload, version checks and invariant parsing.
#include <array>
#include <charconv>
#include <string>

#include "data/app/AppManager.h"
#include "data/app/AppTexts.h"
#include "data/tables/TableValues.h"
#include "framework/core/Extensions.h"
#include "platform/Reachability.h"

namespace {

// A dotted version of 2 to 4 non-negative numbers; absent parts compare as -1, so "1.4" < "1.4.0".
std::optional<std::array<int, 4>> ParseVersion(std::string_view text) {
    // Works through the text one dot at a time. "1.4.2" gives {1, 4, 2, -1}, and a single number
    // such as "7" is refused at the end because count stays 1.
    text = StringExtension::Trim(text);
    std::array<int, 4> parts{-1, -1, -1, -1};
    int count = 0;
    for (;;) {
        const std::size_t dot = text.find('.');
        const std::string_view part = text.substr(0, dot);
        // A fifth part is refused before it could be written past the array. An empty part covers
        // empty text, "1..2" and a trailing dot as in "1.4.".
        if (count == 4 || part.empty()) return std::nullopt;
        int value = 0;
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The end test refuses leftovers such as "4b", and ec catches numbers too big for int.
        // Negatives must go because -1 marks an absent part.
        if (ec != std::errc() || end != part.data() + part.size() || value < 0) return std::nullopt;
        parts[count++] = value;
        if (dot == std::string_view::npos) break;
        text.remove_prefix(dot + 1);
    }
    if (count < 2) return std::nullopt;
    return parts;
}

}  // namespace

// Returns without uploading until enough changes have piled up and the last successful upload is
// old enough. The account check comes before the upload because it also proves userSystem is not
// null.
void AppManager::AutoSyncUserDataProc(bool unsync_popup_show) {
    UserOptionData* option = UserOption();
    if (!option || !option->autoSync || _userDataDeleted || !IsNetworkConnected()) return;
    if (!IsDataSyncPlatformUsed()) {
        if (!unsync_popup_show) return;
        // Switching the option off before the message means later calls stop at the first check,
        // so the player is told once.
        option->autoSync = false;
        UserInfoSave();
        AppServices::Popups().OpenMessageOk(app_data::GameText("notice"), app_data::GameText("auto_account_disable"),
                                            true);
        return;
    }
    AutoSyncFlag& flag = autoSyncFlag;
    if (flag.isSyncing) return;
    // Counts only changes made since the state last uploaded, not all changes so far.
    if (flag.changeCount < flag.syncCount + AutoSyncFlag::DATA_SYNC_DIFF_COUNT) return;
    if (flag.syncTime > NowUTC() - AutoSyncFlag::AUTO_SYNC_DELAY_TIME * engine::kTicksPerMinute) return;

    // Set before the call, because an upload service may run the callback before it returns, as
    // the default one does. Setting it afterwards would leave it stuck at true.
    flag.isSyncing = true;
    // Changes made while the upload runs are not in the copy. Starting at 12 and finishing at 15
    // stores 12, so 3 changes still count towards the next upload.
    const int startCount = flag.changeCount;
    engine::Ref<AppManager> self(this);
    AppServices::CloudUpload().UseInfoUpload(userSystem->syncID, *userInfo, [self, startCount](int code) {
        if (!self) return;
        self->autoSyncFlag.isSyncing = false;
        // Only a copy that arrived restarts the thresholds: after a failure the next chance tries again.
        if (code != 0) return;
        self->autoSyncFlag.syncCount = startCount;
        self->autoSyncFlag.syncTime = NowUTC();
    });
}

// Being signed in is not enough: the current account must be the one stored in syncID, so the data
// never goes up under another player's id.
bool AppManager::IsDataSyncPlatformUsed() const {
    if (!userSystem || userSystem->syncPlatform == PLATFORM_KIND::NONE || userSystem->syncID.empty()) return false;
    const ISignInServices& accounts = AppServices::SignIn();
    switch (userSystem->syncPlatform) {
        case PLATFORM_KIND::FACEBOOK:
            return accounts.IsFacebookLogedIn() && accounts.FacebookUserId() == userSystem->syncID;
        case PLATFORM_KIND::AppleLogin:
            return accounts.IsAppleLogin() && accounts.AppleUserID() == userSystem->syncID;
        default:
            return accounts.IsLogin() && accounts.UserID() == userSystem->syncID;
    }
}

// Parts compare as numbers from left to right, so "1.9" is older than "1.10". If either text fails
// to parse, the answer is no update.
bool AppManager::IsAppUpdateCheck(std::string_view cur_ver, std::string_view new_ver) {
    const auto current = ParseVersion(cur_ver);
    const auto latest = ParseVersion(new_ver);
    return current && latest && *current < *latest;
}

bool AppManager::IsNetworkConnected() {
    return platform::Reachability::Current().IsNetworkReachable();
}

std::optional<float> AppManager::CultureNumericFloat(std::string_view text) {
    return StringExtension::ToFloat(text);
}

std::optional<int64_t> AppManager::CultureNumericLong(std::string_view text) {
    return StringExtension::ToLong(text);
}

std::optional<int> AppManager::CultureNumericInt(std::string_view text) {
    return StringExtension::ToInt(text);
}

std::optional<double> AppManager::CultureNumericDouble(std::string_view text) {
    return StringExtension::ToDouble(text);
}

std::optional<engine::Ticks> AppManager::CultureNumericDateTime(std::string_view text) {
    return ParseTableDateTime(text);
}

// Color 1 turns "hi" into "<color=blue>hi</color>". An index outside 0 to 2 gives an empty string,
// without the text.
std::string AppManager::GetDebugMessageWithColor(std::string_view text, int color) {
    static constexpr std::string_view kColors[] = {"red", "blue", "green"};
    if (color < 0 || color > 2) return {};
    return "<color=" + std::string(kColors[color]) + ">" + std::string(text) + "</color>";
}
