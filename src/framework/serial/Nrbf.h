#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The .NET Remoting Binary Format (MS-NRBF), the stream that .NET's BinaryFormatter writes: a small object
// model of a serialised graph, a writer that lays a graph out the way BinaryFormatter does (root first, then
// every referenced object in the order first met; structs and enums in place; strings in place where first
// used) and a reader for the same streams.
//
// The reader takes hostile input. It builds the whole record table before anything looks at it, checks every
// length, count and id against what is left of the input, resolves every reference, and refuses cycles,
// dangling or duplicate ids, references to records written in place, objects the root does not reach,
// malformed UTF-8 and anything outside the part of the format that this program writes. It never creates a
// type by its name: a Graph is only data; mapping it onto records, with their class names checked, is the
// caller's job.
namespace nrbf {

enum class PrimitiveType : uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

enum class BinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// Bytes of a fixed-size primitive; 0 for the types this program neither writes nor reads (Char and Decimal,
// whose size varies, Null, String) and for numbers that name no type.
size_t PrimitiveSize(PrimitiveType type);

// The type of a member or of an array's elements, as the stream declares it.
struct TypeInfo {
    BinaryType binaryType = BinaryType::Primitive;
    PrimitiveType primitiveType = PrimitiveType::Int32;  // Primitive and PrimitiveArray only
    std::string className;                               // SystemClass and Class only
    std::string libraryName;                             // Class only: the assembly that defines it

    static TypeInfo Primitive(PrimitiveType type);
    static TypeInfo PrimitiveArray(PrimitiveType type);
    static TypeInfo String();
    static TypeInfo Object();
    static TypeInfo ObjectArray();
    static TypeInfo StringArray();
    static TypeInfo SystemClass(std::string name);
    static TypeInfo Class(std::string name, std::string library);

    // Only the fields that the binary type uses take part.
    friend bool operator==(const TypeInfo& a, const TypeInfo& b);
};

using ObjectId = int32_t;

// A member value or an array element: null, a primitive, or an object of the graph.
struct Value {
    enum class Kind : uint8_t { Null, Primitive, Object };

    Kind kind = Kind::Null;
    PrimitiveType primitiveType = PrimitiveType::Null;
    uint64_t bits = 0;  // a primitive's little-endian payload, zero-extended
    ObjectId object = 0;

    static Value Null() { return {}; }
    static Value Ref(ObjectId id) { return {Kind::Object, PrimitiveType::Null, 0, id}; }
    static Value Raw(PrimitiveType type, uint64_t bits) { return {Kind::Primitive, type, bits, 0}; }
    static Value Boolean(bool v) { return Raw(PrimitiveType::Boolean, v ? 1 : 0); }
    static Value Int32(int32_t v) { return Raw(PrimitiveType::Int32, static_cast<uint32_t>(v)); }
    static Value Int64(int64_t v) { return Raw(PrimitiveType::Int64, static_cast<uint64_t>(v)); }
    static Value Single(float v);
    static Value Double(double v);

    bool IsNull() const { return kind == Kind::Null; }
    // Each answers std::nullopt unless the value is a primitive of exactly that type.
    std::optional<bool> AsBoolean() const;
    std::optional<int32_t> AsInt32() const;
    std::optional<int64_t> AsInt64() const;
    std::optional<float> AsSingle() const;
    std::optional<double> AsDouble() const;

    friend bool operator==(const Value&, const Value&) = default;
};

// The shape of a class: its name, where it comes from, and its members in stored order.
struct ClassLayout {
    std::string name;
    std::string libraryName;  // empty: a class of the core library, which needs no BinaryLibrary record
    std::vector<std::string> memberNames;
    std::vector<TypeInfo> memberTypes;

    std::optional<size_t> IndexOf(std::string_view member) const;
    friend bool operator==(const ClassLayout&, const ClassLayout&) = default;
};

struct Object {
    enum class Kind : uint8_t { Class, Array, String };

    Kind kind = Kind::Class;
    std::shared_ptr<const ClassLayout> layout;  // Class
    bool valueType = false;                     // Class: a struct or an enum, written in place where it is used
    TypeInfo elementType;                       // Array
    std::vector<Value> values;                  // Class: one per member in layout order; Array: the elements
    std::string text;                           // String
};

class Graph {
public:
    // Each answers the new object's id.
    ObjectId AddClass(std::shared_ptr<const ClassLayout> layout, std::vector<Value> values, bool valueType = false);
    ObjectId AddArray(TypeInfo elementType, std::vector<Value> elements);
    ObjectId AddString(std::string text);
    // Under a given id, as the reader does; false when the id is taken or is 0.
    bool Insert(ObjectId id, Object object);

    void SetRoot(ObjectId id) { _root = id; }
    ObjectId Root() const { return _root; }
    const Object* Find(ObjectId id) const;
    const Object* RootObject() const { return Find(_root); }
    const std::unordered_map<ObjectId, Object>& Objects() const { return _objects; }

private:
    std::unordered_map<ObjectId, Object> _objects;
    ObjectId _root = 0;
    ObjectId _next = 0;
};

// A growable byte buffer that keeps the capacity rule of .NET's MemoryStream: the capacity starts at 0 and,
// whenever a write needs more room, becomes the larger of the needed size and 256, or twice the old capacity
// when that is larger. Stored texts encode the whole capacity, so the rule is part of the stored form.
class GrowableBuffer {
public:
    // False, with nothing written, when the buffer would pass the 2^31 - 1 bytes a .NET stream can hold.
    bool Write(std::span<const uint8_t> bytes);

    size_t Length() const { return _bytes.size(); }
    size_t Capacity() const { return _capacity; }
    std::span<const uint8_t> Data() const { return _bytes; }
    // The whole internal array: the data, then zero bytes up to the capacity.
    std::vector<uint8_t> WholeBuffer() const;

private:
    std::vector<uint8_t> _bytes;
    size_t _capacity = 0;
};

// Appends the stream of the graph from its root. False when the graph cannot be written: a value that does not
// fit its declared type, a missing object, text that is not UTF-8, structs nested too deeply.
bool Write(const Graph& graph, GrowableBuffer& out);

// Reads one stream. Zero bytes after its end are ignored (stored buffers carry them); any other trailing byte,
// like any fault, answers std::nullopt.
std::optional<Graph> Read(std::span<const uint8_t> bytes);

// .NET type names.
inline constexpr std::string_view kCoreLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
// "Name, Library": a type name qualified by its assembly, as generic arguments spell it.
std::string QualifiedName(std::string_view typeName, std::string_view library);
// System.Collections.Generic.List`1 of the element type named by its qualified name.
std::string GenericListName(std::string_view qualifiedElementName);

}  // namespace nrbf
