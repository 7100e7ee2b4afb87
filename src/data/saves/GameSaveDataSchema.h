// The stored shape of a saved match, shared by its writing and its reading: the classes and enums the stream
// names, each record's members in stored order, and the member types, each made once.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/saves/GameSaveData.h"

namespace game_save_schema {

using nrbf::ClassLayout;
using nrbf::Graph;
using nrbf::Object;
using nrbf::ObjectId;
using nrbf::PrimitiveType;
using nrbf::TypeInfo;
using nrbf::Value;

// Taken from GameSaveData so that the types written here and the root check on loading compare
// against one string.
inline constexpr std::string_view kLibrary = GameSaveData::kLibrary;

// ---- the stored classes

template <class E>
struct EnumInfo;

// The name is the class name the stream gives the boxed enum. Valid takes the raw integer, so a
// number can be tested before it is cast to the enum.
template <>
struct EnumInfo<CARD_STATUS> {
    static constexpr std::string_view name = "CARD_STATUS";
    static constexpr bool Valid(int v) { return v == 0 || v == 1; }
};

template <>
struct EnumInfo<CARD_POSITION> {
    static constexpr std::string_view name = "CARD_POSITION";
    static constexpr bool Valid(int v) { return v >= 0 && v <= 2; }
};

template <>
struct EnumInfo<CARD_LINE> {
    static constexpr std::string_view name = "CARD_LINE";
    // The stored values have a gap: 6 and 100 pass, 7 and 99 do not. Passing here does not settle
    // a field, since IsFoundationOrNone later refuses a line past FOUR other than NONE for
    // _resultPosLine.
    static constexpr bool Valid(int v) { return (v >= 0 && v <= 6) || v == 100; }
};

template <>
struct EnumInfo<POOL_NAME> {
    static constexpr std::string_view name = "POOL_NAME";
    // Accepts whatever IsPoolName does; that a card's pool is one of the four suits is left to
    // IsWholeDeck.
    static constexpr bool Valid(int v) { return IsPoolName(v); }
};

template <>
struct EnumInfo<GameMode> {
    static constexpr std::string_view name = "GameMode";
    static constexpr bool Valid(int v) { return v == 0 || v == 1; }
};

template <>
struct EnumInfo<LUCKY_CARD_ITEM> {
    static constexpr std::string_view name = "LUCKY_CARD_ITEM";
    static constexpr bool Valid(int v) { return v == 0 || v == 1; }
};

// True just for types with an EnumInfo specialisation: the primary template has no body, so for
// another type the concept is false rather than a compile error. That keeps ClassOut's enum
// overload away from int and bool.
template <class E>
concept StoredEnum = requires {
    EnumInfo<E>::name;
};

// A stored field that is an array (int[], bool[]) rather than a List`1.
template <class V>
struct ArrayField {
    // A reference into the record, not a copy, so the wrapper must not outlive the record being
    // visited.
    V& items;
};

// V follows the record's constness: a member of a const record arrives as an ArrayField over a
// const vector, which is what ClassOut's array overloads take.
template <class V>
ArrayField<V> AsArray(V& items) {
    return {items};
}

// Each record's members in stored order, walked once to write and once to read: Io is ClassOut or ClassIn and
// T the record, const when writing.
template <class R>
struct RecordInfo;

// The order of the calls is the stored order and each string is the stored name, while the
// member's C++ type selects the overload and with it the stored type. Moving a line, editing a
// string or widening an int field therefore changes the shape of the stream.
template <>
struct RecordInfo<SAVE_CARD_INFO> {
    static constexpr std::string_view name = "SAVE_CARD_INFO";
    template <class Io, class T>
    static void Visit(Io& io, T& c) {
        io("_index", c._index);
        io("_isActive", c._isActive);
        io("_isActiveCard", c._isActiveCard);
        io("_cardNum", c._cardNum);
        io("_depth", c._depth);
        io("_preDepth", c._preDepth);
        io("_parentCardIndex", c._parentCardIndex);
        io("_status", c._status);
        io("_position", c._position);
        io("_line", c._line);
        io("_basePosLine", c._basePosLine);
        io("_resultPosLine", c._resultPosLine);
        io("_poolName", c._poolName);
        io("_x", c._x);
        io("_y", c._y);
        io("_isGoldCardGain", c._isGoldCardGain);
    }
};

template <>
struct RecordInfo<MOVE_INFO> {
    static constexpr std::string_view name = "MOVE_INFO";
    template <class Io, class T>
    static void Visit(Io& io, T& m) {
        io("_myIndex", m._myIndex);
        io("_preIndex", m._preIndex);
        io("_resultIndex", m._resultIndex);
        io("_depth", m._depth);
        io("_parentIsBack", m._parentIsBack);
        io("_status", m._status);
        io("_position", m._position);
        io("_lineIndex", m._lineIndex);
        io("_gameKindThree_PreIndex", m._gameKindThree_PreIndex);
        io("_coin", m._coin);
        io("_preResultCount", m._preResultCount);
        // This name and the next have no leading underscore in the stream, so they must stay
        // unlike their neighbours.
        io("wasteMoveCount", m.wasteMoveCount);
        io("preWasteCardIndex", m.preWasteCardIndex);
        io("_isMagic", m._isMagic);
        io("_wasteCardNumber", m._wasteCardNumber);
        io("_stackIndex", m._stackIndex);
    }
};

template <>
struct RecordInfo<RETRY_INFO> {
    static constexpr std::string_view name = "RETRY_INFO";
    template <class Io, class T>
    static void Visit(Io& io, T& r) {
        io("_poolName", r._poolName);
        io("_index", r._index);
        io("_cardNum", r._cardNum);
        io("_status", r._status);
        io("_position", r._position);
        io("_cardLine", r._cardLine);
        io("_depth", r._depth);
        // In a tableau entry one of these two is -1: a card dealt onto slot 3 has _parent -1 and
        // _parentBase 3, one dealt onto card 17 has 17 and -1. RetryIsADeal refuses a record that
        // breaks this.
        io("_parent", r._parent);
        io("_parentBase", r._parentBase);
    }
};

// There is no RecordInfo for int, so a vector of int cannot match ClassOut's record-list overload
// and goes to the plain int list.
template <class R>
concept StoredRecord = requires {
    RecordInfo<R>::name;
};

// The root is visited by a free function and has no RecordInfo, so it is not a StoredRecord and
// cannot be an item of a stored list; ToNrbf supplies its class name. The order and naming rules
// of the records hold here too.
template <class Io, class T>
void VisitSaveData(Io& io, T& d) {
    io("_wholeCardInfo", d._wholeCardInfo);
    io("_appearCardList", d._appearCardList);
    io("_upCardBaseList", d._upCardBaseList);
    io("_cardBaseList", d._cardBaseList);
    io("_moveInfoStack", d._moveInfoStack);
    // Only the inner level is a List`1. The outer vector becomes an array of such lists, so it
    // stores no _size or _version of its own.
    io("_lineCardList", d._lineCardList);
    io("_resultCardList", d._resultCardList);
    io("_isMoveOneMoreCard", d._isMoveOneMoreCard);
    io("_gameClear", d._gameClear);
    io("_canAutoCheckClick", d._canAutoCheckClick);
    io("_canAppearCard", d._canAppearCard);
    io("_appearThreeCardCount", d._appearThreeCardCount);
    io("_canUndoCount", d._canUndoCount);
    io("_autoCompleteCount", d._autoCompleteCount);
    io("_currentAppearIndex", d._currentAppearIndex);
    io("_currentClickCardIndex", d._currentClickCardIndex);
    io("_appear1Card", d._appear1Card);
    io("_appear2Card", d._appear2Card);
    io("_appear3Card", d._appear3Card);
    io("_coin", d._coin);
    io("_gameTime", d._gameTime);
    io("_gameKind", d._gameKind);
    // Without AsArray the vector would be taken for a List`1 and stored under another member type.
    io("_cardLineCount", AsArray(d._cardLineCount));
    io("_retryData", d._retryData);
    io("_isBalloonOn", d._isBalloonOn);
    io("_balloonDelay", d._balloonDelay);
    io("_botBaseCollider", AsArray(d._botBaseCollider));
    io("_clickShuffleCount", d._clickShuffleCount);
    io("_moveCount", d._moveCount);
    io("_comboRunCount", d._comboRunCount);
    io("_combo", d._combo);
    io("_comboStar", d._comboStar);
    io("_isLuckyCardBonus", d._isLuckyCardBonus);
    io("_luckyCardCount", d._luckyCardCount);
    io("_luckyCardKind", d._luckyCardKind);
    io("getGoldCardCount", d.getGoldCardCount);
    io("_isCoinDoubleBonus", d._isCoinDoubleBonus);
    io("_isResManagerBonus", d._isResManagerBonus);
    io("_gameStartTime", d._gameStartTime);
    io("useHintCount", d.useHintCount);
    io("useUndoCount", d.useUndoCount);
    io("useShuffleCount", d.useShuffleCount);
    io("useMagicCount", d.useMagicCount);
    io("showBearCount", d.showBearCount);
    io("gameNo", d.gameNo);
    io("gamePlayKey", d.gamePlayKey);
}

// ---- type names and member types, made once

inline const std::string& IntListName() {
    // Built on the first call and kept. The same string names the member's type and serves as the
    // layout key in Builder::List, so the two cannot drift apart.
    static const std::string name = nrbf::GenericListName(nrbf::QualifiedName("System.Int32", nrbf::kCoreLibrary));
    return name;
}

// Each record type gets its own static string. The item is qualified with kLibrary here, where the
// int list uses the core library.
template <class R>
const std::string& RecordListName() {
    static const std::string name = nrbf::GenericListName(nrbf::QualifiedName(RecordInfo<R>::name, kLibrary));
    return name;
}

inline const TypeInfo& Int32Type() {
    static const TypeInfo type = TypeInfo::Primitive(PrimitiveType::Int32);
    return type;
}

// The type of a member that holds an int array. The array object itself is created from its
// element type instead, see Builder::IntArray.
inline const TypeInfo& IntArrayType() {
    static const TypeInfo type = TypeInfo::PrimitiveArray(PrimitiveType::Int32);
    return type;
}

inline const TypeInfo& BoolArrayType() {
    static const TypeInfo type = TypeInfo::PrimitiveArray(PrimitiveType::Boolean);
    return type;
}

// A system class carries no library name, which agrees with the empty library that Builder::List
// puts in the layout.
inline const TypeInfo& IntListType() {
    static const TypeInfo type = TypeInfo::SystemClass(IntListName());
    return type;
}

// The brackets follow the whole generic name, giving an array of lists and not a list of arrays.
inline const TypeInfo& IntListArrayType() {
    static const TypeInfo type = TypeInfo::SystemClass(IntListName() + "[]");
    return type;
}

// Name and library must equal those in the layout made by Builder::Enum, since this describes the
// member that refers to such an object.
template <StoredEnum E>
const TypeInfo& EnumType() {
    static const TypeInfo type = TypeInfo::Class(std::string(EnumInfo<E>::name), std::string(kLibrary));
    return type;
}

template <StoredRecord R>
const TypeInfo& RecordType() {
    static const TypeInfo type = TypeInfo::Class(std::string(RecordInfo<R>::name), std::string(kLibrary));
    return type;
}

// The type of _items inside a record list, for example SAVE_CARD_INFO[] in the game's library.
template <StoredRecord R>
const TypeInfo& RecordArrayType() {
    static const TypeInfo type = TypeInfo::Class(std::string(RecordInfo<R>::name) + "[]", std::string(kLibrary));
    return type;
}

// The list is a system class even though its items belong to kLibrary; that library appears only
// inside the generic name.
template <StoredRecord R>
const TypeInfo& RecordListType() {
    static const TypeInfo type = TypeInfo::SystemClass(RecordListName<R>());
    return type;
}

}  // namespace game_save_schema
