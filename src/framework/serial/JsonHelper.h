#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// JSON text of records and back. A record says which members it has and under which keys; nothing hand-writes
// its JSON. This header is light (no JSON library): record headers include it, record .cpp files include
// framework/JsonRecord.h, which defines the schema.
//
//   // UserItemData.h
//   struct UserItemData {
//       VT_JSON_RECORD(UserItemData);
//       int totalCoin = -1;
//       std::map<int, int> eventCoin;
//       int TotalCoin() const;
//   };
//   // UserItemData.cpp
//   #include "framework/serial/JsonRecord.h"
//   VT_JSON_FIELDS(UserItemData, VT_FIELD("UI0", totalCoin), VT_FIELD("I9", eventCoin),
//                  VT_GETTER("total", TotalCoin));
//
//   std::string text = JsonHelper::SerializeObject(item);
//   std::optional<UserItemData> back = JsonHelper::DeserializeObject<UserItemData>(text);
//
// Writing: compact text (no indentation), members in declared order, each under its declared key (any text,
// also digits only: "10"). Read-only properties are written where declared and skipped on reading. Empty
// std::optional / std::shared_ptr members are written as null. Maps are objects whose keys are the key's text
// (std::map<int, T> {3: x} is {"3": x}); OrderedMap (framework/OrderedMap.h) keeps the text's order.
// Floats are written in the shortest form that reads back to the same value; NaN and infinities, which JSON has
// no number for, as the strings "NaN", "Infinity", "-Infinity", which read back as well.
//
// Reading: DeserializeObject default-constructs the record and fills only the members whose keys are present,
// so an absent member keeps its constructor value; unknown keys are ignored. Nested records are filled the same
// way starting from their current values; lists and maps are replaced by what the text holds. A null member
// empties an optional or shared_ptr member and leaves any other member as it is (as if absent). Any member whose
// value has the wrong type (a string for an int, an object for a list, a fraction or an out-of-range number for an
// int, a null element inside a list of ints) fails the whole read, and so does malformed text: the answer is
// std::nullopt. Integers read JSON integers and whole floats (3.0); floats read any number.

class JsonSchema;  // the declared members of one record type; defined in framework/JsonRecord.h

// Place inside the record's body (any access section). Declares the schema that VT_JSON_FIELDS defines.
#define VT_JSON_RECORD(Type)          \
    friend struct ::JsonRecordAccess; \
    static const ::JsonSchema& JsonFields()

// Reaches a record's schema even when VT_JSON_RECORD sits in a private section.
struct JsonRecordAccess {
    template <class T>
    static constexpr bool IsRecord = requires {
        T::JsonFields();
    };
    template <class T>
    static const JsonSchema& Schema() {
        return T::JsonFields();
    }
};

template <class T>
concept JsonRecordType = JsonRecordAccess::IsRecord<T>;

namespace json_detail {
std::string WriteRecord(const void* record, const JsonSchema& schema);
void WriteRecordTo(const void* record, const JsonSchema& schema, std::string& out);
bool ReadRecord(std::string_view text, void* record, const JsonSchema& schema);
std::string WriteList(const void* first, std::size_t count, std::size_t stride, const JsonSchema& schema);
// resize(list, n) makes the list n default-constructed records long; element(list, i) answers record i.
bool ReadList(std::string_view text, const JsonSchema& schema, void* list, void (*resize)(void*, std::size_t),
              void* (*element)(void*, std::size_t));
}  // namespace json_detail

class JsonHelper {
public:
    template <JsonRecordType T>
    static std::string SerializeObject(const T& obj) {
        return json_detail::WriteRecord(&obj, JsonRecordAccess::Schema<T>());
    }

    // The same text in place of out's contents; a caller that writes often keeps out, and with it the memory.
    template <JsonRecordType T>
    static void SerializeObjectTo(const T& obj, std::string& out) {
        json_detail::WriteRecordTo(&obj, JsonRecordAccess::Schema<T>(), out);
    }

    // A new T filled from the text, or std::nullopt for malformed text or a member of the wrong type.
    template <JsonRecordType T>
    static std::optional<T> DeserializeObject(std::string_view json) {
        std::optional<T> obj(std::in_place);
        if (!json_detail::ReadRecord(json, &*obj, JsonRecordAccess::Schema<T>())) return std::nullopt;
        return obj;
    }

    // Fills an existing record from the text (members absent from the text keep their values). On failure the
    // record is left exactly as it was and the answer is false.
    template <JsonRecordType T>
    static bool PopulateObject(std::string_view json, T& target) {
        T copy = target;
        if (!json_detail::ReadRecord(json, &copy, JsonRecordAccess::Schema<T>())) return false;
        target = std::move(copy);
        return true;
    }

    // A JSON array of records (the form of the game-data tables).
    template <JsonRecordType T>
    static std::string SerializeList(const std::vector<T>& list) {
        return json_detail::WriteList(list.data(), list.size(), sizeof(T), JsonRecordAccess::Schema<T>());
    }

    // The records of a top-level JSON array in file order; each starts from its constructor values.
    // std::nullopt for malformed text, a text that is not an array, or any element that does not read.
    template <JsonRecordType T>
    static std::optional<std::vector<T>> DeserializeList(std::string_view json) {
        std::optional<std::vector<T>> list(std::in_place);
        const auto resize = [](void* l, std::size_t n) { static_cast<std::vector<T>*>(l)->resize(n); };
        const auto element = [](void* l, std::size_t i) -> void* { return &(*static_cast<std::vector<T>*>(l))[i]; };
        if (!json_detail::ReadList(json, JsonRecordAccess::Schema<T>(), &*list, resize, element)) return std::nullopt;
        return list;
    }
};
