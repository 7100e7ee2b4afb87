#pragma once
// Record numbers and limits shared by the stream writer and reader; not for use outside them.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace nrbf::detail {

enum RecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

// BinaryArrayTypeEnumeration: only single-dimensional, zero-based arrays are written or read.
inline constexpr uint8_t kArraySingle = 0;

inline constexpr int32_t kMajorVersion = 1;
inline constexpr int32_t kMinorVersion = 0;
// BinaryFormatter's header id when the stream carries no remoting headers.
inline constexpr int32_t kNoHeaders = -1;

// Structs and enums nest in place; a forged stream could nest them until the stack runs out.
inline constexpr int kMaxInlineDepth = 32;

// Null runs let a few bytes stand for many array elements, so element slots are budgeted per input byte.
inline constexpr size_t kElementsPerInputByte = 8;
inline constexpr size_t kElementBudgetBase = 1024;

bool IsValidUtf8(std::string_view text);

}  // namespace nrbf::detail
