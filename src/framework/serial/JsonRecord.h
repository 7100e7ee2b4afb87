#pragma once
// The schema side of JsonHelper: include this only in the .cpp files that define records (VT_JSON_FIELDS) or
// that work on JSON values directly (remote configuration, game-server replies). It brings in nlohmann/json.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/OrderedMap.h"
#include "framework/serial/JsonHelper.h"
#include "framework/serial/JsonText.h"

// Objects keep their members in order: records are written in declared order and maps in their own order.
using JsonValue = nlohmann::ordered_json;

// How one C++ type is written to and read from a JSON value. Specialise it for a value type of your own:
//   template <> struct JsonCodec<Dimension> {
//       static void Write(const Dimension& v, JsonValue& out);
//       static bool Read(const JsonValue& in, Dimension& v);   // false: wrong type, the whole read fails
//   };
// A codec may also declare `static void WriteText(const T& v, std::string& out)`, which appends exactly the text
// that JsonRecord::Dump would give for the value Write makes; the text writer then skips the JSON value. Codecs
// without it are written through a JSON value. Likewise, for readers that walk the text (the game-data tables) and
// so need no JSON value, a codec of a scalar may declare `static bool ReadScalar(const JsonScalar& in, T& v)`, and
// any codec `static bool ReadText(JsonText& in, int depth, T& v, bool& fits)`: each reads as Read reads the JSON
// value, ReadText the value at the cursor, false on malformed text and `fits` cleared (v then unspecified) where
// Read would fail.
// Read fills v starting from its current value. A codec whose type can hold "nothing" declares
// `static constexpr bool Nullable = true;` and then receives nulls; other types never see a null member
// (it is skipped, the member keeps its value), while a null inside a list or map reaches Read and should fail.
template <class T, class Enable = void>
struct JsonCodec;

template <class T>
constexpr bool JsonNullable = requires {
    requires JsonCodec<T>::Nullable;
};

template <class T>
concept JsonScalarReadable = requires(const JsonScalar& in, T& value) {
    { JsonCodec<T>::ReadScalar(in, value) } -> std::same_as<bool>;
};
template <class T>
concept JsonTextReadable = JsonScalarReadable<T> || requires(JsonText& in, T& value, bool& fits) {
    { JsonCodec<T>::ReadText(in, 0, value, fits) } -> std::same_as<bool>;
};

// One declared member of a record: its key and how to write and read it on a record given as void*.
struct JsonField {
    std::string key;
    void (*write)(const void* record, JsonValue& out);
    bool (*read)(const JsonValue& in, void* record);  // nullptr for read-only properties: written, never read
    // Appends the member's text, the same as dumping what write makes; nullptr writes through write.
    void (*writeText)(const void* record, std::string& out) = nullptr;
    // Reads the member straight from the text as read would from its value (see ReadText above); nullptr reads
    // through read.
    bool (*readText)(JsonText& in, int depth, void* record, bool& fits) = nullptr;
};

class JsonSchema {
public:
    // Two members with one key are a programming error; it stops the program when the schema is first built.
    JsonSchema(const char* typeName, std::initializer_list<JsonField> fields);
    JsonSchema(const JsonSchema&) = delete;
    JsonSchema& operator=(const JsonSchema&) = delete;

    const char* TypeName() const { return _typeName; }
    const std::vector<JsonField>& Fields() const { return _fields; }
    const JsonField* Find(std::string_view key) const;

    // out becomes an object with every member in declared order.
    void Write(const void* record, JsonValue& out) const;
    // Appends the compact text of that object, byte for byte what dumping it gives, without building it.
    void WriteText(const void* record, std::string& out) const;
    // in must be an object; its known keys are read in the text's order, unknown keys skipped.
    bool Read(const JsonValue& in, void* record) const;

private:
    const char* _typeName;
    std::vector<JsonField> _fields;
    std::vector<std::pair<std::string_view, std::size_t>> _byKey;  // sorted by key
    std::vector<std::string> _keyTexts;                            // "key": of each field, escaped, in order
};

// JSON values of any type that has a codec (records, lists, maps, numbers...), for code that talks JSON itself.
class JsonRecord {
public:
    template <class T>
    static JsonValue ToJson(const T& value) {
        JsonValue out;
        JsonCodec<T>::Write(value, out);
        return out;
    }

    // A new T (constructor values first) filled from the value, or std::nullopt on a type mismatch.
    template <class T>
    static std::optional<T> FromJson(const JsonValue& json) {
        std::optional<T> value(std::in_place);
        if (!JsonCodec<T>::Read(json, *value)) return std::nullopt;
        return value;
    }
    template <class T>
    static std::optional<T> FromJson(const nlohmann::json& json) {
        return FromJson<T>(JsonValue(json));
    }

    // Fills target from the value; on failure target is left exactly as it was.
    template <class T>
    static bool ReadInto(const JsonValue& json, T& target) {
        T copy = target;
        if (!JsonCodec<T>::Read(json, copy)) return false;
        target = std::move(copy);
        return true;
    }
    template <class T>
    static bool ReadInto(const nlohmann::json& json, T& target) {
        return ReadInto(JsonValue(json), target);
    }

    // The parser JsonHelper uses: strict JSON (comments allowed), at most MaxDepth nested arrays and objects,
    // a repeated key keeps its first place and its last value. std::nullopt for anything else.
    static constexpr int MaxDepth = JsonText::MaxDepth;
    static std::optional<JsonValue> Parse(std::string_view text);
    // Compact text; bytes that are not UTF-8 in strings are written as U+FFFD instead of failing.
    static std::string Dump(const JsonValue& value);
};

namespace json_detail {

// A repeated key of an object keeps its first place and takes the last value, as a by-key insert would have done.
// Readers that append members in text order call it once an object is closed.
void MergeRepeatedKeys(JsonValue& object);

// ---- Text as JsonRecord::Dump writes it, appended to a buffer ----

// Any value, through the serializer of JsonRecord::Dump.
void AppendDump(const JsonValue& value, std::string& out);
// A quoted, escaped string; bytes that are not UTF-8 become U+FFFD.
void AppendString(std::string_view text, std::string& out);
// NaN and the infinities as their strings, other values as the shortest number that reads back.
void AppendFloating(double value, bool isFloat, std::string& out);

template <class I>
void AppendInteger(I value, std::string& out) {
    char text[24];
    const auto written = std::to_chars(text, text + sizeof text, value);
    out.append(text, written.ptr);
}

// The codec's own text when it has one, else the dump of the value its Write makes.
template <class T>
void WriteText(const T& value, std::string& out) {
    if constexpr (requires { JsonCodec<T>::WriteText(value, out); }) {
        JsonCodec<T>::WriteText(value, out);
    } else {
        JsonValue json;
        JsonCodec<T>::Write(value, json);
        AppendDump(json, out);
    }
}

// Appends a member without the by-key search of ordered_json (the caller knows the key is new).
inline JsonValue& AppendMember(JsonValue& object, std::string key) {
    auto& entries = static_cast<JsonValue::object_t::Container&>(object.get_ref<JsonValue::object_t&>());
    entries.emplace_back(std::move(key), nullptr);
    return entries.back().second;
}

// A member's value: null on a member that cannot be empty reads as if the key were absent.
template <class T>
bool ReadMember(const JsonValue& in, T& value) {
    if constexpr (!JsonNullable<T>) {
        if (in.is_null()) return true;
    }
    return JsonCodec<T>::Read(in, value);
}

template <class Self, auto Member>
void WriteField(const void* record, JsonValue& out) {
    const auto& value = static_cast<const Self*>(record)->*Member;
    JsonCodec<std::remove_cvref_t<decltype(value)>>::Write(value, out);
}

template <class Self, auto Member>
void WriteFieldText(const void* record, std::string& out) {
    const auto& value = static_cast<const Self*>(record)->*Member;
    WriteText<std::remove_cvref_t<decltype(value)>>(value, out);
}

template <class Self, auto Member>
bool ReadField(const JsonValue& in, void* record) {
    return ReadMember(in, static_cast<Self*>(record)->*Member);
}

template <class T>
bool ReadText(JsonText& in, int depth, T& value, bool& fits);

// As ReadMember, from the text: null on a member that cannot be empty is passed over.
template <class Self, auto Member>
bool ReadFieldText(JsonText& in, int depth, void* record, bool& fits) {
    auto& value = static_cast<Self*>(record)->*Member;
    using T = std::remove_cvref_t<decltype(value)>;
    if constexpr (!JsonNullable<T>) {
        if (in.Peek() == 'n') {
            JsonScalar null;
            return in.Scalar(null);
        }
    }
    return ReadText(in, depth, value, fits);
}

template <class Self, auto Getter>
void WriteGetter(const void* record, JsonValue& out) {
    const Self& self = *static_cast<const Self*>(record);
    JsonCodec<std::remove_cvref_t<decltype((self.*Getter)())>>::Write((self.*Getter)(), out);
}

template <class Self, auto Getter>
void WriteGetterText(const void* record, std::string& out) {
    const Self& self = *static_cast<const Self*>(record);
    WriteText<std::remove_cvref_t<decltype((self.*Getter)())>>((self.*Getter)(), out);
}

template <class Self, auto Getter, auto Setter>
bool ReadProperty(const JsonValue& in, void* record) {
    Self& self = *static_cast<Self*>(record);
    std::remove_cvref_t<decltype((self.*Getter)())> value = (self.*Getter)();
    if (!ReadMember(in, value)) return false;
    (self.*Setter)(std::move(value));
    return true;
}

// A number, boolean, string or null of a JSON value as a scalar (a string's text a view of the value's); false
// for arrays and objects.
bool ScalarOf(const JsonValue& in, JsonScalar& out);

template <class I>
bool ReadInteger(const JsonValue& in, I& out) {
    JsonScalar scalar;
    return ScalarOf(in, scalar) && IntegerFrom(scalar, out);
}

// A value read straight from the text by its codec's ReadScalar or ReadText: for a scalar, an array or an object
// has the wrong type and is passed over.
template <class T>
bool ReadText(JsonText& in, int depth, T& value, bool& fits) {
    if constexpr (JsonScalarReadable<T>) {
        const char next = in.Peek();
        if (next == '[' || next == '{') {
            fits = false;
            return in.Skip(depth);
        }
        JsonScalar scalar;
        if (!in.Scalar(scalar)) return false;
        if (!JsonCodec<T>::ReadScalar(scalar, value)) fits = false;
        return true;
    } else {
        return JsonCodec<T>::ReadText(in, depth, value, fits);
    }
}

// The double whose shortest text is the float's shortest text, so that "0.1f" is written as 0.1.
double ShortestFloat(float value);
bool ReadFloat(const JsonValue& in, float& out);
bool ReadDouble(const JsonValue& in, double& out);
void WriteFloating(double value, bool isFloat, JsonValue& out);

template <class Map>
void WriteMap(const Map& map, JsonValue& out);
template <class Map>
void WriteMapText(const Map& map, std::string& out);
template <class Map>
bool ReadMap(const JsonValue& in, Map& map);

}  // namespace json_detail

// ---- Codecs of the standard types ----

template <>
struct JsonCodec<bool> {
    static void Write(bool value, JsonValue& out) { out = value; }
    static void WriteText(bool value, std::string& out) { value ? out.append("true", 4) : out.append("false", 5); }
    static bool Read(const JsonValue& in, bool& value) {
        if (!in.is_boolean()) return false;
        value = in.get_ref<const JsonValue::boolean_t&>();
        return true;
    }
    static bool ReadScalar(const JsonScalar& in, bool& value) {
        if (in.type != JsonScalar::Type::Boolean) return false;
        value = in.boolean;
        return true;
    }
};

template <class I>
struct JsonCodec<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
    static void Write(I value, JsonValue& out) {
        if constexpr (std::is_signed_v<I>) {
            out = static_cast<JsonValue::number_integer_t>(value);
        } else {
            out = static_cast<JsonValue::number_unsigned_t>(value);
        }
    }
    static void WriteText(I value, std::string& out) { json_detail::AppendInteger(value, out); }
    static bool Read(const JsonValue& in, I& value) { return json_detail::ReadInteger(in, value); }
    static bool ReadScalar(const JsonScalar& in, I& value) { return json_detail::IntegerFrom(in, value); }
};

template <>
struct JsonCodec<float> {
    static void Write(float value, JsonValue& out) { json_detail::WriteFloating(value, true, out); }
    static void WriteText(float value, std::string& out) { json_detail::AppendFloating(value, true, out); }
    static bool Read(const JsonValue& in, float& value) { return json_detail::ReadFloat(in, value); }
    static bool ReadScalar(const JsonScalar& in, float& value) { return json_detail::FloatFrom(in, value); }
};

template <>
struct JsonCodec<double> {
    static void Write(double value, JsonValue& out) { json_detail::WriteFloating(value, false, out); }
    static void WriteText(double value, std::string& out) { json_detail::AppendFloating(value, false, out); }
    static bool Read(const JsonValue& in, double& value) { return json_detail::ReadDouble(in, value); }
    static bool ReadScalar(const JsonScalar& in, double& value) { return json_detail::DoubleFrom(in, value); }
};

template <>
struct JsonCodec<std::string> {
    static void Write(const std::string& value, JsonValue& out) { out = value; }
    static void WriteText(const std::string& value, std::string& out) { json_detail::AppendString(value, out); }
    static bool Read(const JsonValue& in, std::string& value) {
        if (!in.is_string()) return false;
        value = in.get_ref<const JsonValue::string_t&>();
        return true;
    }
    // The text is copied once, from where it lies in the source into the member.
    static bool ReadScalar(const JsonScalar& in, std::string& value) {
        if (in.type != JsonScalar::Type::String) return false;
        value.assign(in.text);
        return true;
    }
};

// Enums are stored as their number.
template <class E>
struct JsonCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    using Underlying = std::underlying_type_t<E>;
    static void Write(E value, JsonValue& out) { JsonCodec<Underlying>::Write(static_cast<Underlying>(value), out); }
    static void WriteText(E value, std::string& out) {
        JsonCodec<Underlying>::WriteText(static_cast<Underlying>(value), out);
    }
    static bool Read(const JsonValue& in, E& value) {
        Underlying number{};
        if (!json_detail::ReadInteger(in, number)) return false;
        value = static_cast<E>(number);
        return true;
    }
    static bool ReadScalar(const JsonScalar& in, E& value) {
        Underlying number{};
        if (!json_detail::IntegerFrom(in, number)) return false;
        value = static_cast<E>(number);
        return true;
    }
};

// A JSON value kept as it is (raw configuration nodes).
template <>
struct JsonCodec<JsonValue> {
    static constexpr bool Nullable = true;
    static void Write(const JsonValue& value, JsonValue& out) { out = value; }
    static void WriteText(const JsonValue& value, std::string& out) { json_detail::AppendDump(value, out); }
    static bool Read(const JsonValue& in, JsonValue& value) {
        value = in;
        return true;
    }
};

template <class T>
requires JsonRecordType<T>
struct JsonCodec<T, void> {
    static void Write(const T& value, JsonValue& out) { JsonRecordAccess::Schema<T>().Write(&value, out); }
    static void WriteText(const T& value, std::string& out) { JsonRecordAccess::Schema<T>().WriteText(&value, out); }
    static bool Read(const JsonValue& in, T& value) { return JsonRecordAccess::Schema<T>().Read(in, &value); }
};

template <class T, class A>
struct JsonCodec<std::vector<T, A>> {
    static void Write(const std::vector<T, A>& list, JsonValue& out) {
        out = JsonValue::array();
        auto& array = out.get_ref<JsonValue::array_t&>();
        array.reserve(list.size());
        for (const auto& element : list) {
            array.emplace_back();
            JsonCodec<T>::Write(element, array.back());
        }
    }
    static void WriteText(const std::vector<T, A>& list, std::string& out) {
        out.push_back('[');
        bool first = true;
        for (const auto& element : list) {
            if (!first) out.push_back(',');
            first = false;
            json_detail::WriteText<T>(element, out);
        }
        out.push_back(']');
    }
    // The list is replaced by the text's elements; each starts from T's constructor values.
    static bool Read(const JsonValue& in, std::vector<T, A>& list) {
        if (!in.is_array()) return false;
        std::vector<T, A> read;
        read.reserve(in.size());
        for (const auto& element : in.get_ref<const JsonValue::array_t&>()) {
            T value{};
            if (!JsonCodec<T>::Read(element, value)) return false;
            read.push_back(std::move(value));
        }
        list = std::move(read);
        return true;
    }
    static bool ReadText(JsonText& in, int depth, std::vector<T, A>& list, bool& fits) requires JsonTextReadable<T> {
        if (in.Peek() != '[') {
            fits = false;
            return in.Skip(depth);
        }
        if (++depth > JsonText::MaxDepth) return in.Fail();
        in.Take('[');
        // Lists of one member have much the same length from row to row: the last one's (up to a bound, so that
        // one long list in a text does not size every list after it) saves the regrowth.
        thread_local std::size_t lastCount = 0;
        std::vector<T, A> read;
        read.reserve(std::min<std::size_t>(lastCount, 64));
        if (!in.Take(']')) {
            do {
                if (!json_detail::ReadText(in, depth, read.emplace_back(), fits)) return false;
            } while (in.Take(','));
            if (!in.Take(']')) return in.Fail();
        }
        lastCount = read.size();
        list = std::move(read);
        return true;
    }
};

// A fixed-size array reads only from a JSON array of exactly its length.
template <class T, std::size_t N>
struct JsonCodec<std::array<T, N>> {
    static void Write(const std::array<T, N>& items, JsonValue& out) {
        out = JsonValue::array();
        auto& array = out.get_ref<JsonValue::array_t&>();
        array.reserve(N);
        for (const auto& element : items) {
            array.emplace_back();
            JsonCodec<T>::Write(element, array.back());
        }
    }
    static void WriteText(const std::array<T, N>& items, std::string& out) {
        out.push_back('[');
        for (std::size_t i = 0; i < N; ++i) {
            if (i > 0) out.push_back(',');
            json_detail::WriteText<T>(items[i], out);
        }
        out.push_back(']');
    }
    static bool Read(const JsonValue& in, std::array<T, N>& items) {
        if (!in.is_array() || in.size() != N) return false;
        std::array<T, N> read{};
        const auto& array = in.get_ref<const JsonValue::array_t&>();
        for (std::size_t i = 0; i < N; ++i) {
            if (!JsonCodec<T>::Read(array[i], read[i])) return false;
        }
        items = std::move(read);
        return true;
    }
};

template <class T>
struct JsonCodec<std::optional<T>> {
    static constexpr bool Nullable = true;
    static void Write(const std::optional<T>& value, JsonValue& out) {
        if (value) {
            JsonCodec<T>::Write(*value, out);
        } else {
            out = nullptr;
        }
    }
    static void WriteText(const std::optional<T>& value, std::string& out) {
        if (value) {
            json_detail::WriteText<T>(*value, out);
        } else {
            out.append("null", 4);
        }
    }
    static bool Read(const JsonValue& in, std::optional<T>& value) {
        if (in.is_null()) {
            value.reset();
            return true;
        }
        if (!value) value.emplace();
        return JsonCodec<T>::Read(in, *value);
    }
};

template <class T>
struct JsonCodec<std::shared_ptr<T>> {
    static constexpr bool Nullable = true;
    static void Write(const std::shared_ptr<T>& value, JsonValue& out) {
        if (value) {
            JsonCodec<std::remove_const_t<T>>::Write(*value, out);
        } else {
            out = nullptr;
        }
    }
    static void WriteText(const std::shared_ptr<T>& value, std::string& out) {
        if (value) {
            json_detail::WriteText<std::remove_const_t<T>>(*value, out);
        } else {
            out.append("null", 4);
        }
    }
    // A present object is filled starting from a copy of the current one (the owner's constructor may have
    // made it with values of its own); the pointer then owns the copy, so other holders see no change.
    static bool Read(const JsonValue& in, std::shared_ptr<T>& value) {
        using V = std::remove_const_t<T>;
        if (in.is_null()) {
            value.reset();
            return true;
        }
        std::shared_ptr<V> read;
        if constexpr (std::is_copy_constructible_v<V>) {
            read = value ? std::make_shared<V>(*value) : std::make_shared<V>();
        } else {
            read = std::make_shared<V>();
        }
        if (!JsonCodec<V>::Read(in, *read)) return false;
        value = std::move(read);
        return true;
    }
};

// Maps and their keys.
#include "framework/serial/JsonMapCodecs.h"  // IWYU pragma: export

// ---- Declaring the members of a record (in its .cpp file) ----

// A data member.
template <class Self, auto Member>
JsonField JsonFieldOf(std::string key) {
    static_assert(std::is_member_object_pointer_v<decltype(Member)>, "VT_FIELD names a data member");
    using T = std::remove_cvref_t<decltype(std::declval<Self&>().*Member)>;
    JsonField field{std::move(key), &json_detail::WriteField<Self, Member>, &json_detail::ReadField<Self, Member>,
                    &json_detail::WriteFieldText<Self, Member>};
    if constexpr (JsonTextReadable<T>) field.readText = &json_detail::ReadFieldText<Self, Member>;
    return field;
}

// A read-only property: a const method whose answer is written under the key; the key is ignored on reading.
template <class Self, auto Getter>
JsonField JsonGetterOf(std::string key) {
    static_assert(std::is_member_function_pointer_v<decltype(Getter)>, "VT_GETTER names a method");
    return {std::move(key), &json_detail::WriteGetter<Self, Getter>, nullptr,
            &json_detail::WriteGetterText<Self, Getter>};
}

// A read-write property: written from the getter, read by handing the value (starting from the getter's answer)
// to the setter.
template <class Self, auto Getter, auto Setter>
JsonField JsonPropertyOf(std::string key) {
    static_assert(std::is_member_function_pointer_v<decltype(Getter)>, "VT_PROPERTY names a getter method");
    static_assert(std::is_member_function_pointer_v<decltype(Setter)>, "VT_PROPERTY names a setter method");
    return {std::move(key), &json_detail::WriteGetter<Self, Getter>, &json_detail::ReadProperty<Self, Getter, Setter>,
            &json_detail::WriteGetterText<Self, Getter>};
}

// Defines Type::JsonFields() in the record's .cpp file; members are written in the order listed.
//   VT_JSON_FIELDS(UserItemData, VT_FIELD("I1", star), VT_FIELD("I12", _blueStar), VT_GETTER("total", Total));
#define VT_JSON_FIELDS(Type, ...)                               \
    const ::JsonSchema& Type::JsonFields() {                    \
        using VtJsonSelf = Type;                                \
        static const ::JsonSchema schema(#Type, {__VA_ARGS__}); \
        return schema;                                          \
    }                                                           \
    static_assert(true, "")

// Entries of VT_JSON_FIELDS:
#define VT_FIELD(key, member) ::JsonFieldOf<VtJsonSelf, &VtJsonSelf::member>(key)
#define VT_MEMBER(member) ::JsonFieldOf<VtJsonSelf, &VtJsonSelf::member>(#member)
#define VT_GETTER(key, method) ::JsonGetterOf<VtJsonSelf, &VtJsonSelf::method>(key)
#define VT_PROPERTY(key, getter, setter) ::JsonPropertyOf<VtJsonSelf, &VtJsonSelf::getter, &VtJsonSelf::setter>(key)

// Every member under its own name, for the records keyed by member names (the game-data tables):
//   VT_JSON_MEMBERS(ExportCookRibbon, id, sid, level, cost, bonus);
#define VT_JSON_MEMBERS(Type, ...) VT_JSON_FIELDS(Type, VT_JSON_FOR_EACH(VT_MEMBER, __VA_ARGS__))

// Applies a macro to each of up to 256 arguments, separated by commas.
#define VT_JSON_PARENS ()
#define VT_JSON_EXPAND(...) VT_JSON_EXPAND4(VT_JSON_EXPAND4(VT_JSON_EXPAND4(VT_JSON_EXPAND4(__VA_ARGS__))))
#define VT_JSON_EXPAND4(...) VT_JSON_EXPAND3(VT_JSON_EXPAND3(VT_JSON_EXPAND3(VT_JSON_EXPAND3(__VA_ARGS__))))
#define VT_JSON_EXPAND3(...) VT_JSON_EXPAND2(VT_JSON_EXPAND2(VT_JSON_EXPAND2(VT_JSON_EXPAND2(__VA_ARGS__))))
#define VT_JSON_EXPAND2(...) VT_JSON_EXPAND1(VT_JSON_EXPAND1(VT_JSON_EXPAND1(VT_JSON_EXPAND1(__VA_ARGS__))))
#define VT_JSON_EXPAND1(...) __VA_ARGS__
#define VT_JSON_FOR_EACH(macro, ...) __VA_OPT__(VT_JSON_EXPAND(VT_JSON_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define VT_JSON_FOR_EACH_STEP(macro, first, ...) \
    macro(first) __VA_OPT__(, VT_JSON_FOR_EACH_AGAIN VT_JSON_PARENS(macro, __VA_ARGS__))
#define VT_JSON_FOR_EACH_AGAIN() VT_JSON_FOR_EACH_STEP
