#pragma once
// The codecs of maps, included by JsonRecord.h after the codecs of the standard types; include that, not this.
// A map is an object whose member names are its keys' texts; its values are written and read by their codecs.
#include <map>
#include <string>
#include <unordered_map>

#include "framework/serial/JsonRecord.h"

// Map keys as object member names: text as it stands, integers (and enums) as decimal text.
template <class K, class Enable = void>
struct JsonKey;

template <>
struct JsonKey<std::string> {
    static std::string Write(const std::string& key) { return key; }
    static void WriteText(const std::string& key, std::string& out) { json_detail::AppendString(key, out); }
    static bool Read(const std::string& text, std::string& key) {
        key = text;
        return true;
    }
};

template <class I>
struct JsonKey<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
    static std::string Write(I key) { return std::to_string(key); }
    static void WriteText(I key, std::string& out) {
        out.push_back('"');
        json_detail::AppendInteger(key, out);
        out.push_back('"');
    }
    // The whole text must be a decimal number in range ("3", "-1"); anything else fails the read.
    static bool Read(const std::string& text, I& key) {
        const char* end = text.data() + text.size();
        const auto [ptr, ec] = std::from_chars(text.data(), end, key);
        return ec == std::errc() && ptr == end && !text.empty();
    }
};

template <class E>
struct JsonKey<E, std::enable_if_t<std::is_enum_v<E>>> {
    using Underlying = std::underlying_type_t<E>;
    static std::string Write(E key) { return JsonKey<Underlying>::Write(static_cast<Underlying>(key)); }
    static void WriteText(E key, std::string& out) {
        JsonKey<Underlying>::WriteText(static_cast<Underlying>(key), out);
    }
    static bool Read(const std::string& text, E& key) {
        Underlying number{};
        if (!JsonKey<Underlying>::Read(text, number)) return false;
        key = static_cast<E>(number);
        return true;
    }
};

template <class K, class V, class C, class A>
struct JsonCodec<std::map<K, V, C, A>> {
    static void Write(const std::map<K, V, C, A>& map, JsonValue& out) { json_detail::WriteMap(map, out); }
    static void WriteText(const std::map<K, V, C, A>& map, std::string& out) { json_detail::WriteMapText(map, out); }
    static bool Read(const JsonValue& in, std::map<K, V, C, A>& map) { return json_detail::ReadMap(in, map); }
};

template <class K, class V, class H, class E, class A>
struct JsonCodec<std::unordered_map<K, V, H, E, A>> {
    static void Write(const std::unordered_map<K, V, H, E, A>& map, JsonValue& out) { json_detail::WriteMap(map, out); }
    static void WriteText(const std::unordered_map<K, V, H, E, A>& map, std::string& out) {
        json_detail::WriteMapText(map, out);
    }
    static bool Read(const JsonValue& in, std::unordered_map<K, V, H, E, A>& map) {
        return json_detail::ReadMap(in, map);
    }
};

template <class K, class V>
struct JsonCodec<OrderedMap<K, V>> {
    static void Write(const OrderedMap<K, V>& map, JsonValue& out) { json_detail::WriteMap(map, out); }
    static void WriteText(const OrderedMap<K, V>& map, std::string& out) { json_detail::WriteMapText(map, out); }
    static bool Read(const JsonValue& in, OrderedMap<K, V>& map) { return json_detail::ReadMap(in, map); }
};

namespace json_detail {

template <class Map>
void WriteMap(const Map& map, JsonValue& out) {
    using K = std::remove_cvref_t<typename Map::key_type>;
    using V = typename Map::mapped_type;
    out = JsonValue::object();
    auto& entries = static_cast<JsonValue::object_t::Container&>(out.get_ref<JsonValue::object_t&>());
    entries.reserve(map.size());
    for (const auto& [key, value] : map) {
        // Distinct keys give distinct texts, so no member needs the by-key search.
        entries.emplace_back(JsonKey<K>::Write(key), nullptr);
        JsonCodec<V>::Write(value, entries.back().second);
    }
}

template <class Map>
void WriteMapText(const Map& map, std::string& out) {
    using K = std::remove_cvref_t<typename Map::key_type>;
    using V = typename Map::mapped_type;
    out.push_back('{');
    bool first = true;
    for (const auto& [key, value] : map) {
        if (!first) out.push_back(',');
        first = false;
        if constexpr (requires(const K& k, std::string& s) { JsonKey<K>::WriteText(k, s); }) {
            JsonKey<K>::WriteText(key, out);
        } else {
            AppendString(JsonKey<K>::Write(key), out);
        }
        out.push_back(':');
        WriteText<V>(value, out);
    }
    out.push_back('}');
}

// The map is replaced by the text's entries, in the text's order (a repeated key keeps its last value).
template <class Map>
bool ReadMap(const JsonValue& in, Map& map) {
    using K = std::remove_cvref_t<typename Map::key_type>;
    using V = typename Map::mapped_type;
    if (!in.is_object()) return false;
    Map read;
    for (const auto& [text, element] : in.get_ref<const JsonValue::object_t&>()) {
        K key{};
        V value{};
        if (!JsonKey<K>::Read(text, key) || !JsonCodec<V>::Read(element, value)) return false;
        read.insert_or_assign(std::move(key), std::move(value));
    }
    map = std::move(read);
    return true;
}

}  // namespace json_detail
