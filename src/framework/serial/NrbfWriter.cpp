// Lays a graph out as BinaryFormatter does. Ids come from one counter in the order things are first met: the
// root is 1, a library takes the next id when a record first needs it, a referenced object when it is first
// referenced, a string or struct when it is written. Referenced objects wait in a queue and follow the record
// that met them, so the stream is breadth first from the root. Every field and count goes out in its own
// write, as a .NET BinaryWriter issues them, which is what makes the buffer's growth match.
#include <algorithm>
#include <array>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/serial/Nrbf.h"
#include "framework/serial/NrbfFormat.h"

namespace nrbf {
namespace {

using namespace detail;

// Thrown from any depth of the writer and turned into `false` by Write, so the helpers need no
// status to pass up. Nothing here takes back bytes already handed to the buffer: after a failure
// it may hold the start of a stream with no MessageEnd.
struct WriteFailed {};

// Good for one Run: the id counter and the maps describe a single stream. Two kinds of number
// share the type ObjectId: handles, which find an object in the graph, and stream ids, which are
// what goes out. `_ids` leads from the first to the second.
class Writer {
public:
    Writer(const Graph& graph, GrowableBuffer& out) : _graph(graph), _out(out) {}

    void Run() {
        const Object* root = _graph.RootObject();
        if (!root) throw WriteFailed{};
        const ObjectId rootId = ++_lastId;
        // The root needs its entry before the loop starts, because TopLevel looks the id up with
        // `at`.
        _ids.emplace(_graph.Root(), rootId);
        _queue.push_back(_graph.Root());

        Byte(SerializedStreamHeader);
        Int32(rootId);
        Int32(kNoHeaders);
        Int32(kMajorVersion);
        Int32(kMinorVersion);
        // Writing one record may append more handles to the queue. The loop still ends, since a
        // handle is queued only when it first gets its entry in `_ids`.
        while (!_queue.empty()) {
            const ObjectId handle = _queue.front();
            _queue.pop_front();
            TopLevel(handle);
        }
        Byte(MessageEnd);
    }

private:
    void Bytes(std::span<const uint8_t> bytes) {
        if (!_out.Write(bytes)) throw WriteFailed{};
    }

    void Byte(uint8_t value) { Bytes(std::span(&value, 1)); }

    void Int32(int32_t value) { Little(static_cast<uint32_t>(value), 4); }

    // Low byte first, in a single write: 0x0102 at size 4 goes out as 02 01 00 00. `size` may be
    // at most 8, the length of the array.
    void Little(uint64_t bits, size_t size) {
        std::array<uint8_t, 8> bytes{};
        for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
        Bytes(std::span(bytes.data(), size));
    }

    void Text(std::string_view text) {
        if (text.size() > static_cast<size_t>(INT32_MAX) || !IsValidUtf8(text)) throw WriteFailed{};
        std::array<uint8_t, 5> prefix{};
        size_t used = 0;
        auto length = static_cast<uint32_t>(text.size());
        // Seven bits a byte, lowest first, with the top bit set while more follow. A length of 300
        // gives AC 02: the low seven bits are 0x2C, marked to 0xAC, and 300 >> 7 is 2. The loop
        // tests at its end so that an empty text still writes its one zero byte. The limit of
        // INT32_MAX keeps the prefix within five bytes.
        do {
            uint8_t part = length & 0x7F;
            length >>= 7;
            if (length) part |= 0x80;
            prefix[used++] = part;
        } while (length);
        Bytes(std::span(prefix.data(), used));
        Bytes(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    }

    void Primitive(PrimitiveType type, const Value& value) {
        const size_t size = PrimitiveSize(type);
        if (size == 0 || value.kind != Value::Kind::Primitive || value.primitiveType != type) throw WriteFailed{};
        // Bits beyond the type's size must be zero, or they would be dropped silently. A four-byte
        // -1 is therefore held as 0xFFFFFFFF, not sign-extended to 64 bits. Eight-byte types skip
        // the test because shifting a 64-bit value by 64 is undefined.
        if (size < 8 && (value.bits >> (8 * size)) != 0) throw WriteFailed{};
        if (type == PrimitiveType::Boolean && value.bits > 1) throw WriteFailed{};
        Little(value.bits, size);
    }

    const Object& Get(ObjectId handle) const {
        const Object* object = _graph.Find(handle);
        if (!object) throw WriteFailed{};
        return *object;
    }

    void TopLevel(ObjectId handle) {
        const Object& object = Get(handle);
        const ObjectId id = _ids.at(handle);
        switch (object.kind) {
            case Object::Kind::Class:
                ClassRecord(object, id);
                break;
            case Object::Kind::Array:
                ArrayRecord(object, id);
                break;
            case Object::Kind::String:
                // Only a root that is itself a string gets here; RecordValue writes other strings
                // in place and never queues them.
                Byte(BinaryObjectString);
                Int32(id);
                Text(object.text);
                break;
        }
    }

    // A library's record goes out just before the first record that names it.
    int32_t Library(const std::string& name) {
        // This may emit a whole record, so callers run it before the first byte of their own. For
        // a struct in place the library record lands in the member's or element's position, where
        // the reader's RecordValue takes it and reads on.
        if (name.empty()) throw WriteFailed{};
        if (const auto it = _libraries.find(name); it != _libraries.end()) return it->second;
        const int32_t id = ++_lastId;
        _libraries.emplace(name, id);
        Byte(BinaryLibrary);
        Int32(id);
        Text(name);
        return id;
    }

    // Sends out the libraries that AdditionalInfo will name. That method only looks ids up, as it
    // runs in the middle of a record where no library record may stand.
    void TypeLibraries(const TypeInfo& type) {
        if (type.binaryType == BinaryType::Class) Library(type.libraryName);
    }

    void AdditionalInfo(const TypeInfo& type) {
        switch (type.binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                if (PrimitiveSize(type.primitiveType) == 0) throw WriteFailed{};
                Byte(static_cast<uint8_t>(type.primitiveType));
                break;
            case BinaryType::SystemClass:
                Text(type.className);
                break;
            case BinaryType::Class:
                Text(type.className);
                Int32(_libraries.at(type.libraryName));
                break;
            default:
                break;
        }
    }

    void ClassRecord(const Object& object, ObjectId id) {
        const ClassLayout* layout = object.layout.get();
        // The loops below, and LayoutKey, use one index across names, types and values, so the
        // three must be equally long.
        if (!layout || layout->memberNames.size() != layout->memberTypes.size() ||
            object.values.size() != layout->memberNames.size())
            throw WriteFailed{};

        if (const auto known = KnownLayout(layout)) {
            Byte(ClassWithId);
            Int32(id);
            Int32(*known);
        } else {
            const bool system = layout->libraryName.empty();
            // The class already has its id, so its library gets a later one yet precedes it in the
            // stream: for a root with id 1, library 2 goes out first, then class record 1.
            const int32_t libraryId = system ? 0 : Library(layout->libraryName);
            for (const TypeInfo& type : layout->memberTypes) TypeLibraries(type);
            Byte(system ? SystemClassWithMembersAndTypes : ClassWithMembersAndTypes);
            Int32(id);
            Text(layout->name);
            Int32(static_cast<int32_t>(layout->memberNames.size()));
            // All names, then all type bytes, then all additional info: the reader's Layout takes
            // them in these three passes, not member by member.
            for (const std::string& name : layout->memberNames) Text(name);
            for (const TypeInfo& type : layout->memberTypes) Byte(static_cast<uint8_t>(type.binaryType));
            for (const TypeInfo& type : layout->memberTypes) AdditionalInfo(type);
            if (!system) Int32(libraryId);
            // Registered before the members are written, so a struct of equal shape nested among
            // them can already use ClassWithId. The reader stores its layout at the same point.
            _layoutIds.emplace(layout, id);
            _layoutKeys.emplace(LayoutKey(*layout), id);
        }
        for (size_t i = 0; i < object.values.size(); ++i) MemberValue(layout->memberTypes[i], object.values[i]);
    }

    // The id of the record that first wrote this class shape: found by the shared layout most of the time,
    // else by its contents, so that equal shapes built apart still go out once.
    std::optional<ObjectId> KnownLayout(const ClassLayout* layout) {
        if (const auto it = _layoutIds.find(layout); it != _layoutIds.end()) return it->second;
        const auto it = _layoutKeys.find(LayoutKey(*layout));
        if (it == _layoutKeys.end()) return std::nullopt;
        // Remembers this pointer too, so the next object sharing the layout skips building the
        // key.
        _layoutIds.emplace(layout, it->second);
        return it->second;
    }

    // The parts of a shape that make two shapes equal, each prefixed by its length so none can run into the next.
    static std::string LayoutKey(const ClassLayout& layout) {
        std::string key;
        const auto add = [&key](std::string_view part) {
            key += std::to_string(part.size());
            key += ':';
            key += part;
        };
        add(layout.name);
        add(layout.libraryName);
        for (size_t i = 0; i < layout.memberNames.size(); ++i) {
            const TypeInfo& type = layout.memberTypes[i];
            add(layout.memberNames[i]);
            key += static_cast<char>('0' + static_cast<int>(type.binaryType));
            switch (type.binaryType) {
                case BinaryType::Primitive:
                case BinaryType::PrimitiveArray:
                    key += std::to_string(static_cast<int>(type.primitiveType));
                    // Ends the number. Without it, type 1 before a name of length 12 and type 11
                    // before a name of length 2 would both read "112:".
                    key += ';';
                    break;
                case BinaryType::Class:
                    add(type.className);
                    add(type.libraryName);
                    break;
                case BinaryType::SystemClass:
                    add(type.className);
                    break;
                default:
                    break;
            }
        }
        return key;
    }

    void MemberValue(const TypeInfo& type, const Value& value) {
        if (type.binaryType == BinaryType::Primitive) {
            Primitive(type.primitiveType, value);
            return;
        }
        RecordValue(type, value);
    }

    // A non-primitive member or element: null, a reference, or a string or struct in place.
    void RecordValue(const TypeInfo& type, const Value& value) {
        switch (value.kind) {
            case Value::Kind::Null:
                Byte(ObjectNull);
                return;
            case Value::Kind::Primitive:
                // A primitive that carries its own type fits only a slot declared as Object; the
                // reader refuses it elsewhere.
                if (type.binaryType != BinaryType::Object) throw WriteFailed{};
                Byte(MemberPrimitiveTyped);
                Byte(static_cast<uint8_t>(value.primitiveType));
                Primitive(value.primitiveType, value);
                return;
            case Value::Kind::Object:
                break;
        }
        const Object& target = Get(value.object);
        if (target.kind == Object::Kind::String) {
            // The first meeting writes the text in place, later ones only a reference to that id.
            if (const auto it = _ids.find(value.object); it != _ids.end()) return Reference(it->second);
            const ObjectId id = ++_lastId;
            _ids.emplace(value.object, id);
            Byte(BinaryObjectString);
            Int32(id);
            Text(target.text);
            return;
        }
        if (target.kind == Object::Kind::Class && target.valueType) {
            // A struct is a copy wherever it stands: a new record, with its own id, every time.
            if (++_depth > kMaxInlineDepth) throw WriteFailed{};
            // Not entered in `_ids`, so a struct that contained itself would be stopped only by
            // the depth limit.
            ClassRecord(target, ++_lastId);
            --_depth;
            return;
        }
        // The placeholder 0 lets one lookup both test and insert, and an id is drawn only for a
        // new object. The reference may precede the record it points to, which the reader allows
        // by resolving references at the end.
        auto [it, added] = _ids.try_emplace(value.object, 0);
        if (added) {
            it->second = ++_lastId;
            _queue.push_back(value.object);
        }
        Reference(it->second);
    }

    void Reference(ObjectId id) {
        Byte(MemberReference);
        Int32(id);
    }

    void ArrayRecord(const Object& object, ObjectId id) {
        const TypeInfo& element = object.elementType;
        const auto length = static_cast<int32_t>(object.values.size());
        // `length` is not used until this has passed; the count of a null run in Elements relies
        // on it as well.
        if (object.values.size() > static_cast<size_t>(INT32_MAX)) throw WriteFailed{};
        if (element.binaryType == BinaryType::Primitive) {
            // Primitive checks this for each element, but an empty array has none.
            if (PrimitiveSize(element.primitiveType) == 0) throw WriteFailed{};
            Byte(ArraySinglePrimitive);
            Int32(id);
            Int32(length);
            Byte(static_cast<uint8_t>(element.primitiveType));
            for (const Value& value : object.values) Primitive(element.primitiveType, value);
            return;
        }
        if (element.binaryType == BinaryType::Object || element.binaryType == BinaryType::String) {
            Byte(element.binaryType == BinaryType::Object ? ArraySingleObject : ArraySingleString);
            Int32(id);
            Int32(length);
        } else {
            // Must come before the BinaryArray byte, as a library record cannot stand inside the
            // array's header.
            TypeLibraries(element);
            Byte(BinaryArray);
            Int32(id);
            Byte(kArraySingle);
            Int32(1);  // rank
            Int32(length);
            Byte(static_cast<uint8_t>(element.binaryType));
            AdditionalInfo(element);
        }
        Elements(element, object.values);
    }

    void Elements(const TypeInfo& type, const std::vector<Value>& values) {
        // Runs of nulls are folded: A, three nulls, B becomes A's record, ObjectNullMultiple256
        // with 3, and B's record. One null takes the plain ObjectNull, 255 is the most a byte can
        // count, and 300 needs the Int32 form. Class members are never folded; each null there is
        // its own ObjectNull.
        for (size_t i = 0; i < values.size();) {
            size_t nulls = 0;
            while (i + nulls < values.size() && values[i + nulls].IsNull()) ++nulls;
            if (nulls == 0) {
                RecordValue(type, values[i++]);
                continue;
            }
            if (nulls == 1) {
                Byte(ObjectNull);
            } else if (nulls < 256) {
                Byte(ObjectNullMultiple256);
                Byte(static_cast<uint8_t>(nulls));
            } else {
                Byte(ObjectNullMultiple);
                Int32(static_cast<int32_t>(nulls));
            }
            i += nulls;
        }
    }

    // Both are borrowed and must outlive the writer. The graph must also stay unchanged, as
    // `_layoutIds` is keyed by the addresses of its layouts.
    const Graph& _graph;
    GrowableBuffer& _out;
    // Shared by objects and libraries, so moving any place that draws an id renumbers what
    // follows.
    ObjectId _lastId = 0;
    std::unordered_map<ObjectId, ObjectId> _ids;  // graph handle -> stream id, for objects that are shared
    std::unordered_map<std::string, int32_t> _libraries;
    // Class shapes already written, for ClassWithId.
    std::unordered_map<const ClassLayout*, ObjectId> _layoutIds;
    // Keyed by LayoutKey's text, for equal shapes held in separate layout objects.
    std::unordered_map<std::string, ObjectId> _layoutKeys;
    // Handles, not stream ids; each has its entry in `_ids` before it is queued.
    std::deque<ObjectId> _queue;
    int _depth = 0;
};

}  // namespace

bool Write(const Graph& graph, GrowableBuffer& out) {
    try {
        Writer(graph, out).Run();
        return true;
    } catch (const WriteFailed&) {
        return false;
    }
}

}  // namespace nrbf
