#include "data/tables/TableReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/system/Log.h"
#include "framework/core/ResourceHelper.h"
#include "framework/serial/JsonRecord.h"

namespace table_detail {

namespace {

struct RowOutcome {
    bool read = true;       // every member read
    bool repeated = false;  // a member of the record came twice: the row is read again as a whole
    std::string fault;
};

// The rows of a table list their members in one order: the field at each place in the last row is tried before
// the schema is searched.
class FieldOrder {
public:
    explicit FieldOrder(const JsonSchema& schema) : _schema(schema) {}

    const JsonField* Find(std::size_t place, std::string_view key) {
        const auto& fields = _schema.Fields();
        if (place < _order.size() && _order[place] < fields.size() && fields[_order[place]].key == key)
            return &fields[_order[place]];
        const JsonField* field = _schema.Find(key);
        if (place >= _order.size()) _order.resize(place + 1, kNone);
        _order[place] = field ? static_cast<std::size_t>(field - fields.data()) : kNone;
        return field;
    }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    const JsonSchema& _schema;
    std::vector<std::size_t> _order;
};

// One row, an object at the cursor, read into the record member by member.
// Members of the scalar types and lists of them read straight from the text; for the others `values` holds one
// value per member of the record, kept from row to row so their buffers are reused.
bool ReadRow(JsonText& text, const JsonSchema& schema, FieldOrder& order, void* record,
             std::vector<unsigned char>& seen, std::vector<JsonValue>& values, RowOutcome& outcome) {
    if (!text.Take('{')) return text.Fail();
    std::fill(seen.begin(), seen.end(), 0);
    std::string_view key;
    if (text.Take('}')) return true;
    std::size_t place = 0;
    do {
        if (text.Peek() != '"' || !text.Key(key) || !text.Take(':')) return text.Fail();
        const JsonField* field = order.Find(place++, key);
        if (!field || !field->read) {
            if (!text.Skip(2)) return false;
            continue;
        }
        const auto index = static_cast<std::size_t>(field - schema.Fields().data());
        unsigned char& once = seen[index];
        outcome.repeated = outcome.repeated || once;
        once = 1;
        // A row that will be read again as a whole, or that is left out, needs only its syntax checked.
        if (outcome.repeated || !outcome.read) {
            if (!text.Skip(2)) return false;
            continue;
        }
        bool fits = true;
        if (field->readText) {
            if (!field->readText(text, 2, record, fits)) return false;
        } else {
            JsonValue& value = values[index];
            if (!text.Value(value, 2)) return false;
            fits = field->read(value, record);
        }
        if (!fits) {
            outcome.read = false;
            outcome.fault = ": \"" + std::string(key) + "\" has the wrong type for " + schema.TypeName();
        }
    } while (text.Take(','));
    return text.Take('}') || text.Fail();
}

// Why a row read as a whole does not read: the first member whose value has the wrong type.
std::string RowFault(const JsonValue& row, const JsonSchema& schema, void* record) {
    if (!row.is_object()) return " is not an object";
    for (const auto& [key, value] : row.items()) {
        const JsonField* field = schema.Find(key);
        if (!field || !field->read || value.is_null()) continue;
        if (!field->read(value, record)) return ": \"" + key + "\" has the wrong type for " + schema.TypeName();
    }
    return " does not read as " + std::string(schema.TypeName());
}

}  // namespace

void LogTableError(std::string_view path, std::string_view reason) {
    engine::Log::Error(std::string(path) + ": " + std::string(reason) + "; the table stays empty");
}

bool ReadRows(std::string_view path, const JsonSchema& schema, void* list, void (*resize)(void*, std::size_t),
              void* (*element)(void*, std::size_t)) {
    const std::shared_ptr<const TextAsset> asset = ResourceHelper::LoadObject(path);
    // Each table is read once per run; its text need not stay in the resource cache beside the records.
    ResourceHelper::UnLoadObject(path);
    if (!asset) {
        LogTableError(path, "missing");
        return false;
    }
    return ReadRowsText(path, asset->text, schema, list, resize, element);
}

bool ReadRowsText(std::string_view path, std::string_view source, const JsonSchema& schema, void* list,
                  void (*resize)(void*, std::size_t), void* (*element)(void*, std::size_t)) {
    if (source.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        LogTableError(path, "empty");
        return false;
    }

    JsonText text(source);
    if (text.Peek() != '[') {
        LogTableError(path, JsonRecord::Parse(source) ? "not a JSON array" : "malformed JSON");
        return false;
    }
    text.Take('[');

    std::vector<unsigned char> seen(schema.Fields().size());
    std::vector<JsonValue> values(schema.Fields().size());
    FieldOrder order(schema);
    std::size_t kept = 0;
    std::size_t index = 0;
    std::size_t dropped = 0;
    std::string firstDropped;
    bool more = !text.Take(']');
    while (more) {
        resize(list, kept + 1);
        void* record = element(list, kept);
        const std::size_t start = text.offset();
        RowOutcome outcome;
        bool syntax = true;
        if (text.Peek() == '{') {
            syntax = ReadRow(text, schema, order, record, seen, values, outcome);
        } else {
            syntax = text.Skip(1);
            outcome.read = false;
            outcome.fault = " is not an object";
        }
        if (!syntax || text.failed()) break;
        if (outcome.repeated) {
            // The whole row as the JSON reader sees it (a repeated key takes its last value), from a fresh record.
            resize(list, kept);
            resize(list, kept + 1);
            record = element(list, kept);
            const auto row = JsonRecord::Parse(source.substr(start, text.offset() - start));
            outcome.read = row && schema.Read(*row, record);
            if (!outcome.read) {
                resize(list, kept);
                resize(list, kept + 1);
                outcome.fault = row ? RowFault(*row, schema, element(list, kept)) : " does not read";
            }
        }
        if (outcome.read) {
            ++kept;
        } else {
            resize(list, kept);
            if (dropped++ == 0) firstDropped = "row " + std::to_string(index) + outcome.fault;
        }
        ++index;
        if (text.Take(',')) continue;
        more = false;
        if (!text.Take(']')) text.Fail();
    }
    if (text.failed() || !text.AtEnd()) {
        resize(list, 0);
        LogTableError(path, "malformed JSON");
        return false;
    }
    resize(list, kept);
    if (dropped > 0) {
        engine::Log::Error(std::string(path) + ": " + std::to_string(dropped) +
                           " row(s) that do not read are left out (" + firstDropped + ")");
    }
    return true;
}

}  // namespace table_detail
