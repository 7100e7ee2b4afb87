#pragma once
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <map>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

// A map that enumerates its entries in insertion order: the keyed game-data tables are enumerated in file order,
// and lookups and visible-skin lists depend on that order. Entries live in a vector (iteration yields
// std::pair<const K, V>&, as std::map does); a std::map from key to position answers lookups in O(log n).
// Inserting never moves an existing entry; erase is O(n) and keeps the order of the rest.
// Members of records may be OrderedMaps: they are written as JSON objects in this order and read back in the
// order of the text.
template <class K, class V>
class OrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<const K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(const OrderedMap&) = default;
    OrderedMap(OrderedMap&&) noexcept = default;
    // The entries' keys are const, so a vector of them cannot be copy-assigned element by element.
    OrderedMap& operator=(const OrderedMap& other) {
        if (this != &other) {
            OrderedMap copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    OrderedMap& operator=(OrderedMap&&) noexcept = default;
    OrderedMap(std::initializer_list<std::pair<K, V>> entries) {
        for (const auto& [key, value] : entries) try_emplace(key, value);
    }

    iterator begin() { return _entries.begin(); }
    iterator end() { return _entries.end(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }
    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    void reserve(std::size_t n) { _entries.reserve(n); }
    void clear() {
        _entries.clear();
        _index.clear();
    }

    // Entry i in insertion order.
    value_type& at_position(std::size_t i) { return _entries.at(i); }
    const value_type& at_position(std::size_t i) const { return _entries.at(i); }

    template <class Key>
    iterator find(const Key& key) {
        const auto it = _index.find(key);
        return it == _index.end() ? end() : begin() + static_cast<std::ptrdiff_t>(it->second);
    }
    template <class Key>
    const_iterator find(const Key& key) const {
        const auto it = _index.find(key);
        return it == _index.end() ? end() : begin() + static_cast<std::ptrdiff_t>(it->second);
    }
    template <class Key>
    bool contains(const Key& key) const {
        return _index.find(key) != _index.end();
    }
    // The value of a key, or nullptr.
    template <class Key>
    V* get(const Key& key) {
        const auto it = find(key);
        return it == end() ? nullptr : &it->second;
    }
    template <class Key>
    const V* get(const Key& key) const {
        const auto it = find(key);
        return it == end() ? nullptr : &it->second;
    }
    V& at(const K& key) {
        if (V* value = get(key)) return *value;
        throw std::out_of_range("OrderedMap::at");
    }
    const V& at(const K& key) const {
        if (const V* value = get(key)) return *value;
        throw std::out_of_range("OrderedMap::at");
    }

    // Adds the entry at the end unless the key is present; a present key keeps its value and place.
    template <class... Args>
    std::pair<iterator, bool> try_emplace(const K& key, Args&&... args) {
        if (const auto it = find(key); it != end()) return {it, false};
        _index.emplace(key, _entries.size());
        _entries.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                              std::forward_as_tuple(std::forward<Args>(args)...));
        return {std::prev(end()), true};
    }
    std::pair<iterator, bool> insert(const std::pair<K, V>& entry) { return try_emplace(entry.first, entry.second); }
    // Replaces the value of a present key in its place, else adds the entry at the end.
    template <class M>
    std::pair<iterator, bool> insert_or_assign(const K& key, M&& value) {
        if (const auto it = find(key); it != end()) {
            it->second = std::forward<M>(value);
            return {it, false};
        }
        return try_emplace(key, std::forward<M>(value));
    }
    V& operator[](const K& key) { return try_emplace(key).first->second; }

    // Removes the key if present; answers how many entries were removed (0 or 1).
    std::size_t erase(const K& key) {
        const auto found = _index.find(key);
        if (found == _index.end()) return 0;
        const std::size_t position = found->second;
        // The keys are const, so the vector cannot shift its elements by assignment: rebuild it.
        std::vector<value_type> kept;
        kept.reserve(_entries.size() - 1);
        for (std::size_t i = 0; i < _entries.size(); ++i) {
            if (i != position) kept.emplace_back(_entries[i].first, std::move(_entries[i].second));
        }
        _entries = std::move(kept);
        RebuildIndex();
        return 1;
    }

    friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a._entries == b._entries; }

private:
    void RebuildIndex() {
        _index.clear();
        for (std::size_t i = 0; i < _entries.size(); ++i) _index.emplace(_entries[i].first, i);
    }

    std::vector<value_type> _entries;
    std::map<K, std::size_t, std::less<>> _index;
};
