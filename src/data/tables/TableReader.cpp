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

// A table text read straight into its records: one pass over the text, each member handed to its field's reader
// as a small value, no tree of the whole table. It takes exactly the JSON that JsonRecord::Parse takes (strict,
// comments, a byte-order mark, at most MaxDepth levels, UTF-8 checked) and gives the fields the same values.
class TableText {
public:
    explicit TableText(std::string_view text) : _at(text.data()), _begin(text.data()), _end(text.data() + text.size()) {
        // A byte-order mark opens the text or is no part of it.
        if (_end - _at >= 3 && std::memcmp(_at, "\xEF\xBB\xBF", 3) == 0) _at += 3;
    }

    bool failed() const { return _failed; }
    std::size_t offset() const { return static_cast<std::size_t>(_at - _begin); }
    const char* begin() const { return _begin; }

    // Skips blanks and comments; false (failed) on a comment that is not one.
    bool SkipBlank() {
        while (_at < _end) {
            const char c = *_at;
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                ++_at;
            } else if (c == '/') {
                if (!SkipComment()) return Fail();
            } else {
                break;
            }
        }
        return true;
    }

    // The next significant character, or 0 at the end (blanks and comments skipped).
    char Peek() {
        if (!SkipBlank() || _at == _end) return 0;
        return *_at;
    }
    bool Take(char c) {
        if (Peek() != c) return false;
        ++_at;
        return true;
    }
    bool AtEnd() { return SkipBlank() && _at == _end; }

    // A string at the cursor (after its opening quote has been seen by Peek). The text between escapes is checked
    // where it lies and copied in one piece, so a string without escapes is one append.
    bool String(std::string& out) {
        if (!Take('"')) return Fail();
        out.clear();
        while (true) {
            const char* run = _at;
            if (!PassPlain()) return Fail();
            out.append(run, static_cast<std::size_t>(_at - run));
            if (_at == _end) return Fail();
            const char c = *_at;
            if (c == '"') {
                ++_at;
                return true;
            }
            // A control character, or an escape that is not one.
            if (c != '\\' || !Escape(out)) return Fail();
        }
    }

    // A string at the cursor, seen where it lies in the text when it holds no escape (a member's key always
    // does), else unescaped into a buffer of the reader's. The view lasts until the next call.
    bool InPlace(std::string_view& out) {
        if (!Take('"')) return Fail();
        const char* start = _at;
        if (!PassPlain()) return Fail();
        if (_at < _end && *_at == '"') {
            out = std::string_view(start, static_cast<std::size_t>(_at - start));
            ++_at;
            return true;
        }
        _at = start - 1;
        if (!String(_unescaped)) return false;
        out = _unescaped;
        return true;
    }

    // Any value, kept: scalars as they are, arrays and objects as a small tree. What `out` already holds is
    // written over in place where it can be (a string's buffer, an array's elements), so that one value kept per
    // member of a table takes row after row without allocating.
    bool Value(JsonValue& out, int depth) {
        switch (Peek()) {
            case '"': {
                if (out.is_string()) return String(out.get_ref<JsonValue::string_t&>());
                std::string text;
                if (!String(text)) return false;
                out = std::move(text);
                return true;
            }
            case '[': {
                if (++depth > JsonRecord::MaxDepth) return Fail();
                ++_at;
                if (!out.is_array()) out = JsonValue::array();
                auto& array = out.get_ref<JsonValue::array_t&>();
                std::size_t count = 0;
                if (!Take(']')) {
                    do {
                        if (count == array.size()) array.emplace_back();
                        if (!Value(array[count++], depth)) return false;
                    } while (Take(','));
                    if (!Take(']')) return Fail();
                }
                array.erase(array.begin() + static_cast<std::ptrdiff_t>(count), array.end());
                return true;
            }
            case '{': {
                if (++depth > JsonRecord::MaxDepth) return Fail();
                ++_at;
                out = JsonValue::object();
                if (Take('}')) return true;
                std::string key;
                do {
                    if (Peek() != '"' || !String(key) || !Take(':')) return Fail();
                    JsonValue& member = json_detail::AppendMember(out, key);
                    if (!Value(member, depth)) return false;
                } while (Take(','));
                if (!Take('}')) return Fail();
                json_detail::MergeRepeatedKeys(out);
                return true;
            }
            case 't':
                return Word("true") && (out = true, true);
            case 'f':
                return Word("false") && (out = false, true);
            case 'n':
                return Word("null") && (out = nullptr, true);
            default:
                return Number(out);
        }
    }

    // Any value, checked and passed over.
    bool Skip(int depth) {
        std::string_view passed;
        if (Peek() == '"') return InPlace(passed);
        return Value(_skipped, depth);
    }

    bool Fail() {
        _failed = true;
        return false;
    }

private:
    bool SkipComment() {
        if (_end - _at < 2) return false;
        if (_at[1] == '/') {
            _at += 2;
            while (_at < _end && *_at != '\n' && *_at != '\r') ++_at;
            return true;
        }
        if (_at[1] == '*') {
            const char* close = nullptr;
            for (const char* p = _at + 2; p + 1 < _end; ++p) {
                if (p[0] == '*' && p[1] == '/') {
                    close = p;
                    break;
                }
            }
            if (!close) return false;
            _at = close + 2;
            return true;
        }
        return false;
    }

    bool Word(std::string_view word) {
        if (static_cast<std::size_t>(_end - _at) < word.size() || std::memcmp(_at, word.data(), word.size()) != 0) {
            return Fail();
        }
        _at += word.size();
        return true;
    }

    static int Hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    bool Unit(std::uint32_t& unit) {
        if (_end - _at < 4) return false;
        unit = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = Hex(_at[i]);
            if (digit < 0) return false;
            unit = unit * 16 + static_cast<std::uint32_t>(digit);
        }
        _at += 4;
        return true;
    }

    static void Append(std::string& out, std::uint32_t code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    bool Escape(std::string& out) {
        ++_at;  // the backslash
        if (_at == _end) return false;
        const char c = *_at++;
        switch (c) {
            case '"':
            case '\\':
            case '/':
                out += c;
                return true;
            case 'b':
                out += '\b';
                return true;
            case 'f':
                out += '\f';
                return true;
            case 'n':
                out += '\n';
                return true;
            case 'r':
                out += '\r';
                return true;
            case 't':
                out += '\t';
                return true;
            case 'u': {
                std::uint32_t unit = 0;
                if (!Unit(unit)) return false;
                if (unit >= 0xDC00 && unit <= 0xDFFF) return false;  // a low surrogate alone
                if (unit >= 0xD800 && unit <= 0xDBFF) {
                    std::uint32_t low = 0;
                    if (_end - _at < 2 || _at[0] != '\\' || _at[1] != 'u') return false;
                    _at += 2;
                    if (!Unit(low) || low < 0xDC00 || low > 0xDFFF) return false;
                    unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                }
                Append(out, unit);
                return true;
            }
            default:
                return false;
        }
    }

    // Eight bytes of printable ASCII with neither a quote nor a backslash among them.
    static bool PlainAscii(std::uint64_t v) {
        constexpr std::uint64_t kOnes = 0x0101010101010101u;
        constexpr std::uint64_t kHigh = 0x8080808080808080u;
        const auto hasZero = [](std::uint64_t x) { return (x - kOnes) & ~x & kHigh; };
        // v's top bits are clear, so a byte below 0x20 is the only one that borrows into its top bit here.
        return (v & kHigh) == 0 && ((v - 0x20 * kOnes) & kHigh) == 0 && !hasZero(v ^ ('"' * kOnes)) &&
               !hasZero(v ^ ('\\' * kOnes));
    }

    // Passes over the characters that stand for themselves: printable ASCII other than the quote and the
    // backslash, and well-formed UTF-8 sequences of two to four bytes (no overlong forms, no surrogates, at most
    // U+10FFFF). Stops at the end, a quote, a backslash or a control character; false at a malformed sequence.
    // ASCII runs go eight bytes at a time; runs of other characters (Korean, Japanese, Chinese, Cyrillic texts)
    // go sequence by sequence without a look at the ASCII test in between.
    bool PassPlain() {
        while (_at < _end) {
            if (static_cast<unsigned char>(*_at) < 0x80) {
                while (_end - _at >= 8) {
                    std::uint64_t block;
                    std::memcpy(&block, _at, 8);
                    if (!PlainAscii(block)) break;
                    _at += 8;
                }
                while (_at < _end) {
                    const auto c = static_cast<unsigned char>(*_at);
                    if (c >= 0x80) break;
                    if (c == '"' || c == '\\' || c < 0x20) return true;
                    ++_at;
                }
                continue;
            }
            while (_at < _end && static_cast<unsigned char>(*_at) >= 0x80) {
                if (!PassSequence()) return false;
            }
        }
        return true;
    }

    // One UTF-8 sequence of two to four bytes at the cursor, checked.
    bool PassSequence() {
        const auto* p = reinterpret_cast<const unsigned char*>(_at);
        const auto left = static_cast<std::size_t>(_end - _at);
        const auto follows = [](unsigned char c) { return (c & 0xC0) == 0x80; };
        const unsigned char lead = p[0];
        if ((lead & 0xF0) == 0xE0) {
            if (left < 3 || !follows(p[1]) || !follows(p[2])) return false;
            // E0 would be an overlong form below A0, ED a surrogate from A0.
            if ((lead == 0xE0 && p[1] < 0xA0) || (lead == 0xED && p[1] > 0x9F)) return false;
            _at += 3;
            return true;
        }
        if ((lead & 0xE0) == 0xC0) {
            if (lead < 0xC2 || left < 2 || !follows(p[1])) return false;
            _at += 2;
            return true;
        }
        if (lead >= 0xF0 && lead <= 0xF4) {
            if (left < 4 || !follows(p[1]) || !follows(p[2]) || !follows(p[3])) return false;
            // F0 would be an overlong form below 90, F4 beyond U+10FFFF from 90.
            if ((lead == 0xF0 && p[1] < 0x90) || (lead == 0xF4 && p[1] > 0x8F)) return false;
            _at += 4;
            return true;
        }
        return false;
    }

    // The grammar of a JSON number; whole numbers that fit 64 bits stay integers, the rest become doubles.
    bool Number(JsonValue& out) {
        const char* start = _at;
        const char* p = _at;
        const bool negative = p < _end && *p == '-';
        if (negative) ++p;
        if (p == _end || *p < '0' || *p > '9') return Fail();
        if (*p == '0') {
            ++p;
        } else {
            while (p < _end && *p >= '0' && *p <= '9') ++p;
        }
        bool whole = true;
        if (p < _end && *p == '.') {
            whole = false;
            ++p;
            if (p == _end || *p < '0' || *p > '9') return Fail();
            while (p < _end && *p >= '0' && *p <= '9') ++p;
        }
        if (p < _end && (*p == 'e' || *p == 'E')) {
            whole = false;
            ++p;
            if (p < _end && (*p == '+' || *p == '-')) ++p;
            if (p == _end || *p < '0' || *p > '9') return Fail();
            while (p < _end && *p >= '0' && *p <= '9') ++p;
        }
        _at = p;
        if (whole) {
            if (negative) {
                JsonValue::number_integer_t value = 0;
                const auto [end, ec] = std::from_chars(start, p, value);
                if (ec == std::errc() && end == p) {
                    out = value;
                    return true;
                }
            } else {
                JsonValue::number_unsigned_t value = 0;
                const auto [end, ec] = std::from_chars(start, p, value);
                if (ec == std::errc() && end == p) {
                    out = value;
                    return true;
                }
            }
        }
        double value = 0;
        const auto [end, ec] = std::from_chars(start, p, value);
        if (ec == std::errc::result_out_of_range) {
            // Beyond a double's range: too small reads as the C library reads it (zero or a tiny number), too
            // large is no number at all, as for the JSON parser.
            value = std::strtod(std::string(start, p).c_str(), nullptr);
        } else if (ec != std::errc() || end != p) {
            return Fail();
        }
        if (!std::isfinite(value)) return Fail();
        out = value;
        return true;
    }

    const char* _at;
    const char* _begin;
    const char* _end;
    bool _failed = false;
    std::string _unescaped;
    JsonValue _skipped;
};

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
// `values` holds one value per member of the record, kept from row to row so their buffers are reused.
bool ReadRow(TableText& text, const JsonSchema& schema, FieldOrder& order, void* record,
             std::vector<unsigned char>& seen, std::vector<JsonValue>& values, RowOutcome& outcome) {
    if (!text.Take('{')) return text.Fail();
    std::fill(seen.begin(), seen.end(), 0);
    std::string_view key;
    if (text.Take('}')) return true;
    std::size_t place = 0;
    do {
        if (text.Peek() != '"' || !text.InPlace(key) || !text.Take(':')) return text.Fail();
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
        JsonValue& value = values[index];
        if (!text.Value(value, 2)) return false;
        if (!field->read(value, record)) {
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
    const std::string_view source = asset->text;
    if (source.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        LogTableError(path, "empty");
        return false;
    }

    TableText text(source);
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
