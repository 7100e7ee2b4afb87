// Hostile configuration trees through the database snapshot and the readers of the remote records: nothing may
// crash or allocate without bound, every node that exists must give raw JSON that reads again, and the
// database's form must be stable (reading a node's raw JSON gives the same raw JSON).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "data/remote/RemoteConfigRecords.h"
#include "data/remote/WeekendEventRate.h"
#include "framework/serial/JsonRecord.h"
#include "platform/RealtimeDatabase.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto root = platform::DataSnapshot::FromJson("", text);
    if (!root) return 0;
    CheckNode(*root);
    for (const char* path : {"ConfigData", "ConfigData/AOS", "ConfigData/COMMON", "ConfigData/MailBox",
                             "ConfigData/AOS/GameCountFullBanner/1", "ConfigData/COMMON/Ribbon/0",
                             "ConfigData/COMMON/WEEKENDEVENTRATE", "0", "0/0", "a/b/c"}) {
        CheckNode(root->Child(path));
    }
    return 0;
}
