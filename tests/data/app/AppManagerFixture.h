#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "data/app/AppManager.h"
#include "data/app/AppServices.h"
#include "data/tables/DataManager.h"
#include "engine/objects/SceneManager.h"
#include "engine/system/Log.h"
#include "engine/system/Settings.h"
#include "framework/core/SceneSingleton.h"
#include "platform/Advertising.h"
#include "platform/Attribution.h"
#include "platform/DeviceInfo.h"
#include "platform/LocalNotifications.h"
#include "platform/OutsideServices.h"
#include "platform/Reachability.h"
#include "platform/ShareSheet.h"

namespace test {

struct FakeMatch : IMatchFlow {
    void CheckBgCameraColor() override { ++bgColorChecks; }
    bool HasTopUI() const override { return topUI; }
    void OnClickPause() override { ++pauses; }

    bool topUI = true;
    int pauses = 0;
    int bgColorChecks = 0;
};

struct FakeAccounts : IAccountServices {
    void UseInfoUpload(const std::string& user_id, const UserInfoData&, std::function<void(int)> onComplete) override {
        uploads.push_back(user_id);
        pending.push_back(std::move(onComplete));
    }
    bool IsLogin() const override { return login; }
    std::string UserID() const override { return userId; }
    bool IsAppleLogin() const override { return appleLogin; }
    std::string AppleUserID() const override { return appleUserId; }
    bool IsFacebookLogedIn() const override { return facebookLogin; }
    std::string FacebookUserId() const override { return facebookUserId; }

    // Ends the oldest upload in flight with the server's code.
    void Complete(int code) {
        ASSERT_FALSE(pending.empty());
        auto done = std::move(pending.front());
        pending.erase(pending.begin());
        done(code);
    }

    bool login = false, appleLogin = false, facebookLogin = false;
    std::string userId, appleUserId, facebookUserId;
    std::vector<std::string> uploads;
    std::vector<std::function<void(int)>> pending;
};

struct FakeAnalytics : IAnalyticsManager {
    void SetNewUser(bool value) override { newUser = value; }
    bool newUser = false;
};

// The ads manager's focus flag, set by a test.
struct FakeAdsFocus : IAdsFocus {
    bool IsAdShow() const override { return adShow; }
    void ClearAdShow() override { adShow = false; }
    bool adShow = false;
};

// One fake of each outside service, installed as the platform's current ones. The attribution table names each
// event by its number, so a test reads the numbers back.
struct OutsideFakes {
    void InstallOutsideFakes() {
        platform::ResetOutsideServices();
        platform::LocalNotifications::SetCurrent(notifications);
        platform::ShareSheet::SetCurrent(share);
        platform::Advertising::SetCurrent(ads);
        platform::Reachability::SetCurrent(network);
        platform::Attribution::SetCurrent(attribution);
        platform::DeviceInfo::SetCurrent(device);
        AppServices::SetAnalytics(analytics);
        AppServices::SetAdsFocus(adsFocus);
        AppServices::SetAttributionEventNames([](APPSFLYER_EVENT event) { return std::to_string(int(event)); });
    }

    // The events sent, by number; each carries the one value the game sends.
    std::vector<int> SentAttribution() const {
        std::vector<int> events;
        for (const auto& sent : attribution->sent) {
            EXPECT_EQ(sent.values, (platform::AttributionValues{{"af_param_1", "1"}})) << sent.name;
            events.push_back(std::stoi(sent.name));
        }
        return events;
    }

    std::shared_ptr<platform::RecordedNotifications> notifications =
        std::make_shared<platform::RecordedNotifications>();
    std::shared_ptr<platform::FakeShareSheet> share = std::make_shared<platform::FakeShareSheet>();
    std::shared_ptr<platform::FakeAdvertising> ads = std::make_shared<platform::FakeAdvertising>();
    std::shared_ptr<platform::FakeReachability> network = std::make_shared<platform::FakeReachability>();
    std::shared_ptr<platform::FakeAttribution> attribution = std::make_shared<platform::FakeAttribution>();
    std::shared_ptr<platform::FakeDeviceInfo> device = std::make_shared<platform::FakeDeviceInfo>();
    std::shared_ptr<FakeAnalytics> analytics = std::make_shared<FakeAnalytics>();
    std::shared_ptr<FakeAdsFocus> adsFocus = std::make_shared<FakeAdsFocus>();
};

struct FakePopups : IPopupService {
    void OpenMessageOk(const std::string& title, const std::string& text, bool) override {
        messages.push_back(title + ": " + text);
    }
    bool IsProgressOpen() const override { return progressOpen; }
    void OpenProgress() override {
        progressOpen = true;
        ++progressOpens;
    }
    void CloseProgress() override {
        progressOpen = false;
        ++progressCloses;
    }
    float ProgressAlpha() const override { return progressOpen ? alpha : 1.f; }
    void SetProgressAlpha(float value) override {
        if (progressOpen) alpha = value;
    }
    void OpenNoAds(NOADS_CALL_FROM where) override { noAds.push_back(where); }
    bool IsPopupOpen() const override { return popupOpen || progressOpen; }

    std::vector<std::string> messages;
    bool progressOpen = false;
    int progressOpens = 0;
    int progressCloses = 0;
    float alpha = 1.f;
    std::vector<NOADS_CALL_FROM> noAds;
    bool popupOpen = false;
};

struct FakeFonts : IFontLocale {
    explicit FakeFonts(std::vector<std::string>& log) : log(log) {}
    void SetChangeFont(AppLanguage language) override { log.push_back("font " + std::to_string(int(language))); }
    void OnAppFontChangeEvent() override { log.push_back("labels"); }
    std::vector<std::string>& log;
};

// Sets environment variables for one test and puts the old values back afterwards.
class ScopedEnv {
public:
    void Set(const char* name, std::optional<std::string> value) {
        if (!_saved.count(name)) {
            const char* old = std::getenv(name);
            _saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        for (const auto& [name, value] : _saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> _saved;
};

// The shipped settings, the managers' class values and hooks cleared, fakes for every service AppManager calls, and
// an English device; each fixture starts its world on its own small tables.
class FakedServicesTest : public ::testing::Test, protected OutsideFakes {
protected:
    void SetUp() override {
        engine::Settings::Load(std::string(VT_ASSETS_DIR) + "/settings.json");
        engine::Log::SetQuiet(true);
        AppManager::ResetClassValues();
        AppServices::Reset();
        DataManager::hooks = {};
        AppServices::SetMatchFlow(match);
        AppServices::SetAccounts(accounts);
        InstallOutsideFakes();
        AppServices::SetPopups(popups);
        SetDeviceLocale("en_US.UTF-8");
    }

    void TearDown() override {
        _world.reset();
        AppServices::Reset();
        platform::ResetOutsideServices();
        AppManager::ResetClassValues();
        DataManager::hooks = {};
        engine::Settings::Clear();
        engine::Log::SetQuiet(false);
    }

    // A new world on a new, empty preference file and the tables of that folder of tests/fixtures, loading the
    // intro scene.
    void NewWorldOn(const std::string& tables) {
        _world.reset();
        TestWorld::Options options;
        options.assetsDir = std::string(VT_TEST_DATA_DIR) + "/" + tables;
        _world = std::make_unique<TestWorld>(options);
        engine::SceneManager::SetBuildList({"Scenes/Intro", "Scenes/Main", "Scenes/Loading"});
        engine::SceneManager::LoadScene(0);
    }

    void SetDeviceLocale(const std::string& locale) {
        env.Set("LANGUAGE", std::nullopt);
        env.Set("LC_ALL", std::nullopt);
        env.Set("LC_MESSAGES", std::nullopt);
        env.Set("LANG", locale);
    }

    TestWorld& world() { return *_world; }

    ScopedEnv env;
    std::shared_ptr<FakeMatch> match = std::make_shared<FakeMatch>();
    std::shared_ptr<FakeAccounts> accounts = std::make_shared<FakeAccounts>();
    std::shared_ptr<FakePopups> popups = std::make_shared<FakePopups>();

private:
    std::unique_ptr<TestWorld> _world;
};

// A headless world on the small AppManager tables (texts, stores, store names) and the faked services.
class AppManagerTest : public FakedServicesTest {
protected:
    void SetUp() override {
        FakedServicesTest::SetUp();
        NewWorld();
    }

    // A new world on a new, empty preference file.
    void NewWorld() { NewWorldOn("appmanager"); }

    // The managers as the intro scene takes them: AppManager first, then the game data.
    AppManager& Boot() {
        AppManager* app = AppManager::Instance();
        EXPECT_NE(app, nullptr);
        EXPECT_NE(DataManager::Instance(), nullptr);
        return *app;
    }
};

}  // namespace test
