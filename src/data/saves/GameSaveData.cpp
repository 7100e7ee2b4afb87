// Reading a saved match back from its stream, every member checked against its stored type.
#include "data/saves/GameSaveData.h"

#include <algorithm>
#include <unordered_set>

#include "data/saves/GameSaveDataSchema.h"

namespace {

using namespace game_save_schema;

// ---- reading

// The graph being mapped, and the objects already used: every object serves one field, so a forged stream
// cannot make one list stand for thousands.
class Reading {
public:
    // Keeps a reference, and the objects handed out point into the graph, so the graph must
    // outlive this reader.
    explicit Reading(const Graph& graph) : _graph(graph) {}

    // If two fields refer to object 7, the first gets it and the second gets nullptr, which makes
    // that field fail. This also stops an object that contains itself from being read in circles.
    // The object counts as used even when the caller then rejects it.
    const Object* Take(const Value& value) {
        if (value.kind != Value::Kind::Object || !_used.insert(value.object).second) return nullptr;
        return _graph.Find(value.object);
    }

    // Compares the element type stored in the array itself, because the type declared for the
    // field was checked only against the class layout.
    const Object* TakeArray(const Value& value, const TypeInfo& elementType) {
        const Object* array = Take(value);
        if (!array || array->kind != Object::Kind::Array || !(array->elementType == elementType)) return nullptr;
        return array;
    }

private:
    const Graph& _graph;
    std::unordered_set<ObjectId> _used;
};

// Declared ahead because the members of ClassIn call these functions, and ListItems and ReadRecord
// in turn build a ClassIn.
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
        // A null object is allowed and merely makes the instance fail. The two size comparisons
        // let one index serve names, types and values alike in Member.
        _ok = object && object->kind == Object::Kind::Class && object->layout && object->layout->name == className &&
              object->layout->libraryName == library &&
              object->layout->memberTypes.size() == object->layout->memberNames.size() &&
              object->values.size() == object->layout->memberNames.size();
        if (_ok) _seen.assign(object->values.size(), false);
    }

    // Call it after the last member has been read. A stored member nobody asked for fails the
    // instance too: with three members in the layout and two read, the answer is false.
    bool Finish() const {
        return _ok && std::all_of(_seen.begin(), _seen.end(), [](bool seen) { return seen; });
    }

    // Fails on an unknown name, a second request for the same name or a different stored type. The
    // pointer leads into the graph and is null once anything has failed, so callers return at
    // once.
    const Value* Member(std::string_view name, const TypeInfo& type) {
        if (!_ok) return nullptr;
        const auto index = _object->layout->IndexOf(name);
        if (!index || _seen[*index] || !(_object->layout->memberTypes[*index] == type)) return Fail();
        _seen[*index] = true;
        return &_object->values[*index];
    }

    // These overloads let one Visit function list names and fields, while the C++ type of the
    // field selects the stored type to demand. A field that fails keeps what it held.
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
        // The text is an object of its own, so it is taken like a list and cannot be shared by two
        // fields.
        const Object* text = _reading.Take(*value);
        if (!text || text->kind != Object::Kind::String) return (void)Fail();
        v = text->text;
    }
    template <StoredEnum E>
    void operator()(std::string_view name, E& v) {
        const Value* value = Member(name, EnumType<E>());
        if (!value) return;
        // An enum is stored as a small class instance whose one member, "value__", holds the
        // number. Reading it through a second ClassIn refuses extra members.
        ClassIn boxed(_reading, _reading.Take(*value), EnumInfo<E>::name, kLibrary);
        int raw = 0;
        boxed("value__", raw);
        // The number is validated before the cast, so v never receives a value outside those the
        // enum accepts.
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
        // ListItems has limited the size to the slots the array really has, so neither this
        // allocation nor the indexing below can exceed the stored data. Slots past the size are
        // ignored.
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
        // The outer level is a plain array, so all its elements count; only the inner lists carry
        // a size of their own.
        lists.assign(array->values.size(), {});
        for (size_t i = 0; i < lists.size(); ++i) {
            if (!ReadIntList(_reading, array->values[i], lists[i])) return (void)Fail();
        }
    }
    // ArrayField marks a field stored as a bare array. A plain vector of ints would select the
    // List overload above and expect "_items" and "_size".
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
        // The layout promised this type, but the value is tested as well: the getter gives an
        // empty result when it holds something else.
        const auto v = get(*value);
        if (!v) return (void)Fail();
        out = *v;
    }

    // Returns nullptr so that Member can fail and return in one statement; the void functions cast
    // the result away.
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
    // The version is read and dropped, since Finish demands that every stored member be asked for.
    int version = 0;
    list("_size", size);
    list("_version", version);
    if (!list.Finish()) return std::nullopt;
    // itemsValue is certain to be set only after Finish has succeeded, so the dereference has to
    // stay behind that test.
    items = reading.TakeArray(*itemsValue, elementType);
    // An array of 4 slots with a size of 3 yields 3 items, while a size of 5 is refused. The
    // negative test must precede the cast, which would turn -1 into a huge count.
    if (!items || size < 0 || static_cast<size_t>(size) > items->values.size()) return std::nullopt;
    return static_cast<size_t>(size);
}

// The count must not exceed the array's length; both callers see to that. On false, out may hold
// the items read so far.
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

// Visit runs through all fields even after a failure, as each further request then does nothing.
// The record may be partly filled when this returns false, so callers must discard it.
template <StoredRecord R>
bool ReadRecord(Reading& reading, const Value& value, R& out) {
    ClassIn in(reading, reading.Take(value), RecordInfo<R>::name, kLibrary);
    RecordInfo<R>::Visit(in, out);
    return in.Finish();
}

}  // namespace

// Only reserves capacity; the four lists start empty.
GameSaveData::GameSaveData() {
    _wholeCardInfo.reserve(52);
    _appearCardList.reserve(24);
    _upCardBaseList.reserve(52);
    _cardBaseList.reserve(52);
}

std::optional<GameSaveData> GameSaveData::FromNrbf(const nrbf::Graph& graph) {
    Reading reading(graph);
    // The root is taken like any other object, so no field inside it can refer back to it.
    ClassIn root(reading, reading.Take(Value::Ref(graph.Root())), "GameSaveData", kLibrary);
    GameSaveData data;
    VisitSaveData(root, data);
    // The data is handed out only when everything matched; a single failed member, however deeply
    // nested, travels up through the Finish calls and drops the whole match.
    if (!root.Finish()) return std::nullopt;
    return data;
}
