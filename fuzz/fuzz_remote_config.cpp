// Hostile configuration trees through the database snapshot and the readers of the remote records: nothing may
// crash or allocate without bound, every node that exists must give raw JSON that reads again, and the
// database's form must be stable (reading a node's raw JSON gives the same raw JSON).
//
// The same input is also a hostile change stream of the watch: as server-sent event text as it stands, and, when
// it is a JSON array of [event, data] pairs, as those events. Every change it delivers goes through the same
// checks and the reader of the weekend rate (what the game does with a change), and the kept copy of the node
// stays within its cap.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "data/remote/RemoteConfigRecords.h"
#include "data/remote/WeekendEventRate.h"
#include "framework/serial/JsonRecord.h"
#include "platform/database/ChangeStream.h"
#include "platform/database/RealtimeDatabase.h"

namespace {

void Require(bool ok) {
    if (!ok) std::abort();
}

template <class T>
void ReadAs(const std::string& raw) {
    const auto json = JsonRecord::Parse(raw);
    if (json) (void)JsonRecord::FromJson<T>(*json);
}

void CheckNode(const platform::DataSnapshot& node) {
    if (!node.Exists()) return;
    (void)node.ValueText();
    const auto raw = node.GetRawJsonValue();
    Require(raw.has_value());
    const auto again = platform::DataSnapshot::FromJson(node.Key(), *raw);
    Require(again.has_value());
    Require(again->GetRawJsonValue() == raw);

    ReadAs<std::vector<int>>(*raw);
    ReadAs<std::vector<MailBox>>(*raw);
    ReadAs<std::vector<RESTAURANT_CONFIG>>(*raw);
    ReadAs<std::vector<std::vector<CRibbonData>>>(*raw);
    ReadAs<DBLuckySetting>(*raw);
    (void)WeekendEventRate::FromRemoteJson(*raw);
}

// Small, so that the fuzzer reaches the cap of the kept copy.
constexpr size_t kStreamCap = 64 * 1024;

void CheckChange(const platform::ChildEvent& change) {
    if (!change.error.empty()) return;
    Require(change.snapshot.Exists());
    CheckNode(change.snapshot);
}

void FeedStream(std::string_view text) {
    platform::ChangeStream stream("ConfigData/COMMON", kStreamCap);
    const auto deliver = [](platform::ChildEvent change) { CheckChange(change); };
    // In two pieces split in the middle (an event may span reads), then once more on a new connection.
    const size_t half = text.size() / 2;
    if (stream.Feed(text.substr(0, half), deliver)) (void)stream.Feed(text.substr(half), deliver);
    Require(stream.KeptBytes() <= kStreamCap);
    stream.Reconnecting();
    (void)stream.Feed(text, deliver);
    Require(stream.KeptBytes() <= kStreamCap);
}

// [["put", {"path": "/a", "data": 1}], ["patch", {...}], ...] as event text.
void FeedEventList(const platform::DataSnapshot& root) {
    const auto raw = root.GetRawJsonValue();
    const auto list = raw ? JsonRecord::Parse(*raw) : std::nullopt;
    if (!list || !list->is_array()) return;
    std::string events;
    for (const JsonValue& pair : *list) {
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string()) continue;
        events += "event: " + pair[0].get<std::string>() + "\ndata: " + JsonRecord::Dump(pair[1]) + "\n\n";
    }
    FeedStream(events);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    FeedStream(text);
    const auto root = platform::DataSnapshot::FromJson("", text);
    if (!root) return 0;
    CheckNode(*root);
    FeedEventList(*root);
    for (const char* path : {"ConfigData", "ConfigData/AOS", "ConfigData/COMMON", "ConfigData/MailBox",
                             "ConfigData/AOS/GameCountFullBanner/1", "ConfigData/COMMON/Ribbon/0",
                             "ConfigData/COMMON/WEEKENDEVENTRATE", "0", "0/0", "a/b/c"}) {
        CheckNode(root->Child(path));
    }
    return 0;
}
