/*
 * Brings the process up from the stored user data, then drives what follows: queued work, language
 * changes, sharing, restart and reward notifications. The action queue, the subscriber list and
 * the language values are process-wide, so they outlast the manager object that a restart
 * destroys, and the next Init builds on them. Only the queue is locked; the subscriber list and
 * the language values must stay on one thread, and work from another thread gets there through
 * ActionPush and RunActions. Losing focus or quitting schedules the notifications, and Init and
 * regained focus cancel them.
 */
#include "data/app/AppManager.h"

#include <algorithm>
#include <climits>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

#include "data/app/AppTexts.h"
#include "data/app/FrameworkFontLocale.h"
#include "data/saves/CheckedPrefs.h"
#include "data/tables/DataManager.h"
#include "engine/objects/GameObject.h"
#include "engine/system/Settings.h"
#include "engine/timing/Time.h"
#include "framework/core/Culture.h"
#include "framework/core/SceneHelper.h"
#include "platform/LocalNotifications.h"

namespace {

constexpr int kIntroScene = 0;
constexpr int kTargetFrameRate = 50;
// A reward due this close (or already due) gets no notification.
constexpr int64_t kNotificationLeadSeconds = 10;

// The action queue. Its producers include the store's purchase callback, which may run on another thread, so it is
// locked; each action runs outside the lock, so an action may push more.
struct ActionQueue {
    std::mutex mutex;
    std::deque<AppManager::Action> actions;
};

// Built on first use and shared by every later manager, so an action queued around a restart is
// kept.
ActionQueue& Actions() {
    static ActionQueue queue;
    return queue;
}

struct Subscriber {
    int token = 0;
    AppManager::AppEventCallback callback;
};

struct AppEvents {
    std::vector<Subscriber> subscribers;
    // Starts at 1 because 0 is the answer for a refused, empty callback.
    int nextToken = 1;
};

AppEvents& Events() {
    static AppEvents events;
    return events;
}

// The names stand in the order of the enum's values, since the value is the index: 0 gives "kor".
// A value outside the table gives an empty string.
std::string LowerName(AppLanguage language) {
    static constexpr std::string_view kNames[kAppLanguageCount] = {"kor", "eng", "jpn", "chi", "tai", "rus", "spa",
                                                                   "ger", "tur", "fra", "por", "ita", "ind"};
    const int index = static_cast<int>(language);
    return index >= 0 && index < kAppLanguageCount ? std::string(kNames[index]) : std::string();
}

// Text key of the app's name for the "not installed" notice. ShareScreenshot turns away the other
// kinds before this is called.
std::string_view ShareTargetTextKey(SHARE_KIND kind) {
    switch (kind) {
        case SHARE_KIND::TWITTER:
            return "twitter";
        case SHARE_KIND::FACEBOOK:
            return "facebook";
        case SHARE_KIND::INSTA:
            return "instagram";
        default:
            return "";
    }
}

}  // namespace

void AppManager::Init() {
    InstallDataManagerHooks();

    // Vertical sync and the screen's sleep are the window backend's switches; the pace of the frame loop is ours.
    engine::Time::SetTargetFrameRate(kTargetFrameRate);

    CheckedPrefs::InstallKeys();
    // The flag belongs to this run: a stored tree clears whatever an earlier run in this process left.
    AppServices::Analytics().SetNewUser(UserInfoLoad());
    // The order matters from here: the culture and the language come from the option in the loaded
    // user tree, and font_locale must be set before SetLanguage, which passes the new language on
    // to it.
    UserSystemLoad();
    // Needed besides SetLanguage below, which returns early when the option equals the current
    // language, as for a KOR user on the first start.
    SetCurrentCulture();
    RegisterFrameworkFontLocale();
    font_locale = AppServices::FontLocale();
    if (UserOptionData* option = UserOption()) SetLanguage(option->language);

    AppRunningTime = static_cast<float>(engine::Time::realtimeSinceStartup());
    // Zero only on the process's first Init; a restart keeps the first start time.
    if (AppStartTime == 0) AppStartTime = Now();

    _isFirstCallLobby = true;
    _corvellumUrl = engine::Settings::GetString("links.moreGames.corvellum");
    _flindleUrl = engine::Settings::GetString("links.moreGames.flindle");
    _tessalineUrl = engine::Settings::GetString("links.moreGames.tessaline");
    _tilvana = engine::Settings::GetString("links.moreGames.tilvana");
    _brindlecrest = engine::Settings::GetString("links.moreGames.brindlecrest");
    // The remote configuration replaces it once it has been read.
    MarketUrl = engine::Settings::GetString("links.market");

    platform::LocalNotifications::Current().CancelAllNotification();
}

int AppManager::ThemeID() const {
    return userInfo && userInfo->cookData ? userInfo->cookData->themeID : 0;
}

// The theme is written before the match flow is told to check its background colour. Without a
// cook record neither happens.
void AppManager::SetThemeID(int themeId) {
    UserCookData* cook = UserCook();
    if (!cook) return;
    cook->themeID = themeId;
    AppServices::MatchFlow().CheckBgCameraColor();
}

// ---- Process ----

void AppManager::AppRestart(bool is_save) {
    // Comes first, while this manager and its user tree still exist.
    if (is_save) UserInfoSave();
    DataManager* data = app_data::ExistingDataManager();
    if (data) data->UnloadData();
    if (data) engine::GameObject::Destroy(&data->gameObject());
    engine::GameObject::Destroy(&gameObject());
    SceneHelper::LoadScene(kIntroScene);
}

// Must not save: the tree in memory is older than the copy just stored and would overwrite it.
void AppManager::ReloadUserDataSync() {
    if (DataManager* data = app_data::ExistingDataManager()) engine::GameObject::Destroy(&data->gameObject());
    engine::GameObject::Destroy(&gameObject());
    SceneHelper::LoadScene(kIntroScene);
}

void AppManager::ActionPush(Action action) {
    // RunActions calls what it takes without a test, and calling an empty std::function throws.
    if (!action) return;
    ActionQueue& queue = Actions();
    std::lock_guard lock(queue.mutex);
    queue.actions.push_back(std::move(action));
}

void AppManager::RunActions() {
    ActionQueue& queue = Actions();
    for (;;) {
        // Taken out under the lock and called after it is released. With A and C queued, an A that
        // pushes B gives the order A, C, B, all in the same call. An action that pushes itself on
        // every run would keep this loop from ending.
        Action next;
        {
            std::lock_guard lock(queue.mutex);
            if (queue.actions.empty()) return;
            next = std::move(queue.actions.front());
            queue.actions.pop_front();
        }
        next();
    }
}

void AppManager::LateUpdate() {
    RunActions();
}

int AppManager::AddAppEventCallabck(AppEventCallback callback) {
    if (!callback) return 0;
    AppEvents& events = Events();
    const int token = events.nextToken++;
    events.subscribers.push_back({token, std::move(callback)});
    return token;
}

void AppManager::RemoveAppEventCallback(int token) {
    // A token that is 0 or already removed matches nothing and changes nothing.
    std::erase_if(Events().subscribers, [token](const Subscriber& s) { return s.token == token; });
}

void AppManager::AppEventMessage(AppEventType type) {
    AppEvents& events = Events();
    if (events.subscribers.empty()) return;
    if (type == AppEventType::FontChange) {
        if (IFontLocale* fonts = AppServices::FontLocale()) fonts->OnAppFontChangeEvent();
    }
    // A view may subscribe or leave while it is told; one that left before its turn is not called.
    const std::vector<Subscriber> snapshot = events.subscribers;
    // Goes over the copy, because a callback that subscribes can reallocate the live list. A view
    // that joins during the round gets its first call with the next event.
    for (const Subscriber& s : snapshot) {
        const bool subscribed = std::any_of(events.subscribers.begin(), events.subscribers.end(),
                                            [&](const Subscriber& live) { return live.token == s.token; });
        if (subscribed) s.callback(type);
    }
}

// The class values change before the broadcast, so subscribers already read the new language. The
// culture is taken from the user's option, not from the argument, so the option must hold the new
// language before this call. Without a manager only the class values and the event remain.
void AppManager::SetLanguage(AppLanguage language) {
    if (language == appLanguage) return;
    appLanguage = language;
    LanguageCode = static_cast<int>(language);
    DataManager::LanguageCode = LanguageCode;
    LanguagePrefix = LowerName(language);
    AppManager* app = Existing();
    if (app) app->SetCurrentCulture();
    if (app && app->font_locale) app->font_locale->SetChangeFont(language);
    AppEventMessage(AppEventType::FontChange);
}

std::string_view AppManager::CultureName(AppLanguage language) {
    switch (language) {
        case AppLanguage::KOR:
            return "ko";
        case AppLanguage::JPN:
            return "ja";
        case AppLanguage::CHI:
            return "zh-CN";
        case AppLanguage::TAI:
            return "zh-TW";
        case AppLanguage::RUS:
            return "ru";
        case AppLanguage::SPA:
            return "es";
        case AppLanguage::GER:
            return "de";
        case AppLanguage::TUR:
            return "tr";
        case AppLanguage::FRA:
            return "fr";
        case AppLanguage::POR:
            return "pt";
        case AppLanguage::ITA:
            return "it";
        case AppLanguage::IND:
            return "id";
        default:
            return "en";
    }
}

void AppManager::SetCurrentCulture() {
    if (const UserOptionData* option = UserOption()) Culture::SetCurrent(CultureName(option->language));
}

// Repeated calls are harmless: the popup's own state decides whether it is opened or closed.
void AppManager::SetShowProgress(bool value) {
    show_progress = value;
    IPopupService& popups = AppServices::Popups();
    if (value) {
        if (!popups.IsProgressOpen()) popups.OpenProgress();
        return;
    }
    // Callers always open it first; a close without an open popup has nothing to stop.
    if (popups.IsProgressOpen()) popups.CloseProgress();
}

float AppManager::ProgressAlpha() const {
    return AppServices::Popups().ProgressAlpha();
}

void AppManager::SetProgressAlpha(float alpha) {
    AppServices::Popups().SetProgressAlpha(alpha);
}

void AppManager::OpenNoAds(NOADS_CALL_FROM where) {
    AppServices::Popups().OpenNoAds(where);
}

void AppManager::ShareScreenshot(SHARE_KIND shard, const platform::SharePicture& screenshot, SHARE_CALL call,
                                 std::function<void(bool)> onComplete) {
    // For any other kind nothing is shared and onComplete is never called.
    if (shard != SHARE_KIND::TWITTER && shard != SHARE_KIND::FACEBOOK && shard != SHARE_KIND::INSTA) return;
    const std::string content =
        appLanguage == AppLanguage::JPN ? engine::Settings::GetString("share.hashtagJapanese") : "#vellotide";
    // The share may end after this manager has gone (a restart): the result needs nothing of it.
    platform::ShareAction result = [shard, onComplete = std::move(onComplete)](bool success, int code,
                                                                               const std::string&) {
        // Only a missing app gets a notice; other failures reach the caller through onComplete
        // alone.
        if (!success && code == platform::ShareSheet::kNotInstalled) {
            const std::string target = app_data::GameText(ShareTargetTextKey(shard));
            AppServices::Popups().OpenMessageOk(app_data::GameText("notice"),
                                                Format::Text(app_data::GameText("installshareapp"), {target}), true);
        }
        if (onComplete) onComplete(success);
    };
    AppServices::Share().Share(shard, app_data::GameText("app_name"), content, screenshot, std::move(result), call);
}

// Works out when each cleared store's reward is due and schedules the ones still ahead. A store
// cleared at 12:00 UTC with a retime of 60 is due at 13:00; at 12:30 that gives a delay of 1800
// seconds.
void AppManager::RegisterNotification() {
    const UserOptionData* option = UserOption();
    if (!option || !option->isLocalNotiOn) return;
    if (!app_data::ExistingDataManager()) return;
    const UserCookData* cook = UserCook();
    if (!cook || !cook->clearStoreTime) return;

    const std::string title = app_data::GameText("app_name");
    const std::string body = app_data::GameText("push_reward_store");
    const engine::Ticks nowUtc = NowUTC();
    platform::LocalNotifications& notifications = platform::LocalNotifications::Current();
    // Starts at 1 on every call and advances only for a scheduled reward, so skipped stores leave
    // no gaps.
    int localNotiID = 1;
    for (const auto& [storeId, clearTicks] : *cook->clearStoreTime) {
        const ExportCookStore* store = app_data::CookStore(storeId);
        if (!store) continue;
        // The clear time is in UTC ticks and retime in minutes; the cast makes the multiplication
        // 64-bit, as ticks far exceed an int.
        const engine::Ticks due = clearTicks + int64_t(store->retime) * engine::kTicksPerMinute;
        const double seconds = double(due - nowUtc) / double(engine::kTicksPerSecond);
        if (seconds <= double(kNotificationLeadSeconds)) continue;
        // Clamped first, because converting a double beyond the int range is undefined. The
        // fraction is dropped: 10.5 seconds passes the test above and becomes 10.
        const int delay = seconds >= double(INT_MAX) ? INT_MAX : static_cast<int>(seconds);
        notifications.SetLocalNotification(title, Format::Text(body, {app_data::CookText(store->text_id)}), delay,
                                           localNotiID++, false);
    }
}

void AppManager::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) {
        OnResume();
    } else {
        RegisterNotification();
    }
}

void AppManager::OnApplicationQuit() {
    RegisterNotification();
    SceneSingleton::OnApplicationQuit();
}

void AppManager::OnPause() {
    RegisterNotification();
}

void AppManager::OnResume() {
    // Stands before the early return so that pending notifications go on every resume, in a match
    // or not.
    platform::LocalNotifications::Current().CancelAllNotification();
    IMatchFlow& match = AppServices::MatchFlow();
    if (!match.HasTopUI()) return;
    IAdsFocus& ads = AppServices::AdsFocus();
    // Coming back from an ad or to an open popup does not pause the match. The ad flag is read
    // here before the next line clears it; the other way round, every return from an ad would
    // pause.
    if (!ads.IsAdShow() && !AppServices::Popups().IsPopupOpen()) match.OnClickPause();
    ads.ClearAdShow();
}

void AppManager::ResetClassValues() {
    AppStartTime = 0;
    appLanguage = AppLanguage::KOR;
    LanguageCode = 0;
    LanguagePrefix.clear();
    IsEditMode = false;
    DataManager::LanguageCode = 0;
    {
        // The block frees the queue's lock before the remaining values are reset.
        std::lock_guard lock(Actions().mutex);
        Actions().actions.clear();
    }
    // Drops all subscribers and restarts the tokens at 1, so a token handed out earlier must not
    // be used for removal afterwards.
    Events() = AppEvents{};
    Culture::SetCurrent("en");
}
