/*
 * Checks a map that enumerates its entries in insertion order and still finds them by key: what a
 * repeated key does, what erasing does to the rest, and whether copies share anything.
 */
#include "framework/core/OrderedMap.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Gathers the keys in enumeration order, so that the order can be compared with a plain vector.
template <class K, class V>
std::vector<K> Keys(const OrderedMap<K, V>& map) {
    std::vector<K> keys;
    for (const auto& [key, value] : map) keys.push_back(key);
    return keys;
}

TEST(OrderedMap, EnumeratesInInsertionOrderAndKeepsTheFirstOfARepeatedKey) {
    OrderedMap<int, std::string> map;
    EXPECT_TRUE(map.try_emplace(30, "c").second);
    EXPECT_TRUE(map.try_emplace(10, "a").second);
    EXPECT_FALSE(map.try_emplace(30, "again").second);
    map[20] = "b";
    EXPECT_EQ(Keys(map), (std::vector<int>{30, 10, 20}));
    EXPECT_EQ(map.at(30), "c");
    // Unlike try_emplace, this overwrites the value of a present key. Both answer false in second,
    // because no entry was added.
    EXPECT_FALSE(map.insert_or_assign(30, "z").second);
    EXPECT_EQ(Keys(map), (std::vector<int>{30, 10, 20})) << "assigning keeps the place";
    EXPECT_EQ(map.at_position(0).second, "z");
    EXPECT_EQ(map.get(99), nullptr);
    EXPECT_THROW(map.at(99), std::out_of_range);
}

TEST(OrderedMap, EraseKeepsTheOrderAndTheLookupsOfTheRest) {
    OrderedMap<std::string, int> map{{"b", 1}, {"a", 2}, {"c", 3}, {"d", 4}};
    EXPECT_EQ(map.erase("a"), 1u);
    EXPECT_EQ(map.erase("a"), 0u);
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"b", "c", "d"}));
    // Erasing "a" from position 1 moves "c" and "d" one place forward, so each remaining key is
    // looked up to show that it still leads to its own value.
    for (const auto& [key, value] : std::vector<std::pair<std::string, int>>{{"b", 1}, {"c", 3}, {"d", 4}}) {
        ASSERT_TRUE(map.get(key)) << key;
        EXPECT_EQ(*map.get(key), value) << key;
    }
    EXPECT_TRUE(map.contains(std::string_view("c")));
    EXPECT_FALSE(map.contains("a"));
}

TEST(OrderedMap, CopiesAreIndependent) {
    OrderedMap<int, int> map{{1, 1}, {2, 2}};
    OrderedMap<int, int> copy;
    copy = map;
    copy[3] = 3;
    // Writes through an iterator of the copy: map must keep 1 under this key until the move below
    // brings the 10 over.
    copy.find(1)->second = 10;
    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(map.at(1), 1);
    EXPECT_EQ(Keys(copy), (std::vector<int>{1, 2, 3}));
    map = std::move(copy);
    EXPECT_EQ(map.at(1), 10);
    map.clear();
    EXPECT_TRUE(map.empty());
    EXPECT_FALSE(map.contains(1));
}

}  // namespace
