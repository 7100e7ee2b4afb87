#pragma once
// The parsed values behind DataSnapshot, shared by the database clients of this folder. It brings in
// nlohmann/json: include it only in this folder's .cpp files.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/database/RealtimeDatabase.h"

namespace platform {

using Json = nlohmann::json;

struct DataSnapshot::Tree {
    Json root;
};

struct SnapshotAccess {
    // The node `key` holding the value, put into the database's form first (see DataSnapshot).
    static DataSnapshot Make(std::string key, Json value);
};

namespace json_tree {

// Strict JSON, at most DataSnapshot::MaxDepth nested arrays and objects; std::nullopt for anything else.
std::optional<Json> Parse(std::string_view text);
// Nulls dropped from objects, objects of array indexes that fill more than half their range turned into arrays.
Json Normalise(Json value);
// Levels of nested arrays and objects: 0 for a scalar, 1 for [1], 2 for {"a": [1]}. Recursive: for values whose
// depth is already bounded (parsed by Parse, or built from such values within that limit).
size_t Depth(const Json& value);
// About what the value costs as compact text (escapes counted as one byte); an array element counts as a member
// named by its index, so a child costs the same whether its parent is an array or an object. Recursive, as Depth.
size_t TextBytes(const Json& value);
// A member of an object: its key and value.
size_t MemberBytes(std::string_view key, const Json& value);
// The canonical array index of a key ("0", "17"; not "01", "-1" or "1e2").
std::optional<size_t> ArrayIndex(std::string_view key);

}  // namespace json_tree

}  // namespace platform
