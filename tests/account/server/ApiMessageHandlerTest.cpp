#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "account/server/ApiCodec.h"
#include "account/server/ServerFixture.h"
#include "engine/system/Files.h"
#include "engine/system/PlayerPrefs.h"

namespace test {
namespace {

class ApiMessageHandlerTest : public ServerTest {
protected:
    std::string LogPath() { return world().dataDir() + "/error.log"; }
};

// Each run starts a client on the same preference store; the retention date is UTC + 9 hours.
TEST_F(ApiMessageHandlerTest, RetentionIsSentOncePerDayAndKeptUntilItArrives) {
    // The runs are in order and build on each other, since what one leaves in the preferences
    // decides what the next sends. Twenty hours after 00:30 it is 20:30 on the same local date, so
    // nothing goes. The record sent while the server is down has to go again a day later, with
    // 2026-03-03 still in its LoginList beside 2026-03-04.
    struct Run {
        const char* what;
        engine::Ticks utc;
        bool serverUp;
        std::string sent;  // the retention record sent, or empty for nothing
    };
    const engine::Ticks day1 = engine::MakeTicks(2026, 3, 1, 15, 30);  // 2026-03-02 00:30 at UTC + 9
    const std::string created = R"("CreateDate":"2026-03-02")";
    for (const Run& run : std::initializer_list<Run>{
             {"first run", day1, true,
              R"(UserAnalytics {"Retention":{"Store":1,)" + created +
                  R"(,"LastDate":"2026-03-02","LoginList":[{"LoginDate":"2026-03-02","Count":1}]}})"},
             {"same day", day1 + engine::kTicksPerHour * 20, true, ""},
             {"next day, the server down", day1 + engine::kTicksPerDay, false,
              R"(UserAnalytics {"Retention":{"Store":1,)" + created +
                  R"(,"LastDate":"2026-03-03","LoginList":[{"LoginDate":"2026-03-03","Count":1}]}})"},
             {"the day after: both days go", day1 + 2 * engine::kTicksPerDay, true,
              R"(UserAnalytics {"Retention":{"Store":1,)" + created +
                  R"(,"LastDate":"2026-03-04","LoginList":[{"LoginDate":"2026-03-03","Count":1},)"
                  R"({"LoginDate":"2026-03-04","Count":1}]}})"},
             {"and then nothing is left", day1 + 2 * engine::kTicksPerDay + 1, true, ""},
         }) {
        world().clock().SetUtc(run.utc);
        http->requests.clear();
        // The up flag is copied into the lambda because answer is a fixture member and lives
        // longer than this run.
        answer = [up = run.serverUp](const platform::HttpRequest&) {
            platform::HttpResponse down;
            down.error = "connection refused";
            return up ? Completed(Reply(ApiResult(0))) : down;
        };
        ApiMessageHandler& client = NewClient();
        world().RunFrames(2);
        EXPECT_EQ(SentCommands(), run.sent.empty() ? std::vector<std::string>{} : std::vector<std::string>{run.sent})
            << run.what;
        // The client is destroyed and a frame is run, so the next run begins with a new client
        // that knows only what was stored.
        engine::GameObject::Destroy(&client.gameObject());
        world().RunFrames(1);
    }
}

// The first client makes a 16-character session and the second must find the same one in the
// shared preferences. SetSessionID after that has no effect, so a running client keeps the session
// it began with.
TEST_F(ApiMessageHandlerTest, TheSessionLastsForTheInstallation) {
    ApiMessageHandler& first = NewClient();
    const std::string session = first.SessionID;
    EXPECT_EQ(session.size(), 16u);
    ApiMessageHandler& second = NewClient();
    EXPECT_EQ(second.SessionID, session);
    second.SetSessionID("Other");
    EXPECT_EQ(second.SessionID, session) << "not once initialised";
}

// Code 1 stands for a request that got no reply, either for want of an address or because its
// client was destroyed first. Code 0 is the server's own answer.
TEST_F(ApiMessageHandlerTest, EveryHandlerRunsOnceOnEveryPath) {
    struct Case {
        const char* what;
        std::string url;
        bool destroyBeforeReply;
        int code;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"no server address: 1 on the next frame", "", false, 1},
             {"a reply", "http://127.0.0.1:9/Protocol.aspx", false, 0},
             {"the client goes before the reply", "http://127.0.0.1:9/Protocol.aspx", true, 1},
         }) {
        ApiMessageHandler& client = NewClient(false, c.url);
        http->Hold(true);
        // The codes are collected in a list rather than a single variable, so a handler that runs
        // twice fails the comparison just as one that never runs does.
        std::vector<int> codes;
        client.ApiDataPush({}, [&](const ApiResult& result, const auto&) { codes.push_back(result.code); });
        EXPECT_TRUE(codes.empty()) << c.what << ": never within the call";
        // The destroyed client is given a frame to go before the held reply is released. The
        // handler must have had its 1 by then, and the late reply must not call it a second time.
        if (c.destroyBeforeReply) engine::GameObject::Destroy(&client.gameObject());
        world().RunFrames(1);
        http->Release();
        world().RunFrames(3);
        EXPECT_EQ(codes, std::vector<int>{c.code}) << c.what;
    }
}

// An address without a query gets "?snr=" and one that already has a query gets "&snr=". The value
// itself is five characters long, hence the size check of the joined prefix plus 5.
TEST_F(ApiMessageHandlerTest, TheSnrValueJoinsTheAddressQuery) {
    for (auto [url, join] : std::initializer_list<std::pair<const char*, const char*>>{
             {"http://127.0.0.1:9/Protocol.aspx", "http://127.0.0.1:9/Protocol.aspx?snr="},
             {"http://127.0.0.1:9/Protocol.aspx?v=2", "http://127.0.0.1:9/Protocol.aspx?v=2&snr="}}) {
        http->requests.clear();
        ApiMessageHandler& client = NewClient(false, url);
        client.ApiDataPush({}, {});
        client.ApiDataPush({}, {});
        // No frame has run yet, so both requests leave within their calls, and the empty handlers
        // passed to them are allowed. The count must be exact before the two entries are read by
        // index.
        ASSERT_EQ(http->requests.size(), 2u);
        const std::string first = http->requests[0].url, second = http->requests[1].url;
        EXPECT_TRUE(first.starts_with(join)) << first;
        EXPECT_EQ(first.size(), std::string(join).size() + 5);
        EXPECT_NE(first, second) << "a new value for every request";
        EXPECT_TRUE(http->requests[0].post);
    }
}

// LogFlushText returns the text to send and sets sent to the number of log bytes it covers. The
// two measures differ: sent is in bytes, for trimming the file, while the number after "===" is in
// characters. The marker is added only when the log was cut.
TEST_F(ApiMessageHandlerTest, TheLogCutKeepsWholeLinesOrWholeCharacters) {
    const std::size_t limit = ApiMessageHandler::LogFlushLimit;
    std::size_t sent = 0;
    EXPECT_EQ(ApiMessageHandler::LogFlushText(std::string(limit, 'a'), &sent), std::string(limit, 'a'));
    EXPECT_EQ(sent, limit);

    // The limit falls inside the first line, so the cut moves on to that line's end: limit + 10
    // letters and the line break make limit + 11. The text "rest" waits for a later flush.
    const std::string lines = std::string(limit + 10, 'a') + "\nrest\n";
    EXPECT_EQ(ApiMessageHandler::LogFlushText(lines, &sent),
              std::string(limit + 10, 'a') + "\n===" + std::to_string(limit + 11));
    EXPECT_EQ(sent, limit + 11);

    // The limit counts characters: "가" is one of them (three bytes), and with no line end after the limit the
    // cut falls exactly at it, between whole characters.
    const std::string korean = std::string(limit - 1, 'a') + "가나";
    // The log has limit + 1 characters. The cut keeps limit - 1 letters and one three-byte
    // character, so sent is limit + 2 bytes while the marker says limit.
    const std::string text = ApiMessageHandler::LogFlushText(korean, &sent);
    EXPECT_EQ(sent, limit - 1 + 3);
    EXPECT_EQ(text, std::string(limit - 1, 'a') + "가===" + std::to_string(limit));
    // A log of exactly the limit in characters, though longer in bytes, is sent whole.
    const std::string whole = std::string(limit - 2, 'a') + "가나";
    EXPECT_EQ(ApiMessageHandler::LogFlushText(whole, &sent), whole);
    // Counted in characters up to the line end.
    const std::string wide = std::string(limit, 'a') + "가\nrest";
    // The marker counts the letters, one wide character and the line break, which makes limit + 2,
    // although the same text is limit + 4 bytes long.
    EXPECT_EQ(ApiMessageHandler::LogFlushText(wide, &sent),
              std::string(limit, 'a') + "가\n===" + std::to_string(limit + 2));
}

// A log larger than any one read is still sent a piece at a time and trimmed, not read as nothing for ever; and
// a log that has reached its cap takes no more entries.
TEST_F(ApiMessageHandlerTest, AHugeLogIsSentInPiecesAndStopsGrowing) {
    ApiMessageHandler& client = NewClient(false);
    {
        // The stream closes at the end of this block, so the whole log is on disk before the
        // client looks at its size.
        std::ofstream out(LogPath(), std::ios::binary);
        const std::string line = std::string(1023, 'x') + "\n";
        for (int i = 0; i < 64 * 1024 + 10; ++i) out << line;  // just over 64 MiB
    }
    EXPECT_FALSE(client.ApiLogMessageWrite("Error", "one more", "")) << "the log is at its cap";
    const auto before = std::filesystem::file_size(LogPath());
    // The starting value of -100 is no result code used here, so a 0 afterwards can only have come
    // from the handler.
    int code = -100;
    client.ApiLogMessageFlush("device", [&](const ApiResult& result) { code = result.code; });
    world().RunFrames(2);
    EXPECT_EQ(code, 0);
    ASSERT_EQ(SentCommands().size(), 1u);
    EXPECT_LT(std::filesystem::file_size(LogPath()), before) << "what was sent left the file";
    // Each line is 1024 bytes, so 1001 lines are 1,025,024 bytes: the limit falls in the 1001st
    // line and the cut runs to its end. That takes the file from 67,119,104 bytes to 66,094,080,
    // below 64 MiB, which is why the next write is accepted.
    EXPECT_EQ(before - std::filesystem::file_size(LogPath()), 1024u * 1001u) << "whole lines up to the cut";
    EXPECT_TRUE(client.ApiLogMessageWrite("Error", "one more", "")) << "below the cap again";
}

TEST_F(ApiMessageHandlerTest, AFlushRemovesOnlyWhatWasSent) {
    ApiMessageHandler& client = NewClient(false);
    ASSERT_TRUE(client.ApiLogMessageWrite("Error", "first failure", "at somewhere"));
    http->Hold(true);
    int code = -100;
    client.ApiLogMessageFlush("device", [&](const ApiResult& result) { code = result.code; });
    // This entry lands behind the bytes already taken for the flush. The trim must therefore
    // remove only the sent part from the front; deleting the file on success would lose this
    // entry.
    ASSERT_TRUE(client.ApiLogMessageWrite("Error", "written while the flush was under way", ""));
    http->Release();
    world().RunFrames(2);
    EXPECT_EQ(code, 0);
    ASSERT_EQ(SentCommands().size(), 1u);
    EXPECT_NE(SentCommands()[0].find("first failure"), std::string::npos);
    const auto left = engine::ReadWholeFile(LogPath());
    ASSERT_TRUE(left);
    EXPECT_EQ(left->find("first failure"), std::string::npos);
    EXPECT_NE(left->find("written while the flush was under way"), std::string::npos);

    int second = -100;
    client.ApiLogMessageFlush("device", [&](const ApiResult& result) { second = result.code; });
    world().RunFrames(2);
    EXPECT_EQ(second, 0);
    // Once a flush has sent everything, the file is removed rather than left empty.
    EXPECT_FALSE(std::filesystem::exists(LogPath()));
    int empty = -100;
    // With no log the handler runs inside the call itself, unlike the handlers of ApiDataPush, so
    // a caller must be ready for it before the call returns.
    client.ApiLogMessageFlush("device", [&](const ApiResult& result) { empty = result.code; });
    EXPECT_EQ(empty, 2002) << "nothing to send, at once";
}

TEST_F(ApiMessageHandlerTest, AFailedFlushKeepsTheLog) {
    ApiMessageHandler& client = NewClient(false);
    ASSERT_TRUE(client.ApiLogMessageWrite("Error", "kept", ""));
    // The request itself completes and the refusal is in the result code, so the log must be
    // trimmed on code 0 and not merely on a finished request.
    answer = [](const platform::HttpRequest&) { return Completed(Reply(ApiResult(1001, "db"))); };
    int code = 0;
    client.ApiLogMessageFlush("device", [&](const ApiResult& result) { code = result.code; });
    world().RunFrames(2);
    EXPECT_EQ(code, 1001);
    // A missing file is read as empty text, so a log that was wrongly deleted fails the check
    // instead of dereferencing an empty optional.
    EXPECT_NE(engine::ReadWholeFile(LogPath()).value_or("").find("kept"), std::string::npos);
}

TEST_F(ApiMessageHandlerTest, TheMailboxPositionMovesOnlyUp) {
    ApiMessageHandler& client = NewClient();
    // Each pair is the MID in the reply and the value expected afterwards. The reply of 3 comes
    // after 5 and must leave 5 in place, then 9 raises it.
    for (auto [mid, stored] : std::initializer_list<std::pair<int, int>>{{5, 5}, {3, 5}, {9, 9}}) {
        answer = [mid = mid](const platform::HttpRequest&) {
            return Completed(Reply(ApiResult(0), R"({"MID":)" + std::to_string(mid) + "}"));
        };
        client.ApiUserMailBoxList("u", {});
        world().RunFrames(2);
        EXPECT_EQ(client.apiHandlerData.MID, stored);
    }
    // The highest position is also written to the preferences, so a later client can start from
    // it.
    EXPECT_EQ(ApiMessageHandler::LoadKeyData("ApiHandlerData"), std::optional<std::string>(R"({"MID":9})"));
}

}  // namespace
}  // namespace test
