/*
 * Checks the nrbf stream reader and writer, the growable buffer beneath them and the conversion of
 * GameSaveData to and from Base64 text or bytes. Two fixtures feed the tests: a small Probe graph
 * paired with its hand-spelled bytes, and a densely filled save record. Refusal tests start from
 * one of these valid inputs, alter one aspect through Patched, ReplacedAll or Rebuilt, and expect
 * an empty result. Byte edits exercise the stream reader, while graph edits go straight to
 * GameSaveData::FromNrbf, so each layer is tested separately. The fixtures are rebuilt or copied
 * for each use, so tests share no mutable state.
 */
#include "framework/serial/ConvertData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "data/saves/GameSaveData.h"
#include "framework/serial/CryptUtil.h"
#include "framework/serial/Nrbf.h"

namespace {

using nrbf::BinaryType;
using nrbf::ClassLayout;
using nrbf::Graph;
using nrbf::Object;
using nrbf::ObjectId;
using nrbf::PrimitiveType;
using nrbf::TypeInfo;
using nrbf::Value;
using Bytes = std::vector<uint8_t>;

// Bytes spelled out by hand: numbers as bytes, text as its ASCII bytes (lengths are written by the caller).
struct Hand {
    // Grows with each call. Both operators return the same object, so a whole stream can be
    // chained in one expression and then taken from this field.
    Bytes bytes;
    Hand& operator()(std::initializer_list<int> values) {
        // The cast narrows each int to one byte, so a multi-byte number has to be passed as
        // separate bytes, lowest first: 256 is written 0, 1, 0, 0.
        for (int v : values) bytes.push_back(static_cast<uint8_t>(v));
        return *this;
    }
    Hand& operator()(std::string_view ascii) {
        // Only the characters are appended, with no length and no terminating zero, which is why a
        // length such as {7} stands before "TestLib".
        bytes.insert(bytes.end(), ascii.begin(), ascii.end());
        return *this;
    }
};

// A tiny stream written from the format document: class Probe of library TestLib with an int, a bool, a
// string, an int[], two boxed enums of class Kind and an object[] holding three nulls and the string again.
const Bytes& ProbeBytes() {
    // Built once and returned by reference, so iterators taken from separate calls refer to the
    // same vector. The type row 0, 0, 1, 7, 4, 4, 5 covers a, b, s, arr, e, f and objs in that
    // order. The row after it holds extra details for a, b, arr, e and f only, as the string and
    // the object array need none. The two enums sit inside the root record, while the arrays are
    // referenced there and written after it. The total is 199 bytes.
    static const Bytes bytes =
        Hand{}({0x00, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0})   // header: root 1, v1.0
        ({0x0C, 2, 0, 0, 0, 7})("TestLib")                                           // BinaryLibrary 2
        ({0x05, 1, 0, 0, 0, 5})("Probe")({7, 0, 0, 0})                               // ClassWithMembersAndTypes 1
        ({1})("a")({1})("b")({1})("s")({3})("arr")({1})("e")({1})("f")({4})("objs")  // member names
        ({0, 0, 1, 7, 4, 4, 5})                                                      // Primitive .. ObjectArray
        ({8, 1, 8, 4})("Kind")({2, 0, 0, 0, 4})("Kind")({2, 0, 0, 0})                // Int32, Boolean, int[], Kind x2
        ({2, 0, 0, 0})                                                               // library 2
        ({7, 0, 0, 0})                                                               // a = 7
        ({1})                                                                        // b = true
        ({0x06, 3, 0, 0, 0, 2})("hi")                                                // s: BinaryObjectString 3
        ({0x09, 4, 0, 0, 0})                                                         // arr: MemberReference 4
        ({0x05, 5, 0, 0, 0, 4})("Kind")({1, 0, 0, 0, 7})("value__")                  // e: Kind 5 in place
        ({0, 8, 2, 0, 0, 0, 1, 0, 0, 0})                                             //    value__ Int32 = 1
        ({0x01, 6, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0})                                 // f: ClassWithId 6 of 5, 0
        ({0x09, 7, 0, 0, 0})                                                         // objs: MemberReference 7
        ({0x0F, 4, 0, 0, 0, 2, 0, 0, 0, 8, 1, 0, 0, 0, 2, 0, 0, 0})                  // ArraySinglePrimitive 4
        ({0x10, 7, 0, 0, 0, 4, 0, 0, 0, 0x0D, 3, 0x09, 3, 0, 0, 0})                  // ArraySingleObject 7
        ({0x0B})                                                                     // MessageEnd
            .bytes;
    return bytes;
}

// Builds in memory the same content as ProbeBytes. Members are added before the root because
// Value::Ref needs their ids. The root is therefore added last, yet the expected stream numbers it
// 1, the library 2 and the string 3: ids in the stream follow the order of first appearance there,
// not the order of these calls.
Graph ProbeGraph() {
    auto kind = std::make_shared<const ClassLayout>(
        ClassLayout{"Kind", "TestLib", {"value__"}, {TypeInfo::Primitive(PrimitiveType::Int32)}});
    auto probe = std::make_shared<const ClassLayout>(
        ClassLayout{"Probe",
                    "TestLib",
                    {"a", "b", "s", "arr", "e", "f", "objs"},
                    {TypeInfo::Primitive(PrimitiveType::Int32), TypeInfo::Primitive(PrimitiveType::Boolean),
                     TypeInfo::String(), TypeInfo::PrimitiveArray(PrimitiveType::Int32),
                     TypeInfo::Class("Kind", "TestLib"), TypeInfo::Class("Kind", "TestLib"), TypeInfo::ObjectArray()}});
    Graph g;
    const ObjectId s = g.AddString("hi");
    const ObjectId arr = g.AddArray(TypeInfo::Primitive(PrimitiveType::Int32), {Value::Int32(1), Value::Int32(2)});
    // The final true marks the object as a value type. The expected stream holds such an object in
    // place within its owner, whereas the arrays are reached through a reference record.
    const ObjectId e = g.AddClass(kind, {Value::Int32(1)}, true);
    const ObjectId f = g.AddClass(kind, {Value::Int32(0)}, true);
    // Uses the id of the string that member s also refers to, so the stream must hold the text
    // once and a reference to it here.
    const ObjectId objs = g.AddArray(TypeInfo::Object(), {Value::Null(), Value::Null(), Value::Null(), Value::Ref(s)});
    g.SetRoot(g.AddClass(probe, {Value::Int32(7), Value::Boolean(true), Value::Ref(s), Value::Ref(arr), Value::Ref(e),
                                 Value::Ref(f), Value::Ref(objs)}));
    return g;
}

// Copies the bytes out because the buffer dies with this function. Data() covers just the written
// length; the zero-filled spare capacity is seen only through WholeBuffer(). A failed write is
// reported here, but the caller still gets whatever was collected.
Bytes Written(const Graph& graph) {
    nrbf::GrowableBuffer buffer;
    EXPECT_TRUE(nrbf::Write(graph, buffer));
    return {buffer.Data().begin(), buffer.Data().end()};
}

// The bytes with the one occurrence of `from` replaced by `to`.
Bytes Patched(Bytes bytes, const Bytes& from, const Bytes& to) {
    const auto at = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
    // EXPECT is used because ASSERT cannot return from a function with a result. The early return
    // below keeps the failed case from computing at + 1 past the end.
    EXPECT_NE(at, bytes.end()) << "pattern not found";
    if (at == bytes.end()) return bytes;
    // The search resumes one byte after the first match, so overlapping repeats are found too. A
    // second match would leave it unclear which record the case had altered.
    EXPECT_EQ(std::search(at + 1, bytes.end(), from.begin(), from.end()), bytes.end()) << "pattern not unique";
    // Taken as a number before the erase, since erase and insert invalidate iterators. It lets
    // `to` be longer or shorter than `from`.
    const auto offset = at - bytes.begin();
    bytes.erase(at, at + static_cast<std::ptrdiff_t>(from.size()));
    bytes.insert(bytes.begin() + offset, to.begin(), to.end());
    return bytes;
}

// Overwrites every occurrence in place, so `to` must be as long as `from`: a longer one would run
// over the following bytes, a shorter one would leave a remnant. Equal lengths also keep the
// length prefixes in the stream correct.
Bytes ReplacedAll(Bytes bytes, std::string_view from, std::string_view to) {
    for (auto at = bytes.begin();;) {
        at = std::search(at, bytes.end(), from.begin(), from.end());
        if (at == bytes.end()) return bytes;
        std::copy(to.begin(), to.end(), at);
        // Continues behind the replacement, so the new text is never matched again.
        at += static_cast<std::ptrdiff_t>(to.size());
    }
}

// Fills the record with varied values, so that a field dropped, swapped or read with the wrong
// type tends to show up in the equality check after a round trip. The values need not form a
// reachable game position.
GameSaveData FullRecord() {
    GameSaveData d;
    for (int i = 0; i < 52; ++i) {
        SAVE_CARD_INFO c;
        c._index = i;
        c._isActive = i % 2 == 0;
        c._isActiveCard = i % 3 == 0;
        c._cardNum = i % 13 + 1;
        c._depth = 6 * (i + 1);
        c._preDepth = 6 * i + 1;
        // The first seven cards get -1 and later ones point seven back: card 6 has -1, card 7 has
        // 0, card 51 has 44. This puts negative numbers into the stream as well.
        c._parentCardIndex = i < 7 ? -1 : i - 7;
        c._status = i % 2 ? CARD_STATUS::FRONT : CARD_STATUS::BACK;
        c._position = static_cast<CARD_POSITION>(i % 3);
        c._line = i < 28 ? static_cast<CARD_LINE>(i % 7) : CARD_LINE::NONE;
        c._basePosLine = i < 28 ? static_cast<CARD_LINE>(6 - i % 7) : CARD_LINE::NONE;
        c._resultPosLine = i % 5 == 4 ? CARD_LINE::NONE : static_cast<CARD_LINE>(i % 4);
        c._poolName = static_cast<POOL_NAME>(2 + i % 4);
        c._x = 0.5f * static_cast<float>(i) + 1;
        c._y = -0.25f * static_cast<float>(i) - 1;
        c._isGoldCardGain = i == 7;
        d._wholeCardInfo.push_back(c);

        RETRY_INFO r;
        // Counts down where the card's own pool name counts up, giving 5, 4, 3, 2 against 2, 3, 4,
        // 5. Both stay within the values that name a member, which loading requires.
        r._poolName = static_cast<POOL_NAME>(5 - i % 4);
        r._index = i;
        r._cardNum = 13 - i % 13;
        r._status = i < 28 ? CARD_STATUS::FRONT : CARD_STATUS::BACK;
        r._position = i < 28 ? CARD_POSITION::BOTTOM : CARD_POSITION::TOP;
        r._cardLine = i < 28 ? static_cast<CARD_LINE>(i % 7) : CARD_LINE::NONE;
        r._depth = 6 * (i + 2);
        r._parent = i < 7 ? -1 : i - 7;
        r._parentBase = i < 7 ? i : -1;
        d._retryData.push_back(r);
    }
    for (int i = 28; i < 52; ++i) d._appearCardList.push_back(i);
    for (int i = 0; i < 28; ++i) d._cardBaseList.push_back(i);
    d._upCardBaseList = {0, 13, 26, 39};
    // Sixty moves are more than the 52 cards, so card indices wrap: move 52 is for card 0 again.
    // _moveCount below is set to the same 60.
    for (int i = 0; i < 60; ++i) {
        MOVE_INFO m;
        m._myIndex = i % 52;
        m._preIndex = 100 + i % 13;
        m._resultIndex = (i * 7) % 52;
        m._depth = 6 * i + 3;
        m._parentIsBack = i % 4 == 0;
        m._status = i % 2 ? CARD_STATUS::BACK : CARD_STATUS::FRONT;
        m._position = static_cast<CARD_POSITION>((i + 1) % 3);
        m._lineIndex = i % 8 == 7 ? CARD_LINE::NONE : static_cast<CARD_LINE>(i % 7);
        m._gameKindThree_PreIndex = i % 3;
        m._coin = 10 * i + 5;
        m._preResultCount = i % 5 + 1;
        m.wasteMoveCount = i + 2;
        m.preWasteCardIndex = i + 3;
        m._isMagic = i % 9 == 0;
        m._wasteCardNumber = i % 3 + 1;
        m._stackIndex = i % 6 + 1;
        d._moveInfoStack.push_back(m);
    }
    for (int line = 0; line < 7; ++line) {
        std::vector<int> cards;
        for (int k = 0; k <= line; ++k) cards.push_back(line * 4 + k);
        d._lineCardList.push_back(cards);
    }
    // The empty inner list is deliberate: a list without items inside a list of lists must survive
    // the round trip as an empty list.
    d._resultCardList = {{0, 1}, {13}, {}, {26, 27, 28}};
    d._isMoveOneMoreCard = {3, 1, 2};
    d._gameClear = true;
    d._canAutoCheckClick = true;
    d._canAppearCard = true;
    d._appearThreeCardCount = 2;
    d._canUndoCount = 1;
    d._autoCompleteCount = 4;
    d._currentAppearIndex = 9;
    d._currentClickCardIndex = 17;
    d._appear1Card = 51;
    d._appear2Card = 50;
    d._appear3Card = {49, 48, 47};
    d._coin = 1234;
    d._gameTime = 98.5f;
    d._gameKind = GameMode::Three;
    d._cardLineCount = {1, 2, 3, 4, 5, 6, 7};
    d._isBalloonOn = true;
    d._balloonDelay = 2.5f;
    d._botBaseCollider = {true, false, true, true, false, true, false};
    d._clickShuffleCount = 3;
    d._moveCount = 60;
    d._comboRunCount = 5;
    d._combo = 6;
    d._comboStar = 7;
    d._isLuckyCardBonus = true;
    d._luckyCardCount = 300;
    d._luckyCardKind = LUCKY_CARD_ITEM::Coin;
    d.getGoldCardCount = 2;
    d._isCoinDoubleBonus = true;
    d._isResManagerBonus = true;
    // Larger than 2^53, so the final digits would be lost if the value ever passed through a
    // double, and far outside 32 bits.
    d._gameStartTime = 638400000000000123;
    d.useHintCount = 8;
    d.useUndoCount = 9;
    d.useShuffleCount = 10;
    d.useMagicCount = 11;
    d.showBearCount = 12;
    d.gameNo = 4711;
    d.gamePlayKey = "key-7f3a-\xC3\xA9\xC3\x9F";  // UTF-8, not only ASCII
    return d;
}

// A copy of the graph with `edit` applied to each object, for forging graphs that the writer would never make.
Graph Rebuilt(const Graph& graph, const std::function<void(ObjectId, Object&)>& edit) {
    Graph copy;
    for (const auto& [id, object] : graph.Objects()) {
        // The edit works on a copy, leaving the source graph intact for the next case. Storing the
        // result under its old id keeps every reference from other objects valid.
        Object changed = object;
        edit(id, changed);
        EXPECT_TRUE(copy.Insert(id, std::move(changed)));
    }
    copy.SetRoot(graph.Root());
    return copy;
}

bool IsClass(const Object& object, std::string_view name) {
    // The kind is tested first so that layout is dereferenced only for class objects; strings and
    // arrays stop at the left operand.
    return object.kind == Object::Kind::Class && object.layout->name == name;
}

// A layout is const and can be shared by many objects, so it is copied, edited and replaced for
// this object alone. The caller must change object.values to match when it adds or removes a
// member.
void Relayout(Object& object, const std::function<void(ClassLayout&)>& edit) {
    ClassLayout layout = *object.layout;
    edit(layout);
    object.layout = std::make_shared<const ClassLayout>(std::move(layout));
}

// The class name under which a list of ints appears in the graph, including the assembly-qualified
// element type. It must match character for character, or the list cases below would edit nothing
// and their refusals would fail to appear.
const std::string kIntList =
    "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";

}  // namespace

TEST(Nrbf, WriterProducesTheHandWrittenStream) {
    EXPECT_EQ(Written(ProbeGraph()), ProbeBytes());
}

TEST(Nrbf, ReaderAcceptsTheHandWrittenStream) {
    const auto graph = nrbf::Read(ProbeBytes());
    ASSERT_TRUE(graph);
    const Object* root = graph->RootObject();
    ASSERT_TRUE(root);
    // The size is asserted before any indexing below, because a fatal failure ends the test
    // instead of reading past the end of the vector.
    EXPECT_EQ(root->layout->name, "Probe");
    EXPECT_EQ(root->layout->libraryName, "TestLib");
    ASSERT_EQ(root->values.size(), 7u);
    EXPECT_EQ(root->values[0].AsInt32(), 7);
    EXPECT_EQ(root->values[1].AsBoolean(), true);
    EXPECT_EQ(graph->Find(root->values[2].object)->text, "hi");

    const Object* arr = graph->Find(root->values[3].object);
    ASSERT_TRUE(arr);
    EXPECT_EQ(arr->elementType, TypeInfo::Primitive(PrimitiveType::Int32));
    EXPECT_EQ(arr->values, (std::vector{Value::Int32(1), Value::Int32(2)}));

    // These two members look like references in the graph even though the stream holds them in
    // place. The layout comparison below compares shared pointers, so an equal but separate layout
    // would not pass.
    const Object* e = graph->Find(root->values[4].object);
    const Object* f = graph->Find(root->values[5].object);
    ASSERT_TRUE(e && f);
    EXPECT_TRUE(e->valueType);
    EXPECT_EQ(e->layout, f->layout);  // ClassWithId shares the shape of the record it names
    EXPECT_EQ(e->values[0].AsInt32(), 1);
    EXPECT_EQ(f->values[0].AsInt32(), 0);

    const Object* objs = graph->Find(root->values[6].object);
    ASSERT_TRUE(objs);
    ASSERT_EQ(objs->values.size(), 4u);
    EXPECT_TRUE(objs->values[0].IsNull() && objs->values[1].IsNull() && objs->values[2].IsNull());
    EXPECT_EQ(objs->values[3].object, root->values[2].object);  // the same string, referenced

    // Reading and writing again must give identical bytes, so the graph has to keep everything the
    // stream expresses, including shared strings and member order.
    EXPECT_EQ(Written(*graph), ProbeBytes());
}

TEST(Nrbf, NullRunsUseTheShortestRecord) {
    struct Case {
        size_t nulls;
        Bytes encoding;
    };
    // The cases sit on the borders between the record forms. One null is the single byte 0x0A; 2
    // to 255 use 0x0D with a one-byte count; from 256 on 0x0E carries a four-byte count, lowest
    // byte first. So 1000, which is 0x3E8, becomes E8 03 00 00.
    for (const auto& [nulls, encoding] : std::initializer_list<Case>{{1, {0x0A}},
                                                                     {2, {0x0D, 2}},
                                                                     {255, {0x0D, 255}},
                                                                     {256, {0x0E, 0, 1, 0, 0}},
                                                                     {1000, {0x0E, 0xE8, 3, 0, 0}}}) {
        Graph g;
        auto layout =
            std::make_shared<const ClassLayout>(ClassLayout{"Holder", {}, {"items"}, {TypeInfo::ObjectArray()}});
        const ObjectId items = g.AddArray(TypeInfo::Object(), std::vector<Value>(nulls, Value::Null()));
        g.SetRoot(g.AddClass(layout, {Value::Ref(items)}));
        const Bytes bytes = Written(g);
        // The array has id 2 here, right after the root, whereas in the probe stream 2 belongs to
        // the library.
        Bytes tail = Hand{}({0x10, 2, 0, 0, 0}).bytes;  // ArraySingleObject 2, then its length
        // Writes the element count as four bytes, lowest first, matching the array length field.
        // It is present in full whatever form the null run takes.
        for (int i = 0; i < 4; ++i) tail.push_back(static_cast<uint8_t>(nulls >> (8 * i)));
        tail.insert(tail.end(), encoding.begin(), encoding.end());
        tail.push_back(0x0B);
        ASSERT_GE(bytes.size(), tail.size());
        // Only the end of the stream is compared, since the header and the class record do not
        // depend on the number of nulls.
        EXPECT_TRUE(std::equal(tail.begin(), tail.end(), bytes.end() - static_cast<std::ptrdiff_t>(tail.size())))
            << nulls << " nulls";
        const auto read = nrbf::Read(bytes);
        ASSERT_TRUE(read) << nulls << " nulls";
        EXPECT_EQ(read->Find(read->RootObject()->values[0].object)->values.size(), nulls);
    }
}

TEST(Nrbf, TrailingZerosAreIgnoredButOtherTrailingBytesAreNot) {
    Bytes zeros = ProbeBytes();
    // 199 stream bytes plus 57 zeros make 256, the size of the first buffer, which is how a saved
    // probe really looks.
    zeros.insert(zeros.end(), 57, 0);
    EXPECT_TRUE(nrbf::Read(zeros));
    for (uint8_t garbage : {0x01, 0x0B, 0xFF}) {
        Bytes bytes = zeros;
        // Index 246 lies inside the padding, with zeros on both sides. Even 0x0B, the end marker
        // itself, is refused there once the stream has ended.
        bytes[bytes.size() - 10] = garbage;
        EXPECT_FALSE(nrbf::Read(bytes)) << int(garbage);
    }
}

// Each case replaces one unique byte pattern in the valid probe stream, so that the refusal can be
// traced to that change. The forged lengths such as FF FF FF 7F claim 2147483647 entries backed by
// a few bytes, which the reader must reject.
TEST(Nrbf, HostileStreamsAreRefused) {
    struct Case {
        const char* what;
        Bytes from;
        Bytes to;
    };
    const Bytes header = {0x00, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0};
    const Bytes intArray = {0x0F, 4, 0, 0, 0, 2, 0, 0, 0, 8};
    // Covers the whole record because its cases alter either the length 4 or the null run. Three
    // nulls plus one reference make exactly four; a run of 5 would overshoot.
    const Bytes objectArray = {0x10, 7, 0, 0, 0, 4, 0, 0, 0, 0x0D, 3, 0x09, 3, 0, 0, 0};
    const Bytes classHead = Hand{}({0x05, 1, 0, 0, 0, 5})("Probe")({7, 0, 0, 0}).bytes;
    const Bytes classWithId = {0x01, 6, 0, 0, 0, 5, 0, 0, 0};
    // 0x0B occurs once in the probe stream, as its last byte, so records can be slipped in ahead
    // of the end by replacing this single byte.
    const Bytes end = {0x0B};
    for (const auto& [what, from, to] : std::initializer_list<Case>{
             {"unknown major version", header, {0x00, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 0, 0, 0, 0}},
             {"root id 0", header, {0x00, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0}},
             {"root that is not there", header, {0x00, 99, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0}},
             {"root that is an array", header, {0x00, 4, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0}},
             {"forged member count", classHead, Hand{}({0x05, 1, 0, 0, 0, 5})("Probe")({0xFF, 0xFF, 0xFF, 0x7F}).bytes},
             {"negative member count", classHead,
              Hand{}({0x05, 1, 0, 0, 0, 5})("Probe")({0xFF, 0xFF, 0xFF, 0xFF}).bytes},
             {"forged primitive array length", intArray, {0x0F, 4, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 8}},
             {"forged object array length",
              objectArray,
              {0x10, 7, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 0x0D, 3, 0x09, 3, 0, 0, 0}},
             {"null run past the array", objectArray, {0x10, 7, 0, 0, 0, 4, 0, 0, 0, 0x0D, 5, 0x09, 3, 0, 0, 0}},
             {"forged null run", objectArray, {0x10, 7, 0, 0, 0, 4, 0, 0, 0, 0x0E, 0xFF, 0xFF, 0xFF, 0x7F, 0x0B}},
             {"forged text length",
              Hand{}({0x06, 3, 0, 0, 0, 2})("hi").bytes,
              {0x06, 3, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x07}},
             {"text length of 6 bytes",
              Hand{}({0x06, 3, 0, 0, 0, 2})("hi").bytes,
              {0x06, 3, 0, 0, 0, 0x82, 0x80, 0x80, 0x80, 0x10}},
             {"text not UTF-8", Hand{}({0x06, 3, 0, 0, 0, 2})("hi").bytes, {0x06, 3, 0, 0, 0, 2, 0xC3, 0x28}},
             {"boolean of 2", {1, 0x06, 3}, {2, 0x06, 3}},
             {"dangling reference", {0x09, 4, 0, 0, 0}, {0x09, 44, 0, 0, 0}},
             {"reference to a struct in place", {0x09, 3, 0, 0, 0, 0x0B}, {0x09, 5, 0, 0, 0, 0x0B}},
             {"cycle back to the root", {0x09, 3, 0, 0, 0, 0x0B}, {0x09, 1, 0, 0, 0, 0x0B}},
             {"duplicate id", classWithId, {0x01, 5, 0, 0, 0, 5, 0, 0, 0}},
             {"ClassWithId of an unknown class", classWithId, {0x01, 6, 0, 0, 0, 77, 0, 0, 0}},
             {"unknown library", Hand{}({4})("Kind")({2, 0, 0, 0, 4}).bytes,
              Hand{}({4})("Kind")({9, 0, 0, 0, 4}).bytes},
             {"struct of another class than declared", Hand{}({0x05, 5, 0, 0, 0, 4})("Kind").bytes,
              Hand{}({0x05, 5, 0, 0, 0, 4})("Kinx").bytes},
             {"unknown record type", end, {0x15, 0x0B}},
             {"members without types", end, Hand{}({0x03, 9, 0, 0, 0, 1})("X")({0, 0, 0, 0, 2, 0, 0, 0, 0x0B}).bytes},
             {"object the root does not reach", end, Hand{}({0x06, 9, 0, 0, 0, 1})("x")({0x0B}).bytes},
             {"no MessageEnd", end, {}},
         }) {
        // Names the case in every failure below, including those raised inside Patched when a
        // pattern is absent or repeated.
        SCOPED_TRACE(what);
        EXPECT_FALSE(nrbf::Read(Patched(ProbeBytes(), from, to)));
    }
}

// Building these graphs reports no error, so nrbf::Write is where the refusal is expected. The
// layout declares an int and a string; each case breaks one demand: a root, values of the declared
// types, references that resolve, one value per member, or valid UTF-8 text.
TEST(Nrbf, WriterRefusesGraphsItCannotWrite) {
    auto layout = std::make_shared<const ClassLayout>(
        ClassLayout{"Holder", "TestLib", {"n", "s"}, {TypeInfo::Primitive(PrimitiveType::Int32), TypeInfo::String()}});
    struct Case {
        const char* what;
        std::function<void(Graph&)> build;
    };
    for (const auto& [what, build] : std::initializer_list<Case>{
             {"no root", [&](Graph&) {}},
             {"value of another type",
              [&](Graph& g) {
                  g.SetRoot(g.AddClass(layout, {Value::Boolean(true), Value::Null()}));
              }},
             {"missing object",
              [&](Graph& g) {
                  g.SetRoot(g.AddClass(layout, {Value::Int32(1), Value::Ref(99)}));
              }},
             {"too few values", [&](Graph& g) { g.SetRoot(g.AddClass(layout, {Value::Int32(1)})); }},
             {"text not UTF-8",
              [&](Graph& g) {
                  // The byte 0xFF can never occur in UTF-8.
                  g.SetRoot(g.AddClass(layout, {Value::Int32(1), Value::Ref(g.AddString("\xFF"))}));
              }},
         }) {
        Graph g;
        build(g);
        nrbf::GrowableBuffer buffer;
        EXPECT_FALSE(nrbf::Write(g, buffer)) << what;
    }
}

TEST(GrowableBuffer, CapacityGrowsByTheMemoryStreamRule) {
    struct Case {
        std::vector<size_t> writes;
        std::vector<size_t> capacities;  // after each write
    };
    // When a write does not fit, the new capacity is the largest of the needed length, 256 and
    // twice the old capacity. A first write of 300 gives exactly 300; one more byte doubles it to
    // 600. After 300 and 301 the need is 601, more than 600, so it becomes 601, and one further
    // byte gives 1202. Writing nothing leaves it at 0.
    for (const auto& [writes, capacities] : std::initializer_list<Case>{
             {{0}, {0}},
             {{1, 255, 1}, {256, 256, 512}},
             {{17, 300}, {256, 512}},
             {{300, 1}, {300, 600}},
             {{300, 301, 1}, {300, 601, 1202}},
             {{256, 256, 1, 1024}, {256, 512, 1024, 2048}},
         }) {
        nrbf::GrowableBuffer buffer;
        for (size_t i = 0; i < writes.size(); ++i) {
            // Filled with a nonzero byte so that written data and the zeros of the unused capacity
            // can be told apart.
            ASSERT_TRUE(buffer.Write(Bytes(writes[i], 0xAB)));
            EXPECT_EQ(buffer.Capacity(), capacities[i]) << "write " << i;
        }
        const Bytes whole = buffer.WholeBuffer();
        ASSERT_EQ(whole.size(), buffer.Capacity());
        EXPECT_TRUE(std::all_of(whole.begin() + static_cast<std::ptrdiff_t>(buffer.Length()), whole.end(),
                                [](uint8_t b) { return b == 0; }));
    }
}

// The saved text carries the whole buffer, not just the stream: 199 bytes of probe followed by 57
// zeros. Loading has to accept that padding and still give a graph that writes back to the bare
// stream.
TEST(ConvertData, SmallRecordEncodesThe256ByteBuffer) {
    const auto text = ConvertData::SaveGraph(ProbeGraph());
    ASSERT_TRUE(text);
    const auto decoded = CryptUtil::Base64Decode(*text);
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->size(), 256u);
    const Bytes& stream = ProbeBytes();
    EXPECT_TRUE(std::equal(stream.begin(), stream.end(), decoded->begin()));
    EXPECT_TRUE(std::all_of(decoded->begin() + static_cast<std::ptrdiff_t>(stream.size()), decoded->end(),
                            [](uint8_t b) { return b == 0; }));

    const auto graph = ConvertData::LoadGraph(*text);
    ASSERT_TRUE(graph);
    EXPECT_EQ(Written(*graph), stream);
}

TEST(ConvertData, FullSuspendedMatchRoundTrips) {
    const GameSaveData record = FullRecord();
    const auto text = ConvertData::SaveData(record);
    ASSERT_TRUE(text);
    const auto loaded = ConvertData::LoadData<GameSaveData>(*text);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, record);

    // The whole buffer: the stream, then zeros up to a capacity of 256 doubled as often as it took.
    const auto decoded = CryptUtil::Base64Decode(*text);
    ASSERT_TRUE(decoded);
    const Bytes stream = Written(record.ToNrbf());
    // Plain doubling is right only while no single write needs more than twice the current
    // capacity. A bigger write would make the buffer take the exact length, as the 300 case in the
    // buffer test shows, and this expectation would need to change.
    size_t capacity = 256;
    while (capacity < stream.size()) capacity *= 2;
    EXPECT_EQ(decoded->size(), capacity);
    EXPECT_TRUE(std::equal(stream.begin(), stream.end(), decoded->begin()));
}

TEST(ConvertData, ByteFormIsTheTextWithoutBase64) {
    const GameSaveData record = FullRecord();
    const auto bytes = ConvertData::GetByteData(record);
    ASSERT_TRUE(bytes);
    // SaveData returns an optional, so the comparison also fails if it comes back empty. The line
    // below does the same for the loaded record.
    EXPECT_EQ(CryptUtil::Base64Encode(*bytes), ConvertData::SaveData(record));
    EXPECT_EQ(ConvertData::LoadByteData<GameSaveData>(*bytes), record);
    // Forty bytes reach only into the opening records of the stream. Both this and the empty input
    // must give no record at all, not a partly filled one.
    EXPECT_FALSE(ConvertData::LoadByteData<GameSaveData>(std::span(bytes->data(), 40))) << "cut short";
    EXPECT_FALSE(ConvertData::LoadByteData<GameSaveData>(Bytes{})) << "nothing";
}

// A default-constructed record must come back equal, which covers empty lists and default field
// values that the full record does not contain.
TEST(ConvertData, EmptyRecordRoundTrips) {
    const GameSaveData record;
    const auto text = ConvertData::SaveData(record);
    ASSERT_TRUE(text);
    const auto loaded = ConvertData::LoadData<GameSaveData>(*text);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, record);
}

TEST(ConvertData, TruncatedStreamIsRefusedAtEveryLength) {
    // Every kind of record and member of the full match, with its lists cut short so that cutting the stream
    // at each of its bytes stays quick.
    GameSaveData small = FullRecord();
    small._wholeCardInfo.resize(3);
    small._moveInfoStack.resize(2);
    small._retryData.resize(3);
    const Bytes stream = Written(small.ToNrbf());
    // Shows that the uncut stream is readable; without this the refusals in the loop would prove
    // nothing.
    ASSERT_TRUE(nrbf::Read(stream));
    // Runs from the empty stream to the one lacking only its final byte. ASSERT stops at the first
    // accepted prefix instead of reporting thousands of them.
    for (size_t length = 0; length < stream.size(); ++length) {
        ASSERT_FALSE(nrbf::Read(std::span(stream.data(), length))) << "cut at " << length << " of " << stream.size();
    }

    const Bytes full = Written(FullRecord().ToNrbf());
    // The full record is sampled every 97 bytes, this time through Base64 and LoadData, so a cut
    // must be refused on the path that real saves take.
    for (size_t length = 0; length < full.size(); length += 97) {
        const auto text = CryptUtil::Base64Encode(std::span(full.data(), length));
        EXPECT_FALSE(ConvertData::LoadData<GameSaveData>(text)) << "cut at " << length;
    }
}

TEST(ConvertData, BadTextIsRefused) {
    // Text that fails to decode and text that decodes to an unusable stream give the caller the
    // same answer, an empty result. No case may throw or yield a default record.
    for (std::string_view text : {"", "not base64!", "AAAA", "AAEAAAD/////AQAAAAAAAAAL"}) {
        EXPECT_FALSE(ConvertData::LoadData<GameSaveData>(text)) << text;
    }
}

TEST(ConvertData, StreamOfOtherClassesIsRefused) {
    const Bytes stream = Written(FullRecord().ToNrbf());
    struct Case {
        const char* from;
        const char* to;
    };
    // Each change swaps a single character, so the stream keeps its length and structure and only
    // a class, library, member or type name differs.
    for (const auto& [from, to] : std::initializer_list<Case>{
             {"SAVE_CARD_INFO", "SAVE_CARD_INFX"},
             {"GameSaveData", "GameSaveDatX"},
             {"CARD_LINE", "CARD_LINX"},
             {"Vellotide", "Vellotidx"},
             {"mscorlib", "mscorlix"},
             {"_comboStar", "_comboStaX"},
             {"value__", "value_X"},
         }) {
        const Bytes bytes = ReplacedAll(stream, from, to);
        // Guards against a name that no longer occurs in the stream; the replacement would then do
        // nothing and the case would test the valid save.
        ASSERT_NE(bytes, stream) << from;
        ASSERT_TRUE(nrbf::Read(bytes)) << from;  // a well-formed stream, just not ours
        EXPECT_FALSE(ConvertData::LoadData<GameSaveData>(CryptUtil::Base64Encode(bytes))) << from;
    }
    // A well-formed graph with an entirely different root class must be refused too.
    EXPECT_FALSE(ConvertData::LoadData<GameSaveData>(*ConvertData::SaveGraph(ProbeGraph())));
}

TEST(ConvertData, ForgedGraphsAreRefused) {
    const Graph good = FullRecord().ToNrbf();
    // The unedited graph has to load, otherwise every refusal below could have some other cause.
    ASSERT_TRUE(GameSaveData::FromNrbf(good));
    struct Case {
        const char* what;
        std::function<void(ObjectId, Object&)> edit;
    };
    for (const auto& [what, edit] : std::initializer_list<Case>{
             {"list size past its items",
              [](ObjectId, Object& o) {
                  // values[1] is the list's item count, stored apart from the array that holds the
                  // items. The longest int list in the record has 28 entries, so 1000 reaches past
                  // every one of those arrays.
                  if (IsClass(o, kIntList)) o.values[1] = Value::Int32(1000);
              }},
             {"negative list size",
              [](ObjectId, Object& o) {
                  if (IsClass(o, kIntList)) o.values[1] = Value::Int32(-1);
              }},
             {"enum value that names no member",
              [](ObjectId, Object& o) {
                  if (IsClass(o, "CARD_LINE")) o.values[0] = Value::Int32(55);
              }},
             {"member of another type",
              [](ObjectId, Object& o) {
                  if (!IsClass(o, "GameSaveData")) return;
                  const size_t i = *o.layout->IndexOf("_gameTime");
                  // Type and value are changed together, so the object still agrees with its own
                  // layout. What is wrong is only that the record expects a float for this member.
                  Relayout(o, [&](ClassLayout& l) { l.memberTypes[i] = TypeInfo::Primitive(PrimitiveType::Double); });
                  o.values[i] = Value::Double(98.5);
              }},
             {"missing member",
              [](ObjectId, Object& o) {
                  if (!IsClass(o, "GameSaveData")) return;
                  Relayout(o, [](ClassLayout& l) {
                      // Names, types and values shrink together, keeping the three sequences
                      // aligned so that the absent member is the sole difference.
                      l.memberNames.pop_back();
                      l.memberTypes.pop_back();
                  });
                  o.values.pop_back();
              }},
             {"extra member",
              [](ObjectId, Object& o) {
                  if (!IsClass(o, "SAVE_CARD_INFO")) return;
                  Relayout(o, [](ClassLayout& l) {
                      l.memberNames.push_back("_extra");
                      l.memberTypes.push_back(TypeInfo::Primitive(PrimitiveType::Int32));
                  });
                  o.values.push_back(Value::Int32(1));
              }},
             {"one list serving two fields",
              [&](ObjectId, Object& o) {
                  if (!IsClass(o, "GameSaveData")) return;
                  // Both members now refer to the same list object. The record keeps separate
                  // lists, so sharing is refused even though each reference is valid and of the
                  // right type.
                  o.values[*o.layout->IndexOf("_upCardBaseList")] = o.values[*o.layout->IndexOf("_cardBaseList")];
              }},
             {"null list",
              [](ObjectId, Object& o) {
                  if (IsClass(o, "GameSaveData")) o.values[*o.layout->IndexOf("_appear3Card")] = Value::Null();
              }},
             {"items of the wrong element type",
              [](ObjectId, Object& o) {
                  if (o.kind == Object::Kind::Array && o.elementType == TypeInfo::Primitive(PrimitiveType::Boolean)) {
                      // The element type and all values change together, giving a consistent int
                      // array where the record holds bools.
                      o.elementType = TypeInfo::Primitive(PrimitiveType::Int32);
                      for (Value& v : o.values) v = Value::Int32(1);
                  }
              }},
             {"record of another library",
              [](ObjectId, Object& o) {
                  if (IsClass(o, "MOVE_INFO")) Relayout(o, [](ClassLayout& l) { l.libraryName = "Other"; });
              }},
         }) {
        // The edited graph is passed directly to FromNrbf without being written and read, so the
        // stream reader cannot refuse it first.
        EXPECT_FALSE(GameSaveData::FromNrbf(Rebuilt(good, edit))) << what;
    }
}

TEST(ConvertData, EnumValuesThatNameNoMemberAreRefused) {
    GameSaveData record = FullRecord();
    // The count is one past the last valid value. Saving does not object to it, as the ASSERT
    // below shows, so the check has to happen on loading.
    record._wholeCardInfo[3]._poolName = static_cast<POOL_NAME>(kPoolNameCount);
    const auto text = ConvertData::SaveData(record);
    ASSERT_TRUE(text);
    EXPECT_FALSE(ConvertData::LoadData<GameSaveData>(*text));
}

TEST(PoolName, EveryKindHasItsTemplateName) {
    EXPECT_EQ(EnumName(POOL_NAME::FEEDBACK), "FEEDBACK");
    EXPECT_EQ(EnumName(POOL_NAME::CARD), "CARD");
    EXPECT_EQ(EnumName(POOL_NAME::SHOPITEM), "SHOPITEM");
    EXPECT_EQ(EnumName(POOL_NAME::CFLYINGGOLDCARD), "CFLYINGGOLDCARD");
    // Values just outside the range at either end give an empty name. The loop below relies on
    // this: a non-empty name for every value from 0 to the count minus one shows that no entry was
    // left out.
    EXPECT_EQ(EnumName(static_cast<POOL_NAME>(kPoolNameCount)), "");
    EXPECT_EQ(EnumName(static_cast<POOL_NAME>(-1)), "");
    for (int i = 0; i < kPoolNameCount; ++i) EXPECT_FALSE(EnumName(static_cast<POOL_NAME>(i)).empty()) << i;
}
