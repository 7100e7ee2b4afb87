/*
 * Turns JSON text into immutable snapshots, finds nodes in them by path, and chooses the client
 * the game reads from. FromJson goes through Parse, which bounds the nesting, and then Make, which
 * normalises the tree once; a snapshot that exists is a pointer into that tree plus a share in its
 * ownership. The depth and size measures and Normalise are recursive, so they lean on the bound
 * set at parsing. Current takes its client from one process-wide slot, which is given FromSettings
 * as the way to make one.
 */
#include "platform/database/RealtimeDatabase.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <mutex>
#include <vector>

#include "engine/system/JsonDepth.h"
#include "engine/system/Log.h"
#include "engine/system/Settings.h"
#include "platform/ServiceSlot.h"
#include "platform/database/JsonTree.h"
#include "platform/database/LocalRealtimeDatabase.h"
#include "platform/database/RestRealtimeDatabase.h"

namespace platform {

namespace {

// One step down the tree. A null element, such as a gap in an array, counts as absent just like a
// missing key, and a scalar has no children.
const Json* ChildOf(const Json& node, std::string_view key) {
    if (node.is_object()) {
        const auto it = node.find(key);
        return it == node.end() || it->is_null() ? nullptr : &*it;
    }
    if (node.is_array()) {
        const auto index = json_tree::ArrayIndex(key);
        if (!index || *index >= node.size()) return nullptr;
        const Json& element = node[*index];
        return element.is_null() ? nullptr : &element;
    }
    return nullptr;
}

std::string NumberText(double value) {
    // Whole numbers print without a fraction or exponent, 3.0 as "3". The bound keeps the cast
    // within long long; a larger whole number such as 1e300 takes the to_chars way below, as 0.85
    // does.
    if (std::trunc(value) == value && std::fabs(value) < 0x1p63) {
        return std::to_string(static_cast<long long>(value));
    }
    char text[64];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : std::string();
}

detail::SharedServiceSlot<RealtimeDatabase>& Slot() {
    static detail::SharedServiceSlot<RealtimeDatabase> slot;
    return slot;
}

}  // namespace

namespace json_tree {

std::optional<Json> Parse(std::string_view text) {
    // The depth is checked on the text, before a tree exists, so neither the parser's result nor
    // the recursive walks over it can go deeper than MaxDepth.
    if (!engine::JsonNestsWithin(text, DataSnapshot::MaxDepth)) return std::nullopt;
    // With exceptions turned off, a syntax error gives a discarded value instead of a throw.
    Json value = Json::parse(text, nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

std::optional<size_t> ArrayIndex(std::string_view key) {
    // Nine digits at most keeps the index under 1000000000, which fits a size_t of 32 bits too.
    if (key.empty() || key.size() > 9 || (key.size() > 1 && key.front() == '0')) return std::nullopt;
    size_t index = 0;
    const auto [ptr, ec] = std::from_chars(key.data(), key.data() + key.size(), index);
    // The whole key must be used up: from_chars stops at the "e" of "1e2" and would otherwise
    // answer 1.
    if (ec != std::errc() || ptr != key.data() + key.size()) return std::nullopt;
    return index;
}

size_t Depth(const Json& value) {
    if (!value.is_structured()) return 0;
    size_t deepest = 0;
    for (const Json& element : value) deepest = std::max(deepest, Depth(element));
    return deepest + 1;
}

size_t TextBytes(const Json& value) {
    switch (value.type()) {
        case Json::value_t::object: {
            size_t bytes = 2;
            for (const auto& [key, member] : value.items()) bytes += MemberBytes(key, member);
            return bytes;
        }
        case Json::value_t::array: {
            size_t bytes = 2;
            for (size_t i = 0; i < value.size(); ++i) {
                // A null element costs its four letters and a comma; it gets no index name,
                // because as an object member it would be absent.
                bytes += value[i].is_null() ? 5 : MemberBytes(std::to_string(i), value[i]);
            }
            return bytes;
        }
        case Json::value_t::string:
            return value.get_ref<const Json::string_t&>().size() + 2;
        case Json::value_t::boolean:
            return 5;
        case Json::value_t::null:
            return 4;
        default:
            return 24;  // a number at its longest
    }
}

// The 4 is for two quotes, a colon and a comma. So {"a": true} counts 2 for the braces and 1 + 4 +
// 5 for the member, 12 in all; the last member's comma is counted as well.
size_t MemberBytes(std::string_view key, const Json& value) {
    return key.size() + 4 + TextBytes(value);
}

// Works from the leaves up, so a child has its final form before its parent is judged. Nulls
// inside a real array stay, since dropping them would shift the later indexes.
Json Normalise(Json value) {
    if (value.is_array()) {
        for (Json& element : value) element = Normalise(std::move(element));
        return value;
    }
    if (!value.is_object()) return value;

    Json members = Json::object();
    bool allIndexes = true;
    size_t largest = 0;
    for (auto& [key, member] : value.items()) {
        if (member.is_null()) continue;
        Json normalised = Normalise(std::move(member));
        if (normalised.is_null()) continue;
        const auto index = ArrayIndex(key);
        if (index) {
            largest = std::max(largest, *index);
        } else {
            allIndexes = false;
        }
        members[key] = std::move(normalised);
    }
    // Keys 0, 1 and 3 give 3 * 2 = 6 against 3 + 1 = 4, so they become an array of four with a
    // null at 2. Keys 0 and 3 give 4 against 4, exactly half, and stay an object. The test also
    // keeps the array shorter than twice the member count, so one huge index cannot force a huge
    // allocation.
    if (!allIndexes || members.empty() || members.size() * 2 <= largest + 1) return members;
    Json array = Json::array();
    array.get_ref<Json::array_t&>().resize(largest + 1);
    for (auto& [key, member] : members.items()) array[*ArrayIndex(key)] = std::move(member);
    return array;
}

}  // namespace json_tree

DataSnapshot SnapshotAccess::Make(std::string key, Json value) {
    auto tree = std::make_shared<DataSnapshot::Tree>();
    tree->root = json_tree::Normalise(std::move(value));
    // The address is taken after normalising, inside the shared tree, and moving the shared_ptr
    // does not move the tree. A null root becomes a node that does not exist.
    const Json* node = tree->root.is_null() ? nullptr : &tree->root;
    return DataSnapshot(std::move(tree), node, std::move(key));
}

std::optional<DataSnapshot> DataSnapshot::FromJson(std::string key, std::string_view json) {
    auto value = json_tree::Parse(json);
    if (!value) return std::nullopt;
    return SnapshotAccess::Make(std::move(key), std::move(*value));
}

DataSnapshot DataSnapshot::Child(std::string_view path) const {
    const Json* node = static_cast<const Json*>(_node);
    std::string key = _key;
    while (node && !path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Empty segments are skipped, so "/a//b/" reads as "a/b", and an empty path gives this
        // same node with its own key.
        if (segment.empty()) continue;
        node = ChildOf(*node, segment);
        key = std::string(segment);
    }
    if (!node) return DataSnapshot();
    return DataSnapshot(_tree, node, std::move(key));
}

bool DataSnapshot::HasChildren() const {
    const Json* node = static_cast<const Json*>(_node);
    return node && node->is_structured() && !node->empty();
}

std::optional<std::string> DataSnapshot::ValueText() const {
    const Json* node = static_cast<const Json*>(_node);
    if (!node) return std::nullopt;
    switch (node->type()) {
        case Json::value_t::string:
            return node->get_ref<const Json::string_t&>();
        case Json::value_t::boolean:
            return std::string(node->get<bool>() ? "true" : "false");
        case Json::value_t::number_integer:
            return std::to_string(node->get<Json::number_integer_t>());
        // The parser stores non-negative integers as unsigned, so values above the signed 64-bit
        // range still print in full.
        case Json::value_t::number_unsigned:
            return std::to_string(node->get<Json::number_unsigned_t>());
        case Json::value_t::number_float:
            return NumberText(node->get<double>());
        default:
            return std::nullopt;
    }
}

std::optional<std::string> DataSnapshot::GetRawJsonValue() const {
    const Json* node = static_cast<const Json*>(_node);
    if (!node) return std::nullopt;
    // Invalid UTF-8 in a string is replaced in the output; the default handler would throw.
    return node->dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::shared_ptr<RealtimeDatabase> RealtimeDatabase::Current() {
    return Slot().Get(FromSettings);
}

void RealtimeDatabase::SetCurrent(std::shared_ptr<RealtimeDatabase> client) {
    Slot().Set(std::move(client));
}

std::shared_ptr<RealtimeDatabase> RealtimeDatabase::FromSettings() {
    const std::string kind = engine::Settings::GetString("services.realtimeDatabase", "offline");
    if (kind == "file") {
        return std::make_shared<FileRealtimeDatabase>(engine::Settings::GetString("services.realtimeDatabaseFile"));
    }
    if (kind == "rest") return std::make_shared<RestRealtimeDatabase>(RestOptions::FromSettings());
    if (kind != "offline") {
        engine::Log::Warning("realtime database: unknown choice \"" + kind + "\"; working offline");
    }
    return std::make_shared<OfflineRealtimeDatabase>();
}

}  // namespace platform
