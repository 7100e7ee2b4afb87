// Writing a saved match: the graph of classes, lists and arrays its stream holds.
#include "data/saves/GameSaveData.h"

#include <map>
#include <memory>

#include "data/saves/GameSaveDataSchema.h"

namespace {

using namespace game_save_schema;

// ---- writing

class Builder {
public:
    // Filled from the leaves up: a reference needs the id of an object already added, so items and
    // members go in before whatever holds them.
    Graph graph;

    // One layout per class name: every instance of a class has the same shape, which lets the stream name
    // the class once and refer to it after.
    std::shared_ptr<const ClassLayout> Find(std::string_view name) const {
        const auto it = _layouts.find(name);
        return it == _layouts.end() ? nullptr : it->second;
    }

    std::shared_ptr<const ClassLayout> Keep(ClassLayout layout) {
        auto kept = std::make_shared<const ClassLayout>(std::move(layout));
        // An emplace does not replace an existing entry, so callers look the name up first and
        // call this only when nothing was found.
        _layouts.emplace(kept->name, kept);
        return kept;
    }

    // Each call adds a new object, even for equal values: a card's _line, _basePosLine and
    // _resultPosLine become three objects sharing one CARD_LINE layout. FromNrbf refuses an object
    // that serves two fields, so these must not be pooled.
    ObjectId Enum(std::string_view name, int value) {
        auto layout = Find(name);
        if (!layout) layout = Keep({std::string(name), std::string(kLibrary), {"value__"}, {Int32Type()}});
        return graph.AddClass(std::move(layout), {Value::Int32(value)}, true);
    }

    ObjectId IntArray(const std::vector<int>& items) {
        std::vector<Value> values;
        values.reserve(items.size());
        for (int item : items) values.push_back(Value::Int32(item));
        // AddArray is given the element type, not IntArrayType, which describes a member holding
        // the array.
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
        // Keyed by the full generic name, so the int list and each record list have separate
        // layouts, which they need because the type of _items differs.
        auto layout = Find(listName);
        if (!layout)
            layout = Keep({listName, {}, {"_items", "_size", "_version"}, {itemsType, Int32Type(), Int32Type()}});
        const auto count = static_cast<int32_t>(size);
        // A list of 24 cards stores _size 24 and _version 24; an empty one stores 0 and 0 and
        // still refers to an array, one without elements.
        return graph.AddClass(std::move(layout), {Value::Ref(items), Value::Int32(count), Value::Int32(count)});
    }

    ObjectId IntList(const std::vector<int>& items) {
        return List(IntListName(), IntArrayType(), IntArray(items), items.size());
    }

    // Seven tableau lines give seven list objects, each with its own int array, and one outer
    // array that refers to them in line order.
    ObjectId IntListArray(const std::vector<std::vector<int>>& lists) {
        std::vector<Value> values;
        values.reserve(lists.size());
        for (const auto& list : lists) values.push_back(Value::Ref(IntList(list)));
        return graph.AddArray(IntListType(), std::move(values));
    }

    // Only declared here, because the body needs ClassOut, which in turn calls Builder and is
    // defined after it.
    template <StoredRecord R>
    ObjectId Record(const R& record, bool valueType);

    template <StoredRecord R>
    ObjectId RecordList(const std::vector<R>& records) {
        std::vector<Value> values;
        values.reserve(records.size());
        // The items are marked as value types, unlike the root, which ToNrbf finishes with false.
        for (const R& record : records) values.push_back(Value::Ref(Record(record, true)));
        const ObjectId items = graph.AddArray(RecordType<R>(), std::move(values));
        return List(RecordListName<R>(), RecordArrayType<R>(), items, records.size());
    }

private:
    // The transparent comparison lets Find search with a string_view without building a string.
    // The pointers are shared because one layout goes to AddClass for each instance and also stays
    // here for the next.
    std::map<std::string, std::shared_ptr<const ClassLayout>, std::less<>> _layouts;
};

// Collects one class instance's members. The member names and types are only gathered the first time the
// class is met; after that its kept layout stands.
class ClassOut {
public:
    // The layout is looked up once, at construction; null means this instance must gather the
    // names and types itself. The class name is held as a view, so its text must outlive this
    // object.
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
        // The member holds a reference to a boxed object, not the number itself.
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

    // Called once, after the visit: it moves the values out. The new layout must be kept before
    // AddClass, so that the next instance of the class finds it.
    ObjectId Finish(bool valueType) {
        if (!_layout) _layout = _builder.Keep({std::string(_className), std::string(kLibrary), _names, _types});
        return _builder.graph.AddClass(_layout, std::move(_values), valueType);
    }

private:
    void Add(std::string_view name, const TypeInfo& type, Value value) {
        // Values are matched to names by position alone, so every instance must be visited with
        // the same members in the same order. The first SAVE_CARD_INFO gathers 16 names, types and
        // values; each later one adds just its 16 values.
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

// Runs one visit over one record. Nested enums and lists are added to the same graph while the
// visit runs, and the record itself last.
template <StoredRecord R>
ObjectId Builder::Record(const R& record, bool valueType) {
    ClassOut out(*this, RecordInfo<R>::name);
    RecordInfo<R>::Visit(out, record);
    return out.Finish(valueType);
}

}  // namespace

nrbf::Graph GameSaveData::ToNrbf() const {
    Builder builder;
    ClassOut root(builder, "GameSaveData");
    VisitSaveData(root, *this);
    // The root is added after everything it refers to, so its id is known only once Finish
    // returns.
    builder.graph.SetRoot(root.Finish(false));
    // The graph is a member of a local, which is not moved implicitly on return; without std::move
    // the whole graph would be copied.
    return std::move(builder.graph);
}
