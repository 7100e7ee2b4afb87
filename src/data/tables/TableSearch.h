#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

// Searches over the rows of a game-data list, as the lookups answer them: the first match or null, every match in
// table order, and a position that may lie outside the list.
namespace table_search {

template <class T, class Pred>
T* First(std::vector<T>& rows, Pred pred) {
    const auto it = std::find_if(rows.begin(), rows.end(), pred);
    return it == rows.end() ? nullptr : &*it;
}

template <class T, class Pred>
std::vector<T*> All(std::vector<T>& rows, Pred pred) {
    std::vector<T*> out;
    for (T& row : rows)
        if (pred(row)) out.push_back(&row);
    return out;
}

// Element `index`, or null outside the list: lists addressed by position may be shorter than their callers expect.
template <class Rows>
auto At(Rows& rows, int index) -> decltype(&rows[0]) {
    if (index < 0 || static_cast<std::size_t>(index) >= rows.size()) return nullptr;
    return &rows[static_cast<std::size_t>(index)];
}

}  // namespace table_search
