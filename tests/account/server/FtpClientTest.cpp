/*
 * Exercises the file-transfer client against a real server process on the loopback address, and
 * checks its naming rules without any server. The fixture gives each test its own served directory
 * and peer, and Client makes a client already logged in to neither but set up with the account and
 * short limits. The tests look at both sides of an operation: the client's answer with its error
 * state, and the directory as it stands on disk.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "account/server/FtpPeer.h"
#include "platform/ftp/FtpClient.h"

namespace test {
namespace {

using platform::FtpClient;

// Turns text into the byte form the client sends and returns, so that contents can be compared
// directly.
std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

class FtpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name are both in the path, so tests running at the same
        // time do not share a directory. Anything left under the same name is cleared before the
        // peer starts to serve it.
        root =
            (std::filesystem::temp_directory_path() / ("vt-ftp-" + std::to_string(::getpid()) + "-" +
                                                       ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                .string();
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        peer = std::make_unique<FtpPeer>(root, "tools", password);
        ASSERT_TRUE(peer->Started());
    }
    void TearDown() override {
        // The peer is stopped before its directory is removed, so it is never left serving a path
        // that has gone.
        peer.reset();
        std::filesystem::remove_all(root);
    }

    // An empty pass means the account's own password; a test passes another one only to have the
    // login refused.
    FtpClient Client(const std::string& pass = "") const {
        FtpClient client(peer->Host(), "tools", pass.empty() ? password : pass);
        client.SetLimits({2, 1, 5});
        return client;
    }

    const std::string password = "q7wk2mzp4xha";
    std::string root;
    std::unique_ptr<FtpPeer> peer;
};

// Each operation against the peer: what it answers, and what the served directory holds after it.
TEST_F(FtpClientTest, OperationsAnswerAndLeaveTheServerAsTheyShould) {
    struct Case {
        const char* what;
        std::function<bool(FtpClient&)> act;  // true when the answer is the expected one
        std::function<bool()> after;          // the served directory afterwards
    };
    peer->Write("old.dat", "old copy");
    // The cases run in this order on one directory and depend on it. The file old.dat starts as
    // "old copy", becomes "replaced", which gives the size of 8, is then renamed to older.dat and
    // finally deleted. The first upload has to stay to the end, because the path with an embedded
    // command names that file and the check is that it still exists.
    const std::vector<Case> cases = {
        {"an upload lands whole under its name, no temporary left",
         [](FtpClient& c) { return c.UploadBytes("a_b_c_userinfo.dat", Bytes("new copy")) && !c.IsError; },
         [&] {
             return peer->Read("a_b_c_userinfo.dat") == "new copy" &&
                    peer->Listing().find(".part") == std::string::npos;
         }},
        {"an upload over a copy replaces it", [](FtpClient& c) { return c.UploadBytes("old.dat", Bytes("replaced")); },
         [&] { return peer->Read("old.dat") == "replaced"; }},
        {"a download reads the bytes back",
         [](FtpClient& c) { return c.DownloadBytes("old.dat") == Bytes("replaced"); }, [] { return true; }},
        {"a missing file answers null and the code 550",
         [](FtpClient& c) { return !c.DownloadBytes("none.dat") && c.IsError && c.ResponseCode() == 550; },
         [] { return true; }},
        {"size", [](FtpClient& c) { return c.GetFileSize("old.dat") == 8; }, [] { return true; }},
        {"size of a missing file", [](FtpClient& c) { return c.GetFileSize("none.dat") == -1 && c.IsError; },
         [] { return true; }},
        {"modification time in ticks after 2020",
         [](FtpClient& c) { return c.GetFileModifiedDateTime("old.dat") > 637134336000000000; }, [] { return true; }},
        {"a directory is made", [](FtpClient& c) { return c.CreateDirectory("saves"); },
         [&] { return std::filesystem::is_directory(root + "/saves"); }},
        {"names only, no CR and no empty last entry",
         [](FtpClient& c) {
             // Three entries are expected: the two files and the saves directory made by the case
             // before. A listing ends its lines with CR LF, so splitting on LF alone would leave a
             // CR on the names and an empty entry after the last one.
             auto names = c.DirectoryListSimple("");
             return names && names->size() == 3 && std::none_of(names->begin(), names->end(), [](auto& n) {
                        return n.empty() || n.find('\r') != std::string::npos;
                    });
         },
         [] { return true; }},
        {"detailed lines",
         [](FtpClient& c) {
             // The count of three also rules out an empty last line, so only the CR is left to
             // check.
             auto lines = c.DirectoryListDetailed("");
             return lines && lines->size() == 3 && lines->back().find('\r') == std::string::npos;
         },
         [] { return true; }},
        {"rename", [](FtpClient& c) { return c.Rename("old.dat", "older.dat"); },
         [&] { return peer->Holds("older.dat") && !peer->Holds("old.dat"); }},
        {"delete", [](FtpClient& c) { return c.Delete("older.dat"); }, [&] { return !peer->Holds("older.dat"); }},
        {"a path carrying a command is refused before connecting",
         [](FtpClient& c) { return !c.Delete("x\r\nDELE a_b_c_userinfo.dat") && c.IsError; },
         [&] { return peer->Holds("a_b_c_userinfo.dat"); }},
        {"a NUL in the path is refused",
         [](FtpClient& c) { return !c.UploadBytes(std::string("a\0b", 3), Bytes("x")); },
         [&] { return !peer->Holds("a"); }},
    };
    for (const auto& c : cases) {
        // A new client for each case means that IsError, the response code and the exception text
        // belong to that case alone.
        FtpClient client = Client();
        EXPECT_TRUE(c.act(client)) << c.what << ": " << client.exception;
        EXPECT_TRUE(c.after()) << c.what << ": " << peer->Listing();
    }
}

TEST_F(FtpClientTest, AWrongLoginFailsWithoutShowingThePassword) {
    FtpClient client = Client("wrong-secret-77");
    EXPECT_FALSE(client.DownloadBytes("any.dat"));
    EXPECT_TRUE(client.IsError);
    // The failure has to be explained in exception, yet that text may end up in a log or message,
    // so it must not contain the password that was tried.
    EXPECT_FALSE(client.exception.empty());
    EXPECT_EQ(client.exception.find("wrong-secret-77"), std::string::npos);
}

TEST_F(FtpClientTest, ARaisedAbortEndsTheCallBeforeItConnects) {
    // The client is handed the address of the flag, so the flag is declared first and outlives it.
    // It is raised before the call, and the missing file shows that no data went.
    std::atomic<bool> abort{true};
    FtpClient client = Client();
    client.SetAbort(&abort);
    EXPECT_FALSE(client.UploadBytes("x.dat", Bytes("data")));
    EXPECT_FALSE(peer->Holds("x.dat"));
}

TEST(FtpClientStalledTest, AServerThatNeverGreetsEndsInTheConnectLimit) {
    // In this mode the peer accepts its start but does not greet, so the client's own limits have
    // to end the call. No file is ever reached, which is why the root need not exist.
    FtpPeer stalled("/nonexistent", "u", "p", "stall");
    ASSERT_TRUE(stalled.Started());
    FtpClient client(stalled.Host(), "u", "p");
    client.SetLimits({1, 1, 1});
    EXPECT_FALSE(client.DownloadBytes("x.dat"));
    EXPECT_TRUE(client.IsError);
}

TEST(FtpClientHostTest, OnlyALeadingFtpOrFtpsSchemeIsTaken) {
    struct Case {
        const char* host;
        const char* normalized;  // "" when unusable
    } cases[] = {
        {"10.0.0.7", "ftp://10.0.0.7"},
        {"ftp://files.example:2121", "ftp://files.example:2121"},
        {"ftps://files.example/", "ftps://files.example"},
        {"http://evil.example/ftp://", ""},
        {"file:///etc/passwd", ""},
        {"ftp://user:pw@host", ""},
        {"ftp://", ""},
        {"ftp://host name", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FtpClient::NormalizeHost(c.host), c.normalized) << c.host;
}

// Colons become underscores, and letters, digits, dots, hyphens and underscores pass unchanged.
// Everything else tried here, the empty id and ".." included, gives no name at all instead of a
// corrected one.
TEST(FtpClientNameTest, TheRecordFileNameTakesOnlyPlainCharacters) {
    EXPECT_EQ(FtpClient::UserInfoFileName("a:b:c"), "a_b_c_userinfo.dat");
    EXPECT_EQ(FtpClient::UserInfoFileName("g-12.x_Y"), "g-12.x_Y_userinfo.dat");
    for (const char* refused : {"", "..", "a/b", "a b", "a\r\nDELE x", "ü"})
        EXPECT_FALSE(FtpClient::UserInfoFileName(refused)) << refused;
}

}  // namespace
}  // namespace test
