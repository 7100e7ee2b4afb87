/*
 * Checks the legacy save from NetworkManager down to the files on a loopback server. A call starts
 * a transfer on a thread of its own and the handler is heard in a later frame, so the tests keep
 * running frames through Await until it answers. The fixture points the ftp settings at its peer
 * before a test first asks for the manager. The peer's directory then shows whether anything
 * arrived.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "TestWorld.h"
#include "account/server/FtpPeer.h"
#include "account/server/NetworkManager.h"
#include "data/app/AppServices.h"
#include "data/saves/UserStore.h"
#include "engine/objects/GameObject.h"
#include "engine/system/Settings.h"
#include "engine/timing/Time.h"
#include "platform/OutsideServices.h"

namespace test {
namespace {

// The legacy save through the loopback file-transfer peer, with frames going on as the game's do.
class LegacySaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Settings::Load(std::string(VT_ASSETS_DIR) + "/settings.json");
        world = std::make_unique<TestWorld>();
        platform::SetPersistentDataFolder(world->dataDir());
        // The served directory lies inside the world's data folder, so the world has to be made
        // first.
        root = world->dataDir() + "/ftp-root";
        std::filesystem::create_directories(root);
        peer = std::make_unique<FtpPeer>(root, "legacy", "k3vn8wq2pz5r");
        ASSERT_TRUE(peer->Started());
        engine::Settings::Set("ftp.enabled", "true");
        // The address includes the peer's port, so it can be set only once the peer has started.
        engine::Settings::Set("ftp.host", peer->Host());
        engine::Settings::Set("ftp.user", "legacy");
        engine::Settings::Set("ftp.password", "k3vn8wq2pz5r");
    }
    void TearDown() override {
        // The world goes first, while the peer and the settings it worked with are still there.
        world.reset();
        peer.reset();
        AppServices::Reset();
        platform::SetPersistentDataFolder({});
        engine::Settings::Clear();
    }

    // Waits for the handler; frames go on meanwhile.
    bool Await(const std::optional<bool>& done) {
        return WaitFor([&] { return done.has_value(); }, 15, [this] { world->RunFrames(1); });
    }

    std::unique_ptr<TestWorld> world;
    std::unique_ptr<FtpPeer> peer;
    std::string root;
};

TEST_F(LegacySaveTest, ARecordRoundTripsUnderTheColonFreeName) {
    NetworkManager& network = *NetworkManager::Instance();
    UserInfoData record = UserStore::UserInfoDefault(AppLanguage::ENG);
    // A uid that differs from the default record makes the round trip count, since a download that
    // returned a fresh default would not match. It is also the text searched for in the stored
    // file.
    record.uid = "2612281200004321";
    std::optional<bool> uploaded;
    network.FtpUseInfoUpload("g:17:x", record, [&](const FtpUserResult& r) { uploaded = r.is_success; });
    ASSERT_TRUE(Await(uploaded));
    EXPECT_TRUE(*uploaded);
    EXPECT_TRUE(peer->Holds("g_17_x_userinfo.dat")) << peer->Listing();
    EXPECT_EQ(peer->Read("g_17_x_userinfo.dat").find("2612281200004321"), std::string::npos) << "stored encrypted";

    std::optional<bool> downloaded;
    std::optional<UserInfoData> back;
    network.FtpUserInfoDownload("g:17:x", [&](const FtpUserResult& r) {
        // The record is copied out of the result so that it can be compared after the handler has
        // returned.
        back = r.userInfo;
        downloaded = r.is_success;
    });
    ASSERT_TRUE(Await(downloaded));
    EXPECT_TRUE(*downloaded);
    ASSERT_TRUE(back);
    EXPECT_EQ(UserStore::ToJson(*back), UserStore::ToJson(record));
}

// A missing file and an unreadable one both come without a record, so is_success is the only thing
// that tells them apart. A caller that ignored it would take a damaged save for a new player.
TEST_F(LegacySaveTest, DownloadAnswersAsTheServerDid) {
    peer->Write("torn_userinfo.dat", "not a cipher at all");
    struct Case {
        const char* id;
        bool success;
    } cases[] = {
        {"nobody", true},  // 550: no save yet
        {"torn", false},   // a copy that does not decrypt is a failure, never "no copy"
    };
    NetworkManager& network = *NetworkManager::Instance();
    for (const auto& c : cases) {
        std::optional<bool> done;
        // It starts as true, so only the handler can clear it.
        bool hasRecord = true;
        network.FtpUserInfoDownload(c.id, [&](const FtpUserResult& r) {
            hasRecord = r.userInfo.has_value();
            done = r.is_success;
        });
        ASSERT_TRUE(Await(done)) << c.id;
        EXPECT_EQ(*done, c.success) << c.id;
        EXPECT_FALSE(hasRecord) << c.id;
    }
}

// The slash in the id makes it unfit for a file name. The refusal still takes the same route as a
// finished transfer, so the caller hears it in a later frame and not from inside its own call.
TEST_F(LegacySaveTest, ARefusedIdNeverArrivesAndStillHearsBack) {
    NetworkManager& network = *NetworkManager::Instance();
    std::optional<bool> done;
    int frame = -1;
    const int started = static_cast<int>(engine::Time::frameCount());
    network.FtpUseInfoUpload("../escape", UserStore::UserInfoDefault(AppLanguage::ENG), [&](const FtpUserResult& r) {
        frame = static_cast<int>(engine::Time::frameCount());
        done = r.is_success;
    });
    EXPECT_FALSE(done) << "never within the call";
    ASSERT_TRUE(Await(done));
    EXPECT_FALSE(*done);
    // With the call made in frame 10, the handler may run in frame 12 at the earliest.
    EXPECT_GT(frame, started + 1) << "not in the frame the end was seen";
    EXPECT_EQ(peer->Listing(), "");
}

TEST_F(LegacySaveTest, SwitchedOffNothingConnects) {
    // The setting is changed before this test first asks for the manager. The caller still gets an
    // answer, a failure, so it is not left waiting.
    engine::Settings::Set("ftp.enabled", "false");
    std::optional<bool> done;
    NetworkManager::Instance()->FtpUseInfoUpload("someone", UserStore::UserInfoDefault(AppLanguage::ENG),
                                                 [&](const FtpUserResult& r) { done = r.is_success; });
    ASSERT_TRUE(Await(done));
    EXPECT_FALSE(*done);
    EXPECT_EQ(peer->Listing(), "");
}

// The handler of a transfer whose manager is destroyed is dropped, not called with a failure, so
// nothing that depends on hearing back may outlive the manager.
TEST_F(LegacySaveTest, AManagerThatGoesEndsItsTransferAndJoinsItsThread) {
    FtpPeer stalled(root, "u", "p", "stall");
    ASSERT_TRUE(stalled.Started());
    engine::Settings::Set("ftp.host", stalled.Host());
    // A long limit makes the test tell the two endings apart: a join that waited for the
    // connection to time out would take ten minutes.
    engine::Settings::Set("ftp.connectTimeoutSeconds", "600");
    bool called = false;
    NetworkManager& network = *NetworkManager::Instance();
    network.FtpUserInfoDownload("someone", [&](const FtpUserResult&) { called = true; });
    // These frames let the transfer get under way before its manager is destroyed.
    world->RunFrames(2);
    // Would hang here for the whole connect limit if the thread were not ended by the abort.
    engine::GameObject::Destroy(&network.gameObject());
    world->RunFrames(2);
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace test
