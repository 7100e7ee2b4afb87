/*
 * Turns records into compact JSON text and fills records from such text, guided by the schema each
 * record type declares. Writing walks the schema's fields in declared order and appends straight
 * to a string, building a JSON value only for a field that has no text writer. Reading first
 * parses the whole text into a JsonValue through the SAX builder, then hands each known member to
 * its field's reader. The number and string helpers keep the two ways of writing, through a value
 * and straight to text, in agreement. The json_detail entry points at the end take records as void
 * pointers, so the templates in JsonHelper stay thin.
 */
#include "framework/serial/JsonHelper.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "framework/serial/JsonRecord.h"

// ---- JsonSchema ----

JsonSchema::JsonSchema(const char* typeName, std::initializer_list<JsonField> fields)
    : _typeName(typeName), _fields(fields) {
    _byKey.reserve(_fields.size());
    // The entries are views of the keys stored in _fields, so _fields must not grow or be
    // reassigned once this index is built.
    for (std::size_t i = 0; i < _fields.size(); ++i) _byKey.emplace_back(_fields[i].key, i);
    std::sort(_byKey.begin(), _byKey.end());
    // Sorting has put equal keys side by side, so comparing neighbours is enough to find a repeat.
    const auto twice = std::adjacent_find(_byKey.begin(), _byKey.end(),
                                          [](const auto& a, const auto& b) { return a.first == b.first; });
    if (twice != _byKey.end()) {
        // Two members under one key would make the stored text ambiguous; no build may ship such a record.
        std::fprintf(stderr, "JSON record %s declares the key \"%.*s\" twice\n", _typeName,
                     static_cast<int>(twice->first.size()), twice->first.data());
        std::abort();
    }
    // Quoting and escaping each key once here spares WriteText that work for every record: the key
    // UI0 is kept as "UI0": with its colon.
    _keyTexts.reserve(_fields.size());
    for (const JsonField& field : _fields) {
        std::string text;
        json_detail::AppendString(field.key, text);
        text.push_back(':');
        _keyTexts.push_back(std::move(text));
    }
}

// Binary search over the sorted index, whose second half leads back to the field in declared
// order. An unknown key answers nullptr.
const JsonField* JsonSchema::Find(std::string_view key) const {
    const auto it = std::lower_bound(_byKey.begin(), _byKey.end(), key,
                                     [](const auto& entry, std::string_view k) { return entry.first < k; });
    if (it == _byKey.end() || it->first != key) return nullptr;
    return &_fields[it->second];
}

void JsonSchema::Write(const void* record, JsonValue& out) const {
    out = JsonValue::object();
    // Seen as its underlying vector, the object accepts emplace_back without ordered_json's search
    // for an existing key. That is sound because the constructor has ruled out repeated keys.
    auto& entries = static_cast<JsonValue::object_t::Container&>(out.get_ref<JsonValue::object_t&>());
    entries.reserve(_fields.size());
    for (const JsonField& field : _fields) {
        entries.emplace_back(field.key, nullptr);
        field.write(record, entries.back().second);
    }
}

void JsonSchema::WriteText(const void* record, std::string& out) const {
    out.push_back('{');
    for (std::size_t i = 0; i < _fields.size(); ++i) {
        if (i > 0) out.push_back(',');
        out.append(_keyTexts[i]);
        const JsonField& field = _fields[i];
        if (field.writeText) {
            field.writeText(record, out);
        } else {
            // The detour for a field without a text writer: its JSON value is built and dumped,
            // giving the same text at the cost of a temporary.
            JsonValue value;
            field.write(record, value);
            json_detail::AppendDump(value, out);
        }
    }
    out.push_back('}');
}

// Stops at the first member that does not fit, and members read before it stay changed. A caller
// that must keep its record intact on failure has to pass a copy, as PopulateObject does.
bool JsonSchema::Read(const JsonValue& in, void* record) const {
    if (!in.is_object()) return false;
    for (const auto& [key, value] : in.get_ref<const JsonValue::object_t&>()) {
        const JsonField* field = Find(key);
        // Unknown keys and read-only properties, whose read is nullptr, are passed over whatever
        // type their value has.
        if (!field || !field->read) continue;
        if (!field->read(value, record)) return false;
    }
    return true;
}

// ---- Numbers ----

namespace json_detail {

// Sorts indexes rather than members, so an object without repeats is left untouched and the check
// costs n log n. For {"a":1,"b":2,"a":3} the sorted indexes are 0, 2, 1; the first two share a
// key, and the rebuilt object is {"a":3,"b":2}.
void MergeRepeatedKeys(JsonValue& object) {
    auto& entries = static_cast<JsonValue::object_t::Container&>(object.get_ref<JsonValue::object_t&>());
    if (entries.size() < 2) return;
    std::vector<std::size_t> order(entries.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return entries[a].first < entries[b].first; });
    bool repeated = false;
    for (std::size_t i = 1; i < order.size() && !repeated; ++i) {
        repeated = entries[order[i]].first == entries[order[i - 1]].first;
    }
    if (!repeated) return;
    JsonValue::object_t::Container merged;
    std::unordered_map<std::string_view, std::size_t> position;
    for (auto& [name, value] : entries) {
        // try_emplace records where a name first landed in merged; a later occurrence finds that
        // position and overwrites only the value there.
        const auto [it, fresh] = position.try_emplace(name, merged.size());
        if (fresh) {
            merged.emplace_back(name, std::move(value));
        } else {
            merged[it->second].second = std::move(value);
        }
    }
    position.clear();  // its views point into the keys of entries
    entries.swap(merged);
}

// Goes through the float's shortest decimal text: 0.1f gives "0.1", which reads as the double 0.1,
// whereas plain widening would give 0.10000000149011612. Both callers deal with NaN and infinities
// first.
double ShortestFloat(float value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    // Starting from the widened float leaves a usable result should from_chars report an error and
    // not store one.
    double result = value;
    std::from_chars(text, written.ptr, result);
    // Read back through a double, a few shortest texts round to the neighbouring float (7.038531e-26 does);
    // those are written as the float's exact value instead.
    return static_cast<float>(result) == value ? result : static_cast<double>(value);
}

void WriteFloating(double value, bool isFloat, JsonValue& out) {
    if (std::isnan(value)) {
        out = "NaN";
    } else if (std::isinf(value)) {
        out = value > 0 ? "Infinity" : "-Infinity";
    } else {
        // A float arrives here widened to double, so casting it back loses nothing.
        out = isFloat ? ShortestFloat(static_cast<float>(value)) : value;
    }
}

void AppendDump(const JsonValue& value, std::string& out) {
    // What JsonValue::dump does, less its own buffer: the text lands straight in out.
    nlohmann::detail::serializer<JsonValue> serializer(nlohmann::detail::output_adapter<char>(out), ' ',
                                                       JsonValue::error_handler_t::replace);
    serializer.dump(value, false, false, 0);
}

void AppendString(std::string_view text, std::string& out) {
    // Most texts are printable ASCII without quotes or backslashes, which the serializer copies as they stand;
    // anything else (escapes, UTF-8 to check, bytes to replace) goes through the serializer itself.
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up are negative; the cast makes the range test
        // below mean the same on every platform.
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte < 0x80 && c != '"' && c != '\\';
    });
    if (!plain) {
        AppendDump(JsonValue(std::string(text)), out);
        return;
    }
    out.push_back('"');
    out.append(text);
    out.push_back('"');
}

// Must follow the same cases as WriteFloating. The quotes are written by hand because the text
// goes out without passing through a JSON string.
void AppendFloating(double value, bool isFloat, std::string& out) {
    if (std::isnan(value)) {
        out.append("\"NaN\"");
    } else if (std::isinf(value)) {
        out.append(value > 0 ? "\"Infinity\"" : "\"-Infinity\"");
    } else {
        // The serializer's own shortest form (1.0, 1e+20), so the text stays what the JSON value would dump.
        std::array<char, 64> text{};
        const double number = isFloat ? ShortestFloat(static_cast<float>(value)) : value;
        const char* end = nlohmann::detail::to_chars(text.data(), text.data() + text.size(), number);
        out.append(text.data(), static_cast<std::size_t>(end - text.data()));
    }
}

// Arrays, objects and the remaining kinds answer false and leave out untouched.
bool ScalarOf(const JsonValue& in, JsonScalar& out) {
    switch (in.type()) {
        case JsonValue::value_t::null:
            out.type = JsonScalar::Type::Null;
            return true;
        case JsonValue::value_t::boolean:
            out.type = JsonScalar::Type::Boolean;
            out.boolean = in.get_ref<const JsonValue::boolean_t&>();
            return true;
        case JsonValue::value_t::number_integer:
            out.type = JsonScalar::Type::Signed;
            out.signedValue = in.get_ref<const JsonValue::number_integer_t&>();
            return true;
        case JsonValue::value_t::number_unsigned:
            out.type = JsonScalar::Type::Unsigned;
            out.unsignedValue = in.get_ref<const JsonValue::number_unsigned_t&>();
            return true;
        case JsonValue::value_t::number_float:
            out.type = JsonScalar::Type::Floating;
            out.floating = in.get_ref<const JsonValue::number_float_t&>();
            return true;
        case JsonValue::value_t::string:
            out.type = JsonScalar::Type::String;
            // get_ref gives the string inside the value itself, so the view in out.text is good
            // only while that value lives and is unchanged.
            out.text = in.get_ref<const JsonValue::string_t&>();
            return true;
        default:
            return false;
    }
}

bool ReadDouble(const JsonValue& in, double& out) {
    JsonScalar scalar;
    // The conversion runs only when there is a scalar, and it is the one the codec's ReadScalar
    // uses, so reading from a value and from text accept the same numbers.
    return ScalarOf(in, scalar) && DoubleFrom(scalar, out);
}

bool ReadFloat(const JsonValue& in, float& out) {
    JsonScalar scalar;
    return ScalarOf(in, scalar) && FloatFrom(scalar, out);
}

}  // namespace json_detail

// ---- Parsing and writing text ----

namespace {

// Builds the value with one pass over the text: members are appended in the text's order without the by-key
// search of ordered_json (which would make an object of n keys cost n^2), and nesting is bounded.
class DomBuilder {
public:
    using number_integer_t = JsonValue::number_integer_t;
    using number_unsigned_t = JsonValue::number_unsigned_t;
    using number_float_t = JsonValue::number_float_t;
    using string_t = JsonValue::string_t;
    using binary_t = JsonValue::binary_t;

    // Holds the finished value only if the parse succeeds; after a failure it may be partly built.
    JsonValue root;

    // For this and the other events, true tells the parser to go on and false ends the parse.
    bool null() { return Put(nullptr); }
    bool boolean(bool value) { return Put(value); }
    bool number_integer(number_integer_t value) { return Put(value); }
    bool number_unsigned(number_unsigned_t value) { return Put(value); }
    bool number_float(number_float_t value, const string_t&) { return Put(value); }
    bool string(string_t& value) { return Put(std::move(value)); }
    bool binary(binary_t&) { return false; }
    bool start_object(std::size_t) { return Open(JsonValue::object()); }
    // The name waits here until its value arrives and Slot moves it into the new member.
    bool key(string_t& name) {
        _pendingKey = std::move(name);
        return true;
    }
    bool end_object() {
        // Repeats are merged only at the close, when no pointer to a member of this object is left
        // on the stack; merging moves the members and would leave such a pointer dangling.
        json_detail::MergeRepeatedKeys(*_stack.back());
        _stack.pop_back();
        return true;
    }
    bool start_array(std::size_t) { return Open(JsonValue::array()); }
    bool end_array() {
        _stack.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

private:
    // The slot of the next value: the root, the next array element or the member of the last key.
    JsonValue* Slot() {
        if (_stack.empty()) return &root;
        JsonValue& parent = *_stack.back();
        if (parent.is_array()) {
            auto& array = parent.get_ref<JsonValue::array_t&>();
            array.emplace_back();
            return &array.back();
        }
        // No search for an existing key happens here, so an open object may hold the same key
        // twice until end_object.
        return &json_detail::AppendMember(parent, std::move(_pendingKey));
    }
    bool Put(JsonValue value) {
        *Slot() = std::move(value);
        return true;
    }
    bool Open(JsonValue container) {
        // The containers already open are counted: with MaxDepth of them on the stack one more is
        // refused, which bounds the nesting of the result.
        if (_stack.size() >= static_cast<std::size_t>(JsonRecord::MaxDepth)) return false;
        // Taking the slot first uses up the pending key, so the keys inside the new container can
        // overwrite it. It must also precede the push, since Slot looks at the innermost open
        // container.
        JsonValue* slot = Slot();
        *slot = std::move(container);
        // Only the innermost open container grows, so pointers to the outer ones stay valid.
        _stack.push_back(slot);
        return true;
    }

    // The open containers, outermost first. While the 1 in {"a":[1]} is read, it holds the root
    // object and then the array under "a".
    std::vector<JsonValue*> _stack;
    string_t _pendingKey;
};

}  // namespace

std::optional<JsonValue> JsonRecord::Parse(std::string_view text) {
    DomBuilder builder;
    try {
        // Strict mode rejects anything but blanks and comments after the value, so {} followed by
        // a second {} fails as a whole.
        const bool ok = JsonValue::sax_parse(text.begin(), text.end(), &builder, JsonValue::input_format_t::json,
                                             /*strict=*/true, /*ignore_comments=*/true);
        if (!ok) return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // A member of a local is not moved implicitly on return; without std::move the whole tree
    // would be copied.
    return std::move(builder.root);
}

std::string JsonRecord::Dump(const JsonValue& value) {
    return value.dump(-1, ' ', false, JsonValue::error_handler_t::replace);
}

// ---- JsonHelper's entry points ----

namespace json_detail {

std::string WriteRecord(const void* record, const JsonSchema& schema) {
    std::string text;
    schema.WriteText(record, text);
    return text;
}

void WriteRecordTo(const void* record, const JsonSchema& schema, std::string& out) {
    // WriteText only appends, so the old contents must go first.
    out.clear();
    schema.WriteText(record, out);
}

// Malformed text leaves the record untouched, but a member of the wrong type can leave it partly
// filled.
bool ReadRecord(std::string_view text, void* record, const JsonSchema& schema) {
    const auto json = JsonRecord::Parse(text);
    return json && schema.Read(*json, record);
}

std::string WriteList(const void* first, std::size_t count, std::size_t stride, const JsonSchema& schema) {
    std::string text = "[";
    const auto* bytes = static_cast<const unsigned char*>(first);
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) text.push_back(',');
        // The element type is unknown here, so records are found by byte offset: with a stride of
        // 24, record 2 starts at byte 48. With a count of 0 the loop never touches first, which
        // may then be null, and the text is [].
        schema.WriteText(bytes + i * stride, text);
    }
    text.push_back(']');
    return text;
}

bool ReadList(std::string_view text, const JsonSchema& schema, void* list, void (*resize)(void*, std::size_t),
              void* (*element)(void*, std::size_t)) {
    const auto json = JsonRecord::Parse(text);
    if (!json || !json->is_array()) return false;
    const auto& array = json->get_ref<const JsonValue::array_t&>();
    // The list gets its final length before any element's address is asked for, so no growth can
    // move a record while it is being filled.
    resize(list, array.size());
    for (std::size_t i = 0; i < array.size(); ++i) {
        // An element that is not an object, null included, fails the whole list. The list then
        // keeps its new length with some records unfilled, so the caller has to discard it.
        if (!schema.Read(array[i], element(list, i))) return false;
    }
    return true;
}

}  // namespace json_detail
