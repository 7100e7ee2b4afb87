#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/system/Log.h"
#include "engine/system/Settings.h"
#include "platform/database/FakeRealtimeDatabase.h"
#include "platform/database/LocalRealtimeDatabase.h"
#include "platform/database/RealtimeDatabase.h"
#include "platform/database/RestRealtimeDatabase.h"
#include "services/LoopbackPeer.h"

namespace {

using platform::ChildEvent;
using platform::DataSnapshot;
using platform::ReadResult;

// ---- The snapshot's view of a tree ----

struct SnapshotCase {
    std::string json;
    std::string path;
    bool exists;
    std::optional<std::string> text;
    std::optional<std::string> raw;  // checked when set
};

TEST(DataSnapshotTest, TheTreeReadsAsTheDatabaseShowsIt) {
    const SnapshotCase cases[] = {
        {R"({"a": 5})", "a", true, "5", "5"},
        {R"({"a": -4})", "a", true, "-4", std::nullopt},
        {R"({"a": "x y"})", "a", true, "x y", R"("x y")"},
        {R"({"a": true})", "a", true, "true", std::nullopt},
        {R"({"a": 0.85})", "a", true, "0.85", std::nullopt},
        {R"({"a": 5.0})", "a", true, "5", std::nullopt},
        {R"({"a": {"b": 1}})", "a", true, std::nullopt, R"({"b":1})"},
        {R"({"a": {"b": 1}})", "a/b", true, "1", std::nullopt},
        {R"({"a": {"b": 1}})", "/a//b/", true, "1", std::nullopt},
        {R"({"a": null})", "a", false, std::nullopt, std::nullopt},
        {R"({"a": 3})", "a/b", false, std::nullopt, std::nullopt},
        {R"({"a": [1, 2, 3]})", "a/1", true, "2", std::nullopt},
        {R"({"a": [1, null, 3]})", "a/1", false, std::nullopt, std::nullopt},
        {R"({"a": [1, 2, 3]})", "a/01", false, std::nullopt, std::nullopt},
        // Objects of array indexes that fill most of their range are arrays.
        {R"({"a": {"0": 7, "1": 6, "2": 5}})", "a", true, std::nullopt, "[7,6,5]"},
        {R"({"a": {"0": 7, "1": 6, "2": 5}})", "a/2", true, "5", std::nullopt},
        {R"({"a": {"0": 1, "2": 3}})", "a", true, std::nullopt, "[1,null,3]"},
        {R"({"a": {"0": 1, "5": 3}})", "a", true, std::nullopt, R"({"0":1,"5":3})"},
        {R"({"a": {"0": 1, "01": 3}})", "a", true, std::nullopt, R"({"0":1,"01":3})"},
        {R"({"a": {"0": {"1": {"x": null}}}})", "a", true, std::nullopt, R"([{"1":{}}])"},
        {R"({"a": {"b": null, "c": 2}})", "a", true, std::nullopt, R"({"c":2})"},
    };
    for (const SnapshotCase& c : cases) {
        const auto root = DataSnapshot::FromJson("", c.json);
        ASSERT_TRUE(root) << c.json;
        const DataSnapshot node = root->Child(c.path);
        EXPECT_EQ(node.Exists(), c.exists) << c.json << " " << c.path;
        EXPECT_EQ(node.ValueText(), c.text) << c.json << " " << c.path;
        if (c.raw) EXPECT_EQ(node.GetRawJsonValue(), c.raw) << c.json << " " << c.path;
    }
}

TEST(DataSnapshotTest, KeysAndRefusedTexts) {
    const auto root = DataSnapshot::FromJson("root", R"({"a": {"b": [0, 1]}})");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->Key(), "root");
    EXPECT_EQ(root->Child("a/b").Key(), "b");
    EXPECT_EQ(root->Child("a/b/1").Key(), "1");
    EXPECT_TRUE(root->Child("a").HasChildren());
    EXPECT_FALSE(DataSnapshot().Exists());
    EXPECT_FALSE(DataSnapshot().Child("a").Exists());

    EXPECT_FALSE(DataSnapshot::FromJson("", "not json"));
    EXPECT_FALSE(DataSnapshot::FromJson("", R"({"a": 1} trailing)"));
    EXPECT_FALSE(DataSnapshot::FromJson(
        "", std::string(DataSnapshot::MaxDepth + 1, '[') + std::string(DataSnapshot::MaxDepth + 1, ']')));
    EXPECT_TRUE(DataSnapshot::FromJson(
        "", std::string(DataSnapshot::MaxDepth, '[') + std::string(DataSnapshot::MaxDepth, ']')));
    const auto null = DataSnapshot::FromJson("", "null");
    ASSERT_TRUE(null);
    EXPECT_FALSE(null->Exists());
}

// ---- Which client the settings choose ----

TEST(RealtimeDatabaseSettingsTest, TheSettingsChooseTheClient) {
    engine::Log::SetQuiet(true);
    const std::pair<const char*, std::string_view> cases[] = {
        {nullptr, "offline"}, {"offline", "offline"}, {"file", "file"}, {"rest", "rest"}, {"bogus", "offline"}};
    for (const auto& [choice, kind] : cases) {
        engine::Settings::Clear();
        if (choice) engine::Settings::Set("services.realtimeDatabase", choice);
        platform::RealtimeDatabase::SetCurrent(nullptr);
        EXPECT_EQ(platform::RealtimeDatabase::Current()->Kind(), kind) << (choice ? choice : "(none)");
    }
    platform::RealtimeDatabase::SetCurrent(nullptr);
    engine::Settings::Clear();
    engine::Log::SetQuiet(false);
}

TEST(RealtimeDatabaseSettingsTest, OfflineReadsFailAtOnce) {
    platform::OfflineRealtimeDatabase offline;
    std::optional<ReadResult> result;
    offline.GetValueAsync("ConfigData", [&](ReadResult r) { result = std::move(r); });
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->faulted);
    EXPECT_NE(offline.SubscribeChildChanged("ConfigData/COMMON", [](ChildEvent) { ADD_FAILURE(); }), 0);
}

// ---- The REST client against the loopback peer ----

platform::RestOptions FastOptions(const std::string& url) {
    platform::RestOptions options;
    options.url = url;
    options.connectTimeoutMs = 1000;
    options.readTimeoutMs = 2000;
    options.retrySeconds = 0.1;
    options.streamIdleSeconds = 5;
    // Small enough that a test reaches it in a few events, large enough for the fixture's tree.
    options.maxReplyBytes = 256 * 1024;
    return options;
}

// A read's result, waited for in real time.
std::optional<ReadResult> ReadNow(platform::RealtimeDatabase& client, const std::string& path, double seconds = 10) {
    auto slot = std::make_shared<std::pair<std::mutex, std::optional<ReadResult>>>();
    client.GetValueAsync(path, [slot](ReadResult r) {
        std::lock_guard lock(slot->first);
        slot->second = std::move(r);
    });
    test::WaitFor(
        [&] {
            std::lock_guard lock(slot->first);
            return slot->second.has_value();
        },
        seconds);
    std::lock_guard lock(slot->first);
    return slot->second;
}

TEST(RestRealtimeDatabaseTest, ReadsANodeOnce) {
    test::RealtimeDbPeer peer;
    ASSERT_TRUE(peer.Started());
    platform::RestRealtimeDatabase client(FastOptions(peer.Url()));
    const auto result = ReadNow(client, "ConfigData");
    ASSERT_TRUE(result);
    ASSERT_FALSE(result->faulted) << result->error;
    EXPECT_EQ(result->snapshot.Key(), "ConfigData");
    EXPECT_EQ(result->snapshot.Child("AOS/GameCountFullBanner/1").ValueText(), "6");
    EXPECT_EQ(result->snapshot.Child("COMMON/ThreeCardBonus").ValueText(), "0.75");

    const auto missing = ReadNow(client, "ConfigData/Nothing Here");
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->faulted);
    EXPECT_FALSE(missing->snapshot.Exists());
}

struct FailureCase {
    std::string name;
    std::string mode;
    bool down;
};

class RestFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(RestFailureTest, ABadServerFailsTheReadInBoundedTime) {
    const FailureCase& c = GetParam();
    test::RealtimeDbPeer::Options options;
    options.mode = c.mode;
    options.delaySeconds = 6;
    test::RealtimeDbPeer peer(options);
    ASSERT_TRUE(peer.Started());
    const std::string url = c.down ? "http://127.0.0.1:" + std::to_string(test::ClosedPort()) : peer.Url();
    platform::RestRealtimeDatabase client(FastOptions(url));
    const auto start = std::chrono::steady_clock::now();
    const auto result = ReadNow(client, "ConfigData");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(result) << "every read completes";
    EXPECT_TRUE(result->faulted);
    EXPECT_FALSE(result->error.empty());
    EXPECT_LT(seconds, 5.0) << "the read time-out (2 s) bounds it, not the peer's delay (6 s)";
}

INSTANTIATE_TEST_SUITE_P(Cases, RestFailureTest,
                         ::testing::Values(FailureCase{"Garbage", "garbage", false},
                                           FailureCase{"ServerError", "status", false},
                                           FailureCase{"Slow", "slow", false}, FailureCase{"Down", "normal", true}),
                         [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST(RestRealtimeDatabaseTest, NoAddressFailsAtOnce) {
    platform::RestRealtimeDatabase client(FastOptions(""));
    std::optional<ReadResult> result;
    client.GetValueAsync("ConfigData", [&](ReadResult r) { result = std::move(r); });
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->faulted);
}

TEST(RestRealtimeDatabaseTest, AReadUnderWayEndsWithTheClient) {
    test::RealtimeDbPeer::Options options;
    options.mode = "slow";
    options.delaySeconds = 10;
    test::RealtimeDbPeer peer(options);
    ASSERT_TRUE(peer.Started());
    auto client = std::make_unique<platform::RestRealtimeDatabase>(FastOptions(peer.Url()));
    std::atomic<int> completions{0};
    std::atomic<bool> faulted{false};
    client->GetValueAsync("ConfigData", [&](ReadResult r) {
        faulted = r.faulted;
        ++completions;
    });
    ASSERT_TRUE(test::WaitFor([&] { return peer.Count("reads") == 1; })) << "the read is under way";
    const auto start = std::chrono::steady_clock::now();
    client.reset();
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 5.0)
        << "stopping does not wait for the reply (10 s) or the time-out";
    EXPECT_EQ(completions.load(), 1);
    EXPECT_TRUE(faulted.load());
}

// Child-changed events as the client's thread delivers them.
class Watcher {
public:
    platform::RealtimeDatabase::ChildCallback Callback() {
        return [this](ChildEvent event) {
            std::lock_guard lock(_mutex);
            if (!event.error.empty()) {
                _events.push_back("error");
            } else {
                _events.push_back(event.snapshot.Key() + "=" + event.snapshot.GetRawJsonValue().value_or("?"));
            }
        };
    }
    std::vector<std::string> Events() const {
        std::lock_guard lock(_mutex);
        return _events;
    }
    bool WaitForCount(size_t count, double seconds = 10) const {
        return test::WaitFor([&] { return Events().size() >= count; }, seconds);
    }

private:
    mutable std::mutex _mutex;
    std::vector<std::string> _events;
};

class RestWatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(peer.Started());
        subscription = client.SubscribeChildChanged("ConfigData/COMMON", watcher.Callback());
        // The peer takes the stream (and the first picture of the node) before it answers, so every change made
        // from now on reaches the client after that picture.
        ASSERT_TRUE(test::WaitFor([&] { return client.ConnectedWatches() == 1; }));
    }

    // A change of a child the node already has, so that it is reported: events on one stream arrive in order, so
    // once its event is in, every event sent before it is in too.
    std::string Barrier() {
        const std::string value = std::to_string(++_barriers);
        EXPECT_EQ(peer.Request("PUT", "/ConfigData/COMMON/ComboComplete.json", value), 200);
        return "ComboComplete=" + value;
    }

    // Sends an event to the open streams as it stands (what a hostile server could send).
    void Send(const std::string& event, const std::string& path, const std::string& data) {
        std::string body =
            R"({"event": ")" + event + R"(", "data": {"path": ")" + path + R"(", "data": )" + data + "}}";
        ASSERT_EQ(peer.Request("POST", "/.control/send", body), 200);
    }

    test::RealtimeDbPeer peer;
    platform::RestRealtimeDatabase client{FastOptions(peer.Url())};
    Watcher watcher;
    int subscription = 0;

private:
    int _barriers = 100;
};

TEST_F(RestWatchTest, ChangedChildrenArriveWithTheirWholeValue) {
    EXPECT_TRUE(watcher.Events().empty()) << "connecting is not a change";
    struct Step {
        std::string method, path, body;
        std::vector<std::string> events;  // the events this step adds
    };
    const Step steps[] = {
        {"PUT", "/ConfigData/COMMON/WEEKENDEVENTRATE.json", R"({"k": 3})", {R"(WEEKENDEVENTRATE={"k":3})"}},
        {"PUT", "/ConfigData/COMMON/WEEKENDEVENTRATE/first.json", "12", {R"(WEEKENDEVENTRATE={"first":12,"k":3})"}},
        // A new child is an addition and a removed one a removal, not changes.
        {"PATCH", "/ConfigData/COMMON.json", R"({"BalloonCount": 5, "Brand New": 1})", {"BalloonCount=5"}},
        {"DELETE", "/ConfigData/COMMON/MatchHintCount.json", "", {}},
        // The same value again changes nothing.
        {"PUT", "/ConfigData/COMMON/BalloonCount.json", "5", {}},
        // A write above the watched node.
        {"PATCH", "/ConfigData.json", R"({"COMMON": {"ComboComplete": 9, "BalloonCount": 5}})", {"ComboComplete=9"}},
        // Elsewhere in the tree.
        {"PUT", "/ConfigData/AOS/AppVersion.json", R"("2.0")", {}},
    };
    std::vector<std::string> expected;
    for (const Step& step : steps) {
        ASSERT_EQ(peer.Request(step.method, step.path, step.body), 200) << step.path;
        expected.insert(expected.end(), step.events.begin(), step.events.end());
        expected.push_back(Barrier());
        watcher.WaitForCount(expected.size());
        EXPECT_EQ(watcher.Events(), expected) << "after " << step.method << " " << step.path;
    }
}

TEST_F(RestWatchTest, ADroppedStreamComesBackAndReportsWhatChangedMeanwhile) {
    ASSERT_EQ(peer.Request("POST", "/.control/drop-streams"), 200);
    ASSERT_EQ(peer.Request("PUT", "/ConfigData/COMMON/CardShopOpen.json", "8"), 200);
    ASSERT_TRUE(watcher.WaitForCount(1));
    ASSERT_TRUE(test::WaitFor([&] { return client.ConnectedWatches() == 1; }));
    const std::string barrier = Barrier();
    ASSERT_TRUE(watcher.WaitForCount(2));
    EXPECT_EQ(watcher.Events(), (std::vector<std::string>{"CardShopOpen=8", barrier})) << "reported once";
}

TEST_F(RestWatchTest, ACancelledWatchReportsAnErrorAndStays) {
    ASSERT_EQ(peer.Request("POST", "/.control/cancel-streams"), 200);
    ASSERT_TRUE(watcher.WaitForCount(1));
    EXPECT_EQ(watcher.Events(), std::vector<std::string>{"error"});
    ASSERT_TRUE(test::WaitFor([&] { return client.ConnectedWatches() == 0 && peer.Count("open") == 0; }));

    // A second watch of the same client, dropped and opened again: by the time it is back, the worker has passed
    // the moment the cancelled watch would have been opened again (its retry fell due earlier).
    Watcher second;
    client.SubscribeChildChanged("ConfigData/COMMON", second.Callback());
    ASSERT_TRUE(test::WaitFor([&] { return client.ConnectedWatches() == 1; }));
    ASSERT_EQ(peer.Request("POST", "/.control/drop-streams"), 200);
    ASSERT_TRUE(test::WaitFor([&] { return peer.Count("opened") >= 3 && client.ConnectedWatches() == 1; }));
    Barrier();
    ASSERT_TRUE(second.WaitForCount(1));
    EXPECT_EQ(peer.Count("opened"), 3) << "the cancelled watch is not opened again";
    EXPECT_EQ(watcher.Events(), std::vector<std::string>{"error"});
}

TEST_F(RestWatchTest, NothingArrivesAfterUnsubscribe) {
    client.Unsubscribe(subscription);
    ASSERT_TRUE(test::WaitFor([&] { return client.ConnectedWatches() == 0; }));
    // A watch opened afterwards hears the change; the first one, gone, does not.
    Watcher second;
    client.SubscribeChildChanged("ConfigData/COMMON", second.Callback());
    ASSERT_TRUE(test::WaitFor([&] { return client.ConnectedWatches() == 1; }));
    ASSERT_EQ(peer.Request("PUT", "/ConfigData/COMMON/CardShopOpen.json", "8"), 200);
    ASSERT_TRUE(second.WaitForCount(1));
    EXPECT_EQ(second.Events(), std::vector<std::string>{"CardShopOpen=8"});
    EXPECT_TRUE(watcher.Events().empty());
}

// What a hostile server (the address may be plain HTTP) can send down the stream: the client refuses what would
// exhaust it, logs it, and goes on reporting the changes it can take.
class RestHostileStreamTest : public RestWatchTest {
protected:
    void SetUp() override {
        _sink = engine::Log::AddSink(
            [this](engine::LogLevel level, std::string_view) { warnings += level == engine::LogLevel::Warning; });
        engine::Log::SetQuiet(true);
        RestWatchTest::SetUp();
    }
    void TearDown() override {
        engine::Log::RemoveSink(_sink);
        engine::Log::SetQuiet(false);
    }

    std::atomic<int> warnings{0};

private:
    int _sink = 0;
};

TEST_F(RestHostileStreamTest, AChangeWhosePathIsDeeperThanTheLimitIsLeftOut) {
    std::string deep = "/Deep";
    for (int i = 0; i < 20000; ++i) deep += "/a";
    Send("put", deep, "1");
    // The next events touch the child the deep one would have made (and the whole node): walking a copy 20,000
    // levels deep is what overflowed the stack.
    Send("put", "/Deep", "2");
    Send("patch", "/", R"({"Deep": 3, "CardShopOpen": 8})");
    const std::string barrier = Barrier();
    ASSERT_TRUE(watcher.WaitForCount(3));
    EXPECT_EQ(watcher.Events(), (std::vector<std::string>{"CardShopOpen=8", "Deep=3", barrier}))
        << "the deep change was never taken: \"Deep\" came with the put of 2";
    EXPECT_EQ(warnings.load(), 1);

    // At the limit itself a change is still taken.
    std::string limit = "/CardShopOpen";
    for (int i = 1; i < platform::DataSnapshot::MaxDepth; ++i) limit += "/b";
    Send("put", limit, "4");
    ASSERT_TRUE(watcher.WaitForCount(4));
    EXPECT_EQ(watcher.Events().back().rfind("CardShopOpen={\"b\":", 0), 0u) << watcher.Events().back();
}

TEST_F(RestHostileStreamTest, TheKeptCopyOfTheNodeStaysWithinTheReplyCap) {
    // Children of 16 KB each, by put and by patch: far more than the 256 KB cap of these tests.
    const std::string big = "\"" + std::string(16 * 1024, 'x') + "\"";
    for (int i = 0; i < 64; ++i) {
        if (i % 2 == 0) {
            Send("put", "/Big" + std::to_string(i), big);
        } else {
            Send("patch", "/", "{\"Big" + std::to_string(i) + "\": " + big + "}");
        }
    }
    // The first child was kept, so changing it is a change; the last was refused, so it is still an addition.
    Send("put", "/Big0", "1");
    Send("put", "/Big63", "1");
    const std::string barrier = Barrier();
    ASSERT_TRUE(watcher.WaitForCount(2));
    EXPECT_EQ(watcher.Events(), (std::vector<std::string>{"Big0=1", barrier}));
    EXPECT_GE(warnings.load(), 1);
    EXPECT_LE(warnings.load(), 8) << "refusals are logged sparingly";

    // Room made (a child removed, one made small) is room to take new children again.
    for (int i = 1; i < 8; ++i) Send("put", "/Big" + std::to_string(i), "null");
    Send("put", "/Fresh", big);
    Send("put", "/Fresh", "2");
    ASSERT_TRUE(watcher.WaitForCount(3));
    EXPECT_EQ(watcher.Events().back(), "Fresh=2");
}

// ---- The file source ----

class FileRealtimeDatabaseTest : public ::testing::Test {
protected:
    FileRealtimeDatabaseTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vellotide-rtdb-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir = pattern;
    }
    ~FileRealtimeDatabaseTest() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Reads complete before the call returns.
    static ReadResult Read(const std::string& file, const std::string& path = "ConfigData") {
        platform::FileRealtimeDatabase source(file);
        std::optional<ReadResult> result;
        source.GetValueAsync(path, [&](ReadResult r) { result = std::move(r); });
        EXPECT_TRUE(result.has_value());
        return result.value_or(ReadResult{});
    }

    std::filesystem::path dir;
};

TEST_F(FileRealtimeDatabaseTest, OnlyARegularFileWithinTheCapIsRead) {
    const std::string tree = (dir / "tree.json").string();
    std::ofstream(tree) << R"({"ConfigData": {"COMMON": {"BalloonCount": 4}}})";
    const ReadResult good = Read(tree);
    ASSERT_FALSE(good.faulted) << good.error;
    EXPECT_EQ(good.snapshot.Child("COMMON/BalloonCount").ValueText(), "4");

    // A named pipe with no writer would block the frame loop in open (and a writer could feed it for ever).
    const std::string pipe = (dir / "pipe").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string large = (dir / "large.json").string();
    {
        std::ofstream out(large, std::ios::binary);
        out << "{\"ConfigData\": \"" << std::string(platform::FileRealtimeDatabase::MaxFileBytes, 'x') << "\"}";
    }
    for (const std::string& path :
         {pipe, dir.string(), large, (dir / "missing.json").string(), std::string("/dev/zero")}) {
        const ReadResult refused = Read(path);
        EXPECT_TRUE(refused.faulted) << path;
        EXPECT_FALSE(refused.error.empty()) << path;
    }
    EXPECT_EQ(platform::FileRealtimeDatabase::MaxFileBytes, platform::RestOptions{}.maxReplyBytes)
        << "the same cap as a REST reply";
}

// ---- The fake's own promises ----

TEST(FakeRealtimeDatabaseTest, HeldReadsCompleteInOrderOnAnotherThread) {
    platform::FakeRealtimeDatabase fake;
    ASSERT_TRUE(fake.SetRoot(R"({"a": 1, "b": 2})"));
    fake.HoldReads(true);
    std::vector<std::string> order;
    const auto caller = std::this_thread::get_id();
    bool otherThread = true;
    for (const char* path : {"a", "b"}) {
        fake.GetValueAsync(path, [&, path](ReadResult r) {
            otherThread = otherThread && std::this_thread::get_id() != caller;
            order.push_back(std::string(path) + "=" + r.snapshot.ValueText().value_or("?"));
        });
    }
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(fake.CompletePending(), 2);
    EXPECT_EQ(order, (std::vector<std::string>{"a=1", "b=2"}));
    EXPECT_TRUE(otherThread);
}

}  // namespace
