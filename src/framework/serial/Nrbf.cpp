/*
 * Holds the data side of the binary format: type descriptions, values packed into 64 bits, the
 * graph that owns the objects, the output buffer and the UTF-8 check. A graph keeps its objects in
 * a map by id, and values point at one another only through those ids, so a reference may name an
 * object that is added later or not at all. The Add methods number objects themselves, while
 * Insert takes a given id, and both share one counter. Bytes gather in GrowableBuffer, whose
 * capacity is counted apart from its vector because WholeBuffer gives it out.
 */
#include "framework/serial/Nrbf.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "framework/serial/NrbfFormat.h"

namespace nrbf {

size_t PrimitiveSize(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
            return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            return 8;
        default:
            return 0;
    }
}

TypeInfo TypeInfo::Primitive(PrimitiveType type) {
    return {BinaryType::Primitive, type, {}, {}};
}
TypeInfo TypeInfo::PrimitiveArray(PrimitiveType type) {
    return {BinaryType::PrimitiveArray, type, {}, {}};
}
// Types without a primitive carry Null here, though a default TypeInfo carries Int32; operator==
// ignores the field for them, so the two still compare equal.
TypeInfo TypeInfo::String() {
    return {BinaryType::String, PrimitiveType::Null, {}, {}};
}
TypeInfo TypeInfo::Object() {
    return {BinaryType::Object, PrimitiveType::Null, {}, {}};
}
TypeInfo TypeInfo::ObjectArray() {
    return {BinaryType::ObjectArray, PrimitiveType::Null, {}, {}};
}
TypeInfo TypeInfo::StringArray() {
    return {BinaryType::StringArray, PrimitiveType::Null, {}, {}};
}
TypeInfo TypeInfo::SystemClass(std::string name) {
    return {BinaryType::SystemClass, PrimitiveType::Null, std::move(name), {}};
}
TypeInfo TypeInfo::Class(std::string name, std::string library) {
    return {BinaryType::Class, PrimitiveType::Null, std::move(name), std::move(library)};
}

bool operator==(const TypeInfo& a, const TypeInfo& b) {
    if (a.binaryType != b.binaryType) return false;
    switch (a.binaryType) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            return a.primitiveType == b.primitiveType;
        case BinaryType::SystemClass:
            return a.className == b.className;
        case BinaryType::Class:
            return a.className == b.className && a.libraryName == b.libraryName;
        default:
            return true;
    }
}

// The bit pattern is kept, not the number, so NaN payloads and negative zero survive: 1.0f is
// stored as 0x3F800000 with the upper half zero.
Value Value::Single(float v) {
    return Raw(PrimitiveType::Single, std::bit_cast<uint32_t>(v));
}
Value Value::Double(double v) {
    return Raw(PrimitiveType::Double, std::bit_cast<uint64_t>(v));
}

std::optional<bool> Value::AsBoolean() const {
    if (kind != Kind::Primitive || primitiveType != PrimitiveType::Boolean) return std::nullopt;
    return bits != 0;
}

std::optional<int32_t> Value::AsInt32() const {
    if (kind != Kind::Primitive || primitiveType != PrimitiveType::Int32) return std::nullopt;
    // Int32 stores -1 as 0xFFFFFFFF without extending the sign, so the low 32 bits must be taken
    // first and then read as signed.
    return static_cast<int32_t>(static_cast<uint32_t>(bits));
}

std::optional<int64_t> Value::AsInt64() const {
    if (kind != Kind::Primitive || primitiveType != PrimitiveType::Int64) return std::nullopt;
    return static_cast<int64_t>(bits);
}

std::optional<float> Value::AsSingle() const {
    if (kind != Kind::Primitive || primitiveType != PrimitiveType::Single) return std::nullopt;
    return std::bit_cast<float>(static_cast<uint32_t>(bits));
}

std::optional<double> Value::AsDouble() const {
    if (kind != Kind::Primitive || primitiveType != PrimitiveType::Double) return std::nullopt;
    return std::bit_cast<double>(bits);
}

// The index also selects the member's value in Object::values. With duplicate names the first one
// wins.
std::optional<size_t> ClassLayout::IndexOf(std::string_view member) const {
    const auto it = std::find(memberNames.begin(), memberNames.end(), member);
    if (it == memberNames.end()) return std::nullopt;
    return static_cast<size_t>(it - memberNames.begin());
}

// The values must match the layout's members in number and order, as nothing here compares them.
// Ids start at 1, which leaves 0 to mean no object.
ObjectId Graph::AddClass(std::shared_ptr<const ClassLayout> layout, std::vector<Value> values, bool valueType) {
    Object object;
    object.kind = Object::Kind::Class;
    object.layout = std::move(layout);
    object.valueType = valueType;
    object.values = std::move(values);
    const ObjectId id = ++_next;
    _objects.emplace(id, std::move(object));
    return id;
}

ObjectId Graph::AddArray(TypeInfo elementType, std::vector<Value> elements) {
    Object object;
    object.kind = Object::Kind::Array;
    object.elementType = std::move(elementType);
    object.values = std::move(elements);
    const ObjectId id = ++_next;
    _objects.emplace(id, std::move(object));
    return id;
}

ObjectId Graph::AddString(std::string text) {
    Object object;
    object.kind = Object::Kind::String;
    object.text = std::move(text);
    const ObjectId id = ++_next;
    _objects.emplace(id, std::move(object));
    return id;
}

bool Graph::Insert(ObjectId id, Object object) {
    if (id == 0) return false;
    if (!_objects.emplace(id, std::move(object)).second) return false;
    // Keeps later Add calls clear of ids given from outside: after Insert with 7, the next added
    // object gets 8.
    _next = std::max(_next, id);
    return true;
}

// The pointer stays valid while more objects are added, because unordered_map does not move its
// elements when it rehashes.
const Object* Graph::Find(ObjectId id) const {
    const auto it = _objects.find(id);
    return it == _objects.end() ? nullptr : &it->second;
}

bool GrowableBuffer::Write(std::span<const uint8_t> bytes) {
    constexpr size_t kMaxLength = std::numeric_limits<int32_t>::max();
    // Subtracting cannot wrap, since the stored length never passes the limit; adding the two
    // sizes first could.
    if (bytes.size() > kMaxLength - _bytes.size()) return false;
    const size_t needed = _bytes.size() + bytes.size();
    if (needed > _capacity) {
        size_t capacity = std::max<size_t>(needed, 256);
        // A first write of 10 bytes gives 256; growing to 300 gives 512, and from there to 2000
        // gives exactly 2000. Doubling stops at the limit, which still covers the needed size.
        if (capacity < _capacity * 2) capacity = std::min(_capacity * 2, kMaxLength);
        _capacity = capacity;
        // The vector may reserve more than asked, so its own capacity must not stand in for
        // _capacity.
        _bytes.reserve(_capacity);
    }
    _bytes.insert(_bytes.end(), bytes.begin(), bytes.end());
    return true;
}

std::vector<uint8_t> GrowableBuffer::WholeBuffer() const {
    std::vector<uint8_t> whole(_capacity, 0);
    std::copy(_bytes.begin(), _bytes.end(), whole.begin());
    return whole;
}

std::string QualifiedName(std::string_view typeName, std::string_view library) {
    std::string name(typeName);
    name += ", ";
    name += library;
    return name;
}

// The inner brackets keep the comma of the qualified name within one argument: "Foo, Lib" ends the
// name as [[Foo, Lib]].
std::string GenericListName(std::string_view qualifiedElementName) {
    std::string name = "System.Collections.Generic.List`1[[";
    name += qualifiedElementName;
    name += "]]";
    return name;
}

namespace detail {

bool IsValidUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned char lead = *p;
        if (lead < 0x80) {
            ++p;
            continue;
        }
        size_t length;
        // The smallest code point that needs this length; a lower result means an overlong form,
        // such as C0 80 for zero.
        uint32_t min;
        uint32_t code;
        if ((lead & 0xE0) == 0xC0) {
            length = 2, min = 0x80, code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, min = 0x800, code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, min = 0x10000, code = lead & 0x07;
        } else {
            // A continuation byte in lead position, or a lead of F8 and above.
            return false;
        }
        // Must come before the loop, which would otherwise read past the end of a cut-off
        // sequence.
        if (static_cast<size_t>(end - p) < length) return false;
        for (size_t i = 1; i < length; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            code = (code << 6) | (p[i] & 0x3F);
        }
        // Overlong forms, UTF-16 surrogates and values past Unicode are not UTF-8.
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        p += length;
    }
    return true;
}

}  // namespace detail

}  // namespace nrbf
