// The game-server client end to end over libcurl against the loopback peer, which was written from the protocol's
// description alone: what one end gets wrong the other does not share.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "account/server/Encryptor.h"
#include "account/server/NetworkManager.h"
#include "data/saves/UserStore.h"
#include "engine/objects/GameObject.h"
#include "framework/core/SceneSingleton.h"
#include "platform/http/HttpClient.h"
#include "services/GameServerPeer.h"

namespace test {
namespace {

class GameServerLoopbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Settings::Load(std::string(VT_ASSETS_DIR) + "/settings.json");
        platform::HttpClient::SetCurrent(nullptr);
        world = std::make_unique<TestWorld>();
        peer = std::make_unique<GameServerPeer>();
        ASSERT_TRUE(peer->Started());
        engine::Settings::Set("gameServer.releaseUrl", peer->Endpoint());
    }

    // The world goes before the peer, so nothing in the game is still running against a peer that
    // has gone. The settings are cleared because they are shared by the whole process.
    void TearDown() override {
        world.reset();
        peer.reset();
        platform::HttpClient::SetCurrent(nullptr);
        engine::Settings::Clear();
    }

    // Frames go on while the reply is awaited, as the game's do.
    bool RunUntil(const std::function<bool()>& done, double seconds = 15) {
        // One frame is run per waiting step, and the limit of 15 seconds leaves room for the delay
        // of 3 seconds used below.
        return WaitFor(done, seconds, [this] { world->RunFrames(1); });
    }

    std::unique_ptr<TestWorld> world;
    std::unique_ptr<GameServerPeer> peer;
};

TEST_F(GameServerLoopbackTest, OurRequestIsThePeersEncodingByteForByte) {
    engine::GameObject* object = engine::GameObject::Create("Client");
    // A handler on an object of its own, so the test can fix its session and seed without
    // disturbing the one in NetworkManager.
    ApiMessageHandler& client = *object->AddComponent<ApiMessageHandler>();
    Encryptor::SetDefaultKey(engine::Settings::GetString("gameServer.protocolKey"),
                             engine::Settings::GetString("gameServer.protocolIV"));
    client.SetAppKey(STORE_TYPE::GOOGLE, engine::Settings::GetString("gameServer.appId"),
                     engine::Settings::GetString("gameServer.appKey"));
    client.SetAppVersion("1.4.8");
    client.SessionID = "AbCdEfGh12345678";
    // The seed is raised before it is used, so the first request carries 3 and the second 4, as
    // the peer's encodings expect.
    client.Seed = 2;
    ApiUserDataDeleteRequest remove;
    remove.uid = "g1234";
    // A request that could not be built becomes empty text, which fails the comparison without
    // reading an empty optional.
    EXPECT_EQ(client.GetRequestData(remove).value_or(""),
              peer->Encode("UserDataDelete", 3, client.SessionID, "1.4.8", R"({"uid":"g1234"})"));
    ApiCouponRewardRequest coupon;
    coupon.uid = "플레이어";
    coupon.cpno = "a\"b\\c/d\te";
    EXPECT_EQ(client.GetRequestData(coupon).value_or(""), peer->Encode("CouponReward", 4, client.SessionID, "1.4.8",
                                                                       R"({"uid":"플레이어","cpno":"a\"b\\c/d\te"})"));
}

// One table: the peer's answers to the game's calls, and the faults it injects into the next answer.
TEST_F(GameServerLoopbackTest, AnswersAndFaultsReachTheHandlerAsCodes) {
    NetworkManager& network = *NetworkManager::Instance();
    const UserInfoData record = UserStore::UserInfoDefault(AppLanguage::ENG);
    enum class Call { Coupon, Delete, Upload, Download };
    // A null fault means the peer answers normally. The code and replyRecord are separate because
    // code 0 can come without a record, as when downloading an account that was deleted.
    struct Case {
        const char* what;
        nlohmann::json fault;
        Call call;
        std::string arg;
        int code;
        bool replyRecord;
    };
    const nlohmann::json none;
    // The rows share the peer's state and must run in this order: the second WELCOME gives 2003
    // because the first used it, and "del-me" has to be uploaded before it can be deleted. Three
    // groups of code appear: 1 when no reply arrives, -1 when a reply cannot be used, and the
    // server's own number otherwise.
    for (const Case& c : std::initializer_list<Case>{
             {"a coupon", none, Call::Coupon, "WELCOME", 0, true},
             {"the coupon again", none, Call::Coupon, "WELCOME", 2003, false},
             {"an unknown coupon", none, Call::Coupon, "NOPE", 1005, false},
             {"deleting an account with no data", none, Call::Delete, "nobody", 2001, false},
             {"an upload", none, Call::Upload, "del-me", 0, false},
             {"deleting it", none, Call::Delete, "del-me", 0, false},
             {"then no copy", none, Call::Download, "del-me", 0, false},
             {"an HTML 500 page", {{"kind", "html500"}}, Call::Download, "x", -1, false},
             {"garbage", {{"kind", "garbage"}}, Call::Download, "x", -1, false},
             {"a redirect is not followed", {{"kind", "redirect"}}, Call::Download, "x", -1, false},
             {"a reply under another key", {{"kind", "wrongkey"}}, Call::Download, "x", -1, false},
             {"a dropped connection", {{"kind", "reset"}}, Call::Download, "x", 1, false},
             {"a server code", {{"kind", "code"}, {"code", 1001}, {"message", "db"}}, Call::Download, "x", 1001, false},
             {"success with no data", {{"kind", "empty"}}, Call::Download, "x", 0, false},
             {"success with data that is no payload", {{"kind", "undecodable"}}, Call::Download, "x", -1, false},
             {"an inflation past the cap", {{"kind", "bomb"}}, Call::Download, "x", -1, false},
             {"a reply that is not an object", {{"kind", "notobject"}}, Call::Download, "x", -1, false},
             {"null fields", {{"kind", "nullfields"}}, Call::Download, "x", 0, false},
             {"a delay past the time-out", {{"kind", "delay"}, {"seconds", 3}}, Call::Download, "x", 1, false},
         }) {
        if (!c.fault.is_null()) {
            // The fault applies to the next answer, so it has to be in place before the call is
            // made.
            ASSERT_TRUE(peer->Fault(c.fault)) << c.what;
        }
        // Set in every round because the handler is shared: a limit of 1 second makes the 3-second
        // delay fail, and the next row gets 45 again. The is_object test comes first since value()
        // throws on a null fault.
        network.apiMessageHandler->HTTP_REQUEST_TIMEOUT =
            c.fault.is_object() && c.fault.value("kind", "") == "delay" ? 1 : 45;
        // A list and not a single number, so that a callback that runs twice shows up.
        std::vector<int> codes;
        bool replyRecord = false;
        const auto done = [&](const ApiResult& result, bool hasRecord) {
            codes.push_back(result.code);
            replyRecord = hasRecord;
        };
        switch (c.call) {
            case Call::Coupon: {
                ApiCouponRewardRequest request;
                request.uid = "local-1";
                request.cpno = c.arg;
                network.ApiCouponReward(request, [&](const ApiResult& r, const auto& notify) {
                    done(r, notify.has_value());
                    if (notify) {
                        EXPECT_EQ(notify->reward.size(), 1u);
                    }
                });
                break;
            }
            case Call::Delete: {
                ApiUserDataDeleteRequest request;
                request.uid = c.arg;
                network.ApiUserDataDelete(request, [&](const ApiResult& r, const auto& n) { done(r, n.has_value()); });
                break;
            }
            case Call::Upload:
                // An upload has no record to give back, so false is passed whatever the reply
                // holds.
                network.UseInfoUpload(c.arg, record, [&](const ApiResult& r, const auto&) { done(r, false); });
                break;
            case Call::Download:
                network.UserInfoDownload(c.arg, [&](const ApiResult& r, const auto& u) { done(r, u.has_value()); });
                break;
        }
        ASSERT_TRUE(RunUntil([&] { return !codes.empty(); })) << c.what;
        // Two more frames give a second callback the chance to arrive before the list is compared
        // with exactly one code.
        world->RunFrames(2);
        EXPECT_EQ(codes, std::vector<int>{c.code}) << c.what;
        EXPECT_EQ(replyRecord, c.replyRecord) << c.what;
    }

    const nlohmann::json state = peer->State();
    // The peer keeps its own list of protocol breaches, which can catch a bad request even when
    // its reply looked right.
    EXPECT_EQ(state["violations"], nlohmann::json::array()) << state["violations"].dump();
    const auto& requests = state["requests"];
    ASSERT_FALSE(requests.empty());
    EXPECT_TRUE(state["seedsFromOne"]) << "every seed once, from 1, the redirect not followed";
    for (const auto& request : requests) {
        // libcurl adds a form content type to a POST by default, so the client has to remove it
        // for this to hold.
        EXPECT_FALSE(request["headers"].contains("content-type")) << request.dump();
        EXPECT_EQ(request["snr"].get<std::string>().size(), 5u);
    }
}

TEST_F(GameServerLoopbackTest, AnUploadedRecordDownloadsEqual) {
    UserInfoData record = UserStore::UserInfoDefault(AppLanguage::KOR);
    record.uid = "플레이어-Ωmega-\"7\"";
    // Above 2^53 a double can no longer hold every whole number: 2^53 + 1 would come back as 2^53.
    // These values therefore show whether any step on the way passes them through floating point.
    record.playData->totalGameTime = (int64_t(1) << 60) + 1;
    record.playData->bestWinTime = (int64_t(1) << 53) + 1;
    // The map is created before the inserts below reach through it. Key 3 goes in before key 1, so
    // the entries are not in sorted order when they are sent.
    record.cookData->clearStoreTime = OrderedMap<int, int64_t>{};
    record.cookData->clearStoreTime->insert_or_assign(3, (int64_t(1) << 62) + 5);
    record.cookData->clearStoreTime->insert_or_assign(1, 638000000000000001);
    record.option->language = AppLanguage::KOR;

    NetworkManager& network = *NetworkManager::Instance();
    std::vector<int> codes;
    network.UseInfoUpload("g-round", record, [&](const ApiResult& r, const auto&) { codes.push_back(r.code); });
    ASSERT_TRUE(RunUntil([&] { return !codes.empty(); }));
    ASSERT_EQ(codes, std::vector<int>{0});

    // Declared outside the callback, so the record is still there after the reply has been
    // handled.
    std::optional<UserInfoData> copy;
    network.UserInfoDownload("g-round", [&](const ApiResult& r, const std::optional<UserInfoData>& u) {
        codes.push_back(r.code);
        copy = u;
    });
    // The list already holds the upload's code, so the download is finished when there are two.
    ASSERT_TRUE(RunUntil([&] { return codes.size() == 2; }));
    EXPECT_EQ(codes[1], 0);
    ASSERT_TRUE(copy);
    // Comparing the JSON forms covers the whole record at once. The direct check below does not go
    // through ToJson, so it would catch a loss that both texts shared.
    EXPECT_EQ(UserStore::ToJson(*copy), UserStore::ToJson(record));
    EXPECT_EQ(copy->playData->totalGameTime, (int64_t(1) << 60) + 1);
}

TEST_F(GameServerLoopbackTest, TheHttpClientSpeaksOnlyHttpAndHttps) {
    for (const char* url : {"ftp://127.0.0.1/Protocol.aspx", "file:///etc/hostname", "gopher://127.0.0.1/"}) {
        const auto exchange = platform::HttpClient::Current()->Send({.url = url, .post = true, .body = "x"});
        // No frame is run before this check, so the refusal has to happen inside Send itself.
        ASSERT_TRUE(exchange->Done()) << url << ": refused at once";
        EXPECT_FALSE(exchange->Response().completed) << url;
    }
    EXPECT_EQ(peer->State()["requests"].size(), 0u);
}

}  // namespace
}  // namespace test
