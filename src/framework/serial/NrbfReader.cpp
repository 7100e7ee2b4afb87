// The strict reader. Parsing fills the record table; only when the stream has ended cleanly are the references
// resolved and the shape of the graph checked, so nothing downstream ever sees a half-checked table.
#include <algorithm>
#include <new>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "framework/serial/Nrbf.h"
#include "framework/serial/NrbfFormat.h"

namespace nrbf {
namespace {

using namespace detail;

struct Malformed {};

void Require(bool ok) {
    if (!ok) throw Malformed{};
}

class Reader {
public:
    explicit Reader(std::span<const uint8_t> in)
        : _in(in), _budget(kElementBudgetBase + kElementsPerInputByte * in.size()) {}

    Graph Run() {
        const ObjectId root = Header();
        while (!Top()) {
        }
        // Stored buffers run on in zero bytes up to their capacity; anything else after the end is not ours.
        Require(
            std::all_of(_in.begin() + static_cast<std::ptrdiff_t>(_pos), _in.end(), [](uint8_t b) { return b == 0; }));
        Resolve(root);
        _graph.SetRoot(root);
        return std::move(_graph);
    }

private:
    // ---- input

    size_t Remaining() const { return _in.size() - _pos; }
    void Need(uint64_t bytes) const { Require(bytes <= Remaining()); }

    uint8_t Byte() {
        Need(1);
        return _in[_pos++];
    }

    uint8_t Peek() const {
        Need(1);
        return _in[_pos];
    }

    uint64_t Little(size_t size) {
        Need(size);
        uint64_t bits = 0;
        for (size_t i = 0; i < size; ++i) bits |= uint64_t{_in[_pos + i]} << (8 * i);
        _pos += size;
        return bits;
    }

    int32_t Int32() { return static_cast<int32_t>(static_cast<uint32_t>(Little(4))); }

    // A count that the rest of the input must be able to hold at `bytesEach` bytes an item.
    size_t Count(size_t bytesEach) {
        const int32_t count = Int32();
        Require(count >= 0);
        Need(static_cast<uint64_t>(count) * bytesEach);
        return static_cast<size_t>(count);
    }

    // LengthPrefixedString: a length of 7 bits a byte in at most 5 bytes, then that many UTF-8 bytes.
    std::string Text() {
        uint32_t length = 0;
        for (int i = 0;; ++i) {
            const uint8_t part = Byte();
            // The fifth byte carries the top bits of a 31-bit length and nothing more.
            Require(i < 4 || (part & 0xF8) == 0);
            length |= uint32_t{part & 0x7Fu} << (7 * i);
            if (!(part & 0x80)) break;
        }
        Need(length);
        std::string text(reinterpret_cast<const char*>(_in.data() + _pos), length);
        _pos += length;
        Require(IsValidUtf8(text));
        return text;
    }

    Value Primitive(PrimitiveType type) {
        const size_t size = PrimitiveSize(type);
        Require(size != 0);
        const uint64_t bits = Little(size);
        Require(type != PrimitiveType::Boolean || bits <= 1);
        return Value::Raw(type, bits);
    }

    PrimitiveType PrimitiveTypeByte() {
        const auto type = static_cast<PrimitiveType>(Byte());
        Require(PrimitiveSize(type) != 0);
        return type;
    }

    // Element slots and member values are paid for from a budget tied to the input's size.
    void Spend(size_t slots) {
        Require(slots <= _budget);
        _budget -= slots;
    }

    // ---- records

    ObjectId Header() {
        Require(Byte() == SerializedStreamHeader);
        const ObjectId root = Int32();
        Int32();  // header id: only remoting headers use it
        Require(root > 0);
        Require(Int32() == kMajorVersion);
        Require(Int32() == kMinorVersion);
        return root;
    }

    // One record at the top level; true at MessageEnd.
    bool Top() {
        const uint8_t type = Byte();
        switch (type) {
            case MessageEnd:
                return true;
            case BinaryLibrary:
                Library();
                return false;
            case ClassWithId:
            case SystemClassWithMembersAndTypes:
            case ClassWithMembersAndTypes:
                ClassRecord(type, false);
                return false;
            case BinaryObjectString:
                StringRecord();
                return false;
            case ArraySinglePrimitive:
            case ArraySingleObject:
            case ArraySingleString:
            case BinaryArray:
                ArrayRecord(type);
                return false;
            default:
                // Among others: ClassWithMembers and SystemClassWithMembers (members without types) and
                // remoting calls, none of which this program writes.
                throw Malformed{};
        }
    }

    void Library() {
        const int32_t id = Int32();
        Require(id > 0);
        std::string name = Text();
        Require(!name.empty());
        Require(_libraries.emplace(id, std::move(name)).second);
    }

    const std::string& LibraryName(int32_t id) const {
        const auto it = _libraries.find(id);
        Require(it != _libraries.end());
        return it->second;
    }

    // A record nested in another is defined before its holder, so a holder that reuses a nested id fails here
    // as surely as two records at the top level.
    void Define(ObjectId id, Object object) { Require(_graph.Insert(id, std::move(object))); }

    TypeInfo AdditionalInfo(BinaryType type) {
        switch (type) {
            case BinaryType::Primitive:
                return TypeInfo::Primitive(PrimitiveTypeByte());
            case BinaryType::PrimitiveArray:
                return TypeInfo::PrimitiveArray(PrimitiveTypeByte());
            case BinaryType::String:
                return TypeInfo::String();
            case BinaryType::Object:
                return TypeInfo::Object();
            case BinaryType::ObjectArray:
                return TypeInfo::ObjectArray();
            case BinaryType::StringArray:
                return TypeInfo::StringArray();
            case BinaryType::SystemClass:
                return TypeInfo::SystemClass(Text());
            case BinaryType::Class: {
                std::string name = Text();
                return TypeInfo::Class(std::move(name), LibraryName(Int32()));
            }
        }
        throw Malformed{};
    }

    BinaryType BinaryTypeByte() {
        const uint8_t type = Byte();
        Require(type <= static_cast<uint8_t>(BinaryType::PrimitiveArray));
        return static_cast<BinaryType>(type);
    }

    std::shared_ptr<const ClassLayout> Layout(uint8_t record) {
        auto layout = std::make_shared<ClassLayout>();
        layout->name = Text();
        // Each member needs at least a one-byte name length and a type byte.
        const size_t count = Count(2);
        layout->memberNames.reserve(count);
        std::unordered_set<std::string> seen;
        for (size_t i = 0; i < count; ++i) {
            layout->memberNames.push_back(Text());
            Require(seen.insert(layout->memberNames.back()).second);
        }
        std::vector<BinaryType> types(count);
        for (BinaryType& type : types) type = BinaryTypeByte();
        layout->memberTypes.reserve(count);
        for (BinaryType type : types) layout->memberTypes.push_back(AdditionalInfo(type));
        if (record == ClassWithMembersAndTypes) layout->libraryName = LibraryName(Int32());
        return layout;
    }

    ObjectId ClassRecord(uint8_t record, bool inPlace) {
        Require(++_depth <= kMaxInlineDepth);
        const ObjectId id = Int32();
        std::shared_ptr<const ClassLayout> layout;
        if (record == ClassWithId) {
            const auto it = _layouts.find(Int32());
            Require(it != _layouts.end());
            layout = it->second;
        } else {
            layout = Layout(record);
            _layouts.emplace(id, layout);
        }
        Object object;
        object.kind = Object::Kind::Class;
        object.layout = layout;
        object.valueType = inPlace;
        Spend(layout->memberTypes.size());
        object.values.reserve(layout->memberTypes.size());
        for (const TypeInfo& type : layout->memberTypes) object.values.push_back(MemberValue(type));
        Define(id, std::move(object));
        --_depth;
        return id;
    }

    ObjectId StringRecord() {
        const ObjectId id = Int32();
        Object object;
        object.kind = Object::Kind::String;
        object.text = Text();
        Define(id, std::move(object));
        return id;
    }

    void ArrayRecord(uint8_t record) {
        const ObjectId id = Int32();
        Object object;
        object.kind = Object::Kind::Array;
        size_t length = 0;
        switch (record) {
            case ArraySinglePrimitive:
                length = Count(0);
                object.elementType = TypeInfo::Primitive(PrimitiveTypeByte());
                break;
            case ArraySingleObject:
                length = Count(0);
                object.elementType = TypeInfo::Object();
                break;
            case ArraySingleString:
                length = Count(0);
                object.elementType = TypeInfo::String();
                break;
            default: {  // BinaryArray
                Require(Byte() == kArraySingle);
                Require(Int32() == 1);  // rank
                length = Count(0);
                object.elementType = AdditionalInfo(BinaryTypeByte());
                break;
            }
        }
        Elements(object, length);
        Define(id, std::move(object));
    }

    void Elements(Object& array, size_t length) {
        const TypeInfo& type = array.elementType;
        std::vector<Value>& values = array.values;
        if (type.binaryType == BinaryType::Primitive) {
            Need(static_cast<uint64_t>(length) * PrimitiveSize(type.primitiveType));
            Spend(length);
            values.reserve(length);
            for (size_t i = 0; i < length; ++i) values.push_back(Primitive(type.primitiveType));
            return;
        }
        values.reserve(std::min(length, Remaining()));
        while (values.size() < length) {
            size_t nulls = 0;
            if (Peek() == ObjectNullMultiple256) {
                Byte();
                nulls = Byte();
            } else if (Peek() == ObjectNullMultiple) {
                Byte();
                const int32_t count = Int32();
                Require(count > 0);
                nulls = static_cast<size_t>(count);
            } else {
                Spend(1);
                values.push_back(RecordValue(type));
                continue;
            }
            Require(nulls > 0 && nulls <= length - values.size());
            Spend(nulls);
            values.insert(values.end(), nulls, Value::Null());
        }
    }

    Value MemberValue(const TypeInfo& type) {
        if (type.binaryType == BinaryType::Primitive) return Primitive(type.primitiveType);
        return RecordValue(type);
    }

    // A value given as a record, checked against the type its member or array declares.
    Value RecordValue(const TypeInfo& declared) {
        const BinaryType kind = declared.binaryType;
        for (;;) {
            const uint8_t record = Byte();
            switch (record) {
                case BinaryLibrary:
                    Library();
                    continue;
                case ObjectNull:
                    return Value::Null();
                case MemberReference: {
                    const ObjectId target = Int32();
                    Require(target > 0);
                    _references.push_back(target);
                    return Value::Ref(target);
                }
                case BinaryObjectString:
                    Require(kind == BinaryType::String || kind == BinaryType::Object);
                    return Value::Ref(StringRecord());
                case MemberPrimitiveTyped: {
                    Require(kind == BinaryType::Object);
                    return Primitive(PrimitiveTypeByte());
                }
                case ClassWithId:
                case SystemClassWithMembersAndTypes:
                case ClassWithMembersAndTypes: {
                    Require(kind == BinaryType::Class || kind == BinaryType::SystemClass || kind == BinaryType::Object);
                    const ObjectId id = ClassRecord(record, true);
                    const ClassLayout& layout = *_graph.Find(id)->layout;
                    if (kind == BinaryType::Class)
                        Require(layout.name == declared.className && layout.libraryName == declared.libraryName);
                    if (kind == BinaryType::SystemClass)
                        Require(layout.name == declared.className && layout.libraryName.empty());
                    return Value::Ref(id);
                }
                default:
                    throw Malformed{};
            }
        }
    }

    // ---- the graph

    void Resolve(ObjectId root) {
        const Object* rootObject = _graph.Find(root);
        Require(rootObject && rootObject->kind == Object::Kind::Class && !rootObject->valueType);
        // A reference may point forward, but at something that exists and that is not a struct written in place
        // (those belong to the one record that holds them).
        for (ObjectId target : _references) {
            const Object* object = _graph.Find(target);
            Require(object && !object->valueType);
        }

        // Depth first from the root, without recursion: a path back onto itself is a cycle, and whatever the
        // walk never reaches was smuggled in.
        enum class Mark : uint8_t { Open, Done };
        std::unordered_map<ObjectId, Mark> marks;
        marks.reserve(_graph.Objects().size());
        struct Frame {
            const Object* object;
            ObjectId id;
            size_t next;
        };
        std::vector<Frame> stack{{rootObject, root, 0}};
        marks.emplace(root, Mark::Open);
        while (!stack.empty()) {
            Frame& frame = stack.back();
            if (frame.next == frame.object->values.size()) {
                marks[frame.id] = Mark::Done;
                stack.pop_back();
                continue;
            }
            const Value& value = frame.object->values[frame.next++];
            if (value.kind != Value::Kind::Object) continue;
            const auto [it, added] = marks.emplace(value.object, Mark::Open);
            if (!added) {
                Require(it->second == Mark::Done);
                continue;
            }
            stack.push_back({_graph.Find(value.object), value.object, 0});
        }
        Require(marks.size() == _graph.Objects().size());
    }

    std::span<const uint8_t> _in;
    size_t _pos = 0;
    size_t _budget;
    int _depth = 0;
    Graph _graph;
    std::unordered_map<int32_t, std::string> _libraries;
    std::unordered_map<ObjectId, std::shared_ptr<const ClassLayout>> _layouts;  // by the id of the full record
    std::vector<ObjectId> _references;
};

}  // namespace

std::optional<Graph> Read(std::span<const uint8_t> bytes) {
    try {
        return Reader(bytes).Run();
    } catch (const Malformed&) {
        return std::nullopt;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

}  // namespace nrbf
