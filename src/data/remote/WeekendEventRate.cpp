/*
 * Reads the weekend event's rule from JSON over the compiled-in values and checks the result.
 * FromRemoteJson refuses the whole rule when a value has the wrong type or a card lies outside its
 * row; Problem then looks for numbers beyond their limits and words the first one. The two are
 * separate steps, so a rule that converts still has to be passed through Problem.
 */
#include "data/remote/WeekendEventRate.h"

#include "framework/serial/JsonRecord.h"

namespace {

// An absent or null key succeeds and leaves out at its default; false means a value was there but
// is not an int.
bool ReadInt(const JsonValue& object, const char* key, int& out) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return true;
    return JsonCodec<int>::Read(*it, out);
}

// Row r holds the cards 5r - 4 to 5r, and only those can turn up for it; a count below 1 would pay the prize for
// nothing. Either makes the rule unconvertible rather than a prize that cannot be won or is free.
bool ValidEntry(int rowNumber, int card, int count) {
    // Row 2 takes cards 6 to 10, row 3 takes 11 to 15 and row 4 takes 16 to 20, so card 11 under
    // row 2 is refused.
    return card >= 5 * rowNumber - 4 && card <= 5 * rowNumber && count >= 1;
}

// Entries are gathered and checked in a separate map first, so a bad one leaves the row untouched.
// Merging replaces only the cards named: {"7": 3} changes card 7 of row 2 and keeps the others.
bool MergeRow(const JsonValue& object, const char* key, int rowNumber, OrderedMap<int, int>& row) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return true;
    if (it->is_array()) {
        // The database shows an object of card numbers that fills most of 0..max as an array, gaps as null.
        OrderedMap<int, int> entries;
        for (size_t card = 0; card < it->size(); ++card) {
            const JsonValue& count = (*it)[card];
            if (count.is_null()) continue;
            int value = 0;
            // 20 is the last card of row 4. Testing it on the size_t index keeps the cast to int
            // below within range.
            if (!JsonCodec<int>::Read(count, value) || card > 20) return false;
            if (!ValidEntry(rowNumber, static_cast<int>(card), value)) return false;
            entries.insert_or_assign(static_cast<int>(card), value);
        }
        for (const auto& [card, count] : entries) row.insert_or_assign(card, count);
        return true;
    }
    OrderedMap<int, int> entries;
    if (!JsonCodec<OrderedMap<int, int>>::Read(*it, entries)) return false;
    for (const auto& [card, count] : entries) {
        if (!ValidEntry(rowNumber, card, count)) return false;
    }
    for (const auto& [card, count] : entries) row.insert_or_assign(card, count);
    return true;
}

}  // namespace

std::optional<WeekendEventRate> WeekendEventRate::FromRemoteJson(std::string_view json) {
    const auto value = JsonRecord::Parse(json);
    if (!value || !value->is_object()) return std::nullopt;
    WeekendEventRate rate;
    // The && chain stops at the first failure, and the partly filled rate is then dropped.
    // combination1 is not read, so it keeps its default. The number passed to MergeRow must match
    // the key's digit, since it decides which cards are accepted.
    const bool read = ReadInt(*value, "k", rate.k) && ReadInt(*value, "first", rate.first) &&
                      ReadInt(*value, "second", rate.second) && ReadInt(*value, "third", rate.third) &&
                      ReadInt(*value, "fourth", rate.fourth) &&
                      MergeRow(*value, "combination2", 2, rate.combination2) &&
                      MergeRow(*value, "combination3", 3, rate.combination3) &&
                      MergeRow(*value, "combination4", 4, rate.combination4);
    if (!read) return std::nullopt;
    return rate;
}

std::optional<std::string> WeekendEventRate::Problem() const {
    const auto outside = [](const char* name, int value, int min, int max) -> std::optional<std::string> {
        if (value >= min && value <= max) return std::nullopt;
        return std::string(name) + " = " + std::to_string(value) + " lies outside " + std::to_string(min) + " to " +
               std::to_string(max);
    };
    // For example, 101 gives "k = 101 lies outside 0 to 100".
    if (auto p = outside("k", k, 0, 100)) return p;
    if (auto p = outside("first", first, 0, kMaxWeight)) return p;
    if (auto p = outside("second", second, 0, kMaxWeight)) return p;
    if (auto p = outside("third", third, 0, kMaxWeight)) return p;
    if (auto p = outside("fourth", fourth, 0, kMaxWeight)) return p;
    // The order matters: the position in this array plus one becomes the row number in the
    // message.
    const OrderedMap<int, int>* rows[] = {&combination1, &combination2, &combination3, &combination4};
    for (int r = 0; r < 4; ++r) {
        const std::string name = "combination" + std::to_string(r + 1);
        for (const auto& [card, count] : *rows[r]) {
            // The temporary string lives until the call has returned, and outside copies the name
            // into its result, so the pointer from c_str() stays valid long enough.
            if (auto p = outside((name + "." + std::to_string(card)).c_str(), count, 1, kMaxRequirement)) return p;
        }
    }
    return std::nullopt;
}
