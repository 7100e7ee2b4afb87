// Hostile text through the record reader: nothing may crash, and whatever reads must write a text that reads
// back to the same text (what we store after a load is what we loaded).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/OrderedMap.h"
#include "framework/serial/JsonHelper.h"
#include "framework/serial/JsonRecord.h"

namespace {

enum class Kind : std::uint8_t { None = 0, Coin = 1 };

struct Leaf {
    VT_JSON_RECORD(Leaf);
    std::int64_t ticks = 0;
    int count = 0;
    float rate = 0.5f;
    Kind kind = Kind::None;
    std::string name;
};
VT_JSON_FIELDS(Leaf, VT_FIELD("t", ticks), VT_FIELD("0", count), VT_FIELD("r", rate), VT_FIELD("k", kind),
               VT_FIELD("n", name));

// The fields take in one of each shape the reader has to handle: plain numbers, nested lists, maps
// with number and text keys, an optional, a fixed array and a record inside a record.
struct Tree {
    VT_JSON_RECORD(Tree);
    int total = -1;
    bool flag = true;
    double ratio = 0;
    std::uint16_t small = 0;
    std::vector<int> ids;
    std::vector<std::vector<Kind>> grid;
    std::map<int, int> coins;
    std::map<std::string, bool> flags;
    OrderedMap<int, Leaf> byId;
    std::vector<Leaf> leaves;
    std::optional<Leaf> maybe;
    // Makes the type recursive, so the input decides how deep the nesting goes; null ends the
    // chain.
    std::shared_ptr<Tree> child;
    std::array<int, 3> rgb{};
    // Computed from leaves, so it has no stored value of its own to restore.
    int Size() const { return static_cast<int>(leaves.size()); }
};
VT_JSON_FIELDS(Tree, VT_FIELD("T", total), VT_FIELD("F", flag), VT_FIELD("R", ratio), VT_FIELD("S", small),
               VT_FIELD("I", ids), VT_FIELD("G", grid), VT_FIELD("C", coins), VT_FIELD("Fl", flags),
               VT_FIELD("B", byId), VT_FIELD("L", leaves), VT_FIELD("M", maybe), VT_FIELD("K", child),
               VT_FIELD("RGB", rgb), VT_GETTER("size", Size));

void Require(bool ok) {
    if (!ok) std::abort();
}

// Compares the first written text with the second, not with the input, whose spacing or key order
// may differ from what the writer produces. Text that the reader refuses passes, as refusal is a
// valid answer.
template <class Read, class Write>
void CheckStable(std::string_view text, Read read, Write write) {
    const auto first = read(text);
    if (!first) return;
    const std::string written = write(*first);
    const auto second = read(written);
    // Must come before second is dereferenced; it also fails when the reader refuses the writer's
    // own output.
    Require(second.has_value());
    Require(write(*second) == written);
}

}  // namespace

// The same bytes are tried as a single object and as a list, so both entry points are exercised
// whichever outer form the text has.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckStable(
        text, [](std::string_view t) { return JsonHelper::DeserializeObject<Tree>(t); },
        [](const Tree& tree) { return JsonHelper::SerializeObject(tree); });
    CheckStable(
        text, [](std::string_view t) { return JsonHelper::DeserializeList<Leaf>(t); },
        [](const std::vector<Leaf>& list) { return JsonHelper::SerializeList(list); });
    return 0;
}
