#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/server/ApiCodec.h"
#include "account/server/NetworkManager.h"
#include "account/server/ServerFixture.h"
#include "data/app/AppServices.h"
#include "data/saves/UserStore.h"

namespace test {
namespace {

constexpr const char* kLoopback = "http://127.0.0.1:9/Protocol.aspx";

class NetworkManagerTest : public ServerTest {
protected:
    // One test registers a service in AppServices, so that is cleared before the base fixture
    // takes its own parts down.
    void TearDown() override {
        AppServices::Reset();
        ServerTest::TearDown();
    }

    // A manager made afresh under the settings as they stand.
    NetworkManager& Fresh() {
        // The old manager needs a frame to go after Destroy; Instance then makes another in its
        // place.
        if (NetworkManager* old = NetworkManager::Existing()) {
            engine::GameObject::Destroy(&old->gameObject());
            world().RunFrames(1);
        }
        // Cleared after the old manager has gone and before the new one exists, so the list holds
        // only what the new one sends.
        http->requests.clear();
        return *NetworkManager::Instance();
    }
};

TEST_F(NetworkManagerTest, TheShippedSettingsSendNothingAndAnswerOneOnTheNextFrame) {
    NetworkManager& network = Fresh();
    // As no handler is given -100 here, it shows that the handler has not run yet; the 1 must come
    // from the next frame.
    int code = -100;
    network.UseInfoUpload("g-1", UserStore::UserInfoDefault(AppLanguage::ENG),
                          [&](const ApiResult& result, const auto&) { code = result.code; });
    EXPECT_EQ(code, -100) << "not within the call";
    world().RunFrames(1);
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(http->requests.empty());
}

TEST_F(NetworkManagerTest, ASettingsErrorKeepsEveryRequestOnTheMachine) {
    struct Case {
        const char* key;
        const char* value;
        bool sends;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"gameServer.appId", "vellotide", true},
             {"gameServer.releaseUrl", "http://example.com/Protocol.aspx", false},
             {"gameServer.releaseUrl", "http://127.0.0.1.example.com/Protocol.aspx", false},
             {"gameServer.releaseUrl", "http://user@127.0.0.1/Protocol.aspx", false},
             {"gameServer.releaseUrl", "ftp://127.0.0.1/Protocol.aspx", false},
             {"gameServer.protocolKey", "Qm7rT2vXk9LpW4sZQm7rT2vXk9LpW4sZ", false},
             {"gameServer.protocolIV", "48271503", false},
             {"gameServer.appKey", "Hn0Vr5Da8Pp7Tp4U2310637984eoluto", false},
             {"gameServer.appKey", "Hn3Jd8Rw2Kp6Tb9!", false},
             // The saves' key picks AES-128 at 16 characters; a longer one would silently switch the cipher.
             {"keys.userData", "Hbvcq^&*Ptrmw*&^Hbvcq^&*Ptrmw*&^", false},
             {"keys.userData", "Hbvcq^&*", false},
         }) {
        // Loading the settings again undoes the case before. The loopback address is set ahead of
        // the case's own key, so a case about the address replaces it and the others differ from a
        // working set-up in one value.
        engine::Settings::Load(std::string(VT_ASSETS_DIR) + "/settings.json");
        engine::Settings::Set("gameServer.releaseUrl", kLoopback);
        engine::Settings::Set(c.key, c.value);
        NetworkManager& network = Fresh();
        int code = -100;
        network.ApiUserDataDelete({}, [&](const ApiResult& result, const auto&) { code = result.code; });
        world().RunFrames(2);
        // The whole list must be empty for a refused setting, so the retention record is held back
        // as well as the call itself.
        EXPECT_EQ(!http->requests.empty(), c.sends) << c.key << " = " << c.value;
        EXPECT_EQ(code, c.sends ? 0 : 1) << c.key << " = " << c.value;
    }
    // An https address may name any host, while plain http is accepted for the loopback, here in
    // its IPv6 form with a port.
    EXPECT_TRUE(NetworkManager::IsAllowedServerUrl("https://game.example/Protocol.aspx"));
    EXPECT_TRUE(NetworkManager::IsAllowedServerUrl("http://[::1]:3100/Protocol.aspx"));
}

TEST_F(NetworkManagerTest, TheFirstCallComesAfterTheDaysRetention) {
    engine::Settings::Set("gameServer.releaseUrl", kLoopback);
    ApiCouponRewardRequest coupon;
    coupon.uid = "local-uid";
    coupon.cpno = "WELCOME";
    Fresh().ApiCouponReward(coupon, {});
    // No frame has run since the call, so both requests are already out by then, the retention
    // record ahead of the coupon.
    const std::vector<std::string> sent = SentCommands();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_TRUE(sent[0].starts_with("UserAnalytics ")) << sent[0];
    EXPECT_EQ(sent[1], R"(CouponReward {"uid":"local-uid","cpno":"WELCOME"})");
}

// Code 0 without a record means that the server has no copy, and -1 means that there is one which
// cannot be used. Text that is not Base64, a copy under another key and a decrypted text of the
// wrong shape all fall in the second group, so a caller can avoid treating a damaged copy as an
// empty account.
TEST_F(NetworkManagerTest, ADownloadedCopyThatDoesNotReadIsAFailureNotNoCopy) {
    engine::Settings::Set("gameServer.releaseUrl", kLoopback);
    // The usable copy is encrypted with the key from the settings, the same one the manager has to
    // decrypt it with.
    const std::string key = engine::Settings::GetString("keys.userData");
    UserInfoData kept = UserStore::UserInfoDefault(AppLanguage::ENG);
    kept.uid = "kept-copy";
    struct Case {
        const char* what;
        std::string payload;  // the reply record; empty for a success without data
        int code;
        bool record;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"no copy on the server", "", 0, false},
             {"an empty copy", R"({"base64":""})", 0, false},
             {"a copy that is not Base64", R"({"base64":"%%%"})", -1, false},
             {"a copy under another key",
              R"({"base64":")" + *CryptUtil::AesEncryptBase64(UserStore::ToJson(kept), "AnotherKeyOf16ch") + "\"}", -1,
              false},
             {"a copy that is not a user record",
              R"({"base64":")" + *CryptUtil::AesEncryptBase64(R"({"U1":"not an item record"})", key) + "\"}", -1,
              false},
             {"the copy", R"({"base64":")" + *CryptUtil::AesEncryptBase64(UserStore::ToJson(kept), key) + "\"}", 0,
              true},
         }) {
        // The lambda refers to this turn's case, so it is replaced before Fresh lets another
        // manager send anything.
        answer = [&](const platform::HttpRequest&) { return Completed(Reply(ApiResult(0), c.payload)); };
        NetworkManager& network = Fresh();
        std::vector<int> codes;
        std::optional<UserInfoData> copy;
        network.UserInfoDownload("g-1", [&](const ApiResult& result, const std::optional<UserInfoData>& userinfo) {
            codes.push_back(result.code);
            copy = userinfo;
        });
        world().RunFrames(2);
        EXPECT_EQ(codes, std::vector<int>{c.code}) << c.what;
        EXPECT_EQ(copy.has_value(), c.record) << c.what;
        // The check above does not stop the test, so the copy is compared only when there is one.
        if (copy) {
            EXPECT_EQ(UserStore::ToJson(*copy), UserStore::ToJson(kept));
        }
    }
}

TEST_F(NetworkManagerTest, TheCloudUploadSeamHearsTheServersCode) {
    engine::Settings::Set("gameServer.releaseUrl", kLoopback);
    // The upload is then called through AppServices, whose handler takes a bare int, so the
    // server's 2004 has to pass through unchanged and once only.
    RegisterCloudUpload();
    answer = [](const platform::HttpRequest&) { return Completed(Reply(ApiResult(2004, "limit"))); };
    std::vector<int> codes;
    AppServices::CloudUpload().UseInfoUpload("g-7", UserStore::UserInfoDefault(AppLanguage::ENG),
                                             [&](int code) { codes.push_back(code); });
    world().RunFrames(2);
    EXPECT_EQ(codes, std::vector<int>{2004});
    const std::vector<std::string> sent = SentCommands();
    ASSERT_FALSE(sent.empty());
    // The last command is the upload, as the retention record goes before it. Only the start is
    // compared because the rest is the encrypted record.
    EXPECT_TRUE(sent.back().starts_with(R"(UserDataUpload {"uid":"g-7","key":"userinfo","base64":")")) << sent.back();
}

}  // namespace
}  // namespace test
