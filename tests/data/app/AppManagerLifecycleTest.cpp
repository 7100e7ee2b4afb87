/*
 * Drives the app manager through start-up, saving, focus changes, language changes, restarts and
 * sharing, in a test world whose frames and clock the tests move by hand. A typical test sets up
 * settings, locale or stored data, calls Boot() to get a manager, acts on it, and runs a frame
 * where the effect is deferred. Results are read from fakes that count or record calls, from the
 * stored entries, or from the manager's user trees. Language, event subscribers and the start time
 * are static and outlive a manager, so order matters: static values are reset and the locale set
 * before booting, and a manager reference from before a restart must not be used after it.
 */
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "data/app/AppManagerFixture.h"
#include "data/saves/EncryptedPrefs.h"
#include "data/tables/DataPlayer.h"
#include "engine/system/PlayerPrefs.h"
#include "framework/core/Culture.h"

namespace test {
namespace {

// Converts seconds to clock ticks. The cast drops any fraction of a tick, so values such as 49.5 s
// keep their half second as long as a tick is finer than that.
engine::Ticks Seconds(double s) {
    return engine::Ticks(s * double(engine::kTicksPerSecond));
}

// Traces a queue that grows while it is drained. A, B and C are queued first; B appends D and C
// appends E, so D and E follow C; E then appends F. One frame therefore yields ABCDEF, three
// levels of nesting deep.
TEST_F(AppManagerTest, ActionQueueRunsInOrderLateInTheSameFrame) {
    Boot();
    std::string ran;
    AppManager::ActionPush([&] { ran += 'A'; });
    AppManager::ActionPush([&] {
        ran += 'B';
        AppManager::ActionPush([&] { ran += 'D'; });
    });
    AppManager::ActionPush([&] {
        ran += 'C';
        AppManager::ActionPush([&] {
            ran += 'E';
            AppManager::ActionPush([&] { ran += 'F'; });
        });
    });
    EXPECT_EQ(ran, "") << "nothing runs before the frame's late step";
    world().RunFrames(1);
    EXPECT_EQ(ran, "ABCDEF") << "actions pushed while the queue runs run in the same frame, after the others";
    // A second frame adds nothing, which shows that actions are removed once run, including those
    // pushed during the drain.
    world().RunFrames(1);
    EXPECT_EQ(ran, "ABCDEF");
}

// The store's purchase callback may push from its own thread while the frame loop drains.
TEST_F(AppManagerTest, ActionQueueTakesPushesFromOtherThreads) {
    Boot();
    constexpr int kPerThread = 2000;
    // These vectors have no lock: the producers merely push closures, and the closures that write
    // here run inside RunFrames on the test's own thread. Running an action on the pushing thread
    // would turn this into a data race.
    std::vector<int> seen[2];
    std::atomic<int> started{0};
    auto producer = [&](int which) {
        // Raised before the first push, so the main thread keeps running frames until both
        // producers are live, which makes pushes and drains likely to overlap.
        ++started;
        for (int i = 0; i < kPerThread; ++i) AppManager::ActionPush([&seen, which, i] { seen[which].push_back(i); });
    };
    std::thread a(producer, 0), b(producer, 1);
    while (started < 2) world().RunFrames(1);
    // Frames go on while the producers may still be pushing. Whatever they push after the last of
    // these is picked up by the frame that follows the joins.
    for (int frame = 0; frame < 20; ++frame) world().RunFrames(1);
    a.join();
    b.join();
    world().RunFrames(1);
    for (int which : {0, 1}) {
        // The size must hold before the loop below indexes the vector. A lost push gives too few
        // entries, one run twice too many.
        ASSERT_EQ(seen[which].size(), std::size_t(kPerThread)) << "thread " << which;
        // Order is promised per pushing thread; how the two threads' actions interleave is left
        // open.
        for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(seen[which][i], i) << "thread " << which;
    }
}

TEST_F(AppManagerTest, FirstStartMakesANewUserInTheDeviceLanguage) {
    struct Case {
        const char* locale;
        AppLanguage language;
        const char* prefix;
        const char* culture;
    };
    // French has no game language and falls back to English, Taiwanese Chinese gets its own code,
    // and Korean is the language the process begins with.
    for (const Case& c : std::initializer_list<Case>{
             {"fr_FR.UTF-8", AppLanguage::ENG, "eng", "en"},
             {"de_DE.UTF-8", AppLanguage::GER, "ger", "de"},
             {"zh_TW.UTF-8", AppLanguage::TAI, "tai", "zh-TW"},
             // A device in the start-up language leaves the language as the process began: no prefix, no event.
             {"ko_KR.UTF-8", AppLanguage::KOR, "", "ko"},
         }) {
        // Language and prefix are static, so without this reset a case would start in the previous
        // case's language, and the Korean case would then see a change.
        AppManager::ResetClassValues();
        analytics->newUser = false;
        SetDeviceLocale(c.locale);
        NewWorld();
        int fontChanges = 0;
        // Subscribed before Boot() because the language is applied during start-up; a later
        // subscriber would miss the event being counted.
        AppManager::AddAppEventCallabck([&](AppEventType t) { fontChanges += t == AppEventType::FontChange; });

        AppManager& app = Boot();
        EXPECT_TRUE(app.IsNewUserRecord()) << c.locale;
        EXPECT_TRUE(analytics->newUser) << c.locale << ": the analytics sign-up flag";
        ASSERT_NE(app.UserOption(), nullptr);
        EXPECT_EQ(app.UserOption()->language, c.language) << c.locale;
        EXPECT_EQ(AppManager::Language(), c.language) << c.locale;
        EXPECT_EQ(AppManager::LanguageCode, int(c.language)) << c.locale;
        EXPECT_EQ(DataManager::LanguageCode, int(c.language)) << c.locale;
        EXPECT_EQ(AppManager::LanguagePrefix, c.prefix) << c.locale;
        EXPECT_EQ(Culture::Current(), c.culture) << c.locale;
        // The event follows a change of language, not the act of setting one: going from Korean to
        // English counts one, Korean to Korean none.
        EXPECT_EQ(fontChanges, c.language == AppLanguage::KOR ? 0 : 1) << c.locale;
        EXPECT_GE(notifications->cancelAllCount, 1) << c.locale << ": start-up cancels the old notifications";
        EXPECT_FALSE(EncryptedPrefs::GetPrefsDataString(UserStore::UserInfoKey))
            << c.locale << ": Init itself does not save";
        // The check above found no entry after start-up, so the entry found below can only come
        // from this explicit save.
        app.UserInfoSave();
        EXPECT_TRUE(EncryptedPrefs::GetPrefsDataString(UserStore::UserInfoKey)) << c.locale;
    }
}

TEST_F(AppManagerTest, DeviceLocalesMapToTheGameLanguages) {
    struct Case {
        const char* locale;
        AppLanguage language;
    };
    // For Chinese, the region or script decides: TW, HK and Hant give TAI, while CN, Hans and a
    // bare "zh" give CHI. For the others the language part is enough, so de_AT is German. Both "_"
    // and "-" separate parts, an encoding suffix is ignored, and unsupported, "C", "POSIX" and
    // empty names end in English.
    for (auto [locale, language] : std::initializer_list<Case>{
             {"zh_CN.UTF-8", AppLanguage::CHI}, {"zh", AppLanguage::CHI},
             {"zh-Hans", AppLanguage::CHI},     {"zh_TW", AppLanguage::TAI},
             {"zh_HK.UTF-8", AppLanguage::TAI}, {"zh-Hant-TW", AppLanguage::TAI},
             {"de_AT", AppLanguage::GER},       {"ja_JP.UTF-8", AppLanguage::JPN},
             {"ko_KR", AppLanguage::KOR},       {"ru_RU.UTF-8", AppLanguage::RUS},
             {"es_MX", AppLanguage::SPA},       {"tr_TR", AppLanguage::TUR},
             {"fr_FR", AppLanguage::ENG},       {"pt_BR", AppLanguage::ENG},
             {"it_IT", AppLanguage::ENG},       {"id_ID", AppLanguage::ENG},
             {"en_GB", AppLanguage::ENG},       {"C", AppLanguage::ENG},
             {"POSIX", AppLanguage::ENG},       {"", AppLanguage::ENG},
         }) {
        EXPECT_EQ(AppManager::LanguageOfLocale(locale), language) << '"' << locale << '"';
    }

    // The environment is read the way the C library picks the message language.
    env.Set("LANG", "de_DE.UTF-8");
    EXPECT_EQ(AppManager::GetSystemLanguage(), AppLanguage::GER);
    // The variables are added without removing earlier ones, so each step proves that the new one
    // outranks those already set: LC_MESSAGES over LANG, then LC_ALL over both. Reordering the
    // steps would hide this.
    env.Set("LC_MESSAGES", "ja_JP.UTF-8");
    EXPECT_EQ(AppManager::GetSystemLanguage(), AppLanguage::JPN);
    env.Set("LC_ALL", "ru_RU.UTF-8");
    EXPECT_EQ(AppManager::GetSystemLanguage(), AppLanguage::RUS);
    // LANGUAGE outranks even LC_ALL and may hold a colon-separated list of preferences; the first
    // entry, "tr", wins here.
    env.Set("LANGUAGE", "tr:en");
    EXPECT_EQ(AppManager::GetSystemLanguage(), AppLanguage::TUR);
}

// A damaged entry starts the player over, without the sign-up flag, and its stored text outlives the next save.
TEST_F(AppManagerTest, CorruptedUserInfoStartsOverAndKeepsTheOldText) {
    // EntryName gives the key under which the text really lies in PlayerPrefs, so the test can
    // plant unreadable text there without passing through the encrypted writer.
    const std::string entry = EncryptedPrefs::EntryName(UserStore::UserInfoKey);
    engine::PlayerPrefs::SetString(entry, "not a saved tree");
    AppManager& app = Boot();
    // The tree is fresh, yet the record does not count as a new user. A damaged entry is thus told
    // apart from a missing one, and the player is not reported as a second sign-up.
    EXPECT_FALSE(app.IsNewUserRecord());
    EXPECT_FALSE(analytics->newUser);
    ASSERT_NE(app.UserItem(), nullptr);
    EXPECT_EQ(app.UserItem()->_blueStar, 10) << "a new-user tree";

    app.UserInfoSave();
    EXPECT_TRUE(EncryptedPrefs::GetPrefsDataString(UserStore::UserInfoKey)) << "the next save replaces the entry";
    // The damaged text is looked up under a backup key made from the entry's own key and the
    // number 1, and it must come back unchanged.
    const std::string backup = UserStore::BackupKey(UserStore::UserInfoKey, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetString(backup), "not a saved tree");
}

// The user tree is read before the game data: the guests the guest table no longer knows are dropped once it is
// read, so that they count toward no guest-count rule.
TEST_F(AppManagerTest, BootDropsStoredGuestsTheGuestTableDoesNotKnow) {
    // Guests 1 and 77 are both stored as collected with the same flag, so only the guest table can
    // tell them apart.
    ASSERT_TRUE(EncryptedPrefs::SetPrefsDataString(UserStore::UserInfoKey,
                                                   R"({"uid":"1","U4":{"C3":{"1":{"GC1":true},"77":{"GC1":true}}}})"));
    AppManager& app = Boot();
    // The guest table has to be loaded for the drop to take place; without this check a failed
    // load would show up as a puzzling guest count.
    ASSERT_TRUE(DataManager::Instance()->IsLoadedData);
    ASSERT_NE(app.UserCook(), nullptr);
    EXPECT_FALSE(app.UserCook()->collectGuest->contains(77));
    EXPECT_TRUE(app.UserCook()->collectGuest->contains(1));
    // Two guests were stored; with 77 removed the count is 1. A count of 2 would mean that unknown
    // guests still feed the guest-count rules.
    EXPECT_EQ(app.UserCook()->GetGuestCollectedCount(), 1);
}

// A save that did not reach the disk is not a save: it does not count toward the upload.
TEST_F(AppManagerTest, AFailedDiskWriteIsNotCountedAsASave) {
    AppManager& app = Boot();
    app.UserInfoSave();
    ASSERT_EQ(app.autoSyncFlag.changeCount, 1);
    // The file-size limit and the oversized tree live in a child process, so the parent keeps its
    // own limits and its normal tree for the last save. The child begins with a copy of the count,
    // 1, and hands back its final count as its exit status.
    const pid_t child = fork();
    if (child == 0) {
        // A file-size limit makes the write fail as a full disk does.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        // Lowers the soft limit to 262,144 bytes. The 200,000 seven-digit numbers set below come
        // to about 1.4 million digits as text, far past it. With SIGXFSZ ignored, the write
        // returns an error instead of the signal ending the process.
        limit.rlim_cur = 256 * 1024;
        setrlimit(RLIMIT_FSIZE, &limit);
        app.UserOption()->bgmList = std::vector<int>(200'000, 1'000'000);
        app.UserInfoSave();
        // _exit leaves at once, without running the exit handlers and static destructors that the
        // child inherited from the test program. A status holds just 8 bits, which is plenty to
        // tell 1 (not counted) from 2 (counted).
        _exit(app.autoSyncFlag.changeCount);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // The status value has meaning only after a normal exit, so a child that crashed must fail
    // here and not at the number below.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << "the failed save is not counted";
    app.UserInfoSave();
    EXPECT_EQ(app.autoSyncFlag.changeCount, 2) << "a save that works is";
}

TEST_F(AppManagerTest, SavesAreCountedForTheUpload) {
    AppManager& app = Boot();
    app.UserInfoSave();
    app.UserInfoSave();
    app.OnChangeUserData();
    app.UserSystemSave();
    // Two user-info saves and one change make 3; the system save would have made it 4.
    EXPECT_EQ(app.autoSyncFlag.changeCount, 3) << "user-info saves and changes count; user-system saves do not";
}

// Stores 1 and 2 pay after 5 minutes, store 3 after 60; store 99 is not in the table.
TEST_F(AppManagerTest, LosingFocusSchedulesOneNotificationPerPendingReward) {
    AppManager& app = Boot();
    // One reading of the clock serves all four timers, so the remaining times differ just by the
    // offsets given.
    const engine::Ticks now = AppManager::NowUTC();
    auto& timers = *app.UserCook()->clearStoreTime;
    timers.insert_or_assign(1, now - Seconds(4 * 60 + 55));    // 5 s left: too close
    timers.insert_or_assign(99, now - Seconds(60));            // no such store: skipped, no id used
    timers.insert_or_assign(2, now - Seconds(4 * 60 + 49.5));  // 10.5 s left
    timers.insert_or_assign(3, now);                           // an hour left
    world().LoseFocus();
    // Losing focus is delivered by a frame, so nothing is scheduled until this one runs.
    world().RunFrames(1);

    struct Expected {
        int id;
        int seconds;
        const char* message;
    };
    // The frame that delivered the focus event moved the clock on by 0.02 s; delays are whole seconds.
    const std::vector<Expected> expected = {
        {1, 10, "Bakery has a reward for you!"},
        {2, 3599, "Taqueria has a reward for you!"},
    };
    // Store 1 is left out for having about 5 s to go, store 99 for not existing. Ids count the
    // notifications that are scheduled, so store 2 gets id 1 and store 3 id 2. With 0.02 s gone,
    // 10.48 s becomes 10 and 3599.98 s becomes 3599: delays are cut, not rounded.
    ASSERT_EQ(notifications->scheduled.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const platform::ScheduledNotification& n = notifications->scheduled[i];
        EXPECT_EQ(n.localNotiID, expected[i].id);
        EXPECT_EQ(n.time, expected[i].seconds) << "id " << n.localNotiID;
        EXPECT_EQ(n.title, "Vellotide");
        EXPECT_EQ(n.message, expected[i].message);
        EXPECT_FALSE(n.isSilent);
    }
}

// Pins the limit for scheduling: more than 10 s must remain. RegisterNotification is called
// directly, with no frame after the timer is set, so the clock does not move and "exactly 10 s"
// stays exact.
TEST_F(AppManagerTest, NotificationEdgeCases) {
    struct Case {
        const char* what;
        double secondsLeft;
        bool scheduled;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"already due", -30, false},
             {"exactly 10 s", 10, false},
             {"just over 10 s", 10.2, true},
             {"5 minutes", 300, true},
         }) {
        NewWorld();
        notifications->scheduled.clear();
        AppManager& app = Boot();
        // Store 1 pays after 300 s, so the start is placed 300 minus the wanted rest in the past:
        // 10.2 s left means started 289.8 s ago, and -30 means started 330 s ago.
        app.UserCook()->clearStoreTime->insert_or_assign(1, AppManager::NowUTC() - Seconds(300 - c.secondsLeft));
        app.RegisterNotification();
        EXPECT_EQ(notifications->scheduled.size(), c.scheduled ? 1u : 0u) << c.what;
    }

    // The option off, or no game data: nothing.
    NewWorld();
    notifications->scheduled.clear();
    AppManager& app = Boot();
    // A full hour is left, which would be scheduled normally, so an empty list below is due to the
    // switched-off option.
    app.UserCook()->clearStoreTime->insert_or_assign(3, AppManager::NowUTC());
    app.UserOption()->isLocalNotiOn = false;
    app.RegisterNotification();
    EXPECT_TRUE(notifications->scheduled.empty()) << "notifications switched off";
    // Switched back on so that the missing data manager is the sole reason left for scheduling
    // nothing.
    app.UserOption()->isLocalNotiOn = true;
    engine::GameObject::Destroy(&DataManager::Instance()->gameObject());
    // Destruction is deferred; the frame carries it out before the manager is asked again.
    world().RunFrames(1);
    app.RegisterNotification();
    EXPECT_TRUE(notifications->scheduled.empty()) << "without the data manager";
}

TEST_F(AppManagerTest, RegainingFocusPausesUnlessAVideoOrAPopupHadIt) {
    Boot();
    struct Step {
        const char* what;
        bool topUI;
        bool adShow;
        bool popupOpen;
        int pausesAfter;
        bool adShowAfter;
    };
    // The pause count runs on through the steps, so their order matters. The video's flag swallows
    // one regain of focus and is cleared; the next regain pauses (1). An open popup keeps the
    // count at 1. Without the top bar nothing pauses and the flag is left alone. With the bar
    // back, the flag swallows one more, and the last step pauses again (2).
    for (const Step& s : std::initializer_list<Step>{
             {"back from a rewarded video", true, true, false, 0, false},
             {"the next regain of focus", true, false, false, 1, false},
             {"a popup is open", true, false, true, 1, false},
             {"no top bar: the ad flag stays", false, true, false, 1, true},
             {"top bar again", true, true, false, 1, false},
             {"and once more", true, false, false, 2, false},
         }) {
        match->topUI = s.topUI;
        adsFocus->adShow = s.adShow;
        popups->popupOpen = s.popupOpen;
        // A placeholder entry, so that the empty list checked below proves a cancellation and not
        // merely that nothing was ever scheduled.
        notifications->scheduled.push_back({});
        world().LoseFocus();
        world().GainFocus();
        world().RunFrames(1);
        EXPECT_EQ(match->pauses, s.pausesAfter) << s.what;
        EXPECT_EQ(adsFocus->adShow, s.adShowAfter) << s.what;
        EXPECT_TRUE(notifications->scheduled.empty()) << s.what << ": regaining focus cancels the notifications";
    }
}

TEST_F(AppManagerTest, LanguageChangesRaiseFontChangeOnlyOnChange) {
    // The fake fonts and the event subscriber write to the same log, which makes the order between
    // them visible.
    std::vector<std::string> log;
    AppServices::SetFontLocale(std::make_shared<FakeFonts>(log));
    AppManager& app = Boot();
    EXPECT_EQ(AppManager::Language(), AppLanguage::ENG);
    const int token =
        AppManager::AddAppEventCallabck([&](AppEventType t) { log.push_back("event " + std::to_string(int(t))); });
    // Start-up itself switched from the initial language to English and left entries; they are
    // dropped so that the next checks see only their own call.
    log.clear();

    AppManager::SetLanguage(AppLanguage::ENG);
    EXPECT_TRUE(log.empty()) << "the same language raises nothing";

    // The option has to be set before SetLanguage, because the culture is taken from the option
    // while the fonts follow the argument.
    app.UserOption()->language = AppLanguage::GER;
    AppManager::SetLanguage(AppLanguage::GER);
    EXPECT_EQ(log, (std::vector<std::string>{"font 7", "labels", "event 3"}))
        << "fonts switch, labels are re-applied, then the views hear of it";
    EXPECT_EQ(AppManager::LanguagePrefix, "ger");
    EXPECT_EQ(DataManager::LanguageCode, 7);
    EXPECT_EQ(Culture::Current(), "de");

    AppManager::RemoveAppEventCallback(token);
    log.clear();
    AppManager::SetLanguage(AppLanguage::JPN);
    // The label step is missing from the log as well: without a subscriber, switching the font is
    // all that shows.
    EXPECT_EQ(log, (std::vector<std::string>{"font 2"})) << "with nobody subscribed no event goes out";
    // The option still says German although the language is now Japanese, so the culture stays
    // "de".
    EXPECT_EQ(Culture::Current(), "de") << "the culture follows the language option, not the property";
}

// The first subscriber removes the second while the message is going round. The second must then
// be skipped although it was subscribed when the message began, and the third must still be told.
// StarChange has the value 1, so the third one logs 11.
TEST_F(AppManagerTest, EventSubscribersMayLeaveWhileTold) {
    std::vector<int> heard;
    int second = 0;
    AppManager::AddAppEventCallabck([&](AppEventType) {
        heard.push_back(1);
        AppManager::RemoveAppEventCallback(second);
    });
    // The token is stored in the variable the first subscriber captured by reference, so it is
    // known by the time a message goes out.
    second = AppManager::AddAppEventCallabck([&](AppEventType) { heard.push_back(2); });
    AppManager::AddAppEventCallabck([&](AppEventType t) { heard.push_back(10 + int(t)); });
    AppManager::AppEventMessage(AppEventType::StarChange);
    EXPECT_EQ(heard, (std::vector<int>{1, 11}));
}

TEST_F(AppManagerTest, RestartRebuildsFromTheStore) {
    AppManager* app = &Boot();
    const int64_t startTime = AppManager::AppStartTime;
    int events = 0;
    AppManager::AddAppEventCallabck([&](AppEventType) { ++events; });
    app->UserItem()->star = 42;

    struct Step {
        const char* what;
        int starBefore;
        void (*restart)(AppManager&);
        int starAfter;
    };
    // The store decides the outcome. The first restart writes 42. The second starts from an
    // unsaved 7 and the third from an unsaved 9; both values are lost and 42 is read back.
    for (const Step& s : std::initializer_list<Step>{
             {"saved restart", 42, [](AppManager& a) { a.AppRestart(true); }, 42},
             {"restart without saving", 7, [](AppManager& a) { a.AppRestart(false); }, 42},
             {"reload after a cloud copy", 9, [](AppManager& a) { a.ReloadUserDataSync(); }, 42},
         }) {
        // Moves the clock on so that a start time taken afresh by the new manager would differ
        // from the first one.
        world().clock().AdvanceSeconds(60);
        app->UserItem()->star = s.starBefore;
        // These references turn false once their object is destroyed, which lets the test see that
        // the old manager and the old data manager are really gone after the frame.
        engine::Ref<AppManager> old(app);
        engine::Ref<DataManager> oldData(DataManager::Instance());
        s.restart(*app);
        world().RunFrames(1);
        EXPECT_FALSE(old) << s.what;
        EXPECT_FALSE(oldData) << s.what;
        EXPECT_EQ(engine::SceneManager::GetActiveSceneIndex(), 0) << s.what;

        // The old pointer dangles after the frame, so it must be replaced before the next use.
        app = &Boot();
        EXPECT_EQ(app->UserItem()->star, s.starAfter) << s.what;
        EXPECT_TRUE(DataManager::Instance()->IsLoadedData) << s.what;
        EXPECT_EQ(AppManager::AppStartTime, startTime) << s.what << ": the process start time stays";
        EXPECT_TRUE(app->_isFirstCallLobby) << s.what;
    }
    AppManager::AppEventMessage(AppEventType::CoinChange);
    // The subscriber from before the restarts hears exactly this one message, so the three
    // rebuilds did not drop it, double it or raise events of their own.
    EXPECT_EQ(events, 1) << "subscribers survive restarts";
}

// The records read through the running manager; a restart must hand them the new manager's trees, never the old
// one's, and nothing may read the old one while it waits to be destroyed.
TEST_F(AppManagerTest, TheRunningManagerIsTheNewOneAfterARestart) {
    // Looking for a manager must not create one, unlike Instance(), so both lookups come before
    // the first Boot().
    EXPECT_EQ(AppManager::Existing(), nullptr);
    EXPECT_EQ(engine::FindObjectOfType<AppManager>(true), nullptr) << "asking makes no manager";

    AppManager* app = &Boot();
    EXPECT_EQ(AppManager::Existing(), app);
    EXPECT_EQ(data_player::Item(), app->UserItem());
    app->UserItem()->star = 42;
    app->AppRestart(false);
    // Checked before any frame runs: the old object still exists here but is no longer offered,
    // and record access yields null rather than a tree about to vanish.
    EXPECT_EQ(AppManager::Existing(), nullptr) << "the old manager is on its way out";
    EXPECT_EQ(data_player::Item(), nullptr);

    world().RunFrames(1);
    AppManager* fresh = &Boot();
    EXPECT_EQ(AppManager::Existing(), fresh);
    ASSERT_NE(data_player::Item(), nullptr);
    EXPECT_EQ(data_player::Item(), fresh->UserItem());
    // 42 was set in memory and never saved, so the new manager starts from a tree with 0 stars.
    EXPECT_EQ(data_player::Item()->star, 0) << "the unsaved change went with the old manager";
}

// Outside a frame the restart builds the intro scene at once, and the intro scene asks for its manager while the
// old one still waits to be destroyed: it must get the new manager, one that is still there after the frame.
TEST_F(AppManagerTest, ARestartOutsideAFrameHandsTheNextSceneANewManager) {
    engine::Ref<AppManager> old = &Boot();
    old->UserItem()->star = 42;
    // Saved by hand because the restart is told not to save; this is how the new manager can find
    // 42.
    old->UserInfoSave();
    old->AppRestart(false);
    // The case depends on being outside a frame; inside one, the scene change would not happen at
    // once and the overlap of two managers would not arise.
    ASSERT_FALSE(world().world().InFrame());

    // Asked for while the old object still waits. Returning the old one would leave the caller
    // with a reference that turns false in the next frame.
    engine::Ref<AppManager> fresh = AppManager::Instance();
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh.Get(), old.Get());
    EXPECT_EQ(AppManager::Existing(), fresh.Get());
    EXPECT_EQ(fresh->UserItem()->star, 42) << "the new manager read the store";

    world().RunFrames(1);
    EXPECT_FALSE(old);
    ASSERT_TRUE(fresh) << "the new manager outlives the old one's destruction";
    EXPECT_EQ(AppManager::Instance(), fresh.Get());
    EXPECT_EQ(data_player::Item(), fresh->UserItem());
    // Exactly one manager remains, so the overlap left no duplicate behind.
    EXPECT_EQ(world().world().FindObjectsOfType<AppManager>(true).size(), 1u);
}

TEST_F(AppManagerTest, DeletingTheUserDataRestartsAsANewUser) {
    AppManager& app = Boot();
    app.UserItem()->star = 42;
    // Both the user-info and the system entry are written first, so there is stored data for the
    // deletion to remove.
    app.UserInfoSave();
    app.UserSystemSave();
    app.UserDataDelete(true);
    world().RunFrames(1);
    AppManager& fresh = Boot();
    // With the entries gone the start counts as a first start, in contrast to a damaged entry.
    EXPECT_TRUE(fresh.IsNewUserRecord());
    EXPECT_EQ(fresh.UserItem()->star, 0);
}

TEST_F(AppManagerTest, ThemeSetterRecoloursTheBackground) {
    AppManager& app = Boot();
    // The setter writes through to the user tree and asks for one background check; the count of 1
    // also shows that start-up asks for none.
    app.SetThemeID(1000);
    EXPECT_EQ(app.ThemeID(), 1000);
    EXPECT_EQ(app.UserCook()->themeID, 1000);
    EXPECT_EQ(match->bgColorChecks, 1);
}

TEST_F(AppManagerTest, ShareReportsAMissingAppWithItsName) {
    struct Case {
        SHARE_KIND kind;
        platform::ShareTarget target;
        AppLanguage language;
        bool installed;
        const char* title;
        const char* content;
        const char* message;  // empty: none
    };
    // The table below keeps a pointer into this string, so it has to outlive the loop. The check
    // that it is not empty keeps the Japanese case from passing on a missing setting.
    const std::string japanese = engine::Settings::GetString("share.hashtagJapanese");
    ASSERT_FALSE(japanese.empty());
    AppManager& app = Boot();
    for (const Case& c : std::initializer_list<Case>{
             {SHARE_KIND::TWITTER, platform::ShareTarget::Twitter, AppLanguage::ENG, false, "Vellotide", "#vellotide",
              "Notice: Install Twitter to share."},
             {SHARE_KIND::FACEBOOK, platform::ShareTarget::Facebook, AppLanguage::ENG, true, "Vellotide", "#vellotide",
              ""},
             {SHARE_KIND::INSTA, platform::ShareTarget::Instagram, AppLanguage::ENG, false, "", "#vellotide",
              "Notice: Install Instagram to share."},
             {SHARE_KIND::INSTA, platform::ShareTarget::Instagram, AppLanguage::JPN, true, "", japanese.c_str(), ""},
         }) {
        AppManager::SetLanguage(c.language);
        // SetLanguage also changed the data manager's language. Putting it back to English keeps
        // the notice texts comparable, while the hashtag still follows the app's language.
        DataManager::LanguageCode = int(AppLanguage::ENG);  // read the English column of the small tables
        share->shares.clear();
        popups->messages.clear();
        share->installed = c.installed;
        std::vector<bool> results;
        app.ShareScreenshot(c.kind, nullptr, SHARE_CALL::TOWER, [&](bool ok) { results.push_back(ok); });
        ASSERT_EQ(share->shares.size(), 1u);
        EXPECT_EQ(share->shares[0].target, c.target);
        EXPECT_EQ(share->shares[0].title, c.title);
        EXPECT_EQ(share->shares[0].content, c.content);
        // One result is expected, equal to whether the app is installed, and it has arrived by the
        // time ShareScreenshot returns, since no frame runs in between.
        EXPECT_EQ(results, std::vector<bool>{c.installed});
        EXPECT_EQ(popups->messages,
                  std::string(c.message).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    }

    share->shares.clear();
    bool called = false;
    app.ShareScreenshot(SHARE_KIND::NONE, nullptr, SHARE_CALL::MENU, [&](bool) { called = true; });
    EXPECT_TRUE(share->shares.empty());
    EXPECT_FALSE(called) << "other kinds do nothing at all";
}

// Opening and closing are idempotent: a repeated request leaves the popup counters at 1. The alpha
// belongs to the open popup, so the 0 set here reads as 1 again once it is closed.
TEST_F(AppManagerTest, BusyIndicatorOpensOnce) {
    AppManager& app = Boot();
    app.SetShowProgress(true);
    app.SetShowProgress(true);
    EXPECT_EQ(popups->progressOpens, 1);
    app.SetProgressAlpha(0.f);
    EXPECT_EQ(app.ProgressAlpha(), 0.f);
    app.SetShowProgress(false);
    app.SetShowProgress(false);
    EXPECT_EQ(popups->progressCloses, 1);
    EXPECT_FALSE(app.ShowProgress());
    EXPECT_EQ(app.ProgressAlpha(), 1.f) << "no busy popup open";
    app.OpenNoAds(NOADS_CALL_FROM::RIBBON_RETRY);
    EXPECT_EQ(popups->noAds, std::vector<NOADS_CALL_FROM>{NOADS_CALL_FROM::RIBBON_RETRY});
}

// With the services the settings choose, the desktop facts hold: notifications kept in memory, no share target,
// no advertisement, the network as the setting says, the common density, attribution events as lines of a file in
// the data folder.
TEST_F(AppManagerTest, DesktopServicesAnswerTheDesktopFacts) {
    // Removes the fakes and installs the chosen services before Boot(), so that start-up already
    // works with them.
    AppServices::Reset();
    platform::ChooseOutsideServices(world().dataDir());
    AppManager& app = Boot();
    auto* desktop = dynamic_cast<platform::RecordedNotifications*>(&platform::LocalNotifications::Current());
    ASSERT_NE(desktop, nullptr);
    app.UserCook()->clearStoreTime->insert_or_assign(3, AppManager::NowUTC());
    app.RegisterNotification();
    app.RegisterNotification();
    // The one pending store gets the same id in both calls, because numbering starts over with
    // each registration.
    EXPECT_EQ(desktop->scheduled.size(), 1u) << "the same id replaces the earlier notification";
    // Starts as true so that the false below proves the callback was called.
    bool shared = true;
    app.ShareScreenshot(SHARE_KIND::TWITTER, nullptr, SHARE_CALL::STAT, [&](bool ok) { shared = ok; });
    EXPECT_FALSE(shared);
    EXPECT_FALSE(platform::Advertising::Current().IsLoaded(platform::AdPlacement::Rewarded));
    EXPECT_FALSE(AppServices::AdsFocus().IsAdShow());
    EXPECT_FALSE(AppManager::IsNetworkConnected());
    // The setting is read when the question is asked, so changing it takes effect without a
    // restart.
    engine::Settings::Set("network.reachable", "true");
    EXPECT_TRUE(AppManager::IsNetworkConnected());
    EXPECT_FALSE(app.IsDataSyncPlatformUsed()) << "signed out";
    EXPECT_EQ(platform::DeviceInfo::Current().ScreenDpi(), platform::DesktopDeviceInfo::kDefaultDpi)
        << "a headless run has no display to ask";

    const std::string sink = world().dataDir() + "/attribution.jsonl";
    AppServices::SendAttributionEvent(static_cast<APPSFLYER_EVENT>(96));
    // Flushing first makes the missing file meaningful; otherwise the event might merely still be
    // waiting to be written.
    platform::Attribution::Current().Flush();
    EXPECT_FALSE(std::filesystem::exists(sink)) << "an event without a name sends nothing";
    AppServices::SetAttributionEventNames([](APPSFLYER_EVENT e) { return int(e) == 96 ? "corvellum_card" : ""; });
    AppServices::SendAttributionEvent(static_cast<APPSFLYER_EVENT>(96));
    AppServices::SendAttributionEvent(static_cast<APPSFLYER_EVENT>(96));
    platform::Attribution::Current().Flush();
    std::ifstream in(sink);
    std::vector<nlohmann::json> lines;
    // Each line is parsed by itself, so a record broken over two lines or joined to another would
    // throw here.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 2u) << "appended, one line each";
    EXPECT_EQ(lines[0]["event"], "corvellum_card");
    EXPECT_EQ(lines[0]["values"], (nlohmann::json{{"af_param_1", "1"}}));
    // Time moves with the frames, and none has run since the events were sent, so the stamp must
    // equal the current reading exactly.
    EXPECT_EQ(lines[0]["utc"], AppManager::NowUTC());
}

// The attribution choice: events are kept only in the data folder, never without one, and "none" drops them.
TEST_F(AppManagerTest, AttributionKeepsEventsOnlyInTheDataFolder) {
    struct Case {
        const char* choice;
        bool withFolder;
        bool kept;
    };
    // Keeping an event takes both the "local" choice and a folder. A choice such as "remote" keeps
    // nothing in the folder either.
    for (const Case& c : std::initializer_list<Case>{
             {"local", true, true}, {"local", false, false}, {"none", true, false}, {"remote", true, false}}) {
        engine::Settings::Set("services.attribution", c.choice);
        // Every case gets a folder of its own, such as "local-in" and "local-out", so a file kept
        // by one cannot be mistaken for another's. The folder is created even when it is not
        // handed over, so a missing file is not due to a missing folder.
        const std::filesystem::path folder = world().dataDir() + "/" + c.choice + (c.withFolder ? "-in" : "-out");
        std::filesystem::create_directories(folder);
        auto service = platform::Attribution::FromSettings(c.withFolder ? folder : std::filesystem::path());
        service->SendEvent("first_open", {{"af_param_1", "1"}});
        service->Flush();
        EXPECT_EQ(std::filesystem::exists(folder / "attribution.jsonl"), c.kept) << c.choice << c.withFolder;
    }
    // A folder that cannot take the file loses the event, not the game.
    platform::LocalAttribution blocked(world().dataDir());
    // There is no expectation to check: the test passes if this call and the object's destruction
    // return normally.
    blocked.SendEvent("first_open", {});
}

}  // namespace
}  // namespace test
