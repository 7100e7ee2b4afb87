#include "data/saves/GameSaveData.h"

#include <algorithm>
#include <map>
#include <memory>
#include <type_traits>
#include <unordered_set>

namespace {

using nrbf::ClassLayout;
using nrbf::Graph;
using nrbf::Object;
using nrbf::ObjectId;
using nrbf::PrimitiveType;
using nrbf::TypeInfo;
using nrbf::Value;

constexpr std::string_view kLibrary = GameSaveData::kLibrary;

// ---- the stored classes

template <class E>
struct EnumInfo;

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
    static constexpr bool Valid(int v) { return (v >= 0 && v <= 6) || v == 100; }
};

template <>
struct EnumInfo<POOL_NAME> {
    static constexpr std::string_view name = "POOL_NAME";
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

template <class E>
concept StoredEnum = requires {
    EnumInfo<E>::name;
};

// A stored field that is an array (int[], bool[]) rather than a List`1.
template <class V>
struct ArrayField {
    V& items;
};

template <class V>
ArrayField<V> AsArray(V& items) {
    return {items};
}

// Each record's members in stored order, walked once to write and once to read: Io is ClassOut or ClassIn and
// T the record, const when writing.
template <class R>
struct RecordInfo;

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
        io("_parent", r._parent);
        io("_parentBase", r._parentBase);
    }
};

template <class R>
concept StoredRecord = requires {
    RecordInfo<R>::name;
};

template <class Io, class T>
void VisitSaveData(Io& io, T& d) {
    io("_wholeCardInfo", d._wholeCardInfo);
    io("_appearCardList", d._appearCardList);
    io("_upCardBaseList", d._upCardBaseList);
    io("_cardBaseList", d._cardBaseList);
    io("_moveInfoStack", d._moveInfoStack);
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

const std::string& IntListName() {
    static const std::string name = nrbf::GenericListName(nrbf::QualifiedName("System.Int32", nrbf::kCoreLibrary));
    return name;
}

template <class R>
const std::string& RecordListName() {
    static const std::string name = nrbf::GenericListName(nrbf::QualifiedName(RecordInfo<R>::name, kLibrary));
    return name;
}

const TypeInfo& Int32Type() {
    static const TypeInfo type = TypeInfo::Primitive(PrimitiveType::Int32);
    return type;
}

const TypeInfo& IntArrayType() {
    static const TypeInfo type = TypeInfo::PrimitiveArray(PrimitiveType::Int32);
    return type;
}

const TypeInfo& BoolArrayType() {
    static const TypeInfo type = TypeInfo::PrimitiveArray(PrimitiveType::Boolean);
    return type;
}

const TypeInfo& IntListType() {
    static const TypeInfo type = TypeInfo::SystemClass(IntListName());
    return type;
}

const TypeInfo& IntListArrayType() {
    static const TypeInfo type = TypeInfo::SystemClass(IntListName() + "[]");
    return type;
}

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

template <StoredRecord R>
const TypeInfo& RecordArrayType() {
    static const TypeInfo type = TypeInfo::Class(std::string(RecordInfo<R>::name) + "[]", std::string(kLibrary));
    return type;
}

template <StoredRecord R>
const TypeInfo& RecordListType() {
    static const TypeInfo type = TypeInfo::SystemClass(RecordListName<R>());
    return type;
}

// ---- writing

class Builder {
public:
    Graph graph;

    // One layout per class name: every instance of a class has the same shape, which lets the stream name
    // the class once and refer to it after.
    std::shared_ptr<const ClassLayout> Find(std::string_view name) const {
        const auto it = _layouts.find(name);
        return it == _layouts.end() ? nullptr : it->second;
    }

    std::shared_ptr<const ClassLayout> Keep(ClassLayout layout) {
        auto kept = std::make_shared<const ClassLayout>(std::move(layout));
        _layouts.emplace(kept->name, kept);
        return kept;
    }

    ObjectId Enum(std::string_view name, int value) {
        auto layout = Find(name);
        if (!layout) layout = Keep({std::string(name), std::string(kLibrary), {"value__"}, {Int32Type()}});
        return graph.AddClass(std::move(layout), {Value::Int32(value)}, true);
    }

    ObjectId IntArray(const std::vector<int>& items) {
        std::vector<Value> values;
        values.reserve(items.size());
        for (int item : items) values.push_back(Value::Int32(item));
        return graph.AddArray(TypeInfo::Primitive(PrimitiveType::Int32), std::move(values));
    }

    ObjectId BoolArray(const std::vector<bool>& items) {
        std::vector<Value> values;
        values.reserve(items.size());
        for (bool item : items) values.push_back(Value::Boolean(item));
        return graph.AddArray(TypeInfo::Primitive(PrimitiveType::Boolean), std::move(values));
    }

    // A List`1 whose capacity is its count, as one filled by that many Add calls and trimmed: _version counts
    // the Adds.
    ObjectId List(const std::string& listName, const TypeInfo& itemsType, ObjectId items, size_t size) {
        auto layout = Find(listName);
        if (!layout)
            layout = Keep({listName, {}, {"_items", "_size", "_version"}, {itemsType, Int32Type(), Int32Type()}});
        const auto count = static_cast<int32_t>(size);
        return graph.AddClass(std::move(layout), {Value::Ref(items), Value::Int32(count), Value::Int32(count)});
    }

    ObjectId IntList(const std::vector<int>& items) {
        return List(IntListName(), IntArrayType(), IntArray(items), items.size());
    }

    ObjectId IntListArray(const std::vector<std::vector<int>>& lists) {
        std::vector<Value> values;
        values.reserve(lists.size());
        for (const auto& list : lists) values.push_back(Value::Ref(IntList(list)));
        return graph.AddArray(IntListType(), std::move(values));
    }

    template <StoredRecord R>
    ObjectId Record(const R& record, bool valueType);

    template <StoredRecord R>
    ObjectId RecordList(const std::vector<R>& records) {
        std::vector<Value> values;
        values.reserve(records.size());
        for (const R& record : records) values.push_back(Value::Ref(Record(record, true)));
        const ObjectId items = graph.AddArray(RecordType<R>(), std::move(values));
        return List(RecordListName<R>(), RecordArrayType<R>(), items, records.size());
    }

private:
    std::map<std::string, std::shared_ptr<const ClassLayout>, std::less<>> _layouts;
};

// Collects one class instance's members. The member names and types are only gathered the first time the
// class is met; after that its kept layout stands.
class ClassOut {
public:
    ClassOut(Builder& builder, std::string_view className)
        : _builder(builder), _className(className), _layout(builder.Find(className)) {}

    void operator()(std::string_view name, bool v) {
        Add(name, TypeInfo::Primitive(PrimitiveType::Boolean), Value::Boolean(v));
    }
    void operator()(std::string_view name, int v) { Add(name, Int32Type(), Value::Int32(v)); }
    void operator()(std::string_view name, int64_t v) {
        Add(name, TypeInfo::Primitive(PrimitiveType::Int64), Value::Int64(v));
    }
    void operator()(std::string_view name, float v) {
        Add(name, TypeInfo::Primitive(PrimitiveType::Single), Value::Single(v));
    }
    void operator()(std::string_view name, const std::string& v) {
        Add(name, TypeInfo::String(), Value::Ref(_builder.graph.AddString(v)));
    }
    template <StoredEnum E>
    void operator()(std::string_view name, E v) {
        Add(name, EnumType<E>(), Value::Ref(_builder.Enum(EnumInfo<E>::name, static_cast<int>(v))));
    }
    void operator()(std::string_view name, const std::vector<int>& list) {
        Add(name, IntListType(), Value::Ref(_builder.IntList(list)));
    }
    template <StoredRecord R>
    void operator()(std::string_view name, const std::vector<R>& list) {
        Add(name, RecordListType<R>(), Value::Ref(_builder.RecordList(list)));
    }
    void operator()(std::string_view name, const std::vector<std::vector<int>>& lists) {
        Add(name, IntListArrayType(), Value::Ref(_builder.IntListArray(lists)));
    }
    void operator()(std::string_view name, ArrayField<const std::vector<int>> array) {
        Add(name, IntArrayType(), Value::Ref(_builder.IntArray(array.items)));
    }
    void operator()(std::string_view name, ArrayField<const std::vector<bool>> array) {
        Add(name, BoolArrayType(), Value::Ref(_builder.BoolArray(array.items)));
    }

    ObjectId Finish(bool valueType) {
        if (!_layout) _layout = _builder.Keep({std::string(_className), std::string(kLibrary), _names, _types});
        return _builder.graph.AddClass(_layout, std::move(_values), valueType);
    }

private:
    void Add(std::string_view name, const TypeInfo& type, Value value) {
        if (!_layout) {
            _names.emplace_back(name);
            _types.push_back(type);
        }
        _values.push_back(value);
    }

    Builder& _builder;
    std::string_view _className;
    std::shared_ptr<const ClassLayout> _layout;
    std::vector<std::string> _names;
    std::vector<TypeInfo> _types;
    std::vector<Value> _values;
};

template <StoredRecord R>
ObjectId Builder::Record(const R& record, bool valueType) {
    ClassOut out(*this, RecordInfo<R>::name);
    RecordInfo<R>::Visit(out, record);
    return out.Finish(valueType);
}

// ---- reading

// The graph being mapped, and the objects already used: every object serves one field, so a forged stream
// cannot make one list stand for thousands.
class Reading {
public:
    explicit Reading(const Graph& graph) : _graph(graph) {}

    const Object* Take(const Value& value) {
        if (value.kind != Value::Kind::Object || !_used.insert(value.object).second) return nullptr;
        return _graph.Find(value.object);
    }

    const Object* TakeArray(const Value& value, const TypeInfo& elementType) {
        const Object* array = Take(value);
        if (!array || array->kind != Object::Kind::Array || !(array->elementType == elementType)) return nullptr;
        return array;
    }

private:
    const Graph& _graph;
    std::unordered_set<ObjectId> _used;
};

bool ReadIntList(Reading& reading, const Value& value, std::vector<int>& out);
std::optional<size_t> ListItems(Reading& reading, const Value& value, const std::string& listName,
                                const TypeInfo& itemsType, const TypeInfo& elementType, const Object*& items);
bool Ints(const Object& array, size_t count, std::vector<int>& out);
template <StoredRecord R>
bool ReadRecord(Reading& reading, const Value& value, R& out);

// Reads one class instance's members by name. Every member must be asked for exactly once with its stored
// type; the first mismatch spoils the instance and the rest are skipped.
class ClassIn {
public:
    ClassIn(Reading& reading, const Object* object, std::string_view className, std::string_view library)
        : _reading(reading), _object(object) {
        _ok = object && object->kind == Object::Kind::Class && object->layout && object->layout->name == className &&
              object->layout->libraryName == library &&
              object->layout->memberTypes.size() == object->layout->memberNames.size() &&
              object->values.size() == object->layout->memberNames.size();
        if (_ok) _seen.assign(object->values.size(), false);
    }

    bool Finish() const {
        return _ok && std::all_of(_seen.begin(), _seen.end(), [](bool seen) { return seen; });
    }

    const Value* Member(std::string_view name, const TypeInfo& type) {
        if (!_ok) return nullptr;
        const auto index = _object->layout->IndexOf(name);
        if (!index || _seen[*index] || !(_object->layout->memberTypes[*index] == type)) return Fail();
        _seen[*index] = true;
        return &_object->values[*index];
    }

    void operator()(std::string_view name, bool& v) {
        Primitive(name, PrimitiveType::Boolean, v, [](const Value& x) { return x.AsBoolean(); });
    }
    void operator()(std::string_view name, int& v) {
        Primitive(name, PrimitiveType::Int32, v, [](const Value& x) { return x.AsInt32(); });
    }
    void operator()(std::string_view name, int64_t& v) {
        Primitive(name, PrimitiveType::Int64, v, [](const Value& x) { return x.AsInt64(); });
    }
    void operator()(std::string_view name, float& v) {
        Primitive(name, PrimitiveType::Single, v, [](const Value& x) { return x.AsSingle(); });
    }
    void operator()(std::string_view name, std::string& v) {
        static const TypeInfo type = TypeInfo::String();
        const Value* value = Member(name, type);
        if (!value) return;
        const Object* text = _reading.Take(*value);
        if (!text || text->kind != Object::Kind::String) return (void)Fail();
        v = text->text;
    }
    template <StoredEnum E>
    void operator()(std::string_view name, E& v) {
        const Value* value = Member(name, EnumType<E>());
        if (!value) return;
        ClassIn boxed(_reading, _reading.Take(*value), EnumInfo<E>::name, kLibrary);
        int raw = 0;
        boxed("value__", raw);
        if (!boxed.Finish() || !EnumInfo<E>::Valid(raw)) return (void)Fail();
        v = static_cast<E>(raw);
    }
    void operator()(std::string_view name, std::vector<int>& list) {
        const Value* value = Member(name, IntListType());
        if (value && !ReadIntList(_reading, *value, list)) Fail();
    }
    template <StoredRecord R>
    void operator()(std::string_view name, std::vector<R>& list) {
        const Value* value = Member(name, RecordListType<R>());
        if (!value) return;
        const Object* items = nullptr;
        const auto size =
            ListItems(_reading, *value, RecordListName<R>(), RecordArrayType<R>(), RecordType<R>(), items);
        if (!size) return (void)Fail();
        list.assign(*size, R{});
        for (size_t i = 0; i < *size; ++i) {
            if (!ReadRecord(_reading, items->values[i], list[i])) return (void)Fail();
        }
    }
    void operator()(std::string_view name, std::vector<std::vector<int>>& lists) {
        const Value* value = Member(name, IntListArrayType());
        if (!value) return;
        const Object* array = _reading.TakeArray(*value, IntListType());
        if (!array) return (void)Fail();
        lists.assign(array->values.size(), {});
        for (size_t i = 0; i < lists.size(); ++i) {
            if (!ReadIntList(_reading, array->values[i], lists[i])) return (void)Fail();
        }
    }
    void operator()(std::string_view name, ArrayField<std::vector<int>> field) {
        const Value* value = Member(name, IntArrayType());
        if (!value) return;
        const Object* array = _reading.TakeArray(*value, Int32Type());
        if (!array || !Ints(*array, array->values.size(), field.items)) Fail();
    }
    void operator()(std::string_view name, ArrayField<std::vector<bool>> field) {
        const Value* value = Member(name, BoolArrayType());
        if (!value) return;
        static const TypeInfo element = TypeInfo::Primitive(PrimitiveType::Boolean);
        const Object* array = _reading.TakeArray(*value, element);
        if (!array) return (void)Fail();
        field.items.clear();
        for (const Value& item : array->values) {
            const auto b = item.AsBoolean();
            if (!b) return (void)Fail();
            field.items.push_back(*b);
        }
    }

private:
    template <class T, class Get>
    void Primitive(std::string_view name, PrimitiveType type, T& out, Get get) {
        const Value* value = Member(name, TypeInfo::Primitive(type));
        if (!value) return;
        const auto v = get(*value);
        if (!v) return (void)Fail();
        out = *v;
    }

    const Value* Fail() {
        _ok = false;
        return nullptr;
    }

    Reading& _reading;
    const Object* _object;
    bool _ok = false;
    std::vector<bool> _seen;
};

// A List`1 of the given name: its _items array, and how many of them are in the list (_size, which a stream
// could set past the array's end).
std::optional<size_t> ListItems(Reading& reading, const Value& value, const std::string& listName,
                                const TypeInfo& itemsType, const TypeInfo& elementType, const Object*& items) {
    ClassIn list(reading, reading.Take(value), listName, {});
    const Value* itemsValue = list.Member("_items", itemsType);
    int size = -1;
    int version = 0;
    list("_size", size);
    list("_version", version);
    if (!list.Finish()) return std::nullopt;
    items = reading.TakeArray(*itemsValue, elementType);
    if (!items || size < 0 || static_cast<size_t>(size) > items->values.size()) return std::nullopt;
    return static_cast<size_t>(size);
}

bool Ints(const Object& array, size_t count, std::vector<int>& out) {
    out.clear();
    out.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const auto v = array.values[i].AsInt32();
        if (!v) return false;
        out.push_back(*v);
    }
    return true;
}

bool ReadIntList(Reading& reading, const Value& value, std::vector<int>& out) {
    const Object* items = nullptr;
    const auto size = ListItems(reading, value, IntListName(), IntArrayType(), Int32Type(), items);
    return size && Ints(*items, *size, out);
}

template <StoredRecord R>
bool ReadRecord(Reading& reading, const Value& value, R& out) {
    ClassIn in(reading, reading.Take(value), RecordInfo<R>::name, kLibrary);
    RecordInfo<R>::Visit(in, out);
    return in.Finish();
}

}  // namespace

GameSaveData::GameSaveData() {
    _wholeCardInfo.reserve(52);
    _appearCardList.reserve(24);
    _upCardBaseList.reserve(52);
    _cardBaseList.reserve(52);
}

nrbf::Graph GameSaveData::ToNrbf() const {
    Builder builder;
    ClassOut root(builder, "GameSaveData");
    VisitSaveData(root, *this);
    builder.graph.SetRoot(root.Finish(false));
    return std::move(builder.graph);
}

std::optional<GameSaveData> GameSaveData::FromNrbf(const nrbf::Graph& graph) {
    Reading reading(graph);
    ClassIn root(reading, reading.Take(Value::Ref(graph.Root())), "GameSaveData", kLibrary);
    GameSaveData data;
    VisitSaveData(root, data);
    if (!root.Finish()) return std::nullopt;
    return data;
}
